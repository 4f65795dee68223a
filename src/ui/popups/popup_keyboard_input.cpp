#include "ui/popups/popup_keyboard_input.hpp"

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/delayed_call.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "host/sdl/input_devices.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {

constexpr int kLongest = 40;
constexpr double kBoxWidth = 600, kBoxHeight = 512;
constexpr double kMargin = 24, kGap = 16;
constexpr double kKeyPitch = 55;  // the keys side by side: ten fit inside the frame
constexpr UIUtils::PopupFrameInfo kFrame = UIUtils::popup_frame;
constexpr double kFirstRowTop = 150;
constexpr int kLevel = 10;

// The pages of keys: characters by row, each row with its first column.
struct KeyRow {
    std::string keys;
    std::vector<int> columns;  // one per key
};
struct Page {
    char id;
    std::vector<KeyRow> rows;
};

std::vector<int> from(int first, std::size_t count) {
    std::vector<int> columns;
    for (std::size_t i = 0; i < count; ++i)
        columns.push_back(first + static_cast<int>(i));
    return columns;
}

KeyRow plain(const std::string& keys) {
    return {keys, from(0, keys.size())};
}
// Row 3 of a letter page: the other case's key at column -1, the letters,
// "#" at column 7.
KeyRow letters3(char otherCase, const std::string& keys) {
    KeyRow row{std::string(1, otherCase) + keys + "#", {-1}};
    for (int c : from(0, keys.size()))
        row.columns.push_back(c);
    row.columns.push_back(7);
    return row;
}

std::vector<Page> pagesFor(KeyboardMode mode) {
    if (mode != KeyboardMode::text) return {{'N', {plain("0123456789")}}};
    return {
        {'L', {plain("qwertyuiop"), plain("asdfghjkl"), letters3('A', "zxcvbnm")}},
        {'U', {plain("QWERTYUIOP"), plain("ASDFGHJKL"), letters3('a', "ZXCVBNM")}},
        {'N', {plain("0123456789"), KeyRow{"aA", {3, 5}}}},
    };
}

double readNumber(const std::string& s) {
    return s.empty() ? 0 : std::strtod(s.c_str(), nullptr);
}

class KeyboardPopup final : public Popup<KeyboardResult> {
  public:
    KeyboardPopup(KeyboardInputOptions options, Callback callback)
        : Popup("PopupKeyboardInput", std::move(callback)), options_(std::move(options)) {
        const int asked = options_.maxLength.value_or(0);
        maxLength_ = asked > 0 && asked < kLongest ? asked : kLongest;
        numberMode_ = options_.mode != KeyboardMode::text;
        input_ = options_.defaultText;
    }

  protected:
    void build() override {
        const SceneParams box = UIUtils::centredBox(kBoxWidth, kBoxHeight);
        keep("shade", UIUtils::createPopupShade(layerId()));
        keep("bg", UIUtils::createPopupBackground(box, layerId()));
        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        keep("btnClose",
             UIUtils::createActionButton("close", std::nullopt, box.top + kFrame.edge,
                                         box.left + kBoxWidth - kFrame.corner - closeWidth,
                                         layerId(), kLevel, tap([this] { closeWithNothing(); })));
        // Centred between the top-left corner and the close button.
        keep("title", text(options_.title, box.top + kFrame.edge, box.left + kFrame.corner,
                           kBoxWidth - 2 * kFrame.corner - closeWidth - kGap, 48, "heading", 36));
        inputText_ = keep("input", text(input_, box.top + 80, box.left + kMargin,
                                        kBoxWidth - 2 * kMargin, 48, "content", 36));
        if (options_.mode == KeyboardMode::price) {
            keep("priceIcon", UIUtils::createPointsImage("gold", 1, box.top + 84,
                                                         box.left + kMargin, layerId(), kLevel));
            priceText_ = keep(
                "price", text("0", box.top + 84, box.left + kMargin + UIUtils::points_info.width,
                              120, UIUtils::points_info.height, "points", 28, TLJustify::Left));
        }
        buildKeys(box);
        // Along the bottom edge, between the corners.
        const double bottom = box.top + kBoxHeight - kFrame.edge - 48;
        keep("btnErase",
             UIUtils::createActionButton("small", Lang::text("KeyboardInput", "lbl_back"), bottom,
                                         box.left + kFrame.corner, layerId(), kLevel,
                                         tap([this] { erase(); })));
        if (!numberMode_) {
            const double w = UIUtils::action_btn_info().at("large").width;
            keep("btnSpace",
                 UIUtils::createActionButton("large", Lang::text("KeyboardInput", "lbl_space"),
                                             bottom, box.left + (kBoxWidth - w) / 2, layerId(),
                                             kLevel, tap([this] { character(' '); })));
        }
        const double doneWidth = UIUtils::action_btn_info().at("small").width;
        keep("btnDone",
             UIUtils::createActionButton("small", Lang::text("KeyboardInput", "lbl_done"), bottom,
                                         box.left + kBoxWidth - kFrame.corner - doneWidth,
                                         layerId(), kLevel, tap([this] { done(); })));
        showPage(numberMode_ ? 'N' : 'L');
    }

