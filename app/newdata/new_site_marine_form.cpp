// The marine data dialog of a new coastal site.
#include "new_site_marine_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "leave_checks.h"
#include "number_format.h"
#include "typed_number.h"
#include "user_messages.h"
#include "velta_db/pelago_interface.h"
#include "velta_db/user_data_interface.h"

namespace velta {
namespace {

// The row number passed to GetPelagoDefaultCompartment when the dialog is shown.
constexpr int DEFAULT_SET = 1;             // marine_default_compartment row offered
// Also the floor of the coastline's upper bound, and the bound used when a compartment's coast
// length cannot be read.
constexpr double MIN_COAST_LENGTH = 1000;  // [m]
const QString COAST_CAPTION = QStringLiteral("Coastline length (m)");

// One entry per edit: object name, caption, and the inclusive range that CheckEditRange enforces.
struct EditSpec {
  const char* name;
  const char* caption;
  double lower;
  double upper;  // the coastline's upper bound is dCoastUpper
};
// Indexed by the Edit enum, so the rows must stay in the enum's order. The coastline's upper value
// 0 is never read, because upperOf replaces it.
const EditSpec EDIT_SPECS[TfrmNewSiteMarine::EDIT_COUNT] = {
    {"ledtCoastLength", "Coastline length (m)", 1000, 0},
    {"ledtVolume", "Volume (m3)", 1e-30, 1e20},
    {"ledtDepth", "Depth (m)", 1e-30, 5000},
    {"ledtSR", "Sedimentation Rate (t/m2/y)", 1e-30, 0.1},
    {"ledtSSL", "Suspended Sediment Load (t/m3)", 1e-30, 0.1},
    {"ledtSD", "Sediment Density (t/m3)", 1e-30, 3000},
    {"ledtDR", "Diffusion Coefficient (m2/y)", 1e-30, 0.1},
    {"ledtOccupancy", "Occupancy (man h/y/m)", 0, 1e30},
    {"ledtRegionFlow", "Volumetric Exchange Rate (m3/y)", 0, 1e20},
};

// A bound in its shortest decimal form: 1000, 0.1, 1E-30, 1E+20.
QString shortest(double value) {
  // 'g' with 15 significant digits drops trailing zeros. toUpper makes the exponent marker "E",
  // for example 1e20 gives "1E+20".
  return QString::number(value, 'g', 15).toUpper();
}

// The coastline caption while the length typed is out of its range, on two lines.
QString coastWarning(double upper) {
  // Example: upper 25000 gives "Coastline length (m) must be larger than 1000m", then a new line
  // with "and less than 25000m".
  return COAST_CAPTION + QStringLiteral(" must be larger than 1000m\nand less than ") + shortest(upper) +
         QStringLiteral("m");
}

}  // namespace

QString marineDisplayText(double value) {
  // Example: 1500000 gives "1.50E+6", which becomes "1.50e+6".
  return QString::fromStdString(format::formatPattern(value, "0.00E+0"))
      .replace(QLatin1Char('E'), QLatin1Char('e'));
}

EditRangeCheck CheckEditRange(const QString& text, const QString& defaultText, const std::string& field,
                              double lower, double upper) {
  // ReadTypedNumber is given the field name and bounds. A missing value makes the result "not a
  // number", and the edit falls back to defaultText.
  const TypedNumber typed = ReadTypedNumber(text.toStdString(), {field, lower, upper});
  if (!typed.value) return {false, false, defaultText, QString::fromStdString(ConversionErrorText(typed))};
  const double value = *typed.value;
  // The bounds are inclusive and an out-of-range value is clamped to the nearer one. Example:
  // "500" against [1000, 25000] gives ok false, number true, text "1.00e+3" and "Value cannot be
  // below 1000".
  if (value < lower)
    return {false, true, marineDisplayText(lower),
            QStringLiteral("Value cannot be below ") + shortest(lower)};
  if (value > upper)
    return {false, true, marineDisplayText(upper),
            QStringLiteral("Value cannot be above ") + shortest(upper)};
  return {true, true, marineDisplayText(value), {}};
}

// All edits start disabled. chkUseDefaultsClick unlocks all but the coastline,
// cboRegionalCompOnChange unlocks the coastline, and choosing a compartment enables OK.
TfrmNewSiteMarine::TfrmNewSiteMarine(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNewSiteMarine");
  setWindowTitle(QStringLiteral("Enter Marine parameters for new site"));
  auto* layout = new QVBoxLayout(this);
  auto* site = new QGridLayout;
  lblSiteName = new QLabel(this);
  lblSiteCode = new QLabel(this);
  lblSiteID = new QLabel(this);
  lblCountryName = new QLabel(this);
  site->addWidget(new QLabel(QStringLiteral("Site Name: "), this), 0, 0);
  site->addWidget(lblSiteName, 0, 1);
  site->addWidget(lblSiteCode, 0, 2);
  site->addWidget(new QLabel(QStringLiteral("Site ID:"), this), 1, 0);
  site->addWidget(lblSiteID, 1, 1);
  site->addWidget(new QLabel(QStringLiteral("Country: "), this), 2, 0);
  site->addWidget(lblCountryName, 2, 1);
  layout->addLayout(site);
  layout->addWidget(new QLabel(QStringLiteral("Select Regional Compartment"), this));
  cboRegionalComp = new QComboBox(this);
  cboRegionalComp->setObjectName("cboRegionalComp");
  layout->addWidget(cboRegionalComp);

  auto* panel = new QGroupBox(QStringLiteral("Local Compartment Parameters"), this);
  auto* grid = new QGridLayout(panel);
  for (int i = 0; i < EDIT_COUNT; ++i) {
    captions[i] = new QLabel(QString::fromLatin1(EDIT_SPECS[i].caption), panel);
    edits[i] = new QLineEdit(panel);
    edits[i]->setObjectName(EDIT_SPECS[i].name);
    edits[i]->setEnabled(false);
    // Each edit keeps its width whatever its caption says: the coastline caption grows to two lines
    // while a length is out of its range.
    edits[i]->setFixedWidth(edits[i]->fontMetrics().horizontalAdvance(QStringLiteral("0.00e+00")) * 2);
    grid->addWidget(captions[i], i, 0);
    grid->addWidget(edits[i], i, 1);
    const auto edit = static_cast<Edit>(i);
    // The edit is captured by value, so each handler checks its own field.
    ui::checkEveryLeave(*edits[i], [this, edit] { return editExit(edit); });
  }
  // The caption column is as wide as the coastline's range warning from the start (with the longest a
  // bound's shortest form can be), so that the warning moves nothing when it shows.
  captions[Coast]->setText(coastWarning(8.88888888888888e+288));
  grid->setColumnMinimumWidth(0, captions[Coast]->sizeHint().width());
  captions[Coast]->setText(COAST_CAPTION);
  grid->setColumnStretch(0, 1);
  chkUseDefaults = new QCheckBox(QStringLiteral("Use defaults"), panel);
  chkUseDefaults->setChecked(true);
  grid->addWidget(chkUseDefaults, EDIT_COUNT, 0, 1, 2);
  layout->addWidget(panel);
  btnMarineOK = new QPushButton(QStringLiteral("&OK"), this);
  btnMarineOK->setEnabled(false);
  layout->addWidget(btnMarineOK);

  connect(chkUseDefaults, &QCheckBox::clicked, this, [this] { chkUseDefaultsClick(); });
  connect(cboRegionalComp, &QComboBox::currentTextChanged, this, [this] { cboRegionalCompOnChange(); });
  connect(btnMarineOK, &QPushButton::clicked, this, [this] { btnMarineOKOnClick(); });
}

// Must be called before the dialog is shown. frmNewSiteMarineOnShow lists compartments for
// lblCountryName's text, and the OK and close paths parse the site id back from lblSiteID.
void TfrmNewSiteMarine::LabelWithNewSiteInfo(const TNewSite& NewSiteEntry) {
  lblSiteName->setText(QString::fromStdString(NewSiteEntry.SiteName));
  lblSiteCode->setText(QStringLiteral("Site Code: ") + QString::fromStdString(NewSiteEntry.SiteCode));
  lblSiteID->setText(QString::number(NewSiteEntry.SiteID));
  lblCountryName->setText(QString::fromStdString(NewSiteEntry.CountryName));
}

void TfrmNewSiteMarine::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) frmNewSiteMarineOnShow();
}

