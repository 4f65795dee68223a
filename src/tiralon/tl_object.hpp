#pragma once
// The display object: a record of fields paired with one engine drawable (a
// prop on a layer of the screen). Field writes and reads follow the rules of
// the object's kind: assignX(v) is the field write `x = v` (which moves the
// drawable unless lockPropUpdate is set), x() the field read (which reads
// the drawable). Operations such as setLocation and setVisible obey the
// same rules for their own writes.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/action.hpp"
#include "host/sdl/prop.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_node.hpp"

namespace cragholm {

class TLScreen;
class TLWrappedEventListener;

class TLObject : public TLNode {
  public:
    using Handler = std::function<void(TLEvent&)>;

    // A fresh object with the class defaults and no drawable.
    static std::shared_ptr<TLObject> create();
    ~TLObject() override;

    std::string getType() const override { return "TLObject"; }

    // --- field rules ---
    double x() override;
    double y() override;
    virtual double rotation();
    void assignX(double v) override;
    void assignY(double v) override;
    virtual void assignRotation(double v);
    void assignVisible(bool v) override;
    virtual void assignScaleX(double v);
    virtual void assignScaleY(double v);
    // Animated objects only: the deck index shown.
    void assignFrame(int frame);
    int frame();
    bool isVisible() const { return visible; }

    // --- location ---
    // Moves the centre (at once, or along `ease` over `duration` seconds
    // when it is above 0) unless lockPropUpdate is set; then records it. The
    // timed move is returned so that a coroutine can wait for it.
    std::shared_ptr<host::Action> setLocation(double x, double y, double duration = 0,
                                              host::Ease ease = host::Ease::Linear);
    std::shared_ptr<host::Action> setTopLeftLocation(double top, double left, double duration = 0,
                                                     host::Ease ease = host::Ease::Linear);
    std::pair<double, double> topLeftToXY(double top, double left) const;
    void updateLocation();
    std::pair<double, double> getLocation();
    // Moves and records one coordinate whatever lockPropUpdate says.
    void setX(double v);
    void setY(double v);
    double getX() { return x(); }
    double getY() { return y(); }

    // --- size, scale, level ---
    void setScale(double sx, double sy);
    void setScaleX(double v);
    void setScaleY(double v);
    double getOriginalWidth() const { return originalWidth; }
    double getOriginalHeight() const { return originalHeight; }
    void flipHorizontal();
    void flipVertical();
    void setLevel(int level) override;
    int getLevel() const;
    void bringToFront();
    void sendToBottom();
    void putOver(TLObject& other);

    // --- visibility, colour, touch ---
    void setVisible(bool v) override;
    bool getVisible() const { return visible; }
    void setAlpha(double a) override;
    std::optional<double> getAlpha() const { return alpha; }
    void setOnTouchDown(Handler h);
    void setOnTouchMove(Handler h);
    void setOnTouchUp(Handler h);
    void setGlobalTouchListener(Handler h);
    void setTouchable(bool v) { touchable = v; }
    bool isListening() const;
    // Visible and the point inside the box of the recorded size about the
    // current centre, edges included.
    bool isInRange(double px, double py);
    // Hands the event to the handler of its phase; true when one ran.
    bool onEvent(TLEvent& event);
    // Any name but "collision": the object's own wrapped listener, called for
    // every phase before the phase handlers.
    void addEventListener(const std::string& eventName, Handler h);
    // A global listener of that input event with this object as target.
    std::optional<int> addGlobalEventListener(const std::string& eventName, Handler h);

    // --- placement and removal ---
    void changeLayer(const std::string& layerId);
    void remove() override;
    host::Prop* getProp() const override { return prop.get(); }
    const std::shared_ptr<host::Prop>& getPropPtr() const { return prop; }
    const std::string& getImageName() const { return name; }
    const std::string& getDebugName() const { return name; }
    std::shared_ptr<host::Deck> getGfxQuad() const { return gfxQuad; }
    std::shared_ptr<host::Image> getImage() const { return image; }

    // Bookkeeping of the screen.
    void setParentScene(const std::shared_ptr<TLScreen>& s) { screen_ = s; }
    std::shared_ptr<TLScreen> getParentScene() const { return screen_.lock(); }
    void setIDInScreen(int id) { idInScreen = id; }

    // --- kinds (the drawable each initialisation makes) ---
    // A file image: its texture-cache entry (one more use of it), a quad of
    // its pixel size centred on the origin. False when the picture cannot be
    // loaded (empty path, no file, empty picture): the object is not made.
    bool initWithImage2(const std::string& path);
    // A filled rectangle w by h centred on the origin, drawn in its colour
    // (0-255 channels) at its `alpha`; the tint does not apply.
    void initWithRect(double w, double h, const std::array<int, 3>& rgb);
    void resizeRect(double w, double h);
    void setPenColor(double r, double g, double b, std::optional<double> a = std::nullopt);
    double shapeR = 0, shapeG = 0, shapeB = 0;
    double rectX = 0, rectY = 0;

    // Gives the object a drawable (the kinds' initialisations do this): the
    // prop draws `deck` at priority 1 and stands for this object in hit tests.
    void attachProp(std::shared_ptr<host::Prop> p);

    // --- fields ---
    std::shared_ptr<host::Prop> prop;
    double recordX = 0, recordY = 0, recordRotation = 0;
    bool visible = true;
    double originalWidth = 0, originalHeight = 0;
    std::optional<double> scaleX, scaleY;
    std::optional<double> alpha;
    bool lockPropUpdate = false;
    bool touchable = false;
    Handler onTouchDownListener, onTouchMoveListener, onTouchUpListener;
    std::shared_ptr<TLWrappedEventListener> onTouchCallBackFunction;
    std::optional<std::string> layerId;
    int idInScreen = 0;  // position in the screen's list, from 1; 0: none
    TLGraphicsManager::Entry gfx;
    std::shared_ptr<host::Deck> gfxQuad;
    std::shared_ptr<host::Image> image;
    bool isParticles = false;
    bool isAnim = false;
    bool isPhysical = false;
    // A free slot for the caller (the dungeon keeps the board entity here).
    std::any userdata;

    // The tag on props that stand for display objects.
    static const void* propTag();

  protected:
    TLObject() = default;
    // Step 5 of removal: kinds with text parts forget them.
    virtual void releaseKindParts() {}
    // Whether the object is on a layer of a screen (what remove() undoes).
    bool placed() const { return !screen_.expired() && layerId.has_value(); }

    std::weak_ptr<TLScreen> screen_;
};

}  // namespace cragholm
