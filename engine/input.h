// The console's buttons, read by PC keyboard scan codes.
#pragma once

#include "values.h"

namespace engine {

// The console's controls.
enum Control : unsigned {
    control_a = 1u << 0,
    control_b = 1u << 1,
    control_x = 1u << 2,
    control_y = 1u << 3,
    control_start = 1u << 4,
    control_select = 1u << 5,
    control_up = 1u << 6,
    control_down = 1u << 7,
    control_left = 1u << 8,
    control_right = 1u << 9,
    control_l = 1u << 10,
    control_r = 1u << 11,
    control_click = 1u << 12,
    control_vol_up = 1u << 13,
    control_vol_down = 1u << 14,
};
using ControlSet = unsigned;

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
