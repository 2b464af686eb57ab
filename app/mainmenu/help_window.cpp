// The help window.
#include "help_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace velta {

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("VELTA Help"));
  browser = new QTextBrowser(this);
  // Links to other pages of the help stay here; links to the web go to the desktop's browser.
  browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  resize(std::min(900, area.width()), std::min(700, area.height()));
}

bool THelpWindow::ShowPage(const std::filesystem::path& page) {
  const QString path = QString::fromStdString(page.string());
  if (!QFile(path).open(QIODevice::ReadOnly)) return false;
  browser->setSource(QUrl::fromLocalFile(path));
  return !browser->document()->isEmpty();
}

}  // namespace velta
