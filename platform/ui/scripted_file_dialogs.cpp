// Scripted file and print dialog choices.
#include "scripted_file_dialogs.h"

namespace velta::ui {

void ScriptedFileDialogs::scriptFiles(std::initializer_list<std::optional<QString>> answers) {
  for (const auto& answer : answers) files_.push_back({answer.has_value(), answer.value_or(QString())});
}

void ScriptedFileDialogs::scriptPrinter(std::initializer_list<bool> answers) {
  printers_.insert(printers_.end(), answers.begin(), answers.end());
}

std::optional<QString> ScriptedFileDialogs::nextFile() {
  if (files_.empty()) return std::nullopt;
  const FileAnswer answer = files_.front();
  files_.pop_front();
  if (!answer.chosen) return std::nullopt;
  return answer.file;
}

std::optional<QString> ScriptedFileDialogs::openFile(const FileDialogRequest& request, QWidget*) {
  requests_.push_back({Kind::Open, request});
  return nextFile();
}

std::optional<QStringList> ScriptedFileDialogs::openFiles(const FileDialogRequest& request, QWidget*) {
  requests_.push_back({Kind::Open, request});
  const auto answer = nextFile();
  if (!answer) return std::nullopt;
  return answer->split(QLatin1Char('\n'));
}

std::optional<QString> ScriptedFileDialogs::saveFile(const FileDialogRequest& request, QWidget*) {
  requests_.push_back({Kind::Save, request});
  return nextFile();
}

bool ScriptedFileDialogs::choosePrinter(QPrinter&, QWidget*) {
  requests_.push_back({Kind::Print, {}});
  if (printers_.empty()) return false;
  const bool answer = printers_.front();
  printers_.pop_front();
  return answer;
}

}  // namespace velta::ui
