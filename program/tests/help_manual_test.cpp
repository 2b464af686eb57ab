// The manual in the help browser: every page the contents reach exists and is reached, and every example
// input file in it passes the input-file loading of its calculation type (its type, schema and stored runs),
// as its soil-concentration file passes the file check.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "database_fixture.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "program_state.h"
#include "temp_database.h"
#include "terrad_conc_file.h"
#include "velta_db/run_types.h"
#include "xml_input_loading.h"

namespace velta {
namespace {

namespace fs = std::filesystem;

fs::path binFolder() {
  return testing::stagedInstallation() / "bin";
}

QString readPage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The local pages a page links to, as absolute paths; links to the web are not pages of the manual.
QStringList linkedPages(const QString& page) {
  QStringList pages;
  static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)[^\"]*\""));
  for (auto match = href.globalMatch(readPage(page)); match.hasNext();) {
    const QString target = match.next().captured(1);
    if (target.contains(QStringLiteral("://"))) continue;
    pages << QFileInfo(QFileInfo(page).dir(), target).absoluteFilePath();
  }
  return pages;
}

TEST(HelpManual, EveryPageTheContentsReachExistsAndEveryPageIsReached) {
  const QString contents = QString::fromStdString((binFolder() / "VeltaHelp.html").string());
  ASSERT_TRUE(QFileInfo::exists(contents));
  QSet<QString> reached{QFileInfo(contents).absoluteFilePath()};
  QStringList queue{contents};
  while (!queue.isEmpty()) {
    const QString page = queue.takeFirst();
    for (const QString& target : linkedPages(page)) {
      EXPECT_TRUE(QFileInfo::exists(target)) << target.toStdString() << " linked from " << page.toStdString();
      if (QFileInfo::exists(target) && !reached.contains(target)) {
        reached.insert(target);
        queue << target;
      }
    }
  }
  // No page of the manual is left without a way to it.
  const QDir pages(QString::fromStdString((binFolder() / "help").string()));
  const QStringList files = pages.entryList({QStringLiteral("*.html")}, QDir::Files);
  EXPECT_GE(files.size(), 27);  // one page per calculation type and per file format, and the rest
  for (const QString& file : files)
    EXPECT_TRUE(reached.contains(pages.absoluteFilePath(file))) << file.toStdString();
}

struct Example {
  QString page;
  QString type;  // the calculation type, as the navigation tree names it
  std::string text;
};

// The examples of the manual: <pre class="example" title="type"> blocks, their text unescaped.
std::vector<Example> examples() {
  std::vector<Example> found;
  const QDir pages(QString::fromStdString((binFolder() / "help").string()));
  static const QRegularExpression block(
      QStringLiteral("<pre class=\"example\" title=\"([^\"]+)\">\\n(.*?)</pre>"),
      QRegularExpression::DotMatchesEverythingOption);
  for (const QString& file : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
    for (auto match = block.globalMatch(readPage(pages.absoluteFilePath(file))); match.hasNext();) {
      const auto m = match.next();
      QString text = m.captured(2);
      text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
          .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
          .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
          .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      found.push_back({file, m.captured(1), text.toStdString()});
    }
  }
  return found;
}

// The run catalogue of the database copy, in which the examples' supporting runs are stored.
class DatabaseCatalogue : public TRunTypeCatalogue {
 public:
  int runTypeID(const std::string& screenName) override { return db::GetRunTypeID(screenName); }
  bool runIsOfModel(int amtId, const std::string& screenName) override {
    return db::RunIsOfModel(amtId, screenName);
  }
};

class HelpExamples : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    CurrentProjectID = GLOBAL_PROJECT;
    setProgramBinFolder(binFolder());
    // The runs the dose examples name, stored as runs of their types.
    for (const auto& [id, type] : std::map<int, int>{{12, 2}, {14, 1}, {15, 31}})
      exec("insert into amt (amt_id, name, amt_type_id) values (" + std::to_string(id) + ", 'Run " +
           std::to_string(id) + "', " + std::to_string(type) + ")");
    exec("insert into amt (amt_id, name, amt_type_id) values (13, 'River run', 6)");
  }
  void TearDown() override { CurrentProjectID = NO_PROJECT; }
};

TEST_F(HelpExamples, EveryExampleInputLoadsThroughTheLoaderOfItsType) {
  const auto all = examples();
  std::set<int> types;
  DatabaseCatalogue catalogue;
  const fs::path file = database.folder() / "example.xml";
  for (const auto& example : all) {
    SCOPED_TRACE(example.page.toStdString() + ": " + example.type.toStdString());
    const int type = db::GetRunTypeID(example.type.toStdString());
    ASSERT_GT(type, 0);
    types.insert(type);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << example.text;
    const TXmlLoad load =
        TempLoadFromFile(file, type, catalogue, testing::stagedInstallation() / "XML Schema");
    ASSERT_TRUE(load.accepted) << load.errorText;
    EXPECT_FALSE(load.sName.empty());
  }
  // One example for every calculation type that reads an input file.
  EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 31, 33, 34, 35, 39, 40, 41, 42}));
}

// The soil-concentration file the manual shows is one that "Check compatibility" takes.
TEST_F(HelpExamples, TheSoilConcentrationExampleIsTakenByTheFileCheck) {
  const QString page =
      readPage(QString::fromStdString((binFolder() / "help" / "format_soil_concentration.html").string()));
  static const QRegularExpression block(QStringLiteral("<pre class=\"soil-example\">\\n(.*?)</pre>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const auto match = block.match(page);
  ASSERT_TRUE(match.hasMatch());
  const fs::path file = database.folder() / "soil.txt";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << match.captured(1).toStdString();
  models::SoilConcentrationFile contents;
  EXPECT_EQ(models::ReadSoilConcentrationFile(file, contents), "");
  EXPECT_EQ(contents.DecayChain, (TTwoDimStringArray{{"Cs-137", "Ba-137m"}}));
  EXPECT_EQ(contents.OutputTimes, (TDoubleArray{1, 10}));
  EXPECT_EQ(contents.SoilLayers, (TDoubleArray{0, 0.05, 0.3}));
}

}  // namespace
}  // namespace velta
