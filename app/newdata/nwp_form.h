// TfrmNWP: numerical-weather-prediction data of one site turned into a met data file, stored in the
// database and saved as text, with the wind-speed and boundary-layer statistics per stability class.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "nwp_data.h"

namespace velta {

class TfrmNWP : public QDialog {
 public:
  explicit TfrmNWP(QWidget* parent);

  bool FileOK = false;
  TMetTable WeatherData;
  TCategoryArray SpeedCats;
  TCategoryArray BoundCats;
  int Numsectors = 12;
  double Startangle = 15;  // [degrees]
  int NumCategories = NWP_CATEGORIES;
  std::string Title;

  QComboBox* cboSectors;  // "Sectors:" 8, 12, 16 or 18
  QPlainTextEdit* MetMemo;
  QPushButton* btnOpen;
  QPushButton* btnSave;

  void btnOpenClick();
  // Reads an NWP file (also what Open does after its dialog).
  void openFile(const QString& path);
  void btnSaveClick();
  void cboSectorsChange();

 private:
  void ResetMemo();
  // False when the save ended (nothing more is saved).
  bool SaveMetText();
  void SaveStatistics();
  bool storedForThisLoad_ = false;
};

}  // namespace velta
