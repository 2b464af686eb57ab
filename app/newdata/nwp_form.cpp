// The NWP import dialog.
#include "nwp_form.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <fstream>

#include "file_dialogs.h"
#include "import_progress.h"
#include "met_input_file.h"
#include "new_met_form.h"
#include "user_messages.h"

namespace velta {
namespace {

const QString TEXT_FILTER = QStringLiteral("Text files (*.txt *.TXT);;Any file (*)");

// Writes the lines unless the file exists; the error text otherwise.
bool writeNewFile(const QString& path, const TStringArray& lines) {
  // The existence check comes first, so an existing file is never overwritten. Lines end in CR LF
  // and the stream is binary, so the text does not change the line endings it writes on any
  // platform.
  if (QFileInfo::exists(path)) {
    ui::userMessages().showError(QStringLiteral("File already exists."));
    return false;
  }
  std::ofstream out(path.toStdString(), std::ios::binary);
  for (const auto& line : lines) out << line << "\r\n";
  out.close();
  // Closing flushes the stream, so the state checked here catches a file that could not be opened
  // as well as a write that failed part way.
  if (!out) {
    ui::userMessages().showError(QStringLiteral("Could not write ") + path);
    return false;
  }
  return true;
}

}  // namespace

// The widgets are built first, then the form's starting state is set. Numsectors comes from the
// combo box's preset "12", so the state and the shown choice agree before any signal fires.
TfrmNWP::TfrmNWP(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNWP");
  setWindowTitle(QStringLiteral("Process NWP data into met file"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Sectors:"), this));
  cboSectors = new QComboBox(this);
  cboSectors->setObjectName("cboSectors");
  cboSectors->addItems(
      {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("18")});
  cboSectors->setCurrentText(QStringLiteral("12"));
  top->addWidget(cboSectors);
  btnOpen = new QPushButton(QStringLiteral("&Open"), this);
  btnSave = new QPushButton(QStringLiteral("&Save"), this);
  top->addStretch();
  top->addWidget(btnOpen);
  top->addWidget(btnSave);
  layout->addLayout(top);
  auto* format = new QLabel(
      QStringLiteral(
          "An NWP file names its leading columns on a line with \"Number of preliminary cols\", its "
          "data columns on the line after \"Req \", and its data rows after the line following "
          "\"Fields:\": wind direction, wind speed, boundary layer depth, precipitation rate and "
          "Pasquill stability. F1 describes the format."),
      this);
  format->setObjectName("lblFormat");
  format->setWordWrap(true);
  layout->addWidget(format);
  MetMemo = new QPlainTextEdit(this);
  MetMemo->setObjectName("MetMemo");
  MetMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(MetMemo);
  connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(cboSectors, &QComboBox::currentTextChanged, this, [this] { cboSectorsChange(); });
  resize(640, 420);
  // FormCreate
  FileOK = false;
  Numsectors = cboSectors->currentText().toInt();
  // Half a sector width: 12 sectors of 30 degrees give 15, and 8 sectors of 45 degrees give 22.5.
  Startangle = 360.0 / Numsectors / 2;
  NumCategories = NWP_CATEGORIES;
  ResetMemo();
}

// Each call makes a new timestamped title. openFile later puts the file's base name in front of
// it, so the name prefix never builds up over repeated reads.
void TfrmNWP::ResetMemo() {
  MetMemo->setPlainText(QStringLiteral("Open single site NWP met data"));
  Title = "NWP create " +
          QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).toStdString();
}

// The table was binned for the old sector count. Clearing FileOK blocks a save until the file is
// opened again and binned with the new Numsectors.
void TfrmNWP::cboSectorsChange() {
  Numsectors = cboSectors->currentText().toInt();
  Startangle = 360.0 / Numsectors / 2;
  ResetMemo();
  FileOK = false;  // the file must be read again with the new sectors
}

void TfrmNWP::btnOpenClick() {
  const auto chosen = ui::fileDialogs().openFile(
      {QStringLiteral("NWP file"), QString(), QStringLiteral("Any file (*)"), QString()}, this);
  // An empty optional means the dialog was cancelled, and the loaded state is then left untouched.
  if (chosen) openFile(*chosen);
}

// The state is cleared before anything can fail, so a file that cannot be opened, is cancelled or
// is refused leaves FileOK false. storedForThisLoad_ is also cleared, so the next save of this
// file stores it in the database again.
void TfrmNWP::openFile(const QString& path) {
  ResetMemo();
  FileOK = false;
  storedForThisLoad_ = false;
  std::ifstream in(path.toStdString());
  if (!in) {
    ui::userMessages().showError(QStringLiteral("Cannot open ") + path);
    return;
  }
  // NWP_Read expects trailing blank lines to be gone already. The loop below removes lines that
  // hold only spaces or tabs, after the CR of each line has been cut.
  TStringArray lines;
  for (std::string line; std::getline(in, line);) {
    // Cutting the CR lets CR LF files split into the same fields as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos) lines.pop_back();

  // A file of years of hourly rows takes a while: its lines are counted as they are read, and Cancel
  // leaves nothing loaded.
  NwpReading reading;
  // The progress dialog lives only inside the try block. It closes before the log is shown, and
  // also when the callback's advance throws ImportCancelled out of NWP_Read.
  try {
    ui::ImportProgress progress(this, QStringLiteral("Reading NWP data"));
    // The bar's maximum is the line count, and NWP_Read reports how many lines it has read so far.
    // It reports after each data row, so the bar reaches the total only if the last line is a data
    // row.
    progress.stage(QStringLiteral("Reading ") + QFileInfo(path).fileName(),
                   static_cast<std::int64_t>(lines.size()), QStringLiteral("lines"));
    reading = NWP_Read(lines, Numsectors,
                       [&progress](std::size_t line) { progress.advance(static_cast<std::int64_t>(line)); });
  } catch (const ui::ImportCancelled&) {
    return;
  }
  // The log is shown even for a refused file, so the user sees how many rows were left out and
  // why.
  for (const auto& line : reading.Log) MetMemo->appendPlainText(QString::fromStdString(line));
  if (reading.ColumnMissing) ui::userMessages().showMessage(QStringLiteral("Column Missing."));
  // On failure the previous WeatherData and statistics stay in their members, but FileOK stays
  // false, which blocks any save of them.
  if (!reading.FileOK) return;
  WeatherData = reading.WeatherData;
  SpeedCats = reading.SpeedCats;
  BoundCats = reading.BoundCats;
  // The title is built once per file read, however often the table is saved.
  Title = QFileInfo(path).completeBaseName().toStdString() + ": " + Title;
  FileOK = true;
}

// The steps run in this order: build the text, show it in the memo, parse the memo back, validate
// it, ask for a path, store it once per load, then write it. Each failure before the store returns
// false, so btnSaveClick skips the statistics.
bool TfrmNWP::SaveMetText() {
  if (!FileOK) {
    ui::userMessages().showMessage(QStringLiteral("Please select NWP file."));
    return false;
  }
  const TStringArray text = BuildMetText(Title, Numsectors, WeatherData);
  MetMemo->clear();
  for (const auto& line : text) MetMemo->appendPlainText(QString::fromStdString(line));

  // Checked first: a text that fails is neither stored nor written.
  TMetInputFile file;
  try {
    // The memo's lines are parsed rather than text, so what is checked, stored and written is
    // exactly what the user sees.
    file.LoadFromMemo(memoLines(*MetMemo));
  } catch (const EMetFileError& error) {
    ui::userMessages().showMessage(QString::fromStdString(error.what()));
    return false;
  }
  if (!file.MetFileIsValid()) {
    ui::userMessages().showWarning(QStringLiteral("Error entering Met data"));
    return false;
  }
  // The file name is asked for before anything is written: an existing name ends the save.
  const auto path =
      ui::fileDialogs().saveFile({QStringLiteral("Met file"), QString(), TEXT_FILTER, "txt"}, this);
  // A cancelled dialog gives no path. The table is then still stored in the database, nothing is
  // written, and the save counts as done.
  if (path && QFileInfo::exists(*path)) {
    ui::userMessages().showError(QStringLiteral("File already exists."));
    return false;
  }
  // The result is kept, so repeated saves of one load store the table only once. A store that
  // failed is tried again on the next save.
  if (!storedForThisLoad_) storedForThisLoad_ = StoreMetFile(file);
  // writeNewFile checks for an existing file again, so a file created after the dialog closed is
  // still refused.
  if (path && !writeNewFile(*path, memoLines(*MetMemo))) return false;
  return true;
}

void TfrmNWP::SaveStatistics() {
  // Statistics are offered only after SaveMetText succeeded, so FileOK is true here. The user may
  // still decline them at the prompt.
  if (!FileOK) return;
  if (ui::userMessages().messageDlg(QStringLiteral("Save Statistics File?"), ui::DialogType::Information,
                                    ui::DialogButtons::OkCancel) != ui::DialogResult::Ok)
    return;
  const auto path = ui::fileDialogs().saveFile(
      {QStringLiteral("Category Statistics"), QString(), TEXT_FILTER, "txt"}, this);
  // The result is not needed: writeNewFile shows its own error, and nothing follows the
  // statistics.
  if (path) writeNewFile(*path, StatisticsText(SpeedCats, BoundCats));
}

void TfrmNWP::btnSaveClick() {
  if (SaveMetText()) SaveStatistics();
}

}  // namespace velta
