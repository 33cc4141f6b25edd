// The batch engine alone, with a worker that does next to nothing: rows
// per second through the engine on 1 thread and on several, so that its
// own cost per row is known beside the cost of a state.  For comparison,
// `split_alone` cuts the same input into lines and fields on the calling
// thread without the engine.
#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include "cli/batch_runner.hpp"
#include "cli/row_splitter.hpp"

namespace {

constexpr int ROWS = 200'000;

// Rows as the command line gets them: temperature, pressure, a note.
const std::string& input() {
  static const std::string text = [] {
    std::string s = "T [K], P [MPa], note\n";
    for (int i = 0; i < ROWS; ++i) {
      s += std::to_string(70 + i % 900) + "." + std::to_string(i % 10) + ", " + std::to_string(0.1 + (i % 97) * 0.25) +
           ", \"row " + std::to_string(i) + "\"\n";
    }
    return s;
  }();
  return text;
}

// An output that throws away what it gets.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Writes the row's first field, so that there is output to order.
class TrivialWorker : public norvante::cli::RowWorker {
 public:
  bool process(const norvante::cli::InputRow& row, std::string& out) override {
    out.append(row.fields.empty() ? std::string_view() : row.fields.front());
    out += '\n';
    return true;
  }
};

void engine(benchmark::State& state) {
  NullBuffer sink;
  std::ostream out(&sink);
  std::ostringstream progress;
  norvante::cli::BatchOptions options;
  options.threads = static_cast<unsigned>(state.range(0));
  std::uint64_t rows = 0;
  for (auto _ : state) {
    std::istringstream in(input());
    rows += norvante::cli::run_batch(in, out, options, [] { return std::make_unique<TrivialWorker>(); }, progress).rows;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(rows));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input().size()));
}

void split_alone(benchmark::State& state) {
  std::uint64_t fields = 0;
  std::vector<std::string_view> views;
  std::vector<std::string> storage;
  for (auto _ : state) {
    std::istringstream in(input());
    norvante::cli::LineReader reader(in);
    std::string_view line;
    while (reader.next(line)) {
      norvante::cli::split_fields_into(line, views, storage);
      fields += views.size();
    }
  }
  benchmark::DoNotOptimize(fields);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (ROWS + 1)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input().size()));
}

void thread_counts(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (const int n : {1, 2, 4, 8}) {
    if (n < cores) b->Arg(n);
  }
  b->Arg(cores);
}

}  // namespace

BENCHMARK(engine)->Apply(thread_counts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(split_alone)->Unit(benchmark::kMillisecond);
