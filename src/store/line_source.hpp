#pragma once
// Where a numerical routine reads a typed line when it must ask the user
// (the reference-file reader asks for another name when a file is not
// found).  The console is one; tests give scripted lines.

#include <string>

namespace norvante {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line; the end of the input is the program's fatal input error.
  virtual std::string read_line() = 0;
};

}  // namespace norvante
