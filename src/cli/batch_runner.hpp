#pragma once
// The batch engine of the command line: reads rows of values from a
// stream, has them turned into output lines by workers on several
// threads, and writes the lines in input order.  The rows are streamed in
// batches of bounded size, so memory stays flat however long the input.
//
// Input rows: one per line, the fields separated by commas, tabs or
// blanks (several blanks count as one separator; a comma or tab between
// two fields may have blanks around it).  A field may be quoted in the
// CSV manner ("a,b" is one field, "" a quote inside quotes).  Lines that
// are empty or blank and lines whose first non-blank character is `#` are
// skipped; so is the first remaining line when none of its fields is a
// number (a header row).  A line ending in CR LF is read as ending in LF.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace norvante::cli {

// One row of the input.
struct InputRow {
  std::uint64_t line = 0;                // its line number in the input, 1-based
  std::vector<std::string_view> fields;  // the fields, unquoted and trimmed of blanks; valid during `process`
};

// Turns rows into output.  Each thread has its own worker, made by the
// factory passed to run_batch, so a worker may hold a Fluid of its own.
class RowWorker {
 public:
  virtual ~RowWorker() = default;
  // Appends the output of one row (whole lines, each ending in '\n') to
  // `out`.  True when the row was computed, false when it was rejected or
  // could not be read (the output then says why).
  virtual bool process(const InputRow& row, std::string& out) = 0;
};

using WorkerFactory = std::function<std::unique_ptr<RowWorker>()>;

struct BatchOptions {
  unsigned threads = 1;             // worker threads, at least 1
  bool progress = false;            // write a progress line to the progress stream
  std::uint64_t input_size = 0;     // bytes of the input when known (a file), 0 when not: for the time left
};

struct BatchSummary {
  std::uint64_t rows = 0;      // rows processed (comments, blank lines and the header not counted)
  std::uint64_t rejected = 0;  // rows whose `process` returned false
};

// Reads `in` to its end, processes every row and writes the outputs to
// `out` in input order.  The output does not depend on the number of
// threads.  The progress line (rows done, rows per second, time left when
// the input size is known) appears only when `options.progress` is set and
// the work has run for about a second; it is rewritten in place on
// `progress` and cleared at the end.
BatchSummary run_batch(std::istream& in, std::ostream& out, const BatchOptions& options,
                       const WorkerFactory& make_worker, std::ostream& progress);

// The fields of one line, as run_batch splits them (for tests and the
// one-row command line).  `storage` holds unquoted fields that needed
// rewriting (it is cleared first); the views point into `line` or
// `storage` and stay valid while both are left alone.
std::vector<std::string_view> split_fields(std::string_view line, std::vector<std::string>& storage);

}  // namespace norvante::cli
