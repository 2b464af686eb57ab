// A copy of the bundled database opened for one benchmark, with the program's messages recorded rather
// than shown; closed at the end.
#pragma once

#include "program_version.h"
#include "recording_user_messages.h"
#include "temp_database.h"
#include "velta_db/database_connection.h"

namespace velta::bench {

class BenchDatabase {
 public:
  BenchDatabase() : scoped_(messages_) {
    open_ = db::OpenDatabase(database_.path().string(), ProgramVersionText(), 2, 0);
  }
  ~BenchDatabase() { db::CloseDatabase(); }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;
  bool open() const { return open_; }
  const ui::RecordingUserMessages& messages() const { return messages_; }

 private:
  ui::RecordingUserMessages messages_;
  ui::ScopedUserMessages scoped_;
  testing::TempDatabase database_;
  bool open_ = false;
};

}  // namespace velta::bench
