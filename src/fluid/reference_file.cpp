#include "fluid/reference_file.hpp"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "console/free_format.hpp"
#include "eos/ideal_gas.hpp"
#include "fluid/shipped_names.hpp"
#include "eos/ideal_series.hpp"
#include "eos/residual.hpp"
#include "phase/saturation_expansion.hpp"
#include "phase/validity_bounds.hpp"
#include "store/settings.hpp"
#include "store/stop.hpp"

namespace norvante {

namespace {

constexpr std::size_t RECORD_LENGTH = 80;  // significant characters of a line
constexpr std::string_view VERSION_MARK = ",v 3.4";

// Reads one line, without its line end, cut to 80 characters.
bool read_record(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > RECORD_LENGTH) line.resize(RECORD_LENGTH);
  return true;
}

std::string trim_right(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// A text of the file as a message shows it: control and other bytes that
// are not printable characters become "?".
std::string shown(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
  return out;
}

// The texts of the values of a record, as the free-format reader splits
// them (blanks and commas separate, a slash ends the record): for the
// messages only.
std::vector<std::string> value_texts(std::string_view line) {
  std::vector<std::string> texts;
  std::string text;
  auto flush = [&] {
    if (!text.empty()) texts.push_back(text);
    text.clear();
  };
  for (char ch : line) {
    if (ch == '/') break;
    if (ch == ' ' || ch == '\t' || ch == ',') flush();
    else text += ch;
  }
  flush();
  return texts;
}

std::string count_of(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The open reference file, with what the messages about it need.
class ReferenceReader {
 public:
  ReferenceReader(std::ifstream& in, RecordPosition at) : in_(in), at_(std::move(at)) {}

  const RecordPosition& position() const { return at_; }

  // The next data record (comments and blank lines skipped).
  std::string record(std::string_view what) { return NEXTREC(in_, at_, what); }

  // The next line read directly (term and keyword lines): nothing at the
  // end of the file.
  std::optional<std::string> direct_line() {
    std::string line;
    if (!read_record(in_, line)) return std::nullopt;
    ++at_.line;
    return line;
  }

  // A term line, read directly: the end of the file stops the load.
  std::string term_line(std::string_view what) {
    auto line = direct_line();
    if (!line) fail_after_end(what);
    return *line;
  }

  // The first `n` values of `line`, each a finite real (or an integer where
  // `integers` marks it), or the load stops naming the first bad value.
  std::vector<double> values(const std::string& line, int n, std::string_view what,
                             const std::vector<bool>& integers = {}) {
    FreeFormatReader reader(line);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
      const bool integer = static_cast<std::size_t>(i) < integers.size() && integers[static_cast<std::size_t>(i)];
      std::optional<double> value;
      if (integer) {
        if (const auto v = reader.integer()) value = *v;
      } else {
        value = reader.real();
      }
      if (!value || !std::isfinite(*value)) bad_value(line, i, n, integer, what);
      out.push_back(*value);
    }
    return out;
  }

  // An integer count or type from columns 1 to 15, blanks ignored.
  int column_integer(const std::string& line, std::string_view what) {
    std::string digits;
    for (char c : line.substr(0, std::min<std::size_t>(15, line.size())))
      if (c != ' ') digits += c;
    if (digits.empty()) return 0;
    const auto value = parse_integer(digits);
    if (!value) {
      std::string message(1, '"');
      message += shown(digits);
      message += "\" IN COLUMNS 1 TO 15 IS NOT AN INTEGER";
      fail(what, message);
    }
    return *value;
  }

  // A count of terms, refused when negative or above the capacity of the
  // store.
  int count(std::string_view what, int limit) {
    const int n = column_integer(record(what), what);
    if (n < 0) fail(what, std::to_string(n) + " IS NEGATIVE");
    if (n > limit) fail(what, std::to_string(n) + " IS ABOVE THE LIMIT OF " + std::to_string(limit));
    return n;
  }

  [[noreturn]] void fail(std::string_view what, std::string_view cause) const { record_stop(at_, what, cause); }

  // The file ended where a term line was expected.
  [[noreturn]] void fail_after_end(std::string_view what) const {
    RecordPosition next = at_;
    ++next.line;
    record_stop(next, what, "UNEXPECTED END OF FILE, THE FILE HAS ONLY " + count_of(at_.line, "LINE", "LINES"));
  }

 private:
  [[noreturn]] void bad_value(const std::string& line, int i, int n, bool integer, std::string_view what) const {
    const std::vector<std::string> texts = value_texts(line);
    const std::string expected = "EXPECTED " + count_of(n, "NUMBER", "NUMBERS");
    if (static_cast<std::size_t>(i) >= texts.size()) {
      fail(what, expected + ", THE LINE HOLDS " + std::to_string(texts.size()));
    }
    const std::string kind = integer ? "AN INTEGER" : "A FINITE NUMBER";
    fail(what, expected + ": VALUE " + std::to_string(i + 1) + ", \"" + shown(texts[static_cast<std::size_t>(i)]) +
                   "\", IS NOT " + kind);
  }

  std::ifstream& in_;
  RecordPosition at_;
};

// Opens `name` if it is a readable file (a folder is not).
bool open_file(std::ifstream& in, const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  in.open(path);
  return in.is_open();
}

// Opens `name` in the installation places, in order, and says which folder
// it came from; false when none holds it.
bool open_installed(FluidStore& fs, std::ifstream& in, const std::string& name) {
  for (const std::filesystem::path& place : installation_places()) {
    const std::filesystem::path path = place / name;
    if (!open_file(in, path)) continue;
    fs.message(" Using reference file from folder " + path.parent_path().lexically_normal().string() + ": " +
                   path.filename().string(),
               Echo::ConsoleOnly);
    return true;
  }
  return false;
}

// The menu fluid of a number typed at the re-enter prompt (the whole
// answer an integer of the fluids menu), or none.
std::optional<std::string> menu_fluid_of(std::string_view answer) {
  const std::size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const auto number = parse_integer(trim_right(answer.substr(first)));
  if (!number) return std::nullopt;
  const std::string_view listed = menu_fluid_file(*number);
  if (listed.empty()) return std::nullopt;
  return std::string(listed);
}

// Opens the file: the given name (unless the search is of the installation
// places only), then the installation places, then the shipped fluid of
// that name (its file, menu name or an alias, in any case); asks for
// another name until one opens.  At that question a fluids-menu number
// means that fluid, and an empty answer gives up (LoadAbandoned).
std::string open_reference(FluidStore& fs, std::ifstream& in, std::string name, LineSource& keyboard,
                           ReferenceSearch search) {
  while (true) {
    if (search == ReferenceSearch::GivenNameFirst && open_file(in, name)) return name;
    if (open_installed(fs, in, name)) return name;
    if (const ShippedFluid* shipped = find_shipped(name)) {
      const std::string file(shipped->file);
      if (open_installed(fs, in, file)) return file;
    }
    fs.message(" ERROR:  Fluid specific reference file not found: " + name, Echo::ConsoleOnly);
    fs.message(" Re-enter reference file name, including path: ", Echo::ConsoleOnly);
    std::string answer = keyboard.read_line();
    if (answer.size() > RECORD_LENGTH) answer.resize(RECORD_LENGTH);
    name = trim_right(answer);
    if (name.find_first_not_of(' ') == std::string::npos) throw LoadAbandoned{};
    if (const auto listed = menu_fluid_of(name)) {
      // A menu fluid is the shipped file, as at the fluids menu.
      name = *listed;
      search = ReferenceSearch::InstallationOnly;
      continue;
    }
    search = ReferenceSearch::GivenNameFirst;  // a re-entered name is a name of the user's
  }
}

// Clears what a load derives or selects, so that nothing of the previous
// fluid survives into the new one.
void reset_for_load(FluidStore& fs, Component& c) {
  fs.residual_cache.reset();
  fs.ideal_cache.reset();
  c.saturation_curves.reset();
  c.ideal_series.reset();
  c.IMELT = 0;
  c.TMLT = c.PMLT = c.DMLT = c.HMLT = c.SMLT = 0;
  c.PMLTMN = c.DMLTMN = 0;
  c.TSATUP = c.PSATUP = c.HSATUP = c.SSATUP = 0;
  c.TPDMAX = c.HPDMAX = c.SPDMAX = 0;
  c.DTPMAX = 0;
  c.DMINTX = c.DMINTN = 0;
  c.HTPMAX = c.STPMAX = 0;
  c.HLMIN = c.SLMIN = 0;
  c.DLTMIN = c.DVTMIN = c.PVTMIN = c.PLTMIN = 0;
  c.SLTMIN = c.SVTMIN = c.HLTMIN = c.HVTMIN = 0;
  c.ICP0 = c.IPVTYP = c.IPLTYP = c.IPMTYP = c.IDLTYP = c.IDVTYP = 0;
  fs.NCRIT = 0;
}

// Records 2 to 8: name, constants, range and reference state.
void read_fixed_records(ReferenceReader& r, Component& c, double& H0, double& S0) {
  c.FLNAME = r.record("FLUID NAME").substr(0, 25);

  constexpr std::string_view CRITICAL = "CRITICAL POINT: DC, PC, TC";
  const std::string critical = r.record(CRITICAL);
  const auto cp = r.values(critical, 3, CRITICAL);
  c.DC = cp[0];
  c.PC = cp[1];
  c.TC = cp[2];
  FreeFormatReader scale(critical);
  for (int i = 0; i < 3; ++i) scale.real();
  if (const auto itscal = scale.integer()) c.ITSCAL = *itscal;
  if (c.ITSCAL == 0) c.ITSCAL = 68;

  constexpr std::string_view TRIPLE = "TRIPLE POINT: PTRP, TTRP, MAXWELL FLAG, EOS TYPE";
  const auto tp = r.values(r.record(TRIPLE), 4, TRIPLE, {false, false, false, true});
  c.PTRP = tp[0];
  c.TTRP = tp[1];
  c.MAXFLG = tp[2];
  c.IEOS = static_cast<std::int32_t>(tp[3]);
  if (c.IEOS == 0) r.fail(TRIPLE, "EOS TYPE 0 NAMES NO EQUATION OF STATE");
  // Of the types from 10 up, only these have a form; the cubic ones take
  // their parameters from the critical point and the acentric factor.
  if (c.IEOS >= 10 && c.IEOS != 10 && c.IEOS != 11 && c.IEOS != 20) {
    r.fail(TRIPLE, "EOS TYPE " + std::to_string(c.IEOS) +
                       " IS NOT KNOWN: 10 IS PENG-ROBINSON, 11 SOAVE-REDLICH-KWONG, 20 HARD SPHERE");
  }
  // The switched polynomial has its region boundaries for two fluids only.
  if (c.IEOS == 5 && !has_switched_regions(c)) {
    r.fail(TRIPLE, "EOS TYPE 5, THE SWITCHED POLYNOMIAL, HAS REGION BOUNDARIES ONLY FOR XENON AND KRYPTON, NOT FOR \"" +
                       shown(trim_right(c.FLNAME.view())) + "\"");
  }

  constexpr std::string_view MOLAR = "MOLAR CONSTANTS: MOLAR MASS, GAS CONSTANT, ACENTRIC FACTOR";
  const auto molar = r.values(r.record(MOLAR), 3, MOLAR);
  c.WM = molar[0];
  c.R = molar[1];
  c.ACF = molar[2];
  c.DMIN = 1e-9;
  c.PMIN = 1e-6;

  constexpr std::string_view RANGE = "RANGE OF VALIDITY: DMAX, PMAX, TMAX, TMIN";
  const auto range = r.values(r.record(RANGE), 4, RANGE);
  c.DMAX = range[0];
  c.PMAX = range[1];
  c.TMAX = range[2];
  c.TMIN = range[3];

  constexpr std::string_view POINT = "REFERENCE POINT: P0, T0";
  const auto point = r.values(r.record(POINT), 2, POINT);
  c.P0 = point[0];
  c.T0 = point[1];

  constexpr std::string_view VALUES = "REFERENCE VALUES: H0, S0, SMIX";
  const auto values = r.values(r.record(VALUES), 3, VALUES);
  H0 = values[0];
  S0 = values[1];
  c.SMIX = values[2];
  c.H0R = H0;
  c.S0R = S0;
}

std::string term_name(std::string_view section, int k) { return std::string(section) + " " + std::to_string(k + 1); }

// The logarithmic polynomial (type 4) has one term line more than its
// count: the coefficient of ln(rho), whose other columns are not used.
constexpr int LOGARITHMIC_POLYNOMIAL = 4;
// The hard-sphere form (type 20) takes its a(T) and b(T) from six terms.
constexpr int HARD_SPHERE = 20;
constexpr int HARD_SPHERE_TERMS = 6;

// The residual terms: N, i, j, l (integer), gamma, and in the mixture form
// three integer tags.  Returns the line number of each term.
std::vector<int> read_terms(ReferenceReader& r, FluidStore& fs, Component& c) {
  const bool log_term = c.IEOS == LOGARITHMIC_POLYNOMIAL;
  c.NTERM = r.count("NUMBER OF TERMS", log_term ? MAX_TERMS - 1 : MAX_TERMS);
  if (c.IEOS == HARD_SPHERE && c.NTERM < HARD_SPHERE_TERMS) {
    r.fail("NUMBER OF TERMS", "THE HARD-SPHERE FORM NEEDS 6 TERMS, THE FILE HAS " + std::to_string(c.NTERM));
  }
  if (c.NTERM != 0 || log_term) r.record("SEPARATOR LINE BEFORE THE TERMS");
  c.XMOLE = 1.0;
  const bool mixture_form = fs.IXFORM != 0;
  const std::vector<bool> integers = {false, false, false, true, false, true, true, true};
  const int lines = c.NTERM + (log_term ? 1 : 0);
  std::vector<int> at;
  for (int k = 0; k < lines; ++k) {
    const std::string what = k < c.NTERM ? term_name("TERM", k) : "COEFFICIENT OF LN(RHO)";
    const std::string line = r.term_line(what);
    const auto v = r.values(line, mixture_form ? 8 : 5, what, integers);
    c.CN[k] = v[0];
    c.DI[k] = v[1];
    c.TJ[k] = v[2];
    c.LL[k] = static_cast<std::int32_t>(v[3]);
    c.GAM[k] = v[4];
    c.ITCOMP[k] = mixture_form ? static_cast<std::int32_t>(v[5]) : fs.ICOMP;
    c.ITAG2[k] = mixture_form ? static_cast<std::int32_t>(v[6]) : 0;
    c.ITAG3[k] = mixture_form ? static_cast<std::int32_t>(v[7]) : 0;
    at.push_back(r.position().line);
  }
  return at;
}

// The Martin-Hou form keeps its terms in fixed places by exponents.
void sort_martin_hou(const ReferenceReader& r, FluidStore& fs, const Component& c, const std::vector<int>& lines) {
  fs.MHJ0.fill(0.0);
  fs.MHJ1.fill(0.0);
  fs.MHL1.fill(0.0);
  fs.MHA10 = fs.MHA12 = fs.MHA13 = fs.MHGAM = 0.0;
  fs.MHA11 = 1.0;
  for (int k = 0; k < c.NTERM; ++k) {
    const double i = c.DI[k], j = c.TJ[k], N = c.CN[k];
    const int l = c.LL[k];
    if (i == 1 && j == 0) fs.MHA10 = N;
    else if (i == 1 && j == 1) fs.MHA11 = N;
    else if (i == 1 && j == 2) fs.MHA12 = N;
    else if (i == 1 && j == 3) fs.MHA13 = N;
    else {
      const long n = i == 0 ? 1 : std::lround(i);
      if (n < 1 || n > MAX_MH_TERMS) {
        RecordPosition at = r.position();
        at.line = lines[static_cast<std::size_t>(k)];
        record_stop(at, term_name("TERM", k),
                    "DELTA EXPONENT " + std::to_string(n) + " IS OUTSIDE 1 TO 8 OF THE MARTIN-HOU FORM");
      }
      const auto slot = static_cast<std::size_t>(n - 1);
      if (l == 1) {
        fs.MHL1[slot] = N;
        fs.MHGAM = c.GAM[k];
      } else if (j == 1) {
        fs.MHJ1[slot] = N;
      } else if (j == 0) {
        fs.MHJ0[slot] = N;
      }
    }
  }
}

// The equation types each section's routine evaluates; any other type
// would give no value (or stop a calculation later).
bool known_cp0_type(int t) { return (t >= 1 && t <= 7) || (t >= 30 && t <= 34) || t >= 100; }
bool known_vapour_pressure_type(int t) { return (t >= 1 && t <= 8) || t == 20 || t == 21; }
bool known_liquid_pressure_type(int t) { return t >= 1 && t <= 8; }
// The melting type whose rows come in pairs, two per piece of the curve.
constexpr int MELTING_PIECES_TYPE = 40;
bool known_melting_type(int t) {
  return (t >= 1 && t <= 7) || t == 20 || t == 30 || t == 31 || t == MELTING_PIECES_TYPE;
}
bool known_liquid_density_type(int t) { return (t >= 1 && t <= 4) || t == 20; }
bool known_vapour_density_type(int t) { return (t >= 1 && t <= 5) || (t >= 20 && t <= 22); }

// The type record of a section, refused when no routine evaluates it.
int section_type(ReferenceReader& r, std::string_view name, bool (*known)(int)) {
  const std::string what = std::string(name) + " EQUATION TYPE";
  const int type = r.column_integer(r.record(what), what);
  if (!known(type)) r.fail(what, "TYPE " + std::to_string(type) + " IS NOT AN EQUATION TYPE OF THIS SECTION");
  return type;
}

// An ancillary section: type, count and term lines of exponent and
// coefficient.  A type whose rows come in pairs (`paired_type`) needs an
// even count of at least 2.
void read_ancillary(ReferenceReader& r, std::int32_t& type, std::int32_t& count, AncArray& exps, AncArray& coefs,
                    std::string_view name, bool (*known)(int), int paired_type = 0) {
  const std::string what(name);
  type = section_type(r, name, known);
  const std::string count_name = "NUMBER OF " + what + " TERMS";
  count = r.count(count_name, MAX_ANC_TERMS);
  if (paired_type != 0 && type == paired_type && (count == 0 || count % 2 != 0)) {
    r.fail(count_name, std::to_string(count) + " IS NOT A POSITIVE EVEN NUMBER (TWO ROWS PER PIECE OF TYPE " +
                           std::to_string(type) + ")");
  }
  for (int k = 0; k < count; ++k) {
    const std::string term = term_name(what + " TERM", k);
    const auto v = r.values(r.term_line(term), 2, term);
    exps[k] = v[0];
    coefs[k] = v[1];
  }
}

void read_cp0(ReferenceReader& r, Component& c) {
  c.ICP0 = section_type(r, "CP0", known_cp0_type);
  c.NCP0 = r.count("NUMBER OF CP0 TERMS", MAX_CP0_TERMS);
  for (int k = 0; k < c.NCP0; ++k) {
    const std::string term = term_name("CP0 TERM", k);
    const auto v = r.values(r.term_line(term), 3, term);
    c.CP0A[k] = v[0];
    c.CP0B[k] = v[1];
    c.CP0C[k] = v[2];
  }
}

// The critical-region rows; stored only for the critical-region form
// (`keep`), read and checked in any case.
void read_critical_terms(ReferenceReader& r, FluidStore& fs, bool keep) {
  const int n = r.count("NUMBER OF CRITICAL REGION TERMS", MAX_CRIT_TERMS);
  for (int k = 0; k < n; ++k) {
    const std::string term = term_name("CRITICAL REGION TERM", k);
    const auto v = r.values(r.term_line(term), 7, term);
    if (!keep) continue;
    fs.CRALF[k] = v[0];
    fs.CRBET[k] = v[1];
    fs.CRGAM[k] = v[2];
    fs.CRDEL[k] = v[3];
    fs.CRETA[k] = v[4];
    fs.CRID[k] = v[5];
    fs.CRIT[k] = v[6];
  }
  if (keep) fs.NCRIT = n;
}

// A keyword line equals its keyword from column 1, trailing blanks allowed.
bool is_keyword(const std::string& line, std::string_view keyword) { return trim_right(line) == keyword; }

bool is_blank_or_comment(const std::string& line) {
  return (!line.empty() && line[0] == '#') || line.find_first_not_of(" \t") == std::string::npos;
}

void read_sections(ReferenceReader& r, FluidStore& fs, Component& c) {
  while (const auto line = r.direct_line()) {
    if (is_keyword(*line, "CP0")) read_cp0(r, c);
    else if (is_keyword(*line, "PV"))
      read_ancillary(r, c.IPVTYP, c.NPV, c.PVEXP, c.PVCOEF, "VAPOR PRESSURE", known_vapour_pressure_type);
    else if (is_keyword(*line, "PL"))
      read_ancillary(r, c.IPLTYP, c.NPL, c.PLEXP, c.PLCOEF, "LIQUID PRESSURE", known_liquid_pressure_type);
    else if (is_keyword(*line, "PM"))
      read_ancillary(r, c.IPMTYP, c.NPM, c.PMEXP, c.PMCOEF, "MELTING PRESSURE", known_melting_type,
                     MELTING_PIECES_TYPE);
    else if (is_keyword(*line, "DL"))
      read_ancillary(r, c.IDLTYP, c.NDL, c.DLEXP, c.DLCOEF, "LIQUID DENSITY", known_liquid_density_type);
    else if (is_keyword(*line, "DV"))
      read_ancillary(r, c.IDVTYP, c.NDV, c.DVEXP, c.DVCOEF, "VAPOR DENSITY", known_vapour_density_type);
    else if (is_keyword(*line, "CRITICAL TERMS")) read_critical_terms(r, fs, c.IEOS == 3);
    else if (!is_blank_or_comment(*line)) {
      r.fail("SECTION KEYWORD", "\"" + shown(trim_right(*line)) +
                                    "\" IS NOT A SECTION KEYWORD (CP0, PV, PL, PM, DL, DV, CRITICAL TERMS, "
                                    "IN UPPER CASE FROM COLUMN 1)");
    }
  }
}

// The sections the program needs of a fluid it uses: the ideal-gas heat
// capacity always, and below the critical temperature the vapour pressure
// and both saturated densities, which start every saturation and density
// search.  The liquid pressure (bubble line of a mixture), the melting line
// and the critical-region rows are optional.
void require_sections(const ReferenceReader& r, const Component& c) {
  RecordPosition end = r.position();
  auto missing = [&](std::string_view keyword, std::string_view why) {
    record_stop(end, "END OF THE SECTIONS",
                "THE FILE HAS NO \"" + std::string(keyword) + "\" SECTION; " + std::string(why));
  };
  if (c.ICP0 == 0) missing("CP0", "EVERY FLUID NEEDS ITS IDEAL-GAS HEAT CAPACITY");
  if (c.TMIN >= c.TC) return;
  if (c.IPVTYP == 0) missing("PV", "A FLUID WITH A SATURATION LINE NEEDS ITS VAPOR PRESSURE EQUATION");
  if (c.IDLTYP == 0) missing("DL", "A FLUID WITH A SATURATION LINE NEEDS ITS SATURATED LIQUID DENSITY EQUATION");
  if (c.IDVTYP == 0) missing("DV", "A FLUID WITH A SATURATION LINE NEEDS ITS SATURATED VAPOR DENSITY EQUATION");
}

}  // namespace

void record_stop(const RecordPosition& at, std::string_view what, std::string_view cause) {
  throw Stop(" *** " + at.file + ": LINE " + std::to_string(at.line) + " (" + std::string(what) + "): " +
             std::string(cause) + " ***");
}

std::optional<std::filesystem::path> shared_library_file() {
  // Any object of this file lies in the mapped image that holds the reader.
  static const char anchor = 0;
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(&anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr) return std::nullopt;
  // The executable's own entry has an empty name: the reader is linked
  // into the program.
  if (map->l_name == nullptr || map->l_name[0] == '\0') return std::nullopt;
  std::error_code error;
  auto file = std::filesystem::canonical(map->l_name, error);
  if (error) return std::nullopt;
  return file;
}

std::vector<std::filesystem::path> installation_places() {
  std::vector<std::filesystem::path> places;
  if (const auto library = shared_library_file())
    places.push_back((library->parent_path() / NORVANTE_FLUIDS_FROM_LIBDIR).lexically_normal());
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) places.push_back(exe.parent_path().parent_path() / "share" / "norvante" / "fluids");
  places.emplace_back(NORVANTE_INSTALLED_FLUIDS);
  places.emplace_back(NORVANTE_SOURCE_FLUIDS);
  return places;
}

