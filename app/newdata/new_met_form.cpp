// The met-data dialog.
#include "new_met_form.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialog_buttons.h"
#include "enter_commits.h"
#include "file_dialogs.h"
#include "met_input_file.h"
#include "user_messages.h"

namespace velta {

TStringArray memoLines(const QPlainTextEdit& memo) {
  TStringArray lines;
  const QString text = memo.toPlainText();
  if (text.isEmpty()) return lines;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    lines.push_back(line.toStdString());
  }
  return lines;
}

TfrmNewMet::TfrmNewMet(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNewMet");
  setWindowTitle(QStringLiteral("Enter location of new met data file"));
  auto* layout = new QVBoxLayout(this);
  auto* pathRow = new QHBoxLayout;
  edtFilePath = new QLineEdit(this);
  edtFilePath->setObjectName("edtFilePath");
  // Enter in the path box loads the typed path; the dialog would otherwise press its default button.
  RunOnEnter(*edtFilePath, AfterEnter::KeyUsed, [this] { LoadFilePath(); });
  btnBrowse = new QPushButton(QStringLiteral("&Browse"), this);
  pathRow->addWidget(edtFilePath);
  pathRow->addWidget(btnBrowse);
  layout->addLayout(pathRow);
  auto* format = new QLabel(
      QStringLiteral(
          "A met data file holds, one per line: a title; the scheme (1 or 2); the number of sectors "
          "and the start angle; the category names; then per category the frequency of each "
          "sector. F1 describes the format."),
      this);
  format->setObjectName("lblFormat");
  format->setWordWrap(true);
  layout->addWidget(format);
  MemoMet = new QPlainTextEdit(this);
  MemoMet->setObjectName("MemoMet");
  MemoMet->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(MemoMet);
  layout->addLayout(okCancelRow(this, btnOK, btnCancel));
  connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  resize(600, 400);
}

void TfrmNewMet::btnBrowseClick() {
  const auto chosen = ui::fileDialogs().openFile(
      {QStringLiteral("Met data file"), QString(), QStringLiteral("Any file (*)"), QString()}, this);
  edtFilePath->setText(chosen.value_or(QString()));
  LoadFilePath();
}

void TfrmNewMet::LoadFilePath() {
  const QString path = edtFilePath->text();
  if (path.isEmpty()) {
    ui::userMessages().showInformation(QStringLiteral("A file must be selected"));
    return;
  }
  if (path.right(3).trimmed().compare(QStringLiteral("FDB"), Qt::CaseInsensitive) == 0) {
    ui::userMessages().showWarning(QStringLiteral("Cannot use database file"));
    edtFilePath->clear();
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    ui::userMessages().showError(file.errorString() +
                                 QStringLiteral("\n\rInput/Ouput error, make sure input is a text file"));
    return;
  }
  MemoMet->setPlainText(QString::fromUtf8(file.readAll()));
}

void TfrmNewMet::btnOKClick() {
  try {
    // The dialog stays open when nothing was stored, so that the text can be mended.
    if (SaveMetFileToDB(memoLines(*MemoMet))) accept();
  } catch (const std::exception& error) {
    ui::userMessages().showMessage(QString::fromStdString(error.what()));
  }
}

}  // namespace velta
