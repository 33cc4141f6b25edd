#pragma once
// NORVANTE: thermodynamic and transport properties of pure fluids from
// reference equations of state.  The whole public interface.

#include "norvante/batch.hpp"
#include "norvante/errors.hpp"
#include "norvante/fluid.hpp"
#include "norvante/state.hpp"
#include "norvante/units.hpp"
