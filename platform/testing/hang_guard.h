// How long a test waits for another process, the engine or a server before it counts it as hung.
#pragma once

namespace velta::testing {

// [ms]: far beyond what any such wait of the suite takes on a loaded machine (the longest, an upgrade of
// 100,000 rows on a server, took up to 215 s at a load of 35 to 40 on 8 processors), so that only a hang
// reaches it and the test then says which wait hung. A test that waits so has a ctest time-out above what
// its waits take together.
inline constexpr int HANG_GUARD_MS = 20 * 60 * 1000;

}  // namespace velta::testing
