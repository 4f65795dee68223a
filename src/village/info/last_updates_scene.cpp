/*
 * Lists the release notes of the running platform as a header and its lines per version, on a
 * scrolling page. layOut goes through the notes in the order the language data gives them and
 * colours each header by whether the last seen version has been reached yet. The platform name
 * that selects the list comes from releaseNotesPlatform.
 */
#include "village/info/last_updates_scene.hpp"

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/memory.hpp"
#include "core/text_format.hpp"
#include "ui/scenes/page_scene.hpp"

namespace cragholm {

namespace {

constexpr double kFirstEntry = 80;
constexpr double kHeaderHeight = 52, kHeaderSize = 42;
constexpr double kLineHeight = 35, kLineSize = 30;
constexpr double kEntryGap = 20;

class LastUpdatesScene final : public PageScene {
  public:
    LastUpdatesScene(std::string lastVersion, Done done)
        : PageScene({"LastUpdates", "lastupdates", Lang::text("LastUpdates", "title")},
                    std::move(done)),
          lastVersion_(std::move(lastVersion)) {}

  protected:
    void layOut() override {
        const SceneParams& s = sceneRect();
        double width = s.width, left = s.left;
        // On Steam the text keeps to a centred column, 768 wide when the configuration gives no
        // content width; elsewhere it fills the scene.
        if (config().isSteam) {
            width = config().sceneSize.content_width.value_or(768);
            left = s.left + (s.width - width) / 2;
        }
        double top = s.top + kFirstEntry;
        bool seenMet = false;
        int n = 0;
        for (const ReleaseNote& note : Lang::current().releaseNotes(releaseNotesPlatform())) {
            // Everything from the last seen version down is seen.
            if (note.version == lastVersion_) seenMet = true;
            // Taken after the comparison, so the last seen version itself counts as seen. With
            // notes 1.3, 1.2, 1.1 and 1.2 seen last, only 1.3 is new; if no note matches, they all
            // are. This relies on the newest note coming first.
            const bool isNew = !seenMet;
            const std::string header = Lang::format(
                {"LastUpdates", isNew ? "new_version_header" : "version_header"}, {note.version});
            pageText("version" + std::to_string(n), header, {top, left, width, kHeaderHeight},
                     "lastupdates", kHeaderSize, TLJustify::Left, TLJustify::Center,
                     isNew ? kRed : kYellow);
            top += kHeaderHeight;
            int line = 0;
            for (const auto& text : note.lines) {
                pageText("version" + std::to_string(n) + "_line" + std::to_string(line++), text,
                         {top, left, width, kLineHeight}, "content", kLineSize, TLJustify::Left,
                         TLJustify::Center, kWhite);
                top += kLineHeight;
            }
            // An entry with three lines takes 52 + 3 * 35 + 20 = 177 units.
            top += kEntryGap;
            ++n;
        }
        boundScrollToContent(listLayer());
    }

    void releaseObjects() override {
        // The page lets go of its objects first, so the memory cleaning runs after that.
        PageScene::releaseObjects();
        cleanMemory(false);
    }

  private:
    const std::string lastVersion_;
};

}  // namespace

std::string releaseNotesPlatform() {
    if (isIOSDevice()) return "iphone";
    if (config().isSteam) return "desktop";
    return "android";
}

void loadLastUpdatesScene(const std::string& lastVersionNumber,
                          std::function<void()> onSceneCompleted) {
    Scene::open<LastUpdatesScene>(lastVersionNumber, std::move(onSceneCompleted));
}

}  // namespace cragholm
