// The SDL backend's gamepad and window-close handling, on SDL's offscreen video
// driver (asked for by name, so it counts as a display) with a virtual gamepad.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/program.h"
#include "engine/sdl_backend.h"
#include "tests/support/program_end.h"

namespace {

using namespace engine;

class SdlGamepad : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The offscreen window never has the keyboard's focus, without which SDL
        // ignores gamepads (as a desktop game in the background should).
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        // Made after the variables are set, because SDL reads them when it starts its video, audio
        // and joystick parts.
        backend_ = std::make_unique<SdlBackend>("Tovrak");
        // The braces zero the whole description, so the fields not set below, the callbacks among
        // them, stay empty.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The pad gets every axis and button that SDL's controller enums number, so the tests can
        // use those values as indexes.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        // The index only says which device to open. The calls that press buttons and move axes
        // need the opened handle.
        stick_ = SDL_JoystickOpen(index);
        ASSERT_NE(stick_, nullptr) << SDL_GetError();
        backend_->read_controls();  // sees the pad arrive
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, so the stick may still be null. It
        // is closed while the backend still exists.
        if (stick_) SDL_JoystickClose(stick_);
        backend_.reset();
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }

    std::unique_ptr<SdlBackend> backend_;
    SDL_Joystick* stick_ = nullptr;
};

TEST_F(SdlGamepad, ButtonsAreTheConsoleControls) {
    struct Case {
        SDL_GameControllerButton button;
        ControlSet expected;
    };
    // The controller's button numbers are passed as raw joystick buttons, which relies on the
    // virtual pad mapping them one to one. The guide button is listed with 0 because it must do
    // nothing.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, control_a},
        {SDL_CONTROLLER_BUTTON_B, control_b},
        {SDL_CONTROLLER_BUTTON_X, control_x},
        {SDL_CONTROLLER_BUTTON_Y, control_y},
        {SDL_CONTROLLER_BUTTON_START, control_start},
        {SDL_CONTROLLER_BUTTON_BACK, control_select},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, control_l},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, control_r},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, control_click},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, control_up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, control_down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, control_left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, control_right},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},
    };
    EXPECT_EQ(backend_->read_controls(), 0u);
    // One button is down at a time and is let go before the next, so a wrong mapping can't hide
    // behind another button. The test never pumps SDL's events itself: read_controls has to pick
    // up each change.
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualButton(stick_, c.button, 1);
        EXPECT_EQ(backend_->read_controls(), c.expected) << "button " << c.button;
        SDL_JoystickSetVirtualButton(stick_, c.button, 0);
        EXPECT_EQ(backend_->read_controls(), 0u) << "button " << c.button << " let go";
    }
}

TEST_F(SdlGamepad, LeftStickPastTheDeadZone) {
    // Axes run from -32768 to 32767 and y grows downwards, so these two values mean far left and
    // far down.
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_EQ(backend_->read_controls(), control_left | control_down);
    // About a tenth of the way, which must count as rest. Going straight from a full push to here
    // also shows that the held directions are let go.
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, -3000);
    EXPECT_EQ(backend_->read_controls(), 0u);
    // The right stick drives nothing.
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    EXPECT_EQ(backend_->read_controls(), 0u);
}

TEST_F(SdlGamepad, ClosingTheWindowEndsTheProgramFromAnyWait) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event only waits in SDL's queue until the backend looks at it, which the wait below has
    // to do.
    SDL_PushEvent(&quit);
    // A long wait returns at once, and the next read ends the program, status 0.
    const double before = backend_->now_ms();
    // The argument is a point in time, not a length, hence a minute added to the present clock. If
    // the wait ignored the close, the test would hang for that minute and fail the next check.
    backend_->wait_until_ms(before + 60000);
    EXPECT_LT(backend_->now_ms() - before, 1000);
    // The wait itself returned normally, so code that is waiting isn't cut off; the program ends
    // at the next read of the controls.
    EXPECT_EQ(test_support::program_end_of([&] { backend_->read_controls(); }).code, 0)
        << "the program went on";
}

}  // namespace
