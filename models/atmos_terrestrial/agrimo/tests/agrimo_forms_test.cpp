// The food-model, plant-parameter and animal-parameter forms offscreen: tabs of the used models, the
// rows each model shows, typed values against their ranges, restore buttons and the Enter-key order.
#include <gtest/gtest.h>

#include "agrimo_model_forms.h"
#include "gui_test_application.h"
#include "recording_user_messages.h"

namespace velta::models {
namespace {

// Five plant records with IDs 1 to 5 and yields 1e6·(k+1). Grain (index 1) has 2e6 and Pasture
// (index 2) 3e6. The tests pass this set both as defaults and as current values, so a restore
// brings, for example, Pasture's yield back to 3e6.
TAgrimoPlantModels plants() {
  TAgrimoPlantModels p(5);
  const char* names[] = {"Green vegetables", "Grain", "Pasture", "Root vegetables", "Fruit"};
  for (std::size_t k = 0; k < 5; ++k) {
    p[k].Name = names[k];
    p[k].ID = static_cast<int>(k) + 1;
    p[k].Yield = 1e6 * static_cast<double>(k + 1);
    p[k].Interception2 = 0.3;
    p[k].PrepLoss = 0.2;
    p[k].CropsYear = 1;
    p[k].DepVel = 0.001;
  }
  return p;
}

// Two animals, both used. Their grazing densities differ (100 and 1000), so an assertion can tell
// which record a tab shows: the Sheep tab shows "1000.00".
TAgrimoAnimalModels animals() {
  TAgrimoAnimalModels a(2);
  a[0].Name = "Cow";
  a[1].Name = "Sheep";
  a[0].GrazingDens = 100;
  a[1].GrazingDens = 1000;
  a[0].IsUsed = a[1].IsUsed = true;
  return a;
}

class AgrimoFormsTest : public ::testing::Test {
 protected:
  // The GUI test application has to exist before the fixture or a test builds any widget.
  AgrimoFormsTest() { ui::guiTestApplication(); }
  // QLineEdit::setText resets the modified flag, so the flag is set again as real typing would set
  // it. Without it, the form's exit and OK handlers would have nothing pending to commit.
  void type(QLineEdit* edit, const char* text) {
    edit->setText(QString::fromUtf8(text));
    edit->setModified(true);
  }
  // Collects every message the forms show to the user, so tests can compare warnings as plain
  // strings.
  ui::RecordingUserMessages messages;
  // Installed for the fixture's lifetime. It is declared after messages, so it is built after the
  // recorder and destroyed before it.
  ui::ScopedUserMessages scoped{messages};
};

TEST_F(AgrimoFormsTest, ModelChoiceProperties) {
  TfrmAgrimoModels form(nullptr);
  // All six model choices start checked.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(form.GetByIndex(i)) << i;
  // Index 4 maps to chkFRT and index 5 to chkGRN, in both directions, as the next assertions show.
  form.SetByIndex(4, false);
  EXPECT_FALSE(form.chkFRT->isChecked());
  EXPECT_TRUE(form.chkGRN->isChecked());
  form.chkGRN->setChecked(false);
  EXPECT_FALSE(form.GetByIndex(5));
  EXPECT_TRUE(form.GetByIndex(2));
}

TEST_F(AgrimoFormsTest, PlantTabsEditTheirOwnModel) {
  TfrmAgrimoPlantDep form(nullptr);
  form.SetDefaults(plants());
  form.PlantModels = plants();
  // Only Grain and Pasture are used. Tabs follow record order, so tab 0 is Grain (record 1) and
  // tab 1 is Pasture (record 2).
  for (auto& p : form.PlantModels) p.IsUsed = p.Name == "Pasture" || p.Name == "Grain";
  form.FormShow();
  ASSERT_EQ(form.tabModels->count(), 2);
  EXPECT_EQ(form.tabModels->tabText(0), "Grain");
  EXPECT_EQ(form.tabModels->tabText(1), "Pasture");
  form.tabModels->setCurrentIndex(1);
  // The pasture tab hides the second interception row but shows the winter weathering label.
  EXPECT_FALSE(form.controls.edits.at("txtInterception2")->isVisibleTo(form.page));  // pasture
  EXPECT_TRUE(form.controls.labels.at("lblWeatheringHLWinter")->isVisibleTo(form.page));

  auto* yield = form.controls.edits.at("txtYeildWeight");
  type(yield, "5e5");
  form.EditExit("txtYeildWeight");
  // Tab 1 edits record 2. The tab index is not the record index.
  EXPECT_EQ(form.PlantModels[2].Yield, 5e5);  // the pasture, not the second record
  EXPECT_EQ(form.PlantModels[1].Yield, 2e6);
  // After a commit the yield is shown in scientific form with two decimals.
  EXPECT_EQ(yield->text(), "5.00e+05");
  // The restore takes Pasture's value from the set given to SetDefaults, 3e6.
  form.RestoreClick("bbtnYeildWeight");
  EXPECT_EQ(form.PlantModels[2].Yield, 3e6);
  EXPECT_EQ(yield->text(), "3.00e+06");

  struct Row {
    const char* edit;
    const char* text;
    const char* warning;  // empty: accepted
  };
  // The bounds are inclusive where a row is accepted: PrepLoss 1 and DepVel 0 pass. Yield and
  // Interception1 have a lower bound of 1E-30, so 0 is refused for yield.
  const Row rows[] = {
      {"txtPrepLoss", "1.5", "Parameter value must be between 0 and 1"},
      {"txtPrepLoss", "1", ""},
      {"txtDepVel", "0", ""},
      {"txtYeildWeight", "0", "Parameter value must be between 1E-30 and 1E30"},
      {"txtSoilContamination", "101", "Parameter value must be between 0 and 100"},
      {"txtInterception1", "1.5", "Parameter value must be between 1E-30 and 1"},  // a fraction
      {"txtInterception1", "1", ""}};
  form.tabModels->setCurrentIndex(0);  // grain
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.edit) + " " + r.text);
    messages.clear();
    // A refused value must leave Grain's record unchanged. An accepted one must change it: each
    // accepted row differs from the value held just before it.
    const auto before = form.PlantModels[1];
    type(form.controls.edits.at(r.edit), r.text);
    form.EditExit(r.edit);
    // An empty warning string, with only its terminator, means the value is accepted.
    if (*r.warning) {
      EXPECT_EQ(messages.texts(), QStringList{r.warning});
      EXPECT_EQ(form.PlantModels[1], before);
    } else {
      EXPECT_TRUE(messages.texts().isEmpty());
      EXPECT_NE(form.PlantModels[1], before);
    }
  }
  // Text that is not a number is discarded without a word: the edit shows what the model holds.
  messages.clear();
  // One snapshot covers both edits, because neither may write anything.
  const auto before = form.PlantModels[1];
  for (const char* edit : {"txtDryWeight", "txtYeildWeight"}) {
    SCOPED_TRACE(edit);
    QLineEdit* box = form.controls.edits.at(edit);
    // The text shown before typing, which the edit must show again after the discard.
    const QString held = box->text();
    type(box, "not a number");
    form.EditExit(edit);
    EXPECT_EQ(box->text(), held);
  }
  EXPECT_EQ(form.PlantModels[1], before);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
}

