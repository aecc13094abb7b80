/*
 * Joins a name such as grafica/font2b.bmp onto the TOVRAK_SOURCE_DIR build macro.
 */
#include "art_support.h"

namespace art_test {

std::filesystem::path committed(const std::string& name) {
    return std::filesystem::path(TOVRAK_SOURCE_DIR) / name;
}

}  // namespace art_test
