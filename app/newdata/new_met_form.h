// TfrmNewMet: a meteorological data file loaded into an editable text box, checked and stored as a
// user met data file.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "velta_types.h"

namespace velta {

// The lines of a text box (line ends of any kind).
TStringArray memoLines(const QPlainTextEdit& memo);

class TfrmNewMet : public QDialog {
 public:
  explicit TfrmNewMet(QWidget* parent);

  QLineEdit* edtFilePath;
  QPlainTextEdit* MemoMet;
  QPushButton* btnBrowse;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void btnBrowseClick();
  // Loads the file named in the path box into the text box (Browse, or Enter in the path box).
  void LoadFilePath();
  void btnOKClick();
  void btnCancelClick() { reject(); }
};

}  // namespace velta
