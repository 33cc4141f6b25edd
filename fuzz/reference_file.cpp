// Fuzz harness: the input is a whole reference file, loaded as the fluids
// menu loads one (READREF into slot 1 of a fresh store, with the load-time
// derivations).  Beyond "no crash", it checks that the load either ends in
// a clean refusal (a Stop that carries a message) or gives a fluid whose
// P,T state halfway through its temperature range and whose saturation
// state halfway between the triple point and the critical point are finite
// (or refused with the words the user is told).  No exception other than
// Stop may leave the reader.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "fluid/reference_file.hpp"
#include "harness_support.hpp"
#include "state/point_solver.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"

namespace {

using namespace norvante;

// The reader asks here for another name only when the file cannot be
// found, which a written file always is.
struct NoKeyboard : LineSource {
  std::string read_line() override { throw Stop("no keyboard"); }
};

[[noreturn]] void fail(const char* what) { fuzzing::fail("reference_file", what); }

bool finite_state(const PhaseState& s) { return std::isfinite(s.T) && std::isfinite(s.D) && std::isfinite(s.P); }

// A state the solver gave is finite, and a refusal has words.
void check_result(const PointResult& r, const char* what) {
  switch (r.kind) {
    case PointKind::REJECTED:
      if (r.message.empty()) fail(what);
      break;
    case PointKind::SINGLE:
      if (!finite_state(r.single) || r.single.D < 0) fail(what);
      break;
    case PointKind::SATURATED:
      if (!finite_state(r.liquid) || !finite_state(r.vapor)) fail(what);
      if (r.has_mixture && !std::isfinite(r.quality)) fail(what);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzing::INPUT_LIMIT * 4) return 0;
  const std::string path = (fuzzing::work_folder() / "fuzzed_fluid").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto store = std::make_unique<FluidStore>();
  NullSink quiet;
  store->sink = &quiet;
  store->ICOMP = 1;
  NoKeyboard keyboard;
  try {
    READREF(*store, 1, path, keyboard);
  } catch (const Stop& stop) {
    if (std::string(stop.what()).find_first_not_of(" \n") == std::string::npos) fail("a stop without a message");
    return 0;
  }
  const Component& c = store->comp();
  const double T = 0.5 * (c.TMIN + c.TMAX);
  const double P = std::fmin(c.PMAX, std::fmax(c.PMIN, c.PC));
  try {
    check_result(solve_point(*store, InputPair::PT, P, T), "a P,T state that is not finite");
    check_result(solve_point(*store, InputPair::TSAT, 0.5 * (c.TTRP + c.TC), 0.0),
                 "a saturation state that is not finite");
  } catch (const Stop& stop) {
    // A loaded fluid whose equation cannot be evaluated may still stop
    // the program with its message.
    if (std::string(stop.what()).find_first_not_of(" \n") == std::string::npos) fail("a stop without a message");
  }
  return 0;
}
