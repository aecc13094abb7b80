// Arrays of up to four dimensions whose every access is tested against its bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/program.h"
#include "engine/values.h"

namespace engine {

// One tested array. The tests run in this order: never dimensioned -> error 8;
// a negative index or no storage -> error 9; an index not below the size of its
// own dimension (a dimension of size 0 is not tested) -> error 9. An element
// offset beyond the storage is refused with error 9 too, so no access reads
// outside memory whatever indexes an unused dimension is given.
template <class T>
class TestedArray {
  public:
    explicit TestedArray(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Size of dimension `which` (0..3), 0 when unused or never dimensioned.
    std::int64_t dimension(int which) const { return which >= 0 && which < 4 ? sizes_[which] : 0; }
    bool dimensioned() const { return sizes_[0] != 0; }

    // Gives the array these sizes; every element becomes T{}.
    // Storage: the product of the sizes (a first size below 1 counts as 0, each
    // further size below 1 as 1), rounded down to a multiple of 8, plus 8 records.
    void dim(number s1, number s2 = 0, number s3 = 0, number s4 = 0);

    T& at(number i1, number i2 = 0, number i3 = 0, number i4 = 0);

    void reset() {  // back to "never dimensioned", as at program start
        storage_.clear();
        storage_.shrink_to_fit();
        for (auto& s : sizes_) s = 0;
    }

  private:
    [[noreturn]] void refuse(int code, const std::int64_t (&idx)[4]) const;

    std::string name_;
    std::int64_t sizes_[4] = {0, 0, 0, 0};
    std::vector<T> storage_;
};

using number_array = TestedArray<number>;
using text_array = TestedArray<text>;

void dim_number_array(number_array& array, number s1, number s2 = 0);
number& number_array_at(number_array& array, number i1, number i2 = 0);
void dim_text_array(text_array& array, number s1);
text& text_array_at(text_array& array, number i1);
// Size of a dimension (0-based `which`).
number array_dimension(const number_array& array, number which);

}  // namespace engine

#include "engine/detail/arrays_impl.h"
