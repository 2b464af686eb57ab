// "Discharge Information" of the deposition-model runs.
#include "terrad_nuclides_form.h"

#include <QLocale>
#include <QScrollBar>
#include <cmath>

#include "discharge_rules.h"
#include "hourglass_cursor.h"
#include "leave_checks.h"
#include "number_format.h"
#include "refused_number.h"
#include "standard_icons.h"
#include "user_messages.h"
#include "velta_db/general_functions.h"
#include "velta_db/nuclides.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::models {
namespace {

// Grid cells that the user cannot type into. Clicks on them still reach the cellClicked handler,
// so the "Remove" cells keep working.
QTableWidgetItem* readOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// The box's display and txtDepositionExit's "not typed over" test both use this text, so the two
// stay identical only while both go through this one pattern.
QString rateText(double rate) {
  return QString::fromStdString(format::formatPattern(rate, "0.00E+0"));
}

}  // namespace

// Runs of this family get a fourth nuclide column, the slow daughter, so the grid has six columns
// instead of five.
bool IsAerolFamily(int runType) {
  return runType == AEROL_RUN_TYPE || runType == VAR_AEROL_RUN_TYPE;
}

// Empty when 1 to MAX_DEPOSITION_NUCLIDES (150) nuclides are chosen. For example, 151 chosen gives
// the message naming 150. Process shows the text and refuses the page.
QString NuclideChoiceProblem(const TNuclideHandler& nuclides) {
  if (nuclides.Count() == 0) return QStringLiteral("At least one nuclide must be selected.");
  if (nuclides.Count() > MAX_DEPOSITION_NUCLIDES)
    return QStringLiteral("No more than ") + QString::number(MAX_DEPOSITION_NUCLIDES) +
           QStringLiteral(" discharged nuclides can be calculated at once.  Please select fewer.");
  return {};
}

TfrmTerradNuclides::TfrmTerradNuclides(TRequester* AOwner, int AmtTypeID)
    : TfrmReqNuclidesTemplate(AOwner), NucData(AmtTypeID) {
  setObjectName("frmTerradNuclides");
  setWindowTitle("Discharge Information");
  QWidget* area = clientArea();
  lblDeposition = new QLabel("Deposition rate (Bq/m2/s)", area);
  txtDeposition = new QLineEdit(area);
  // Level with the OK button, the label four pixels lower than the box.
  txtDeposition->setGeometry(660, CLIENT_HEIGHT - 70, 90, 22);
  lblDeposition->setGeometry(500, CLIENT_HEIGHT - 66, 155, 18);
  tabAvailableNuclides->setCurrentIndex(0);
  // The typed rate is checked each time focus leaves the box, through txtDepositionExit.
  ui::checkEveryLeave(*txtDeposition, [this] { return txtDepositionExit(); });
  connect(btnRemoveAll, &QPushButton::clicked, this, [this] { btnRemoveAllClick(); });
  // FillSelectedGrid refills the available list, which resets its scroll position. The position is
  // saved before the add and put back after, so a double-click does not jump the list.
  connect(lstAvailableNuclides, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int scroll =
        lstAvailableNuclides->verticalScrollBar() ? lstAvailableNuclides->verticalScrollBar()->value() : 0;
    NucData.AddNuclide(item->text().toStdString());
    FillSelectedGrid();
    if (lstAvailableNuclides->verticalScrollBar())
      lstAvailableNuclides->verticalScrollBar()->setValue(scroll);
  });
  connect(sgdNuclidesSelected, &QTableWidget::cellClicked, this,
          [this](int row, int col) { sgdNuclidesSelectedMouseUp(col, row); });
  // Each tab index selects its own set of available nuclides, so a tab change rebuilds the list.
  connect(tabAvailableNuclides, &QTabBar::currentChanged, this, [this] { FillAvailableList(); });
}

QString TfrmTerradNuclides::SummaryText(int count) {
  if (count == 0) return QStringLiteral("No nuclides selected");
  if (count == 1) return QStringLiteral("1 nuclide selected");
  return QString::number(count) + QStringLiteral(" nuclides selected");
}

