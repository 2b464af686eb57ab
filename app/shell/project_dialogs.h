// The project dialogs of the main window: open (with new and delete), the new project's name and
// description, and the details of the open project. Opening or creating a project sets
// CurrentProjectID and CurrentProjectName.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <optional>

#include "text_entry_grid.h"
#include "velta_types.h"

namespace velta {

// Name and description typed into the new-project dialog; nothing when the user cancelled.
struct NewProjectInput {
  QString name;
  QString description;
};

class TfrmNewProject : public QDialog {
 public:
  explicit TfrmNewProject(QWidget* parent);
  TextEntryGrid* sgdNewProject;
  NewProjectInput input() const;
  // The name and description shown when the dialog opens (what the user typed before a refusal).
  void setInput(const NewProjectInput& typed);
};

class TfrmOpenProject : public QDialog {
 public:
  explicit TfrmOpenProject(QWidget* parent);

  QStringList ProjectNameList;
  TIntArray ProjectID;      // row r (from 0) holds the project of ProjectID[r]
  int SelectedRowNum = -1;  // the row the user last selected; -1 before any selection
  bool GotErr = false;

  void Refresh();
  void selectRow(int row);
  void btnOpenClick();
  // Creates a project; the dialog's result becomes Accepted when it did.
  void btnNewProjClick();
  void btnDeleteClick();
  void rowDoubleClicked(int row);

  // Asks for the new project's name and description (the New Project dialog, modal), showing what was
  // typed before (empty the first time, the refused name and its description after a refusal); tests
  // script it.
  std::function<std::optional<NewProjectInput>(QWidget* parent, const NewProjectInput& typed)> askNewProject;

  QTableWidget* sgdProject;
  QLabel* lblSelectedProject;
  QPushButton* btnOpen;
  QPushButton* btnNewProj;
  QPushButton* btnDelete;
  QPushButton* btnCancel;
};

// The New Project dialog showing typed, run modally by runModal: the name and description entered, or
// nothing when the user cancelled.
std::optional<NewProjectInput> askNewProjectIn(QWidget* owner, const NewProjectInput& typed,
                                               const std::function<int(QDialog&)>& runModal);

// "Error creating new Project: " and so on: the check of a new project's name against those listed.
// Empty when the name may be used.
QString checkNewProjectName(const QString& name, const QStringList& existing);

class TfrmProject : public QDialog {
 public:
  explicit TfrmProject(QWidget* parent);
  TProject CurrentProject;
  void LoadProjDetails(const TProject& Project);
  void setTexts(const QString& name, const QString& description);
  // OK: stores a changed name and description together; Accepted when stored, else Rejected.
  void btnOKClick();
  TextEntryGrid* sgdProjDetails;
};

}  // namespace velta
