// New identifiers of projects, runs and the user's own data come from the database's sequences: one
// value is never handed out twice, however many users save to the database at once, and taking one
// locks no row. A value taken by a Save that is then rolled back stays unused (identifiers may have gaps).
#pragma once

#include "velta_db/velta_query.h"

namespace velta::db {

// The sequences (database/upgrade/2.1.0_1_sequences.sql), each standing at the last identifier handed out.
inline constexpr const char* PROJECT_ID_SEQUENCE = "project_id_seq";
inline constexpr const char* AMT_ID_SEQUENCE = "amt_id_seq";
inline constexpr const char* SITE_ID_SEQUENCE = "site_id_seq";
inline constexpr const char* SITE_CODE_SEQUENCE = "site_code_seq";  // the user code's number + 1
inline constexpr const char* COMPARTMENT_ID_SEQUENCE = "compartment_id_seq";
inline constexpr const char* POP_GRID_ID_SEQUENCE = "pop_grid_id_seq";
inline constexpr const char* AGRIMO_GRID_ID_SEQUENCE = "agrimo_grid_id_seq";
inline constexpr const char* SECTOR_SET_ID_SEQUENCE = "sector_set_id_seq";
inline constexpr const char* DISTANCE_SET_ID_SEQUENCE = "distance_set_id_seq";
inline constexpr const char* MET_ID_SEQUENCE = "met_id_seq";

// The next value of the sequence (one of the names above).
int nextSequenceValue(VeltaQuery& query, const char* sequence);

}  // namespace velta::db
