#include "shell/display_selection.hpp"

#include <array>
#include <string>
#include <vector>

#include "console/edit.hpp"
#include "shell/screen.hpp"

namespace norvante {

namespace {

constexpr std::size_t FIELD = 10;  // columns per variable, and of the label

// Keys that toggle each variable: its number and, for 1 to 22, an upper-
// and a lower-case code.  A key matches only the whole answer.
constexpr std::array<std::array<std::string_view, 3>, NUM_DISPLAY_VARS> KEYS = {{
    {"1", "P", "p"},     {"2", "T", "t"},     {"3", "D", "d"},       {"4", "V", "v"},
    {"5", "U", "u"},     {"6", "H", "h"},     {"7", "S", "s"},       {"8", "CV", "cv"},
    {"9", "CP", "cp"},   {"10", "W", "w"},    {"11", "Z", "z"},      {"12", "A", "a"},
    {"13", "G", "g"},    {"14", "B", "b"},    {"15", "C", "c"},      {"16", "F", "f"},
    {"17", "PT", "pt"},  {"18", "PD1", "pd1"}, {"19", "PD2", "pd2"}, {"20", "VIS", "vis"},
    {"21", "THC", "thc"}, {"22", "ST", "st"},
    {"23"}, {"24"}, {"25"}, {"26"}, {"27"}, {"28"}, {"29"}, {"30"}, {"31"},
}};

// Column names of the result lines, in variable order.
constexpr std::array<std::string_view, NUM_DISPLAY_VARS> COLUMN_NAMES = {
    "P",     "T",  "D",  "V",    "U",     "H",        "S",     "Cv",       "Cp",     "W",  "Z",
    "A",     "G",  "B",  "C",    "F",     "dP/dT",    "dP/dD", "d2P/dD2",  "VIS",    "THCND",
    "ST",    "JT", "k",  "kT",   "Beta",  "BetaS",    "BulkModS", "Kappa", "BulkModT", "De Cnst"};

// Menu texts: the left and right halves of the pair lines.
struct MenuPair {
  int left;
  std::string_view left_text;
  int right;
  std::string_view right_text;
};

constexpr std::array<MenuPair, 8> FIRST_BLOCK = {{
    {1, "1.  Pressure (P)", 12, "12. Helmholtz Energy (A)"},
    {2, "2.  Temperature (T)", 13, "13. Gibbs Free Energy (G)"},
    {3, "3.  Density (D)", 14, "14. Second Virial Coefficient (B)"},
    {4, "4.  Specific Volume (V)", 15, "15. Third Virial Coefficient (C)"},
    {5, "5.  Internal Energy (U)", 16, "16. Fugacity Coefficient (F)"},
    {6, "6.  Enthalpy (H)", 17, "17. dP/dT (PT)"},
    {7, "7.  Entropy (S)", 18, "18. dP/dD (PD1)"},
    {8, "8.  Isochoric Heat Capacity (CV)", 19, "19. d^2(P)/(dD)^2 (PD2)"},
}};

constexpr std::array<MenuPair, 3> SECOND_BLOCK = {{
    {9, "9.  Isobaric Heat Capacity (CP)", 20, "20. Viscosity (VIS)"},
    {10, "10. Speed of Sound (W)", 21, "21. Thermal Conductivity (THC)"},
    {11, "11. Compressibility Factor (Z)", 22, "22. Surface Tension (ST)"},
}};

constexpr std::array<MenuPair, 4> DERIVED_BLOCK = {{
    {23, "23. Joule-Thomson Coefficient       ", 27, "27. Adiabatic Compressibility       "},
    {24, "24. Isentropic Expansion Coefficient", 28, "28. Adiabatic Bulk Modulus          "},
    {25, "25. Isothermal Expansion Coefficient", 29, "29. Isothermal Compressibility      "},
    {26, "26. Volume Expansivity              ", 30, "30. Isothermal Bulk Modulus         "},
}};

// Column of the record where the right half of a pair line starts.
constexpr std::size_t RIGHT_HALF = 40;

// 2X, left, T40, right.
std::string two_halves(std::string_view left, std::string_view right) {
  std::string record = "  " + std::string(left);
  record.resize(RIGHT_HALF - 1, ' ');
  return record + std::string(right);
}

std::string pair_line(const std::array<char, NUM_DISPLAY_VARS + 1>& mark, const MenuPair& pair) {
  return two_halves(mark[pair.left] + std::string(pair.left_text), mark[pair.right] + std::string(pair.right_text));
}

// The result lines on the screen end after the label and seven fields
// (80 columns); the output file gets every field.
constexpr int SCREEN_FIELDS = 7;
constexpr std::size_t NOTE_WIDTH = 80;  // columns of a note record, carriage control included

// The note under the menu naming the marked columns beyond the screen's
// seven, in the order of the result line; none when all fit.
std::vector<std::string> off_screen_note(const Settings& s) {
  std::vector<std::string> names;
  int shown = 0;
  for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) {
    if (s.IDISP.at(static_cast<std::size_t>(i - 1)) != 1) continue;
    if (++shown > SCREEN_FIELDS) names.emplace_back(COLUMN_NAMES[static_cast<std::size_t>(i - 1)]);
  }
  if (names.empty()) return {};
  std::vector<std::string> note = {" The screen will not show these columns (the output file gets them all):"};
  std::string record = "  ";
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string item = " " + names[k] + (k + 1 < names.size() ? "," : "");
    if (record.size() + item.size() > NOTE_WIDTH) {
      note.push_back(record);
      record = "  ";
    }
    record += item;
  }
  note.push_back(record);
  note.emplace_back("");
  return note;
}

