#include "fluid/reference_file.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "console/free_format.hpp"
#include "eos/ideal_gas.hpp"
#include "phase/validity_bounds.hpp"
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

// The open reference file, with what the messages about it need.
class ReferenceReader {
 public:
  ReferenceReader(std::ifstream& in, std::string name) : in_(in), name_(std::move(name)) {}

  std::string record() { return NEXTREC(in_); }

  // The first `n` reals of a data record; an unreadable value stops the load.
  std::vector<double> reals(const std::string& line, int n, std::string_view what) {
    FreeFormatReader reader(line);
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
      const auto value = reader.real();
      if (!value) unreadable(what, line);
      values.push_back(*value);
    }
    return values;
  }

  // An integer count or type from columns 1 to 15, blanks ignored.
  int column_integer(const std::string& line, std::string_view what) {
    std::string digits;
    for (char c : line.substr(0, std::min<std::size_t>(15, line.size())))
      if (c != ' ') digits += c;
    if (digits.empty()) return 0;
    const auto value = parse_integer(digits);
    if (!value) unreadable(what, line);
    return *value;
  }

  // A count of terms, refused above the capacity of the store.
  int count(std::string_view what, int limit) {
    const std::string line = record();
    const int n = column_integer(line, what);
    if (n < 0 || n > limit) {
      fail("THE " + std::string(what) + " IS " + std::to_string(n) + ", ABOVE THE LIMIT OF " +
           std::to_string(limit));
    }
    return n;
  }

  // The next line read directly (term lines): nothing at the end of the file.
  std::optional<std::string> direct_line() {
    std::string line;
    if (!read_record(in_, line)) return std::nullopt;
    return line;
  }

  // A term line of a section: `n` reals, or the load stops.
  std::vector<double> term_line(int n, std::string_view what) {
    const auto line = direct_line();
    if (!line) fail("THE FILE ENDS WITHIN THE " + std::string(what));
    return reals(*line, n, what);
  }

  [[noreturn]] void unreadable(std::string_view what, const std::string& line) {
    fail("CANNOT READ THE " + std::string(what) + " FROM THE RECORD \"" + trim_right(line) + "\"");
  }

  [[noreturn]] void fail(const std::string& why) {
    throw Stop(" *** READREF: " + name_ + ": " + why + " ***");
  }

 private:
  std::ifstream& in_;
  std::string name_;
};

// Opens `name` if it is a readable file (a folder is not).
bool open_file(std::ifstream& in, const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  in.open(path);
  return in.is_open();
}

// Opens the file: the given name (unless the search is of the installation
// places only), then the installation places; asks for another name until
// one opens.
std::string open_reference(FluidStore& fs, std::ifstream& in, std::string name, LineSource& keyboard,
                           ReferenceSearch search) {
  while (true) {
    if (search == ReferenceSearch::GivenNameFirst && open_file(in, name)) return name;
    const auto places = installation_places();
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (!open_file(in, places[i] / name)) continue;
      if (i + 1 < places.size()) {
        fs.message(" Using reference file from SOURCE directory: " + name, Echo::ConsoleOnly);
      } else {
        fs.message(" Using reference file from MERIDALE directory", Echo::ConsoleOnly);
      }
      return name;
    }
    fs.message(" ERROR:  Fluid specific reference file not found: " + name, Echo::ConsoleOnly);
    fs.message(" Re-enter reference file name, including path: ", Echo::ConsoleOnly);
    std::string answer = keyboard.read_line();
    if (answer.size() > RECORD_LENGTH) answer.resize(RECORD_LENGTH);
    name = trim_right(answer);
    search = ReferenceSearch::GivenNameFirst;  // a re-entered name is a name of the user's
  }
}

