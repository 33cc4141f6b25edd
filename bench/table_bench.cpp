// Cost of one whole property table on a shipped fluid, for each of the nine
// tables of the tables menu: isobar, isotherm, isochore, isenthalp,
// isentrope, saturation on temperature steps, saturation on pressure steps,
// melting line and constant quality.
//
// The tables menu (TABLES) runs in-process on scripted answers, as the
// program runs it below its calculate menu: the table's menu answer, its
// fixed value where it asks one, "W" for the range (the whole valid range,
// increment 10 K or 10 MPa), then "0" to leave the menu.  So the range, the
// increment and the fixed value go through INPUT1 and INPUT2 exactly as when
// typed.  Units are SI molar, the seven start-up variables are shown (P, T,
// D, H, S, Cv, W), the screen, titles and pause are off and the output unit
// is on the null device, so one iteration is the computation and layout of
// every row of the table.
//
// Fixed values of the tables:
//   isobar     0.5 PC            isotherm   0.8 TC
//   isochore   0.5 DC            quality    0.5
//   isenthalp  HLMIN + (HTXPMN - HLMIN) / 3
//   isentrope  SLMIN + (STXPMN - SLMIN) / 3
//
// Each fluid is loaded once per run and its store copied into the App of a
// benchmark.  The counter "rows" is the number of result lines of the table:
// it is counted once, outside the timed loop, by producing the same table
// with the output unit on a scratch file and counting its result lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "console/app.hpp"
#include "fluid/reference_file.hpp"
#include "shell/display_selection.hpp"
#include "shell/main_program.hpp"
#include "shipped_fluids.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "tables/tables_menu.hpp"
#include "units/units_menu.hpp"

namespace {

using norvante::App;
using norvante::Component;
using norvante::FluidStore;

// The console screen of the benchmark: every character is dropped.
class NullBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A shipped fluid, loaded quietly once per run.
const FluidStore& loaded(const std::string& name) {
  static std::map<std::string, std::unique_ptr<FluidStore>> stores;
  auto& slot = stores[name];
  if (!slot) slot = norvante::bench::load_fluid(name);
  return *slot;
}

std::string number(double x) {
  std::ostringstream o;
  o.precision(17);
  o << x;
  return o.str();
}

// The nine tables, by their answer at the tables menu.
enum class Table { Isobar = 1, Isotherm, Isochore, Isenthalp, Isentrope, TSat, PSat, Melt, Quality };

// The answers that produce the whole-range table with increment W and then
// leave the menu.
std::string script(Table table, const Component& c) {
  std::string s = std::to_string(static_cast<int>(table)) + "\n";
  switch (table) {
    case Table::Isobar: s += number(0.5 * c.PC) + "\n"; break;
    case Table::Isotherm: s += number(0.8 * c.TC) + "\n"; break;
    case Table::Isochore: s += number(0.5 * c.DC) + "\n"; break;
    case Table::Isenthalp: s += number(c.HLMIN + (c.HTXPMN - c.HLMIN) / 3) + "\n"; break;
    case Table::Isentrope: s += number(c.SLMIN + (c.STXPMN - c.SLMIN) / 3) + "\n"; break;
    case Table::Quality: s += "0.5\n"; break;
    case Table::TSat: case Table::PSat: case Table::Melt: break;
  }
  return s + "W\n0\n";
}

// An App set up as the program sets it up after a fluid load, in SI molar
// units with the start-up display variables, screen and titles off.
class TableSession {
 public:
  explicit TableSession(const std::string& fluid) : screen_(&null_), app_(std::make_unique<App>(in_, screen_)) {
    App& a = *app_;
    a.store = loaded(fluid);
    a.store.sink = app_.get();
    a.store.MSGON = true;
    a.store.IDEAL = false;
    a.store.IOUT = 1;
    norvante::Settings& s = a.settings;
    s.SCREEN = false;
    s.LPAUSE = false;
    s.TITLES = false;
    s.IUNITS = "1";
    s.OUTFIL = "nul";
    norvante::set_title_formats(s);
    for (int v : {1, 2, 3, 6, 7, 8, 10}) s.idisp(v) = 1;
    norvante::UNITS(a, 0);
    norvante::OUTX(a, 3);
  }

  App& app() { return *app_; }
  const Component& comp() const { return app_->store.comp(); }

  // Runs the tables menu on the answers; false when the menu wanted more
  // answers than given or left some unread.
  bool run(const std::string& answers) {
    in_.str(answers);
    in_.clear();
    try {
      norvante::TABLES(*app_);
    } catch (const norvante::Stop&) {
      return false;
    }
    return in_.peek() == std::char_traits<char>::eof();
  }

  // The result lines of one run of the answers, written to a scratch file:
  // lines of 10-character fields, not messages.  -1 when the run failed.
  long count_rows(const std::string& answers) {
    static int serial = 0;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("norvante_table_bench_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + ".txt");
    std::filesystem::remove(path);
    if (!app_->output.open(path.string())) return -1;
    const bool ran = run(answers);
    app_->output.close();
    long rows = 0;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
      if (line.size() >= 20 && line.find("***") == std::string::npos) ++rows;
    file.close();
    std::filesystem::remove(path);
    return ran ? rows : -1;
  }

  bool open_null() { return app_->output.open("nul"); }

 private:
  NullBuffer null_;
  std::istringstream in_;
  std::ostream screen_;
  std::unique_ptr<App> app_;
};

void BM_Table(benchmark::State& state, Table table, const std::string& fluid) {
  TableSession session(fluid);
  const std::string answers = script(table, session.comp());

  // The row count of a table does not change between the calls of one run.
  static std::map<std::pair<int, std::string>, long> row_counts;
  const auto key = std::make_pair(static_cast<int>(table), fluid);
  auto found = row_counts.find(key);
  if (found == row_counts.end()) found = row_counts.emplace(key, session.count_rows(answers)).first;
  const long rows = found->second;
  if (rows <= 0) {
    state.SkipWithError("the table produced no rows");
    return;
  }
  if (!session.open_null()) {
    state.SkipWithError("cannot open the output unit on nul");
    return;
  }

  for (auto _ : state) {
    if (!session.run(answers)) {
      state.SkipWithError("the tables menu did not take the scripted answers");
      break;
    }
    benchmark::DoNotOptimize(session.app().settings.hist(norvante::NUM_PAD_LINES));
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void register_tables() {
  const std::pair<Table, const char*> tables[] = {
      {Table::Isobar, "Isobar"},       {Table::Isotherm, "Isotherm"},   {Table::Isochore, "Isochore"},
      {Table::Isenthalp, "Isenthalp"}, {Table::Isentrope, "Isentrope"}, {Table::TSat, "TSatLine"},
      {Table::PSat, "PSatLine"},       {Table::Melt, "MeltLine"},       {Table::Quality, "Isopleth"}};
  for (const char* fluid : {"Nitrogen", "Methane"}) {
    for (const auto& [table, name] : tables) {
      const std::string title = std::string("Table/") + name + "/" + fluid;
      benchmark::RegisterBenchmark(title.c_str(), BM_Table, table, std::string(fluid))->Unit(benchmark::kMillisecond);
    }
  }
}

[[maybe_unused]] const bool registered = (register_tables(), true);

}  // namespace
