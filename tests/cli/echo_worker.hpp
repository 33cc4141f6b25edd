#pragma once
// Workers for the batch engine's tests: they write what they were given,
// so the output shows the rows, their fields and their line numbers.

#include <string>
#include <string_view>

#include "cli/batch_runner.hpp"

namespace norvante::cli::test {

// The echo of one row: "LINE:FIELD|FIELD|...\n".
inline std::string echo_line(std::uint64_t line, std::string_view fields_joined) {
  return std::to_string(line) + ":" + std::string(fields_joined) + "\n";
}

// Writes the echo of each row; a row with a field "bad" is rejected with
// "LINE: rejected\n" instead.
class EchoWorker : public RowWorker {
 public:
  bool process(const InputRow& row, std::string& out) override {
    std::string joined;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (row.fields[i] == "bad") {
        out += std::to_string(row.line) + ": rejected\n";
        return false;
      }
      if (i > 0) joined += '|';
      joined += row.fields[i];
    }
    out += echo_line(row.line, joined);
    return true;
  }
};

}  // namespace norvante::cli::test
