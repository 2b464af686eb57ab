// Open, save and print dialogs of Qt.
#pragma once

#include "file_dialogs.h"

namespace velta::ui {

class QtFileDialogs : public FileDialogs {
 public:
  std::optional<QString> openFile(const FileDialogRequest& request, QWidget* parent) override;
  std::optional<QStringList> openFiles(const FileDialogRequest& request, QWidget* parent) override;
  std::optional<QString> saveFile(const FileDialogRequest& request, QWidget* parent) override;
  bool choosePrinter(QPrinter& printer, QWidget* parent) override;
};

}  // namespace velta::ui