// Clears what a load derives or selects, so that nothing of the previous
// fluid survives into the new one.
void reset_for_load(FluidStore& fs, Component& c) {
  fs.residual_cache.reset();
  fs.ideal_cache.reset();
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
  c.FLNAME = r.record().substr(0, 25);

  const std::string critical = r.record();
  const auto cp = r.reals(critical, 3, "CRITICAL POINT");
  c.DC = cp[0];
  c.PC = cp[1];
  c.TC = cp[2];
  FreeFormatReader scale(critical);
  for (int i = 0; i < 3; ++i) scale.real();
  if (const auto itscal = scale.integer()) c.ITSCAL = *itscal;
  if (c.ITSCAL == 0) c.ITSCAL = 68;

  const std::string triple = r.record();
  const auto tp = r.reals(triple, 3, "TRIPLE POINT");
  c.PTRP = tp[0];
  c.TTRP = tp[1];
  c.MAXFLG = tp[2];
  FreeFormatReader type(triple);
  for (int i = 0; i < 3; ++i) type.real();
  const auto ieos = type.integer();
  if (!ieos) r.unreadable("EOS TYPE", triple);
  c.IEOS = *ieos;
  if (c.IEOS == 0) r.fail("EOS TYPE 0 NAMES NO EQUATION OF STATE");
  // Of the types from 10 up, only these have a form; the cubic ones take
  // their parameters from the critical point and the acentric factor.
  if (c.IEOS >= 10 && c.IEOS != 10 && c.IEOS != 11 && c.IEOS != 20) {
    r.fail("EOS TYPE " + std::to_string(c.IEOS) +
           " IS NOT KNOWN: 10 IS PENG-ROBINSON, 11 SOAVE-REDLICH-KWONG, 20 HARD SPHERE");
  }

  const auto molar = r.reals(r.record(), 3, "MOLAR CONSTANTS");
  c.WM = molar[0];
  c.R = molar[1];
  c.ACF = molar[2];
  c.DMIN = 1e-9;
  c.PMIN = 1e-6;

  const auto range = r.reals(r.record(), 4, "RANGE OF VALIDITY");
  c.DMAX = range[0];
  c.PMAX = range[1];
  c.TMAX = range[2];
  c.TMIN = range[3];

  const auto point = r.reals(r.record(), 2, "REFERENCE POINT");
  c.P0 = point[0];
  c.T0 = point[1];

  const auto values = r.reals(r.record(), 3, "REFERENCE VALUES");
  H0 = values[0];
  S0 = values[1];
  c.SMIX = values[2];
  c.H0R = H0;
  c.S0R = S0;
}

// One residual term line: N, i, j, l, gamma (and three tags in the mixture
// form).  A line that cannot be read leaves the term as it was.
void read_term_line(const std::string& line, Component& c, int k, bool mixture_form) {
  FreeFormatReader reader(line);
  const auto N = reader.real(), i = reader.real(), j = reader.real();
  const auto l = reader.integer();
  const auto gamma = reader.real();
  if (!N || !i || !j || !l || !gamma) return;
  std::optional<std::int32_t> tags[3];
  if (mixture_form) {
    for (auto& tag : tags) tag = reader.integer();
    if (!tags[0] || !tags[1] || !tags[2]) return;
    c.ITCOMP[k] = *tags[0];
    c.ITAG2[k] = *tags[1];
    c.ITAG3[k] = *tags[2];
  }
  c.CN[k] = *N;
  c.DI[k] = *i;
  c.TJ[k] = *j;
  c.LL[k] = *l;
  c.GAM[k] = *gamma;
}

// The logarithmic polynomial (type 4) has one term line more than its
// count: the coefficient of ln(rho), whose other columns are not used.
constexpr int LOGARITHMIC_POLYNOMIAL = 4;
// The hard-sphere form (type 20) takes its a(T) and b(T) from six terms.
constexpr int HARD_SPHERE = 20;
constexpr int HARD_SPHERE_TERMS = 6;

void read_terms(ReferenceReader& r, FluidStore& fs, Component& c) {
  const bool log_term = c.IEOS == LOGARITHMIC_POLYNOMIAL;
  c.NTERM = r.count("NUMBER OF TERMS", log_term ? MAX_TERMS - 1 : MAX_TERMS);
  if (c.IEOS == HARD_SPHERE && c.NTERM < HARD_SPHERE_TERMS) {
    r.fail("THE HARD-SPHERE FORM NEEDS 6 TERMS, THE FILE HAS " + std::to_string(c.NTERM));
  }
  if (c.NTERM != 0 || log_term) r.record();  // the separator line
  c.XMOLE = 1.0;
  const int lines = c.NTERM + (log_term ? 1 : 0);
  if (log_term) c.CN[c.NTERM] = 0.0;  // nothing of an earlier fluid if the line is missing
  for (int k = 0; k < lines; ++k) {
    c.ITCOMP[k] = fs.ICOMP;
    c.ITAG2[k] = 0;
    c.ITAG3[k] = 0;
    const auto line = r.direct_line();
    if (line) read_term_line(*line, c, k, fs.IXFORM != 0);
  }
}

