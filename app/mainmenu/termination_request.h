// How the program ends when the session or a user asks it to (SIGTERM, SIGINT), whatever window is open.
#pragma once

#include <chrono>

namespace velta {

// How long closing may take before the program ends anyway: long enough for the embedded engine to detach,
// short enough that a session ending is not held up.
inline constexpr std::chrono::milliseconds CLOSING_ALLOWANCE{1500};

// Closes the open dialogs, rolls back a transaction left open, closes the database and ends the program
// (exit code 0). Never returns. Should closing take longer than the allowance (a server whose connection
// was dropped, or a machine too loaded), the program ends anyway, with exit code 1; a test whose closing
// may take any time on a loaded machine gives a longer allowance.
[[noreturn]] void EndOnTerminationRequest(std::chrono::milliseconds closingAllowance = CLOSING_ALLOWANCE);

}  // namespace velta
