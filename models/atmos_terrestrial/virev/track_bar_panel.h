// The vertical track bar of the met form, with its headers, range labels and "Reset" button.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace velta::models {

// A vertical bar whose smallest position is at the top, so a value read from the top grows upwards:
// value = (maximum - position) / step.
class TIndexedTrackBar : public QSlider {
 public:
  explicit TIndexedTrackBar(QWidget* parent = nullptr);
  int Index = 0;  // left at 0: the panel carries the category's place
};

// One category's bar: Header1 (category), Header2 (the value), the bar with MaxValue at its top and
// MinValue near its bottom, and the "Reset" button below.
class TTrackBarPanel : public QFrame {
 public:
  explicit TTrackBarPanel(QWidget* Owner);
  QLabel* Header1;
  QLabel* Header2;
  QLabel* MaxValue;
  QLabel* MinValue;
  TIndexedTrackBar* Bar;
  QPushButton* Button;
  int Index = 0;  // category position, set by the form
};

}  // namespace velta::models
