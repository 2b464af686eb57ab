#include "termination_request.h"

#include <QApplication>
#include <QDialog>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "velta_db/database_connection.h"

namespace velta {

void EndOnTerminationRequest(std::chrono::milliseconds closingAllowance) {
  std::thread([closingAllowance] {
    std::this_thread::sleep_for(closingAllowance);
    std::_Exit(EXIT_FAILURE);
  }).detach();

  // The dialogs first: nothing may go on waiting for an answer that will not come.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible())
      dialog->reject();
  }
  db::AbandonTransaction();
  db::CloseDatabase();
  // Nothing of the program's own is left to keep. Ending here, rather than unwinding the event loops, stops
  // the code behind a closed dialog from carrying on against a closed database.
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace velta
