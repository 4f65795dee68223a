#include "host/sdl/desktop_mode.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/sdl/event_pump.hpp"
#include "host/sdl/input_devices.hpp"

namespace cragholm::host {
namespace {

// The desktop's size is asked for once and kept; a change of the displays
// that SDL reports makes the next screen size ask again.
TEST(DesktopMode, IsAskedOnceUntilTheDisplaysChange) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    int asked = 0;
    PixelSize answer{1920, 1080};
    useDesktopDisplayMode([&]() -> std::optional<PixelSize> {
        ++asked;
        return answer;
    });
    SystemEnvironment env;
    for (int i = 0; i < 3; ++i) {
        const auto screen = env.screenSize();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->width, 1920);
        EXPECT_EQ(screen->height, 1080);
    }
    EXPECT_EQ(asked, 1);

    // Input alone changes nothing; a display event does.
    SdlInputDevices devices(false);
    SdlEventPump pump(devices);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    pump.pump();
    answer = {2560, 1440};
    EXPECT_EQ(env.screenSize()->width, 1920);
    EXPECT_EQ(asked, 1);
    SDL_Event display{};
    display.type = SDL_DISPLAYEVENT;
    display.display.event = SDL_DISPLAYEVENT_CONNECTED;
    ASSERT_EQ(SDL_PushEvent(&display), 1);
    pump.pump();
    EXPECT_EQ(env.screenSize()->width, 2560);
    EXPECT_EQ(env.screenSize()->height, 1440);
    EXPECT_EQ(asked, 2);

    // The window moved to another display, or the display's size changed
    // under it (SDL has no display event for a new resolution): asked again.
    for (const Uint8 windowEvent :
         {SDL_WINDOWEVENT_DISPLAY_CHANGED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SCOPED_TRACE(testing::Message() << "window event " << int(windowEvent));
        const int before = asked;
        answer = {answer.width + 100, answer.height + 100};
        EXPECT_NE(env.screenSize()->width, answer.width);
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = windowEvent;
        window.window.data1 = 800;
        window.window.data2 = 600;
        ASSERT_EQ(SDL_PushEvent(&window), 1);
        pump.pump();
        EXPECT_EQ(env.screenSize()->width, answer.width);
        EXPECT_EQ(env.screenSize()->height, answer.height);
        EXPECT_EQ(asked, before + 1);
    }

    // No answer is never kept: the kernel's files stand in, and the next
    // screen size asks again, so a display that comes up later is seen.
    const int before = asked;
    std::optional<PixelSize> late;
    useDesktopDisplayMode([&]() -> std::optional<PixelSize> {
        ++asked;
        return late;
    });
    env.screenSize();
    env.screenSize();
    EXPECT_EQ(asked, before + 2);
    late = PixelSize{1280, 720};
    EXPECT_EQ(env.screenSize()->width, 1280);
    env.screenSize();
    EXPECT_EQ(asked, before + 3);  // a found answer is kept

    SystemEnvironment::setDesktopModeQuery(nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace cragholm::host
