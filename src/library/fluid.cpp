#include "norvante/fluid.hpp"

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "library/conversion.hpp"
#include "library/references.hpp"
#include "fluid/shipped_names.hpp"
#include "paths/table_range.hpp"
#include "state/output_variables.hpp"
#include "state/point_solver.hpp"
#include "state/range_gate.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "transport/surface_tension.hpp"
#include "transport/transport_catalog.hpp"

namespace norvante {

namespace {

// The reader asks for another name when it finds no file; the library has
// nobody to ask, so the question ends the load as "not found".
struct NameNotFound {};
struct NoOneToAsk final : LineSource {
  std::string read_line() override { throw NameNotFound{}; }
};

// A name that the reader would take for one of its prefixes ("-" loads
// without the derivations, "R-" is looked up without its hyphen) is a path
// of the caller's: it is handed on as a path in the current folder.
std::string literal_path(const std::string& name) {
  const bool dash = !name.empty() && name[0] == '-';
  const bool r_dash = name.size() >= 2 && (name[0] == 'R' || name[0] == 'r') && name[1] == '-';
  return dash || r_dash ? "./" + name : name;
}

// The file the reader opened for `name`: the name itself when it was
// looked up as given and is a file, else the first installation place that
// holds it, as the reader searches.
std::filesystem::path opened_file(const std::string& name, ReferenceSearch search) {
  std::error_code error;
  if (search == ReferenceSearch::GivenNameFirst && std::filesystem::is_regular_file(name, error)) {
    return std::filesystem::absolute(name, error);
  }
  for (const std::filesystem::path& place : installation_places()) {
    if (std::filesystem::is_regular_file(place / name, error)) return place / name;
  }
  return name;
}

// The reader's words for a file it could not read: what it said through
// the message sink (besides where it found the file), then its stop.
std::string reader_message(const RecordingSink& said, const Stop& stop) {
  std::string text;
  for (const RecordingSink::Line& line : said.lines) {
    const std::string_view record = line.record;
    if (record.find("Using reference file") != std::string_view::npos) continue;
    if (record == stop.what()) continue;
    text += std::string(record) + "\n";
  }
  return text + stop.what();
}

constexpr std::size_t index_of(Variable v) { return static_cast<std::size_t>(v) - 1; }

CorrelationMethod method_of(TransportMethod method) {
  switch (method) {
    case TransportMethod::BUILT_IN: return CorrelationMethod::BUILT_IN;
    case TransportMethod::REFERENCE_CORRELATION: return CorrelationMethod::REFERENCE_CORRELATION;
    case TransportMethod::CORRESPONDING_STATES: return CorrelationMethod::CORRESPONDING_STATES;
  }
  return CorrelationMethod::BUILT_IN;
}

// A property's correlation of the loaded fluid (none when it has none).
struct Correlated {
  Variable variable;
  const Correlation* correlation;
};

std::array<Correlated, 3> correlations_of(const FluidStore& fs) {
  return {{{Variable::VISCOSITY, viscosity_correlation(fs)},
           {Variable::THERMAL_CONDUCTIVITY, conductivity_correlation(fs)},
           {Variable::SURFACE_TENSION, surface_tension_correlation(fs)}}};
}

RejectionKind kind_of(Refusal refusal) {
  switch (refusal) {
    case Refusal::INPUT_RANGE: return RejectionKind::INPUT_OUT_OF_RANGE;
    case Refusal::SOLID: return RejectionKind::SOLID;
    case Refusal::NO_STATE:
    case Refusal::TWO_PHASE:
    case Refusal::ABOVE_PRESSURE_RANGE:
    case Refusal::ABOVE_DENSITY_RANGE: return RejectionKind::NO_STATE;
    case Refusal::QUALITY_UNDEFINED: return RejectionKind::QUALITY_UNDEFINED;
  }
  return RejectionKind::NO_STATE;
}

}  // namespace

struct Fluid::Impl {
  FluidStore store;
  NullSink quiet;
  Units units = Units::si();
  library::Conversion conversion;
  std::filesystem::path file;
  std::vector<FluidReference> references;
  const ShippedFluid* shipped = nullptr;  // none for a fluid loaded by path
  std::array<Correlated, 3> correlated{};          // chosen by the fluid's name at the load
  OutputValues values{};  // scratch of one evaluation, internal units

