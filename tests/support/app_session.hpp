#pragma once
// An App as the program has it after a fluid load, for the in-process
// dialogue suites: the shipped fluid's store (messages on, the output unit
// as their second channel), the start-up title and heading formats, a unit
// system, the shown variables, and the output unit on a file of its own.
// The keyboard is a script of lines; the screen is kept as text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "shell/display_selection.hpp"
#include "shell/main_program.hpp"
#include "store/stop.hpp"
#include "support/shipped_fluid.hpp"
#include "units/units_menu.hpp"

namespace norvante::testing_support {

struct SessionSettings {
  const char* units = "1";                   // IUNITS: "1" SI molar, "2" SI mass, "3" engineering
  std::vector<int> shown = {1, 2, 3, 6, 7, 8, 10};  // display variables: P, T, D, H, S, Cv, W
  bool titles = false;                       // TITLES
};

class AppSession {
 public:
  AppSession(const std::string& fluid, const SessionSettings& settings) : app_(std::make_unique<App>(in_, out_)) {
    App& a = *app_;
    a.store = loaded_store(fluid);
    a.store.sink = app_.get();
    a.store.MSGON = true;
    a.store.IDEAL = false;
    a.store.IOUT = 1;
    Settings& s = a.settings;
    s.SCREEN = true;
    s.TITLES = settings.titles;
    s.LPAUSE = false;
    s.IUNITS = settings.units;
    norvante::set_title_formats(s);
    for (int v : settings.shown) s.idisp(v) = 1;
    UNITS(a, 0);
    OUTX(a, 3);
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("norvante_session_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".txt");
    std::filesystem::remove(path_);
    EXPECT_TRUE(a.output.open(path_.string()));
  }
  ~AppSession() {
    app_->output.close();
    std::filesystem::remove(path_);
  }
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  App& app() { return *app_; }
  Settings& settings() { return app_->settings; }
  const Component& comp() const { return app_->store.comp(); }
  const std::filesystem::path& path() const { return path_; }

  // The lines the next reads take; the screen starts afresh, or keeps what
  // it showed so far.
  void script(const std::vector<std::string>& lines, bool keep_screen = false) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    in_.str(text);
    in_.clear();
    if (!keep_screen) out_.str("");
  }

  // What the reads left of the script.
  std::string rest() { return {std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>()}; }

  // Everything the screen showed since the last script.
  std::string screen() const { return out_.str(); }

  // The screen's last characters, for a failure message.
  std::string screen_tail(std::size_t n = 4000) const {
    const std::string s = out_.str();
    return s.size() > n ? s.substr(s.size() - n) : s;
  }

  // Runs `menu` on the lines; false, with a failure, when it asked for
  // more lines than the script holds (or stopped otherwise).  The screen
  // starts afresh, or keeps what earlier runs showed.
  template <class Menu>
  bool run_menu(const std::vector<std::string>& lines, Menu menu, bool keep_screen = false) {
    script(lines, keep_screen);
    try {
      menu(*app_);
    } catch (const Stop& stop) {
      ADD_FAILURE() << stop.what() << "\n" << screen_tail();
      return false;
    }
    return true;
  }

  // Every line of the output file so far; the unit is closed to read it
  // and, unless `reopen` is false, opened again (new lines follow).
  std::vector<std::string> file_lines(bool reopen = true) {
    app_->output.close();
    std::vector<std::string> lines;
    std::ifstream in(path_);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (reopen) {
      EXPECT_TRUE(app_->output.open(path_.string()));
    }
    return lines;
  }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<App> app_;
  std::filesystem::path path_;
};

}  // namespace norvante::testing_support
