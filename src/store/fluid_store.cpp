/*
 * Reports a fatal message, then throws it.
 */
#include "store/fluid_store.hpp"

#include "store/stop.hpp"

namespace norvante {

// When IOUT is 0, only the exception carries the record.
void FluidStore::stop(const std::string& record) {
  message(record, Echo::UnitOnly);
  throw Stop(record);
}

}  // namespace norvante