// Names are joined with ", ". For example, {"A","B"} gives "The nuclides A, B do not deposit…". An
// empty list gives an empty text, which FillSelectedGrid reads as "no warning button".
std::string TfrmTerradNuclides::DepositWarning(const std::vector<std::string>& notDepositing) {
  if (notDepositing.empty()) return {};
  std::string names;
  for (const auto& name : notDepositing) names += (names.empty() ? "" : ", ") + name;
  return "The nuclides " + names + " do not deposit on the ground so their results will be set to zero";
}

QString TfrmTerradNuclides::ColumnHint(int ACol, bool Aerol) {
  switch (ACol) {
    case 0:
      return QStringLiteral("This is the nuclide discharged into the atmosphere.");
    case 1:
      return QStringLiteral(
          "This is the daughter grown in from the discharged nuclide before it has deposited on the ground.");
    case 2:
      return QStringLiteral(
          "If branching happens immediately then this is the second daughter grown in while the discharged "
          "nuclide is airborne.");
    // Column 3 is the slow daughter only for aerol runs. Otherwise it is the warning column and
    // gets no hint.
    case 3:
      if (Aerol)
        return QStringLiteral(
            "This is the daughter that grows in from the discharged nuclide once it has deposited on the "
            "ground.");
      return {};
    default:
      return {};
  }
}

// Rebuilds the whole grid from NucData. Row 0 holds headers and rows 1..Count hold nuclides. At
// least two rows are kept, so an empty selection still shows one blank data row.
void TfrmTerradNuclides::FillSelectedGrid() {
  const int type = NucData.AmtTypeID();
  const bool aerol = IsAerolFamily(type);
  // Only the non-variable AEROL and TERRAD types may edit the rate. Other types see it disabled.
  txtDeposition->setEnabled(type == AEROL_RUN_TYPE || type == TERRAD_RUN_TYPE);
  txtDeposition->setText(rateText(NucData.DepositionRate()));
  SgdColCount = aerol ? 6 : 5;
  const int warningColumn = aerol ? 4 : 3;
  QStringList headers{"Discharge nuclide", "Fast daughter 1", "Fast daughter 2"};
  if (aerol) headers << "Slow daughter";
  headers << ""
          << "Remove";
  // Buttons from the previous fill are deleted later, on return to the event loop, so each fill
  // starts with none.
  for (auto* button : warningButtons) button->deleteLater();
  warningButtons.clear();
  sgdNuclidesSelected->clearContents();
  sgdNuclidesSelected->setColumnCount(SgdColCount);
  sgdNuclidesSelected->setRowCount(std::max(2, NucData.Count() + 1));
  // Indexed by column, and only the first SgdColCount are used. Non-aerol: 3 is the warning (30)
  // and 4 is Remove (70). Aerol: 3 is the slow daughter (90), 4 the warning (30) and 5 Remove
  // (70).
  const int widths[] = {110, 110, 110, aerol ? 90 : 30, aerol ? 30 : 70, 70};
  for (int c = 0; c < SgdColCount; ++c) {
    sgdNuclidesSelected->setColumnWidth(c, widths[c]);
    sgdNuclidesSelected->setItem(0, c, readOnlyItem(headers[c]));
  }
  for (int i = 0; i < NucData.Count(); ++i) {
    const int row = i + 1;
    std::vector<std::string> notDepositing;
    for (int j = 0; j < (aerol ? 4 : 3); ++j) {
      // Member j of nuclide i's chain. An empty name means no such member, and it is neither
      // flagged nor checked for deposition.
      const auto name = NucData.GetNuclideInfo(i, j);
      sgdNuclidesSelected->setItem(row, j, readOnlyItem(QString::fromStdString(name)));
      if (!name.empty() && !db::HasDepositionVelocity(name)) notDepositing.push_back(name);
    }
    sgdNuclidesSelected->setItem(row, SgdColCount - 1, readOnlyItem(QStringLiteral("Remove")));
    // Overwritten on every data row, so after the fill it holds the warning of the last row only.
    ShowDepositWarning = DepositWarning(notDepositing);
    if (ShowDepositWarning.empty()) continue;
    auto* button = new QToolButton(sgdNuclidesSelected);
    button->setIcon(warningIcon());
    button->setToolTip(QString::fromStdString(ShowDepositWarning));
    // Zero-based nuclide index, which is the row minus one.
    button->setProperty("nuclideIndex", i);
    sgdNuclidesSelected->setCellWidget(row, warningColumn, button);
    warningButtons.push_back(button);
  }
  // The hints of the nuclide columns, over every cell of them.
  for (int row = 0; row < sgdNuclidesSelected->rowCount(); ++row)
    for (int col = 0; col < (aerol ? 4 : 3); ++col) {
      // Blank cells get an empty item so that every cell of the nuclide columns, header row
      // included, can carry the column hint.
      if (sgdNuclidesSelected->item(row, col) == nullptr)
        sgdNuclidesSelected->setItem(row, col, readOnlyItem(QString()));
      sgdNuclidesSelected->item(row, col)->setToolTip(ColumnHint(col, aerol));
    }
  FillAvailableList();
  ShowSelectionSummary();
}

