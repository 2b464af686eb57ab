// The new-site dialog.
#include "new_site_form.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "blank_text.h"
#include "dialog_buttons.h"
#include "new_site_marine_form.h"
#include "user_messages.h"
#include "velta_db/reference_data.h"
#include "velta_db/user_data_interface.h"
#include "velta_db/velta_query.h"

namespace velta {
namespace {

// The sector set stored with the placeholder grid when no set name listed in cboSectors matches
// the current text.
constexpr int DEFAULT_SECTOR_SET = 1;
// Every new site's placeholder grid is created with this distance set. The sectors box has no
// choice for it.
constexpr int DEFAULT_DISTANCE_SET = 1;

// All of this dialog's validation failures are reported through this warning. The caller then
// returns and the dialog stays open.
void warn(const QString& text) {
  ui::userMessages().showWarning(text);
}

}  // namespace

// The match is exact and case-sensitive: "World" gives false, while "world" or "EU28" gives true.
bool IsRealCountry(const std::string& Countriesname) {
  for (const char* group : {"EU12", "EU15", "EU25", "EU27", "World"})
    if (Countriesname == group) return false;
  return true;
}

// A failed read counts as inland, the same as an empty list. The model and compartment ids are
// read only because the call needs somewhere to put them.
bool CountryIsInland(const std::string& Countryname) {
  TStringArray names;
  TIntArray models, ids;
  return !db::ReadRegionalCompartments(names, models, ids, Countryname) || names.empty();
}

QString inlandCountryText(const QString& country) {
  return QStringLiteral("No regional sea compartment touches the coast of ") + country +
         QStringLiteral(": a site there is inland.");
}

// A word starts at caret 0 or less, or just after a blank. Caret 0 returns before text[caret - 1]
// is read, and a caret past the end is no word start. Example: text "united ", caret 7, key 'k'
// gives 'K'; the same key at caret 3 stays 'k'. Only ASCII a-z changes.
QChar countryKeyTyped(const QString& text, int caret, QChar key) {
  const bool wordStart = caret <= 0 || (caret <= text.size() && text[caret - 1] == QLatin1Char(' '));
  if (wordStart && key >= QLatin1Char('a') && key <= QLatin1Char('z')) return key.toUpper();
  return key;
}

// The constructor only builds the widgets. Lists are filled on show by frmNewSiteOnShow, and the
// country list's line edit sends its keys through eventFilter.
TfrmNewSite::TfrmNewSite(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNewSite");
  setWindowTitle(QStringLiteral("Please Enter New Site Parameters ..."));
  auto* layout = new QVBoxLayout(this);
  edtNewSiteName = new QLineEdit(QStringLiteral("New Site Name"), this);
  edtNewSiteName->setObjectName("edtNewSiteName");
  layout->addWidget(edtNewSiteName);
  cboCountry = new QComboBox(this);
  cboCountry->setObjectName("cboCountry");
  cboCountry->setEditable(true);
  // NoInsert keeps text typed into the country box out of its list. Only names loaded on show are
  // ever items.
  cboCountry->setInsertPolicy(QComboBox::NoInsert);
  cboCountry->setEditText(QStringLiteral("Country"));
  cboCountry->lineEdit()->installEventFilter(this);
  layout->addWidget(cboCountry);
  layout->addWidget(new QLabel(QStringLiteral("Coastal or Inland?"), this));
  cboIsCoastal = new QComboBox(this);
  cboIsCoastal->setObjectName("cboIsCoastal");
  cboIsCoastal->addItems({QStringLiteral("Inland"), QStringLiteral("Coastal")});
  layout->addWidget(cboIsCoastal);
  lblCoastalNote = new QLabel(this);
  lblCoastalNote->setObjectName("lblCoastalNote");
  lblCoastalNote->setWordWrap(true);
  lblCoastalNote->hide();
  layout->addWidget(lblCoastalNote);
  sectorsCaption_ = new QLabel(
      QStringLiteral(
          "Intitial numbers of sectors. Note this will be replaced if agricultural grids are added"),
      this);
  sectorsCaption_->setWordWrap(true);
  layout->addWidget(sectorsCaption_);
  cboSectors = new QComboBox(this);
  cboSectors->setObjectName("cboSectors");
  layout->addWidget(cboSectors);
  layout->addLayout(okCancelRow(this, btnEnterNewSite, btnCancel));
  btnEnterNewSite->setObjectName("btnEnterNewSite");
  btnEnterNewSite->setDefault(true);
  btnCancel->setObjectName("btnCancel");
  // currentTextChanged also fires on each keystroke in the editable box, so CboCountryOnChange
  // runs while a name is being typed.
  connect(cboCountry, &QComboBox::currentTextChanged, this, [this] { CboCountryOnChange(); });
  connect(btnEnterNewSite, &QPushButton::clicked, this, [this] { btnEnterNewSiteClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The default runs the marine dialog modally on the stack. Its result is not looked at here.
  openMarineDialog = [this](const TNewSite& site) {
    TfrmNewSiteMarine marine(this);
    marine.LabelWithNewSiteInfo(site);
    marine.exec();
  };
}

void TfrmNewSite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show the program asks for reloads the lists. A spontaneous show from the window system,
  // such as a restore after minimising, keeps them.
  if (!event->spontaneous()) frmNewSiteOnShow();
}

void TfrmNewSite::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  fitWrappedLabels();
}

// heightForWidth gives the height a wrapped label needs at that width. A hidden note gets minimum
// 0 so it takes no room.
void TfrmNewSite::fitWrappedLabels() {
  const int width = layout()->contentsRect().width();  // every row spans the dialog
  if (width <= 0) return;                              // not laid out yet
  for (QLabel* label : {lblCoastalNote, sectorsCaption_})
    label->setMinimumHeight(label->isHidden() ? 0 : label->heightForWidth(width));
}

bool TfrmNewSite::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cboCountry->lineEdit() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Keys with no text or several characters, such as arrows or input-method text, pass through
    // unchanged.
    if (typed.size() == 1) {
      QLineEdit* edit = cboCountry->lineEdit();
      const QChar replaced = countryKeyTyped(edit->text(), edit->cursorPosition(), typed[0]);
      // A changed key is inserted at the cursor, and the event is consumed so the line edit never
      // sees the small letter. Example: empty box and 'f' inserts "F".
      if (replaced != typed[0]) {
        edit->insert(QString(replaced));
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmNewSite::frmNewSiteOnShow() {
  // Signals are blocked so that clearing and refilling the box does not run CboCountryOnChange.
  // The typed text is saved because clear() empties the edit text too.
  const QSignalBlocker blocker(cboCountry);
  const QString typed = cboCountry->currentText();
  cboCountry->clear();
  Countries.clear();
  db::GetCountries(Countries, "neither");
  for (const auto& country : Countries)
    if (IsRealCountry(country.Name)) cboCountry->addItem(QString::fromStdString(country.Name));
  // Index -1 leaves no country selected, so the restored text is only text until it matches a
  // listed name.
  cboCountry->setCurrentIndex(-1);
  cboCountry->setEditText(typed);

  cboSectors->clear();
  // aiSetIDs and asSetNames are read here so that btnEnterNewSiteClick can map the chosen name
  // back to its id.
  db::ReadGridSets(0, aiSetIDs, asSetNames);
  for (const auto& name : asSetNames) cboSectors->addItem(QString::fromStdString(name));
  if (cboSectors->count() > 0) cboSectors->setCurrentIndex(0);
}

void TfrmNewSite::CboCountryOnChange() {
  const QString country = cboCountry->currentText();
  const std::string name = country.toStdString();
  // Only an exact, listed, non-group name triggers the database read, so a half-typed name costs
  // no query.
  const bool listed = std::any_of(Countries.begin(), Countries.end(),
                                  [&](const TCountry& c) { return c.Name == name && IsRealCountry(c.Name); });
  // A country name still being typed says nothing about the coast: the choice stays as it is.
  const bool inland = listed && CountryIsInland(name);
  if (inland) cboIsCoastal->setCurrentIndex(0);
  cboIsCoastal->setEnabled(!inland);
  lblCoastalNote->setText(inland ? inlandCountryText(country) : QString());
  lblCoastalNote->setVisible(inland);
  // The note's visibility just changed, so the label heights are fitted again. Otherwise the shown
  // note would overlap the caption.
  fitWrappedLabels();
}

// The checks run in a fixed order, and the first failure shows its warning and returns with the
// dialog still open: name, name length, country, next site id, coastal choice. Only then is the
// site stored.
void TfrmNewSite::btnEnterNewSiteClick() {
  const QString name = ui::withoutBlankEnds(edtNewSiteName->text());
  if (name.isEmpty()) {
    warn(QStringLiteral("Please enter a site name"));
    return;
  }
  // The length counts Unicode code points, so a character outside the BMP counts once. Example:
  // 101 characters gives "The site name has 101 characters; a site name can have at most 100."
  if (const qsizetype length = name.toUcs4().size(); length > SITE_NAME_LIMIT) {
    warn(QStringLiteral(
             "The site name has %1 characters; a site name can have at most %2.\r\nNew site not created")
             .arg(length)
             .arg(SITE_NAME_LIMIT));
    return;
  }
  TNewSite site;
  site.SiteName = name.toStdString();
  site.CoastlineLength = 0;
  site.CountryName = cboCountry->currentText().toStdString();
  site.CountryID = db::GetCountryId(site.CountryName);
  // An id of -1 is taken to mean the text names no country. Free text such as "Country" is caught
  // here.
  if (site.CountryID == -1) {
    warn(QStringLiteral("Error, please select a country\r\nNew site not created"));
    return;
  }
  // NextSiteId fills site.SiteID. A failure stops before anything is stored.
  if (!db::NextSiteId(site.SiteID)) {
    warn(QStringLiteral("Error in site id\r\nNew site not created"));
    return;
  }
  if (cboIsCoastal->currentIndex() < 0 || cboIsCoastal->currentText().isEmpty()) {
    warn(QStringLiteral("Error, select whether coastal or Inland\r\nNew site not created"));
    return;
  }
  site.IsCoastal = cboIsCoastal->currentText().compare(QStringLiteral("Coastal"), Qt::CaseInsensitive) == 0;

  // The placeholder grid's sector set: the first set of the chosen name, else set 1.
  int sectorSet = DEFAULT_SECTOR_SET;
  const std::string setName = cboSectors->currentText().toStdString();
  // The loop is bounded by both arrays. A repeated name takes its first id, and no match (for
  // example an empty sector list) keeps set 1.
  for (std::size_t i = 0; i < asSetNames.size() && i < aiSetIDs.size(); ++i) {
    if (asSetNames[i] == setName) {
      sectorSet = aiSetIDs[i];
      break;
    }
  }
  // The site and its placeholder grid are stored together: a site without the grid could neither
  // receive grids nor be deleted. The site takes its code there, once its name is accepted. A refused
  // site has shown its own message.
  try {
    // A false return means the site was refused and its message was already shown, so the dialog
    // stays open for another name.
    if (!db::CreateSiteWithDummyPopGrid(site, sectorSet, DEFAULT_DISTANCE_SET)) return;
  } catch (const std::exception& error) {
    // The site and its grid are stored together or not at all: the reason in words (a damaged file is
    // named as such, with the tool that checks it), and that nothing was created.
    warn(QStringLiteral("Error adding new site \"%1\"\r\n%2\r\nNew site not created")
             .arg(name, QString::fromStdString(db::readableDatabaseText(error.what()))));
    return;
  }
  ui::userMessages().showInformation(QStringLiteral("Added new site"));
  // The marine dialog opens before accept(). This dialog closes only after the marine dialog
  // returns, whatever its result.
  if (site.IsCoastal) openMarineDialog(site);
  accept();
}

}  // namespace velta
