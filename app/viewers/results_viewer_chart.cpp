// The results viewer's chart tab: the pie chart of the dose breakdown and its exports.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QSaveFile>
#include <QToolButton>

#include "file_dialogs.h"
#include "hourglass_cursor.h"
#include "pie_chart_data.h"
#include "pie_chart_labels.h"
#include "results_viewer_form.h"
#include "run_identification.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "viewer_widgets.h"

namespace velta::viewers {

QWidget* TfrmResultsViewer::buildChartTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("tabViewChart"));
  auto* layout = new QVBoxLayout(tab);
  auto* breakdown = new QHBoxLayout;
  speDrawNuclideChart = new QToolButton;
  speDrawNuclideChart->setObjectName(QStringLiteral("speDrawNuclideChart"));
  speDrawNuclideChart->setText(QStringLiteral("Draw Nuclide Breakdown"));
  speDrawPathwayChart = new QToolButton;
  speDrawPathwayChart->setObjectName(QStringLiteral("speDrawPathwayChart"));
  speDrawPathwayChart->setText(QStringLiteral("Draw Pathway Breakdown"));
  for (QToolButton* b : {speDrawNuclideChart, speDrawPathwayChart}) {
    b->setCheckable(true);
    breakdown->addWidget(b);
  }
  auto* group = new QButtonGroup(tab);
  group->setExclusive(true);
  group->addButton(speDrawNuclideChart);
  group->addButton(speDrawPathwayChart);
  speDrawNuclideChart->setChecked(true);
  connect(speDrawNuclideChart, &QToolButton::clicked, this, [this] { speDrawChartClick(true); });
  connect(speDrawPathwayChart, &QToolButton::clicked, this, [this] { speDrawChartClick(false); });
  breakdown->addStretch();
  layout->addLayout(breakdown);

  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  pieChartSeries = new QPieSeries;
  pieChartSeries->setObjectName(QStringLiteral("pieChartSeries"));
  chart->addSeries(pieChartSeries);
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setMarkerShape(QLegend::MarkerShapeRectangle);
  chtPieChart = new QChartView(chart);
  connect(chart, &QGraphicsWidget::geometryChanged, this, &TfrmResultsViewer::showChartTitle);
  chtPieChart->setObjectName(QStringLiteral("chtPieChart"));
  chtPieChart->setRenderHint(QPainter::Antialiasing);
  layout->addWidget(chtPieChart, 1);

  auto* buttons = new QHBoxLayout;
  btnSaveChartBMP = new QPushButton(QStringLiteral("Save as .&BMP"));
  btnSaveChartBMP->setObjectName(QStringLiteral("btnSaveChartBMP"));
  btnSaveChartCSV = new QPushButton(QStringLiteral("&Save as .CSV"));
  btnSaveChartCSV->setObjectName(QStringLiteral("btnSaveChartCSV"));
  btnPrintChart = new QPushButton(QStringLiteral("&Print"));
  btnPrintChart->setObjectName(QStringLiteral("btnPrintChart"));
  for (QPushButton* b : {btnSaveChartBMP, btnSaveChartCSV, btnPrintChart}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(btnSaveChartBMP, &QPushButton::clicked, this, &TfrmResultsViewer::btnSaveChartBMPClick);
  connect(btnSaveChartCSV, &QPushButton::clicked, this, &TfrmResultsViewer::btnSaveChartCSVClick);
  connect(btnPrintChart, &QPushButton::clicked, this, &TfrmResultsViewer::btnPrintChartClick);
  setChartExportsEnabled(false);
  return tab;
}

void TfrmResultsViewer::setChartExportsEnabled(bool enabled) {
  btnSaveChartBMP->setEnabled(enabled);
  btnSaveChartCSV->setEnabled(enabled);
  btnPrintChart->setEnabled(enabled);
}

QString TfrmResultsViewer::chartTitle() const {
  return chtPieChart->chart()->title();
}

// The title lines, each broken before a field where the chart is too narrow for it (the chart cuts a
// title wider than itself short, losing the lines below).
void TfrmResultsViewer::showChartTitle() {
  if (chartTitleShown_.empty()) return;
  QChart& chart = *chtPieChart->chart();
  const QFontMetricsF metrics(chart.titleFont());
  const double available = chart.size().width() - chart.margins().left() - chart.margins().right() - 40;
  const TStringArray lines =
      available > 0 ? FitTitleLines(
                          chartTitleShown_, [&](const std::string& text) { return metrics.horizontalAdvance(qs(text)); },
                          available)
                    : chartTitleShown_;
  QStringList title;
  // The title is shown as rich text: each line escaped ("<1%" is no tag), runs of blanks kept.
  for (const auto& line : lines) title << qs(line).toHtmlEscaped();
  const QString text = QStringLiteral("<span style=\"white-space:pre\">") + title.join(QStringLiteral("<br>")) +
                       QStringLiteral("</span>");
  if (text != chart.title()) chart.setTitle(text);
}

void TfrmResultsViewer::showChartMessage(const QString& message) {
  chtPieChart->chart()->setTitle(message);
  chartTitleShown_.clear();
  chartTitleLines_.clear();
  chartRows_.clear();
  setChartExportsEnabled(false);
}

