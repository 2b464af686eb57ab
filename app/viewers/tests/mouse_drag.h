// The mouse on a grid's viewport as a user moves it: a hover, and a drag with the left button.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace velta::viewers::testing {

inline void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// The mouse moved over the widget with no button down.
inline void hoverAt(QWidget& widget, QPoint at) {
  sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

// Pressed at from, moved to to in two steps and released there; the widget that took the press gets
// every event of the drag, as it does on the screen.
inline void dragWithMouse(QWidget& widget, QPoint from, QPoint to) {
  sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

}  // namespace velta::viewers::testing
