// Window sizing to content.
#include "window_size.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace velta::ui {
namespace {
const QSize FRAME_ALLOWANCE(16, 48);  // [pixels] window frame and title bar, which the hint leaves out
}

QSize fittedWindowSize(QSize wanted, QSize least, QSize available) {
  return wanted.expandedTo(least).boundedTo((available - FRAME_ALLOWANCE).expandedTo(QSize(1, 1)));
}

void fitWindowToContent(QWidget& window, QSize least, std::initializer_list<QAbstractScrollArea*> grids,
                        QSize largestScreen) {
  for (QAbstractScrollArea* grid : grids) {
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    for (QWidget* w = grid; w != nullptr && w != &window; w = w->parentWidget()) w->updateGeometry();
  }
  // Layouts keep the wishes of their items until told, nested ones included.
  for (QLayout* layout : window.findChildren<QLayout*>()) layout->invalidate();
  if (window.layout() != nullptr) window.layout()->activate();
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
  window.resize(fittedWindowSize(window.sizeHint(), least, available.boundedTo(largestScreen)));
}

}  // namespace velta::ui
