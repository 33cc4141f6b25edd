// The batch engine: the calling thread reads batches of rows and writes
// their output in order; a fixed pool of worker threads computes them.
// Three batch buffers turn round: while the pool computes one batch, the
// calling thread writes the one before and reads the one after.
#include "cli/batch_runner.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <istream>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "cli/batch_engine.hpp"
#include "cli/progress_line.hpp"
#include "cli/row_splitter.hpp"

namespace norvante::cli {
namespace {

// The rows of one batch, back to back in one string, and the output of
// each of its chunks.
struct Batch {
  struct Line {
    std::uint64_t number;  // in the input, 1-based
    std::size_t offset;    // in text
    std::size_t length;
  };
  std::string text;
  std::vector<Line> lines;
  std::vector<std::string> outputs;  // the first `chunks` are this batch's; more are kept for reuse
  std::size_t chunks = 0;
  std::uint64_t first_byte = 0;  // input consumed before the batch, bytes
  std::uint64_t end_byte = 0;    // and through its last line

  std::string_view line(std::size_t i) const { return std::string_view(text).substr(lines[i].offset, lines[i].length); }

  std::size_t bytes_held() const {
    std::size_t bytes = text.capacity() + lines.capacity() * sizeof(Line) + outputs.capacity() * sizeof(std::string);
    for (const std::string& s : outputs) bytes += s.capacity();
    return bytes;
  }
};

// Cuts the input into batches: skips blank lines, comments and the header.
class BatchReader {
 public:
  BatchReader(std::istream& in, const EngineTuning& tuning, std::size_t rows_per_batch)
      : lines_(in, tuning.block_bytes), rows_per_batch_(rows_per_batch), text_bytes_(tuning.batch_text_bytes) {}

  // Fills `batch` with the next rows; false when none was left.
  bool fill(Batch& batch) {
    batch.text.clear();
    batch.lines.clear();
    batch.chunks = 0;
    batch.first_byte = lines_.bytes_consumed();
    std::string_view line;
    while (batch.lines.size() < rows_per_batch_ && batch.text.size() < text_bytes_ && lines_.next(line)) {
      if (is_skipped_line(line)) continue;
      if (!header_checked_) {
        header_checked_ = true;
        if (looks_like_header(line)) continue;
      }
      batch.lines.push_back({lines_.line_number(), batch.text.size(), line.size()});
      batch.text.append(line);
    }
    batch.end_byte = lines_.bytes_consumed();
    return !batch.lines.empty();
  }

  std::size_t bytes_held() const { return lines_.buffer_capacity(); }

 private:
  LineReader lines_;
  std::size_t rows_per_batch_;
  std::size_t text_bytes_;
  bool header_checked_ = false;
};

// A fixed set of threads, each with its own worker, that compute one
// batch at a time.  Within a batch the threads take chunks of rows from a
// shared counter, so a slow row holds up only its own chunk.
class WorkerPool {
 public:
  WorkerPool(unsigned threads, const WorkerFactory& make_worker, std::size_t chunk_rows) : chunk_rows_(chunk_rows) {
    // The workers are made here, before any thread runs, so the factory
    // need not be safe to call from several threads; each worker is then
    // used by its thread only.
    std::vector<std::unique_ptr<RowWorker>> workers;
    for (unsigned i = 0; i < threads; ++i) {
      workers.push_back(make_worker());
      if (!workers.back()) throw std::logic_error("the worker factory made no worker");
    }
    try {
      for (auto& worker : workers) threads_.emplace_back(&WorkerPool::run_thread, this, std::move(worker));
    } catch (...) {
      stop();
      throw;
    }
  }

  ~WorkerPool() { stop(); }

  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Hands `batch` to the threads; the previous batch must be done.
  void start(Batch& batch) {
    batch.chunks = (batch.lines.size() + chunk_rows_ - 1) / chunk_rows_;
    if (batch.outputs.size() < batch.chunks) batch.outputs.resize(batch.chunks);
    {
      std::lock_guard lock(mutex_);
      batch_ = &batch;
      next_chunk_.store(0, std::memory_order_relaxed);
      busy_ = threads_.size();
      ++generation_;
    }
    work_ready_.notify_all();
  }

  // Waits for the batch to be done, at most `timeout`; true when it is.
  bool wait_for(std::chrono::steady_clock::duration timeout) {
    std::unique_lock lock(mutex_);
    return batch_done_.wait_for(lock, timeout, [this] { return busy_ == 0; });
  }

  void wait() {
    std::unique_lock lock(mutex_);
    batch_done_.wait(lock, [this] { return busy_ == 0; });
  }

  // After a wait: rethrows the first exception a worker threw.
  void rethrow_failure() {
    std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
  }

  std::uint64_t rows_done() const { return rows_done_.load(std::memory_order_relaxed); }
  std::uint64_t rejected() const { return rejected_.load(std::memory_order_relaxed); }

 private:
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    failed_.store(true);  // no more chunks are taken
    work_ready_.notify_all();
    for (std::thread& t : threads_) {
      if (t.joinable()) t.join();
    }
  }

  void run_thread(std::unique_ptr<RowWorker> worker) {
    std::uint64_t seen = 0;
    InputRow row;
    std::vector<std::string> storage;
    while (true) {
      Batch* batch = nullptr;
      {
        std::unique_lock lock(mutex_);
        work_ready_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) break;
        seen = generation_;
        batch = batch_;
      }
      try {
        compute_chunks(*worker, *batch, row, storage);
      } catch (...) {
        failed_.store(true);
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      std::lock_guard lock(mutex_);
      if (--busy_ == 0) batch_done_.notify_all();
    }
  }

