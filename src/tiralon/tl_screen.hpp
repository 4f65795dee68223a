#pragma once
// The program's one screen: the shared viewport, the layers and cameras by
// id, the render table, the list of display objects placed on layers, and
// the layered hit test.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/layer.hpp"

namespace cragholm {

class TLObject;

class TLScreen : public std::enable_shared_from_this<TLScreen> {
  public:
    static std::shared_ptr<TLScreen> create() { return std::make_shared<TLScreen>(); }

    // The screen the framework works with (the factory's); tests set their own.
    static std::shared_ptr<TLScreen> current();
    static void setCurrent(std::shared_ptr<TLScreen> screen);

    struct XY {
        double x = 0, y = 0;
    };
    struct ViewportSetting {
        XY scale, offset;
    };
    struct ViewportInfo {
        XY scale, offset;
        ViewportSetting init;  // as set at start-up; never changed
    };

    // Sets up the viewport: design size W by H, target screen Sw by Sh and
    // real window Rw by Rh (pixels).
    void initWith(double W, double H, double Sw, double Sh, double Rw, double Rh);
    // A window of its own size (Rw by Rh pixels): the whole W by H design,
    // as large as fits and centred, with bars on the sides left over.
    void initLetterboxed(double W, double H, double Rw, double Rh);
    // Becomes the render table, drawn by the display in this order.
    void setRenderTable(std::vector<std::shared_ptr<host::Layer>> layers);
    std::vector<std::shared_ptr<host::Layer>> copyRenderTable() const { return renderedLayers; }
    void addTLObject(const std::shared_ptr<TLObject>& object,
                     const std::optional<std::string>& layerId);
    void removeTLObject(const std::shared_ptr<TLObject>& object);
    // The touchable, visible objects under the window point, top layer first,
    // highest priority first; empty when there are none.
    std::vector<std::shared_ptr<TLObject>> getObjectsWithHighestLevelOn(double x, double y);
    std::vector<std::shared_ptr<TLObject>> getTLObjectsWithHighestLevelOn(double x, double y) {
        return getObjectsWithHighestLevelOn(x, y);
    }
    const std::string& getName() const { return name; }
    void setName(std::string n) { name = std::move(n); }
    // Whether `object` is in the list at its idInScreen.
    bool holds(const TLObject& object) const;

    // The letterbox mapping of stretch mode, applied after a layer's
    // conversion in the hit test (set by the factory when `stretch` is on):
    // ((px - ofx) * gw / (W - 2 ofx), (py - ofy) * gh / (H - 2 ofy)).
    struct Stretch {
        double ofx = 0, ofy = 0, gw = 0, gh = 0, W = 0, H = 0;
    };
    std::optional<Stretch> stretch;

    std::string name;
    double width = 0, height = 0;
    std::shared_ptr<host::Viewport> viewport = std::make_shared<host::Viewport>();
    ViewportInfo viewport_info;
    std::map<std::string, std::shared_ptr<host::Layer>> layers;
    std::map<std::string, std::shared_ptr<host::Camera>> cameras;
    std::vector<std::shared_ptr<host::Layer>> renderedLayers;
    std::vector<std::shared_ptr<TLObject>> sprites;
    int numSprites = 0;
    bool visible = true;
};

}  // namespace cragholm
