// Names and flags that arrive from the main program as integers, turned back into texts and logicals.
//
// Shared by indose_main and coldose_main (static library dose_name_conversions; nothing here is exported).
// A nuclide name arrives as 8 integer codes, a pathway or food code as 3; each code stands for one character
// and only its low byte counts. Texts are fixed-length and blank-padded, stored one after another without
// separators or terminators. Logicals are 4-byte values, true stored as all bits set (−1), false as 0.
#pragma once

#include <cstdint>
#include <string>

namespace velta::dose {

inline constexpr std::int32_t LOGICAL_TRUE = -1;
inline constexpr std::int32_t LOGICAL_FALSE = 0;

// names(i) character j = low byte of codes(j, i), i = 1..count, j = 1..n. codes is (n, count) column-major,
// names holds n·count characters. No blanks are added or removed and no case is changed.
// Counts of 0 or below write nothing.
void CODES_TO_CHAR(const std::int32_t* codes, char* names, int n, int count);

// The reverse of CODES_TO_CHAR, held by the collective-dose program although none of its steps calls it:
// codes(j, i) = the code of names(i) character j (0 to 255), one code per character, blanks included.
// Counts of 0 or below write nothing.
void CHAR_TO_CODES(const char* names, std::int32_t* codes, int n, int count);

// The count names of n characters each as one blank-padded text of n·count characters (empty for counts of 0
// or below).
std::string codesToText(const std::int32_t* codes, int n, int count);

// The same over a (n, count1, count2) code array: names(i, k) of n characters, k outermost.
void CODES_TO_CHAR_2D(const std::int32_t* codes, char* names, int n, int count1, int count2);

// flags(i) = LOGICAL_TRUE exactly where values(i) = 1; any other value (0, 2, −1…) gives LOGICAL_FALSE.
void CODES_TO_LOGICAL(const std::int32_t* values, std::int32_t* flags, int count);

}  // namespace velta::dose