  Impl() { store.sink = &quiet; }
  // A copy has a store of its own that talks to its own sink.
  Impl(const Impl& other)
      : store(other.store),
        units(other.units),
        conversion(other.conversion),
        file(other.file),
        references(other.references),
        shipped(other.shipped),
        correlated(other.correlated) {
    store.sink = &quiet;
  }
  Impl& operator=(const Impl&) = delete;

  // ------------------------------------------------------------ states

  // The state's variables from the internal values, in the Fluid's units.
  // The evaluation gives a dielectric constant of 0 for a fluid without
  // its correlation: no value.
  void fill(State& s) const {
    for (std::size_t i = 0; i < NUM_VARIABLES; ++i) {
      const std::optional<double>& v = values[i];
      s.values_[i] = v ? std::optional<double>(*v * conversion.scale[i] - conversion.offset[i]) : std::nullopt;
    }
    std::optional<double>& dielectric = s.values_[static_cast<std::size_t>(Variable::DIELECTRIC_CONSTANT) - 1];
    if (dielectric && *dielectric == 0.0) dielectric.reset();
    mark_ranges(s);
  }

  // Marks the transport values computed outside the range of their
  // correlation, at the state's internal T (K) and P (MPa).
  void mark_ranges(State& s) const {
    s.outside_range_.fill(false);
    const std::optional<double>& T = values[index_of(Variable::TEMPERATURE)];
    const std::optional<double>& P = values[index_of(Variable::PRESSURE)];
    if (!T || !P) return;
    for (const Correlated& c : correlated) {
      const std::size_t i = index_of(c.variable);
      s.outside_range_[i] = c.correlation != nullptr && s.values_[i] && !in_correlation_range(*c.correlation, *T, *P);
    }
  }

  void evaluate(const OutputState& at) { values = evaluate_outputs(store, at); }

  void single(const PhaseState& at, State& s) {
    evaluate({.kind = OutputStateKind::SINGLE_PHASE, .T = at.T, .D = at.D, .P = at.P});
    fill(s);
    s.phase_ = library::single_phase(store.comp(), at.T, at.D);
  }

  // A saturated liquid or vapour, its energies from the saturation block.
  void saturated_side(const PhaseState& at, Phase phase, State& s) {
    evaluate({.kind = OutputStateKind::SATURATED, .T = at.T, .D = at.D, .P = at.P,
              .saturated_liquid = phase == Phase::LIQUID});
    fill(s);
    s.phase_ = phase;
    s.saturated_ = true;
  }

  // One saturated side (D = 0: none, its density beyond the range).
  std::shared_ptr<const State> side(const PhaseState& at, Phase phase) {
    if (at.D == 0) return nullptr;
    auto s = std::make_shared<State>();
    saturated_side(at, phase, *s);
    return s;
  }

  // A two-phase mixture, with its two saturated sides where they share T
  // and P (a pure fluid; the bubble and dew sides of air do not).
  void mixture(const OutputState& at, const PhaseState& liquid, const PhaseState& vapor, State& s) {
    evaluate(at);
    fill(s);
    s.phase_ = Phase::TWO_PHASE;
    s.quality_ = at.x;
    if (liquid.T == vapor.T && liquid.P == vapor.P) {
      s.liquid_ = side(liquid, Phase::LIQUID);
      s.vapor_ = side(vapor, Phase::VAPOR);
    }
  }

