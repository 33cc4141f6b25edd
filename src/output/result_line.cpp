#include "output/result_line.hpp"

#include <array>
#include <string>

#include "console/edit.hpp"
#include "console/format.hpp"
#include "eos/properties.hpp"
#include "output/value_format.hpp"
#include "transport/dielectric_constant.hpp"
#include "transport/surface_tension.hpp"
#include "transport/transport_properties.hpp"
#include "units/conversions.hpp"

namespace norvante {

namespace {

// Margins of the range gate and of the saturated-state test.
constexpr double RANGE_MARGIN = 5e-08;
constexpr double SATURATED_DMAX_MARGIN = -5e-10;

// Columns of the screen echo: the control character, the label and seven
// fields.
constexpr std::size_t SCREEN_COLUMNS = 80;

using Fields = std::array<std::string, NUM_DISPLAY_VARS>;

class LineBuilder {
 public:
  explicit LineBuilder(const Settings& settings) : settings_(settings) {
    fields_.fill(std::string(FIELD_WIDTH, ' '));
  }

  bool shown(int variable) const { return settings_.IDISP.at(variable - 1) == 1; }

  bool any_shown(int first, int last) const {
    for (int i = first; i <= last; ++i)
      if (shown(i)) return true;
    return false;
  }

  void set(int variable, double value) { fields_.at(variable - 1) = FORMT(value); }

  // A value that may be missing (no correlation for the fluid): the field
  // then stays blank.
  void set(int variable, const std::optional<double>& value, double factor) {
    if (value) set(variable, *value / factor);
  }

  void set_text(int variable, std::string_view text) { fields_.at(variable - 1) = std::string(text); }

  // The label followed by the field of each shown variable.
  std::string line(std::string_view label) const {
    std::string text(FixedText<FIELD_WIDTH>(label).view());
    for (int i = 1; i <= NUM_DISPLAY_VARS; ++i)
      if (shown(i)) text += fields_.at(i - 1);
    return text;
  }

