// The project dialogs.
#include "project_dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <exception>

#include "blank_text.h"
#include "data_window_form.h"
#include "program_state.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/catalogue_queries.h"
#include "velta_db/facade_patterns.h"

namespace velta {
namespace {

QTableWidgetItem* fixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

QString valueOf(const QTableWidget& grid, int row) {
  const auto* item = grid.item(row, 1);
  return item == nullptr ? QString() : item->text();
}

constexpr int MAX_RUNS_NAMED = 12;  // run names listed in the delete confirmation

}  // namespace

TfrmNewProject::TfrmNewProject(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNewProject");
  setWindowTitle(QStringLiteral("Create New Project"));
  auto* layout = new QVBoxLayout(this);
  sgdNewProject = new TextEntryGrid(2, 2, this);
  sgdNewProject->setObjectName("sgdNewProject");
  sgdNewProject->horizontalHeader()->hide();
  sgdNewProject->verticalHeader()->hide();
  sgdNewProject->setColumnWidth(0, 100);
  sgdNewProject->setColumnWidth(1, 140);
  sgdNewProject->setItem(0, 0, fixedItem(QStringLiteral("New Project Name")));
  sgdNewProject->setItem(1, 0, fixedItem(QStringLiteral("Description")));
  sgdNewProject->setItem(0, 1, new QTableWidgetItem);
  sgdNewProject->setItem(1, 1, new QTableWidgetItem);
  sgdNewProject->setCurrentCell(0, 1);
  layout->addWidget(sgdNewProject);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(280, 140);
}

NewProjectInput TfrmNewProject::input() const {
  return {ui::withoutBlankEnds(valueOf(*sgdNewProject, 0)), valueOf(*sgdNewProject, 1)};
}

void TfrmNewProject::setInput(const NewProjectInput& typed) {
  sgdNewProject->item(0, 1)->setText(typed.name);
  sgdNewProject->item(1, 1)->setText(typed.description);
}

std::optional<NewProjectInput> askNewProjectIn(QWidget* owner, const NewProjectInput& typed,
                                               const std::function<int(QDialog&)>& runModal) {
  TfrmNewProject prompt(owner);
  prompt.setInput(typed);
  if (runModal(prompt) != QDialog::Accepted) return std::nullopt;
  return prompt.input();
}

QString checkNewProjectName(const QString& name, const QStringList& existing) {
  if (ui::isBlankText(name)) return QStringLiteral("No name entered for new Project");
  if (existing.contains(name, Qt::CaseInsensitive))
    return QStringLiteral("A Project of that name already exists");
  return {};
}

TfrmOpenProject::TfrmOpenProject(QWidget* parent) : QDialog(parent) {
  setObjectName("frmOpenProject");
  setWindowTitle(QStringLiteral("Open Project"));
  setFixedWidth(561);
  auto* layout = new QVBoxLayout(this);
  sgdProject = new QTableWidget(0, 3, this);
  sgdProject->setObjectName("sgdProject");
  sgdProject->setHorizontalHeaderLabels(
      {QStringLiteral("Project"), QStringLiteral("Initiated"), QStringLiteral("Comment")});
  sgdProject->setColumnWidth(0, 100);
  sgdProject->setColumnWidth(1, 100);
  sgdProject->setColumnWidth(2, 315);
  sgdProject->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgdProject->setSelectionMode(QAbstractItemView::SingleSelection);
  sgdProject->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdProject->verticalHeader()->hide();
  layout->addWidget(sgdProject);
  auto* selected = new QHBoxLayout;
  selected->addWidget(new QLabel(QStringLiteral("Selected project:"), this));
  lblSelectedProject = new QLabel(this);
  lblSelectedProject->setObjectName("lblSelectedProject");
  selected->addWidget(lblSelectedProject, 1);
  layout->addLayout(selected);
  auto* buttons = new QHBoxLayout;
  btnOpen = new QPushButton(QStringLiteral("&Open"), this);
  btnOpen->setObjectName("btnOpen");
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnCancel->setObjectName("btnCancel");
  btnNewProj = new QPushButton(QStringLiteral("&New Project"), this);
  btnNewProj->setObjectName("btnNewProj");
  btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
  btnDelete->setObjectName("btnDelete");
  for (auto* button : {btnOpen, btnCancel, btnNewProj, btnDelete}) buttons->addWidget(button);
  layout->addLayout(buttons);

  connect(sgdProject, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row); });
  connect(sgdProject, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (row >= 0) selectRow(row);
  });
  connect(sgdProject, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { rowDoubleClicked(row); });
  connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnNewProj, &QPushButton::clicked, this, [this] { btnNewProjClick(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });

  askNewProject = [](QWidget* owner, const NewProjectInput& typed) {
    return askNewProjectIn(owner, typed, [](QDialog& prompt) { return prompt.exec(); });
  };
  Refresh();
}

