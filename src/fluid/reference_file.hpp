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
#include <optional>
#include <string>
#include <string_view>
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

// Thrown by READREF when the user answers its question for another file
// name with an empty line: nothing is loaded and the store is unchanged.
struct LoadAbandoned {};

// Loads the reference file FNAME into slot INDX (1 or 2; a negative slot,
// or a name starting with "-", loads without the load-time derivations).
// A name that opens no file there is looked up among the shipped fluids
// (file name, menu name, alias; any case).  When no file is found, the user
// is asked for another name on `keyboard`: a name typed there is always
// looked up as given first, a fluids-menu number loads that menu fluid, and
// an empty line gives up (LoadAbandoned).  A file that
// cannot be read (a record with too few numbers or a text that is not a
// finite number, an unknown section keyword, a count out of range, an
// equation type no routine evaluates, a section the fluid needs missing)
// stops the program (Stop) with a message naming the file, the line and
// the cause.
LoadedFile READREF(FluidStore& fs, int INDX, std::string FNAME, LineSource& keyboard,
                   ReferenceSearch search = ReferenceSearch::GivenNameFirst);

// Where a reader stands in a file, for its messages: the name of the file
// and the number of the last line read (the first line is line 1).
struct RecordPosition {
  std::string file;
  int line = 0;
};

// Stops the program for the line at.line of the file:
// " *** <file>: LINE <n> (<what the line holds>): <cause> ***".
[[noreturn]] void record_stop(const RecordPosition& at, std::string_view what, std::string_view cause);

// The next record of `in` that is neither blank nor a comment, cut to 80
// characters; `at` counts the lines read.  The end of the file stops the
// program, naming the file, the record `what` that was expected and the
// length of the file.
std::string NEXTREC(std::istream& in, RecordPosition& at, std::string_view what);

// The shared library that holds the reader, when it is one (the installed
// library); none when the reader is linked into the program.
std::optional<std::filesystem::path> shared_library_file();

// The places searched after the given name, in order: the data folder
// beside that shared library (share/norvante/fluids of the tree it was
// installed in, wherever that tree was moved), the share/norvante/fluids
// folder beside the executable's bin folder, the data folder of the
// configured install prefix, the source tree's data/fluids.
std::vector<std::filesystem::path> installation_places();

}  // namespace norvante
