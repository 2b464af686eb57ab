// The progress dialog of long imports.
#include "import_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <cmath>

namespace velta::ui {
namespace {

std::chrono::milliseconds eventInterval{100};

constexpr int STEPS = 1000;  // of the dialog's bar: totals pass the range of its integer values

QString timeText(double seconds) {
  const auto whole = static_cast<long long>(std::ceil(seconds));
  if (whole < 60) return QStringLiteral("%1 s").arg(whole);
  if (whole < 3600) return QStringLiteral("%1 min %2 s").arg(whole / 60).arg(whole % 60);
  return QStringLiteral("%1 h %2 min").arg(whole / 3600).arg(whole % 3600 / 60);
}

}  // namespace

std::optional<double> secondsLeft(std::int64_t done, std::int64_t total, double secondsSoFar) {
  if (done <= 0 || total <= 0 || done > total) return std::nullopt;
  if (done * 20 < total && secondsSoFar < 1.0) return std::nullopt;
  return secondsSoFar * static_cast<double>(total - done) / static_cast<double>(done);
}

QString progressText(const QString& stage, std::int64_t done, std::int64_t total, const QString& unit,
                     std::optional<double> secondsLeft) {
  QString text = QStringLiteral("%1: %2 of %3 %4").arg(stage).arg(done).arg(total).arg(unit);
  if (secondsLeft) text += QStringLiteral(", about %1 left").arg(timeText(*secondsLeft));
  return text;
}

ImportProgress::ImportProgress(QWidget* parent, const QString& title) : dialog_(new QProgressDialog(parent)) {
  dialog_->setObjectName(QStringLiteral("dlgImportProgress"));
  dialog_->setWindowTitle(title);
  dialog_->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  dialog_->setRange(0, STEPS);
  dialog_->setMinimumDuration(500);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setMinimumWidth(420);
  dialog_->setValue(0);
}

ImportProgress::~ImportProgress() {
  delete dialog_;
}

void ImportProgress::setEventInterval(std::chrono::milliseconds interval) {
  eventInterval = interval;
}

void ImportProgress::stage(const QString& text, std::int64_t total, const QString& unit) {
  stage_ = text;
  unit_ = unit;
  total_ = total;
  stageTime_.start();
  show(0);
}

void ImportProgress::show(std::int64_t done) {
  dialog_->setLabelText(
      progressText(stage_, done, total_, unit_,
                   secondsLeft(done, total_, static_cast<double>(stageTime_.elapsed()) / 1000)));
  dialog_->setValue(total_ > 0 ? static_cast<int>(done * STEPS / total_) : 0);
}

void ImportProgress::advance(std::int64_t done) {
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < eventInterval.count()) return;
  show(done);
  QCoreApplication::processEvents();
  sinceEvents_.start();
  if (dialog_->wasCanceled()) throw ImportCancelled();
}

}  // namespace velta::ui
