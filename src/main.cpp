// NORVANTE: thermodynamic and transport properties of pure fluids.
// Without arguments the interactive program; with them the command line.
#include <unistd.h>

#include <iostream>

#include "cli/command_line.hpp"
#include "shell/main_program.hpp"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::ios::sync_with_stdio(false);
    return norvante::cli::run_command_line(argc, argv, std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
  }
  return norvante::run_program(std::cin, std::cout, std::cerr);
}
