// Template bodies of TestedArray (included from arrays.h).
#pragma once

#include <new>
#include <sstream>

namespace engine {

namespace array_detail {
// A size as the array keeps it: truncated toward zero, nothing below 0.
inline std::int64_t size_of(number value) {
    std::int64_t s = truncate_index(value);
    return s < 0 ? 0 : s;
}
// A limit on records, not bytes: 268435456 of them, whatever the element type.
inline constexpr std::int64_t max_records = std::int64_t{1} << 28;
}  // namespace array_detail

// The sizes are stored last, so a dim refused for want of storage leaves the former sizes in
// place.
template <class T>
void TestedArray<T>::dim(number s1, number s2, number s3, number s4) {
    const std::int64_t sizes[4] = {array_detail::size_of(s1), array_detail::size_of(s2),
                                   array_detail::size_of(s3), array_detail::size_of(s4)};
    std::int64_t count = sizes[0];
    bool too_big = false;
    for (int d = 1; d < 4; ++d) {
        std::int64_t factor = sizes[d] < 1 ? 1 : sizes[d];
        // Dividing the limit instead of multiplying keeps the product from overflowing, and the
        // test for 0 guards the division. With 20000 x 20000, the limit divided by 20000 is 13421,
        // less than the second factor, so the array is too big.
        if (count != 0 && factor > array_detail::max_records / count) too_big = true;
        count = too_big ? array_detail::max_records : count * factor;
    }
    if (too_big || count > array_detail::max_records) {
        fail(error_storage, "no storage for array " + name_);
    }
    // Sizes 22 and 20 give 440 records, already a multiple of 8, and so 448. A count of 0 still
    // gets 8.
    count = (count / 8) * 8 + 8;
    try {
        storage_.assign(static_cast<std::size_t>(count), T{});
    } catch (const std::bad_alloc&) {
        fail(error_storage, "no storage for array " + name_);
    }
    for (int d = 0; d < 4; ++d) sizes_[d] = sizes[d];
}

template <class T>
void TestedArray<T>::refuse(int code, const std::int64_t (&idx)[4]) const {
    std::ostringstream out;
    if (code == error_undimensioned) {
        out << "array " << name_ << " used before it was dimensioned";
    } else {
        out << "array " << name_ << " index (";
        // Dimensions are listed up to the last one that has a size or was given a nonzero index,
        // as in "index (3, 25) outside its bounds (22 x 20)".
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
    // A first size of 0 is the mark of an undimensioned array, so an array dimensioned with 0 is
    // refused here too.
    if (sizes_[0] == 0) refuse(error_undimensioned, idx);
    for (auto k : idx)
        if (k < 0 || storage_.empty()) refuse(error_bounds, idx);
    for (int d = 0; d < 4; ++d)
        if (sizes_[d] != 0 && idx[d] >= sizes_[d]) refuse(error_bounds, idx);
    // The element offset, as the four sizes give it; an index into an unused
    // dimension is caught by the storage test below instead of reading past the end.
    const long double s1 = sizes_[0], s2 = sizes_[1], s3 = sizes_[2];
    // The first index runs fastest: in a 22 x 20 array, indices 3 and 2 give 3 + 2 * 22 = 47.
    // Floating point keeps large products from overflowing before the test against the storage.
    long double offset = static_cast<long double>(idx[0]) + idx[1] * s1 + idx[2] * s1 * s2 +
                         idx[3] * s1 * s2 * s3;
    if (offset >= static_cast<long double>(storage_.size())) refuse(error_bounds, idx);
    return storage_[static_cast<std::size_t>(offset)];
}

}  // namespace engine