TEST_F(AgrimoFormsTest, PlantRowsAndEnterOrderPerModel) {
  TfrmAgrimoPlantDep form(nullptr);
  form.SetDefaults(plants());
  form.PlantModels = plants();
  // Tab 0 is Green vegetables (record 0) and tab 1 is Fruit (record 4).
  for (auto& p : form.PlantModels) p.IsUsed = p.Name == "Fruit" || p.Name == "Green vegetables";
  form.FormShow();
  ASSERT_EQ(form.tabModels->tabText(0), "Green vegetables");
  EXPECT_FALSE(form.controls.edits.at("txtInterception2")->isVisibleTo(form.page));
  EXPECT_FALSE(form.controls.edits.at("txtContCropping")->isVisibleTo(form.page));
  // For green vegetables the crop count is a label showing CropsYear, 1, instead of an edit.
  EXPECT_TRUE(form.lblContCropNum->isVisibleTo(form.page));
  EXPECT_EQ(form.lblContCropNum->text(), "1");
  // NextEdit skips hidden rows. txtInterception2 is hidden here, so Enter goes from Interception1
  // straight to WeatheringHL1.
  EXPECT_EQ(form.NextEdit("txtInterception1"), "txtWeatheringHL1");
  EXPECT_EQ(form.NextEdit("txtWeatheringHL1"), "txtSoilContamination");
  EXPECT_EQ(form.NextEdit("txtDepVel"), "txtHLSoil");

  form.tabModels->setCurrentIndex(1);  // fruit
  EXPECT_TRUE(form.controls.labels.at("lblInterceptionFruit")->isVisibleTo(form.page));
  EXPECT_FALSE(form.controls.labels.at("lblInterceptionSeed")->isVisibleTo(form.page));
  // Fruit shows the second interception row, so it is next in the Enter order.
  EXPECT_EQ(form.NextEdit("txtInterception1"), "txtInterception2");
  auto* fruit = form.controls.edits.at("txtInterception2");
  type(fruit, "0.123");
  form.EditExit("txtInterception2");
  EXPECT_EQ(form.PlantModels[4].Interception2, 0.123);
  // The record holds 0.123 exactly. Right after the exit the edit shows "0.12", but reloading the
  // tab shows "1.23e-01", so the two paths format differently.
  EXPECT_EQ(fruit->text(), "0.12");
  form.tabModels->setCurrentIndex(0);
  form.tabModels->setCurrentIndex(1);
  EXPECT_EQ(fruit->text(), "1.23e-01");
}