void write_menu(App& app) {
  std::array<char, NUM_DISPLAY_VARS + 1> mark{};  // by variable number
  for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) mark[i] = app.settings.idisp(i) == 1 ? '*' : ' ';

  Console& console = app.console;
  CLS(app);
  console.write("  OUTPUT MENU (To see eight or more marked properties, use an output file)");
  console.write("");
  for (const MenuPair& pair : FIRST_BLOCK) console.write(pair_line(mark, pair));
  for (const MenuPair& pair : SECOND_BLOCK) console.write(pair_line(mark, pair));
  console.write("");
  for (const MenuPair& pair : DERIVED_BLOCK) console.write(pair_line(mark, pair));
  console.write("  " + std::string(1, mark[31]) + "31. Dielectric Constant             ");
  console.write("");
  console.write(two_halves("  0. Return to the main menu", " -1. Erase all current settings"));
  console.write("");
  for (const std::string& record : off_screen_note(app.settings)) console.write(record);
  console.write(" Enter the corresponding letter (or number) to mark or unmark  ---> ");
}

// The answer (its first three characters, blank-padded) equals the key.
bool matches(std::string_view answer, std::string_view key) {
  if (key.empty() || key.size() > answer.size()) return false;
  return answer.substr(0, key.size()) == key &&
         answer.find_first_not_of(' ', key.size()) == std::string_view::npos;
}

void menu(App& app) {
  Settings& s = app.settings;
  for (LineText& line : s.HIST) line.clear();
  while (true) {
    write_menu(app);
    const std::string answer = app.console.read_chars(3);
    for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) {
      for (std::string_view key : KEYS[static_cast<std::size_t>(i - 1)]) {
        if (matches(answer, key)) {
          s.idisp(i) = 1 - s.idisp(i);
          break;
        }
      }
    }
    if (matches(answer, "-1")) s.IDISP.fill(0);
    if (matches(answer, "0") || matches(answer, "R") || matches(answer, "r")) return;
  }
}

// The bytes of `text` that continue a UTF-8 character: a name such as
// "µPa s" has one byte more than the columns it takes.
std::size_t continuation_bytes(std::string_view text) {
  std::size_t n = 0;
  for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0U) == 0x80U ? 1 : 0;
  return n;
}

// A text in a 10-column field: first cut to 10 characters, then padded
// to 10 columns.
std::string field_of(std::string_view text) {
  std::string field(text.substr(0, FIELD));
  field.resize(FIELD + continuation_bytes(field), ' ');
  return field;
}

// The unit label of each variable, from the current unit names.
std::array<std::string, NUM_DISPLAY_VARS> unit_labels(const Settings& s) {
  const auto name = [&s](int entry) { return std::string(s.uname(entry).view()); };
  const auto trimmed = [&s](int entry) {
    const std::string_view v = s.uname(entry).view();
    return std::string(v.substr(0, static_cast<std::size_t>(LENGTH2(v))));
  };
  return {name(1),  name(2),  name(3),  name(4),  name(5),  name(5),
          name(6),  name(6),  name(6),  name(7),  "---",    name(5),
          name(5),  name(8),  name(9),  "---",    trimmed(1) + "/" + name(2),
          "",       "",       name(10), name(11), name(12), trimmed(2) + "/" + name(1),
          "---",    "---",    "1/" + name(2),     "1/" + name(1),
          name(1),  "1/" + name(1),      name(1),  ""};
}

// Centring in a column: short texts are moved right, by 3 blanks for one
// character, 2 for two or three, 1 for four or five.
std::string centred(std::string_view text) {
  const std::string field = field_of(text);
  const int k = LENGTH2(field) - static_cast<int>(continuation_bytes(field));  // columns
  const int lead = k <= 1 ? 3 : k <= 3 ? 2 : k <= 5 ? 1 : 0;
  return field_of(blanks(lead) + field);
}

void build(App& app) {
  Settings& s = app.settings;
  int n = 0;
  for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) n += s.idisp(i) == 1 ? 1 : 0;
  const std::string w3 = edit_I(10 * (n + 1) - 1, 3);
  s.FMTBOX = "(1X," + w3 + "('='),/,2(A" + w3 + ",/),1X," + w3 + "('='))";
  s.FMTLIN = "(A" + w3 + ")";

  const auto units = unit_labels(s);
  std::string head1 = blanks(FIELD);
  std::string head2 = blanks(FIELD);
  for (int i = 1; i <= NUM_DISPLAY_VARS; ++i) {
    if (s.idisp(i) != 1) continue;
    head1 += centred(COLUMN_NAMES[static_cast<std::size_t>(i - 1)]);
    head2 += centred(units[static_cast<std::size_t>(i - 1)]);
  }
  s.HEAD1 = head1;
  s.HEAD2 = head2;
}

}  // namespace

void OUTX(App& app, int mode) {
  if (mode == 0) menu(app);
  build(app);
}

int LENGTH2(std::string_view str) {
  for (std::size_t i = str.size(); i > 0; --i) {
    if (str[i - 1] != ' ' && str[i - 1] != '\0') return static_cast<int>(i);
  }
  return 0;
}

}  // namespace norvante
