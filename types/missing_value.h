// The database's "no value": -1, recognised within a relative 1e-7, for every room that reads or
// shows stored numbers.
#pragma once

namespace velta {

// True when X is -1 within a relative 1e-7 (both bounds strict).
inline bool IsMissingValue(double X) {
  return 0.9999999 < -X && -X < 1.0000001;
}

}  // namespace velta
