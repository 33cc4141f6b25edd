#include "shell/fluid_selection.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <tuple>
#include <utility>
#include <string>
#include <string_view>

#include "console/free_format.hpp"
#include "fluid/reference_file.hpp"
#include "shell/screen.hpp"
#include "store/fixed_text.hpp"
#include "store/line_source.hpp"
#include "units/units_menu.hpp"

namespace norvante {

namespace {

// The reader asks for another name on the keyboard when a file is not
// found; the keyboard is the console.
class ConsoleKeyboard final : public LineSource {
 public:
  explicit ConsoleKeyboard(Console& console) : console_(console) {}
  std::string read_line() override { return console_.read_line(); }

 private:
  Console& console_;
};

// The typed answer and the file name are 80-character fields.
constexpr std::size_t ANSWER_LENGTH = 80;

constexpr std::array<std::string_view, 18> MENU_FLUIDS = {
    "  (1)  Air              ", "  (2)  Argon            ", "  (3)  Carbon Monoxide  ",
    "  (4)  Deuterium        ", "  (5)  Ethane           ", "  (6)  Fluorine         ",
    "  (7)  Helium           ", "  (8)  Hydrogen         ", "  (9)  Krypton          ",
    " (10)  Methane          ", " (11)  Neon             ", " (12)  Nitrogen         ",
    " (13)  Oxygen           ", " (14)  Parahydrogen     ", " (15)  Xenon            ",
    " (16)  Water            ", " (17)  Carbon Dioxide   ", " (18)  Ammonia          "};

void show_menu(App& app) {
  CLS(app);
  if (!app.settings.SCREEN) return;
  app.console.write("  FLUIDS MENU (Enter a fluid number or name):");
  app.console.write("");
  for (std::string_view line : MENU_FLUIDS) app.console.write(line);
  app.console.write("");
  app.console.write("  ---> ");
}

bool blank_entry(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// True when `name` is the file name of one of the menu fluids.
bool menu_fluid_name(std::string_view name) {
  const std::string_view bare = without_trailing_blanks(name);
  for (std::string_view listed : FLLIST)
    if (!blank_entry(listed) && listed == bare) return true;
  return false;
}

// A menu fluid's name typed at the menu while a file of that name lies in
// the current folder means that file (the name as given is opened first).
// It is handed on as "./name", so that a configuration saved afterwards
// names the folder's file and not the menu fluid, which a configuration
// loads from the installation places.
std::string typed_file_name(const std::string& answer) {
  if (!menu_fluid_name(answer)) return answer;
  const std::string bare(without_trailing_blanks(answer));
  std::error_code error;
  if (!std::filesystem::is_regular_file(bare, error)) return answer;
  return "./" + bare;
}

// The fluids menu until a choice: the file to load and where to look for
// it; none for 0, which loads nothing.
std::optional<std::pair<std::string, ReferenceSearch>> menu_choice(App& app) {
  while (true) {
    show_menu(app);
    std::string answer = app.console.read_line();
    if (answer.size() > ANSWER_LENGTH) answer.resize(ANSWER_LENGTH);
    const auto number = read_free_int(answer);
    // Not a number (an empty line included): a reference-file name, which
    // the reader also looks up among the shipped fluids' names.
    if (!number) return std::pair{typed_file_name(answer), ReferenceSearch::GivenNameFirst};
    if (*number == 0) return std::nullopt;
    const std::string_view listed = menu_fluid_file(*number);
    if (listed.empty()) continue;
    return std::pair{std::string(listed), ReferenceSearch::InstallationOnly};
  }
}

}  // namespace

void FLUIDS(App& app, int slot) {
  const Component& component = app.store.component(slot);
  std::string file_name;
  // A menu fluid is always the shipped file: a file of the same name in the
  // current folder (an output file, say) must not shadow it.  That holds
  // for a menu fluid named by a configuration as well.
  ReferenceSearch search = ReferenceSearch::GivenNameFirst;
  bool from_menu = component.FLFILE.blank();
  if (!from_menu) {
    file_name = component.FLFILE.str();
    if (menu_fluid_name(file_name)) search = ReferenceSearch::InstallationOnly;
  }
  ConsoleKeyboard keyboard(app.console);
  while (true) {
    if (from_menu) {
      const auto choice = menu_choice(app);
      if (!choice) return;
      std::tie(file_name, search) = *choice;
    }
    try {
      READREF(app.store, slot, file_name, keyboard, search);
      break;
    } catch (const LoadAbandoned&) {
      // An empty answer to the reader's question for another name: back to
      // the menu, with the fluid loaded before (if any) still loaded.
      from_menu = true;
    }
  }
  UNITS(app, 0);
}

bool fluid_loaded(const App& app) { return app.store.ICOMP != 0 && app.store.comp().TC > 0; }

}  // namespace norvante
