// A picture shown whole in the area it is given: scaled down to fit, or at its full size with scroll
// bars when the user asks for the detail.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

namespace velta {

class FittedPicture : public QScrollArea {
 public:
  explicit FittedPicture(QWidget* parent = nullptr);
  // A null picture empties the area.
  void setPicture(const QPixmap& picture);
  // Full size: the picture pixel for pixel, scrolled; otherwise scaled down (never up) to the area.
  void setFullSize(bool full);
  bool fullSize() const { return full_; }
  // The label that shows the picture as it is drawn now.
  QLabel* label() const { return label_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showPicture();
  QPixmap picture_;
  QLabel* label_;
  bool full_ = false;
};

}  // namespace velta
