#pragma once
// The batch engine's sizes and its account of the memory it held, for
// tests and benchmarks; the command line uses run_batch.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "cli/batch_runner.hpp"

namespace norvante::cli {

struct EngineTuning {
  std::size_t block_bytes = std::size_t{1} << 20;     // read from the input at once
  std::size_t rows_per_thread = 4096;                 // rows of a batch, per worker thread
  std::size_t batch_text_bytes = std::size_t{8} << 20;  // a batch also ends once its lines hold this many bytes
  std::size_t chunk_rows = 128;                       // rows a thread takes at once from a batch
  std::chrono::steady_clock::duration progress_delay = std::chrono::seconds(1);
  std::chrono::steady_clock::duration progress_interval = std::chrono::milliseconds(250);
};

struct EngineAccount {
  std::uint64_t batches = 0;           // batches computed
  std::size_t batches_held = 0;        // batch buffers allocated (reused through the run)
  std::size_t max_batch_rows = 0;      // rows of the largest batch
  std::size_t max_bytes_held = 0;      // the batches' buffers and the reader's, at most, in bytes
};

BatchSummary run_batch_tuned(std::istream& in, std::ostream& out, const BatchOptions& options,
                             const WorkerFactory& make_worker, std::ostream& progress, const EngineTuning& tuning,
                             EngineAccount* account);

}  // namespace norvante::cli
