// A stored result text cut at a line end in its middle, and the results viewer opened on it: the text is
// whole up to its last value, so only the reader's counts can tell that values are missing.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "database_viewer_data.h"
#include "recording_user_messages.h"
#include "results_viewer_form.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/data_module.h"

namespace velta::viewers::testing {

// Replaces the run's stored result text by its part up to the line end nearest before its middle.
inline void cutStoredTextAtALineEndInItsMiddle(int amtId) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string file = dir.path().toStdString();
  ASSERT_TRUE(db::ExtractRunOutput(db::SharedQuery(), amtId, file));
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto lineEnd = text.rfind("\r\n", text.size() / 2);
  ASSERT_NE(lineEnd, std::string::npos);
  auto& query = db::SharedQuery();
  query.clear();
  query.add("delete from amt_output where amt_id = :Amt_ID");
  query.setParam("Amt_ID", amtId);
  ASSERT_EQ(query.execute(), 1);
  ASSERT_TRUE(db::StoreTextAsRunOutput(query, amtId, text.substr(0, lineEnd + 2)));
}

// The results viewer on the run refuses to open with one message: its stored results are damaged.
inline void expectTheViewerToTellTheResultsDamaged(int amtId, ui::RecordingUserMessages& messages) {
  messages.clear();
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  EXPECT_FALSE(viewer.FormShow());
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().front().startsWith("The stored results of this run are damaged: "))
      << messages.texts().front().toStdString();
}

}  // namespace velta::viewers::testing
