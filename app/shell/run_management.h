// The manage dialog of one stored run (viewers, delete, rename, re-open as a calculation) and the
// rename window (name at most 40 characters, description at most 150).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "text_entry_grid.h"
#include "velta_types.h"

namespace velta {

class TfrmDataList;
class TfrmDataWindow;

inline constexpr int RENAME_NAME_LIMIT = 40;
inline constexpr int RENAME_DESCRIPTION_LIMIT = 150;

// True for the run types the set-up window can re-open.
bool RunTypeCanBeLoaded(int typeID);

class TfrmManageResults : public QDialog {
 public:
  // Builds the dialog; the caller shows it modally.
  TfrmManageResults(TfrmDataList* ToBeOwner, int CalculationID, const QString& CalculationName);

  QString CalcName;
  int CalcDBID;
  TfrmDataList* MainCalcuList;

  void btnResultsClick();
  void btnInputsClick();
  void btnDeleteClick();
  void btnRenameClick();
  void btnLoadClick();

  QLabel* lblOpening;
  QPushButton* btnResults;
  QPushButton* btnInputs;
  QPushButton* btnDelete;
  QPushButton* btnRename;
  QPushButton* btnLoad;
  QPushButton* btnCancel;
};

class TfrmRename : public QWidget {
 public:
  TfrmRename(TfrmDataWindow* owner, const TAssessment& run);

  TAssessment AssessmentInfo;  // the run as read before the change
  TextEntryGrid* sgdNames;

  // Cuts the texts to their limits (entering or leaving the grid).
  void cutTexts();
  // OK: checks and renames; True when the run was renamed (the window is then released).
  bool btnOKClick();
  void setTexts(const QString& name, const QString& description);

 private:
  TfrmDataWindow* dataWindow_;
};

}  // namespace velta
