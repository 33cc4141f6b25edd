#include "shell/output_device.hpp"

#include <string>
#include <string_view>

#include "console/screen_utilities.hpp"
#include "output/result_line.hpp"
#include "store/stop.hpp"

namespace norvante {

namespace {

constexpr std::size_t FILESPEC_LENGTH = 80;

bool is_key(char key, std::string_view keys) { return keys.find(key) != std::string_view::npos; }

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// A message the user must see before the next menu clears the screen.
void report(App& app, const std::string& text) {
  app.console.list(text);
  PAUSE2(app);
}

char menu_key(App& app) {
  CLS(app);
  if (app.settings.SCREEN) {
    app.console.write({"  OUTPUT MENU (Select an output option):", "",
                       "  (1)  Display   (Output to the display only)",
                       "  (2)  File      (Output to the display and a file)",
                       "  (3)  Printer   (Output to the display and the printer)",
                       "  (4)  No Screen (Do not send output to screen)",
                       "  (C)  CSV File  (Output to the display and a CSV file)",
                       "  (0)  Quit      (Return to the main menu)"});
    app.console.empty_lines(2);
  }
  return app.console.read_char();
}

// A destination other than the CSV file, on OUTFIL: once it is open, the
// CSV file's rows end.
void connect_other(App& app) {
  if (!connect_output(app)) return;
  app.settings.SCREEN = true;
  app.csv.close();
}

// The CSV file: result lines become its rows; the output unit goes to the
// null device, so no text lines are written besides.  A blank name is the
// display only.  A file that cannot be opened leaves every destination as
// it was.
void connect_csv(App& app) {
  Settings& s = app.settings;
  app.console.write(" Enter the filespec for your CSV file.");
  app.console.write("");
  const std::string answer = app.console.read_chars(FILESPEC_LENGTH);
  const std::string name(without_blanks(answer));
  if (name.empty()) {
    s.OUTFIL = "nul";
    connect_other(app);
    return;
  }
  if (!app.csv.open(name, is_csv_heading)) {
    report(app, "*** CANNOT OPEN THE OUTPUT FILE " + name + ": THE PREVIOUS DESTINATION STAYS ***");
    return;
  }
  s.OUTFIL = "nul";
  connect_output(app);
  s.SCREEN = true;
}

}  // namespace

bool connect_output(App& app) {
  Settings& s = app.settings;
  OutputUnit& unit = app.output;
  if (OutputUnit::kind_of(s.OUTFIL.view()) == OutputUnit::Kind::Printer) {
    if (!unit.open(s.OUTFIL.view())) {
      report(app, "*** NO PRINT SPOOLER (lpr or lp) FOUND: OUTPUT TO THE DISPLAY ONLY ***");
      s.OUTFIL = "nul";
      unit.open(s.OUTFIL.view());
    }
  } else if (!unit.open(s.OUTFIL.view())) {
    const std::string name(without_blanks(s.OUTFIL.view()));
    // The configuration loader sets OUTFIL before it calls here, so the
    // previous destination is the one the unit is still open on.
    if (unit.is_open()) {
      s.OUTFIL = unit.destination();
    } else {
      s.OUTFIL = "nul";
      unit.open(s.OUTFIL.view());
    }
    report(app, "*** CANNOT OPEN THE OUTPUT FILE " + name + ": THE PREVIOUS DESTINATION STAYS ***");
    return false;
  }
  if (unit.take_lost_print_job()) {
    report(app, "*** THE PRINTER OUTPUT COULD NOT BE HANDED TO THE PRINT SPOOLER ***");
  }
  return true;
}

void OUTPUTX(App& app, int mode) {
  if (mode < 0 || mode > 3) {
    throw Stop(" *** OUTPUTX: THERE IS NO OUTPUT OPTION " + std::to_string(mode) + " ***");
  }
  Settings& s = app.settings;
  while (true) {
    // Only the menu reads a key; the other modes name their choice.
    const char key = mode == 0 ? menu_key(app) : ' ';
    if (mode == 1 || is_key(key, "1Dd")) {
      s.OUTFIL = "nul";
      connect_other(app);
      return;
    }
    if (mode == 0 && key == '4') {
      s.SCREEN = false;
      return;
    }
    if (mode == 2 || is_key(key, "2Ff")) {
      if (mode != 2) {
        // Asked for whatever SCREEN says: the user is about to type.
        app.console.write(" Enter the filespec for your output file.");
        app.console.write("");
        s.OUTFIL = app.console.read_chars(FILESPEC_LENGTH);
        if (s.OUTFIL.blank()) s.OUTFIL = "nul";
      }
      connect_other(app);
      return;
    }
    if (mode == 3 || is_key(key, "3Pp")) {
      s.OUTFIL = "prn";
      connect_other(app);
      return;
    }
    if (mode == 0 && is_key(key, "Cc")) {
      connect_csv(app);
      return;
    }
    if (is_key(key, "0Qq")) return;
  }
}

}  // namespace norvante
