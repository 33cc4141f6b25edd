// `norvante diagram FLUID KIND --output FILE.svg` run as a user runs it:
// for each kind, three fluids and two unit systems, exit status 0 and
// nothing on the standard output or error, the file well-formed SVG whose
// root states its axis mapping (log pressure on P-h and P-T), the title
// the fluid and the kind, the subtitle the equation's reference, the axis
// titles the unit names of the system (degrees Fahrenheit and psia in
// engineering units), and the dome's paths; without --output the SVG goes
// to the standard output.  The diagrams the README shows are the
// program's output as it is now.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/calc_run.hpp"
#include "support/files.hpp"
#include "support/svg_document.hpp"

namespace norvante {
namespace {

using testing_support::elements_named;
using testing_support::parse_xml;
using testing_support::ProgramRun;
using testing_support::run_program;
using testing_support::XmlElement;

struct DiagramRun {
  const char* fluid;
  const char* kind;
  const char* units;
  const char* x_title;
  const char* y_title;
  const char* x_scale;
  const char* y_scale;
};

void PrintTo(const DiagramRun& c, std::ostream* os) { *os << c.fluid << " " << c.kind << " --units " << c.units; }

// The fluids: one of each kind of saturation line (air's bubble and dew
// lines apart) and the subtitle's first words of the equation's reference.
struct FluidCase {
  const char* fluid;
  const char* name;
  const char* reference_start;
  bool distinct_lines;
};
constexpr FluidCase FLUIDS[] = {
    {"nitrogen", "Nitrogen", "Span, R., Lemmon, E.W., Jacobsen, R.T, Wagner, W., Yokozeki, A.", false},
    {"water", "Water", "Wagner, W., Pruss, A., The IAPWS formulation 1995", false},
    {"air", "Air", "Lemmon, E.W., Jacobsen, R.T, Penoncello, S.G., Friend, D.G.", true},
};

std::vector<DiagramRun> all_runs() {
  struct KindCase {
    const char* kind;
    const char* words;
    const char *si_x, *si_y, *eng_x, *eng_y, *x_scale, *y_scale;
  };
  const KindCase kinds[] = {
      {"Ph", "pressure-enthalpy", "Enthalpy [J/mol]", "Pressure [MPa]", "Enthalpy [Btu/lbm]", "Pressure [psia]", "linear", "log"},
      {"Ts", "temperature-entropy", "Entropy [J/mol-K]", "Temperature [K]", "Entropy [Btu/lbm-R]",
       "Temperature [\u00b0F]", "linear", "linear"},
      {"PT", "pressure-temperature", "Temperature [K]", "Pressure [MPa]", "Temperature [\u00b0F]", "Pressure [psia]",
       "linear", "log"},
      {"Trho", "temperature-density", "Density [mol/dm3]", "Temperature [K]", "Density [lbm/ft3]",
       "Temperature [\u00b0F]", "linear", "linear"},
  };
  std::vector<DiagramRun> runs;
  for (const FluidCase& f : FLUIDS) {
    for (const KindCase& k : kinds) {
      runs.push_back({f.fluid, k.kind, "si", k.si_x, k.si_y, k.x_scale, k.y_scale});
      runs.push_back({f.fluid, k.kind, "engineering", k.eng_x, k.eng_y, k.x_scale, k.y_scale});
    }
  }
  return runs;
}

const FluidCase& fluid_case(const std::string& fluid) {
  for (const FluidCase& f : FLUIDS) {
    if (fluid == f.fluid) return f;
  }
  return FLUIDS[0];
}

std::string kind_words(const std::string& kind) {
  if (kind == "Ph") return "pressure-enthalpy";
  if (kind == "Ts") return "temperature-entropy";
  if (kind == "PT") return "pressure-temperature";
  return "temperature-density";
}

std::string text_of(const std::vector<XmlElement>& all, const char* css_class) {
  const auto found = elements_named(all, "text", css_class);
  return found.empty() ? "<none>" : found.front().text;
}

class DiagramCommand : public ::testing::TestWithParam<DiagramRun> {};

TEST_P(DiagramCommand, WritesTheSvgFileWithTitlesUnitsAndDome) {
  const DiagramRun& c = GetParam();
  const ProgramRun run = run_program({"diagram", c.fluid, c.kind, "--units", c.units, "--output", "diagram.svg"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.folder.count("diagram.svg"), 1u);
  std::string why;
  const auto elements = parse_xml(run.folder.at("diagram.svg"), &why);
  ASSERT_TRUE(elements) << why;
  const XmlElement& root = elements->front();
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attributes.at("data-x-scale"), c.x_scale);
  EXPECT_EQ(root.attributes.at("data-y-scale"), c.y_scale);

  const FluidCase& f = fluid_case(c.fluid);
  EXPECT_EQ(text_of(*elements, "title"), std::string(f.name) + ": " + kind_words(c.kind) + " diagram");
  EXPECT_EQ(text_of(*elements, "subtitle").rfind(f.reference_start, 0), 0u) << text_of(*elements, "subtitle");
  const auto titles = elements_named(*elements, "text", "axis-title");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].text, c.x_title);
  EXPECT_EQ(titles[1].text, c.y_title);

