// "Ingestion of biota": per age group which seafoods are eaten, the total rate of each [kg/y] and the
// fractions caught in the local and the regional compartment. The decisions sit in
// seafood_ingestion_rules.h; this form shows and reads them.
#pragma once

#include <QRadioButton>
#include <functional>

#include "marine_habit_form.h"
#include "marine_records.h"

namespace velta::marine {

struct SeafoodLeaveCheck;

class TfrmMarineEvxIngestion : public TfrmMarineHabitTemplate {
 public:
  explicit TfrmMarineEvxIngestion(TRequester* AOwner);

  // The database rate of an age and food for "critical" or "average", as display text (empty when the
  // database has none); set by the requester.
  std::function<std::string(const std::string& Age, const std::string& Food, const std::string& Typical)>
      GetIngRates;

  std::string Location;  // of the chosen model run; empty: none chosen, "error": none found
  bool IsLocalComp = false;
  bool ChangeFlaged = false;

  // One food row of one age: ck + age + food, ed + age + food (+ Local, Regional), rb + age + food +
  // Critical/Average (none for seaweed), label lb + age + food "(kg/y)".
  struct Row {
    QCheckBox* ck;
    QLineEdit* ed;
    QLabel* lb;
    QRadioButton* rbCritical = nullptr;
    QRadioButton* rbAverage = nullptr;
    QLineEdit* edLocal;
    QLineEdit* edRegional;
  };
  std::array<std::array<Row, 4>, 3> Rows{};  // [age][food] in the order of INGESTION_AGES, INGESTION_FOODS
  std::array<QLabel*, 3> lbRate{}, lbLocal{}, lbRegional{};  // column headings per age

  void SetPaths(const TIngestionPathways& Paths);
  bool GetPaths(TIngestionPathways& Paths);
  bool SetAvailableMediaDidPathsChange(bool fish, bool crustaceans, bool molluscs, bool seaweed);
  bool SetLocationDidPathsChange(const std::string& Name, bool LocalComp);

  // The food box of a row clicked: the row's boxes follow it.
  void ckFoodClick(int Age, int Food);
  void rbCriticalClick(int Age, int Food);
  void rbAverageClick(int Age, int Food);
  // Leaving a rate box (each time it is left, and Enter in it): the rate check and the Critical/Average
  // marking in their order. True when the box's text stands.
  bool edRateExit(int Age, int Food);
  bool CheckNumber(int Age, int Food);
  // Leaving a fraction box: the local or the regional fraction of a row. True when the box's text stands.
  bool CheckFraction(int Age, int Food, bool Local);
  void MarkRate(int Age, int Food, bool Guarded);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum Slot { RATE, LOCAL, REGIONAL };
  void refreshBox(int Age, int Food, Slot Which, bool Enabled);
  bool applyLeaveCheck(QLineEdit* edit, const SeafoodLeaveCheck& check);
  QLineEdit* box(int Age, int Food, Slot Which) const;
  std::string rateText(int Age, int Food, const char* Typical) const;
  std::array<std::array<std::array<double, 3>, 4>, 3> saved_{};  // [age][food][slot], -1 nothing saved
};

}  // namespace velta::marine