TEST_F(AgrimoFormsTest, NoModelUsedShowsTheExplanation) {
  TfrmAgrimoPlantDep plantsForm(nullptr);
  plantsForm.PlantModels = plants();
  // With no plant used, the tabs are hidden and Label1 explains why.
  for (auto& p : plantsForm.PlantModels) p.IsUsed = false;
  plantsForm.FormShow();
  EXPECT_FALSE(plantsForm.tabModels->isVisibleTo(&plantsForm));
  EXPECT_TRUE(plantsForm.Label1->isVisibleTo(&plantsForm));
  EXPECT_EQ(plantsForm.Label1->text(), "No models have been selected.");

  TfrmAgrimoAnimalDep animalsForm(nullptr);
  animalsForm.AnimalModels = animals();
  for (auto& a : animalsForm.AnimalModels) a.IsUsed = false;
  animalsForm.FormShow();
  // The animal form hides its whole parameter page instead of a tab bar.
  EXPECT_FALSE(animalsForm.page->isVisibleTo(&animalsForm));
  EXPECT_EQ(animalsForm.Label1->text(), "No animal data is required.");
}

TEST_F(AgrimoFormsTest, AnimalTabsMilkRowAndRanges) {
  TfrmAgrimoAnimalDep form(nullptr);
  form.SetDefaults(animals());
  form.AnimalModels = animals();
  // With Cow unused, the only tab is Sheep, and it edits AnimalModels[1].
  form.AnimalModels[0].IsUsed = false;
  form.FormShow();
  ASSERT_EQ(form.tabAnimals->count(), 1);
  EXPECT_EQ(form.tabAnimals->tabText(0), "Sheep");
  // The sheep tab hides the milk row, so Enter skips from liver mass to dry weight.
  EXPECT_FALSE(form.controls.edits.at("txtMilkRate")->isVisibleTo(form.page));
  EXPECT_EQ(form.controls.edits.at("txtGrazingDensity")->text(), "1000.00");  // the sheep's values
  EXPECT_EQ(form.NextEdit("txtMassLiver"), "txtDryWeight");

  // Soil intake accepts 0. Grazing density's range starts at 1E-30, so 0 is refused and 1000 is
  // kept.
  type(form.controls.edits.at("txtIntakeSoil"), "0");
  form.EditExit("txtIntakeSoil");
  EXPECT_TRUE(messages.texts().isEmpty());
  type(form.controls.edits.at("txtGrazingDensity"), "0");
  form.EditExit("txtGrazingDensity");
  EXPECT_EQ(messages.texts(), QStringList{"Parameter value must be between 1E-30 and 1E30"});
  EXPECT_EQ(form.AnimalModels[1].GrazingDens, 1000);

  // A value typed and OK pressed without leaving the edit is stored.
  type(form.controls.edits.at("txtLifeSpan"), "7");
  // OK commits the still-modified edit before closing.
  form.btnOKClick();
  EXPECT_EQ(form.AnimalModels[1].LifeSpan, 7);
  type(form.controls.edits.at("txtInhRate"), "0.00015");
  form.EditExit("txtInhRate");
  // Inhalation rate uses an upper-case E with two decimals, unlike the plant yield's lower-case e.
  EXPECT_EQ(form.controls.edits.at("txtInhRate")->text(), "1.50E-04");
}

