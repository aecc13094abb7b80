// The game's number and text arrays: thin calls into the tested array.
#include "engine/arrays.h"

namespace engine {

void dim_number_array(number_array& array, number s1, number s2) {
    array.dim(s1, s2);
}

number& number_array_at(number_array& array, number i1, number i2) {
    return array.at(i1, i2);
}

void dim_text_array(text_array& array, number s1) {
    array.dim(s1);
}

text& text_array_at(text_array& array, number i1) {
    return array.at(i1);
}

number array_dimension(const number_array& array, number which) {
    const std::int64_t w = truncate_index(which);
    return w >= 0 && w < 4 ? static_cast<number>(array.dimension(static_cast<int>(w))) : 0;
}

}  // namespace engine
