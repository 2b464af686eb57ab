// The help page shown in a window of the program, so that no web browser or desktop handler is needed.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <filesystem>

namespace velta {

class THelpWindow : public QWidget {
 public:
  explicit THelpWindow(QWidget* parent = nullptr);
  QTextBrowser* browser;
  // Loads an HTML page; false when it cannot be read.
  bool ShowPage(const std::filesystem::path& page);
};

}  // namespace velta
