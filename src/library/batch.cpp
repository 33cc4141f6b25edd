#include "norvante/batch.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <variant>

namespace norvante {

namespace {

constexpr double NOT_A_VALUE = std::numeric_limits<double>::quiet_NaN();

// Rows a thread takes at once: small enough that threads finish together
// when some states (near the critical point, two-phase) cost far more
// than others, large enough that the shared counter is rarely touched.
constexpr std::size_t CHUNK_ROWS = 256;

// The work shared by the threads: the inputs, the columns they fill and
// the next chunk to take.
struct Job {
  Job(Input input_pair, std::span<const double> first, std::span<const double> second,
      std::span<const Variable> wanted, StateColumns& columns)
      : input(input_pair), a(first), b(second), variables(wanted), out(columns) {}

  Input input;
  std::span<const double> a, b;
  std::span<const Variable> variables;
  StateColumns& out;
  std::atomic<std::size_t> next{0};
  std::mutex rejections_lock;
  std::mutex failure_lock;
  std::exception_ptr failure;
};

void fill_row(Job& job, std::size_t row, const State& s) {
  StateColumns& out = job.out;
  for (std::size_t k = 0; k < job.variables.size(); ++k) {
    const std::optional<double> v = s.find(job.variables[k]);
    out.values[k][row] = v ? *v : NOT_A_VALUE;
  }
  out.phase[row] = static_cast<int>(s.phase());
  const std::optional<double> x = s.quality();
  out.quality[row] = x ? *x : NOT_A_VALUE;
}

// One thread: chunks of rows on its own copy of the fluid until none is
// left.  Rejections are gathered per chunk and added under the lock.
void work(Job& job, Fluid fluid) {
  const bool one_value = input_value_count(job.input) == 1;
  std::vector<std::pair<std::size_t, Rejection>> rejected;
  const std::size_t rows = job.a.size();
  for (;;) {
    const std::size_t begin = job.next.fetch_add(CHUNK_ROWS);
    if (begin >= rows) break;
    const std::size_t end = std::min(rows, begin + CHUNK_ROWS);
    for (std::size_t row = begin; row < end; ++row) {
      StateResult r = fluid.try_state(job.input, job.a[row], one_value ? 0.0 : job.b[row]);
      if (const State* s = std::get_if<State>(&r)) {
        job.out.status[row] = ROW_OK;
        fill_row(job, row, *s);
      } else {
        Rejection& why = std::get<Rejection>(r);
        job.out.status[row] = row_status(why.kind);
        rejected.emplace_back(row, std::move(why));
      }
    }
    if (!rejected.empty()) {
      const std::lock_guard<std::mutex> hold(job.rejections_lock);
      for (auto& entry : rejected) job.out.rejections.push_back(std::move(entry));
      rejected.clear();
    }
  }
}

void guarded_work(Job& job, const Fluid& fluid) {
  try {
    work(job, fluid);
  } catch (...) {
    const std::lock_guard<std::mutex> hold(job.failure_lock);
    if (!job.failure) job.failure = std::current_exception();
    job.next.store(job.a.size());  // the others stop at their next chunk
  }
}

StateColumns empty_columns(std::size_t rows, std::size_t variables) {
  StateColumns out;
  out.values.assign(variables, std::vector<double>(rows, NOT_A_VALUE));
  out.status.assign(rows, ROW_OK);
  out.phase.assign(rows, NO_PHASE);
  out.quality.assign(rows, NOT_A_VALUE);
  return out;
}

}  // namespace

StateColumns compute_states(const Fluid& fluid, Input input, std::span<const double> a, std::span<const double> b,
                            std::span<const Variable> variables, unsigned threads) {
  if (input_value_count(input) == 2 && b.size() != a.size()) {
    throw std::invalid_argument("compute_states: " + std::to_string(a.size()) + " first values but " +
                                std::to_string(b.size()) + " second values");
  }
  const std::size_t rows = a.size();
  StateColumns out = empty_columns(rows, variables.size());
  if (rows == 0) return out;

  if (threads == 0) threads = std::max(1U, std::thread::hardware_concurrency());
  const std::size_t chunks = (rows + CHUNK_ROWS - 1) / CHUNK_ROWS;
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, chunks));

  Job job{input, a, b, variables, out};
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  // The calling thread works too: `threads` threads in all.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(guarded_work, std::ref(job), std::cref(fluid));
  guarded_work(job, fluid);
  for (std::thread& t : pool) t.join();
  if (job.failure) std::rethrow_exception(job.failure);

  std::sort(out.rejections.begin(), out.rejections.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  return out;
}

}  // namespace norvante
