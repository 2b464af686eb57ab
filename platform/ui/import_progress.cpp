// The progress dialog of long imports.
#include "import_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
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

void ImportPace::stage(const QString& unit, std::int64_t total, WorkList later, double at) {
  if (!unit_.isEmpty()) {
    Pace& pace = finished_[unit_];
    pace.done += done_;
    pace.seconds += at - stageStart_;
  }
  unit_ = unit;
  total_ = total;
  later_ = std::move(later);
  done_ = 0;
  stageStart_ = at;
}

std::optional<double> ImportPace::secondsLeft(double at) const {
  // The units with work left: the stage's own and those of the stages to come.
  std::map<QString, std::int64_t> left;
  left[unit_] += total_ - done_;
  for (const Work& work : later_) left[work.unit] += work.amount;
  double seconds = 0;
  for (const auto& [unit, amount] : left) {
    if (amount <= 0) continue;
    const auto it = finished_.find(unit);
    Pace pace = it == finished_.end() ? Pace{} : it->second;
    if (unit == unit_) {
      pace.done += done_;
      pace.seconds += at - stageStart_;
    }
    const auto unitLeft = ui::secondsLeft(pace.done, pace.done + amount, pace.seconds);
    if (!unitLeft) return std::nullopt;
    seconds += *unitLeft;
  }
  return seconds;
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

void ImportProgress::file(int number, int count) {
  fileNumber_ = number;
  fileCount_ = count;
}

void ImportProgress::stage(const QString& text, std::int64_t total, const QString& unit, WorkList later) {
  if (!importTime_.isValid()) importTime_.start();
  stage_ =
      fileCount_ > 0 ? QStringLiteral("%1, file %2 of %3").arg(text).arg(fileNumber_).arg(fileCount_) : text;
  unit_ = unit;
  total_ = total;
  pace_.stage(unit, total, std::move(later), static_cast<double>(importTime_.elapsed()) / 1000);
  show(0);
}

void ImportProgress::show(std::int64_t done) {
  const double elapsed = static_cast<double>(importTime_.elapsed()) / 1000;
  const auto left = pace_.secondsLeft(elapsed);
  dialog_->setLabelText(progressText(stage_, done, total_, unit_, left));
  if (fileCount_ == 0) {
    dialog_->setValue(total_ > 0 ? static_cast<int>(done * STEPS / total_) : 0);
    return;
  }
  // Over the whole import: the share of its time already spent, else of its files already done.
  const double share = left && elapsed + *left > 0 ? elapsed / (elapsed + *left)
                                                   : static_cast<double>(fileNumber_ - 1) / fileCount_;
  shownSteps_ = std::max(shownSteps_, static_cast<int>(share * STEPS));
  dialog_->setValue(shownSteps_);
}

void ImportProgress::advance(std::int64_t done) {
  pace_.advance(done);  // the pace counts every step, also those not shown
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < eventInterval.count()) return;
  show(done);
  QCoreApplication::processEvents();
  sinceEvents_.start();
  if (dialog_->wasCanceled()) throw ImportCancelled();
}

}  // namespace velta::ui