void TfrmOpenProject::Refresh() {
  const QSignalBlocker blocker(sgdProject);
  sgdProject->setRowCount(0);
  ProjectID.clear();
  ProjectNameList.clear();
  SelectedRowNum = -1;
  TProjects projects;
  db::GetProjects(projects);
  for (const auto& project : projects) {
    const int row = sgdProject->rowCount();
    sgdProject->insertRow(row);
    sgdProject->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(project.Name)));
    sgdProject->setItem(row, 1, new QTableWidgetItem(dateTimeText(project.Date_Created)));
    sgdProject->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(project.Description)));
    ProjectID.push_back(project.ID);
    ProjectNameList << QString::fromStdString(project.Name);
  }
  btnOpen->setEnabled(!projects.empty());
  lblSelectedProject->setText(ProjectNameList.isEmpty() ? QString() : ProjectNameList.front());
  if (!projects.empty()) sgdProject->setCurrentCell(0, 0);
}

void TfrmOpenProject::selectRow(int row) {
  if (row < 0 || row >= static_cast<int>(ProjectID.size())) return;
  SelectedRowNum = row;
  lblSelectedProject->setText(ProjectNameList[row]);
}

void TfrmOpenProject::btnOpenClick() {
  // Identifier and name both from the grid's current row.
  const int row = sgdProject->currentRow();
  if (row < 0 || row >= static_cast<int>(ProjectID.size())) return;
  CurrentProjectID = ProjectID[row];
  CurrentProjectName = ProjectNameList[row].toStdString();
  accept();
}

void TfrmOpenProject::rowDoubleClicked(int row) {
  if (SelectedRowNum < 0) return;
  sgdProject->setCurrentCell(row, 0);
  btnOpenClick();
}

void TfrmOpenProject::btnNewProjClick() {
  setResult(QDialog::Rejected);
  NewProjectInput typed;  // a refused name comes back in the dialog, as the user typed it
  for (;;) {
    const auto input = askNewProject(this, typed);
    if (!input) return;
    typed = *input;
    const QString problem = checkNewProjectName(input->name, ProjectNameList);
    if (!problem.isEmpty()) {
      ui::userMessages().showError(problem);
      continue;
    }
    int id = -1;
    QString cause;
    try {
      id = db::CreateProject(input->name.toStdString(), input->description.toStdString());
    } catch (const std::exception& error) {
      GotErr = true;
      id = -1;
      cause = QStringLiteral("\r\n") + QString::fromStdString(error.what());
    }
    if (id < 0 && cause.isEmpty()) {
      // Another user may have stored the name since the list was read (or at the same moment, when the
      // database refused the second one): the list read again tells.
      Refresh();
      const QString problem = checkNewProjectName(input->name, ProjectNameList);
      if (!problem.isEmpty()) {
        ui::userMessages().showError(problem);
        continue;
      }
    }
    if (id < 0) {
      ui::userMessages().showError(QStringLiteral("Error creating new Project: ") + input->name + cause);
      return;
    }
    lblSelectedProject->setText(input->name);
    CurrentProjectID = id;
    CurrentProjectName = input->name.toStdString();
    setResult(QDialog::Accepted);
    if (isVisible()) accept();
    return;
  }
}