  // `given` is the density a DSAT input gave [mol/dm3]: the side it
  // belongs to is the state.
  State saturated(const PointResult& r, Input input, double given) {
    std::shared_ptr<const State> liquid = side(r.liquid, Phase::LIQUID);
    std::shared_ptr<const State> vapor = side(r.vapor, Phase::VAPOR);
    State s;
    if (input == Input::DSAT) {
      // The saturated state of the given density, with its partner.
      const bool is_liquid = given >= store.comp().DC && liquid;
      if (const std::shared_ptr<const State>& given = is_liquid ? liquid : vapor) s = *given;
    } else if (r.has_mixture && (r.quality == 0.0 || r.quality == 1.0)) {
      // A quality of 0 or 1 is the saturated liquid or vapour itself.
      if (const std::shared_ptr<const State>& given = r.quality == 0.0 ? liquid : vapor) s = *given;
      s.quality_ = r.quality;
    } else if (r.has_mixture) {
      const double D = mixture_density(r.liquid.D, r.vapor.D, r.quality);
      evaluate({.kind = OutputStateKind::TWO_PHASE, .T = r.vapor.T, .D = D, .P = r.vapor.P, .x = r.quality,
                .DL = r.liquid.D, .DV = r.vapor.D});
      fill(s);
      s.phase_ = Phase::TWO_PHASE;
      s.quality_ = r.quality;
    } else {
      // Both saturated states and no mixture between them (a saturation
      // temperature or pressure, or the dome of a fluid whose bubble and
      // dew states differ): the temperature and pressure where the two
      // sides share them.
      values.fill(std::nullopt);
      if (r.liquid.T == r.vapor.T) values[static_cast<std::size_t>(Variable::TEMPERATURE) - 1] = r.vapor.T;
      if (r.liquid.P == r.vapor.P) values[static_cast<std::size_t>(Variable::PRESSURE) - 1] = r.vapor.P;
      fill(s);
      s.phase_ = Phase::TWO_PHASE;
      s.saturated_ = input == Input::TSAT || input == Input::PSAT;
    }
    s.liquid_ = std::move(liquid);
    s.vapor_ = std::move(vapor);
    return s;
  }

  Rejection rejection(const PointResult& r, Input input) const {
    Rejection out;
    out.kind = kind_of(r.refusal);
    out.message = std::string(r.message);
    if (r.refusal == Refusal::INPUT_RANGE) {
      out.input = r.refused_input;
      const std::optional<Quantity> quantity = input_quantity(input, r.refused_input);
      out.lower = quantity ? conversion.to_user(*quantity, r.lower) : r.lower;
      out.upper = quantity ? conversion.to_user(*quantity, r.upper) : r.upper;
    }
    return out;
  }

  double to_internal(const std::optional<Quantity>& quantity, double value) const {
    return quantity ? conversion.to_internal(*quantity, value) : value;
  }

  // The state at the pair into `out`, or the rejection into `why`
  // (false).  One State is built in place: the path of Fluid::state
  // neither copies it nor allocates for a single phase.
  bool compute(Input input, double a, double b, State& out, Rejection& why) {
    // The vapour fraction, a number, and the value a one-value pair does
    // not take have no quantity: they pass as they are.
    const double ai = to_internal(input_quantity(input, 1), a);
    const double bi = to_internal(input_quantity(input, 2), b);
    try {
      store.IERR = 0;
      const PointResult r = solve_point(store, static_cast<InputPair>(input), ai, bi);
      switch (r.kind) {
        case PointKind::REJECTED: why = rejection(r, input); return false;
        case PointKind::SINGLE: single(r.single, out); return true;
        case PointKind::SATURATED: out = saturated(r, input, ai); return true;
      }
    } catch (const Stop& stop) {
      // A routine that would stop the program: this state has none.
      why.kind = RejectionKind::NO_STATE;
      why.message = stop.what();
      return false;
    }
    why = Rejection{};
    return false;
  }

  // ------------------------------------------------------------ tables

  // The row of a table as a State, appended to `rows`; an ordinary state
  // beyond the range has no row, as on the result lines.
  void add_row(const PathRow& row, std::vector<TableRow>& rows) {
    const OutputState& at = row.state;
    TableRow out;
    out.mark = mark_of(row.mark);
    switch (at.kind) {
      case OutputStateKind::SINGLE_PHASE: {
        const double P = at.P != 0 ? at.P : PFNDA(store, at.T, at.D);
        if (beyond_range(store.comp(), at.T, at.D, P)) return;
        single({at.T, at.D, P}, out.state);
        break;
      }
      case OutputStateKind::SATURATED:
        saturated_side({at.T, at.D, at.P}, row.mark == PathMark::LIQUID ? Phase::LIQUID : Phase::VAPOR, out.state);
        break;
      case OutputStateKind::TWO_PHASE:
        mixture(at, row.liquid, row.vapor, out.state);
        break;
    }
    rows.push_back(std::move(out));
  }

