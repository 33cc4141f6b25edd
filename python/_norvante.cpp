// The extension module behind the Python package norvante: the library's
// Fluid, State and compute_states, and its exceptions as Python ones.  The
// package (python/norvante/__init__.py) builds the Pythonic interface on
// these; nothing here computes a property of its own.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "norvante/norvante.hpp"

namespace py = pybind11;
using namespace norvante;

namespace {

// The Python exception classes, made at import (see make_exceptions).
struct Exceptions {
  // Owned references, empty until make_exceptions fills them. They are shared by make_exceptions,
  // which writes them once at import, and translate, which reads them for each failure.
  py::object error, fluid_not_found, file_error, unit_error, undefined_property, out_of_range, no_solution, solid;
};
Exceptions& exceptions() {
  // A plain static object would release its Python references at process exit, when the
  // interpreter may already be gone.
  static Exceptions* e = new Exceptions();  // lives as long as the interpreter: never destroyed
  return *e;
}

// Makes one exception class, puts it in the module as `name` and returns a reference for
// Exceptions to keep. The class is qualified as "norvante.Error" and the like, so a traceback
// shows the package rather than the extension module.
py::object new_exception(py::module_& m, const char* name, py::handle base, const char* doc) {
  const std::string qualified = std::string("norvante.") + name;
  PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base.ptr(), nullptr);
  // A null result means Python has already set its error indicator; error_already_set takes that
  // error over and carries it through the C++ frames.
  if (type == nullptr) throw py::error_already_set();
  // The call returned a new reference, so it is stolen here; borrowing it would leave one count
  // too many.
  py::object t = py::reinterpret_steal<py::object>(type);
  m.attr(name) = t;
  return t;
}

// The order matters: a base class must exist before a class derived from it, so Error comes first
// and NoSolution before Solid.
void make_exceptions(py::module_& m) {
  Exceptions& e = exceptions();
  e.error = new_exception(m, "Error", PyExc_Exception, "Every failure the library reports.");
  e.fluid_not_found = new_exception(m, "FluidNotFound", e.error,
                                    "No shipped fluid of that name and no reference file at that path; "
                                    "`shipped` lists the shipped fluids.");
  e.file_error = new_exception(m, "FileError", e.error,
                               "A reference file that cannot be read: the message names the file, the line and the cause.");
  e.unit_error = new_exception(m, "UnitError", e.error, "A unit name that is not known for its quantity.");
  e.undefined_property = new_exception(m, "UndefinedProperty", e.error,
                                       "A property that has no value at this state (the heat capacities of a "
                                       "two-phase state, a transport property without a correlation, ...).");
  e.out_of_range = new_exception(m, "OutOfRange", e.error,
                                 "An input value outside the fluid's range: `input` (1 or 2) names it, "
                                 "`lower` and `upper` give the range in the fluid's units.");
  e.no_solution = new_exception(m, "NoSolution", e.error,
                                "The values give no state of the fluid (outside its region, not found, "
                                "or a quality asked of a fluid with distinct bubble and dew lines).");
  // Derived from NoSolution, so Python code that catches NoSolution catches a solid state too.
  e.solid = new_exception(m, "Solid", e.no_solution, "The state lies beyond the melting line: a solid.");
}

// Raises `type` with the message and the attributes given.
void raise(const py::object& type, const char* message, const py::dict& attributes = {}) {
  // The instance is built by hand, rather than left to PyErr_SetString, so that attributes can be
  // put on it before it is raised. Nothing is thrown for the raise itself: the error indicator is
  // set and control returns to the translator's caller.
  py::object instance = type(message);
  for (auto item : attributes) instance.attr(item.first) = item.second;
  PyErr_SetObject(type.ptr(), instance.ptr());
}

