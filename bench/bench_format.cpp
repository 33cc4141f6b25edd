// Layout of one result line under the run-time format of the output file,
// done for every table row.
#include <benchmark/benchmark.h>

#include <string>

#include "console/format.hpp"

static void BM_result_line_format(benchmark::State& state) {
  const std::string line(79, 'x');
  for (auto _ : state) {
    auto records = norvante::format_records("(A 79)", {line});
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_result_line_format);
