/*
 * Starts the framework and builds its display objects. init turns the configured sizes into a
 * layout, opens the display, installs the current screen and the main group, copies the layout
 * into the static sizes, and last connects the input devices to the frame loop. The creators share
 * one path: make an object, initialise it, position it, then register it with the current screen's
 * layer and, where called for, a group. They read the screen and main group that init installs, so
 * init comes first. shutdown takes the input side down before the display.
 */
#include "tiralon/tl_factory.hpp"

#include <SDL.h>

#include <tuple>

#include "core/config.hpp"
#include "core/log.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/event_pump.hpp"
#include "host/sdl/frame_loop.hpp"
#include "host/sdl/input_devices.hpp"
#include "host/sdl/text_shade.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_listeners.hpp"

namespace cragholm {

namespace {

// The input devices and the pump that feeds them, while the framework runs.
struct Devices {
    // The pump is built from the devices, so their declaration order matters: members are
    // constructed top to bottom and destroyed in reverse, which means the devices exist before the
    // pump and outlive it.
    explicit Devices(bool touchScreen) : devices(touchScreen), pump(devices) {}
    host::SdlInputDevices devices;
    host::SdlEventPump pump;
};

// Empty until init fills it and again after shutdown. Being a function-local static, it is built
// on first use, whatever the start-up order of other statics.
std::unique_ptr<Devices>& devicesSlot() {
    static std::unique_ptr<Devices> slot;
    return slot;
}

}  // namespace

// No separator is added, so the configured folder path has to end with one.
std::string defaultTextFont() {
    // The framework's default face, a free font shipped with the game.
    return config().fontsResourcesPath + "LinBiolinum_R.otf";
}

// Copies every size except the stretch viewport, which init hands to the screen itself.
void TLFactory::applyLayout(const FactoryLayout& l) {
    width = l.width;
    height = l.height;
    screenWidth = l.screenWidth;
    screenHeight = l.screenHeight;
    outWidth = l.outWidth;
    outHeight = l.outHeight;
    screenXOffset = l.screenXOffset;
    screenYOffset = l.screenYOffset;
    screenUnitsX = l.screenUnitsX;
    screenUnitsY = l.screenUnitsY;
}

// The order of steps matters: the display is opened before the screen is built, because the real
// window size feeds the screen's set-up, and a failed opening returns before the current screen,
// main group or sizes are touched.
bool TLFactory::init(const TLFactoryInit& how) {
    const Config& c = config();
    std::array<double, 4> sizes{};
    // A device with no entry is logged and leaves all four sizes at 0; start-up carries on with
    // them.
    if (auto it = c.sizes.find(c.device); it != c.sizes.end()) {
        sizes = it->second;
    } else {
        print("TLFactory> no screen sizes for the device", c.device);
    }
    const FactoryLayout layout =
        computeFactoryLayout(sizes, c.landscape, c.stretch, c.graphicsDesign);

    // The real window: the platform's screen (or the chosen window size).
    int rw = static_cast<int>(layout.screenWidth), rh = static_cast<int>(layout.screenHeight);
    // Later lines win: a chosen window size replaces the platform's screen size, which replaces
    // the layout's window size.
    if (how.platformScreen) std::tie(rw, rh) = *how.platformScreen;
    if (how.windowed) std::tie(rw, rh) = *how.windowed;
    auto& display = host::display();
    bool opened = true;
    switch (how.target) {
        case TLFactoryInit::Target::Window:
            opened = display.openWindow(c.windowName, rw, rh, !how.windowed.has_value());
            // The window may not get the size asked for, so the size SDL reports replaces the
            // request; the screen and the input devices below both use it.
            if (opened && display.window()) {
                int w = rw, h = rh;
                SDL_GetWindowSize(display.window(), &w, &h);
                rw = w;
                rh = h;
            }
            break;
        case TLFactoryInit::Target::Offscreen:
            opened = display.openOffscreen(rw, rh);
            break;
        // Nothing is opened, yet opened stays true, so the screen, group, sizes and input are
        // still set up.
        case TLFactoryInit::Target::None:
            break;
    }
    if (!opened) return false;

    auto screen = TLScreen::create();
    // Full screen, the design takes the target size's pixel scale; a window
    // of a chosen size shows the whole design, letterboxed.
    if (how.windowed) {
        screen->initLetterboxed(layout.width, layout.height, rw, rh);
    } else {
        screen->initWith(layout.width, layout.height, layout.screenWidth, layout.screenHeight, rw,
                         rh);
    }
    TLScreen::setCurrent(screen);
    // The previous main group is dropped first, so the new one is created while no main group is
    // set.
    TLGroup::setMainGroup(nullptr);
    auto main = TLGroup::create();
    main->name = "mainGroup";
    TLGroup::setMainGroup(main);
    applyLayout(layout);
    // Present only in stretch mode with usable sizes. It replaces the viewport rectangle just set
    // by the screen's initialisation, so it has to follow it. The vertical scale is negative: a
    // design 768 units high gives -768.
    if (layout.stretchViewport) {
        const auto& v = *layout.stretchViewport;
        screen->viewport->setSize(v.xMin, v.yMin, v.xMax, v.yMax);
        screen->viewport->setScale(v.scaleX, v.scaleY);
        screen->stretch =
            TLScreen::Stretch{layout.screenXOffset, layout.screenYOffset, c.graphicsDesign.w,
                              c.graphicsDesign.h,   layout.width,         layout.height};
    }

    // The input devices: the touch screen on phones, else the keyboard,
    // pointer, left button and wheel, and the right button on Windows.
    auto& slot = devicesSlot();
    slot = std::make_unique<Devices>(c.isDevice);
    slot->devices.setWindowSize(rw, rh);
    inputManager().hookDevices(slot->devices, c.isWindows);
    // A key press takes its character from SDL's text input. SDL 2 turns it
    // on by itself when the video of a desktop starts; it is asked for here
    // so that typing does not rest on that. On a phone it would bring up the
    // on-screen keyboard, so it stays off there.
    if (!c.isDevice) SDL_StartTextInput();
    auto& loop = host::frameLoop();
    // The lambda keeps a plain pointer into the slot, valid only while the slot holds this object;
    // shutdown therefore clears the pump callback before emptying the slot.
    Devices* d = slot.get();
    loop.setInputPump([d] { d->pump.pump(); });
    // A frame is shown when its picture changed, or after any event.
    loop.setDrawWhenChanged([](bool woken) { return host::display().renderIfChanged(woken); });
    return true;
}

// The loop's callbacks go first, since the input pump points into the devices; then the devices
// are destroyed, and the display closes last.
void TLFactory::shutdown() {
    auto& loop = host::frameLoop();
    loop.setInputPump(nullptr);
    loop.setDraw(nullptr);
    devicesSlot().reset();
    host::display().close();
}

void TLFactory::removeAsset(const std::string& path) {
    graphicsManager().deallocateGfx(path);
}

void TLFactory::showDebugLines() {
    host::display().setDebugLines(true);
}

// An object's position is its centre, so half its size is added to the corner: a 100 by 40 object
// at left 10, top 20 gets x 60, y 40. The original size must already be known, so call this after
// the object's initialisation.
void TLFactory::placeTopLeft(const std::shared_ptr<TLObject>& o, double top, double left) {
    o->assignX(left + o->originalWidth / 2);
    o->assignY(top + o->originalHeight / 2);
}

// Puts an object on its layer, then in a group. An explicit parent group wins; the main group is
// used only when groupByDefault is true. A missing screen or group skips that step silently.
void TLFactory::enter(const std::shared_ptr<TLObject>& o, const TLPlaceOptions& options,
                      bool groupByDefault) {
    if (auto screen = TLScreen::current()) screen->addTLObject(o, options.layer);
    auto group = options.parentGroup;
    if (!group && groupByDefault) group = TLGroup::mainGroup();
    if (group) group->insert(o);
}

namespace {

// A picture that cannot be loaded is left out; the log says which.
void logMissingPicture(const std::string& path) {
    print("[WARN] TLFactory> Picture could not be loaded:", path);
}

}  // namespace

// The picture is loaded before anything is registered, so a failure leaves nothing behind on the
// screen or in a group.
std::shared_ptr<TLObject> TLFactory::createImage(const std::string& path,
                                                 const TLPlaceOptions& options) {
    auto o = TLObject::create();
    if (!o->initWithImage2(path)) {
        logMissingPicture(path);
        return nullptr;
    }
    placeTopLeft(o, options.top, options.left);
    enter(o, options, true);
    return o;
}

// Each picture and the label go on the screen's layer one by one, but only the button built from
// them is inserted in a group here. Without a default picture nothing is made, as its size sets
// the label's box and the button's centre.
std::shared_ptr<TLButton> TLFactory::createButton(const std::string& path,
                                                  const TLButtonOptions& options) {
    auto screen = TLScreen::current();
    auto makeImage = [&](const std::string& file) -> std::shared_ptr<TLObject> {
        auto img = TLObject::create();
        if (!img->initWithImage2(file)) {
            logMissingPicture(file);
            return nullptr;
        }
        // Each picture is aligned by its own top-left corner. With left 10, a default picture 100
        // wide is centred at x 60 and an over picture 120 wide at x 70, so their corners coincide.
        placeTopLeft(img, options.top, options.left);
        if (screen) screen->addTLObject(img, options.layer);
        return img;
    };
    auto defaultImage = makeImage(path);
    if (!defaultImage) return nullptr;
    // Gives null both for a picture not asked for and for one that fails to load. Those that load
    // start hidden, leaving the default picture showing.
    auto optional = [&](const std::optional<std::string>& file) -> std::shared_ptr<TLObject> {
        if (!file) return nullptr;
        auto img = makeImage(*file);
        if (img) img->setVisible(false);
        return img;
    };
    auto over = optional(options.imageOver);
    auto disabled = optional(options.imageDisabled);
    auto selected = optional(options.imageSelected);

    std::shared_ptr<TLText> label;
    if (options.text && options.font) {
        label = TLText::create();
        // The label's box is exactly the default picture's size, so the alignments work within the
        // picture.
        label->initWithText2(*options.text, *options.font, options.size,
                             defaultImage->originalWidth, defaultImage->originalHeight,
                             options.horizontalAlignment, options.verticalAlignment);
        if (screen) screen->addTLObject(label, options.layer);
        label->setLocation(options.left, options.top);
    }

    auto button = TLButton::create();
    button->xOffset = options.xOffset;
    button->yOffset = options.yOffset;
    button->initWith(defaultImage, over, disabled, selected, label, options.width, options.height);
    auto group = options.parentGroup ? options.parentGroup : TLGroup::mainGroup();
    if (group) group->insert(button);
    // The button takes the same centre as its default picture, not one derived from the optional
    // width and height.
    button->assignX(options.left + defaultImage->originalWidth / 2);
    button->assignY(options.top + defaultImage->originalHeight / 2);
    if (options.onTouchUp) button->setOnTouchUp(options.onTouchUp);
    if (options.onTouchDown) button->setOnTouchDown(options.onTouchDown);
    return button;
}

std::shared_ptr<TLText> TLFactory::createText(const std::string& string,
                                              const TLTextOptions& options) {
    auto t = TLText::create();
    // The factory's vertical default is the centre; the text's own rule (the
    // horizontal justification) applies only to texts made elsewhere.
    t->initWithText2(string, options.font.value_or(defaultTextFont()), options.size, options.width,
                     options.height, options.alignment,
                     options.valignment.value_or(TLJustify::Center));
    if (auto screen = TLScreen::current()) screen->addTLObject(t, options.layer);
    // Texts always join the main group.
    if (auto main = TLGroup::mainGroup()) main->insert(t);
    // The corner is passed as given, without the half-size shift of placeTopLeft.
    t->setLocation(options.left, options.top);
    return t;
}

std::shared_ptr<TLObject> TLFactory::createTextOutline(
    const std::shared_ptr<TLText>& text, const std::vector<std::pair<double, double>>& offsets,
    const std::array<int, 3>& rgb, double alphaShare) {
    if (!text || !text->getTextBox() || !text->layerId) return nullptr;
    std::vector<host::Point> at;
    for (const auto& [dx, dy] : offsets)
        at.push_back({dx, dy});
    // Channels go from 0-255 to 0-1, so 51 becomes 0.2. The colour itself is opaque; the outline's
    // strength travels separately as alphaShare.
    const host::Color color{rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1};
    auto o = TLObject::create();
    o->attachProp(
        std::make_shared<host::TextShade>(text->getTextBox(), std::move(at), color, alphaShare));
    TLPlaceOptions options;
    options.layer = text->layerId;
    // With no parent group in the options and no default, the outline joins no group.
    enter(o, options, false);
    // The text's level is read once, here: a text at level 5 puts its outline at 4.
    o->setLevel(text->getLevel() - 1);
    return o;
}

// The position comes from the top and left arguments; the top and left inside options are not
// used, nor is its alpha.
std::shared_ptr<TLObject> TLFactory::createRect(double top, double left, double w, double h,
                                                const TLShapeOptions& options) {
    auto o = TLObject::create();
    o->initWithRect(w, h, options.rgb);
    placeTopLeft(o, top, left);
    o->assignRotation(0);
    enter(o, options, false);
    return o;
}

std::shared_ptr<TLObject> TLFactory::createLine(double w, double h, double penWidth,
                                                const TLShapeOptions& options) {
    auto o = TLObject::create();
    o->initWithLine(w, h, penWidth, options.rgb, options.alpha);
    placeTopLeft(o, options.top, options.left);
    enter(o, options, true);
    return o;
}

// A failed initialisation returns before the object is placed or registered.
std::shared_ptr<TLObject> TLFactory::createParticle(
    const std::string& path, std::shared_ptr<const host::ParticlePlugin> plugin,
    const TLPlaceOptions& options) {
    auto o = TLObject::create();
    if (!o->initParticleEngine(path, std::move(plugin))) return nullptr;
    placeTopLeft(o, options.top, options.left);
    enter(o, options, true);
    return o;
}

std::shared_ptr<TLObject> TLFactory::createAnim(const std::string& path, int frameWidth,
                                                int frameHeight, double left, double top,
                                                double scaleX, double scaleY,
                                                std::optional<std::string> layer) {
    auto o = TLObject::create();
    if (!o->initWithAnim2(path, frameWidth, frameHeight, scaleX, scaleY)) return nullptr;
    // left and top are the position itself here, not a corner, so placeTopLeft is not used.
    o->setLocation(left, top);
    // Only the layer is filled in, so the parent group stays empty and enter falls back to the
    // main group.
    TLPlaceOptions options;
    options.layer = std::move(layer);
    enter(o, options, true);
    return o;
}

std::shared_ptr<TLObject> TLFactory::createCopyRect(const ImageSource& source,
                                                    const TLObject::CopyRectOptions& bounds,
                                                    const TLPlaceOptions& options) {
    auto o = TLObject::create();
    // The source holds either a path or an image already loaded; testing for the path decides
    // which std::get is valid.
    const bool made = std::holds_alternative<std::string>(source)
                          ? o->initCopyRect(std::get<std::string>(source), bounds)
                          : o->initCopyRect(std::get<std::shared_ptr<host::Image>>(source), bounds);
    if (!made) return nullptr;
    placeTopLeft(o, options.top, options.left);
    enter(o, options, true);
    return o;
}

// x and y are the centre, so they are set directly, with no half-size shift.
std::shared_ptr<TLObject> TLFactory::createCircle(double x, double y, double radius,
                                                  const TLShapeOptions& options) {
    auto o = TLObject::create();
    o->initWithCircle(x, y, radius, options.rgb);
    o->setLocation(x, y);
    enter(o, options, false);
    return o;
}

std::shared_ptr<TLObject> TLFactory::createCustomShape(double w, double h,
                                                       TLObject::DrawRoutine draw,
                                                       const TLPlaceOptions& options) {
    auto o = TLObject::create();
    o->initWithCustomShape(w, h, std::move(draw));
    placeTopLeft(o, options.top, options.left);
    enter(o, options, true);
    return o;
}

void TLFactory::createAtlasFromTexturePacker(const std::string& imagePath,
                                             const std::string& atlasFile) {
    graphicsManager().allocateTexturePackerAtlas(imagePath, atlasFile);
}

std::shared_ptr<TLObject> TLFactory::createImageFromKestruneImage(
    const std::shared_ptr<host::Image>& image, const TLPlaceOptions& options) {
    if (!image) return nullptr;
    auto o = TLObject::create();
    o->initWithKestruneImage(image);
    placeTopLeft(o, options.top, options.left);
    enter(o, options, true);
    return o;
}

std::shared_ptr<host::Image> TLFactory::createKestruneImage(const std::string& path) {
    return host::Image::load(path);
}

std::shared_ptr<host::Image> TLFactory::createBlankKestruneImage(int w, int h) {
    return host::Image::blank(w, h);
}

// Fills only the four fields sceneParamsOf reads. Before init they are all 0, and so is the
// result.
SceneParams getSceneParams() {
    FactoryLayout l;
    l.width = TLFactory::width;
    l.height = TLFactory::height;
    l.outWidth = TLFactory::outWidth;
    l.outHeight = TLFactory::outHeight;
    return sceneParamsOf(l);
}

}  // namespace cragholm
