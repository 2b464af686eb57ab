// A stand-in for the file and print dialogs in tests: answers from a script and records each request.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "file_dialogs.h"

namespace velta::ui {

class ScriptedFileDialogs : public FileDialogs {
 public:
  enum class Kind { Open, Save, Print };
  struct Request {
    Kind kind;
    FileDialogRequest request;  // empty for a print dialog
  };

  // Answers of the next open or save dialogs in order; nothing stands for Cancel. Once the script is
  // used up every further dialog is cancelled. For a dialog of several files the answer holds their
  // names separated by line breaks.
  void scriptFiles(std::initializer_list<std::optional<QString>> answers);
  // Answers of the next print dialogs in order; once used up every further one is cancelled.
  void scriptPrinter(std::initializer_list<bool> answers);

  std::optional<QString> openFile(const FileDialogRequest& request, QWidget* parent) override;
  std::optional<QStringList> openFiles(const FileDialogRequest& request, QWidget* parent) override;
  std::optional<QString> saveFile(const FileDialogRequest& request, QWidget* parent) override;
  bool choosePrinter(QPrinter& printer, QWidget* parent) override;

  const std::vector<Request>& requests() const { return requests_; }

 private:
  std::optional<QString> nextFile();
  struct FileAnswer {
    bool chosen;
    QString file;
  };
  std::deque<FileAnswer> files_;
  std::deque<bool> printers_;
  std::vector<Request> requests_;
};

}  // namespace velta::ui
