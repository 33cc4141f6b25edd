#pragma once
// The output unit IOUT: where result lines, titles and solver messages go
// besides the screen.  It is the null device ("nul"), the printer ("prn") or
// a disk file.  Devices take column 1 of each record as carriage control,
// like the console; a disk file keeps every record as written, one line per
// record.

#include <fstream>
#include <string>
#include <string_view>

namespace norvante {

class OutputUnit {
 public:
  enum class Kind { Closed, Null, Printer, File };

  // What an output destination names: "nul" and "prn" are the devices,
  // anything else a file.
  static Kind kind_of(std::string_view destination);

  // (Re)opens the unit on `destination`, replacing what it was connected to.
  // Returns false, with the unit closed, when the destination cannot be
  // opened.
  bool open(std::string_view destination);
  void close();

  void write(std::string_view record);

  Kind kind() const { return kind_; }
  bool is_open() const { return kind_ != Kind::Closed; }

 private:
  Kind kind_ = Kind::Closed;
  std::ofstream file_;
};

}  // namespace norvante
