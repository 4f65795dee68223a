#pragma once
// The framework's start-up and the single entry point through which the
// program makes what it shows: images, buttons, texts, rectangles, lines
// and particle effects, each placed by its top-left corner on a named layer
// of the screen and (rectangles and circles excepted) entered in a group.
// It also carries the sizes every screen lays itself out by.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/base/particle_designer.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_factory_layout.hpp"
#include "tiralon/tl_group.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_screen.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {

class TLListView;
struct TLListParams;
class TLBitmapText;
struct TLBitmapTextParams;

namespace host {
class SdlInputDevices;
class SdlEventPump;
}  // namespace host

class TLPageSwipe;
struct TLPageSwipeParams;

// The file of the framework's default text face (a shipped free font).
std::string defaultTextFont();

struct TLPlaceOptions {
    std::optional<std::string> layer;  // none: on no layer (never drawn, never hit)
    std::shared_ptr<TLGroup> parentGroup;
    double top = 0, left = 0;
};

struct TLButtonOptions : TLPlaceOptions {
    std::optional<std::string> imageOver, imageDisabled, imageSelected;
    std::optional<std::string> text;  // a label is made only with both text and font
    std::optional<std::string> font;
    double size = 15;
    TLJustify horizontalAlignment = TLJustify::Center;
    TLJustify verticalAlignment = TLJustify::Center;
    std::optional<double> width, height;
    double xOffset = 0, yOffset = 0;
    TLButton::Callback onTouchDown, onTouchUp;
};

struct TLTextOptions {
    std::optional<std::string> layer;
    double top = 0, left = 0, width = 0, height = 0;  // needed by every caller
    std::optional<std::string> font;                  // the default face when absent
    double size = 15;
    TLJustify alignment = TLJustify::Center;
    std::optional<TLJustify> valignment;  // centre when absent, whatever the horizontal one
};

struct TLShapeOptions : TLPlaceOptions {
    std::array<int, 3> rgb{255, 255, 255};
    double alpha = 1;  // lines only
};

// How init opens the display.
struct TLFactoryInit {
    enum class Target { Window, Offscreen, None };
    Target target = Target::Window;
    // The window: full screen at the platform's screen size, or this size
    // when given (the desktop host's windowed.txt), which then shows the
    // whole design letterboxed.
    std::optional<std::pair<int, int>> windowed;
    // The platform's screen size in pixels (the window size of step 1 when
    // absent).
    std::optional<std::pair<int, int>> platformScreen;
};

class TLFactory {
  public:
    // Opens the display with its viewport from the configured sizes, sets up
    // the screen and the main group, hooks the input devices to the input
    // manager and the frame loop, and fills the sizes. False (logged) when
    // the window cannot be opened.
    static bool init(const TLFactoryInit& how = {});
    // Unhooks the devices and closes the display (end of the program).
    static void shutdown();

    static std::shared_ptr<TLScreen> getCurrentScreen() { return TLScreen::current(); }
    static std::shared_ptr<TLGroup> mainGroup() { return TLGroup::mainGroup(); }
    static void removeAsset(const std::string& path);
    // Turns on the debug outlines of every drawn object: its model box in
    // white and its world box in light grey, 2 pixels wide.
    static void showDebugLines();

