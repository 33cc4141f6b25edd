// NORVANTE: thermodynamic and transport properties of pure fluids.
#include <iostream>

#include "shell/main_program.hpp"

int main() { return norvante::run_program(std::cin, std::cout, std::cerr); }
