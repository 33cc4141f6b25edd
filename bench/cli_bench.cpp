// The command line's `calc` against the library on the same states.
//
// 10^6 nitrogen P,T rows over the whole range (pressures log-uniform from
// 1 kPa to 1000 MPa, temperatures uniform from 64 K to 1000 K; the solid
// and out-of-range ones are rejected alike on both paths), in the
// program's SI units.  One iteration runs, in this order:
//   library 1  Fluid::try_state over the rows on one thread;
//   cli 1      `norvante calc nitrogen PT --threads 1` in this process, the
//              rows as CSV text on its input, its CSV output counted and
//              dropped (reading, parsing, formatting and writing included);
//   library n  the rows split among n threads, each with its own copy of
//              the Fluid: what the machine itself gives on n threads;
//   cli n      calc with --threads n;
// for n = 4 and n = N, the machine's cores.  The counters give the rows
// per second of each and the figures the command line is held to:
// cli 1 / library 1 (at least 0.7) and cli n / (n x cli 1) (at least
// 0.8), beside library n / (n x library 1), the scaling of the machine
// itself, and cli n / library n.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.hpp"
#include "norvante/norvante.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ROWS = 1000000;

struct Row {
  double P, T;  // MPa, K
};

std::vector<Row> rows() {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> log_p(std::log(1e-3), std::log(1000.0)), t(64.0, 1000.0);
  std::vector<Row> out(ROWS);
  for (Row& r : out) r = {std::exp(log_p(random)), t(random)};
  return out;
}

std::string csv(const std::vector<Row>& rows) {
  std::string text = "P,T\n";
  char line[64];
  for (const Row& r : rows) {
    std::snprintf(line, sizeof line, "%.17g,%.17g\n", r.P, r.T);
    text += line;
  }
  return text;
}

// An output that counts what it is given and keeps nothing.
class CountingBuffer : public std::streambuf {
 public:
  std::uint64_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::uint64_t>(n);
    return n;
  }
  int_type overflow(int_type ch) override {
    ++bytes;
    return ch;
  }
};

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The library over every n-th row from `first`.
void library_slice(norvante::Fluid fluid, const std::vector<Row>& rows, std::size_t first, std::size_t n) {
  double sum = 0;
  for (std::size_t i = first; i < rows.size(); i += n) {
    const norvante::StateResult s = fluid.try_state(norvante::Input::PT, rows[i].P, rows[i].T);
    if (const auto* state = std::get_if<norvante::State>(&s)) sum += state->D();
  }
  benchmark::DoNotOptimize(sum);
}

double library_seconds(const std::vector<Row>& rows, unsigned threads) {
  const norvante::Fluid fluid =
      norvante::Fluid::load("nitrogen", norvante::Units::system(norvante::UnitSystem::SI_MOLAR));
  const Clock::time_point start = Clock::now();
  if (threads == 1) {
    library_slice(fluid, rows, 0, 1);
  } else {
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < threads; ++k) pool.emplace_back(library_slice, fluid, std::cref(rows), k, threads);
    for (std::thread& t : pool) t.join();
  }
  return seconds_since(start);
}

double cli_seconds(const std::string& input, unsigned threads) {
  const std::string count = std::to_string(threads);
  const char* argv[] = {"norvante", "calc", "nitrogen", "PT", "--threads", count.c_str(), "--quiet"};
  std::istringstream in(input);
  CountingBuffer sink;
  std::ostream out(&sink);
  std::ostringstream err;
  const Clock::time_point start = Clock::now();
  const int status = norvante::cli::run_command_line(7, argv, in, out, err, false);
  const double seconds = seconds_since(start);
  if (status > 1 || sink.bytes < ROWS) throw std::runtime_error("calc failed: " + err.str());
  return seconds;
}

void BM_calc_against_library(benchmark::State& state) {
  const std::vector<Row> states = rows();
  const std::string input = csv(states);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  double library_1 = 0, cli_1 = 0, library_4 = 0, cli_4 = 0, library_n = 0, cli_n = 0;
  for (auto _ : state) {
    library_1 = library_seconds(states, 1);
    cli_1 = cli_seconds(input, 1);
    library_4 = library_seconds(states, 4);
    cli_4 = cli_seconds(input, 4);
    library_n = library_seconds(states, cores);
    cli_n = cli_seconds(input, cores);
  }
  state.counters["cores"] = cores;
  state.counters["library_1_rows_per_s"] = ROWS / library_1;
  state.counters["cli_1_rows_per_s"] = ROWS / cli_1;
  state.counters["cli_N_rows_per_s"] = ROWS / cli_n;
  state.counters["cli_1_over_library_1"] = library_1 / cli_1;
  state.counters["cli_4_over_4_cli_1"] = cli_1 / cli_4 / 4;
  state.counters["library_4_over_4_library_1"] = library_1 / library_4 / 4;
  state.counters["cli_N_over_N_cli_1"] = cli_1 / cli_n / cores;
  state.counters["library_N_over_N_library_1"] = library_1 / library_n / cores;
  state.counters["cli_N_over_library_N"] = library_n / cli_n;
}
BENCHMARK(BM_calc_against_library)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