  // The dome: one saturation line, or a bubble and a dew line.
  const std::size_t saturation = elements_named(*elements, "path", "saturation").size();
  const std::size_t bubble = elements_named(*elements, "path", "bubble").size();
  const std::size_t dew = elements_named(*elements, "path", "dew").size();
  if (f.distinct_lines) {
    EXPECT_EQ(saturation, 0u);
    EXPECT_EQ(bubble, 1u);
    EXPECT_EQ(dew, 1u);
  } else {
    EXPECT_EQ(saturation, 1u);
    EXPECT_EQ(bubble + dew, 0u);
  }
  // The P-T diagram shows the melting line, the others lines of quality
  // inside the dome where the fluid has states of one quality.
  if (std::string(c.kind) == "PT") {
    EXPECT_EQ(elements_named(*elements, "path", "melting").size(), 1u);
  } else {
    EXPECT_EQ(elements_named(*elements, "path", "quality").size(), f.distinct_lines ? 0u : 9u);
  }
}

INSTANTIATE_TEST_SUITE_P(ThreeFluidsEachKindTwoUnitSystems, DiagramCommand, ::testing::ValuesIn(all_runs()));

TEST(DiagramCommand, WithoutOutputTheSvgGoesToTheStandardOutput) {
  const ProgramRun to_file = run_program({"diagram", "nitrogen", "ts", "--output", "n2.svg"});
  const ProgramRun to_stdout = run_program({"diagram", "nitrogen", "Ts"});
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_EQ(to_stdout.err, "");
  ASSERT_EQ(to_file.folder.count("n2.svg"), 1u);
  EXPECT_EQ(to_stdout.out, to_file.folder.at("n2.svg"));
  EXPECT_TRUE(parse_xml(to_stdout.out));
}

// Single units by --unit, as calc takes them, reach the axes.
TEST(DiagramCommand, SingleUnitsReachTheAxisTitles) {
  const ProgramRun run = run_program({"diagram", "water", "PT", "--unit", "T=C,P=bar", "-o", "w.svg"});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.folder.count("w.svg"), 1u);
  const auto elements = parse_xml(run.folder.at("w.svg"));
  ASSERT_TRUE(elements);
  const auto titles = elements_named(*elements, "text", "axis-title");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].text, "Temperature [\u00b0C]");
  EXPECT_EQ(titles[1].text, "Pressure [bar]");
}

// The README's images, made by `norvante diagram nitrogen KIND --output
// docs/diagrams/nitrogen-KIND.svg`: after a change of the drawing, made
// again.
TEST(DiagramCommand, TheReadmeDiagramsAreWhatTheProgramDrawsNow) {
  const std::string readme = testing_support::slurp(std::string(NORVANTE_SOURCE_DIR) + "/README.md");
  for (const std::string kind : {"Ph", "Ts", "PT", "Trho"}) {
    const std::string file = "docs/diagrams/nitrogen-" + kind + ".svg";
    EXPECT_NE(readme.find("](" + file + ")"), std::string::npos) << file << " shown in the README";
    const ProgramRun run = run_program({"diagram", "nitrogen", kind});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == testing_support::slurp(std::string(NORVANTE_SOURCE_DIR) + "/" + file))
        << file << " differs from the output of: norvante diagram nitrogen " << kind << " --output " << file;
  }
}

}  // namespace
}  // namespace norvante
