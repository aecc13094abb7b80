// Searching a large level file line by line through a file channel, and the number
// conversions the side panel and the save file use.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "engine/values.h"

namespace {

// Tells main whether big_file() has run, so that a run filtered to the other benchmarks does not
// write the file only to delete it.
bool big_file_made = false;

// A 100 MB file of level-like rows whose only "~" line is the last one.
const std::string& big_file() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("tovrak-bench-" + std::to_string(::getpid()) + ".dat"))
                                  .string();
        std::ofstream out(p, std::ios::binary);
        const std::string row = "11111111111111111111 6 7 9 0 1 2 3 4 5 6 7 8 9 - rows\r\n";
        // The byte total is tested before each row, so the rows end just past the mark: 1906502
        // rows of 55 bytes make 104857610.
        for (std::size_t written = 0; written < 100u * 1024 * 1024; written += row.size())
            out << row;
        out << "~\r\n";
        big_file_made = true;
        return p;
    }();
    return path;
}

// The peak resident size of the process so far, in kilobytes on Linux. It never falls, so two
// readings differ only by growth beyond the earlier peak.
long max_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_SearchLargeFile(benchmark::State& state) {
    const std::string& path = big_file();
    // Read after big_file(), so that writing the file is not counted as growth.
    const long rss_before = max_rss_kb();
    engine::text line;
    std::int64_t lines = 0;
    for (auto _ : state) {
        engine::open_channel(0, path, 1);
        // This first read gives the loop a line to test and is not counted; the later reads of all
        // iterations add up in one total.
        engine::read_line(0, line);
        while (engine::text_differs_literal(line, "~") && engine::end_of_channel(0) == 0) {
            engine::read_line(0, line);
            ++lines;
        }
        engine::close_channel(0);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    state.counters["lines"] = static_cast<double>(lines);
    // Grows by the channel's window, not by the file's size.
    state.counters["rss_growth_kb"] = static_cast<double>(max_rss_kb() - rss_before);
}
BENCHMARK(BM_SearchLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NumberToText(benchmark::State& state) {
    double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::number_to_text(value));
        // 7.25 is exact in binary, so the values run 0, 7.25, 14.5, 21.75 without rounding noise.
        value += 7.25;
    }
}
BENCHMARK(BM_NumberToText);

void BM_FormatNumber(benchmark::State& state) {
    double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::format_number(6, 0, value));
        value += 1;
    }
}
BENCHMARK(BM_FormatNumber);

void BM_TextToNumber(benchmark::State& state) {
    const engine::text texts[] = {"4790", "  -12.5e3", "NO_DATA", "7"};
    std::size_t k = 0;
    // The four texts take turns, so the time reported is an average over them.
    for (auto _ : state) benchmark::DoNotOptimize(engine::text_to_number(texts[k++ % 4]));
}
BENCHMARK(BM_TextToNumber);

}  // namespace

// Written out in place of BENCHMARK_MAIN because the file must outlive the last benchmark and then
// be removed.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (big_file_made) std::filesystem::remove(big_file());
    return 0;
}
