// (being written)
#include "phase/enthalpy_entropy_solvers.hpp"
