// "Inhalation and External Pathways": per age group external beta and gamma exposure from beach sediment
// and from handling fishing gear with the hours spent in the local and the regional compartment, and the
// inhalation of sea spray. Boxes with a default carry a "Default" box that puts it in and shows whether
// the box holds it. The decisions sit in exter_spray_rules.h; this form shows and reads them.
#pragma once

#include <QFrame>
#include <functional>
#include <vector>

#include "enumerations.h"
#include "exter_spray_rules.h"
#include "marine_habit_form.h"
#include "marine_records.h"

namespace velta::marine {

class TfrmMarineEvxExterSpray : public TfrmMarineHabitTemplate {
 public:
  explicit TfrmMarineEvxExterSpray(TRequester* AOwner);

  // Asked of the requester: the database beach occupancy [h/y] and inhalation rate [m3/y] of an age
  // (-1 when none), the names of the location and of its region.
  std::function<double(const std::string& Age)> GetBeachhy;
  std::function<double(const std::string& Age)> GetInHalRates;
  std::function<std::string()> Location;
  std::function<std::string()> Region;

  bool IsLocalComp = false;
  bool BeachEnabled = true;
  bool FishingEnabled = true;  // follows BeachEnabled
  bool SprayEnabled = true;
  bool ChangeFlaged = false;

  // A number box with its labels and, for most, its "Default" box.
  struct NumberBox {
    QLineEdit* ed = nullptr;
    QCheckBox* ckDefault = nullptr;
    std::vector<QLabel*> labels;
  };
  struct AgeControls {
    QFrame *plExternal, *plFishing, *plSpray;
    QLabel *lbExternalCaption, *lbFishingCaption;
    QCheckBox *ckBeachBeta, *ckBeachGamma, *ckFishingBeta, *ckFishingGamma;
    QLabel *lbBeachTimes, *lbFishingTimes;
    QCheckBox *ckSpray, *ckSprayLocal, *ckSprayRegional;
    std::array<NumberBox, EXTER_BOX_COUNT> boxes;  // in the order of ExterBox
  };
  std::array<AgeControls, 3> Ages{};

  QLineEdit* Box(int Age, ExterBox Which) const { return Ages[Age].boxes[static_cast<int>(Which)].ed; }
  QCheckBox* DefaultBox(int Age, ExterBox Which) const {
    return Ages[Age].boxes[static_cast<int>(Which)].ckDefault;
  }

  // Rewrites the names and ages of the pathways shown as the form writes them.
  void SetPaths(TExternalPathways& ExtPaths, TSeasprayPathways& SprayPaths);
  bool GetPaths(TExternalPathways& Ps);
  bool GetPaths(TSeasprayPathways& Ps);
  void BeachSedimentsAvailable(bool Status);
  void UnfilteredAvailable(bool Status);
  void SetLocation(bool LocalComp);
  bool CheckForChanges();
  void RefreshEnabled();
  TSelectedAgeGroups AgeButtons() const;
  void SetAgeButtons(TSelectedAgeGroups Groups);  // ticks the ages given, unticks none

  // The leave check of a number box, run each time it is left (its text changed or not) and on Enter in
  // it; true when the box's text stands.
  bool CheckNumber(int Age, ExterBox Which);
  void DefaultClick(int Age, ExterBox Which);
  void ckSprayLocalClick(int Age);
  void ckSprayRegionalClick(int Age);
  void DefaultRefresh();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QCheckBox*, 4> sourceBoxes(int Age) const;  // beach beta, gamma, fishing beta, gamma
  void setBoxEnabled(int Age, ExterBox Which, bool Enabled);
  double defaultFor(int Age, ExterBox Which) const;
  bool readHoursPair(int Age, ExterBox Local, ExterBox Regional, double& TimeLocal, double& TimeRegional);
  bool readBox(int Age, ExterBox Which, bool Hours, double& Value);
  std::array<std::array<double, EXTER_BOX_COUNT>, 3> saved_{};  // -1 nothing saved
  std::array<std::array<bool, 4>, 3> rememberedTicks_{};
};

}  // namespace velta::marine
