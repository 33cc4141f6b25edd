/*
 * Defines the commands calc, table, diagram, fluids and info, and runs the one that was typed.
 * run_command_line registers them with CLI11, each bound to its own options struct, parses argv
 * into these structs and passes the chosen one to its run function. The run functions turn text
 * into requests, load the fluid and write through a Destination. They report bad arguments by
 * throwing UsageError, which run_command_line alone turns into a message, the command's usage line
 * and an exit status.
 */
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/calc_command.hpp"
#include "cli/fluid_listing.hpp"
#include "cli/property_names.hpp"
#include "cli/table_command.hpp"
#include "cli/table_plot.hpp"
#include "cli/unit_options.hpp"
#include "diagram/phase_diagrams.hpp"
#include "diagram/plot.hpp"
#include "norvante/norvante.hpp"

#ifndef NORVANTE_VERSION
// Used when the build sets no version. It has to stay a string literal, since the --version output
// joins it to its neighbours by literal concatenation.
#define NORVANTE_VERSION "unknown"
#endif

namespace norvante::cli {

namespace {

// A usage error found after parsing: the one-line message, then the
// usage line of the command.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What calc and table share.
struct OutputOptions {
  // These defaults also count for commands that offer only part of the options: diagram and info
  // have no --ideal-gas, so load_fluid finds false here for them.
  std::string properties{DEFAULT_PROPERTIES};
  std::string units = "si";
  std::string unit_list;
  std::string format = "csv";
  std::string output;
  bool saturation = false;
  bool ideal_gas = false;
};

// CLI11 keeps a reference to each bound field and writes to it during the parse, so `o` must still
// exist, at the same address, when parse is called. The same holds for the other add_ functions.
void add_fluid_options(CLI::App& command, OutputOptions& o) {
  command.add_option("--units", o.units, "unit system: " + std::string(unit_system_names()))
      ->type_name("SYSTEM")
      ->capture_default_str();
  command.add_option("--unit", o.unit_list, "units of single quantities, e.g. P=bar,T=C,H=kJ/kg")->type_name("LIST");
}

void add_output_options(CLI::App& command, OutputOptions& o) {
  command.add_option("--props", o.properties, "properties: names such as T,P,D,H,S,Cv,Cp,W,eta,lambda, or all")
      ->type_name("LIST")
      ->capture_default_str();
  add_fluid_options(command, o);
  command.add_option("--format", o.format, "csv or tsv")->check(CLI::IsMember({"csv", "tsv"}))->type_name("FORMAT")->capture_default_str();
  command.add_option("-o,--output", o.output, "write to FILE instead of the standard output")->type_name("FILE");
  command.add_flag("--saturation", o.saturation, "add the saturated liquid's and vapour's T, P, D, H, S");
  command.add_flag("--ideal-gas", o.ideal_gas, "the ideal gas of the fluid");
}

// Starts from the whole unit system and then applies the list on top, so "--units si --unit P=bar"
// names another unit for pressure alone. Errors of the list are rethrown as UsageError so that the
// usage line follows the message.
Units units_of(const OutputOptions& o) {
  std::optional<Units> units = units_from_name(o.units);
  if (!units) throw UsageError("unknown unit system \"" + o.units + "\"; the systems are " + std::string(unit_system_names()));
  try {
    apply_unit_list(*units, o.unit_list);
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
  return *units;
}

// The fluid with the units of the options; a fluid that cannot be loaded
// or units it cannot use are usage errors.
Fluid load_fluid(const std::string& name, const OutputOptions& o) {
  const Units units = units_of(o);
  // Only UnitError is translated here. FluidNotFound passes through to run_command_line, which has
  // a handler of its own for it, and other exceptions end there as a message without the usage
  // line.
  try {
    Fluid fluid = Fluid::load(name, units);
    fluid.set_ideal_gas(o.ideal_gas);
    return fluid;
  } catch (const UnitError& e) {
    throw UsageError(e.what());
  }
}

std::vector<Variable> properties_of(const OutputOptions& o) {
  try {
    return parse_property_list(o.properties);
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
}

// Anything but "tsv" counts as CSV. That is enough because the IsMember check on --format has
// already refused other words during the parse.
OutputFormat format_of(const OutputOptions& o) { return o.format == "tsv" ? OutputFormat::TSV : OutputFormat::CSV; }

// The output stream: the standard output, or the file of --output (or of
// --plot; `what` names it in the messages).
class Destination {
 public:
  // An empty name keeps the standard stream. Otherwise the file is emptied as soon as it is
  // opened, so the run functions build a Destination only after their options have been checked.
  // Binary mode keeps the line ends as the records wrote them.
  Destination(const std::string& file, std::ostream& standard, std::string what = "output")
      : stream_(&standard), what_(std::move(what)) {
    if (file.empty()) return;
    file_.open(file, std::ios::binary | std::ios::trunc);
    if (!file_) throw UsageError("cannot write the " + what_ + " file \"" + file + "\"");
    stream_ = &file_;
  }
  std::ostream& stream() { return *stream_; }
  // To be called after the last write. The flush pushes out buffered text, so that a full disk
  // shows in the stream's state and becomes an exception; left to the destructor, the same failure
  // would go unnoticed and the command would report success.
  void finish() {
    stream_->flush();
    if (!*stream_) throw std::runtime_error("the " + what_ + " could not be written");
  }

 private:
  std::ofstream file_;
  // Points to file_ of this same object once a file is open, so a Destination has to stay where it
  // was built.
  std::ostream* stream_;
  std::string what_;
};

// ----------------------------------------------------------------- calc

struct CalcOptions {
  OutputOptions output;
  std::string fluid, pair, input_file;
  // Both unset is the sign for run_calc to read rows instead of typed values.
  std::optional<std::string> a, b;
  // 0 stands for "not given". It cannot be typed, as the option's range starts at 1, and
  // thread_count replaces it.
  unsigned threads = 0;
  bool quiet = false;
};

CLI::App* add_calc(CLI::App& app, CalcOptions& o) {
  CLI::App* calc = app.add_subcommand("calc", "the state for one input pair: two values, or one state per input row");
  calc->add_option("FLUID", o.fluid, "fluid: name, alias, file name or path of a reference file")->required();
  calc->add_option("PAIR", o.pair, "input pair: PT PD PH PS TD TS DH DS TSAT PSAT TX PX DSAT")->required();
  calc->add_option("A", o.a, "the pair's first value; without it, one state per row of the input");
  calc->add_option("B", o.b, "the pair's second value (none for TSAT, PSAT, DSAT)");
  calc->add_option("-i,--input", o.input_file, "read rows from FILE (default: the standard input)")->type_name("FILE");
  add_output_options(*calc, o.output);
  calc->add_option("-j,--threads", o.threads, "worker threads (default: the machine's cores)")
      ->type_name("N")
      ->check(CLI::Range(1u, 4096u));
  calc->add_flag("-q,--quiet", o.quiet, "no progress line on the standard error");
  calc->footer(
      "Rows: CSV, tab or blank separated; # comments and blank lines skipped; a first row without a number is a "
      "header.\nExample: norvante calc nitrogen PT 0.101325 77");
  return calc;
}

// hardware_concurrency may return 0 when the number of cores is unknown; one worker is used then,
// so the result is at least 1.
unsigned thread_count(unsigned asked) {
  if (asked > 0) return asked;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

// The values typed after the pair.
std::vector<std::string> typed_values(const CalcOptions& o) {
  std::vector<std::string> values;
  for (const std::optional<std::string>& v : {o.a, o.b}) {
    if (v) values.push_back(*v);
  }
  return values;
}

// Computes one state from typed values, or one per row of the input. The pair, the values, the
// properties, the fluid and the input file are checked in this order before the output is opened,
// so a mistake in them neither empties an existing output file nor leaves a lone header behind.
int run_calc(const CalcOptions& o, std::istream& in, std::ostream& out, std::ostream& err, bool err_is_terminal) {
  const std::vector<std::string> values = typed_values(o);
  const std::optional<Input> input = input_from_code(o.pair);
  if (!input) throw UsageError("unknown input pair \"" + o.pair + "\"; the pairs are PT PD PH PS TD TS DH DS TSAT PSAT TX PX DSAT");
  const std::size_t count = static_cast<std::size_t>(input_value_count(*input));
  // No values at all is allowed and means rows from the input. Otherwise the number must fit the
  // pair: PT with one value is refused, and so is TSAT with two.
  if (!values.empty() && values.size() != count) {
    throw UsageError(std::string(input_code(*input)) + " takes " + std::to_string(count) +
                     (count == 1 ? " value" : " values") + ", " + std::to_string(values.size()) + " given");
  }
  if (!values.empty() && !o.input_file.empty()) throw UsageError("values and --input exclude each other");
  const std::vector<Variable> properties = properties_of(o.output);
  Fluid fluid = load_fluid(o.fluid, o.output);
  // TSAT and PSAT get the saturation columns even without --saturation.
  const StateColumns columns({properties, o.output.saturation || *input == Input::TSAT || *input == Input::PSAT},
                             fluid.units());
  // Holds a reference to `columns`, which therefore has to be a named object that lives as long as
  // the records do.
  const CalcRecords records(*input, columns, format_of(o.output), fluid.units());

  std::ifstream file;
  std::uint64_t input_size = 0;
  if (!o.input_file.empty()) {
    file.open(o.input_file, std::ios::binary);
    if (!file) throw UsageError("cannot read the input file \"" + o.input_file + "\"");
    // The error_code form does not throw. If the size cannot be found, input_size stays 0, the
    // same value as for the standard input, and the run goes on.
    std::error_code ec;
    const auto size = std::filesystem::file_size(o.input_file, ec);
    if (!ec) input_size = size;
  }

  Destination destination(o.output.output, out);
  std::string text;
  records.header(text);
  bool all_ok = true;
  if (!values.empty()) {
    // The views point into `values`, which must stay unchanged while they are in use.
    const std::vector<std::string_view> fields(values.begin(), values.end());
    all_ok = records.row(fluid, fields, text);
    destination.stream() << text;
  } else {
    // The header has to go out before run_batch, which writes the rows to the same stream.
    destination.stream() << text;
    const BatchOptions options{thread_count(o.threads), err_is_terminal && !o.quiet, input_size};
    // Each worker copies the fluid, because computing a row needs a Fluid that is not const, while
    // all of them share the one const record layout. The captures are references to locals, so
    // neither the factory nor a worker may be used after this function returns.
    const WorkerFactory factory = [&] { return std::make_unique<CalcWorker>(fluid, records); };
    const BatchSummary summary = run_batch(o.input_file.empty() ? in : file, destination.stream(), options, factory, err);
    // A single rejected row is enough for exit status 1, however many others have a state.
    all_ok = summary.rejected == 0;
  }
  destination.finish();
  return all_ok ? EXIT_ALL_OK : EXIT_SOME_REJECTED;
}

// ---------------------------------------------------------------- table

struct TableOptions {
  OutputOptions output;
  std::string fluid, kind;
  std::vector<std::string> values;
  bool multiply = false;
  std::string plot, plot_x, plot_y;  // --plot FILE.svg --y PROP [--x PROP]
};

// The usage line of table names its values: the parser would show the
// least number of them.
class TableFormatter final : public CLI::Formatter {
 public:
  std::string make_option_usage(const CLI::Option* option) const override {
    if (option->get_name() == "VALUES") return "[FIXED] FROM TO STEP";
    return CLI::Formatter::make_option_usage(option);
  }
};

CLI::App* add_table(CLI::App& app, TableOptions& o) {
  CLI::App* table = app.add_subcommand("table", "a table along a path, as the interactive tables list it");
  table->add_option("FLUID", o.fluid, "fluid: name, alias, file name or path of a reference file")->required();
  table->add_option("KIND", o.kind,
                    "isobar isotherm isochore isenthalp isentrope tsat psat melt isopleth (or PT TP DT HP ST TSAT "
                    "PSAT MELT Q)")
      ->required();
  // The parser can only ask for three or four values. Which of the two a table needs depends on
  // its kind, and table_request decides that.
  table->add_option("VALUES", o.values, "[FIXED] FROM TO STEP (no FIXED for tsat, psat, melt)")->expected(3, 4)->required();
  add_output_options(*table, o.output);
  table->add_flag("--multiply", o.multiply, "pressure steps multiply by STEP instead of adding it");
  table->add_option("--plot", o.plot, "also draw the rows as a curve into FILE (SVG); needs --y")->type_name("FILE");
  table->add_option("--y", o.plot_y, "the property of the plot's vertical axis, a name as --props takes")->type_name("PROP");
  table->add_option("--x", o.plot_x, "the property of its horizontal axis (default: the table's running variable)")
      ->type_name("PROP");
  table->footer(
      "Example: norvante table nitrogen isobar 0.101325 70 300 10\n"
      "         norvante table nitrogen isobar 1 70 300 10 --plot isobar.svg --y D");
  // Set on this command alone. usage_error fetches it again from the command, so error messages
  // show the same usage line as the help.
  table->formatter(std::make_shared<TableFormatter>());
  return table;
}

// Reads with the same rules as the rows of calc, so "+5" is accepted and "5K" or "inf" is not.
// `what` names the value in the message.
double table_number(const std::string& text, std::string_view what) {
  const std::optional<double> x = read_number(text);
  if (!x) throw UsageError(std::string(what) + " is not a number: \"" + text + "\"");
  return *x;
}

TableRequest table_request(const TableOptions& o) {
  const std::optional<TablePath> path = table_path_from_name(o.kind);
  if (!path) {
    throw UsageError("unknown table \"" + o.kind +
                     "\"; the tables are isobar isotherm isochore isenthalp isentrope tsat psat melt isopleth");
  }
  // An isobar needs its pressure as FIXED and so takes four values; tsat has nothing to fix and
  // takes three.
  const std::size_t count = has_fixed_value(*path) ? 4 : 3;
  if (o.values.size() != count) {
    throw UsageError("the " + std::string(table_path_name(*path)) + " table takes " +
                     (count == 4 ? "FIXED FROM TO STEP" : "FROM TO STEP"));
  }
  // Multiplied steps are accepted only where pressure is the running variable; an isobar, which
  // runs over temperature, is refused with --multiply.
  if (o.multiply && running_quantity(*path) != Quantity::PRESSURE) {
    throw UsageError("--multiply is for the tables on pressure steps");
  }
  TableRequest request;
  request.path = *path;
  // The index moves the later values up by one when FIXED is there: "0.101325 70 300 10" gives
  // fixed 0.101325, from 70, to 300 and step 10, while "70 120 10" starts at FROM and leaves
  // `fixed` as TableRequest set it.
  std::size_t i = 0;
  if (count == 4) request.fixed = table_number(o.values[i++], "FIXED");
  request.from = table_number(o.values[i++], "FROM");
  request.to = table_number(o.values[i++], "TO");
  request.step = table_number(o.values[i], "STEP");
  request.multiply = o.multiply;
  return request;
}

// The plot's properties: --y, and --x or the running variable; none
// without --plot.
struct PlotAxes {
  Variable x, y;
};

// `option` serves only the message, to tell a bad --x from a bad --y.
Variable plot_property(const std::string& name, const char* option) {
  const std::optional<Variable> v = property_from_name(name);
  if (!v) throw UsageError("unknown property \"" + name + "\" for " + option);
  return *v;
}

std::optional<PlotAxes> plot_axes(const TableOptions& o, TablePath path) {
  if (o.plot.empty()) {
    // Axes without a plot are refused rather than ignored, so a forgotten --plot is noticed.
    if (!o.plot_x.empty() || !o.plot_y.empty()) throw UsageError("--x and --y are for --plot");
    return std::nullopt;
  }
  if (o.plot_y.empty()) throw UsageError("--plot needs --y PROP");
  // The default horizontal axis follows the table's steps: temperature for an isobar, pressure
  // where the table runs over pressure. Every running quantity other than pressure is taken as
  // temperature.
  const Variable running = running_quantity(path) == Quantity::PRESSURE ? Variable::PRESSURE : Variable::TEMPERATURE;
  return PlotAxes{o.plot_x.empty() ? running : plot_property(o.plot_x, "--x"), plot_property(o.plot_y, "--y")};
}

// The request and the axes are checked before the fluid is loaded, and all rows are computed
// before the output is opened. A refused table therefore leaves an existing output file as it was.
int run_table(const TableOptions& o, std::ostream& out, std::ostream& err) {
  const TableRequest request = table_request(o);
  const std::optional<PlotAxes> axes = plot_axes(o, request.path);
  const std::vector<Variable> properties = properties_of(o.output);
  Fluid fluid = load_fluid(o.fluid, o.output);
  const StateColumns columns({properties, o.output.saturation}, fluid.units());
  std::vector<TableRow> rows;
  try {
    rows = fluid.table(request);
  } catch (const StateError& e) {
    // A refusal is a result of the computation, not a wrong command line: it gets status 1 and no
    // usage line.
    err << "norvante: the table is refused: " << table_refusal_words(e.rejection(), request, fluid.units()) << "\n";
    return EXIT_SOME_REJECTED;
  }
  Destination destination(o.output.output, out);
  destination.stream() << table_text(rows, columns, format_of(o.output));
  destination.finish();
  // The table is complete and flushed before the plot file is opened, so it is kept even if the
  // plot cannot be written.
  if (axes) {
    Destination plot_file(o.plot, out, "plot");  // o.plot is never empty here
    plot_file.stream() << diagram::render_svg(table_plot(rows, request, axes->x, axes->y, fluid.info(), fluid.units()));
    plot_file.finish();
  }
  return EXIT_ALL_OK;
}

// -------------------------------------------------------------- diagram

struct DiagramOptions {
  OutputOptions output;
  std::string fluid, kind;
};

CLI::App* add_diagram(CLI::App& app, DiagramOptions& o) {
  CLI::App* diagram = app.add_subcommand("diagram", "a phase diagram of a fluid as SVG: Ph, Ts, PT or Trho");
  diagram->add_option("FLUID", o.fluid, "fluid: name, alias, file name or path of a reference file")->required();
  diagram->add_option("KIND", o.kind,
                      "Ph (log pressure against enthalpy), Ts (temperature against entropy), PT (log pressure "
                      "against temperature, with the melting line), Trho (temperature against density)")
      ->required();
  add_fluid_options(*diagram, o.output);
  diagram->add_option("-o,--output", o.output.output, "write the SVG to FILE instead of the standard output")
      ->type_name("FILE");
  diagram->footer(
      "The saturation dome (bubble and dew lines where they differ), the critical and triple points, lines of "
      "constant quality and labelled isolines, over the fluid's range.\n"
      "Example: norvante diagram nitrogen Ph --output nitrogen-Ph.svg");
  return diagram;
}

int run_diagram(const DiagramOptions& o, std::ostream& out) {
  const std::optional<diagram::DiagramKind> kind = diagram::diagram_kind_from_name(o.kind);
  if (!kind) {
    throw UsageError("unknown diagram \"" + o.kind + "\"; the diagrams are " + std::string(diagram::diagram_kind_names()));
  }
  Fluid fluid = load_fluid(o.fluid, o.output);
  // Rendered to a string before the output is opened: if the diagram cannot be computed, the
  // exception leaves an existing file untouched.
  const std::string svg = diagram::render_svg(diagram::phase_diagram(fluid, *kind));
  Destination destination(o.output.output, out);
  destination.stream() << svg;
  destination.finish();
  return EXIT_ALL_OK;
}

// ------------------------------------------------------- fluids and info

struct ListingOptions {
  OutputOptions output;
  std::string fluid;
};

// Needs only the units, since fluids_text goes through the shipped fluids itself; `o.fluid` stays
// empty for this command.
int run_fluids(const ListingOptions& o, std::ostream& out) {
  const Units units = units_of(o.output);
  Destination destination(o.output.output, out);
  destination.stream() << fluids_text(units, format_of(o.output));
  destination.finish();
  return EXIT_ALL_OK;
}

int run_info(const ListingOptions& o, std::ostream& out) {
  const Fluid fluid = load_fluid(o.fluid, o.output);
  Destination destination(o.output.output, out);
  destination.stream() << info_text(fluid, format_of(o.output));
  destination.finish();
  return EXIT_ALL_OK;
}

void add_listing_options(CLI::App& command, ListingOptions& o) {
  add_fluid_options(command, o.output);
  command.add_option("--format", o.output.format, "csv or tsv")->check(CLI::IsMember({"csv", "tsv"}))->type_name("FORMAT")->capture_default_str();
  command.add_option("-o,--output", o.output.output, "write to FILE instead of the standard output")->type_name("FILE");
}

// The command that was being parsed when an error was found: the deepest
// selected subcommand, else the program.
const CLI::App& failing_command(const CLI::App& app) {
  // Without a filter CLI11 returns the subcommands met in the parse. The list is empty before a
  // parse, so an unknown first word gets the program's own usage line.
  const std::vector<CLI::App*> selected = app.get_subcommands();
  return selected.empty() ? app : *selected.front();
}

// Returns the exit status, so that a caller can print and return in one statement.
int usage_error(const CLI::App& app, const std::string& message, std::ostream& err) {
  const CLI::App& command = failing_command(app);
  // Only the program itself has no parent; a command is shown with the program's name in front, as
  // "norvante calc".
  const std::string name = command.get_parent() ? "norvante " + command.get_name() : "norvante";
  // make_usage belongs to CLI::Formatter, while the command hands out its formatter as the base
  // type, hence the cast. For table this yields TableFormatter with its own wording of VALUES; a
  // formatter of another kind falls back to the plain one.
  const auto own = std::dynamic_pointer_cast<const CLI::Formatter>(command.get_formatter());
  const CLI::Formatter plain;
  const CLI::Formatter& formatter = own ? *own : plain;
  err << "norvante: error: " << message << "\n" << formatter.make_usage(&command, name);
  return EXIT_USAGE;
}

// What is wrong with a first word that is neither a command nor an
// option of the program, if it is one.
std::optional<std::string> unknown_first_word(const CLI::App& app, int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  const std::string first = argv[1];
  // The filter that accepts everything is needed: without it the list would hold only parsed
  // commands, and nothing has been parsed yet.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (command->get_name() == first) return std::nullopt;
  }
  // An empty word counts as a mistaken command, and testing for it first keeps first[0]
  // meaningful. "clac" is reported as an unknown command, "-x" as an unknown option.
  if (first.empty() || first[0] != '-') {
    return "unknown command \"" + first + "\"; the commands are calc, table, diagram, fluids, info";
  }
  // Must list every option of the program itself. One registered on `app` but missing here would
  // be refused before the parser saw it.
  for (const char* known : {"-h", "--help", "-V", "--version"}) {
    if (first == known) return std::nullopt;
  }
  return "unknown option \"" + first + "\"";
}

}  // namespace

// The options structs are declared here because the parser writes into them and the run functions
// read them afterwards. All commands must be registered before unknown_first_word, which compares
// the first word with their names.
int run_command_line(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                     bool err_is_terminal) {
  CLI::App app("NORVANTE: thermodynamic and transport properties of pure fluids from reference equations of "
               "state.\nWithout arguments: the interactive program.",
               "norvante");
  bool version = false;
  app.add_flag("-V,--version", version, "print the program's version and exit");
  // Exactly one command is required, so parse throws when there is none; the handling of --version
  // below depends on this.
  app.require_subcommand(1, 1);
  app.footer("Run 'norvante COMMAND --help' for the options of a command.");

  CalcOptions calc_options;
  CLI::App* calc = add_calc(app, calc_options);
  TableOptions table_options;
  CLI::App* table = add_table(app, table_options);
  DiagramOptions diagram_options;
  CLI::App* diagram = add_diagram(app, diagram_options);
  ListingOptions fluids_options;
  CLI::App* fluids = app.add_subcommand("fluids", "the shipped fluids, one row each");
  add_listing_options(*fluids, fluids_options);
  ListingOptions info_options;
  CLI::App* info = app.add_subcommand("info", "what one fluid is, its range and its equations' references");
  info->add_option("FLUID", info_options.fluid, "fluid: name, alias, file name or path of a reference file")->required();
  add_listing_options(*info, info_options);

  // The parser would only say that a command is missing: name the word.
  if (const std::optional<std::string> word = unknown_first_word(app, argc, argv)) {
    return usage_error(app, *word, err);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // The help requests derive from ParseError, so they must be caught before it, or asking for
    // help would be reported as a usage error. app.exit prints the help to `out` and returns 0.
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    // "norvante -V" names no command, so parse ends in an error, but the flag has been stored by
    // then. The version is printed in place of that error.
    if (version) {
      out << "norvante " NORVANTE_VERSION "\n";
      return EXIT_ALL_OK;
    }
    return usage_error(app, e.what(), err);
  }

  try {
    if (calc->parsed()) return run_calc(calc_options, in, out, err, err_is_terminal);
    if (table->parsed()) return run_table(table_options, out, err);
    if (diagram->parsed()) return run_diagram(diagram_options, out);
    if (fluids->parsed()) return run_fluids(fluids_options, out);
    if (info->parsed()) return run_info(info_options, out);
  } catch (const UsageError& e) {
    // UsageError is a std::exception too and has to come before the general handler, which prints
    // no usage line.
    return usage_error(app, e.what(), err);
  } catch (const FluidNotFound& e) {
    return usage_error(app, e.what(), err);
  } catch (const std::exception& e) {
    // A fluid file that cannot be read, output that cannot be written.
    err << "norvante: " << e.what() << "\n";
    return EXIT_USAGE;
  }
  // Reached only if no command was parsed, which require_subcommand rules out; it gives the
  // function a result on every path.
  return EXIT_USAGE;
}

}  // namespace norvante::cli