  static RowMark mark_of(PathMark mark) {
    switch (mark) {
      case PathMark::NONE: break;
      case PathMark::LIQUID: return RowMark::SATURATED_LIQUID;
      case PathMark::VAPOR: return RowMark::SATURATED_VAPOR;
      case PathMark::SOLID: return RowMark::MELTING_LINE;
    }
    return RowMark::NONE;
  }

  // Every row of a table, or the first refusal.
  struct RowCollector final : TableSink {
    explicit RowCollector(Impl& impl) : impl(impl) {}
    void row(const PathRow& r) override { impl.add_row(r, rows); }
    void refuse(const PathRefusal& r) override {
      if (!refusal) refusal = r;
    }
    Impl& impl;
    std::vector<TableRow> rows;
    std::optional<PathRefusal> refusal;
  };

  Rejection table_rejection(const PathRefusal& r, TablePath path) const {
    Rejection out;
    out.message = r.message;
    switch (r.kind) {
      case PathRefusalKind::FIXED_OUT_OF_RANGE: {
        out.kind = RejectionKind::INPUT_OUT_OF_RANGE;
        out.input = 1;
        const std::optional<Quantity> quantity = fixed_quantity(path);
        out.lower = quantity ? conversion.to_user(*quantity, r.lower) : r.lower;
        out.upper = quantity ? conversion.to_user(*quantity, r.upper) : r.upper;
        break;
      }
      case PathRefusalKind::TOO_MANY_ROWS: out.kind = RejectionKind::TOO_MANY_ROWS; break;
      case PathRefusalKind::NO_STATE: out.kind = RejectionKind::NO_STATE; break;
    }
    return out;
  }

