// The new-site, marine data and delete-site dialogs, offscreen on a copy of the database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <array>

#include "cell_typing.h"
#include "database_fixture.h"
#include "delete_site_form.h"
#include "gui_test_application.h"
#include "new_site_form.h"
#include "new_site_marine_form.h"
#include "velta_db/user_data_interface.h"

namespace velta {
namespace {

using Kind = ui::RecordingUserMessages::Kind;

class SiteDialogsTest : public db::testing::OpenDatabaseTest {
 protected:
  SiteDialogsTest() { ui::guiTestApplication(); }
  long long rows(const std::string& table, const std::string& where) {
    return count("select count(*) from " + table + " where " + where);
  }
  // The dialog as the user leaves it before OK.
  void fill(TfrmNewSite& form, const QString& name, const QString& country, const QString& coastal) {
    form.frmNewSiteOnShow();
    form.edtNewSiteName->setText(name);
    form.cboCountry->setEditText(country);
    form.cboIsCoastal->setCurrentText(coastal);
  }
};

TEST(NewSiteChecks, GroupEntriesAndTypedCapitals) {
  for (const char* group : {"EU12", "EU15", "EU25", "EU27", "World"})
    EXPECT_FALSE(IsRealCountry(group)) << group;
  EXPECT_TRUE(IsRealCountry("France"));
  EXPECT_TRUE(IsRealCountry("world"));  // exact comparison

  struct Case {
    const char* text;
    int caret;
    char key;
    char expected;
  } cases[] = {{"", 0, 'u', 'U'},         {"United ", 7, 'k', 'K'}, {"Un", 2, 'i', 'i'},
               {"United K", 3, 'x', 'x'}, {"", 0, '1', '1'},        {"", 0, 'U', 'U'}};
  for (const auto& c : cases)
    EXPECT_EQ(countryKeyTyped(c.text, c.caret, QLatin1Char(c.key)), QLatin1Char(c.expected)) << c.text;
}

TEST_F(SiteDialogsTest, ShowListsRealCountriesAndTheSectorSets) {
  TfrmNewSite form(nullptr);
  form.frmNewSiteOnShow();
  EXPECT_EQ(form.cboCountry->findText("World"), -1);
  EXPECT_EQ(form.cboCountry->findText("EU27"), -1);
  EXPECT_NE(form.cboCountry->findText("Spain"), -1);
  EXPECT_EQ(form.cboSectors->count(), 3);
  EXPECT_EQ(form.cboSectors->currentText(), "12 sectors");
}

// The coastal choice is the user's: a country changes it only when no regional sea compartment touches
// its coast, and then the dialog says so.
TEST_F(SiteDialogsTest, CountryChoiceKeepsTheCoastalChoiceUnlessTheCountryIsInland) {
  struct Case {
    const char* name;
    const char* chosen;   // the coastal choice made first
    const char* country;  // then the country
    const char* expected;
    bool enabled;
    bool note;
  } const cases[] = {
      {"coastal country keeps Coastal", "Coastal", "Spain", "Coastal", true, false},
      {"coastal country keeps Inland", "Inland", "Spain", "Inland", true, false},
      {"inland country makes it inland", "Coastal", "Austria", "Inland", false, true},
      {"a name being typed changes nothing", "Coastal", "Spa", "Coastal", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmNewSite form(nullptr);
    form.frmNewSiteOnShow();
    form.cboIsCoastal->setCurrentText(c.chosen);
    form.cboCountry->setEditText(c.country);
    EXPECT_EQ(form.cboIsCoastal->currentText(), c.expected);
    EXPECT_EQ(form.cboIsCoastal->isEnabled(), c.enabled);
    EXPECT_EQ(form.lblCoastalNote->isHidden(), !c.note);
    if (c.note) {
      EXPECT_EQ(form.lblCoastalNote->text(), inlandCountryText(c.country));
    }
  }
  // Back from an inland country to a coastal one: the choice is free again and the note goes.
  TfrmNewSite form(nullptr);
  form.frmNewSiteOnShow();
  form.cboCountry->setEditText("Austria");
  form.cboCountry->setEditText("Spain");
  EXPECT_TRUE(form.cboIsCoastal->isEnabled());
  EXPECT_TRUE(form.lblCoastalNote->isHidden());
  form.cboIsCoastal->setCurrentText("Coastal");
  bool marineOpened = false;
  form.openMarineDialog = [&](const TNewSite&) { marineOpened = true; };
  form.btnEnterNewSiteClick();
  EXPECT_TRUE(marineOpened);
  EXPECT_EQ(rows("sites", "name = 'New Site Name' and is_coastal = 1"), 1);  // stored as chosen
}

// The inland country's explanation stands whole between the coastal choice and the sectors' caption, on
// screen: its lines overlap neither.
TEST_F(SiteDialogsTest, TheInlandExplanationOverlapsNothing) {
  TfrmNewSite form(nullptr);
  form.show();
  QApplication::processEvents();
  form.cboCountry->setEditText("Austria");
  QApplication::processEvents();
  form.layout()->activate();
  const QLabel* note = form.lblCoastalNote;
  ASSERT_TRUE(note->isVisible());
  QLabel* sectors = nullptr;
  for (auto* label : form.findChildren<QLabel*>())
    if (label->text().startsWith("Intitial numbers of sectors")) sectors = label;
  ASSERT_NE(sectors, nullptr);
  EXPECT_GE(note->height(), note->heightForWidth(note->width()));
  EXPECT_LE(note->geometry().bottom(), sectors->geometry().top());
  EXPECT_GE(note->geometry().top(), form.cboIsCoastal->geometry().bottom());
  EXPECT_GE(sectors->height(), sectors->heightForWidth(sectors->width()));
  EXPECT_LE(form.btnEnterNewSite->geometry().bottom(), form.height());
  form.hide();
}

TEST_F(SiteDialogsTest, CancelStoresNothing) {
  TfrmNewSite form(nullptr);
  fill(form, "Harbour", "Spain", "Coastal");
  form.btnCancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(messages.entries().empty());
  EXPECT_EQ(rows("sites", "user_supplied = 1"), 0);
}

TEST_F(SiteDialogsTest, InlandSiteStoredWithItsPlaceholderGrid) {
  TfrmNewSite form(nullptr);
  bool marineOpened = false;
  form.openMarineDialog = [&](const TNewSite&) { marineOpened = true; };
  fill(form, "New Site Name", "France", "Inland");  // the default name is a name like any other
  form.cboSectors->setCurrentText("8 sectors");
  form.btnEnterNewSiteClick();
  EXPECT_EQ(messages.texts(), QStringList{"Added new site"});
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(marineOpened);
  EXPECT_EQ(rows("sites",
                 "site_id = 3 and name = 'New Site Name' and code = 'X00' and is_coastal = 0 and "
                 "country_id = 14 and user_supplied = 1"),
            1);
  EXPECT_EQ(
      rows("pop_grids", "site_id = 3 and user_supplied = 2 and sector_set_id = 3 and distance_set_id = 1"),
      1);
}

TEST_F(SiteDialogsTest, RefusedSitesLeaveTheDatabaseUnchanged) {
  exec(
      "insert into sites (site_id, name, code, country_id, user_supplied) values (50, 'Last', 'X99', 14, 1)");
  exec("alter sequence site_code_seq restart with 100");  // X99 was the last code handed out
  const std::string longest =
      std::string(SITE_NAME_LIMIT - 1, 'x') + "\xF0\x9F\x8C\x8A";  // a wave: two units
  const std::string tooLong = std::string(SITE_NAME_LIMIT, 'x') + "\xC3\x9F";
  struct Case {
    std::string name;
    const char* country;
    std::string message;
  } cases[] = {
      {"", "France", "Please enter a site name"},
      {"   ", "France", "Please enter a site name"},
      {" \u200B\u2060\u3000", "France", "Please enter a site name"},
      {tooLong, "France",
       "The site name has 101 characters; a site name can have at most 100.\r\nNew site not created"},
      {longest, "Atlantis", "Error, please select a country\r\nNew site not created"},  // its length passes
      {"Somewhere", "Atlantis", "Error, please select a country\r\nNew site not created"},
      {"Somewhere", "France", "Error in site code\r\nNew site not created"},  // X99 is taken
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    messages.clear();
    TfrmNewSite form(nullptr);
    fill(form, QString::fromStdString(c.name), c.country, "Inland");
    form.btnEnterNewSiteClick();
    EXPECT_EQ(messages.texts(), QStringList{QString::fromStdString(c.message)});
    EXPECT_EQ(messages.entries()[0].kind, Kind::Warning);
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(rows("sites", "site_id <> 50 and user_supplied = 1"), 0);
}

// The user codes X00 to X99 are only 100: a name refused as already used takes none of them, and the
// next site stored gets the first code still free.
TEST_F(SiteDialogsTest, ARefusedNameTakesNoSiteCode) {
  exec(
      "insert into sites (site_id, name, code, country_id, user_supplied) values (50, 'Quay', 'X50', 14, 1)");
  for (const char* name : {"Quay", " QUAY ", "Harbour"}) {
    SCOPED_TRACE(name);
    TfrmNewSite form(nullptr);
    fill(form, name, "France", "Inland");
    form.btnEnterNewSiteClick();
  }
  EXPECT_EQ(messages.texts(),
            (QStringList{"Error, name already used\r\nNew site not created",
                         "Error, name already used\r\nNew site not created", "Added new site"}));
  EXPECT_EQ(rows("sites", "name = 'Harbour' and code = 'X00'"), 1);
}

// A Save the database refuses names the site, gives the reason in words and says that nothing was
// created: a name taken (as the database compares names), a value the database does not accept, and a
// damaged file (named as such, with the tool that checks it), here raised by triggers of the test.
TEST_F(SiteDialogsTest, ASiteTheDatabaseRefusesIsNamedWithTheReasonAndNotCreated) {
  exec("create exception test_refusal 'refused'");
  exec(
      "create trigger test_refuse_sites for sites before insert as begin "
      "if (new.name = 'Damaged') then exception test_refusal "
      "'internal Firebird consistency check (Missing crypt plugin, but page appears encrypted)'; "
      "end");
  exec("alter table sites add constraint test_no_refused check (name <> 'Refused')");
  exec("insert into sites (site_id, name, code, country_id, user_supplied) values (50, 'Maß', 'X50', 14, 1)");
  const long long gridsBefore = rows("pop_grids", "1 = 1");
  const struct {
    const char* name;
    QString message;
  } cases[] = {
      {"MAß", "Error, name already used\r\nNew site not created"},
      {"Refused",
       "Error adding new site \"Refused\"\r\nThe database does not accept a value of this entry.\r\n"
       "New site not created"},
      {"Damaged",
       "Error adding new site \"Damaged\"\r\nThe database file is damaged: some of its pages cannot be "
       "read.\nFirebird's gfix can check it (gfix -v -full on the file); a backup copy of the database can "
       "replace it.\r\nNew site not created"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    TfrmNewSite form(nullptr);
    fill(form, QString::fromUtf8(c.name), "France", "Inland");
    form.btnEnterNewSiteClick();
    EXPECT_EQ(messages.texts(), QStringList{c.message});
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(rows("sites", "site_id <> 50 and user_supplied = 1"), 0);
  EXPECT_EQ(rows("pop_grids", "1 = 1"), gridsBefore);

  messages.clear();
  TfrmNewSite form(nullptr);  // "MASS" is another name than "Maß" for the database
  fill(form, "MASS", "France", "Inland");
  form.btnEnterNewSiteClick();
  EXPECT_EQ(messages.texts(), QStringList{"Added new site"});
}

TEST_F(SiteDialogsTest, CoastalSiteOpensTheMarineDialog) {
  TfrmNewSite form(nullptr);
  TNewSite opened;
  form.openMarineDialog = [&](const TNewSite& site) { opened = site; };
  fill(form, "Harbour", "Spain", "Coastal");
  form.btnEnterNewSiteClick();
  EXPECT_EQ(opened.SiteName, "Harbour");
  EXPECT_EQ(opened.SiteID, 3);
  EXPECT_EQ(opened.SiteCode, "X00");
  EXPECT_TRUE(opened.IsCoastal);
  EXPECT_EQ(rows("sites", "site_id = 3 and is_coastal = 1"), 1);
}

TEST(MarineEditChecks, RangeAndConversion) {
  struct Case {
    const char* text;
    double lower, upper;
    bool ok;
    const char* shown;
    const char* message;
  } cases[] = {
      {"999", 1000, 400000, false, "1.00e+3", "Value cannot be below 1000"},
      {"5e5", 1000, 400000, false, "4.00e+5", "Value cannot be above 400000"},
      {"1500000", 1e-30, 1e20, true, "1.50e+6", ""},
      {"0.2", 1e-30, 0.1, false, "1.00e-1", "Value cannot be above 0.1"},
      {"0", 1e-30, 5000, false, "1.00e-30", "Value cannot be below 1E-30"},
      {"abc", 1e-30, 5000, false, "2.00e+1",
       "Conversion error\n\"abc\" is not a number: Depth (m) takes a number from 1E-30 to 5000."},
      {"", 1e-30, 5000, false, "2.00e+1",
       "Conversion error\n\"\" is not a number: Depth (m) takes a number from 1E-30 to 5000."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The edit's default is 20 m.
    const auto check = CheckEditRange(c.text, QStringLiteral("2.00e+1"), "Depth (m)", c.lower, c.upper);
    EXPECT_EQ(check.ok, c.ok);
    EXPECT_EQ(check.text, c.shown);
    EXPECT_EQ(check.message, c.message);
  }
}

class MarineDialogTest : public SiteDialogsTest {
 protected:
  MarineDialogTest() {
    site.SiteID = 3;
    site.SiteName = "Harbour";
    site.CountryID = 33;
    site.CountryName = "Spain";
    site.SiteCode = "X00";
    site.IsCoastal = true;
    EXPECT_TRUE(db::CreateSiteWithDummyPopGrid(site, 1, 1));
    form.LabelWithNewSiteInfo(site);
    form.frmNewSiteMarineOnShow();
  }
  QLineEdit* edit(TfrmNewSiteMarine::Edit e) { return form.edits[e]; }
  TNewSite site;
  TfrmNewSiteMarine form{nullptr};
};

TEST_F(MarineDialogTest, DefaultsOfferedAndRestored) {
  EXPECT_EQ(form.lblSiteCode->text(), "Site Code: X00");
  EXPECT_EQ(form.cboRegionalComp->count(), 4);  // Gulf of Cadiz in both models, Alboran Sea, Western Med.
  EXPECT_FALSE(form.btnMarineOK->isEnabled());
  EXPECT_EQ(edit(TfrmNewSiteMarine::Coast)->text(), "1.00e+4");
  EXPECT_EQ(edit(TfrmNewSiteMarine::Depth)->text(), "2.00e+1");
  EXPECT_FALSE(edit(TfrmNewSiteMarine::Depth)->isEnabled());

  form.chkUseDefaults->setChecked(false);
  form.chkUseDefaultsClick();
  EXPECT_TRUE(edit(TfrmNewSiteMarine::Depth)->isEnabled());
  edit(TfrmNewSiteMarine::Depth)->clear();
  EXPECT_TRUE(form.editExit(TfrmNewSiteMarine::Depth));  // refilled with the default
  EXPECT_EQ(edit(TfrmNewSiteMarine::Depth)->text(), "2.00e+1");
  edit(TfrmNewSiteMarine::Volume)->setText("3e9");
  edit(TfrmNewSiteMarine::SD)->setText("2");
  form.chkUseDefaults->setChecked(true);
  form.chkUseDefaultsClick();
  EXPECT_EQ(edit(TfrmNewSiteMarine::Volume)->text(), "1.00e+9");
  EXPECT_EQ(edit(TfrmNewSiteMarine::SD)->text(), "2.60e+0");
  EXPECT_TRUE(messages.entries().empty());
}

// A length out of range turns the coastline caption itself red and into the range on two lines; it
// stays so until a compartment is chosen.
TEST_F(MarineDialogTest, CoastlineBelowItsRangeIsCorrected) {
  form.cboRegionalComp->setCurrentText("Alboran Sea");
  EXPECT_TRUE(form.btnMarineOK->isEnabled());
  EXPECT_EQ(form.dCoastUpper, 400000.0);
  edit(TfrmNewSiteMarine::Coast)->setText("999");
  EXPECT_FALSE(form.editExit(TfrmNewSiteMarine::Coast));
  EXPECT_EQ(edit(TfrmNewSiteMarine::Coast)->text(), "1.00e+3");
  EXPECT_EQ(messages.texts(), QStringList{"Value cannot be below 1000"});
  const QLabel* caption = form.captions[TfrmNewSiteMarine::Coast];
  const QString warning = "Coastline length (m) must be larger than 1000m\nand less than 400000m";
  EXPECT_EQ(caption->text(), warning);
  EXPECT_TRUE(caption->styleSheet().contains("red"));
  edit(TfrmNewSiteMarine::Coast)->setText("5000");
  EXPECT_TRUE(form.editExit(TfrmNewSiteMarine::Coast));
  EXPECT_EQ(caption->text(), warning);
  EXPECT_EQ(messages.texts(), QStringList{"Value cannot be below 1000"});
  form.cboRegionalComp->setCurrentText("Gulf of Cadiz (Med)");
  EXPECT_EQ(caption->text(), "Coastline length (m)");
  EXPECT_TRUE(caption->styleSheet().isEmpty());
}

// Letters in an edit: the edit gets the focus, the conversion error shows on two lines, and the edit
// takes its default (not the value it held).
TEST_F(MarineDialogTest, LettersGiveTheDefaultBack) {
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  form.chkUseDefaults->setChecked(false);
  form.chkUseDefaultsClick();
  QLineEdit* depth = edit(TfrmNewSiteMarine::Depth);
  depth->setText("35");
  EXPECT_TRUE(form.editExit(TfrmNewSiteMarine::Depth));
  EXPECT_EQ(depth->text(), "3.50e+1");
  form.chkUseDefaults->setFocus();
  depth->setText("abc");
  EXPECT_FALSE(form.editExit(TfrmNewSiteMarine::Depth));
  EXPECT_EQ(
      messages.texts(),
      QStringList{"Conversion error\n\"abc\" is not a number: Depth (m) takes a number from 1E-30 to 5000."});
  EXPECT_EQ(depth->text(), "2.00e+1");
  EXPECT_EQ(QApplication::focusWidget(), depth);
  form.hide();
}

// The coastline typed as the user types it into the shown dialog, whose message boxes take the focus as
// real ones do, then left with Tab or Enter: one box per leave, and an Enter whose length was refused or
// replaced stores nothing and leaves the dialog open with the focus in the edit.
TEST_F(MarineDialogTest, ACoastlineLeftIsAnsweredOnceAndARefusedEnterStoresNothing) {
  const QString letters = QStringLiteral(
      "Conversion error\n\"abc\" is not a number: Coastline length (m) takes a number from 1000 to 400000.");
  const struct {
    const char* name;
    const char* typed;
    Qt::Key key;
    QStringList said;
    const char* shown;
    bool stored;
  } cases[] = {
      {"letters, Tab", "abc", Qt::Key_Tab, {letters}, "1.00e+4", false},
      {"letters, Enter", "abc", Qt::Key_Return, {letters}, "1.00e+4", false},
      {"below the range, Enter", "999", Qt::Key_Enter, {"Value cannot be below 1000"}, "1.00e+3", false},
      {"a length, Enter", "25000", Qt::Key_Return, {"Updated Tables"}, "2.50e+4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmNewSiteMarine dialog(nullptr);
    dialog.LabelWithNewSiteInfo(site);
    dialog.show();
    dialog.cboRegionalComp->setCurrentText("Alboran Sea");
    QLineEdit* coast = dialog.edits[TfrmNewSiteMarine::Coast];
    messages.clear();
    messages.setModal(true);
    velta::testing::TypeAndPress(*coast, QString::fromLatin1(c.typed), c.key);
    messages.setModal(false);
    EXPECT_EQ(messages.texts(), c.said);
    EXPECT_EQ(coast->text(), c.shown);
    EXPECT_EQ(dialog.isVisible(), !c.stored);
    if (!c.stored) {
      EXPECT_EQ(QApplication::focusWidget(), coast);
    }
    EXPECT_EQ(rows("marine_site_compartment", "site_id = 3"), c.stored ? 1 : 0);
    EXPECT_EQ(rows("sites", "site_id = 3 and coast_length = 25000"), c.stored ? 1 : 0);
  }
}

// The two-line caption leaves every edit its width in a dialog of a given size.
TEST_F(MarineDialogTest, TheCoastlineWarningLeavesTheEditsTheirWidth) {
  form.show();
  form.resize(form.sizeHint());
  form.layout()->activate();
  std::array<QRect, TfrmNewSiteMarine::EDIT_COUNT> before{};
  for (int i = 0; i < TfrmNewSiteMarine::EDIT_COUNT; ++i) before[i] = form.edits[i]->geometry();
  const QSize size = form.size();
  form.cboRegionalComp->setCurrentText("Alboran Sea");
  edit(TfrmNewSiteMarine::Coast)->setText("999");
  form.editExit(TfrmNewSiteMarine::Coast);
  ASSERT_TRUE(form.captions[TfrmNewSiteMarine::Coast]->text().contains('\n'));
  form.layout()->activate();
  EXPECT_EQ(form.width(), size.width());
  for (int i = 0; i < TfrmNewSiteMarine::EDIT_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form.edits[i]->width(), before[i].width());
    EXPECT_EQ(form.edits[i]->x(), before[i].x());
    EXPECT_GE(form.edits[i]->width(), form.edits[i]->fontMetrics().horizontalAdvance("0.00e+00"));
  }
  // The whole warning shows beside its edit.
  const QLabel* caption = form.captions[TfrmNewSiteMarine::Coast];
  EXPECT_GE(caption->width(), caption->sizeHint().width());
  EXPECT_LE(caption->geometry().right(), form.edits[TfrmNewSiteMarine::Coast]->geometry().left());
  form.hide();
}

TEST_F(MarineDialogTest, UnknownCoastLengthAcceptsOnly1000m) {
  // A compartment whose coast length in the country cannot be read.
  form.aiModelID.push_back(1);
  form.aiRegionCompID.push_back(2);
  form.cboRegionalComp->addItem("Irish Sea");
  form.cboRegionalComp->setCurrentText("Irish Sea");
  EXPECT_EQ(form.dCoastUpper, 1000.0);
  edit(TfrmNewSiteMarine::Coast)->setText("1001");
  EXPECT_FALSE(form.editExit(TfrmNewSiteMarine::Coast));
  EXPECT_EQ(messages.texts(), QStringList{"Value cannot be above 1000"});
  edit(TfrmNewSiteMarine::Coast)->setText("1000");
  EXPECT_TRUE(form.editExit(TfrmNewSiteMarine::Coast));
}

TEST_F(MarineDialogTest, OkStoresTheLocalCompartment) {
  form.cboRegionalComp->setCurrentText("Gulf of Cadiz (Med)");
  edit(TfrmNewSiteMarine::Coast)->setText("25000");
  form.btnMarineOKOnClick();
  EXPECT_EQ(messages.texts(), QStringList{"Updated Tables"});
  EXPECT_TRUE(form.IsMarineDBTableUpdated);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(rows("marine_compartment",
                 "name = 'Harbour (local compartment)' and is_regional = 0 and "
                 "is_coastal = 1 and on_floor = 1 and depth = 20 and porosity = 0.7"),
            1);
  EXPECT_EQ(
      rows("marine_local_compartment", "model_id = 2 and regional_compartment = 27 and regional_flow = 5e10"),
      1);
  EXPECT_EQ(rows("marine_site_compartment", "model_id = 2 and site_id = 3"), 1);
  EXPECT_EQ(rows("sites", "site_id = 3 and is_coastal = 1 and coast_length = 25000"), 1);
}

TEST_F(MarineDialogTest, OkRechecksTheCoastlineAgainstTheChosenCompartment) {
  edit(TfrmNewSiteMarine::Coast)->setText("300000");            // typed while another compartment was chosen
  form.cboRegionalComp->setCurrentText("Gulf of Cadiz (Med)");  // 300000 m of Spanish coast: fits
  form.cboRegionalComp->setCurrentText("Alboran Sea");
  edit(TfrmNewSiteMarine::Coast)->setText("450000");
  form.btnMarineOKOnClick();
  EXPECT_EQ(messages.texts(), QStringList{"Value cannot be above 400000"});
  EXPECT_FALSE(form.IsMarineDBTableUpdated);
  EXPECT_EQ(rows("marine_site_compartment", "site_id = 3"), 0);
}

TEST_F(MarineDialogTest, LeavingWithoutStoringTurnsTheSiteInland) {
  form.reject();  // the close box
  EXPECT_EQ(messages.texts(), (QStringList{"Marine tables not updated", "Site changed to inland"}));
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(rows("sites", "site_id = 3 and is_coastal = 0"), 1);
  EXPECT_EQ(rows("marine_compartment", "name = 'Harbour (local compartment)'"), 0);
}

// With nothing to delete only the panel shows: no list, no buttons; the window's close box ends it.
void expectOnlyThePanel(TfrmDeleteNewSite& form) {
  EXPECT_FALSE(form.pnlBlank->isHidden());
  EXPECT_EQ(form.pnlBlank->text(), "No sites can be deleted");
  for (const QWidget* other :
       std::initializer_list<const QWidget*>{form.LVDeletable, form.btnOK, form.btnCancel})
    EXPECT_TRUE(other->isHidden()) << other->objectName().toStdString();
}

TEST_F(SiteDialogsTest, DeleteDialogListsAndDeletesTickedSites) {
  TfrmDeleteNewSite form(nullptr);
  form.RefreshDeletableSites();
  expectOnlyThePanel(form);  // the delivered sites are never listed

  TNewSite first{3, "First", 14, "France", "X00", 0, false};
  TNewSite second{4, "Second", 33, "Spain", "X01", 0, true};
  TNewSite third{5, "Third", 14, "France", "X02", 0, false};
  for (auto* site : {&first, &second, &third}) ASSERT_TRUE(db::CreateSiteWithDummyPopGrid(*site, 1, 1));
  form.RefreshDeletableSites();
  EXPECT_TRUE(form.pnlBlank->isHidden());
  EXPECT_FALSE(form.btnOK->isHidden());
  EXPECT_FALSE(form.btnCancel->isHidden());
  ASSERT_EQ(form.LVDeletable->topLevelItemCount(), 3);
  const QTreeWidgetItem* row = form.LVDeletable->topLevelItem(1);
  EXPECT_EQ(row->text(0), "Second");
  EXPECT_EQ(row->text(1), "Spain");
  EXPECT_EQ(row->text(2), "Yes");
  EXPECT_EQ(row->text(3), "4");

  // Two ticked sites are both deleted, with one message each and no other box.
  for (int i = 0; i < 2; ++i) form.LVDeletable->topLevelItem(i)->setCheckState(0, Qt::Checked);
  form.btnOKClick();
  EXPECT_EQ(messages.texts(), (QStringList{"First deleted.", "Second deleted."}));
  EXPECT_EQ(messages.entries()[0].kind, Kind::Information);
  EXPECT_EQ(rows("sites", "site_id in (3, 4)"), 0);
  EXPECT_EQ(rows("marine_site_compartment", "site_id = 4"), 0);
  ASSERT_EQ(form.LVDeletable->topLevelItemCount(), 1);  // the dialog stays open with what is left

  // Deleting the last one switches to the panel alone.
  messages.clear();
  form.LVDeletable->topLevelItem(0)->setCheckState(0, Qt::Checked);
  form.btnOKClick();
  EXPECT_EQ(messages.texts(), QStringList{"Third deleted."});
  EXPECT_EQ(rows("sites", "site_id = 5"), 0);
  expectOnlyThePanel(form);
  form.close();  // the close box
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

// A site that has received grids, or that a stored run uses, is not listed.
TEST_F(SiteDialogsTest, DeleteDialogLeavesOutSitesInUse) {
  TNewSite gridded{3, "Gridded", 14, "France", "X00", 0, false};
  TNewSite used{4, "Used", 14, "France", "X01", 0, false};
  TNewSite spare{5, "Free", 14, "France", "X02", 0, false};
  for (auto* site : {&gridded, &used, &spare}) ASSERT_TRUE(db::CreateSiteWithDummyPopGrid(*site, 1, 1));
  exec("update pop_grids set user_supplied = 1 where site_id = 3");  // its grids were imported
  exec("insert into amt (amt_id, name, amt_type_id) values (900, 'Dose at Used', 11)");
  exec("insert into atmos_amt (amt_id, amt_type_id, site_id) values (900, 11, 4)");
  TfrmDeleteNewSite form(nullptr);
  form.RefreshDeletableSites();
  ASSERT_EQ(form.LVDeletable->topLevelItemCount(), 1);
  EXPECT_EQ(form.LVDeletable->topLevelItem(0)->text(0), "Free");

  exec("insert into amt (amt_id, name, amt_type_id) values (901, 'Marine dose at Free', 9)");
  exec("insert into marine_amt (amt_id, amt_type_id, site_id) values (901, 9, 5)");
  form.RefreshDeletableSites();
  expectOnlyThePanel(form);
}

}  // namespace
}  // namespace velta
