/*
 * Builds the framed start-up banner as lines of text, shows it, and turns the user's short answer
 * into settings. Small helpers each return one piece of a line, and banner_box joins the pieces so
 * that the text between the side frames fills 56 columns. BANNER clears the screen first, writes
 * the box only while SCREEN is on, and reads an answer in either case.
 */
#include "shell/screen.hpp"

#include <string_view>

namespace norvante {

namespace {

// The frame and block characters of the banner, as UTF-8.
constexpr std::string_view TOP_LEFT = "\u2554";      // double-line corners
constexpr std::string_view TOP_RIGHT = "\u2557";
constexpr std::string_view BOTTOM_LEFT = "\u255A";
constexpr std::string_view BOTTOM_RIGHT = "\u255D";
constexpr std::string_view HORIZONTAL = "\u2550";    // double horizontal line
constexpr std::string_view VERTICAL = "\u2551";      // double vertical line
constexpr std::string_view FULL_BLOCK = "\u2588";

constexpr int INNER_WIDTH = 56;

// The glyph is appended as a string because a frame character takes several bytes in UTF-8, which
// a fill with one char could not repeat. A count of zero or less gives an empty text.
std::string repeat(std::string_view glyph, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += glyph;
  return text;
}

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A text centred in the 56 inner columns.
std::string centred(std::string_view text) {
  // Counts bytes, so the text must be ASCII and at most 56 characters long. An odd remainder goes
  // to the right: 27 characters leave 29, so 14 blanks before and 15 after.
  const int left = (INNER_WIDTH - static_cast<int>(text.size())) / 2;
  return spaces(left) + std::string(text) + spaces(INNER_WIDTH - left - static_cast<int>(text.size()));
}

std::string framed(const std::string& inner) { return std::string(VERTICAL) + inner + std::string(VERTICAL); }

}  // namespace

std::vector<std::string> banner_box() {
  const std::string blank = spaces(INNER_WIDTH);
  const std::string bar = spaces(17) + repeat(FULL_BLOCK, 24) + spaces(15);
  std::vector<std::string> box;
  box.push_back(std::string(TOP_LEFT) + repeat(HORIZONTAL, INNER_WIDTH) + std::string(TOP_RIGHT));
  box.push_back(framed(blank));
  box.push_back(framed(bar));
  // 17 + 6 + 12 + 6 + 15 = 56 columns, with the same margins as bar, so the blocks line up.
  box.push_back(framed(spaces(17) + repeat(FULL_BLOCK, 6) + "  NORVANTE  " + repeat(FULL_BLOCK, 6) + spaces(15)));
  box.push_back(framed(bar));
  box.push_back(framed(blank));
  box.push_back(framed(spaces(7) + repeat(HORIZONTAL, 4) + " Thermodynamic Properties of Fluids " +
                       repeat(HORIZONTAL, 4) + spaces(5)));
  box.push_back(framed(blank));
  box.push_back(framed("                     (Version 4.2)                      "));
  box.push_back(framed(centred("Reference equations of state for pure fluids")));
  box.push_back(framed(blank));
  box.push_back(framed("                     Distributed by:                    "));
  box.push_back(framed(blank));
  box.push_back(framed(centred("The NORVANTE Project")));
  box.push_back(framed(centred("Fluid property software from published equations")));
  box.push_back(framed(centred("Free to use, copy and share")));
  box.push_back(framed(blank));
  box.push_back(framed(blank));
  box.push_back(framed(blank));
  box.push_back(std::string(BOTTOM_LEFT) + repeat(HORIZONTAL, INNER_WIDTH) + std::string(BOTTOM_RIGHT));
  return box;
}

void BANNER(App& app) {
  Settings& s = app.settings;
  CLS(app);
  if (s.SCREEN) {
    app.console.write("");
    for (const std::string& line : banner_box()) app.console.write(spaces(10) + line);
    app.console.empty_lines(2);
    app.console.list("Press <Enter> To continue ... ");
  }
  const std::string answer = app.console.read_chars(3);
  if (answer == "   ") {
    s.LPAUSE = true;
  } else if (answer == "NUL" || answer == "nul") {
    // LPAUSE keeps its earlier value here. A mixed spelling such as "Nul" does not match and turns
    // the pauses off instead.
    s.SCREEN = false;
  } else {
    s.LPAUSE = false;
  }
}

}  // namespace norvante