// The Martin-Hou form keeps its terms in fixed places by exponents.
void sort_martin_hou(ReferenceReader& r, FluidStore& fs, const Component& c) {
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
        r.fail("DELTA EXPONENT " + std::to_string(n) + " OF TERM " + std::to_string(k + 1) +
               " IS OUTSIDE 1 TO 8 OF THE MARTIN-HOU FORM");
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

// An ancillary section: type, count and term lines of exponent and
// coefficient.
void read_ancillary(ReferenceReader& r, std::int32_t& type, std::int32_t& count, AncArray& exps, AncArray& coefs,
                    std::string_view name) {
  const std::string what(name);
  type = r.column_integer(r.record(), what + " EQUATION TYPE");
  count = r.count("NUMBER OF " + what + " TERMS", MAX_ANC_TERMS);
  for (int k = 0; k < count; ++k) {
    const auto v = r.term_line(2, what + " TERMS");
    exps[k] = v[0];
    coefs[k] = v[1];
  }
}

void read_cp0(ReferenceReader& r, Component& c) {
  c.ICP0 = r.column_integer(r.record(), "CP0 EQUATION TYPE");
  c.NCP0 = r.count("NUMBER OF CP0 TERMS", MAX_CP0_TERMS);
  for (int k = 0; k < c.NCP0; ++k) {
    const auto v = r.term_line(3, "CP0 TERMS");
    c.CP0A[k] = v[0];
    c.CP0B[k] = v[1];
    c.CP0C[k] = v[2];
  }
}

void read_critical_terms(ReferenceReader& r, FluidStore& fs) {
  const int n = r.count("NUMBER OF CRITICAL REGION TERMS", MAX_CRIT_TERMS);
  for (int k = 0; k < n; ++k) {
    const auto v = r.term_line(7, "CRITICAL REGION TERMS");
    fs.CRALF[k] = v[0];
    fs.CRBET[k] = v[1];
    fs.CRGAM[k] = v[2];
    fs.CRDEL[k] = v[3];
    fs.CRETA[k] = v[4];
    fs.CRID[k] = v[5];
    fs.CRIT[k] = v[6];
  }
  fs.NCRIT = n;
}

// A keyword line equals its keyword from column 1, trailing blanks allowed.
bool is_keyword(const std::string& line, std::string_view keyword) { return trim_right(line) == keyword; }

void read_sections(ReferenceReader& r, FluidStore& fs, Component& c) {
  while (const auto line = r.direct_line()) {
    if (is_keyword(*line, "CP0")) read_cp0(r, c);
    else if (is_keyword(*line, "PV")) read_ancillary(r, c.IPVTYP, c.NPV, c.PVEXP, c.PVCOEF, "VAPOR PRESSURE");
    else if (is_keyword(*line, "PL")) read_ancillary(r, c.IPLTYP, c.NPL, c.PLEXP, c.PLCOEF, "LIQUID PRESSURE");
    else if (is_keyword(*line, "PM")) read_ancillary(r, c.IPMTYP, c.NPM, c.PMEXP, c.PMCOEF, "MELTING PRESSURE");
    else if (is_keyword(*line, "DL")) read_ancillary(r, c.IDLTYP, c.NDL, c.DLEXP, c.DLCOEF, "LIQUID DENSITY");
    else if (is_keyword(*line, "DV")) read_ancillary(r, c.IDVTYP, c.NDV, c.DVEXP, c.DVCOEF, "VAPOR DENSITY");
    else if (is_keyword(*line, "CRITICAL TERMS") && c.IEOS == 3) read_critical_terms(r, fs);
  }
}

}  // namespace

std::vector<std::filesystem::path> installation_places() {
  std::vector<std::filesystem::path> places;
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) places.push_back(exe.parent_path().parent_path() / "share" / "norvante" / "fluids");
  places.emplace_back(NORVANTE_INSTALLED_FLUIDS);
  places.emplace_back(NORVANTE_SOURCE_FLUIDS);
  return places;
}

std::string NEXTREC(std::istream& in) {
  std::string line;
  while (true) {
    if (!read_record(in, line)) throw Stop(" NEXTREC: Unexpected End of File.");
    if (!line.empty() && line[0] == '#') continue;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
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

  ReferenceReader reader(in, FNAME);
  double H0 = 0, S0 = 0;
  read_fixed_records(reader, c, H0, S0);
  read_terms(reader, fs, c);
  if (c.IEOS == 2) sort_martin_hou(reader, fs, c);
  read_sections(reader, fs, c);
  in.close();

  if (!no_derivations && c.MAXFLG != -3.0) {
    const bool ideal = fs.IDEAL;
    fs.IDEAL = false;
    c.H0R = H0 / 1000.0 / c.R - IDGAS(fs, 1, c.T0);
    c.S0R = S0 / 1000.0 / c.R - IDGAS(fs, 2, c.T0);
    SETBOUNDS(fs);
    fs.IDEAL = ideal;
  }
  fs.IXFORM = 0;
  return {INDX, FNAME};
}

}  // namespace norvante
