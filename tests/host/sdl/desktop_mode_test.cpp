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

    // No answer is kept too: the kernel's files stand in without asking again.
    useDesktopDisplayMode([&]() -> std::optional<PixelSize> {
        ++asked;
        return std::nullopt;
    });
    env.screenSize();
    env.screenSize();
    EXPECT_EQ(asked, 3);

    SystemEnvironment::setDesktopModeQuery(nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace cragholm::host
