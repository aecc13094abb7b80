// The yardstick of the frame benchmarks: a plain copy of one 320 x 240 frame. Each
// benchmark program that includes it reports it beside its own frames, measured in
// the same run, so that a frame's cost reads as a number of copies.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

inline void BM_FrameCopy(benchmark::State& state) {
    std::vector<std::uint32_t> from(320 * 240, 0xFF123456u), to(320 * 240);
    for (auto _ : state) {
        std::copy(from.begin(), from.end(), to.begin());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy);

}  // namespace bench