void TfrmTerradNuclides::FillAvailableList() {
  lstAvailableNuclides->clear();
  for (const auto& name : NucData.GetAvailableNucs(tabAvailableNuclides->currentIndex()))
    lstAvailableNuclides->addItem(QString::fromStdString(name));
}

void TfrmTerradNuclides::ShowSelectionSummary() {
  lblSummary->setText(SummaryText(NucData.Count()));
}

// The base handler runs first. Then each selected item is added in list order, with the progress
// bar counting the additions. The bar returns to 0 and the grid is rebuilt once at the end.
void TfrmTerradNuclides::btnAddSelectedClick() {
  TfrmReqNuclidesTemplate::btnAddSelectedClick();
  int step = 0;
  for (int row = 0; row < lstAvailableNuclides->count(); ++row) {
    const auto* item = lstAvailableNuclides->item(row);
    if (!item->isSelected()) continue;
    NucData.AddNuclide(item->text().toStdString());
    pgrsAddingNucs->setValue(++step);
  }
  pgrsAddingNucs->setValue(0);
  FillSelectedGrid();
}

void TfrmTerradNuclides::btnRemoveAllClick() {
  // Any answer other than Ok leaves the selection untouched.
  if (ui::userMessages().messageDlg(QStringLiteral("Remove all nuclides?"), ui::DialogType::Warning,
                                    ui::DialogButtons::OkCancel) != ui::DialogResult::Ok)
    return;
  NucData.RemoveAllNuclides();
  FillSelectedGrid();
}

bool TfrmTerradNuclides::IsRemoveCell(int ACol, int ARow) const {
  // For example, with three nuclides in a non-aerol run, only column 4 of rows 1 to 3 qualifies.
  // The header row and the spare blank row are excluded.
  return ACol == SgdColCount - 1 && ARow >= 1 && ARow <= NucData.Count();
}

void TfrmTerradNuclides::sgdNuclidesSelectedMouseUp(int ACol, int ARow) {
  if (!IsRemoveCell(ACol, ARow)) return;
  // Row 0 is the header, so row minus one is the nuclide's index.
  NucData.RemoveNuclide(ARow - 1);
  FillSelectedGrid();
}

bool TfrmTerradNuclides::txtDepositionExit() {
  const QString typed = txtDeposition->text().trimmed();
  // Not typed over: the rate, not as it shows.
  if (typed == rateText(NucData.DepositionRate())) return true;
  // The label text names the value in any refusal, and the range is 1E-30 to 1E+30. An empty
  // result means the text was refused as a number.
  const auto value = TypedNumberOrRefusal(typed, {lblDeposition->text().toStdString(), 1.0E-30, 1.0E+30});
  // A number inside the range can still fail DepositionRateProblem. It is then warned about and
  // not stored.
  const bool taken = value && DepositionRateProblem(*value).empty();
  if (taken) {
    NucData.setDepositionRate(*value);
  } else if (value) {
    ui::userMessages().showWarning(QString::fromStdString(DepositionRateProblem(*value)));
  }
  // Whether taken or not, the box is reset to the held rate, so refused text never stays visible.
  txtDeposition->setText(rateText(NucData.DepositionRate()));
  return taken;
}

