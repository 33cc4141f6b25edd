#pragma once
// `norvante calc`: the state of one input pair, for the two values on the
// command line or for each row of an input.

#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_runner.hpp"
#include "output/csv_cells.hpp"
#include "cli/state_columns.hpp"
#include "norvante/fluid.hpp"

namespace norvante::cli {

// A value of an input row: a finite number in the general format, a
// leading "+" allowed; none for anything else ("abc", "nan", "inf", "").
std::optional<double> read_number(std::string_view field);

// The records of calc: the values of the pair as read, then the state's
// columns.
class CalcRecords {
 public:
  CalcRecords(Input input, const StateColumns& columns, OutputFormat format, const Units& units);

  void header(std::string& out) const;
  // The record of one row of values, computed with `fluid`; false when the
  // row has no state (the status says why).
  bool row(Fluid& fluid, const std::vector<std::string_view>& fields, std::string& out) const;

 private:
  bool no_state(RecordBuilder& record, std::string_view status) const;
  Input input_;
  const StateColumns& columns_;
  OutputFormat format_;
  const Units& units_;
  std::vector<std::string> input_headings_;
};

// A batch worker: its own copy of the fluid, the shared record layout.
class CalcWorker final : public RowWorker {
 public:
  CalcWorker(const Fluid& fluid, const CalcRecords& records) : fluid_(fluid), records_(records) {}
  bool process(const InputRow& row, std::string& out) override { return records_.row(fluid_, row.fields, out); }

 private:
  Fluid fluid_;
  const CalcRecords& records_;
};

}  // namespace norvante::cli
