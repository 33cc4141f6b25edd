// Another project's program: a state of a shipped fluid, through the
// installed library only.
//
//   property_app <fluid> <pressure [Pa]> <temperature [K]>
//
// prints the fluid's name and the state, then checks that a fluid that is
// not shipped is reported by an exception the program catches.

#include <cstdlib>
#include <iomanip>
#include <iostream>

#include <norvante/norvante.hpp>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: property_app <fluid> <pressure [Pa]> <temperature [K]>\n";
    return 2;
  }
  try {
    norvante::Fluid fluid = norvante::Fluid::load(argv[1]);
    const norvante::State state = fluid.state(norvante::Input::PT, std::atof(argv[2]), std::atof(argv[3]));
    std::cout << std::setprecision(17) << "fluid " << fluid.info().name << "\n"
              << "T " << state.T() << " K\n"
              << "P " << state.P() << " Pa\n"
              << "D " << state.D() << " mol/m3\n"
              << "H " << state.H() << " J/mol\n";
  } catch (const norvante::Error& error) {
    std::cerr << "error: " << error.what() << "\n";
    return 1;
  }
  try {
    norvante::Fluid::load("no such fluid");
    std::cout << "a missing fluid loaded\n";
  } catch (const norvante::FluidNotFound& error) {
    std::cout << "missing fluid: " << error.shipped().size() << " shipped fluids listed\n";
  }
  return 0;
}
