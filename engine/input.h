// The console's buttons, read by PC keyboard scan codes.
#pragma once

#include "engine/controls.h"
#include "engine/values.h"

namespace engine {

// The key codes that key_down takes: the console reads its buttons as PC keyboard
// scan codes. Each of these stands for one control; A, B, X and Y have a second code.
inline constexpr int key_a = 30;
inline constexpr int key_b = 32;
inline constexpr int key_x = 31;
inline constexpr int key_y = 17;
inline constexpr int key_start = 28;
inline constexpr int key_select = 15;
inline constexpr int key_stick_up = 200;
inline constexpr int key_stick_down = 208;
inline constexpr int key_stick_left = 203;
inline constexpr int key_stick_right = 205;
inline constexpr int key_a_second = 44;
inline constexpr int key_b_second = 45;
inline constexpr int key_x_second = 29;
inline constexpr int key_y_second = 58;
inline constexpr int key_l = 42;
inline constexpr int key_r = 54;
inline constexpr int key_click = 57;
inline constexpr int key_volume_up = 201;
inline constexpr int key_volume_down = 209;
// Stands for both volume buttons together: down only while both are held.
inline constexpr int key_volume_both = 1;

// The controls a key code stands for (0 for codes that stand for none).
ControlSet controls_for_code(number code);

// 1 while the control(s) the code stands for are held, else 0; reads the buttons anew.
number key_down(number code);

}  // namespace engine
