// Template bodies of TestedArray (included from arrays.h).
#pragma once

#include <cmath>
#include <new>
#include <sstream>

namespace engine {

namespace array_detail {

// A size as the array keeps it: truncated toward zero. A negative size stays
// negative, so that every access to that dimension is refused; NaN counts as 0.
inline std::int64_t size_of(number value) {
    if (std::isnan(value)) return 0;
    constexpr double largest = 9007199254740992.0;  // 2^53
    if (value >= largest) return static_cast<std::int64_t>(largest);
    if (value <= -largest) return -static_cast<std::int64_t>(largest);
    return static_cast<std::int64_t>(std::trunc(value));
}

// The factor a size gives the record count: a first size below 1 counts as 0,
// a further size below 1 as 1. Held finite, so that a first size of 0 gives 0.
inline double count_factor(number value, bool first) {
    if (std::isnan(value) || value < 1) return first ? 0.0 : 1.0;
    constexpr double largest = 9007199254740992.0;  // 2^53
    return value < largest ? value : largest;
}

// The most records one array may hold (the game's largest needs a few hundred);
// more is refused as "no storage" instead of exhausting the machine.
inline constexpr double max_records = double(std::int64_t{1} << 24);

}  // namespace array_detail

template <class T>
void TestedArray<T>::dim(number s1, number s2, number s3, number s4) {
    const double product =
        array_detail::count_factor(s1, true) * array_detail::count_factor(s2, false) *
        array_detail::count_factor(s3, false) * array_detail::count_factor(s4, false);
    if (!(product <= array_detail::max_records))
        fail(error_storage, "no storage for array " + name_);
    // Records: the product truncated, rounded down to a multiple of 8, plus 8.
    const std::size_t count = static_cast<std::size_t>(std::trunc(product)) / 8 * 8 + 8;
    const bool first_unused = array_detail::count_factor(s1, true) == 0;
    if (first_unused || count > storage_.size()) {
        // The storage held is given back before the new storage is had.
        storage_.clear();
        storage_.shrink_to_fit();
        try {
            storage_.assign(count, T{});
        } catch (const std::bad_alloc&) {
            fail(error_storage, "no storage for array " + name_);
        }
    } else {
        // Storage at least this large is held: its first records are cleared and
        // the rest keep what they held.
        for (std::size_t r = 0; r < count; ++r) storage_[r] = T{};
    }
    sizes_[0] = array_detail::size_of(s1);
    sizes_[1] = array_detail::size_of(s2);
    sizes_[2] = array_detail::size_of(s3);
    sizes_[3] = array_detail::size_of(s4);
}

template <class T>
void TestedArray<T>::refuse(int code, const std::int64_t (&idx)[4]) const {
    std::ostringstream out;
    if (code == error_undimensioned) {
        out << "array " << name_ << " used before it was dimensioned";
    } else {
        out << "array " << name_ << " index (";
        int used = 1;
        for (int d = 1; d < 4; ++d)
            if (sizes_[d] != 0 || idx[d] != 0) used = d + 1;
        for (int d = 0; d < used; ++d) out << (d ? ", " : "") << idx[d];
        out << ") outside its bounds (";
        for (int d = 0; d < used; ++d) out << (d ? " x " : "") << sizes_[d];
        out << ")";
    }
    fail(code, out.str());
}

template <class T>
T& TestedArray<T>::at(number i1, number i2, number i3, number i4) {
    const std::int64_t idx[4] = {truncate_index(i1), truncate_index(i2), truncate_index(i3),
                                 truncate_index(i4)};
    if (sizes_[0] == 0) refuse(error_undimensioned, idx);
    for (auto k : idx)
        if (k < 0 || storage_.empty()) refuse(error_bounds, idx);
    for (int d = 0; d < 4; ++d)
        if (sizes_[d] != 0 && idx[d] >= sizes_[d]) refuse(error_bounds, idx);
    // Every size is positive or 0 here. The element offset, as the four sizes give
    // it; an index into an unused dimension is caught by the storage test below
    // instead of reading past the end. The game's own accesses (two dimensions at most,
    // small indices) are worked out in whole numbers, which gives exactly the offset
    // of the long double sum below for them, at a fraction of its cost.
    constexpr std::int64_t small = std::int64_t{1} << 31;
    if (idx[2] == 0 && idx[3] == 0 && idx[0] < small && idx[1] < small && sizes_[0] < small) {
        const auto offset = static_cast<std::uint64_t>(idx[0] + idx[1] * sizes_[0]);
        if (offset >= storage_.size()) refuse(error_bounds, idx);
        return storage_[offset];
    }
    const long double s1 = sizes_[0], s2 = sizes_[1], s3 = sizes_[2];
    const long double offset =
        static_cast<long double>(idx[0]) + idx[1] * s1 + idx[2] * s1 * s2 + idx[3] * s1 * s2 * s3;
    if (offset >= static_cast<long double>(storage_.size())) refuse(error_bounds, idx);
    return storage_[static_cast<std::size_t>(offset)];
}

}  // namespace engine
