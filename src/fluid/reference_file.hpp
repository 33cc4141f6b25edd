#pragma once
// The reference file of a fluid and its reader.
//
// READREF finds the file (the given name first, then the installation
// places), checks its version line, reads it into one slot of the fluid
// store and derives the load-time values.  NEXTREC reads the next data
// record of an open file, skipping blank lines and comment lines ("#" in
// column 1).  Layout of the file: README.md, "Reference files".

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "store/fluid_store.hpp"
#include "store/line_source.hpp"

namespace norvante {

// The slot and file name a load ended with: the slot made positive, the
// name after its prefix handling (or as the user re-entered it).
struct LoadedFile {
  int slot = 0;
  std::string name;
};

// Where the reader looks for a name: the name as given (relative to the
// current folder) and then the installation places, or the installation
// places only, for a shipped fluid picked by its menu number, which a file
// of the same name in the current folder must not shadow.
enum class ReferenceSearch { GivenNameFirst, InstallationOnly };

// Loads the reference file FNAME into slot INDX (1 or 2; a negative slot,
// or a name starting with "-", loads without the load-time derivations).
// When no file is found, the user is asked for another name on `keyboard`;
// a name typed there is always looked up as given first.  Unreadable or
// inconsistent files stop the program (Stop).
LoadedFile READREF(FluidStore& fs, int INDX, std::string FNAME, LineSource& keyboard,
                   ReferenceSearch search = ReferenceSearch::GivenNameFirst);

// The next record of `in` that is neither blank nor a comment, cut to 80
// characters.  The end of the file stops the program.
std::string NEXTREC(std::istream& in);

// The places searched after the given name, in order: the folder of the
// executable, the installed data folder, the source tree's data/fluids.
std::vector<std::filesystem::path> installation_places();

}  // namespace norvante
