// Conversions between numbers and texts, and the small text operations.
#include "engine/values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Beyond 2^53 a double no longer holds every whole number, so nothing past it is
// a real index, size or count.
constexpr double largest_whole = 9007199254740992.0;

// Bounds for format_number's field width and decimals: wide enough for any value
// a double can hold, narrow enough that the conversion stays a small text.
constexpr std::int64_t max_field = 4096;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Truncated toward zero and held within [-limit, limit]; NaN gives 0.
std::int64_t clamp_truncated(number value, std::int64_t limit) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t > static_cast<double>(limit)) return limit;
    if (t < -static_cast<double>(limit)) return -limit;
    return static_cast<std::int64_t>(t);
}

}  // namespace

std::int64_t truncate_index(number value) {
    if (std::isnan(value) || std::fabs(value) >= largest_whole) return out_of_range;
    return static_cast<std::int64_t>(std::trunc(value));
}

text number_to_text(number value) {
    if (value == 0) return "0";  // also -0
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%-#.*g", 10, value);
    text out = buffer;
    if (out.find_first_of("eE") == text::npos && out.find('.') != text::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    const std::size_t lead = (!out.empty() && out[0] == '-') ? 1 : 0;
    if (out.size() > lead + 1 && out[lead] == '0' && out[lead + 1] == '.') out.erase(lead, 1);
    return out;
}

void text_assign_number(text& target, number value) {
    target = number_to_text(value);
}

text format_number(number width, number decimals, number value) {
    // A negative width builds "%-<w>.<d>f", which the conversion reads as a
    // left-aligned field; negative decimals would build no valid conversion at
    // all and count as none.
    const std::int64_t w = clamp_truncated(width, max_field);
    std::int64_t d = clamp_truncated(decimals, max_field);
    if (d < 0) d = 0;
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "%%%d.%df", static_cast<int>(w), static_cast<int>(d));
    const int size = std::snprintf(nullptr, 0, pattern, value);
    if (size <= 0) return text();
    text out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, value);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

number text_to_number(const text& source) {
    // Only the decimal form is read: the C library would also take "inf", "nan"
    // and hexadecimal, which the game's texts never mean.
    std::size_t p = 0;
    const std::size_t n = source.size();
    while (p < n && is_space(source[p])) ++p;
    const std::size_t start = p;
    if (p < n && (source[p] == '+' || source[p] == '-')) ++p;
    std::size_t digits = 0;
    while (p < n && is_digit(source[p])) ++p, ++digits;
    if (p < n && source[p] == '.') {
        ++p;
        while (p < n && is_digit(source[p])) ++p, ++digits;
    }
    if (digits == 0) return 0;
    if (p < n && (source[p] == 'e' || source[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < n && (source[q] == '+' || source[q] == '-')) ++q;
        if (q < n && is_digit(source[q])) {
            while (q < n && is_digit(source[q])) ++q;
            p = q;
        }
    }
    const std::string decimal = source.substr(start, p - start);
    return std::strtod(decimal.c_str(), nullptr);
}

text text_mid(const text& source, number start, number count) {
    const std::int64_t from = truncate_index(start);
    if (from < 0 || static_cast<std::uint64_t>(from) >= source.size()) return text();
    if (std::isnan(count) || count < 1) return text();
    const std::size_t left = source.size() - static_cast<std::size_t>(from);
    const std::size_t take =
        count >= static_cast<double>(left) ? left : static_cast<std::size_t>(std::trunc(count));
    return source.substr(static_cast<std::size_t>(from), take);
}

number text_length(const text& source) {
    return static_cast<number>(source.size());
}

number text_differs(const text& a, const text& b) {
    return a == b ? 0 : 1;
}

number text_differs_literal(const text& a, const char* literal) {
    return a == (literal ? literal : "") ? 0 : 1;
}

text concat_literal_number(const char* literal, number value) {
    return text(literal ? literal : "") + number_to_text(value);
}

text concat_literal_text(const char* literal, const text& tail) {
    return text(literal ? literal : "") + tail;
}

}  // namespace engine