// Walked at import to fill the module's REJECTION_KINDS, so a kind left out of this array has no
// entry there for its row status.
constexpr RejectionKind REJECTION_KINDS[] = {RejectionKind::INPUT_OUT_OF_RANGE, RejectionKind::SOLID,
                                              RejectionKind::NO_STATE, RejectionKind::QUALITY_UNDEFINED,
                                              RejectionKind::TOO_MANY_ROWS};
// The position here becomes the index in PHASE_NAMES, so the order must agree with the phase
// numbers that compute returns.
constexpr Phase PHASES[] = {Phase::LIQUID, Phase::VAPOR, Phase::SUPERCRITICAL, Phase::TWO_PHASE};

// The `kind` of a raised rejection, and the words of its row status.
const char* kind_name(RejectionKind kind) {
  switch (kind) {
    case RejectionKind::INPUT_OUT_OF_RANGE: return "input out of range";
    case RejectionKind::SOLID: return "solid";
    case RejectionKind::NO_STATE: return "no state";
    case RejectionKind::QUALITY_UNDEFINED: return "quality undefined";
    case RejectionKind::TOO_MANY_ROWS: return "too many rows";
  }
  // Reached only by a value that matches no case above.
  return "rejected";
}

// Turns a C++ exception of the library into the matching Python one. The exception is rethrown so
// that the handlers can sort it by type; one that matches none of them, such as py::value_error,
// leaves this function and pybind11 hands it to the next translator.
void translate(std::exception_ptr failure) {
  const Exceptions& e = exceptions();
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const StateError& x) {
    const Rejection& r = x.rejection();
    py::dict a;
    a["kind"] = kind_name(r.kind);
    // The same number that keys REJECTION_KINDS, so a raised rejection and a rejected row of
    // compute can be described alike.
    a["status"] = row_status(r.kind);
    // Only this kind gets `input`, `lower` and `upper`; on the other exceptions these attributes
    // do not exist.
    if (r.kind == RejectionKind::INPUT_OUT_OF_RANGE) {
      a["input"] = r.input;
      a["lower"] = r.lower;
      a["upper"] = r.upper;
      raise(e.out_of_range, x.what(), a);
    } else {
      // Every kind but SOLID and the range case ends up as NoSolution; `kind` and `status` tell
      // them apart.
      raise(r.kind == RejectionKind::SOLID ? e.solid : e.no_solution, x.what(), a);
    }
  } catch (const FluidNotFound& x) {
    py::dict a;
    a["shipped"] = py::cast(x.shipped());
    raise(e.fluid_not_found, x.what(), a);
  } catch (const FluidFileError& x) {
    raise(e.file_error, x.what());
  } catch (const UnitError& x) {
    raise(e.unit_error, x.what());
  } catch (const UndefinedProperty& x) {
    raise(e.undefined_property, x.what());
  } catch (const Error& x) {
    // Handlers are tried in the order written, so the general Error stands last: placed earlier,
    // it would also take each type derived from it.
    raise(e.error, x.what());
  }
}

