// How the program ends when the session or a user asks it to (SIGTERM, SIGINT), whatever window is open.
#pragma once

namespace velta {

// Closes the open dialogs, rolls back a transaction left open, closes the database and ends the program.
// Never returns. Should closing hang (a server whose connection was dropped), the program ends anyway
// after a short wait.
[[noreturn]] void EndOnTerminationRequest();

}  // namespace velta
