// The core tests name every file by its full path, so their folders are not entered.
#pragma once

#include "tests/support/temp_folder.h"

namespace core_test {

struct TempFolder : test_support::TempFolder {
    TempFolder() : test_support::TempFolder(false) {}
};

using test_support::read_file;

}  // namespace core_test