std::string lower(std::string_view text) {
  std::string out;
  // std::tolower is undefined for negative values other than EOF, and a char above 0x7F may be
  // negative; hence the step through unsigned char.
  for (const char ch : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  return out;
}

// Unlike quantity and system names, the code is passed on as given, without lowering its case
// here.
Input input_of(const std::string& code) {
  const std::optional<Input> input = input_from_code(code);
  if (!input) {
    throw py::value_error("no input pair \"" + code + "\": PT, PD, PH, PS, TD, TS, DH, DS, TSAT, PSAT, TX, PX or DSAT");
  }
  return *input;
}

// In the order of the Quantity enumerators, because quantity_of casts the index: "volume" is at
// index 3, which is Quantity::VOLUME. A new quantity needs its name at the same position; a
// missing entry would be a null pointer in the comparison there.
constexpr const char* QUANTITY_NAMES[NUM_QUANTITIES] = {
    "pressure", "temperature", "density", "volume", "energy", "entropy", "speed", "viscosity",
    "thermal_conductivity", "surface_tension"};

Quantity quantity_of(const std::string& name) {
  // Only the case is evened out: "Thermal_Conductivity" is found, "thermal conductivity" with a
  // blank is not.
  const std::string n = lower(name);
  for (int q = 0; q < NUM_QUANTITIES; ++q) {
    if (n == QUANTITY_NAMES[q]) return static_cast<Quantity>(q);
  }
  throw py::value_error("no quantity \"" + name + "\": pressure, temperature, density, volume, energy, entropy, "
                        "speed, viscosity, thermal_conductivity or surface_tension");
}

// A unit system by its name: the command line's names, with "SI" (the
// default of the package) the SI base units.
Units units_of_system(const std::string& name) {
  std::string n = lower(name);
  // Underscores and blanks count as hyphens, so "SI_Base Mass" becomes "si-base-mass".
  for (char& ch : n) {
    if (ch == '_' || ch == ' ') ch = '-';
  }
  if (n == "si" || n == "si-base") return Units::si();
  if (n == "si-base-mass") return Units::si_mass();
  if (n == "si-molar") return Units::system(UnitSystem::SI_MOLAR);
  if (n == "si-mass") return Units::system(UnitSystem::SI_MASS);
  if (n == "engineering") return Units::system(UnitSystem::ENGINEERING);
  if (n == "dimensionless") return Units::system(UnitSystem::DIMENSIONLESS);
  // The library's own Error, which translate raises as norvante.Error, whereas an unknown quantity
  // or input pair gives a ValueError.
  throw Error("no unit system \"" + name + "\": SI (or si-base), si-base-mass, si-molar, si-mass, engineering or "
              "dimensionless");
}

// A NumPy array that owns a vector's storage, without a copy.
template <class T>
py::array_t<T> as_array(std::vector<T>&& values) {
  // The vector moves to the heap so that its storage can outlive this call; the capsule deletes it
  // when the last array or view that refers to it is gone.
  auto* held = new std::vector<T>(std::move(values));
  py::capsule owner(held, [](void* p) { delete static_cast<std::vector<T>*>(p); });
  // Passing `owner` as the base makes NumPy refer to the storage; without a base, pybind11 would
  // copy the data. The stride is in bytes.
  return py::array_t<T>({held->size()}, {sizeof(T)}, held->data(), owner);
}

Variable variable_of(int number) {
  // Checked before the cast, as numbers start at 1: both 0 and NUM_VARIABLES + 1 give a
  // ValueError.
  if (number < 1 || number > NUM_VARIABLES) throw py::value_error("no output variable " + std::to_string(number));
  return static_cast<Variable>(number);
}

// Keeps the order and any duplicates; the first number out of range ends the whole call.
std::vector<Variable> variables_of(const std::vector<int>& numbers) {
  std::vector<Variable> out;
  for (const int n : numbers) out.push_back(variable_of(n));
  return out;
}

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// compute_states over NumPy arrays, the interpreter free meanwhile.
py::dict compute(const Fluid& fluid, const std::string& code, const DoubleArray& a, const std::optional<DoubleArray>& b,
                 const std::vector<int>& numbers, unsigned threads) {
  const Input input = input_of(code);
  const std::vector<Variable> variables = variables_of(numbers);
  // The shape of `b` is checked even for an input of one value, which then makes no use of it.
  if (a.ndim() != 1 || (b && b->ndim() != 1)) throw py::value_error("the values must be one-dimensional");
  // The spans look straight into the arrays' memory. That needs contiguous doubles, which
  // DoubleArray ensures: a stepped slice or an integer array arrives as a converted copy.
  const std::span<const double> first(a.data(), static_cast<std::size_t>(a.size()));
  std::span<const double> second;
  if (input_value_count(input) == 2) {
    if (!b) throw py::value_error(std::string(input_code(input)) + " takes two values a row");
    second = std::span<const double>(b->data(), static_cast<std::size_t>(b->size()));
  }
  // The threads copy this copy, made while the interpreter is held: another
  // Python thread may compute a state on `fluid` (which updates its
  // caches) while they run.
  const Fluid own = fluid;
  // Declared outside the block below, so the results outlive the release of the interpreter lock.
  StateColumns columns;
  {
    // No Python object may be touched until this goes out of scope. Its destructor takes the lock
    // back on an exception as well, so translate runs with the lock held.
    py::gil_scoped_release free;
    columns = compute_states(own, input, first, second, variables, threads);
  }
  py::list values;
  for (std::vector<double>& column : columns.values) values.append(as_array(std::move(column)));
  py::list rejected_rows, messages;
  // The two lists run in parallel: messages[i] explains the row rejected_rows[i].
  for (const auto& [row, why] : columns.rejections) {
    rejected_rows.append(row);
    messages.append(why.message);
  }
  py::dict out;
  out["values"] = values;
  out["status"] = as_array(std::move(columns.status));
  out["phase"] = as_array(std::move(columns.phase));
  out["quality"] = as_array(std::move(columns.quality));
  out["rejected_rows"] = rejected_rows;
  out["messages"] = messages;
  return out;
}

py::dict correlation_dict(const PropertyCorrelation& c) {
  py::dict d;
  d["property"] = std::string(variable_name(c.property));
  d["method"] = c.method == CorrelationMethod::BUILT_IN                ? "built-in"
                : c.method == CorrelationMethod::REFERENCE_CORRELATION ? "reference correlation"
                                                                       : "corresponding states";
  d["summary"] = c.summary;
  d["publication"] = c.publication;
  d["uncertainty"] = c.uncertainty;
  // The tuple is lowest temperature, highest temperature, highest pressure; None stands for a
  // correlation that states no range.
  if (c.range) {
    d["range"] = py::make_tuple(c.range->min_temperature, c.range->max_temperature, c.range->max_pressure);
  } else {
    d["range"] = py::none();
  }
  return d;
}

py::dict info_dict(const Fluid& fluid) {
  const FluidInfo i = fluid.info();
  py::dict d;
  d["name"] = i.name;
  d["file"] = i.file;
  d["formula"] = i.formula;
  d["aliases"] = i.aliases;
  d["molar_mass"] = i.molar_mass;
  d["gas_constant"] = i.gas_constant;
  d["critical_temperature"] = i.critical_temperature;
  d["critical_pressure"] = i.critical_pressure;
  d["critical_density"] = i.critical_density;
  d["triple_temperature"] = i.triple_temperature;
  d["triple_pressure"] = i.triple_pressure;
  d["min_temperature"] = i.min_temperature;
  d["max_temperature"] = i.max_temperature;
  d["max_pressure"] = i.max_pressure;
  d["max_density"] = i.max_density;
  d["has_melting_line"] = i.has_melting_line;
  d["has_transport"] = i.has_transport;
  py::list correlations;
  for (const PropertyCorrelation& c : i.correlations) correlations.append(correlation_dict(c));
  d["correlations"] = correlations;
  py::list references;
  for (const FluidReference& r : i.references) references.append(py::make_tuple(r.what, r.text));
  d["references"] = references;
  return d;
}

}  // namespace

