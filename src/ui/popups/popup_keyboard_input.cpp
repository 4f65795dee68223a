/*
 * Lets the player enter a text or a number with on-screen keys and the physical keyboard alike.
 * Both routes end in append and erase, which change input_, the UTF-8 text that records what was
 * typed; showInput then redraws the field and moves the cursor, and refreshValue applies the
 * number limit and updates the price. The key pages are built together in the same place, and
 * showPage makes one of them visible. done and closeWithNothing turn the state into a
 * KeyboardResult, and releaseObjects takes the screen objects away shortly after.
 */
#include "ui/popups/popup_keyboard_input.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/delayed_call.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "host/base/utf8.hpp"
#include "host/sdl/font.hpp"
#include "host/sdl/input_devices.hpp"
#include "host/sdl/text_layout.hpp"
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
constexpr double kInputTop = 80, kInputHeight = 48;
constexpr double kCursorWidth = 3, kCursorGap = 2;
constexpr int kLevel = 10;

// The pages of keys: characters by row, each row with its first column.
struct KeyRow {
    std::string keys;
    // Counted in key widths from the row's own shifted start, so -1 lies left of it. buildKeys
    // reads one column for each character, so both lists must be equally long.
    std::vector<int> columns;  // one per key
};
struct Page {
    // showPage and keyTapped compare it with 'L', 'U' and 'N', and it is the outer key of keys_.
    char id;
    std::vector<KeyRow> rows;
};

// from(0, 3) gives 0, 1, 2; a count of zero gives an empty list.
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
    // 'A' with "zxcvbnm" gives the nine keys "Azxcvbnm#" and the columns -1, 0 to 6, 7. The fixed
    // 7 suits a row of seven letters; an eighth would share its place with "#".
    KeyRow row{std::string(1, otherCase) + keys + "#", {-1}};
    for (int c : from(0, keys.size()))
        row.columns.push_back(c);
    row.columns.push_back(7);
    return row;
}

std::vector<Page> pagesFor(KeyboardMode mode) {
    // The number modes get a single page without page keys, so the digits stay in view.
    if (mode != KeyboardMode::text) return {{'N', {plain("0123456789")}}};
    // On the digit page 'a' and 'A' lead back to the two letter pages.
    return {
        {'L', {plain("qwertyuiop"), plain("asdfghjkl"), letters3('A', "zxcvbnm")}},
        {'U', {plain("QWERTYUIOP"), plain("ASDFGHJKL"), letters3('a', "ZXCVBNM")}},
        {'N', {plain("0123456789"), KeyRow{"aA", {3, 5}}}},
    };
}

double readNumber(const std::string& s) {
    // An empty field counts as 0, so erasing the last digit still gives a value to price and to
    // return.
    return s.empty() ? 0 : std::strtod(s.c_str(), nullptr);
}

// A key code that stands for a character to type: the codes below 32 and
// Delete are the control keys; U+FFFD is what a malformed byte decodes to.
bool typedCharacter(int key) {
    // Also refused are the control codes 0x80 to 0x9f, the surrogates 0xd800 to 0xdfff, which are
    // no characters on their own, and values above 0x10ffff, where Unicode ends. append encodes
    // what it is given without a test of its own, so onKey asks here first.
    return key >= 32 && key != host::keys::Delete && key <= 0x10ffff &&
           !(key >= 0x80 && key < 0xa0) && !(key >= 0xd800 && key < 0xe000) && key != 0xfffd;
}

// How many characters the UTF-8 text holds.
std::size_t characterCount(const std::string& s) {
    std::size_t n = 0;
    // Steps from one character's first byte to the next: "aé" is three bytes, visited at 0 and 1,
    // so the count is 2.
    for (std::size_t i = 0; i < s.size(); i += host::utf8CharAt(s, i).length)
        ++n;
    return n;
}

// The text less its last character (whole, however many bytes it takes).
void dropLastCharacter(std::string& s) {
    // Ends as the start of the last character: for "aé" it is 1, and erasing from there leaves
    // "a". An empty text keeps 0 and stays empty.
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size(); i += host::utf8CharAt(s, i).length)
        last = i;
    s.erase(last);
}

class KeyboardPopup final : public Popup<KeyboardResult> {
  public:
    KeyboardPopup(KeyboardInputOptions options, Callback callback)
        : Popup("PopupKeyboardInput", std::move(callback)), options_(std::move(options)) {
        const int asked = options_.maxLength.value_or(0);
        // Zero, a negative length and 40 or more all give 40; 12 gives 12.
        maxLength_ = asked > 0 && asked < kLongest ? asked : kLongest;
        // Numbers and price are treated alike through this flag; price mode only adds the price
        // line and its refresh.
        numberMode_ = options_.mode != KeyboardMode::text;
        input_ = options_.defaultText;
    }