 private:
  const Settings& settings_;
  Fields fields_;
};

// Variables 8 to 31 at a single state.
void single_state_rest(App& app, LineBuilder& b, const FixedText<FIELD_WIDTH>& label, double T, double D) {
  const Settings& s = app.settings;
  FluidStore& fs = app.store;

  if (b.shown(8)) b.set(8, CVFNDA(fs, T, D) / s.FS);
  if (b.shown(9)) b.set(9, CPFNDA(fs, T, D) / s.FS);
  if (b.shown(10)) b.set(10, WFNDA(fs, T, D) / s.FW);
  if (b.shown(11)) b.set(11, ZFNDA(fs, T, D));
  if (b.shown(12)) b.set(12, AFNDA(fs, T, D) / s.FH);
  if (b.shown(13)) b.set(13, GFNDA(fs, T, D) / s.FH);
  if (b.shown(14)) b.set(14, VIR2(fs, T) * s.FD);
  if (b.shown(15)) b.set(15, VIR3(fs, T) * s.FD * s.FD);
  if (b.shown(16)) b.set(16, FUGCOE(fs, T, D));
  if (b.shown(17)) b.set(17, DPDT(fs, T, D) / (s.FP / s.FT));
  if (b.shown(18)) b.set(18, DPDD1(fs, T, D) / (s.FP / s.FD));
  if (b.shown(19)) b.set(19, DPDD2(fs, T, D) / (s.FP / (s.FD * s.FD)));
  if (b.shown(20)) b.set(20, VISCTY(fs, T, D), s.FVIS);
  if (b.shown(21)) b.set(21, THCND(fs, T, D), s.FTHC);
  if (b.shown(22) && label == LIQUID_LABEL) b.set(22, SURFTN(fs, T), s.FST);

  if (b.any_shown(23, 30)) {
    const DerivedProperties d = PROPERTY(fs, T, D);
    if (b.shown(23)) b.set(23, d.XJT / (s.FT / s.FP));
    if (b.shown(24)) b.set(24, d.KAPS);
    if (b.shown(25)) b.set(25, d.KAPT);
    if (b.shown(26)) b.set(26, d.BETA * s.FT);
    if (b.shown(27)) b.set(27, d.COMPS * s.FP);
    if (b.shown(28)) b.set(28, d.BULKS / s.FP);
    if (b.shown(29)) b.set(29, d.COMPT * s.FP);
    if (b.shown(30)) b.set(30, d.BULKT / s.FP);
  }

  if (b.shown(31)) b.set(31, DECNST(fs, T, D));
}

}  // namespace

bool PROPS(App& app, int ISAT, int ITWO, int IECHO, std::string_view LABEL, double T, double D, double P) {
  Settings& s = app.settings;
  FluidStore& fs = app.store;

  LineBuilder b(s);
  FixedText<FIELD_WIDTH> label(LABEL);

  if (P == 0) P = PFNDA(fs, T, D);

  if (ISAT == 0 && ITWO == 0) {
    const Component& c = fs.comp();
    if (T - c.TMAX > RANGE_MARGIN || T < c.TMIN || D - c.DMAX > RANGE_MARGIN || P - c.PMAX > RANGE_MARGIN)
      return false;
  }

  if (b.shown(1)) b.set(1, pressure_to_user(s, P));
  if (b.shown(2)) b.set(2, temperature_to_user(s, T));

  if (ITWO == 0) {
    if (b.shown(3)) b.set(3, D / s.FD);
    if (b.shown(4)) b.set(4, (1.0 / D) / s.FV);
    if (ISAT == 1) {
      const bool liquid = D > fs.comp().DC;
      if (b.shown(5)) b.set(5, (liquid ? fs.USATL : fs.USATV) / s.FH);
      if (b.shown(6)) b.set(6, (liquid ? fs.HSATL : fs.HSATV) / s.FH);
      if (b.shown(7)) b.set(7, (liquid ? fs.SSATL : fs.SSATV) / s.FS);
    } else {
      if (b.shown(5)) b.set(5, UFNDA(fs, T, D) / s.FH);
      if (b.shown(6)) b.set(6, HFNDA(fs, T, D) / s.FH);
      if (b.shown(7)) b.set(7, SFNDA(fs, T, D) / s.FS);
    }
    if (ISAT == 0 || (ISAT == 1 && fs.comp().DMAX - D > SATURATED_DMAX_MARGIN))
      single_state_rest(app, b, label, T, D);
  } else {
    const double x = s.XQUAL;
    const double Dm = 1.0 / ((1.0 - x) / s.DLSAT + x / s.DVSAT);
    if (b.shown(3)) b.set(3, Dm / s.FD);
    if (b.shown(4)) b.set(4, (1.0 / Dm) / s.FV);
    if (b.shown(5)) b.set(5, (x * fs.USATV + (1.0 - x) * fs.USATL) / s.FH);
    if (b.shown(6)) b.set(6, (x * fs.HSATV + (1.0 - x) * fs.HSATL) / s.FH);
    if (b.shown(7)) b.set(7, (x * fs.SSATV + (1.0 - x) * fs.SSATL) / s.FS);
    for (int i = 8; i <= NUM_DISPLAY_VARS; ++i) b.set_text(i, UNDEFINED_FIELD);
    if (s.IQOFF == 1) {
      label = TWO_PHASE_LABEL;
    } else {
      label = " X=" + edit_F(x, 6, 4);
    }
  }

  // The pad scrolls up by one line; the new line is the newest.
  for (int k = 1; k < NUM_PAD_LINES; ++k) s.hist(k) = s.hist(k + 1);
  s.hist(NUM_PAD_LINES) = b.line(label.view());
  const LineText& line = s.hist(NUM_PAD_LINES);

  // FMTLIN ("(Aw)") writes the first w characters; an invalid format
  // writes nothing.
  if (const auto records = format_records(s.FMTLIN.view(), {line.str()})) {
    for (const std::string& record : *records) app.output.write(record);
  }

  if (IECHO == 1 && s.SCREEN) app.console.write(line.view().substr(0, SCREEN_COLUMNS));
  return true;
}

std::optional<std::vector<std::string>> title_records(const App& app) {
  const Settings& s = app.settings;
  const FixedText<80>& format = app.store.IDEAL ? s.FMTIDG : s.FMTRL;
  return format_records(format.view(), {app.store.comp().FLNAME.str()});
}

std::optional<std::vector<std::string>> file_box_records(const App& app) {
  const Settings& s = app.settings;
  return format_records(s.FMTBOX.view(), {s.HEAD1.str(), s.HEAD2.str()});
}

std::optional<std::vector<std::string>> screen_box_records(const App& app) {
  const Settings& s = app.settings;
  return format_records(s.FMTSCR.view(), {s.HEAD1.str(), s.HEAD2.str()});
}

void write_file_title_block(App& app) {
  for (const auto& records : {title_records(app), file_box_records(app)}) {
    if (!records) continue;
    for (const std::string& record : *records) app.output.write(record);
  }
}

void write_screen_title_block(App& app) {
  for (const auto& records : {title_records(app), screen_box_records(app)}) {
    if (records) app.console.write(*records);
  }
}

}  // namespace norvante
