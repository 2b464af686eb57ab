// The words of a printed PDF with their places, read back with pdftotext (poppler-utils): the test
// target defines PDFTOTEXT as the program's path.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace velta::viewers::testing {

struct PdfWord {
  double xMin, yMin, xMax, yMax;  // [pt]
  QString text;
};
struct PdfPage {
  double width = 0, height = 0;  // [pt]
  std::vector<PdfWord> words;
  const PdfWord* find(const QString& text) const {
    for (const auto& w : words)
      if (w.text == text) return &w;
    return nullptr;
  }
};

// The words of each page with their boxes, from "pdftotext -bbox".
inline std::vector<PdfPage> readPdfWords(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  process.waitForFinished(-1);
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  std::vector<PdfPage> pages;
  static const QRegularExpression pageTag(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression wordTag(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (const QString& part : html.split(QStringLiteral("</page>"))) {
    const auto page = pageTag.match(part);
    if (!page.hasMatch()) continue;
    PdfPage p{page.captured(1).toDouble(), page.captured(2).toDouble(), {}};
    for (auto it = wordTag.globalMatch(part); it.hasNext();) {
      const auto w = it.next();
      p.words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                         w.captured(4).toDouble(), w.captured(5)});
    }
    pages.push_back(p);
  }
  return pages;
}

// How often each word stands on the pages, all pages together.
inline int countOf(const std::vector<PdfPage>& pages, const QString& text) {
  int count = 0;
  for (const auto& page : pages)
    for (const auto& w : page.words) count += w.text == text ? 1 : 0;
  return count;
}

}  // namespace velta::viewers::testing