  protected:
    void build() override {
        const SceneParams box = UIUtils::centredBox(kBoxWidth, kBoxHeight);
        keep("shade", UIUtils::createPopupShade(layerId()));
        keep("bg", UIUtils::createPopupBackground(box, layerId()));
        // Needed twice: to set the button against the right corner and to keep the title clear of
        // it.
        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        keep("btnClose",
             UIUtils::createActionButton("close", std::nullopt, box.top + kFrame.edge,
                                         box.left + kBoxWidth - kFrame.corner - closeWidth,
                                         layerId(), kLevel, tap([this] { closeWithNothing(); })));
        // Centred between the top-left corner and the close button.
        keep("title", text(options_.title, box.top + kFrame.edge, box.left + kFrame.corner,
                           kBoxWidth - 2 * kFrame.corner - closeWidth - kGap, 48, "heading", 36));
        // The field, with the cursor after the typed text from the start.
        TLShapeOptions field;
        field.layer = layerId();
        field.rgb = {0, 0, 0};
        if (auto f = keep("field",
                          TLFactory::createRect(box.top + kInputTop, box.left + kMargin,
                                                kBoxWidth - 2 * kMargin, kInputHeight, field))) {
            f->setAlpha(0.45);
            // One level under the text and the cursor, which share kLevel, so that the dark field
            // does not cover them.
            f->setLevel(kLevel - 1);
        }
        inputText_ = keep("input", text(input_, box.top + kInputTop, box.left + kMargin,
                                        kBoxWidth - 2 * kMargin, kInputHeight, "content", 36));
        TLShapeOptions cursor;
        cursor.layer = layerId();
        // The left edge is provisional: placeCursor works it out from the laid-out text, so it
        // must run after both the text and the cursor exist.
        cursor_ = keep("cursor", TLFactory::createRect(box.top + kInputTop + 8, box.left,
                                                       kCursorWidth, kInputHeight - 16, cursor));
        if (cursor_) cursor_->setLevel(kLevel);
        placeCursor();
        // The icon and the price stand at the left end of the field's strip, while the typed
        // number is centred in it.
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
                                             kLevel, tap([this] { append(U' '); })));
        }
        const double doneWidth = UIUtils::action_btn_info().at("small").width;
        keep("btnDone",
             UIUtils::createActionButton("small", Lang::text("KeyboardInput", "lbl_done"), bottom,
                                         box.left + kBoxWidth - kFrame.corner - doneWidth,
                                         layerId(), kLevel, tap([this] { done(); })));
        // Must follow buildKeys: the pages lie over one another, and this call decides which one
        // shows first.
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
    // A key types its character (never a page switch, which only the
    // on-screen keys do): in text mode any character the field's font can
    // draw, in the number modes the digits.
    KeyAnswer onKey(int key) override {
        // Both keys take away the last character, since the cursor stands only at the end of the
        // text.
        if (key == host::keys::Backspace || key == host::keys::Delete) {
            erase();
        } else if (numberMode_ ? key >= '0' && key <= '9' : typedCharacter(key) && drawable(key)) {
            append(static_cast<char32_t>(key));
        }
        return KeyAnswer::nothing;
    }

    // 0.1 s after closing: every key at once, the rest through the queue.
    void releaseObjects() override {
        // Noted before keys_ is emptied, so that the keys can be told from the other objects once
        // takeObjects hands over the mixed list.
        std::set<const TLNode*> isKey;
        for (auto& [page, buttons] : keys_)
            for (auto& [c, button] : buttons)
                isKey.insert(button.get());
        keys_.clear();
        auto keys = std::make_shared<UIUtils::UIElements>();
        auto rest = std::make_shared<UIUtils::UIElements>();
        for (auto& o : takeObjects())
            (isKey.count(o.get()) ? keys : rest)->push_back(std::move(o));
        // The call shares ownership of both lists and does not capture this, so the objects stay
        // alive until it runs and the popup itself need not.
        callWithDelay(0.1, [keys, rest] {
            UIUtils::clearUIElements(keys, true);
            UIUtils::clearUIElements(rest);
        });
    }

  private:
    // A button handler: the click, then the action.
    TLButton::Callback tap(std::function<void()> action) {
        // The handler owns the action, because the function passed in is gone by the time the
        // button is pressed.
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
        // Ten keys take 550 of the box's 600 units, so the first row starts 25 from its left edge.
        const double rowWidth = 10 * kKeyPitch;
        const double rowLeft = box.left + (kBoxWidth - rowWidth) / 2;
        // Row 2 starts half a key further right than row 1, row 3 one key
        // further than row 2.
        const double rowShift[] = {0, kKeyPitch / 2, kKeyPitch * 1.5};
        for (const Page& page : pagesFor(options_.mode)) {
            // rowShift has three entries, so a page may have no more than three rows.
            for (std::size_t r = 0; r < page.rows.size(); ++r) {
                const KeyRow& row = page.rows[r];
                const double top = box.top + kFirstRowTop + static_cast<double>(r) * kKeyPitch;
                for (std::size_t k = 0; k < row.keys.size(); ++k) {
                    const char c = row.keys[k];
                    // In row 3 the switch key at column -1 lands at 25 + 82.5 - 55 = 52.5 from the
                    // box's left edge, and "#" at column 7 at 492.5.
                    const double left = rowLeft + rowShift[r] + row.columns[k] * kKeyPitch;
                    // c is captured by value, because the loop variable no longer exists when the
                    // key is tapped.
                    auto button = UIUtils::createActionButton("keyboardkey", std::string(1, c), top,
                                                              left, layerId(), kLevel,
                                                              tap([this, c] { keyTapped(c); }));
                    if (!button) continue;
                    // The page is part of the name because 'a' and 'A' occur on each page of the
                    // text mode.
                    keep(std::string("key_") + page.id + "_" + c, button);
                    keys_[page.id][c] = button;
                }
            }
        }
    }

    void showPage(char page) {
        // Kept for keyTapped, where the same character types on one page and switches on another.
        selectedPage_ = page;
        for (auto& [id, buttons] : keys_)
            for (auto& [c, button] : buttons)
                button->setVisible(id == page);
    }

    // An on-screen key: the page keys switch pages, the others type.
    void keyTapped(char c) {
        // 'A' switches from the lower-case and digit pages, but on the upper-case page it is an
        // ordinary letter and falls through to append; 'a' works the other way round. "#" is a key
        // of the letter pages alone, so tapping it switches and does not type it.
        if (c == 'A' && selectedPage_ != 'U' && !numberMode_) {
            showPage('U');
        } else if (c == 'a' && selectedPage_ != 'L' && !numberMode_) {
            showPage('L');
        } else if (c == '#' && selectedPage_ != 'N' && !numberMode_) {
            showPage('N');
        } else {
            append(static_cast<char32_t>(c));
            return;
        }
        refreshValue();
    }

    // Whether the field's font has the character (any, when the font could
    // not be read: nothing shows then in any case).
    bool drawable(int key) const {
        if (!inputText_ || !inputText_->font) return true;
        return inputText_->font->provides(static_cast<char32_t>(key));
    }

    // Types one character; the limit counts characters, not bytes.
    void append(char32_t c) {
        // A full field drops the character silently. Forty letters of two bytes each still fit,
        // though they take eighty bytes.
        if (static_cast<int>(characterCount(input_)) < maxLength_) {
            input_ += host::encodeUtf8(std::u32string(1, c));
            showInput();
        }
        refreshValue();
    }

    void erase() {
        if (input_.empty()) return;
        dropLastCharacter(input_);
        showInput();
        refreshValue();
    }

    void showInput() {
        if (inputText_) inputText_->setText(input_);
        placeCursor();
    }

    // Just after the last typed character, in the middle of the empty field.
    void placeCursor() {
        // Without a cursor, a text object or its text box there is nothing to place or to measure.
        if (!cursor_ || !inputText_ || !inputText_->getTextBox()) return;
        const SceneParams box = UIUtils::centredBox(kBoxWidth, kBoxHeight);
        const double fieldWidth = kBoxWidth - 2 * kMargin;
        const auto& laid = inputText_->getTextBox()->layout();
        const double lineWidth = laid.lines.empty() ? 0 : laid.lines.back().width;
        const double left =
            box.left + kMargin + std::min(fieldWidth, (fieldWidth + lineWidth) / 2) + kCursorGap;
        // Keeps the cursor inside the field: a line filling all 552 would put it at 578, and 573
        // is the last place where its 3 units fit.
        cursor_->setTopLeftLocation(box.top + kInputTop + 8,
                                    std::min(left, box.left + kBoxWidth - kMargin - kCursorWidth));
    }

    void refreshValue() {
        if (!numberMode_) return;
        double value = readNumber(input_);
        // With a limit of 50, typing 7 and then 5 reads as 75 and becomes 50. The field's text is
        // rewritten too, because done reads the number from input_ again.
        if (options_.maxValue && value > *options_.maxValue) {
            value = *options_.maxValue;
            input_ = UIUtils::wholeNumberText(value);
            showInput();
        }
        if (options_.mode == KeyboardMode::price && options_.priceFunction && priceText_) {
            // Asked after the limit is applied, so the price belongs to the number shown.
            const double price = options_.priceFunction(value);
            priceText_->setText(price >= 0 ? UIUtils::wholeNumberText(price) : "");
        }
    }

    void done() {
        KeyboardResult r;
        // Only the current mode's member is filled: text stays none in the number modes, and
        // number stays 0 in text mode.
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
    // priceText_ stays null outside price mode, so its use is guarded by a test.
    std::shared_ptr<TLText> inputText_, priceText_;
    std::shared_ptr<TLObject> cursor_;
    // By page id, then character. The buttons are also among the kept objects; this index serves
    // showPage and releaseObjects.
    std::map<char, std::map<char, std::shared_ptr<TLButton>>> keys_;
};

}  // namespace

void showPopupKeyboardInput(KeyboardInputOptions options,
                            std::function<void(const KeyboardResult&)> callback) {
    Scene::open<KeyboardPopup>(std::move(options), std::move(callback));
}

}  // namespace cragholm