void TfrmTerradNuclides::tabAvailableNuclidesChange() {
  TfrmReqNuclidesTemplate::tabAvailableNuclidesChange();
  FillAvailableList();
}

// The grid is rebuilt every time the form is shown, so it reflects the current NucData.
void TfrmTerradNuclides::showEvent(QShowEvent* event) {
  TfrmReqNuclidesTemplate::showEvent(event);
  FillSelectedGrid();
}

// ---- The requester ---------------------------------------------------------------------------------

TReqDepositionNuclides::TReqDepositionNuclides(TRecipe* AOwner, const char* variableTypeName,
                                               bool individualWhenAbsent)
    : TRequester(AOwner),
      NucData(AOwner->AmtTypeID),
      variableTypeName_(variableTypeName),
      individualWhenAbsent_(individualWhenAbsent) {
  // The form gets the recipe's run type, so its grid layout matches this requester's.
  setForm(new TfrmTerradNuclides(this, AOwner->AmtTypeID));
  TypeName = QStringLiteral("Nuclides");
  // Variable runs start as individual assessments until Activate or LoadFromXML sets otherwise.
  IsIndividual = individualWhenAbsent || variable();
}

bool TReqDepositionNuclides::variable() const {
  // A run is variable when the recipe's type name equals the name given at construction.
  return Recipe()->AmtTypeName == QString::fromUtf8(variableTypeName_);
}

void TReqDepositionNuclides::Activate() {
  ui::HourglassCursor cursor;
  auto* f = form();
  f->rdgEvxType->setVisible(variable());
  if (variable()) (IsIndividual ? f->rbIndividual : f->rbCollective)->setChecked(true);
  // The form edits its own copy of the nuclides. Process copies it back only once the choice is
  // accepted.
  TNuclideHandler::Copy(NucData, f->NucData);
  f->FillSelectedGrid();
  TRequester::Activate();
}

bool TReqDepositionNuclides::Process() {
  auto* f = form();
  // The assessment type is read before validation, so it is kept even when the nuclide choice is
  // refused.
  if (variable()) IsIndividual = f->rbIndividual->isChecked();
  const auto problem = NuclideChoiceProblem(f->NucData);
  if (!problem.isEmpty()) {
    ui::userMessages().showInformation(problem);
    return false;
  }
  TNuclideHandler::Copy(f->NucData, NucData);
  return true;
}

void TReqDepositionNuclides::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const auto root = XMLdoc.documentElement();
  // The deposition element is required. Text that does not parse is warned about and gives a rate
  // of 1.0.
  const auto deposition = format::parseReal(xmlinput::required(root, "moduledata/discharge/deposition"));
  if (deposition) {
    NucData.setDepositionRate(
        xmlinput::accepted(*deposition, "deposition rate", DepositionRateProblem(*deposition)));
  } else {
    ui::userMessages().showWarning(QStringLiteral("Error in reading deposition"));
    NucData.setDepositionRate(1.0);
  }
  // Nuclides are added to whatever NucData already holds, in file order. An unknown name throws,
  // and nuclides added before it remain.
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const auto name = xmlinput::required(node, "name");
    if (!db::NuclideExists(name)) throw xmlinput::unknownName("nuclide", name);
    NucData.AddNuclide(name);
  }
  const auto flag = XMLdoc.selectNodes("moduledata/evxtypeflag");
  // With no evxtypeflag element, the constructor's default applies. Otherwise the trimmed text
  // decides through IsTrueText.
  IsIndividual =
      flag.empty() ? individualWhenAbsent_ : db::IsTrueText(xmlinput::trimmed(flag.front().text()));
}

}  // namespace velta::models