// Coastline and exchange rate come from their own fields, the rest from the default compartment.
// All are 0 until GetPelagoDefaultCompartment has succeeded.
double TfrmNewSiteMarine::defaultOf(Edit edit) const {
  const auto& d = DefaultLocalCompartment;
  switch (edit) {
    case Coast:
      return DefaultCoastLength;
    case Volume:
      return d.Volume;
    case Depth:
      return d.Depth;
    case SR:
      return d.SR;
    case SSL:
      return d.SSL;
    case SD:
      return d.SD;
    case DR:
      return d.DR;
    case Occupancy:
      return d.Occupancy;
    case RegionFlow:
      return VolExRate;
    default:
      return 0;
  }
}

double TfrmNewSiteMarine::lowerOf(Edit edit) const {
  return EDIT_SPECS[edit].lower;
}

double TfrmNewSiteMarine::upperOf(Edit edit) const {
  // A country with less than 1000 m of coast along the compartment still leaves 1000 m valid.
  return edit == Coast ? std::max(dCoastUpper, MIN_COAST_LENGTH) : EDIT_SPECS[edit].upper;
}

void TfrmNewSiteMarine::frmNewSiteMarineOnShow() {
  // The flag is reset each show so that a close without a new store turns the site inland.
  IsMarineDBTableUpdated = false;
  {
    // Blocking signals keeps the refill from running cboRegionalCompOnChange, so OK stays disabled
    // until the user picks one. Index -1 leaves none chosen.
    const QSignalBlocker blocker(cboRegionalComp);
    cboRegionalComp->clear();
    TStringArray names;
    db::ReadRegionalCompartments(names, aiModelID, aiRegionCompID, lblCountryName->text().toStdString());
    for (const auto& name : names) cboRegionalComp->addItem(QString::fromStdString(name));
    cboRegionalComp->setCurrentIndex(-1);
  }
  // If the defaults cannot be read, the edits keep whatever text they had and stay disabled.
  if (!db::GetPelagoDefaultCompartment(DEFAULT_SET, DefaultLocalCompartment, VolExRate, DefaultCoastLength))
    return;
  chkUseDefaults->setChecked(true);
  edits[Coast]->setText(marineDisplayText(DefaultCoastLength));
  // The loop starts at Volume. The coastline's enabled state belongs to the compartment choice,
  // not to the defaults box.
  for (int i = Volume; i < EDIT_COUNT; ++i) {
    edits[i]->setEnabled(false);
    edits[i]->setText(marineDisplayText(defaultOf(static_cast<Edit>(i))));
  }
}

