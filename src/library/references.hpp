#pragma once
// The literature references of a reference file, from its comment header.

#include <filesystem>
#include <vector>

#include "norvante/fluid.hpp"

namespace norvante::library {

// The citations of the header (the comment lines between the version line
// and the first data record).  A heading line "#  <what> ...:" at two
// blanks opens a part; its lines at four blanks hold sentences, and a
// sentence that ends in a year and a full stop (", 2000.") is a citation of
// that part.  Nothing is made up: a file without such sentences has none.
std::vector<FluidReference> header_references(const std::filesystem::path& file);

}  // namespace norvante::library
