// The seven nuclide lists of an atmospheric assessment in its stored result text, each with its count
// and in one fixed order: the individual and the collective texts write and read them alike.
#pragma once

#include <ostream>

#include "result_text_tokens.h"
#include "velta_db/atmos_dose_records.h"

namespace velta::db {

inline void WriteNuclideLists(std::ostream& out, const AtmosNuclideIds& n) {
  for (const TIntArray* list : {&n.Discharged, &n.VirevDaughters, &n.VirevParents, &n.AgrimoDaughters,
                                &n.AgrimoParents, &n.AerolDaughters, &n.AerolParents})
    WriteCountedIds(out, *list);
}

// False when a list is short or a daughter list differs in length from its parents.
inline bool ReadNuclideLists(Tokens& tokens, AtmosNuclideIds& n) {
  for (TIntArray* list : {&n.Discharged, &n.VirevDaughters, &n.VirevParents, &n.AgrimoDaughters,
                          &n.AgrimoParents, &n.AerolDaughters, &n.AerolParents})
    ReadCountedIds(tokens, *list);
  return n.VirevParents.size() == n.VirevDaughters.size() &&
         n.AgrimoParents.size() == n.AgrimoDaughters.size() &&
         n.AerolParents.size() == n.AerolDaughters.size();
}

}  // namespace velta::db
