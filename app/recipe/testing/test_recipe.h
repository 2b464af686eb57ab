// A small recipe for tests of the framework and of rooms built on it: two requesters with template
// forms and one calculator. Each requester accepts its form while `accept` is true; the calculator
// counts its passes, may report a warning and may fail; Save counts its calls and sets Done from `saver`
// (default: saveSucceeds, nothing stored); re-opening a stored run fails with loadFailure when it is set.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "recipe.h"
#include "req_template.h"
#include "warning_reports.h"

namespace velta::testing {

class TestRequester : public TRequester {
 public:
  TestRequester(TRecipe* owner, const char* name) : TRequester(owner) {
    setForm(new TfrmReqTemplate(this));
    Form->setObjectName(name);
    TypeName = QString::fromLatin1(name);
  }
  bool accept = true;
  int processed = 0;
  bool Process() override {
    ++processed;
    return accept;
  }
  TfrmReqTemplate* form() const { return static_cast<TfrmReqTemplate*>(Form); }
};

class TestCalculator : public TCalculator {
 public:
  TestCalculator(TRecipe* owner, bool succeed, int* activations, std::string warning = {})
      : TCalculator(owner), succeed_(succeed), activations_(activations), warning_(std::move(warning)) {}
  void Activate() override {
    ++*activations_;
    if (!warning_.empty()) ui::reportWarning(warning_);
    if (succeed_) TCalculator::Activate();
  }

 private:
  bool succeed_;
  int* activations_;
  std::string warning_;
};

class TestRecipe : public TRecipe {
 public:
  TestRecipe(RecipeHost* owner, int typeID) : TRecipe(owner, typeID) {
    NumRequestors = 2;
    RecipeComps.resize(2);
    RecipeComps[0] = first = new TestRequester(this, "frmFirst");
    RecipeComps[1] = second = new TestRequester(this, "frmSecond");
  }
  void BlankCalculators() override {
    RecipeCompCount = NumRequestors + 1;
    TRecipe::BlankCalculators();
    RecipeComps[2] = new TestCalculator(this, calculatorSucceeds, &calculatorActivations, calculatorWarning);
    ++calculatorsMade;
  }
  void Save() override {
    ++saves;
    Done = saver ? saver(*this) : saveSucceeds;
  }
  std::function<bool(TestRecipe&)> saver;
  // Re-opening fails as a stored run's unreadable inputs make a real recipe fail, when loadFailure is set.
  void LoadAssessment(int ID) override {
    loadedID = ID;
    if (!loadFailure.empty()) throw std::runtime_error(loadFailure);
  }
  int loadedID = -1;
  std::string loadFailure;
  TestRequester* first;
  TestRequester* second;
  bool calculatorSucceeds = true;
  std::string calculatorWarning;  // reported by the calculator on every activation when not empty
  bool saveSucceeds = true;
  int calculatorActivations = 0;
  int calculatorsMade = 0;
  int saves = 0;
};

}  // namespace velta::testing
