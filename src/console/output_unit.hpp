#pragma once
// The output unit IOUT: where result lines, titles and solver messages go
// besides the screen.  It is the null device ("nul"), the printer ("prn") or
// a disk file.  Devices take column 1 of each record as carriage control,
// like the console; a disk file keeps every record as written, one line per
// record.
//
// The printer is reached through the system's print spooler (lpr, else lp,
// found on PATH).  The records sent to the printer are collected, with their
// carriage control applied, and handed to the spooler as one job on its
// standard input when the unit is closed or opened on another destination.
// The spooler is started directly, never through a shell, so nothing the
// user typed ever becomes part of a command line.
//
// An existing output file is opened for appending: earlier results in it
// are kept and new records follow them.

#include <fstream>
#include <string>
#include <string_view>

namespace norvante {

class OutputUnit {
 public:
  enum class Kind { Closed, Null, Printer, File };

  OutputUnit() = default;
  OutputUnit(const OutputUnit&) = delete;
  OutputUnit& operator=(const OutputUnit&) = delete;
  // Hands a pending print job to the spooler.
  ~OutputUnit();

  // What an output destination names: "nul" and "prn" are the devices,
  // anything else a file.
  static Kind kind_of(std::string_view destination);

  // The print spooler the printer is reached through: the first executable
  // "lpr", else "lp", in the folders of PATH; empty when there is none.
  static std::string find_spooler();

  // (Re)opens the unit on `destination`.  The new destination is opened
  // first and the old one closed only when that succeeded, so a failed open
  // returns false and leaves the unit as it was.  The printer fails to open
  // when no spooler is found.
  bool open(std::string_view destination);

  // Closes the unit; a printer unit hands its job to the spooler.  Returns
  // false when a print job could not be handed over or the spooler reported
  // a failure.
  bool close();

  void write(std::string_view record);

  Kind kind() const { return kind_; }
  bool is_open() const { return kind_ != Kind::Closed; }
  // The name the unit is open on, without surrounding blanks; empty when
  // closed.
  const std::string& destination() const { return destination_; }

  // True once when the print job of the destination the last open replaced
  // could not be handed to the spooler; reading it clears it.
  bool take_lost_print_job();

 private:
  Kind kind_ = Kind::Closed;
  std::ofstream file_;
  std::string destination_;
  std::string spooler_;    // the spooler of a printer unit
  std::string print_job_;  // what the printer unit has been sent so far
  bool lost_print_job_ = false;
};

}  // namespace norvante
