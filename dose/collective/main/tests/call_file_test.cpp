// Reading "collect_call.csv": positions, counts, number forms and the records that make it unusable.
#include "call_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "call_file_writer.h"

namespace {

using namespace velta::dose::collective;
using test_support::callFileLines;
using test_support::CallSpec;

// A small call: one nuclide, two plume distances, one category, sector, ring, band, time and food.
CallSpec smallCall() {
  CallSpec s;
  s.dims = {2, 1, 1, 1, 1, 1, 1, 1, 6, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  s.scalars = {0.25, 0.5, 0.2, 0.4, 1.0, 1.0, 0.6, {4.15e-2, 5.7e-2}};
  s.dospt = {100, 1000};
  s.gridnam = {"GRN"};
  s.dp_item = {400}, s.p_item = {7}, s.ndistl = {1}, s.ndistu = {1}, s.ndistlp = {1}, s.ndistup = {1};
  s.pop = {30}, s.band = {1000}, s.freq = {1};
  s.fullnuc = {"Cs-137"}, s.DepNucF = {"Cs-137"};
  s.dosing = {1.3e-8}, s.dosinh = {4.6e-9};
  s.aircnc = {1e-6, -2.5e-8}, s.deprat = {1e-3, 1e-5}, s.clgam = {0, 0};
  s.foodconc = {0.5}, s.decayrate = {6.3e-5}, s.delay = {10}, s.ispct = {0}, s.milk_prod_factor = {0};
  s.foodpath = {"GRN"}, s.discharge = {1e9}, s.Out_times = {50};
  return s;
}

std::string text(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string out;
  for (const auto& l : lines) out += l + end;
  return out;
}

CollectCall read(const std::string& content) {
  std::istringstream in(content);
  return readCollectCall(in);
}

TEST(CallFile, ReadsTheMainProgramsFileByPosition) {
  const CollectCall call = read(text(callFileLines(smallCall())));
  EXPECT_EQ(call.dims.ndists, 2);
  EXPECT_EQ(call.dims.npath, 6);
  EXPECT_EQ(call.dims.NumDepF, 1);
  EXPECT_DOUBLE_EQ(call.scalars.inhrate, 0.25);
  EXPECT_DOUBLE_EQ(call.scalars.inhale, 0.6);
  EXPECT_DOUBLE_EQ(call.scalars.Risk_Factors[0], 4.15e-2);  // the two risk factors follow the scalars
  EXPECT_DOUBLE_EQ(call.scalars.Risk_Factors[1], 5.7e-2);
  EXPECT_EQ(call.dospt, (std::vector<double>{100, 1000}));
  EXPECT_EQ(call.gridnam, (std::vector<std::int32_t>{'G', 'R', 'N'}));
  ASSERT_EQ(call.fullnuc.size(), 8u);
  EXPECT_EQ(call.fullnuc[0], 'C');
  EXPECT_EQ(call.fullnuc[7], ' ');
  EXPECT_DOUBLE_EQ(call.aircnc[1], -2.5e-8);  // a negative value stays in its block
  EXPECT_DOUBLE_EQ(call.dosing[0], 1.3e-8);
  EXPECT_DOUBLE_EQ(call.Out_times[0], 50);
}

TEST(CallFile, LabelsLineEndsAndNumberFormsDoNotMatter) {
  auto lines = callFileLines(smallCall());
  for (auto& l : lines) {
    const auto bracket = l.find('[');
    if (bracket != std::string::npos) l = l.substr(0, bracket) + "[99" + l.substr(l.find(']'));  // renumbered
  }
  // Plain decimals in place of exponents, blanks around the comma.
  for (auto& l : lines) {
    if (l == "dospt[99], 1.000E+2") l = "dospt[99] ,  100.0 ";
    if (l == "inhrate,2.50E-1") l = "inhrate , .25";
  }
  const CollectCall call = read(text(lines, "\n"));
  EXPECT_EQ(call.dospt, (std::vector<double>{100, 1000}));
  EXPECT_DOUBLE_EQ(call.scalars.inhrate, 0.25);
}

TEST(CallFile, UnusableFilesNameTheLine) {
  struct Row {
    const char* name;
    std::function<void(std::vector<std::string>&)> change;
    const char* messagePart;
  };
  const auto find = [](std::vector<std::string>& lines, const std::string& start) -> std::string& {
    for (auto& l : lines)
      if (l.rfind(start, 0) == 0) return l;
    throw std::logic_error("no line " + start);
  };
  const Row rows[] = {
      {"file ends inside the last block", [](auto& l) { l.pop_back(); }, "ends before block \"Out_times\""},
      {"file ends in the titles", [](auto& l) { l.resize(2); },
       "line 3: the file ends before title record 3"},
      {"head count disagrees with the dimensions", [&](auto& l) { find(l, "pop , ") = "pop , 2"; },
       "block \"pop\" holds 2 elements where the dimensions give 1"},
      {"value that is not a number", [&](auto& l) { find(l, "band[0]") = "band[0], 1.0x3"; },
       "\"band\" element 1"},
      {"integer with a point", [&](auto& l) { find(l, "ndistlp[0]") = "ndistlp[0], 1.0"; },
       "not a 32-bit integer"},
      {"record without a comma", [&](auto& l) { find(l, "ncat,") = "ncat 1"; }, "no comma"},
      {"not a number: nan", [&](auto& l) { find(l, "ind_occ,") = "ind_occ,nan"; }, "scalar ind_occ"},
      {"risk factor missing", [&](auto& l) { l.erase(l.begin() + 28); }, "risk factor 2"},
      {"separator record of NUL bytes", [&](auto& l) { l[l.size() - 3] = std::string(2, '\0'); },
       "the record before block \"Out_times\" is not empty"},
      {"head record repeated as a value",
       [&](auto& l) {
         auto& value = find(l, "Out_times[0]");
         value = "Out_times , 1";
       },
       "is not an element of block \"Out_times\""},
      {"head of the next block as a value", [&](auto& l) { find(l, "dospt[1]") = "gridnam , 3"; },
       "not an element of block \"dospt\""},
      {"record after the last block", [](auto& l) { l.push_back("Out_times[1], 5.000E+1"); },
       "a record after the last block"},
      {"more non-food pathways than exist", [&](auto& l) { find(l, "npath,") = "npath,7"; },
       "line 12: dimension npath: 7"},
      {"npath of ten million", [&](auto& l) { find(l, "npath,") = "npath,10000000"; }, "dimension npath"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto lines = callFileLines(smallCall());
    row.change(lines);
    try {
      read(text(lines));
      ADD_FAILURE() << "read without error";
    } catch (const CallFileError& e) {
      EXPECT_NE(std::string(e.what()).find(row.messagePart), std::string::npos) << e.what();
    }
  }
}

// Empty records may end the file, and its last record needs no line end.
TEST(CallFile, EmptyRecordsAfterTheLastBlock) {
  const auto lines = callFileLines(smallCall());
  EXPECT_EQ(read(text(lines) + "\r\n  \r\n").Out_times, (std::vector<double>{50}));
  std::string noLastEnd = text(lines);
  noLastEnd.resize(noLastEnd.size() - 2);
  EXPECT_EQ(read(noLastEnd).Out_times, (std::vector<double>{50}));
}

TEST(CallFile, EmptyBlocksAndNegativeDimensions) {
  CallSpec s = smallCall();
  s.dims.NumDaughR = -3;  // counts as 0: the block holds no elements
  const CollectCall call = read(text(callFileLines(s)));
  EXPECT_TRUE(call.ParentR.empty());
  EXPECT_TRUE(call.rstor_d.empty());
}

TEST(CallFile, DimensionsBeyondAddressableArraysAreRefused) {
  CallSpec s = smallCall();
  s.dims.npts = 2, s.dp_item = {400, 800};
  s.dims.nsect = 2000000000;  // p_item (nsect, npts, ngrid) would hold 4e9 elements
  EXPECT_THROW(read(text(callFileLines(s))), std::length_error);
}

}  // namespace
