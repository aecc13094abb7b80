// PNG pictures with chunks of any size, made on the spot for the tests of the input
// limits, and a working folder of the test's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/made_files.h"
#include "tests/support/temp_folder.h"

namespace limits_test {

using test_support::Bytes;

// A fresh folder that is the working folder while the object lives.
using WorkFolder = test_support::TempFolder;

// One PNG chunk: its length, name, data and checksum.
Bytes png_chunk(const std::string& name, const Bytes& data);
// An 8-bit RGBA picture of one colour, with `extra` chunks put before its image data.
Bytes rgba_png(std::uint32_t width, std::uint32_t height, const Bytes& extra = {});

}  // namespace limits_test
