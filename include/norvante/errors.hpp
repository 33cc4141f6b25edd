#pragma once
// The exceptions of the NORVANTE library: one hierarchy, rooted in
// norvante::Error.  Nothing the library does ends the process; where the
// interactive program stops, the library throws.

#include <stdexcept>
#include <string>
#include <vector>

namespace norvante {

// Every failure the library reports.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No fluid of that name: neither a shipped fluid (by file name, menu name
// or alias) nor a readable file at that path.  `shipped()` lists the
// shipped fluids by their names.
class FluidNotFound : public Error {
 public:
  FluidNotFound(const std::string& name, std::vector<std::string> shipped);
  const std::vector<std::string>& shipped() const { return shipped_; }

 private:
  std::vector<std::string> shipped_;
};

// A reference file that cannot be read; the message names the file, the
// line and the cause, as the interactive program does.
class FluidFileError : public Error {
 public:
  using Error::Error;
};

// A unit name the library does not know for that quantity.
class UnitError : public Error {
 public:
  using Error::Error;
};

// A property that has no value at this state (the heat capacities and the
// transport properties of a two-phase mixture, a transport property
// without a correlation, the surface tension away from the saturated
// liquid).
class UndefinedProperty : public Error {
 public:
  using Error::Error;
};

}  // namespace norvante
