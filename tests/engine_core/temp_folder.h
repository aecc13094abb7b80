// The core tests name every file by its full path, so their folders are not entered.
#pragma once

#include "engine/program.h"
#include "tests/support/temp_folder.h"

namespace core_test {

struct TempFolder : test_support::TempFolder {
    TempFolder() : test_support::TempFolder(false) {}
};

using test_support::read_file;

// The end that `action` brings the program to; code -1 when it does not end it.
template <class F>
engine::ProgramEnd end_of(F&& action) {
    try {
        action();
    } catch (const engine::ProgramEnd& end) {
        return end;
    }
    return engine::ProgramEnd{-1, "the program did not end"};
}

}  // namespace core_test
