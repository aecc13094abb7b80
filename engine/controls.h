// The console's controls, as the backends report them held.
#pragma once

namespace engine {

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

}  // namespace engine
