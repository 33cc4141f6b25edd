// Liquid nitrogen at 77 K and 1 atm: one state and its properties, in SI
// units (molar), then the same state in mass-based units.
//
//   liquid_nitrogen [temperature [K] pressure [Pa]]

#include <cstdlib>
#include <iostream>

#include <norvante/norvante.hpp>

int main(int argc, char** argv) {
  double T = 77.0;      // K
  double P = 101325.0;  // Pa (1 atm)
  if (argc == 3) {
    T = std::atof(argv[1]);
    P = std::atof(argv[2]);
  }
  try {
    norvante::Fluid nitrogen = norvante::Fluid::load("nitrogen");
    const norvante::State s = nitrogen.state(norvante::Input::PT, P, T);
    std::cout.precision(10);
    std::cout << nitrogen.info().name << " at " << s.T() << " K and " << s.P()
              << " Pa: " << norvante::phase_name(s.phase()) << "\n"
              << "density " << s.D() << " mol/m3\n"
              << "enthalpy " << s.H() << " J/mol\n"
              << "entropy " << s.S() << " J/mol-K\n"
              << "cv " << s.cv() << " J/mol-K\n"
              << "cp " << s.get("cp") << " J/mol-K\n"
              << "speed_of_sound " << s.w() << " m/s\n";

    // The same state in mass-based units: kg/m3, J/kg, J/kg-K.
    nitrogen.set_units(norvante::Units::si_mass());
    const norvante::State m = nitrogen.state(norvante::Input::PT, P, T);
    std::cout << "mass_density " << m.D() << " kg/m3\n"
              << "mass_enthalpy " << m.H() << " J/kg\n"
              << "mass_cp " << m.cp() << " J/kg-K\n";
  } catch (const norvante::Error& error) {
    std::cerr << "liquid_nitrogen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
