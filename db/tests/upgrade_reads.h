// Test support: the database read as the upgrade's own attachment reads it, beside any other attachment
// and with the database's triggers skipped (the mark's trigger turns other attachments away in the
// upgrade's own states).
#pragma once

#include <filesystem>
#include <string>

#include "single_user.h"

namespace velta::db::testing {

inline long long readAsTheUpgrade(const std::filesystem::path& file, const std::string& select) {
  SingleUserAttachment look({file.string(), "SYSDBA", ""}, SingleUserAttachment::Mode::Online);
  return look.count(select);
}

}  // namespace velta::db::testing