void TfrmNewSiteMarine::chkUseDefaultsClick() {
  // Checking disables the detail edits and resets them to defaults. Unchecking enables them and
  // keeps their current text.
  const bool useDefaults = chkUseDefaults->isChecked();
  for (int i = Volume; i < EDIT_COUNT; ++i) {
    edits[i]->setEnabled(!useDefaults);
    if (useDefaults) edits[i]->setText(marineDisplayText(defaultOf(static_cast<Edit>(i))));
  }
}

void TfrmNewSiteMarine::showCoastWarning(bool Shown) {
  captions[Coast]->setStyleSheet(Shown ? QStringLiteral("color: red") : QString());
  captions[Coast]->setText(Shown ? coastWarning(upperOf(Coast)) : COAST_CAPTION);
}

void TfrmNewSiteMarine::cboRegionalCompOnChange() {
  // Ignores the empty text a cleared or unselected list reports.
  if (cboRegionalComp->currentText().isEmpty()) return;
  btnMarineOK->setEnabled(true);
  double length = 0;
  if (db::GetRegionalCompartment(cboRegionalComp->currentText().toStdString(),
                                 lblCountryName->text().toStdString(), length)) {
    // Example: a read length of 25000 lets the coastline accept 1000 to 25000. If the read fails,
    // only 1000 stays valid and the coastline edit is not enabled by this call.
    dCoastUpper = length;
    edits[Coast]->setEnabled(true);
    showCoastWarning(false);
  } else {
    dCoastUpper = MIN_COAST_LENGTH;
  }
}

