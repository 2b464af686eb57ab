// A stored result text damaged where only its reader can tell (cut at a line end in its middle, a word
// where a number is due, values after its last one, the run id of another run) or gone, and the results
// viewer opened on it.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "database_viewer_data.h"
#include "recording_user_messages.h"
#include "results_viewer_form.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/data_module.h"

namespace velta::viewers::testing {

// The part up to the line end nearest before the middle: whole up to its last value, so only the
// reader's counts can tell that values are missing.
inline std::string cutAtALineEndInItsMiddle(const std::string& text) {
  const auto lineEnd = text.rfind("\r\n", text.size() / 2);
  return lineEnd == std::string::npos ? text : text.substr(0, lineEnd + 2);
}

// The first number from the middle on, "1.0e+00" say, becomes the word "x1.0e+00".
inline std::string aNumberInItsMiddleMadeAWord(const std::string& text) {
  const char* blanks = " \r\n";
  for (auto start = text.find_first_not_of(blanks, text.find_first_of(blanks, text.size() / 2));
       start != std::string::npos;
       start = text.find_first_not_of(blanks, text.find_first_of(blanks, start))) {
    const std::string token = text.substr(start, text.find_first_of(blanks, start) - start);
    char* end = nullptr;
    std::strtod(token.c_str(), &end);
    if (end == token.c_str() + token.size()) return text.substr(0, start) + "x" + text.substr(start);
  }
  return text;
}

// One more value after the last one, still ending with a line end.
inline std::string aValueAfterItsEnd(const std::string& text) {
  return text + "1.000e+00 \r\n";
}

// The run id on the first line of a model run's text made another run's: 4000000 more.
inline std::string theIdOfAnotherRun(const std::string& text) {
  const auto lineEnd = text.find("\r\n");
  return std::to_string(std::stoll(text.substr(0, lineEnd)) + 4000000) + text.substr(lineEnd);
}

struct Damage {
  const char* name;
  std::string (*apply)(const std::string&);
};
inline const Damage cutAtALineEnd{"cut at a line end", cutAtALineEndInItsMiddle};
inline const Damage aWordForANumber{"a word where a number is due", aNumberInItsMiddleMadeAWord};
inline const Damage aValueAfterTheEnd{"a value after the last one", aValueAfterItsEnd};
inline const Damage anotherRunsId{"the run id of another run", theIdOfAnotherRun};

inline std::string storedText(int amtId) {
  QTemporaryDir dir;
  EXPECT_TRUE(dir.isValid());
  std::string file = dir.path().toStdString();
  EXPECT_TRUE(db::ExtractRunOutput(db::SharedQuery(), amtId, file));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void replaceStoredText(int amtId, const std::string& text) {
  auto& query = db::SharedQuery();
  query.clear();
  query.add("delete from amt_output where amt_id = :Amt_ID");
  query.setParam("Amt_ID", amtId);
  ASSERT_EQ(query.execute(), 1);
  ASSERT_TRUE(db::StoreTextAsRunOutput(query, amtId, text));
}

// The results viewer on the run refuses to open with one message: its stored results are damaged, for
// the reason given when there is one.
inline void expectTheViewerToTellTheResultsDamaged(int amtId, ui::RecordingUserMessages& messages,
                                                   const std::string& reason = {}) {
  messages.clear();
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  EXPECT_FALSE(viewer.FormShow());
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().front().startsWith(
      QString::fromStdString("The stored results of this run are damaged: " + reason)))
      << messages.texts().front().toStdString();
}

// The run's stored text deleted: the viewer says that the run has none, not "No results".
inline void expectAMissingTextToldAsMissing(int amtId, ui::RecordingUserMessages& messages) {
  auto& query = db::SharedQuery();
  query.clear();
  query.add("delete from amt_output where amt_id = :Amt_ID");
  query.setParam("Amt_ID", amtId);
  ASSERT_EQ(query.execute(), 1);
  expectTheViewerToTellTheResultsDamaged(amtId, messages, "the run has no stored result text.");
}

// Each damage in turn made to the run's stored text as it was written (which it must change), and the
// viewer opened on the damaged text.
inline void expectEachDamageToldAsDamaged(int amtId, const std::vector<const Damage*>& damages,
                                          ui::RecordingUserMessages& messages) {
  const std::string written = storedText(amtId);
  for (const Damage* damage : damages) {
    SCOPED_TRACE(damage->name);
    const std::string damaged = damage->apply(written);
    ASSERT_NE(damaged, written);
    replaceStoredText(amtId, damaged);
    expectTheViewerToTellTheResultsDamaged(amtId, messages);
  }
}

}  // namespace velta::viewers::testing
