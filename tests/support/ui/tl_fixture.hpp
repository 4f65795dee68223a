#pragma once
// A fresh framework for one test: host fakes plus a frame loop, action
// manager, main thread, input manager, null display, texture cache, screen
// (640 by 960 design units on a 640 by 960 window) and main group of its own.
// frame(dt) advances the manual clock and runs one whole frame.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "host/sdl/action.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/frame_loop.hpp"
#include "support/fakes.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_group.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_listeners.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_screen.hpp"
#include "tiralon/tl_thread.hpp"

namespace cragholm::test {

inline const std::string kFixtures = "tests/fixtures/tiralon/";

class TLFixture : public HostFixture {
  public:
    host::ActionManager actionManager;
    host::FrameLoop loop;
    TLThread thread;
    TLInputManager input;
    host::Display display;
    TLGraphicsManager cache;
    std::shared_ptr<TLScreen> screen = TLScreen::create();
    std::shared_ptr<TLGroup> main;

    TLFixture() {
        screen->initWith(640, 960, 640, 960, 640, 960);
        TLScreen::setCurrent(screen);
        TLGroup::setMainGroup(nullptr);
        main = TLGroup::create();
        main->name = "mainGroup";
        TLGroup::setMainGroup(main);
        loop.setDraw([this] { display.render(); });
    }
    ~TLFixture() {
        TLGroup::setMainGroup(nullptr);
        TLScreen::setCurrent(nullptr);
    }

    void frame(double dt = 1.0 / 60.0) {
        clock.advance(dt);
        loop.runFrame();
    }

    // A layer as the scene manager makes one: the shared viewport, a camera
    // and a partition of its own.
    std::shared_ptr<host::Layer> addLayer(const std::string& id, bool catchAll = false,
                                          bool render = true) {
        auto layer = std::make_shared<host::Layer>();
        layer->setViewport(screen->viewport);
        auto camera = std::make_shared<host::Camera>();
        layer->setCamera(camera);
        layer->catchAllClicks = catchAll;
        screen->layers[id] = layer;
        screen->cameras[id] = camera;
        if (render) {
            auto table = screen->copyRenderTable();
            table.push_back(layer);
            screen->setRenderTable(table);
        }
        return layer;
    }

    // An image placed by its top-left corner, as the factory makes one.
    std::shared_ptr<TLObject> image(const std::string& file, std::optional<std::string> layer,
                                    double top = 0, double left = 0) {
        auto obj = TLObject::create();
        if (!obj->initWithImage2(kFixtures + file)) return nullptr;
        obj->setTopLeftLocation(top, left);
        screen->addTLObject(obj, layer);
        main->insert(obj);
        return obj;
    }

    // A filled rectangle (in no group, as the factory makes one).
    std::shared_ptr<TLObject> rect(double top, double left, double w, double h,
                                   std::optional<std::string> layer,
                                   std::array<int, 3> rgb = {255, 255, 255}) {
        auto obj = TLObject::create();
        obj->initWithRect(w, h, rgb);
        obj->setTopLeftLocation(top, left);
        screen->addTLObject(obj, layer);
        return obj;
    }

  private:
    host::ScopedPort<host::ActionManager> actionsPort_{actionManager};
    host::ScopedPort<host::FrameLoop> loopPort_{loop};
    host::ScopedPort<TLThread> threadPort_{thread};
    host::ScopedPort<TLInputManager> inputPort_{input};
    host::ScopedPort<host::Display> displayPort_{display};
    host::ScopedPort<TLGraphicsManager> cachePort_{cache};
};

}  // namespace cragholm::test