  std::vector<TableRow> table(const TableRequest& q) {
    const auto kind = static_cast<PathKind>(q.path);
    const Quantity running = running_quantity(q.path);
    PathRequest request;
    request.kind = kind;
    request.MULT = q.multiply && pressure_steps(kind);
    request.fixed = to_internal(fixed_quantity(q.path), q.fixed);
    request.range.X1 = conversion.to_internal(running, q.from);
    request.range.X2 = conversion.to_internal(running, q.to);
    // The step is a difference of the running quantity (no offset), or a
    // factor.
    request.range.XINC = table_increment(q.step, conversion.of(running).factor, request.MULT);
    RowCollector sink(*this);
    PathContext ctx{store, sink, 0.0, conversion.of(Quantity::PRESSURE).factor};
    try {
      store.IERR = 0;
      produce_path_table(ctx, request);
    } catch (const Stop& stop) {
      // A routine that would stop the program: the path has no state there.
      Rejection why;
      why.kind = RejectionKind::NO_STATE;
      why.message = stop.what();
      throw StateError(std::move(why));
    }
    if (sink.refusal) throw StateError(table_rejection(*sink.refusal, q.path));
    return std::move(sink.rows);
  }
};

static_assert(NUM_OUTPUT_VARIABLES == NUM_VARIABLES, "one numbering of the output variables");
static_assert(static_cast<int>(Input::DSAT) == static_cast<int>(InputPair::DSAT), "one order of the input pairs");

Fluid::Fluid(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Fluid::Fluid(const Fluid& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Fluid& Fluid::operator=(const Fluid& other) {
  if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
  return *this;
}
Fluid::Fluid(Fluid&&) noexcept = default;
Fluid& Fluid::operator=(Fluid&&) noexcept = default;
Fluid::~Fluid() = default;

std::vector<std::string> Fluid::shipped() { return shipped_menu_names(); }

Fluid Fluid::load(const std::string& name, const Units& units) {
  auto impl = std::make_unique<Impl>();
  FluidStore& fs = impl->store;
  fs.IOUT = 0;
  fs.MSGON = false;

  const ShippedFluid* shipped_fluid = find_shipped(name);
  // A shipped fluid is always the shipped file, never a file of that name
  // in the current folder.
  const std::string file = shipped_fluid ? std::string(shipped_fluid->file) : literal_path(name);
  const ReferenceSearch search = shipped_fluid ? ReferenceSearch::InstallationOnly : ReferenceSearch::GivenNameFirst;

  RecordingSink said;
  fs.sink = &said;
  NoOneToAsk keyboard;
  try {
    READREF(fs, 1, file, keyboard, search);
  } catch (const NameNotFound&) {
    throw FluidNotFound(name, shipped());
  } catch (const Stop& stop) {
    throw FluidFileError(reader_message(said, stop));
  }
  fs.sink = &impl->quiet;
  if (!(fs.comp().TC > 0)) throw FluidFileError(" *** " + file + ": THE FILE DESCRIBES NO FLUID ***");

  impl->file = opened_file(file, search);
  impl->references = library::header_references(impl->file);
  impl->shipped = shipped_fluid;
  impl->correlated = correlations_of(fs);
  impl->units = units;
  impl->conversion = library::resolve_units(fs, units);
  return Fluid(std::move(impl));
}

State Fluid::state(Input input, double a, double b) {
  State s;
  Rejection why;
  if (!impl_->compute(input, a, b, s, why)) throw StateError(std::move(why));
  return s;
}

StateResult Fluid::try_state(Input input, double a, double b) {
  StateResult r{std::in_place_type<State>};
  Rejection why;
  if (!impl_->compute(input, a, b, std::get<State>(r), why)) r = std::move(why);
  return r;
}

std::vector<TableRow> Fluid::table(const TableRequest& request) { return impl_->table(request); }

const Units& Fluid::units() const { return impl_->units; }

void Fluid::set_units(const Units& units) {
  impl_->conversion = library::resolve_units(impl_->store, units);
  impl_->units = units;
}

bool Fluid::ideal_gas() const { return impl_->store.IDEAL; }
void Fluid::set_ideal_gas(bool on) { impl_->store.IDEAL = on; }

FluidInfo Fluid::info() const {
  const Component& c = impl_->store.comp();
  // Temperatures, pressures and densities in the Fluid's units; the molar
  // mass in kg/mol and the gas constant in J/(mol K).
  const library::Conversion& u = impl_->conversion;
  const auto T = [&](double K) { return u.to_user(Quantity::TEMPERATURE, K); };
  const auto P = [&](double MPa) { return u.to_user(Quantity::PRESSURE, MPa); };
  const auto D = [&](double mol_dm3) { return u.to_user(Quantity::DENSITY, mol_dm3); };
  FluidInfo i;
  i.name = std::string(c.FLNAME.trimmed());
  i.file = impl_->file.string();
  if (const ShippedFluid* shipped = impl_->shipped) {
    i.formula = std::string(shipped->formula);
    i.aliases = names_of(*shipped);
  }
  i.molar_mass = c.WM / 1000.0;
  i.gas_constant = c.R * 1e3;
  i.critical_temperature = T(c.TC);
  i.critical_pressure = P(c.PC);
  i.critical_density = D(c.DC);
  i.triple_temperature = T(c.TTRP);
  i.triple_pressure = P(c.PTRP);
  i.min_temperature = T(c.TMIN);
  i.max_temperature = T(c.TMAX);
  i.max_pressure = P(c.PMAX);
  i.max_density = D(c.DMAX);
  i.has_melting_line = c.IMELT == 1;
  for (const Correlated& c : impl_->correlated) {
    if (c.correlation == nullptr) continue;
    const Correlation& k = *c.correlation;
    PropertyCorrelation out;
    out.property = c.variable;
    out.method = method_of(k.method);
    out.summary = std::string(k.summary);
    out.publication = std::string(k.publication);
    out.uncertainty = std::string(k.uncertainty);
    if (k.range) out.range = CorrelationLimits{T(k.range->T_min), T(k.range->T_max), P(k.range->P_max)};
    i.correlations.push_back(std::move(out));
    if (c.variable != Variable::SURFACE_TENSION) i.has_transport = true;
  }
  i.references = impl_->references;
  return i;
}

}  // namespace norvante