void TfrmOpenProject::btnDeleteClick() {
  const int row = sgdProject->currentRow();
  if (row < 0 || row >= static_cast<int>(ProjectID.size())) return;
  const int id = ProjectID[row];
  auto& messages = ui::userMessages();
  if (id == CurrentProjectID) {
    messages.showError(QStringLiteral("You can't delete the current project"));
    return;
  }
  if (id == GLOBAL_PROJECT) {
    messages.showError(QStringLiteral("You can't delete the global project"));
    return;
  }
  const QString lineBreak = QStringLiteral("\r\n");
  QString text = QStringLiteral("This will perminently delete project '") + ProjectNameList[row] +
                 QStringLiteral("'") + lineBreak;
  TAssessments runs;
  if (db::GetProjectRuns(id, 0, 0, runs)) {
    text += QStringLiteral("and assessments:") + lineBreak;
    for (std::size_t i = 0; i < runs.size() && i < MAX_RUNS_NAMED; ++i)
      text += QStringLiteral("    ") + QString::fromStdString(runs[i].Name) + lineBreak;
  }
  text += lineBreak + QStringLiteral("Do you want to continue?");
  if (!messages.confirm(text)) return;
  if (db::DeleteProject(id)) {
    Refresh();
  } else {
    messages.showError(QStringLiteral("Could not delete the project."));
  }
}

TfrmProject::TfrmProject(QWidget* parent) : QDialog(parent) {
  setObjectName("frmProject");
  auto* layout = new QVBoxLayout(this);
  sgdProjDetails = new TextEntryGrid(3, 2, this);
  sgdProjDetails->setObjectName("sgdProjDetails");
  sgdProjDetails->horizontalHeader()->hide();
  sgdProjDetails->verticalHeader()->hide();
  sgdProjDetails->setColumnWidth(0, 100);
  sgdProjDetails->setColumnWidth(1, 219);
  sgdProjDetails->setItem(0, 0, fixedItem(QStringLiteral("Name")));
  sgdProjDetails->setItem(1, 0, fixedItem(QStringLiteral("Time")));
  sgdProjDetails->setItem(2, 0, fixedItem(QStringLiteral("Description")));
  sgdProjDetails->setItem(0, 1, new QTableWidgetItem);
  sgdProjDetails->setItem(1, 1, fixedItem(QString()));  // the time cannot be changed
  sgdProjDetails->setItem(2, 1, new QTableWidgetItem);
  layout->addWidget(sgdProjDetails);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { btnOKClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(340, 160);
}

void TfrmProject::LoadProjDetails(const TProject& Project) {
  CurrentProject = Project;
  setWindowTitle(QString::fromStdString(Project.Name));
  sgdProjDetails->item(0, 1)->setText(QString::fromStdString(Project.Name));
  sgdProjDetails->item(1, 1)->setText(dateTimeText(Project.Date_Created));
  sgdProjDetails->item(2, 1)->setText(QString::fromStdString(Project.Description));
}

void TfrmProject::setTexts(const QString& name, const QString& description) {
  sgdProjDetails->item(0, 1)->setText(name);
  sgdProjDetails->item(2, 1)->setText(description);
}

void TfrmProject::btnOKClick() {
  const QString name = ui::withoutBlankEnds(valueOf(*sgdProjDetails, 0));
  const QString description = valueOf(*sgdProjDetails, 2);
  const bool nameChanged =
      name.compare(QString::fromStdString(CurrentProject.Name), Qt::CaseInsensitive) != 0;
  const bool descriptionChanged =
      description.compare(QString::fromStdString(CurrentProject.Description), Qt::CaseInsensitive) != 0;
  if (!nameChanged && !descriptionChanged) {
    done(QDialog::Rejected);
    return;
  }
  if (nameChanged) {
    // A project's name is unique whatever the letter case.
    TProjects projects;
    db::GetProjects(projects);
    QStringList others;
    for (const auto& project : projects) {
      if (project.ID != CurrentProject.ID) others << QString::fromStdString(project.Name);
    }
    const QString problem = checkNewProjectName(name, others);
    if (!problem.isEmpty()) {
      ui::userMessages().showError(problem);
      return;
    }
  }
  // Name and description change together or not at all.
  const bool stored = db::transactionFacade([&](db::VeltaQuery& query) {
    return (!nameChanged || db::UpdateProjectInternal(query, false, name.toStdString(), CurrentProject.ID)) &&
           (!descriptionChanged ||
            db::UpdateProjectInternal(query, true, description.toStdString(), CurrentProject.ID));
  });
  if (stored) {
    CurrentProjectName = name.toStdString();
    done(QDialog::Accepted);
  } else {
    done(QDialog::Rejected);
  }
}

}  // namespace velta