    KeyAnswer onBack() override {
        closeWithNothing();
        return KeyAnswer::handled;
    }
    KeyAnswer onEnter() override {
        done();
        return KeyAnswer::handled;
    }
    KeyAnswer onKey(int key) override {
        if (key == host::keys::Backspace || key == host::keys::Delete) {
            erase();
        } else if (key >= 32 && key <= 126) {
            if (!numberMode_ || (key >= '0' && key <= '9')) character(static_cast<char>(key));
        }
        return KeyAnswer::nothing;
    }

    // 0.1 s after closing: every key at once, the rest through the queue.
    void releaseObjects() override {
        std::set<const TLNode*> isKey;
        for (auto& [page, buttons] : keys_)
            for (auto& [c, button] : buttons)
                isKey.insert(button.get());
        keys_.clear();
        auto keys = std::make_shared<UIUtils::UIElements>();
        auto rest = std::make_shared<UIUtils::UIElements>();
        for (auto& o : takeObjects())
            (isKey.count(o.get()) ? keys : rest)->push_back(std::move(o));
        callWithDelay(0.1, [keys, rest] {
            UIUtils::clearUIElements(keys, true);
            UIUtils::clearUIElements(rest);
        });
    }

  private:
    // A button handler: the click, then the action.
    TLButton::Callback tap(std::function<void()> action) {
        return guarded([action = std::move(action)] {
            playSoundFX("menu_click");
            action();
        });
    }

    std::shared_ptr<TLText> text(const std::string& s, double top, double left, double w, double h,
                                 const char* role, double size,
                                 TLJustify align = TLJustify::Center) {
        return UIUtils::createRoleText(layerId(), s, {top, left, w, h}, role, size, align, kLevel);
    }

    void buildKeys(const SceneParams& box) {
        const double rowWidth = 10 * kKeyPitch;
        const double rowLeft = box.left + (kBoxWidth - rowWidth) / 2;
        // Row 2 starts half a key further right than row 1, row 3 one key
        // further than row 2.
        const double rowShift[] = {0, kKeyPitch / 2, kKeyPitch * 1.5};
        for (const Page& page : pagesFor(options_.mode)) {
            for (std::size_t r = 0; r < page.rows.size(); ++r) {
                const KeyRow& row = page.rows[r];
                const double top = box.top + kFirstRowTop + static_cast<double>(r) * kKeyPitch;
                for (std::size_t k = 0; k < row.keys.size(); ++k) {
                    const char c = row.keys[k];
                    const double left = rowLeft + rowShift[r] + row.columns[k] * kKeyPitch;
                    auto button = UIUtils::createActionButton("keyboardkey", std::string(1, c), top,
                                                              left, layerId(), kLevel,
                                                              tap([this, c] { character(c); }));
                    if (!button) continue;
                    keep(std::string("key_") + page.id + "_" + c, button);
                    keys_[page.id][c] = button;
                }
            }
        }
    }

    void showPage(char page) {
        selectedPage_ = page;
        for (auto& [id, buttons] : keys_)
            for (auto& [c, button] : buttons)
                button->setVisible(id == page);
    }

    void character(char c) {
        if (c == 'A' && selectedPage_ != 'U' && !numberMode_) {
            showPage('U');
        } else if (c == 'a' && selectedPage_ != 'L' && !numberMode_) {
            showPage('L');
        } else if (c == '#' && selectedPage_ != 'N' && !numberMode_) {
            showPage('N');
        } else if (static_cast<int>(input_.size()) < maxLength_) {
            input_ += c;
            showInput();
        }
        refreshValue();
    }

    void erase() {
        if (input_.empty()) return;
        input_.pop_back();
        showInput();
        refreshValue();
    }

    void showInput() {
        if (inputText_) inputText_->setText(input_);
    }

    void refreshValue() {
        if (!numberMode_) return;
        double value = readNumber(input_);
        if (options_.maxValue && value > *options_.maxValue) {
            value = *options_.maxValue;
            input_ = UIUtils::wholeNumberText(value);
            showInput();
        }
        if (options_.mode == KeyboardMode::price && options_.priceFunction && priceText_) {
            const double price = options_.priceFunction(value);
            priceText_->setText(price >= 0 ? UIUtils::wholeNumberText(price) : "");
        }
    }

    void done() {
        KeyboardResult r;
        if (numberMode_) {
            r.number = readNumber(input_);
        } else {
            r.text = input_;
        }
        close(r);
    }
    void closeWithNothing() { close(KeyboardResult{}); }

    const KeyboardInputOptions options_;
    int maxLength_ = kLongest;
    bool numberMode_ = false;
    std::string input_;
    char selectedPage_ = 'L';
    std::shared_ptr<TLText> inputText_, priceText_;
    std::map<char, std::map<char, std::shared_ptr<TLButton>>> keys_;
};

}  // namespace

void showPopupKeyboardInput(KeyboardInputOptions options,
                            std::function<void(const KeyboardResult&)> callback) {
    Scene::open<KeyboardPopup>(std::move(options), std::move(callback));
}

}  // namespace cragholm