    // Null when the picture cannot be loaded.
    static std::shared_ptr<TLObject> createImage(const std::string& path,
                                                 const TLPlaceOptions& options = {});
    // Null when the default picture cannot be loaded; optional pictures that
    // fail are left out.
    static std::shared_ptr<TLButton> createButton(const std::string& path,
                                                  const TLButtonOptions& options);
    static std::shared_ptr<TLText> createText(const std::string& string,
                                              const TLTextOptions& options);
    // The text's dark outline: copies of its shown words set off by each
    // offset, in that colour (0-255 channels) at `alphaShare` of the text's
    // strength, on the text's layer one level below it. It follows the
    // text's words, size, place and fading by itself. In no group; never
    // touched. Null when the text has no box or is on no layer.
    static std::shared_ptr<TLObject> createTextOutline(
        const std::shared_ptr<TLText>& text, const std::vector<std::pair<double, double>>& offsets,
        const std::array<int, 3>& rgb, double alphaShare);
    // Top first, then left. In no group unless one is given.
    static std::shared_ptr<TLObject> createRect(double top, double left, double width,
                                                double height, const TLShapeOptions& options = {});
    static std::shared_ptr<TLObject> createLine(double width, double height, double penWidth,
                                                const TLShapeOptions& options = {});
    // Null when the file cannot be read or asks for more than 10000 particles.
    static std::shared_ptr<TLObject> createParticle(
        const std::string& path, std::shared_ptr<const host::ParticlePlugin> plugin = nullptr,
        const TLPlaceOptions& options = {});

    // Operations the game itself does not call.
    using ImageSource = std::variant<std::string, std::shared_ptr<host::Image>>;
    // The strip's centre at (left, top); joins the main group.
    static std::shared_ptr<TLObject> createAnim(const std::string& path, int frameWidth,
                                                int frameHeight, double left = 0, double top = 0,
                                                double scaleX = 1, double scaleY = 1,
                                                std::optional<std::string> layer = std::nullopt);
    static std::shared_ptr<TLObject> createCopyRect(const ImageSource& source,
                                                    const TLObject::CopyRectOptions& bounds,
                                                    const TLPlaceOptions& options = {});
    // Centred at (x, y); in no group unless one is given.
    static std::shared_ptr<TLObject> createCircle(double x, double y, double radius,
                                                  const TLShapeOptions& options = {});
    static std::shared_ptr<TLObject> createCustomShape(double width, double height,
                                                       TLObject::DrawRoutine draw,
                                                       const TLPlaceOptions& options = {});
    static void createAtlasFromTexturePacker(const std::string& imagePath,
                                             const std::string& atlasFile);
    static std::shared_ptr<TLObject> createImageFromKestruneImage(
        const std::shared_ptr<host::Image>& image, const TLPlaceOptions& options = {});
    static std::shared_ptr<host::Image> createKestruneImage(const std::string& path);
    static std::shared_ptr<host::Image> createBlankKestruneImage(int width, int height);
    // A list view with that name, options and elements, centred in the box
    // of left, top, width and height when all four are given, else at
    // (x, y); then initialised (tl_list_view.hpp).
    static std::shared_ptr<TLListView> createList(const std::string& name,
                                                  const TLListParams& params);
    // A bitmap text whose first character's frame has its top-left corner at
    // (left, top); its position is that character's centre. Joins the
    // parent group (tl_bitmap_text.hpp).
    static std::shared_ptr<TLBitmapText> createBitmapText(const std::string& string,
                                                          const TLBitmapTextParams& params);
    // A page swipe with the caller's options and elements, initialised (the
    // name is not kept). In tiralon/extras/page_swipe/.
    static std::shared_ptr<TLPageSwipe> createPageSwipe(const std::string& name,
                                                        const TLPageSwipeParams& params);

    // The sizes (0 until init has run).
    static inline double width = 0, height = 0;
    static inline double screenWidth = 0, screenHeight = 0;
    static inline double outWidth = 0, outHeight = 0;
    static inline double screenXOffset = 0, screenYOffset = 0;
    static inline double screenUnitsX = 0, screenUnitsY = 0;

    // Takes the sizes of a layout (init does this; tests may too).
    static void applyLayout(const FactoryLayout& layout);

  private:
    static void placeTopLeft(const std::shared_ptr<TLObject>& o, double top, double left);
    static void enter(const std::shared_ptr<TLObject>& o, const TLPlaceOptions& options,
                      bool groupByDefault);
};

// The visible scene rectangle in design units.
SceneParams getSceneParams();

}  // namespace cragholm
