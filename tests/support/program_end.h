// The end that a call brings the program to, for the tests of failures.
#pragma once

#include "engine/program.h"

namespace test_support {

// Code of the end reported for an action that does not end the program.
inline constexpr int not_ended = -1;

// The ProgramEnd that `action` throws; code not_ended when it returns.
template <class F>
engine::ProgramEnd program_end_of(F&& action) {
    try {
        action();
    } catch (const engine::ProgramEnd& end) {
        return end;
    }
    return engine::ProgramEnd{not_ended, "the program did not end"};
}

}  // namespace test_support