void TfrmResultsViewer::speDrawChartClick(bool byNuclide) {
  ui::HourglassCursor hourglass;
  if (builder_ != nullptr) refillSelectors();
  // While the pathway breakdown is not offered (regions of a collective assessment) the chart shows
  // the nuclides.
  if (!speDrawPathwayChart->isEnabled()) byNuclide = true;
  chartByNuclide_ = byNuclide;
  (byNuclide ? speDrawNuclideChart : speDrawPathwayChart)->setChecked(true);
  pieChartSeries->clear();
  chtPieChart->chart()->setTitle(QString());
  const ResultsSelection selection = currentSelection();
  if ((giAssessmentTypeID == 19 || giAssessmentTypeID == 21) && selection.riverSection == "All")
    return showChartMessage(QStringLiteral("Please select a single river section."));
  if (builder_ == nullptr || !HasChartTab(giAssessmentTypeID))
    return showChartMessage(QStringLiteral("Can't draw chart. Can't extract doses from database"));
  TableRead read;
  try {
    read = builder_->readChart(*data_, giAssessmentID, selection);
  } catch (const db::DamagedResultText& damaged) {
    // Told once, in the chart's place, as the table tells it; nothing of an earlier chart stays behind.
    return showChartMessage(qs(damaged.what()));
  }
  if (read.noPathways)
    return showChartMessage(QStringLiteral("No pathways selected for this age/section combination."));
  if (!read.ok || read.data.empty())
    return showChartMessage(QStringLiteral("Can't draw chart. Can't extract doses from database"));
  const PieChartData pie = BuildPieSlices(read.data, read.rowHeadings, read.columnHeadings, byNuclide);
  if (pie.total == 0 || pie.slices.empty())
    return showChartMessage(QStringLiteral("Can't draw chart. There are no pathways in this assessment."));

  chartRows_.clear();
  for (const PieSlice& slice : pie.slices) {
    QPieSlice* pieSlice = pieChartSeries->append(qs(slice.label), slice.value);
    pieSlice->setLabel(qs(PercentMark(slice.value / pie.total * 100.0)));  // every slice shows its share
    pieSlice->setLabelVisible(true);
    chartRows_.push_back({slice.label, slice.value});
  }
  // The legend lists each slice's name and value.
  const auto markers = chtPieChart->chart()->legend()->markers(pieChartSeries);
  for (int i = 0; i < markers.size() && i < static_cast<int>(pie.slices.size()); ++i)
    markers[i]->setLabel(qs(pie.slices[i].label + "  " + LegendValue(pie.slices[i].value)));

  ChartTitleInputs in;
  in.veltaLabel = ss(lblVelta->text());
  in.databaseLabel = ss(lblDatabase->text());
  in.byNuclide = byNuclide;
  in.siteShown = lblAssessmentSite->isVisibleTo(this);
  in.site = ss(lblAssessmentSite->text());
  in.assessmentType = ss(lblAssessmentType->text());
  in.doseType = ss(lblAssessmentDoseType->text());
  in.population = selection.population;
  in.age = selection.age;
  in.receptor = selection.receptor;
  in.stack = selection.stack;
  in.riverSection = selection.riverSection;
  in.time = selection.time;
  in.atmosphericCollective = giAssessmentTypeID == 12 || giAssessmentTypeID == 42;
  in.regionText = selection.region;
  chartTitleLines_ = ChartTitleLines(in, pie.total);
  chartTitleShown_ = chartTitleLines_;
  if (pie.hasOther) chartTitleShown_.push_back(ChartFootNote(byNuclide));
  showChartTitle();
  setChartExportsEnabled(true);
  chtPieChart->update();
}

void TfrmResultsViewer::btnSaveChartCSVClick() {
  if (chartRows_.empty()) return;
  const auto file = ui::fileDialogs().saveFile({QStringLiteral("Save chart data in .CSV file"), QString(),
                                                QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv")},
                                               this);
  if (!file) return;
  QSaveFile out(*file);
  const QByteArray text = QByteArray::fromStdString(
      ChartCsvFileText(exportHeader(), chartTitleLines_, chartByNuclide_, chartRows_));
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
    ui::userMessages().showWarning(
        QStringLiteral("Can't save CSV file.\r\nIt may be open in another application, e.g. EXCEL"));
    return;
  }
  ui::userMessages().showInformation(QStringLiteral("File saved: ") + *file);
}

void TfrmResultsViewer::btnSaveChartBMPClick() {
  const auto file = ui::fileDialogs().saveFile({QStringLiteral("Save Chart as .BMP"), QString(),
                                                QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("bmp")},
                                               this);
  if (!file) return;
  if (!chtPieChart->grab().save(*file, "BMP"))
    ui::userMessages().showWarning(QStringLiteral("Can't save the chart as a bitmap:\r\n") + *file);
}

void TfrmResultsViewer::btnPrintChartClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (!ui::fileDialogs().choosePrinter(printer, this)) return;
  printer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer)) return;
  chtPieChart->render(&painter);
  painter.end();
}

}  // namespace velta::viewers
