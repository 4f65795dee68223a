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

#include "host/base/particle_designer.hpp"
#include "host/base/particle_system.hpp"
#include "host/sdl/action.hpp"
#include "host/sdl/prop.hpp"
#include "tiralon/tl_animation.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_node.hpp"
#include "tiralon/tl_physical_body.hpp"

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
    // every phase before the phase handlers. "collision" goes to the physics
    // body (the handler gets an event named "collision" with the contact's
    // phase, the object as target); without a body it is ignored.
    void addEventListener(const std::string& eventName, Handler h);
    // The body's collision listener, with the whole contact; false (and
    // nothing installed) when the object is not physical.
    using CollisionHandler = std::function<void(TLObject& self, const TLCollisionEvent&)>;
    bool addCollisionListener(CollisionHandler listener);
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

    // An engine image: shown from a copy enlarged to power-of-two sides,
    // only the given area seen, centred on the origin.
    void initWithKestruneImage(const std::shared_ptr<host::Image>& engineImage);
    // Copy bounds of initCopyRect: the source's rectangle (srcXMin, srcYMin)-
    // (srcXMax, srcYMax) copied into (destXMin, destYMin)-(destXMax,
    // destYMax) of a blank image as large as the source rectangle.
    struct CopyRectOptions {
        int srcXMin = 0, srcYMin = 0, srcXMax = 0, srcYMax = 0;
        int destXMin = 0, destYMin = 0;
        // The far corner: the near corner plus the source's size when absent.
        std::optional<int> destXMax, destYMax;
        bool filter = false;
    };
    // False when the source cannot be read or the rectangle is empty.
    bool initCopyRect(const std::string& path, const CopyRectOptions& options);
    bool initCopyRect(const std::shared_ptr<host::Image>& source, const CopyRectOptions& options);
    // A blank (transparent) image of that size; false for a side of 0 or less.
    bool initBlank(int width, int height);
    // A particle emitter: the plugin given, else one read from the file.
    // False when neither loads or the effect asks for more than 10000
    // particles. Its size stays 0 by 0.
    bool initParticleEngine(const std::string& pexPath,
                            std::shared_ptr<const host::ParticlePlugin> plugin = nullptr);
    // The emitter (its location is the effect's origin, in the system's units).
    host::TimedEmitter* emitterOf() const;
    // A strip of frames sx by sy from a file (or a deck of the cache), at the
    // given scale; its "default" sequence shows every frame at 12 a second.
    bool initWithAnim2(const std::string& path, int sx, int sy, double scaleX = 1,
                       double scaleY = 1);
    bool initWithAnim2(const std::shared_ptr<host::Deck>& deck, int sx, int sy, double scaleX = 1,
                       double scaleY = 1);
    // A line corner to corner of a w by h box, pen width in pixels.
    void initWithLine(double w, double h, double penWidth, const std::array<int, 3>& rgb,
                      std::optional<double> alpha = std::nullopt);
    // A circle of radius r about the origin (placed at (x, y) by the factory),
    // drawn at half opacity whatever `alpha` says.
    void initWithCircle(double x, double y, double r, const std::array<int, 3>& rgb);
    // A w by h box drawn by the caller's routine with the pen.
    using DrawRoutine = std::function<void(host::DrawContext&, const host::Rect&)>;
    void initWithCustomShape(double w, double h, DrawRoutine onDrawRoutine);

    // Animation sequences of the animated objects (strips, and images of an
    // atlas frame); they do nothing on other objects.
    void newSequence(const std::string& seqName, std::optional<std::vector<int>> frameOrder = {},
                     std::optional<double> speed = {}, std::optional<int> repeatTimes = {},
                     std::function<void()> onStop = {});
    void removeSequence(const std::string& seqName);
    void play(const std::string& seqName = "", std::optional<double> speed = {},
              std::optional<int> repeatTimes = {}, std::function<void()> onStop = {});
    void stop();
    void togglePause();

    double pow2Width = 0, pow2Height = 0;
    double penWidth = 1;
    DrawRoutine onDraw;
    std::shared_ptr<host::Deck> deck;  // animated strips: the tile deck
    double sizex = 0, sizey = 0, originalScaleX = 1, originalScaleY = 1;
    int frameNumberTotal = 0;
    std::unique_ptr<TLAnimation> animation;
    // Gives the object its (empty) animation, showing frames on the drawable.
    void makeAnimation();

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
    // A physics body attached by the physics library: while isPhysical, the
    // location and rotation fields are the body's.
    bool isPhysical = false;
    std::shared_ptr<TLPhysicalBody> physicObject;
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
