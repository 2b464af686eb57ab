// "Ingestion of biota": the seafood ingestion form.
#include "seafood_ingestion_form.h"

#include <QGridLayout>

#include "habit_box_rules.h"
#include "leave_checks.h"
#include "seafood_ingestion_rules.h"
#include "user_messages.h"

namespace velta::marine {
namespace {

constexpr int HEADING_WIDTH = 140;  // [px] least width of a column under a heading

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Linear search that gives -1 when the name is not in the list; SetPaths skips a pathway on -1.
int indexOf(const auto& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

void setText(QLineEdit* box, const std::string& text) {
  // QLineEdit::setText clears the undo history and moves the cursor to the end, so an equal text
  // is left alone.
  if (box->text().toStdString() != text) box->setText(qs(text));
}

}  // namespace

TfrmMarineEvxIngestion::TfrmMarineEvxIngestion(TRequester* AOwner) : TfrmMarineHabitTemplate(AOwner) {
  setObjectName("frmMarineEvxIngestion");
  setWindowTitle(QStringLiteral("Ingestion of biota"));
  for (int a = 0; a < 3; ++a) {
    const QString age = QString::fromUtf8(INGESTION_AGES[a]);
    // On each age page, row 0 holds the headings and rows 1 to 4 the foods, in columns tick 0,
    // rate 1, unit 2, Critical 3, Average 4, local 5 and regional 6.
    auto* grid = new QGridLayout(agePage(a));
    const auto heading = [&](const char* name, const char* caption, int column) {
      auto* label = new QLabel(QString::fromUtf8(caption), agePage(a));
      label->setObjectName("lb" + age + name);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
      // The grid does not give a wrapped heading the height of its lines: it gets the height it needs
      // at its column's least width.
      grid->setColumnMinimumWidth(column, HEADING_WIDTH);
      label->setMinimumHeight(label->heightForWidth(HEADING_WIDTH));
      grid->addWidget(label, 0, column);
      return label;
    };
    lbRate[a] = heading("Rate", "Total Ingestion Rate (kg/y)", 1);
    lbLocal[a] = heading("Local", "Fraction caught in the local compartment", 5);
    lbRegional[a] = heading("Regional", "Fraction caught in the regional compartment", 6);
    for (int f = 0; f < 4; ++f) {
      const QString food = QString::fromUtf8(INGESTION_FOOD_CAPTIONS[f]);
      const QString name = age + food;
      Row& row = Rows[a][f];
      row.ck = new QCheckBox(food, agePage(a));
      row.ck->setObjectName("ck" + name);
      // Every food starts ticked; SetAvailableMediaDidPathsChange later unticks the foods passed
      // as unavailable.
      row.ck->setChecked(true);
      row.ed = new QLineEdit(agePage(a));
      row.ed->setObjectName("ed" + name);
      row.lb = new QLabel(QStringLiteral("(kg/y)"), agePage(a));
      row.lb->setObjectName("lb" + name);
      row.edLocal = new QLineEdit(agePage(a));
      row.edLocal->setObjectName("ed" + name + "Local");
      row.edRegional = new QLineEdit(agePage(a));
      row.edRegional->setObjectName("ed" + name + "Regional");
      grid->addWidget(row.ck, f + 1, 0);
      grid->addWidget(row.ed, f + 1, 1);
      grid->addWidget(row.lb, f + 1, 2);
      grid->addWidget(row.edLocal, f + 1, 5);
      grid->addWidget(row.edRegional, f + 1, 6);
      // The seaweed row gets no radio buttons; their null pointers make MarkRate return early and
      // ckFoodClick skip them.
      if (f != SEAWEED) {
        row.rbCritical = new QRadioButton(QStringLiteral("Critical"), agePage(a));
        row.rbCritical->setObjectName("rb" + name + "Critical");
        row.rbAverage = new QRadioButton(QStringLiteral("Average"), agePage(a));
        row.rbAverage->setObjectName("rb" + name + "Average");
        // Auto-exclusive buttons with one parent would be exclusive across all rows of the age
        // page; with it off, each row's pair is set only through MarkRate.
        for (auto* rb : {row.rbCritical, row.rbAverage}) rb->setAutoExclusive(false);
        grid->addWidget(row.rbCritical, f + 1, 3);
        grid->addWidget(row.rbAverage, f + 1, 4);
        connect(row.rbCritical, &QRadioButton::clicked, this, [this, a, f] { rbCriticalClick(a, f); });
        connect(row.rbAverage, &QRadioButton::clicked, this, [this, a, f] { rbAverageClick(a, f); });
      }
      connect(row.ck, &QCheckBox::toggled, this, [this, a, f] { ckFoodClick(a, f); });
      ui::checkEveryLeave(*row.ed, [this, a, f] { return edRateExit(a, f); });
      for (const Slot fraction : {LOCAL, REGIONAL})
        ui::checkEveryLeave(*box(a, f, fraction),
                            [this, a, f, fraction] { return CheckFraction(a, f, fraction == LOCAL); });
    }
    // Row 5 takes the spare height, keeping the four food rows under their headings at the top.
    grid->setRowStretch(5, 1);
    // The base left every age unticked, so this toggles the box and ckAgeClick brings the age's
    // tab back.
    ckAge[a]->setChecked(true);
  }
  // FormCreate: nothing saved yet.
  for (auto& age : saved_)
    for (auto& food : age) food.fill(-1);
  resize(860, 420);
}

QLineEdit* TfrmMarineEvxIngestion::box(int Age, int Food, Slot Which) const {
  const Row& row = Rows[Age][Food];
  return Which == RATE ? row.ed : Which == LOCAL ? row.edLocal : row.edRegional;
}

std::string TfrmMarineEvxIngestion::rateText(int Age, int Food, const char* Typical) const {
  return GetIngRates ? GetIngRates(INGESTION_AGES[Age], INGESTION_FOODS[Food], Typical) : std::string();
}

void TfrmMarineEvxIngestion::refreshBox(int Age, int Food, Slot Which, bool Enabled) {
  QLineEdit* edit = box(Age, Food, Which);
  edit->setEnabled(Enabled);
  // RefreshBox decides the box's text from whether it is enabled, its current text and the value
  // saved for that slot.
  const BoxRefresh refresh = RefreshBox(Enabled, edit->text().toStdString(), saved_[Age][Food][Which]);
  setText(edit, refresh.text);
  // Only a change in a ticked age counts, so the boxes of a hidden age tab never set ChangeFlaged.
  if (refresh.changed && AgeShown(Age)) ChangeFlaged = true;
}

void TfrmMarineEvxIngestion::ckFoodClick(int Age, int Food) {
  Row& row = Rows[Age][Food];
  const bool on = row.ck->isChecked();
  row.lb->setEnabled(on);
  for (QRadioButton* rb : {row.rbCritical, row.rbAverage})
    if (rb != nullptr) rb->setEnabled(on);
  // The local box needs both the food tick and IsLocalComp; the regional box needs only the tick.
  refreshBox(Age, Food, RATE, on);
  refreshBox(Age, Food, REGIONAL, on);
  refreshBox(Age, Food, LOCAL, on && IsLocalComp);
}

void TfrmMarineEvxIngestion::SetPaths(const TIngestionPathways& Paths) {
  // The no-model panel or pnlmain follows the Location stored by SetLocationDidPathsChange, before
  // the boxes are filled.
  ShowMainFor(Location);
  // Every age is unticked and ticked again only when it occurs in Paths, so an age without
  // pathways ends with its tab hidden.
  for (QCheckBox* age : ckAge) age->setChecked(false);
  for (const TIngestionPathway& path : Paths) {
    const int a = indexOf(INGESTION_AGES, path.Age);
    const int f = indexOf(INGESTION_FOODS, path.Food);
    if (a < 0 || f < 0) continue;
    ckAge[a]->setChecked(true);
    const std::pair<Slot, double> values[] = {
        {RATE, path.Ingestion_Rate}, {REGIONAL, path.RegionalFraction}, {LOCAL, path.LocalFraction}};
    for (const auto& [slot, value] : values) {
      QLineEdit* edit = box(a, f, slot);
      // -1 stands for no value and empties the box; a value is written only into an enabled box,
      // so a disabled box keeps its text.
      if (value == -1)
        edit->clear();
      else if (edit->isEnabled())
        setText(edit, HabitBoxText(value));
    }
  }
}

bool TfrmMarineEvxIngestion::GetPaths(TIngestionPathways& Paths) {
  // Pathways collect in a local list, so Paths is replaced only when every ticked row reads; on a
  // failure it keeps what it held.
  TIngestionPathways read;
  for (int a = 0; a < 3; ++a) {
    if (!ckAge[a]->isChecked()) continue;
    for (int f = 0; f < 4; ++f) {
      const Row& row = Rows[a][f];
      // Only the ticked foods of ticked ages become pathways.
      if (!row.ck->isChecked()) continue;
      TIngestionPathway path;
      path.Food = INGESTION_FOODS[f];
      path.Age = INGESTION_AGES[a];
      const SeafoodRow boxes{row.ed->isEnabled(),
                             row.ed->text().toStdString(),
                             row.edRegional->text().toStdString(),
                             row.edLocal->text().toStdString(),
                             row.edLocal->isEnabled(),
                             a,
                             f};
      const SeafoodRowRead outcome = ReadSeafoodRow(boxes, path);
      if (!outcome.ok) {
        const Slot slot = outcome.box == SeafoodBox::Rate    ? RATE
                          : outcome.box == SeafoodBox::Local ? LOCAL
                                                             : REGIONAL;
        // The failing box's age tab comes to the front and the box is focused before the message,
        // and reading stops at that row.
        focusBox(box(a, f, slot), a);
        ui::userMessages().showMessage(qs(outcome.message));
        return false;
      }
      read.push_back(path);
    }
  }
  Paths = std::move(read);
  return true;
}

bool TfrmMarineEvxIngestion::SetAvailableMediaDidPathsChange(bool fish, bool crustaceans, bool molluscs,
                                                             bool seaweed) {
  // Reset here so the return reports only the changes this call's refreshes make.
  ChangeFlaged = false;
  const bool available[] = {fish, crustaceans, molluscs, seaweed};
  for (int f = 0; f < 4; ++f) {
    for (int a = 0; a < 3; ++a) {
      QCheckBox* ck = Rows[a][f].ck;
      ck->setEnabled(available[f]);
      // An unavailable food is disabled and unticked in every age; an available one keeps its
      // tick, so the user's choice survives.
      ck->setChecked(ck->isChecked() && available[f]);
    }
    // Called for every row because toggled fires only on a change, so rows whose tick stayed the
    // same still get their boxes refreshed.
    for (int a = 0; a < 3; ++a) ckFoodClick(a, f);
  }
  return ChangeFlaged;
}

bool TfrmMarineEvxIngestion::SetLocationDidPathsChange(const std::string& Name, bool LocalComp) {
  ChangeFlaged = false;
  Location = Name;
  IsLocalComp = LocalComp;
  for (int a = 0; a < 3; ++a) {
    lbLocal[a]->setEnabled(IsLocalComp);
    // A local box is enabled only where the regional box is (the food ticked) and only while
    // IsLocalComp holds.
    for (int f = 0; f < 4; ++f) refreshBox(a, f, LOCAL, IsLocalComp && Rows[a][f].edRegional->isEnabled());
  }
  return ChangeFlaged;
}

void TfrmMarineEvxIngestion::rbCriticalClick(int Age, int Food) {
  // The database's critical rate goes straight into the box without a leave check, and MarkRate
  // then sets both buttons from that text.
  Rows[Age][Food].ed->setText(qs(rateText(Age, Food, "critical")));
  MarkRate(Age, Food, false);
}

void TfrmMarineEvxIngestion::rbAverageClick(int Age, int Food) {
  Rows[Age][Food].ed->setText(qs(rateText(Age, Food, "average")));
  MarkRate(Age, Food, false);
}

void TfrmMarineEvxIngestion::MarkRate(int Age, int Food, bool Guarded) {
  Row& row = Rows[Age][Food];
  // The seaweed row has no buttons to mark.
  if (row.rbCritical == nullptr) return;
  const auto marks = marine::MarkRate(row.ed->text().toStdString(), rateText(Age, Food, "critical"),
                                      rateText(Age, Food, "average"), Guarded, row.ed->isEnabled());
  // An empty result leaves both buttons as they were.
  if (!marks) return;
  row.rbCritical->setChecked(marks->critical);
  row.rbAverage->setChecked(marks->average);
}

bool TfrmMarineEvxIngestion::edRateExit(int Age, int Food) {
  // Seaweed has no buttons, so only the number is checked.
  if (Food == SEAWEED) return CheckNumber(Age, Food);
  if (Age == 0 && Food == 0) {  // the adult fish box is checked first, then marked
    const bool stands = CheckNumber(Age, Food);
    MarkRate(Age, Food, true);
    return stands;
  }
  // For the other rows the marking comes first and unguarded, and the check then decides whether
  // the text stands.
  MarkRate(Age, Food, false);
  return CheckNumber(Age, Food);
}

bool TfrmMarineEvxIngestion::CheckNumber(int Age, int Food) {
  QLineEdit* edit = Rows[Age][Food].ed;
  // An empty box stands without any message.
  if (edit->text().trimmed().isEmpty()) return true;
  return applyLeaveCheck(edit, CheckSeafoodRate(edit->text().toStdString()));
}

bool TfrmMarineEvxIngestion::CheckFraction(int Age, int Food, bool Local) {
  QLineEdit* edit = box(Age, Food, Local ? LOCAL : REGIONAL);
  if (edit->text().trimmed().isEmpty()) return true;
  return applyLeaveCheck(
      edit, CheckSeafoodFraction(edit->text().toStdString(), SeafoodFractionName(Age, Food, Local)));
}

bool TfrmMarineEvxIngestion::applyLeaveCheck(QLineEdit* edit, const SeafoodLeaveCheck& check) {
  // No message means the text stands; otherwise the message shows, the box is emptied when the
  // check asks for it, and false reports that the text does not stand.
  if (check.message.empty()) return true;
  showLeaveMessage(edit, check.message, check.warning, check.focus);
  if (check.empty) edit->clear();
  return false;
}

void TfrmMarineEvxIngestion::showEvent(QShowEvent* event) {
  TfrmMarineHabitTemplate::showEvent(event);
  // Once the form shows, every row before SEAWEED in the food order is marked, guarded, from its
  // current text.
  for (int a = 0; a < 3; ++a)
    for (int f = 0; f < SEAWEED; ++f) MarkRate(a, f, true);
}

}  // namespace velta::marine