// The name must equal that of the built extension file, since Python looks for an init function
// derived from it.
PYBIND11_MODULE(_norvante, m) {
  m.doc() = "The compiled core of the norvante package: use the package, not this module.";
  // Must come before the translator can run, as translate calls the class objects made here.
  make_exceptions(m);
  // pybind11 tries the translator registered last first, so this one sees a failure before the
  // built-in ones.
  py::register_exception_translator(translate);

  py::dict kinds;  // row status -> the kind's words
  for (const RejectionKind kind : REJECTION_KINDS) kinds[py::int_(row_status(kind))] = kind_name(kind);
  m.attr("REJECTION_KINDS") = kinds;
  py::list phases;  // by the phase numbers of compute
  for (const Phase phase : PHASES) phases.append(std::string(phase_name(phase)));
  m.attr("PHASE_NAMES") = phases;

  m.def("shipped", &Fluid::shipped, "The names of the shipped fluids.");
  // An unknown name gives None here, while an unknown number raises ValueError in the functions
  // below.
  m.def("variable_number", [](const std::string& name) -> std::optional<int> {
    const std::optional<Variable> v = variable_from_name(name);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
  }, "The number (1 to 31) of an output variable by the library's name, or None.");
  m.def("variable_name", [](int number) { return std::string(variable_name(variable_of(number))); },
        "The library's short name of output variable `number`.");
  m.def("variable_unit", [](int number, const Units& units) {
    return variable_unit(variable_of(number), units);
  }, "The unit of output variable `number` in `units`.");
  m.def("input_value_count", [](const std::string& code) { return input_value_count(input_of(code)); },
        "1 for TSAT, PSAT and DSAT, else 2.");

  // Has no constructor in Python: an object starts from Units.system and is changed with `set`,
  // which returns None here rather than the object, so calls do not chain.
  py::class_<Units>(m, "Units", "Unit names for each quantity; see norvante.Units.")
      .def_static("system", &units_of_system, py::arg("name"))
      .def("set", [](Units& u, const std::string& quantity, const std::string& unit) {
        u.set(quantity_of(quantity), unit);
      }, py::arg("quantity"), py::arg("unit"))
      .def("name", [](const Units& u, const std::string& quantity) { return u.name(quantity_of(quantity)); },
           py::arg("quantity"))
      .def_property_readonly_static("quantities", [](py::object) {
        // A new list at each access, so changing it in Python has no effect on the names.
        std::vector<std::string> names(std::begin(QUANTITY_NAMES), std::end(QUANTITY_NAMES));
        return names;
      });

  py::class_<State>(m, "State", "One state as the library computes it; see norvante.State.")
      .def("find", [](const State& s, int number) { return s.find(variable_of(number)); }, py::arg("number"),
           "Output variable `number`, or None where it has no value.")
      .def("get", [](const State& s, int number) { return s.get(variable_of(number)); },
           py::arg("number"), "Output variable `number`; UndefinedProperty where it has no value.")
      .def("outside_correlation_range", [](const State& s, int number) {
        return s.outside_correlation_range(variable_of(number));
      })
      .def_property_readonly("phase", [](const State& s) { return std::string(phase_name(s.phase())); })
      .def_property_readonly("saturated", &State::saturated)
      .def_property_readonly("quality", &State::quality)
      .def_property_readonly("liquid", [](const State& s) -> std::optional<State> {
        // A null pointer becomes None. Otherwise the state is copied, so the Python object does
        // not depend on the life of the one it came from.
        if (s.liquid() == nullptr) return std::nullopt;
        return *s.liquid();
      })
      .def_property_readonly("vapor", [](const State& s) -> std::optional<State> {
        if (s.vapor() == nullptr) return std::nullopt;
        return *s.vapor();
      });

  // `state` works on the fluid itself and keeps the interpreter lock, while `compute` works on a
  // copy without it. `b` defaults to 0.0 so that pairs of one value, such as TSAT, can be called
  // with `a` alone.
  py::class_<Fluid>(m, "Fluid", "The library's fluid; see norvante.Fluid.")
      .def(py::init(&Fluid::load), py::arg("name"), py::arg("units"))
      .def("state", [](Fluid& f, const std::string& code, double a, double b) { return f.state(input_of(code), a, b); },
           py::arg("pair"), py::arg("a"), py::arg("b") = 0.0)
      .def("compute", &compute, py::arg("pair"), py::arg("a"), py::arg("b"), py::arg("variables"),
           py::arg("threads"))
      .def("info", &info_dict)
      .def_property("units", &Fluid::units, &Fluid::set_units)
      .def_property("ideal_gas", &Fluid::ideal_gas, &Fluid::set_ideal_gas);
}
