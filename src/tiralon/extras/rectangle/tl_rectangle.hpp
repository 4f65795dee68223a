#pragma once
// A lean image object: one picture on a textured quad (the picture padded
// to power-of-two sides, only its own part shown, centred on the position),
// with a touch-down handler, a location, an alpha and a list of children.
// Writes to the fields are plain storage; placing goes through setX, setY
// and setLocation. A physics body given to it (physicObject, isPhysical; the
// physics library's createBodyFromImage makes one) owns its position, carries
// its picture, hears its collisions and goes with the rectangle.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/prop.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_physical_body.hpp"

namespace cragholm {

class TLGroup;
class TLNode;
class TLScreen;

namespace host {
class Image;
}

// Locating modes, as for display objects.
inline constexpr int TOP_LEFT_MODE = 1;
inline constexpr int CENTERED_MODE = 2;

// The stage bounds every rectangle shares.
struct TLStageBounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class TLRectangle {
  public:
    // The handler gets the point relative to the picture's top-left corner
    // and the event it came with.
    using TouchDown = std::function<void(double x, double y, const TLEvent* source)>;

    static std::shared_ptr<TLRectangle> create() { return std::make_shared<TLRectangle>(); }
    TLRectangle() = default;
    // Takes its physics body out of the world.
    ~TLRectangle();
    TLRectangle(const TLRectangle&) = delete;
    TLRectangle& operator=(const TLRectangle&) = delete;

    std::string getSDType() const { return "TLRectangle"; }

    // visible, no children, alpha 1, then loadImage. False (logged) when the
    // picture cannot be loaded.
    bool initWith(const std::string& path);
    bool loadImage(const std::string& path);

    // Moves the prop (the body in physics mode) and stores x and y.
    void setLocation(double nx, double ny);
    void updateLocation() { setLocation(x, y); }
    std::pair<double, double> getLocation() const;
    // The prop goes to (currentRefX + v, y) or (x, currentRefY + v); in
    // physics mode (isPhysical with a physicObject) the body is moved to v
    // instead. The value is stored either way.
    void setX(double v);
    void setY(double v);
    // The stored value; the body's in physics mode.
    double getX() const;
    double getY() const;

    void setAlpha(double a);
    double getAlpha() const { return alpha; }
    // Touches only: the picture itself stays shown.
    void setVisible(bool v) { visible = v; }
    bool getVisible() const { return visible; }
    void setLocatingMode(int mode) { locatingMode = mode; }
    std::optional<int> getLocatingMode() const { return locatingMode; }
    static int TOP_LEFT_MODE() { return cragholm::TOP_LEFT_MODE; }

    void addChild(std::shared_ptr<TLNode> child);
    // From 0; null past the end.
    std::shared_ptr<TLNode> getChildat(int index) const;
    const std::vector<std::shared_ptr<TLNode>>& getChildren() const { return children; }
    int getChildrenSize() const { return childrenSize; }

    host::Prop* getProp() const { return prop.get(); }
    std::shared_ptr<host::Deck> getGfxQuad() const { return gfxQuad; }
    std::shared_ptr<host::Image> getImage() const { return image; }
    // No shader of its own: the renderer's default.
    std::nullptr_t getShader() const { return nullptr; }
    double getOriginalWidth() const { return originalWidth; }
    double getOriginalHeight() const { return originalHeight; }

    void setParentScene(const std::shared_ptr<TLScreen>& s) { scene = s; }
    void setParentGroup(const std::shared_ptr<TLGroup>& g) { parentGroup = g; }
    void setLevel(int l) { level = l; }
    std::optional<int> getLevel() const { return level; }

    // Any input event ("touch", "scroll", "keyboard"): fn is registered with
    // the input manager, without a target. "collision" becomes the physics
    // body's collision listener (fn gets an event named "collision" with the
    // contact's phase); outside physics mode it is logged and nothing is
    // registered.
    void addEventListener(const std::string& eventName, std::function<void(TLEvent&)> fn);

    // Visible and the point within the picture's area about (x, y), borders
    // included.
    bool isInRange(double px, double py) const;
    // In range and with a handler: the handler gets the point shifted by
    // half the size, and true is returned.
    bool onTouchDown(double px, double py, const TLEvent* source = nullptr);
    void setOnTouchDown(TouchDown fn) { onTouchDownListener = std::move(fn); }
    // Kept for callers written against display objects; they do nothing.
    void setOnTouchMove(std::function<void(TLEvent&)>) {}
    void setOnTouchCancel(std::function<void(TLEvent&)>) {}
    void setFillColor(double, double, double, double = 1) {}
    void getTranslatedLocation() const {}

    bool inPhysicsMode() const;

    // --- fields ---
    std::string name;
    std::shared_ptr<host::Image> image;
    double originalWidth = 0, originalHeight = 0;
    double pow2Width = 0, pow2Height = 0;
    double x = 0, y = 0;
    double absoluteX = 0, absoluteY = 0, screenX = 0, screenY = 0;
    double currentRefX = 0, currentRefY = 0;
    bool visible = true;
    double alpha = 1;
    TouchDown onTouchDownListener;
    std::vector<std::shared_ptr<TLNode>> children;
    int childrenSize = 0;
    bool isPhysical = false;
    std::shared_ptr<TLPhysicalBody> physicObject;
    std::optional<int> locatingMode;
    std::optional<int> level;
    std::weak_ptr<TLGroup> parentGroup;
    std::weak_ptr<TLScreen> scene;
    std::shared_ptr<host::Deck> gfxQuad;
    std::shared_ptr<host::Prop> prop;

    // Shared by every rectangle.
    static inline TLStageBounds stageBounds{};
    static inline bool isFocus = false;
};

}  // namespace cragholm
