// Sizing a window to what it shows: its layout's wish, never below a least size, always within the
// screen's free area (so nothing lies beyond the screen's edge and nothing scrolls that fits).
#pragma once

#include <QSize>
#include <QWidget>
#include <initializer_list>

class QAbstractScrollArea;

namespace velta::ui {

// The size fitWindowToContent gives: wanted grown to least, then cut to the available area less the
// allowance for the window's frame and title bar.
QSize fittedWindowSize(QSize wanted, QSize least, QSize available);

// Resizes a top-level window to its size hint within the screen it is on; grids and lists passed in
// ask for their whole content (no scroll bars when it fits). A window given largestScreen opens as on a
// screen no larger than that even where the screen is larger (a wide table scrolls rather than opening
// a window no common screen holds).
void fitWindowToContent(QWidget& window, QSize least = {},
                        std::initializer_list<QAbstractScrollArea*> grids = {},
                        QSize largestScreen = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

}  // namespace velta::ui