// A value typed on one tab and left only after another tab was clicked goes into the model it was typed
// for; values shown rounded and never typed stay exact however often their edits are left.
TEST_F(AgrimoFormsTest, TypedValuesSurviveATabChangeAndUntouchedValuesStayExact) {
  TfrmAgrimoPlantDep plantForm(nullptr);
  plantForm.SetDefaults(plants());
  plantForm.PlantModels = plants();
  for (auto& p : plantForm.PlantModels) {
    p.IsUsed = p.Name == "Pasture" || p.Name == "Grain";
    // 0.125 is shown as 0.13. Leaving its edit unmodified must not write the rounded text back.
    p.Interception = 0.125;  // shown as 0.13
    p.SoilDensity = 1.23456789;
  }
  plantForm.FormShow();
  const auto plantsBefore = plantForm.PlantModels;
  auto* yield = plantForm.controls.edits.at("txtYeildWeight");
  type(yield, "7.5e5");                     // grain
  // The tab changes while the yield edit is still modified. The later exit must commit into Grain
  // (record 1), not into the Pasture tab now shown.
  plantForm.tabModels->setCurrentIndex(1);  // pasture, the focus still in the edit
  plantForm.EditExit("txtYeildWeight");     // and then it leaves the edit
  EXPECT_EQ(plantForm.PlantModels[1].Yield, 7.5e5);
  EXPECT_EQ(plantForm.PlantModels[2], plantsBefore[2]);
  plantForm.tabModels->setCurrentIndex(0);
  EXPECT_EQ(yield->text(), "7.50e+05");
  // Every edit is left twice on the Grain tab and once on Pasture. None is modified, so no record
  // may change apart from the typed yield.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& [name, edit] : plantForm.controls.edits) plantForm.EditExit(name);
  plantForm.tabModels->setCurrentIndex(1);
  for (const auto& [name, edit] : plantForm.controls.edits) plantForm.EditExit(name);
  plantForm.btnOKClick();
  auto expected = plantsBefore;
  expected[1].Yield = 7.5e5;
  EXPECT_EQ(plantForm.PlantModels, expected);

  TfrmAgrimoAnimalDep animalForm(nullptr);
  animalForm.SetDefaults(animals());
  animalForm.AnimalModels = animals();
  // The comma operator sets both fields on each animal.
  for (auto& a : animalForm.AnimalModels) a.InhRate = 1.23456e-4, a.LifeSpan = 5.125;
  animalForm.FormShow();
  const auto animalsBefore = animalForm.AnimalModels;
  // Tab 0 is the cow, AnimalModels[0].
  type(animalForm.controls.edits.at("txtLifeSpan"), "6");  // cow
  animalForm.tabAnimals->setCurrentIndex(1);
  animalForm.EditExit("txtLifeSpan");
  for (const auto& [name, edit] : animalForm.controls.edits) animalForm.EditExit(name);
  animalForm.tabAnimals->setCurrentIndex(0);
  // Life span is shown with two decimals.
  EXPECT_EQ(animalForm.controls.edits.at("txtLifeSpan")->text(), "6.00");
  animalForm.btnOKClick();
  auto animalsExpected = animalsBefore;
  animalsExpected[0].LifeSpan = 6;
  EXPECT_EQ(animalForm.AnimalModels, animalsExpected);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
}

// A restore button takes no focus: a value typed into another row and not yet left is committed (or, not
// being a number, discarded) before the restored model is shown again; typing in the restored row itself
// gives way to the default. Neither says a word.
TEST_F(AgrimoFormsTest, ARestoreKeepsWhatIsTypedInAnotherRow) {
  TfrmAgrimoPlantDep plantForm(nullptr);
  plantForm.SetDefaults(plants());
  plantForm.PlantModels = plants();
  // Only Grain is used. Its PrepLoss of 0.5 differs from the default 0.2, so the restore is
  // visible.
  for (auto& p : plantForm.PlantModels) p.IsUsed = p.Name == "Grain", p.PrepLoss = 0.5;
  plantForm.FormShow();
  auto* yield = plantForm.controls.edits.at("txtYeildWeight");
  type(yield, "7.5e5");
  // The yield edit is still modified when the restore runs. It is committed first, then the
  // restored model is shown again.
  plantForm.RestoreClick("bbtnPrepLoss");
  EXPECT_EQ(plantForm.PlantModels[1].Yield, 7.5e5);
  EXPECT_EQ(plantForm.PlantModels[1].PrepLoss, 0.2);
  EXPECT_EQ(yield->text(), "7.50e+05");
  EXPECT_EQ(plantForm.controls.edits.at("txtPrepLoss")->text(), "0.20");
  EXPECT_TRUE(messages.texts().isEmpty());

  // Text that is not a number in another row is dropped. The edit goes back to the stored 7.5e5.
  type(yield, "lots");
  // Typing in the row being restored is overridden by the default, with no message.
  type(plantForm.controls.edits.at("txtPrepLoss"), "x");  // the restored row: no refusal
  plantForm.RestoreClick("bbtnPrepLoss");
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(plantForm.PlantModels[1].Yield, 7.5e5);
  EXPECT_EQ(yield->text(), "7.50e+05");
  EXPECT_EQ(plantForm.controls.edits.at("txtPrepLoss")->text(), "0.20");

  messages.clear();
  TfrmAgrimoAnimalDep animalForm(nullptr);
  animalForm.SetDefaults(animals());
  animalForm.AnimalModels = animals();
  // A cow density of 300 differs from the default 100. The life span typed into another row must
  // survive the restore.
  animalForm.AnimalModels[0].GrazingDens = 300;
  animalForm.FormShow();
  type(animalForm.controls.edits.at("txtLifeSpan"), "6");
  animalForm.RestoreClick("bbtnGrazingDensity");
  EXPECT_EQ(animalForm.AnimalModels[0].LifeSpan, 6);
  EXPECT_EQ(animalForm.AnimalModels[0].GrazingDens, 100);
  EXPECT_EQ(animalForm.controls.edits.at("txtLifeSpan")->text(), "6.00");
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
}  // namespace velta::models
