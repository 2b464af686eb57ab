// Reading the call file: the writer's layout read back whole, its optional forms, and every kind of file
// that is out of step refused with the line named.
#include <gtest/gtest.h>

#include "call_file_text.h"
#include "compsim_core.h"

namespace velta::compsim {
namespace {

using testing::CallFileOptions;
using testing::callFileText;
using testing::decaySystem;
using testing::TempFolder;

// Two members in two compartments with every block filled.
CompsimInput richSystem() {
  CompsimInput in;
  auto& s = in.scalars;
  s.EvxTypeFlag = 1;
  s.NoYearsDisch = 2;
  s.Conv = 1;
  s.NoComp = 2;
  s.OutOption = 2;
  s.iDisc = 3;
  s.SetInvToZero = 1;
  s.InitTime = 0;
  in.Decay = {0.0231, 0.00012};
  in.ChgTranTime = {100.0};
  in.ChgSouTime = {50.0, 365.0};
  in.NucSou = {1};
  in.CompSou = {2};
  in.ChgInvTime = {20.0, 30.0};
  in.OutTime = {364.9, 730.0};
  in.OutComp = {2, 1};
  in.CompFrom = {1, 2};
  in.CompTo = {2, 2};
  in.ToDi_ChgInvTime1 = {100, 200, 0};
  in.ToDi_ChgInvTime2 = {1, 2, 0};
  in.InpSou = {1.5, 2.5, 3.5};
  in.InpInitInv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  in.InpTranRate = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
  testing::setCounts(in);
  return in;
}

CallFileRead readText(const std::string& text) {
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, text);
  return readCallFile(folder.path() / CALL_FILE_NAME);
}

void expectSameInput(const CompsimInput& read, const CompsimInput& written) {
  const auto& a = read.scalars;
  const auto& b = written.scalars;
  EXPECT_EQ(std::tie(a.EvxTypeFlag, a.NoYearsDisch, a.NoChain, a.Conv, a.NoComp, a.NoChgTran, a.NoChgSou,
                     a.NoSou, a.InitInvFlag, a.NoChgInv, a.NoOutTime, a.OutOption, a.NoOut, a.iDisc, a.iFail,
                     a.iNeg, a.NoSetComp, a.SetInvToZero, a.NoOutVal, a.InpNoTran, a.InitTime),
            std::tie(b.EvxTypeFlag, b.NoYearsDisch, b.NoChain, b.Conv, b.NoComp, b.NoChgTran, b.NoChgSou,
                     b.NoSou, b.InitInvFlag, b.NoChgInv, b.NoOutTime, b.OutOption, b.NoOut, b.iDisc, b.iFail,
                     b.iNeg, b.NoSetComp, b.SetInvToZero, b.NoOutVal, b.InpNoTran, b.InitTime));
  EXPECT_EQ(read.Decay, written.Decay);
  EXPECT_EQ(read.ChgTranTime, written.ChgTranTime);
  EXPECT_EQ(read.ChgSouTime, written.ChgSouTime);
  EXPECT_EQ(read.NucSou, written.NucSou);
  EXPECT_EQ(read.CompSou, written.CompSou);
  EXPECT_EQ(read.ChgInvTime, written.ChgInvTime);
  EXPECT_EQ(read.OutTime, written.OutTime);
  EXPECT_EQ(read.OutComp, written.OutComp);
  EXPECT_EQ(read.CompFrom, written.CompFrom);
  EXPECT_EQ(read.CompTo, written.CompTo);
  EXPECT_EQ(read.ToDi_ChgInvTime1, written.ToDi_ChgInvTime1);
  EXPECT_EQ(read.ToDi_ChgInvTime2, written.ToDi_ChgInvTime2);
  EXPECT_EQ(read.InpSou, written.InpSou);
  EXPECT_EQ(read.InpInitInv, written.InpInitInv);
  EXPECT_EQ(read.InpTranRate, written.InpTranRate);
}

// The values above are exact in the writer's four- and ten-digit forms, so they come back unchanged.
TEST(CallFileReader, ReadsTheWritersLayoutBack) {
  for (const auto& input : {decaySystem(), richSystem()}) {
    const auto read = readText(callFileText(input));
    ASSERT_EQ(read.status, COMPSIM_SUCCESS) << read.message;
    expectSameInput(read.input, input);
  }
}

TEST(CallFileReader, OptionalFormsOfTheBlocks) {
  auto input = decaySystem();
  // No inventory changes: no entries, or the placeholder entry, are read alike, and OutTime follows.
  CallFileOptions placeholder;
  placeholder.chgInvTimePlaceholder = true;
  for (const auto& text : {callFileText(input), callFileText(input, placeholder)}) {
    const auto read = readText(text);
    ASSERT_EQ(read.status, COMPSIM_SUCCESS) << read.message;
    EXPECT_TRUE(read.input.ChgInvTime.empty());
    EXPECT_EQ(read.input.OutTime, input.OutTime);
  }
  // SetInvToZero 0: whatever the writer passed in the event lists is not used.
  CallFileOptions passed;
  passed.useToDiAsPassed = true;
  passed.toDi1 = {10, 0};
  passed.toDi2 = {1, 0};
  auto read = readText(callFileText(input, passed));
  ASSERT_EQ(read.status, COMPSIM_SUCCESS) << read.message;
  EXPECT_TRUE(read.input.ToDi_ChgInvTime1.empty());
  // The marine model's SetToZeroComp block.
  input.SetToZeroComp = {1};
  CallFileOptions marine;
  marine.setToZeroCompBlock = true;
  read = readText(callFileText(input, marine));
  ASSERT_EQ(read.status, COMPSIM_SUCCESS) << read.message;
  EXPECT_EQ(read.input.SetToZeroComp, std::vector<int>{1});
}

// Entry labels of more than 20 characters (FLAT_InpTranRate[1000]) are read with their values.
TEST(CallFileReader, LongLabels) {
  auto input = decaySystem();
  input.CompFrom.assign(1001, 1);
  input.CompTo.assign(1001, 1);
  input.InpTranRate.assign(1001, 0.001);
  input.InpTranRate.back() = 0.5;
  testing::setCounts(input);
  const auto read = readText(callFileText(input));
  ASSERT_EQ(read.status, COMPSIM_SUCCESS) << read.message;
  EXPECT_EQ(read.input.InpTranRate.back(), 0.5);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(CallFileReader, RefusesFilesOutOfStep) {
  const auto good = callFileText(richSystem());
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* line;  // the line the message must name
  } cases[] = {
      {"ends inside the last block", good.substr(0, good.rfind("FLAT_InpTranRate[5]")),
       COMPSIM_CALL_FILE_UNREADABLE, "line"},
      {"ends inside the scalars", good.substr(0, good.find("NoOut,")), COMPSIM_CALL_FILE_UNREADABLE,
       "line 16"},
      {"header count disagrees with the scalars", replaced(good, "Decay (NoChain), 2", "Decay (NoChain), 3"),
       COMPSIM_CALL_FILE_UNREADABLE, "line 26"},
      {"flat header disagrees", replaced(good, "(1;3)", "(3;1)"), COMPSIM_CALL_FILE_UNREADABLE, "InpSou"},
      {"one entry fewer than the count", replaced(good, "Decay[1], 1.2000E-4\r\n", ""),
       COMPSIM_CALL_FILE_UNREADABLE, "block Decay has 1 entries"},
      {"one entry more than the count",
       replaced(good, "OutComp[1],1\r\n", "OutComp[1],1\r\nOutComp[2],1\r\n"), COMPSIM_CALL_FILE_UNREADABLE,
       "OutComp"},
      {"label out of order", replaced(good, "Decay[1]", "Decay[2]"), COMPSIM_CALL_FILE_UNREADABLE, "line 28"},
      {"scalar label wrong", replaced(good, "NoComp,2", "NoCompartments,2"), COMPSIM_CALL_FILE_UNREADABLE,
       "line 8"},
      {"value not a number", replaced(good, "FLAT_InpSou[1],2.500E+0", "FLAT_InpSou[1],2.5x"),
       COMPSIM_CALL_FILE_UNREADABLE, "FLAT_InpSou[1]"},
      {"integer with a point", replaced(good, "NucSou[0], 1", "NucSou[0], 1.0"), COMPSIM_CALL_FILE_UNREADABLE,
       "NucSou[0]"},
      {"16-bit count out of range", replaced(good, "InpNoTran,2", "InpNoTran,40000"),
       COMPSIM_CALL_FILE_UNREADABLE, "line 23"},
      {"an entry more in the last block", good + "FLAT_InpTranRate[8],1.000E+0\r\n",
       COMPSIM_CALL_FILE_UNREADABLE, "block InpTranRate has 9 entries"},
      {"text after the last block", good + "\r\nInpTranRate again\r\n", COMPSIM_CALL_FILE_UNREADABLE,
       "after the last block"},
      {"negative count", replaced(good, "NoOut,2", "NoOut,-2"), COMPSIM_INVALID_INPUT, "NoOut"},
      // "…,8.000E-1" cut to "…,8.000" would still read, as a value ten times larger.
      {"cut inside the last number", good.substr(0, good.size() - 5), COMPSIM_CALL_FILE_UNREADABLE,
       "cut short"},
      {"cut inside the last line end", good.substr(0, good.size() - 1), COMPSIM_CALL_FILE_UNREADABLE,
       "cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = readText(c.text);
    EXPECT_EQ(read.status, c.status);
    EXPECT_NE(read.message.find(c.line), std::string::npos) << read.message;
  }
  TempFolder folder;
  const auto missing = readCallFile(folder.path() / CALL_FILE_NAME);
  EXPECT_EQ(missing.status, COMPSIM_CALL_FILE_MISSING);
  std::filesystem::create_directory(folder.path() / CALL_FILE_NAME);
  const auto notAFile = readCallFile(folder.path() / CALL_FILE_NAME);
  EXPECT_EQ(notAFile.status, COMPSIM_CALL_FILE_UNREADABLE) << notAFile.message;
}

// COMPSIM receives the scalars and reads only the blocks: the scalars given rule the counts.
TEST(CallFileReader, BlocksWithTheScalarsGiven) {
  const auto input = richSystem();
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, callFileText(input));
  const auto read = readCallFileBlocks(folder.path() / CALL_FILE_NAME, input.scalars);
  ASSERT_EQ(read.status, COMPSIM_SUCCESS) << read.message;
  expectSameInput(read.input, input);
  auto wrong = input.scalars;
  wrong.NoSou = 2;
  EXPECT_EQ(readCallFileBlocks(folder.path() / CALL_FILE_NAME, wrong).status, COMPSIM_CALL_FILE_UNREADABLE);
}

}  // namespace
}  // namespace velta::compsim
