// A picture scaled to its area, or at full size on demand.
#include "fitted_picture.h"

#include <QResizeEvent>

namespace velta {

FittedPicture::FittedPicture(QWidget* parent) : QScrollArea(parent), label_(new QLabel) {
  label_->setAlignment(Qt::AlignCenter);
  setWidget(label_);
  setAlignment(Qt::AlignCenter);
}

void FittedPicture::setPicture(const QPixmap& picture) {
  picture_ = picture;
  showPicture();
}

void FittedPicture::setFullSize(bool full) {
  full_ = full;
  showPicture();
}

void FittedPicture::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (!full_) showPicture();
}

void FittedPicture::showPicture() {
  if (picture_.isNull()) {
    label_->clear();
    label_->adjustSize();
    return;
  }
  // The scroll bars are kept off while the picture fits, so that they take no room from it.
  const Qt::ScrollBarPolicy bars = full_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(bars);
  setVerticalScrollBarPolicy(bars);
  const QSize area = viewport()->size();
  const bool shrink = !full_ && (picture_.width() > area.width() || picture_.height() > area.height());
  label_->setPixmap(shrink && !area.isEmpty()
                        ? picture_.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : picture_);
  label_->adjustSize();
}

}  // namespace velta