std::string NEXTREC(std::istream& in, RecordPosition& at, std::string_view what) {
  std::string line;
  while (true) {
    if (!read_record(in, line)) {
      RecordPosition next = at;
      ++next.line;
      record_stop(next, what, "UNEXPECTED END OF FILE, THE FILE HAS ONLY " + count_of(at.line, "LINE", "LINES"));
    }
    ++at.line;
    if (is_blank_or_comment(line)) continue;
    return line;
  }
}

LoadedFile READREF(FluidStore& fs, int INDX, std::string FNAME, LineSource& keyboard, ReferenceSearch search) {
  // Prefixes: "-" loads without the derivations; "R-" is looked up as "R".
  bool no_derivations = false;
  if (!FNAME.empty() && FNAME[0] == '-') {
    FNAME.erase(0, 1);
    no_derivations = true;
  }
  if (FNAME.size() >= 2 && (FNAME[0] == 'R' || FNAME[0] == 'r') && FNAME[1] == '-') FNAME.erase(1, 1);
  if (INDX < 0) {
    INDX = -INDX;
    no_derivations = true;
  }
  if (INDX > 2 || INDX == 0) throw Stop("*** READREF: INDX > NUMBER OF FLUIDS ***");
  FNAME = trim_right(FNAME);

  std::ifstream in;
  FNAME = open_reference(fs, in, FNAME, keyboard, search);
  fs.ICOMP = INDX;
  Component& c = fs.comp();
  c.FLFILE = FNAME;
  reset_for_load(fs, c);

  std::string header;
  if (!read_record(in, header) || header.find(VERSION_MARK) == std::string::npos) {
    fs.message(" The ASCII reference file for fluid " + FNAME.substr(0, 40), Echo::ConsoleOnly);
    throw Stop(" is in incompatible format.");
  }
  fs.REFHDR = header;

  ReferenceReader reader(in, RecordPosition{FNAME, 1});
  double H0 = 0, S0 = 0;
  read_fixed_records(reader, c, H0, S0);
  const std::vector<int> term_lines = read_terms(reader, fs, c);
  if (c.IEOS == 2) sort_martin_hou(reader, fs, c, term_lines);
  read_sections(reader, fs, c);
  in.close();
  // The terms and the critical-region table are complete: the per-fluid
  // constants of the residual evaluation follow from them.
  prepare_residual(fs);

  // A load without the derivations only reads the file (a form that
  // describes no fluid); a fluid that is used needs its sections.
  if (!no_derivations && c.MAXFLG != -3.0) {
    require_sections(reader, c);
    const bool ideal = fs.IDEAL;
    fs.IDEAL = false;
    c.H0R = H0 / 1000.0 / c.R - IDGAS(fs, 1, c.T0);
    c.S0R = S0 / 1000.0 / c.R - IDGAS(fs, 2, c.T0);
    prepare_ideal_series(fs);
    build_saturation_expansions(fs);
    SETBOUNDS(fs);
    fs.IDEAL = ideal;
  }
  fs.IXFORM = 0;
  return {INDX, FNAME};
}

}  // namespace norvante
