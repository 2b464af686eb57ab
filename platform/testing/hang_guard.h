// How long a test waits for another process, the engine or a server before it counts it as hung.
#pragma once

namespace velta::testing {

// [ms]: far beyond what any such wait of the suite takes on a loaded machine (an upgrade of 100,000 rows
// on a server takes about 100 s at a load of 20 on 8 processors, and a program whose upgrade is killed,
// with its disk writes, some 40 times as long under a load of 16 as on a quiet machine), so that only a
// hang reaches it and the test then says which wait hung. A test that waits so has a ctest time-out above
// what its waits take together.
inline constexpr int HANG_GUARD_MS = 10 * 60 * 1000;

}  // namespace velta::testing
