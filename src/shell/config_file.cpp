#include "shell/config_file.hpp"

#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "console/edit.hpp"
#include "console/free_format.hpp"
#include "console/screen_utilities.hpp"
#include "fluid/reference_file.hpp"
#include "shell/output_device.hpp"
#include "store/fixed_text.hpp"
#include "store/stop.hpp"

namespace norvante {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view DEFAULT_NAME = "conf.sav";
constexpr std::size_t NAME_LENGTH = 80;

constexpr std::string_view OPEN_ERROR = "*** DISK ERROR OCCURED WHILE OPENING FILE ***";

// Display flags per data line: the first flag, the columns skipped before
// the fields, and the width of each field.
struct FlagLine {
  int first;
  std::size_t skip;
  std::array<std::size_t, 16> widths;
  std::size_t count;
};
constexpr FlagLine FLAG_LINES[] = {
    {1, 3, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 16},  // P .. F
    {17, 0, {7, 7, 7, 7, 7, 7}, 6},                                // dP/dT .. ST
    {23, 0, {6, 6, 6, 6, 6, 7, 6, 8, 8}, 9},                       // JT .. BulkModT
};

// The custom unit names in file order: the UNAME entry and its label.
struct UnitLine {
  int entry;
  std::string_view label;
};
constexpr UnitLine UNIT_LINES[] = {
    {1, "Pressure units"},        {2, "Temperature units"},
    {3, "Density units"},         {8, "2rd Virial units"},
    {9, "3rd Virial units"},      {4, "Specific volume units"},
    {5, "Enthalpy units"},        {6, "Heat Capacity and Entropy units"},
    {7, "Speed units"},           {10, "Viscosity units"},
    {11, "Thermal Conductivity units"}, {12, "Surface Tension units"},
};
constexpr std::size_t UNIT_LABEL_COLUMN = 40;

bool rename_over(const fs::path& written, const fs::path& target) {
  std::error_code ec;
  fs::rename(written, target, ec);
  return !ec;
}

ConfigReplaceStep replace_step = rename_over;

// The answer to a file-name prompt: its first 80 characters without the
// surrounding blanks; a blank answer is the default name.
std::string file_name(App& app) {
  const std::string answer = app.console.read_chars(NAME_LENGTH);
  const std::size_t first = answer.find_first_not_of(' ');
  if (first == std::string::npos) return std::string(DEFAULT_NAME);
  const std::size_t last = answer.find_last_not_of(' ');
  return answer.substr(first, last - first + 1);
}

// "nul" names the null device, as it does for the output unit.
bool is_null_device(std::string_view name) { return name == "nul" || name == "NUL"; }

void open_failed(App& app) {
  app.console.list(OPEN_ERROR);
  PAUSE2(app);
}

// The file a save could not write, then the disk error and its wait.
void save_open_failed(App& app, const std::string& name) {
  app.console.list("*** CANNOT SAVE THE CONFIGURATION TO " + name + " ***");
  open_failed(app);
}

// A name the file system can take as the name of a file: the system cuts
// a name at a NUL byte (so "ab<NUL>x" would name "ab"), and a name whose
// last part is empty, "." or ".." names a folder.
bool usable_name(const std::string& name) {
  if (name.find('\0') != std::string::npos) return false;
  const fs::path last = fs::path(name).filename();
  return !last.empty() && last != "." && last != "..";
}

[[noreturn]] void unreadable(const std::string& name, std::string_view what, const std::string& line) {
  throw Stop(" *** SAVECO: " + name + ": CANNOT READ THE " + std::string(what) + " FROM THE RECORD \"" +
             std::string(without_trailing_blanks(line)) + "\" ***");
}

// An integer field: blanks count as nothing, an all-blank field (or one
// beyond the end of the line) is 0.
std::optional<std::int32_t> integer_field(std::string_view line, std::size_t first, std::size_t width) {
  std::string digits;
  for (std::size_t i = first; i < first + width && i < line.size(); ++i)
    if (line[i] != ' ') digits += line[i];
  if (digits.empty()) return 0;
  return parse_integer(digits);
}

void load(App& app, int slot) {
  Settings& s = app.settings;
  CLS(app);
  if (s.SCREEN) {
    app.console.empty_lines(18);
    app.console.write(blanks(5) + edit_A("Press ENTER to continue", 32));
    app.console.write("");
    app.console.write(blanks(22) + "- OR -");
    app.console.write("");
    app.console.write(blanks(5) + edit_A("Enter Configuration Filename <conf.sav>: ", 42));
  }
  const std::string name = file_name(app);
  if (is_null_device(name)) return;
  if (!usable_name(name)) return open_failed(app);

  // A missing file is created, found empty and deleted again, so a name
  // that cannot be created gives the open error.  Only a file created here
  // is deleted: the load never changes or removes a file that was there.
  // Only a plain file is read (a folder or a device is not a
  // configuration), and a link that leads nowhere is not followed.
  const fs::path path(name);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  bool created = false;
  if (!fs::exists(status)) {
    if (fs::exists(fs::symlink_status(path, ec))) return open_failed(app);
    std::ofstream creating(path, std::ios::app);
    if (!creating) return open_failed(app);
    created = true;
  } else if (!fs::is_regular_file(status)) {
    return open_failed(app);
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (created) fs::remove(path, ec);
    return open_failed(app);
  }

  std::string first_line;
  if (!std::getline(in, first_line)) {
    in.close();
    if (created) fs::remove(path, ec);
    return;
  }

  // Data records, cut to 80 characters; a file that ends early stops the
  // program with a message naming the file, the line and the record.
  RecordPosition at{name, 1};
  auto record = [&in, &at](std::string_view what) { return NEXTREC(in, at, what); };

  app.store.component(slot).FLFILE = record("REFERENCE FILE NAME");

  s.OUTFIL = record("OUTPUT FILE NAME");
  if (s.OUTFIL == "nul") {
    OUTPUTX(app, 1);
  } else if (s.OUTFIL == "prn") {
    OUTPUTX(app, 3);
  } else {
    OUTPUTX(app, 2);
  }

  for (const FlagLine& flags : FLAG_LINES) {
    const std::string line = record("DISPLAYED VARIABLES");
    std::size_t column = flags.skip;
    for (std::size_t k = 0; k < flags.count; ++k) {
      const auto value = integer_field(line, column, flags.widths[k]);
      if (!value) unreadable(name, "DISPLAYED VARIABLES", line);
      s.idisp(flags.first + static_cast<int>(k)) = *value;
      column += flags.widths[k];
    }
  }

  s.IUNITS = record("UNITS SELECTION").substr(0, 1);
  if (s.IUNITS == "5") {
    for (const UnitLine& unit : UNIT_LINES)
      s.uname(unit.entry) = std::string_view(record("CUSTOM UNIT NAME, " + std::string(unit.label))).substr(0, 10);
  }
}

// The records of the file, lines 1 to 13, and 14 to 26 for custom units.
std::string contents(App& app, int slot) {
  const Settings& s = app.settings;
  std::string text;
  auto line = [&text](std::string_view record) {
    text += without_trailing_blanks(record);
    text += '\n';
  };
  auto flags = [&s](const FlagLine& f) {
    std::string record = blanks(static_cast<int>(f.skip));
    for (std::size_t k = 0; k < f.count; ++k)
      record += edit_I(s.IDISP.at(static_cast<std::size_t>(f.first - 1) + k), static_cast<int>(f.widths[k]));
    return record;
  };
  line("#    File Name");
  line(app.store.component(slot).FLFILE.view());
  line("#    Output file (NUL-screen, PRN-printer)");
  line(s.OUTFIL.view());
  line("#    Displayed variables (1 indicates displayed)");
  line("#    P  T  D  V  U  H  S  Cv Cp W  Z  A  G  B  C  F");
  line(flags(FLAG_LINES[0]));
  line("#    dP/dT dP/dD d2P/dD2  VIS   THCND    ST");
  line(flags(FLAG_LINES[1]));
  line("#    JT    k     kT   Beta BetaS BulkModS Kappa BulkModT");
  line(flags(FLAG_LINES[2]));
  line("#      Units selection (1-5, 5 is custom)");
  line(s.IUNITS.view());
  if (s.IUNITS == "5") {
    line("#    Custom unit selection");
    for (const UnitLine& unit : UNIT_LINES) {
      std::string record(s.uname(unit.entry).view());
      record.resize(UNIT_LABEL_COLUMN - 1, ' ');
      line(record + std::string(unit.label));
    }
  }
  return text;
}

// How many names the search for a temporary file tries.
constexpr int TEMPORARY_NAMES = 100;

// A name for the temporary file beside `target` that no file has yet;
// none when every one of the names tried is taken (or cannot be looked
// at), which the save reports as a disk error.
std::optional<fs::path> temporary_beside(const fs::path& target) {
  const fs::path folder = target.parent_path();
  const std::string stem = "." + target.filename().string() + ".tmp" + std::to_string(::getpid());
  for (int n = 0; n < TEMPORARY_NAMES; ++n) {
    const fs::path candidate = folder / (stem + (n == 0 ? "" : "." + std::to_string(n)));
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(candidate, ec);
    if (status.type() == fs::file_type::not_found) return candidate;
  }
  return std::nullopt;
}

void save(App& app, int slot) {
  CLS(app);
  app.console.empty_lines(20);
  app.console.write(edit_A(" Configuration Filename <conf.sav> : ", 40));
  const std::string name = file_name(app);
  if (is_null_device(name)) return;
  if (!usable_name(name)) return open_failed(app);

  // Only a plain file is replaced: a folder or a device keeps its place.
  const fs::path target(name);
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return save_open_failed(app, name);
  const std::optional<fs::path> temporary = temporary_beside(target);
  if (!temporary) return save_open_failed(app, name);
  std::ofstream out(*temporary, std::ios::binary | std::ios::trunc);
  if (!out) return save_open_failed(app, name);

  out << contents(app, slot);
  out.close();
  if (out.fail() || !replace_step(*temporary, target)) {
    fs::remove(*temporary, ec);
    app.console.list("*** THE CONFIGURATION WAS NOT SAVED; " + name + " IS UNCHANGED ***");
    PAUSE2(app);
    return;
  }
  // Said without a wait, so a scripted save goes on as before.
  app.console.list("Configuration saved to " + name);
}

}  // namespace

ConfigReplaceStep set_config_replace_step(ConfigReplaceStep step) {
  const ConfigReplaceStep previous = replace_step;
  replace_step = step != nullptr ? step : rename_over;
  return previous;
}

void SAVECO(App& app, int slot, int mode) {
  if (mode == 0) {
    load(app, slot);
  } else {
    save(app, slot);
  }
}

}  // namespace norvante
