#pragma once
// Configuration file: mode 0 offers to load one at start-up, mode 1 saves the current choices.
//
// The file holds the fluid reference file of the slot, the output
// destination, the display flags, the unit system and, for custom units,
// the twelve unit names, between comment lines ("#" in column 1) that a
// user may edit, add or remove; the first line is always skipped on load.
// The default name is "conf.sav" in the current directory; the answer
// "nul" (or "NUL") names the null device, so a load finds nothing and a
// save writes nothing.
//
// Loading reads the data lines through NEXTREC: a file that ends early, or
// a numeric field holding text, stops the program (Stop).  A load never
// changes or removes the file it reads, an empty one included; a missing
// file is not left behind.  The saved output destination is re-opened
// through OUTPUTX.  Saving writes a temporary file beside the target and
// renames it over the target only when the whole file was written, so a
// failed save leaves the previous configuration intact and says so in one
// line.  A name the file system cannot take as given (one holding a NUL
// byte, or naming a folder or a device) gets the disk-error message at
// either prompt, and nothing is read, written or removed.

#include <filesystem>

#include "console/app.hpp"

namespace norvante {

void SAVECO(App& app, int slot, int mode);

// The step that moves a completely written temporary file over the target.
// Returns false when the target could not be replaced.  Tests substitute it
// to interrupt a save at that point; set_config_replace_step returns the
// step it replaced (nullptr restores the ordinary rename).
using ConfigReplaceStep = bool (*)(const std::filesystem::path& written, const std::filesystem::path& target);
ConfigReplaceStep set_config_replace_step(ConfigReplaceStep step);

}  // namespace norvante
