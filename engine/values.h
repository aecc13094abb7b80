// Values the game computes with: every number is a double, every text a byte string.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

using number = double;
using text = std::string;

// A number used as an index, slot or key code, truncated toward zero.
// NaN and magnitudes beyond any real index give `out_of_range` (negative),
// so a bounds test refuses them instead of converting with undefined behaviour.
inline constexpr std::int64_t out_of_range = -1;
std::int64_t truncate_index(number value);

// "%-#.*g" with ten significant digits, then shortened: a leading "0" before the
// point is dropped (0.5 -> ".5"), zero is "0", and without an exponent trailing
// zeros and then a trailing point go (100 -> "100", 2.5 -> "2.5").
text number_to_text(number value);
// The same conversion written into an existing text.
void text_assign_number(text& target, number value);
// "%<width>.<decimals>f": right-aligned in a field of at least `width` characters.
text format_number(number width, number decimals, number value);
// The decimal number at the start of the text after leading white space, else 0.
// Only decimal forms count: "inf", "nan" and hexadecimal read as their leading digits or 0.
number text_to_number(const text& source);

// `count` bytes from the 0-based `start`, cut at the end; empty for a start
// outside the text or a count below 1.
text text_mid(const text& source, number start, number count);
number text_length(const text& source);
// 1 when the texts differ in any byte or in length, else 0.
number text_differs(const text& a, const text& b);
number text_differs_literal(const text& a, const char* literal);
// The literal followed by number_to_text(value) / by the text.
text concat_literal_number(const char* literal, number value);
text concat_literal_text(const char* literal, const text& tail);

}  // namespace engine
