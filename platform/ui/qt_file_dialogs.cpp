// Qt's file and print dialogs.
#include "qt_file_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace velta::ui {
namespace {

std::optional<QString> runFileDialog(const FileDialogRequest& request, QWidget* parent,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, request.caption, request.startFolder, request.filter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

}  // namespace

std::optional<QString> QtFileDialogs::openFile(const FileDialogRequest& request, QWidget* parent) {
  return runFileDialog(request, parent, QFileDialog::AcceptOpen);
}

std::optional<QStringList> QtFileDialogs::openFiles(const FileDialogRequest& request, QWidget* parent) {
  QFileDialog dialog(parent, request.caption, request.startFolder, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles();
}

std::optional<QString> QtFileDialogs::saveFile(const FileDialogRequest& request, QWidget* parent) {
  return runFileDialog(request, parent, QFileDialog::AcceptSave);
}

bool QtFileDialogs::choosePrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velta::ui
