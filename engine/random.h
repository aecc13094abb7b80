// Random whole numbers.
#pragma once

#include <cstdint>

#include "engine/values.h"

namespace engine {

// A random whole number from 0 to n inclusive (n truncated toward zero; n below 1 gives 0).
number random_int(number n);
void seed_random(std::uint64_t seed);

}  // namespace engine
