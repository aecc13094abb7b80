// The README's table of desktop controls, key by key: a key held on SDL's offscreen
// video driver and the console's key codes that key_down then answers 1 for. The
// game polls these codes, so the table is what a player's keys do in the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/input.h"
#include "engine/sdl_backend.h"

namespace {

using namespace engine;

struct KeyRow {
    const char* readme;             // the keyboard column's words
    std::vector<SDL_Keycode> held;  // the keys held together
    std::set<int> codes;            // every code from 0 to 255 that answers 1
};

void PrintTo(const KeyRow& r, std::ostream* os) {
    *os << r.readme;
}

class DesktopKeys : public testing::TestWithParam<KeyRow> {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        install_backend(std::make_unique<SdlBackend>("Tovrak"));
    }
    void TearDown() override {
        remove_backend();
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
    }

    // SDL offers no call that feeds a key to its offscreen driver, so the key is set
    // where a driver's key event lands: SDL's own keyboard state.
    static void hold(SDL_Keycode key, bool down) {
        int count = 0;
        Uint8* keys = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(key);
        ASSERT_GT(scancode, SDL_SCANCODE_UNKNOWN) << SDL_GetKeyName(key);
        ASSERT_LT(scancode, count);
        keys[scancode] = down ? 1 : 0;
    }

    static std::set<int> codes_down() {
        std::set<int> down;
        for (int code = 0; code < 256; ++code)
            if (key_down(code) == 1) down.insert(code);
        return down;
    }
};

TEST_P(DesktopKeys, HeldKeysAnswerTheirConsoleCodes) {
    const KeyRow& row = GetParam();
    EXPECT_EQ(codes_down(), std::set<int>{}) << "before " << row.readme;
    for (SDL_Keycode key : row.held) hold(key, true);
    EXPECT_EQ(codes_down(), row.codes) << row.readme;
    for (SDL_Keycode key : row.held) hold(key, false);
    EXPECT_EQ(codes_down(), std::set<int>{}) << row.readme << " let go";
}

INSTANTIATE_TEST_SUITE_P(
    Readme, DesktopKeys,
    testing::Values(
        KeyRow{"arrow up", {SDLK_UP}, {key_stick_up}},
        KeyRow{"arrow down", {SDLK_DOWN}, {key_stick_down}},
        KeyRow{"arrow left", {SDLK_LEFT}, {key_stick_left}},
        KeyRow{"arrow right", {SDLK_RIGHT}, {key_stick_right}},
        KeyRow{"keypad 8", {SDLK_KP_8}, {key_stick_up}},
        KeyRow{"keypad 2", {SDLK_KP_2}, {key_stick_down}},
        KeyRow{"keypad 4", {SDLK_KP_4}, {key_stick_left}},
        KeyRow{"keypad 6", {SDLK_KP_6}, {key_stick_right}},
        KeyRow{"keypad 7", {SDLK_KP_7}, {key_stick_up, key_stick_left}},
        KeyRow{"keypad 9", {SDLK_KP_9}, {key_stick_up, key_stick_right}},
        KeyRow{"keypad 1", {SDLK_KP_1}, {key_stick_down, key_stick_left}},
        KeyRow{"keypad 3", {SDLK_KP_3}, {key_stick_down, key_stick_right}},
        KeyRow{"the key A", {SDLK_a}, {key_a, key_a_second}},
        KeyRow{"the key B", {SDLK_b}, {key_b, key_b_second}},
        KeyRow{"the key X", {SDLK_x}, {key_x, key_x_second}},
        KeyRow{"the key Y", {SDLK_y}, {key_y, key_y_second}},
        KeyRow{"Enter", {SDLK_RETURN}, {key_start}},
        KeyRow{"keypad Enter", {SDLK_KP_ENTER}, {key_start}},
        KeyRow{"Tab", {SDLK_TAB}, {key_select}},
        KeyRow{"Backspace", {SDLK_BACKSPACE}, {key_select}}, KeyRow{"Q", {SDLK_q}, {key_l}},
        KeyRow{"E", {SDLK_e}, {key_r}}, KeyRow{"Space", {SDLK_SPACE}, {key_click}},
        KeyRow{"keypad +", {SDLK_KP_PLUS}, {key_volume_up}},
        KeyRow{"keypad -", {SDLK_KP_MINUS}, {key_volume_down}},
        KeyRow{"keypad + and -",
               {SDLK_KP_PLUS, SDLK_KP_MINUS},
               {key_volume_up, key_volume_down, key_volume_both}},
        KeyRow{"Escape", {SDLK_ESCAPE}, {key_volume_up, key_volume_down, key_volume_both}},
        KeyRow{
            "B and the right arrow", {SDLK_b, SDLK_RIGHT}, {key_b, key_b_second, key_stick_right}},
        // Keys outside the table stand for nothing.
        KeyRow{"Z, F1, the left Control", {SDLK_z, SDLK_F1, SDLK_LCTRL}, {}}));

}  // namespace
