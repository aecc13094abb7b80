// Random whole numbers from one generator for the whole run.
#include "engine/random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

// Past 2^53 a double cannot hold every whole number, so the range stops there.
constexpr double largest_whole = 9007199254740992.0;

}  // namespace

number random_int(number n) {
    if (std::isnan(n) || n < 1) return 0;
    const double top = n >= largest_whole ? largest_whole : std::trunc(n);
    std::uniform_int_distribution<std::int64_t> pick(0, static_cast<std::int64_t>(top));
    return static_cast<number>(pick(generator()));
}

void seed_random(std::uint64_t seed) {
    generator().seed(seed);
}

}  // namespace engine
