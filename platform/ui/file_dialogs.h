// Open, save and print dialog choices behind one interface, so that tests can script the choices.
// Forms reach the installed implementation through fileDialogs().
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace velta::ui {

struct FileDialogRequest {
  QString caption;
  QString startFolder;    // the folder shown first; empty for the dialog's own choice
  QString filter;         // Qt filter text, e.g. "Database (*.fdb)"
  QString defaultSuffix;  // added to a saved name without one, e.g. "csv"
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen existing file, or nothing when the user cancelled.
  virtual std::optional<QString> openFile(const FileDialogRequest& request, QWidget* parent) = 0;
  // Several existing files chosen at once (in the dialog's order), or nothing when cancelled.
  virtual std::optional<QStringList> openFiles(const FileDialogRequest& request, QWidget* parent) = 0;
  // The file name to save to, or nothing when the user cancelled.
  virtual std::optional<QString> saveFile(const FileDialogRequest& request, QWidget* parent) = 0;
  // Lets the user set up the printer; true when printing should go on.
  virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
};

// The implementation in use: the Qt dialogs unless a test installed another one.
FileDialogs& fileDialogs();

// Installs an implementation for the lifetime of this object and puts back the previous one after.
class ScopedFileDialogs {
 public:
  explicit ScopedFileDialogs(FileDialogs& replacement);
  ~ScopedFileDialogs();
  ScopedFileDialogs(const ScopedFileDialogs&) = delete;
  ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

 private:
  FileDialogs* previous_;
};

}  // namespace velta::ui