bool TfrmNewSiteMarine::editExit(Edit edit) {
  QLineEdit* box = edits[edit];
  const QString defaultText = marineDisplayText(defaultOf(edit));
  // An empty edit is filled with its default before the check, so clearing a field means "use the
  // default".
  if (box->text().isEmpty()) box->setText(defaultText);
  const auto check =
      CheckEditRange(box->text(), defaultText, EDIT_SPECS[edit].caption, lowerOf(edit), upperOf(edit));
  if (!check.ok) {
    if (!check.number) box->setFocus();
    ui::userMessages().showMessage(check.message);
  }
  // The text is always replaced, even when ok, so a valid entry is shown in the display pattern.
  // Example: Depth "2500" becomes "2.50e+3".
  box->setText(check.text);
  // Only a length out of range turns the caption into the warning; choosing a compartment turns it back.
  if (edit == Coast && !check.ok) showCoastWarning(true);
  return check.ok;
}

double TfrmNewSiteMarine::valueOf(Edit edit) const {
  // Text that does not parse falls back to the field's default.
  return format::parseReal(edits[edit]->text().toStdString()).value_or(defaultOf(edit));
}

TNewMarineCompartment TfrmNewSiteMarine::BuildLocalCompartment() const {
  TNewMarineCompartment local = DefaultLocalCompartment;  // porosity, turnover, reworking, layer depths
  // Fields not on the form keep their default values. Coastline and exchange rate are not part of
  // the compartment and are passed to the store call separately.
  local.Name = lblSiteName->text().toStdString() + " (local compartment)";
  local.IsRegional = false;
  local.IsCoastal = true;
  local.OnFloor = true;
  local.Volume = valueOf(Volume);
  local.Depth = valueOf(Depth);
  local.SSL = valueOf(SSL);
  local.SR = valueOf(SR);
  local.SD = valueOf(SD);
  local.DR = valueOf(DR);
  local.Occupancy = valueOf(Occupancy);
  return local;
}

void TfrmNewSiteMarine::btnMarineOKOnClick() {
  IsMarineDBTableUpdated = false;
  const int siteID = lblSiteID->text().toInt();
  TNewMarineCompartment local = BuildLocalCompartment();
  const int chosen = cboRegionalComp->currentIndex();
  // The index is bounded by aiModelID's size. A cleared or unselected list gives -1 and stops
  // here.
  if (chosen < 0 || chosen >= static_cast<int>(aiModelID.size())) {
    ui::userMessages().showInformation(QStringLiteral("Choose a regional compartment"));
    return;
  }
  // Values are checked again: an edit left without its exit handler (or the compartment changed after
  // the coastline was typed) must not reach the database unchecked.
  for (int i = 0; i < EDIT_COUNT; ++i)
    if (!editExit(static_cast<Edit>(i))) return;
  // Rebuilt because editExit may have replaced texts with clamped bounds or defaults since the
  // first build.
  local = BuildLocalCompartment();
  try {
    // The compartment, its link to the regional compartment and the site's link: all or nothing.
    if (!db::CreateSiteLocalCompartment(local, aiModelID[chosen], aiRegionCompID[chosen], valueOf(RegionFlow),
                                        siteID, valueOf(Coast)))
      return;
  } catch (const std::exception& error) {
    // The exception text is shown as it is, and the dialog stays open for another try.
    ui::userMessages().showMessage(QString::fromStdString(error.what()));
    return;
  }
  ui::userMessages().showInformation(QStringLiteral("Updated Tables"));
  // Set before accept(), so done() passes Accepted and the close handler stays silent.
  IsMarineDBTableUpdated = true;
  accept();
}

void TfrmNewSiteMarine::frmNewSiteMarineOnClose() {
  if (IsMarineDBTableUpdated) return;
  ui::userMessages().showInformation(QStringLiteral("Marine tables not updated"));
  // The id is parsed back from the label that LabelWithNewSiteInfo filled. "Site changed to
  // inland" shows only when the update reports success.
  if (db::SetSiteInland(lblSiteID->text().toInt()))
    ui::userMessages().showMessage(QStringLiteral("Site changed to inland"));
}

// Every way of closing goes through done(): OK's accept, reject, Escape and the close button.
// closed_ makes the close handler run once even if done() is called again.
void TfrmNewSiteMarine::done(int result) {
  if (!closed_) {
    closed_ = true;
    frmNewSiteMarineOnClose();
  }
  // A close counts as accepted only when the tables were stored and accept was asked for. Anything
  // else rejects.
  QDialog::done(IsMarineDBTableUpdated && result == Accepted ? Accepted : Rejected);
}

}  // namespace velta