  void compute_chunks(RowWorker& worker, Batch& batch, InputRow& row, std::vector<std::string>& storage) {
    const std::size_t rows = batch.lines.size();
    while (!failed_.load(std::memory_order_relaxed)) {
      const std::size_t chunk = next_chunk_.fetch_add(1, std::memory_order_relaxed);
      if (chunk >= batch.chunks) break;
      std::string& out = batch.outputs[chunk];
      out.clear();
      const std::size_t first = chunk * chunk_rows_;
      const std::size_t last = std::min(first + chunk_rows_, rows);
      std::uint64_t rejected = 0;
      for (std::size_t i = first; i < last; ++i) {
        row.line = batch.lines[i].number;
        split_fields_into(batch.line(i), row.fields, storage);
        if (!worker.process(row, out)) ++rejected;
      }
      rows_done_.fetch_add(last - first, std::memory_order_relaxed);
      rejected_.fetch_add(rejected, std::memory_order_relaxed);
    }
  }

  std::size_t chunk_rows_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable batch_done_;
  Batch* batch_ = nullptr;        // guarded by mutex_
  std::uint64_t generation_ = 0;  // batches started; guarded by mutex_
  std::size_t busy_ = 0;          // threads still on the batch; guarded by mutex_
  bool stopping_ = false;         // guarded by mutex_
  std::exception_ptr failure_;    // guarded by mutex_
  std::atomic<bool> failed_{false};
  std::atomic<std::size_t> next_chunk_{0};
  std::atomic<std::uint64_t> rows_done_{0};
  std::atomic<std::uint64_t> rejected_{0};
};

void write_output(std::ostream& out, const Batch& batch) {
  for (std::size_t i = 0; i < batch.chunks; ++i) {
    out.write(batch.outputs[i].data(), static_cast<std::streamsize>(batch.outputs[i].size()));
  }
}

// The input consumed by the rows done so far, bytes: the batch being
// computed is counted in proportion to its rows done.
std::uint64_t bytes_done(const Batch& batch, std::uint64_t rows_done_in_batch) {
  const std::uint64_t rows = batch.lines.size();
  if (rows == 0) return batch.end_byte;
  const double share = static_cast<double>(std::min(rows_done_in_batch, rows)) / static_cast<double>(rows);
  return batch.first_byte + static_cast<std::uint64_t>(share * static_cast<double>(batch.end_byte - batch.first_byte));
}

}  // namespace

BatchSummary run_batch_tuned(std::istream& in, std::ostream& out, const BatchOptions& options,
                             const WorkerFactory& make_worker, std::ostream& progress, const EngineTuning& tuning,
                             EngineAccount* account) {
  const unsigned threads = std::max(1u, options.threads);
  const std::size_t rows_per_batch = std::max<std::size_t>(1, tuning.rows_per_thread * threads);
  const std::size_t chunk_rows = std::max<std::size_t>(1, tuning.chunk_rows);
  ProgressLine progress_line(progress, options.progress, options.input_size, tuning.progress_delay,
                             tuning.progress_interval);
  BatchReader reader(in, tuning, rows_per_batch);
  std::array<Batch, 3> ring;  // declared before the pool: its threads are joined first
  WorkerPool pool(threads, make_worker, chunk_rows);

  EngineAccount counted;
  counted.batches_held = ring.size();
  const auto count_memory = [&] {
    std::size_t bytes = reader.bytes_held();
    for (const Batch& b : ring) bytes += b.bytes_held();
    counted.max_bytes_held = std::max(counted.max_bytes_held, bytes);
  };

  try {
    Batch* computing = &ring[0];
    Batch* next = &ring[1];
    Batch* spare = &ring[2];
    std::uint64_t rows_before = 0;  // rows of the batches done
    const auto show_progress = [&] {
      progress_line.update(pool.rows_done(), bytes_done(*computing, pool.rows_done() - rows_before));
    };
    bool more = reader.fill(*computing);
    if (more) {
      pool.start(*computing);
      more = reader.fill(*next);
      while (true) {
        if (options.progress) {
          while (!pool.wait_for(tuning.progress_interval)) show_progress();
        } else {
          pool.wait();
        }
        pool.rethrow_failure();
        ++counted.batches;
        counted.max_batch_rows = std::max(counted.max_batch_rows, computing->lines.size());
        count_memory();
        rows_before += computing->lines.size();
        if (more) pool.start(*next);
        write_output(out, *computing);
        if (!more) break;
        more = reader.fill(*spare);  // read ahead while `next` is computed
        std::swap(computing, next);  // computing <- next, next <- the old one
        std::swap(next, spare);      // next <- the batch just read, spare <- the old one
        show_progress();
      }
    }
    count_memory();
  } catch (...) {
    progress_line.clear();
    throw;
  }
  progress_line.clear();
  if (account != nullptr) *account = counted;
  return {pool.rows_done(), pool.rejected()};
}

BatchSummary run_batch(std::istream& in, std::ostream& out, const BatchOptions& options,
                       const WorkerFactory& make_worker, std::ostream& progress) {
  return run_batch_tuned(in, out, options, make_worker, progress, EngineTuning{}, nullptr);
}

}  // namespace norvante::cli
