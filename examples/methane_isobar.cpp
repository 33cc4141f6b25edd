// An isobar of methane: states from cold liquid to warm gas at one
// pressure, with the saturated liquid and vapour where the isobar crosses
// the two-phase region.  Values in the program's SI molar units: MPa, K,
// mol/dm3, J/mol, J/mol-K, m/s.
//
//   methane_isobar [pressure [MPa] [temperatures [K] ...]]
//
// Without arguments: 0.101325 MPa (1 atm), 100 K to 300 K in steps of 20 K.

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string_view>
#include <variant>
#include <vector>

#include <norvante/norvante.hpp>

namespace {

void print_row(std::string_view label, const norvante::State& s) {
  std::cout << std::setw(18) << label << std::setw(14) << s.T() << std::setw(16) << s.D() << std::setw(16) << s.H()
            << std::setw(16) << s.S() << std::setw(16) << s.cp() << std::setw(16) << s.w() << "\n";
}


}  // namespace

int main(int argc, char** argv) {
  double P = 0.101325;  // MPa
  std::vector<double> temperatures;  // K, rising
  if (argc > 1) P = std::atof(argv[1]);
  for (int i = 2; i < argc; ++i) temperatures.push_back(std::atof(argv[i]));
  if (temperatures.empty())
    for (double T = 100.0; T <= 300.0; T += 20.0) temperatures.push_back(T);

  try {
    norvante::Fluid methane =
        norvante::Fluid::load("methane", norvante::Units::system(norvante::UnitSystem::SI_MOLAR));
    // The two-phase crossing: the saturated states at this pressure (none
    // at or above the critical pressure).
    const norvante::StateResult saturation = methane.try_state(norvante::Input::PSAT, P);
    const auto* sat = std::get_if<norvante::State>(&saturation);

    std::cout << "methane, isobar at " << P << " MPa\n"
              << std::setw(18) << "state" << std::setw(14) << "T [K]" << std::setw(16) << "D [mol/dm3]"
              << std::setw(16) << "H [J/mol]" << std::setw(16) << "S [J/mol-K]" << std::setw(16) << "cp [J/mol-K]"
              << std::setw(16) << "w [m/s]" << "\n";
    std::cout << std::setprecision(10);
    bool crossed = sat == nullptr;
    for (const double T : temperatures) {
      if (!crossed && T > sat->T()) {
        print_row("saturated_liquid", *sat->liquid());
        print_row("saturated_vapor", *sat->vapor());
        crossed = true;
      }
      const norvante::StateResult result = methane.try_state(norvante::Input::PT, P, T);
      if (const auto* rejection = std::get_if<norvante::Rejection>(&result)) {
        std::cout << std::setw(18) << "no_state" << std::setw(14) << T << "  " << rejection->message << "\n";
        continue;
      }
      const auto& s = std::get<norvante::State>(result);
      print_row(norvante::phase_name(s.phase()), s);
    }
  } catch (const norvante::Error& error) {
    std::cerr << "methane_isobar: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
