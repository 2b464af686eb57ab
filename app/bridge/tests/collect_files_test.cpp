// "collect_call.csv" against a golden text written by hand from the file's description, and against the
// collective-dose program's own reader; "collect_output.txt" read from hand-written result texts.
#include <gtest/gtest.h>

#include <sstream>

#include "bridge_status.h"
#include "collect_call_file.h"
#include "collect_output_file.h"
#include "exchange_test_support.h"
#ifdef HAVE_COLDOSE_READER
#include "call_file.h"
#endif

namespace velta {
namespace {

using testing::crlf;

// One distance, one band, one category, one nuclide (I131), two output times, one pathway; every other
// dimension 0, so most blocks are empty.
TAtmosCollectCall smallCall() {
  TAtmosCollectCall c;
  c.ndists = 1, c.nband = 1, c.ncat = 1, c.fullnum = 1, c.ntim = 2, c.npath = 1;
  c.inhrate = 0.25, c.ind_occ = 0.5, c.cldgam_f = 0.2, c.depgam_f = 0.4, c.cldbet = 1, c.depbet = 1;
  c.inhale = 0.6;
  c.Risk_Factors = {4.15e-2, 5.7e-2};
  c.dospt = {100};
  c.band = {150};
  c.fullnuc = {73, 49, 51, 49, 32, 32, 32, 32};
  c.dosing = {2.2e-8};
  c.dosinh = {-1.5e-9};
  c.aircnc = {4e-6};
  c.deprat = {1e-3};
  c.clgam = {0};
  c.ispct = {0};
  c.discharge = {1e9};
  c.Out_times = {1, 50};
  return c;
}

std::vector<std::string> emptyBlock(const char* head) {
  return {"", std::string(head) + "0"};
}

TEST(CollectCallFile, SmallCallMatchesTheGoldenText) {
  std::vector<std::string> lines = {"variables passed to atm main coll",
                                    "",
                                    "Single integer/double variables:",
                                    "ndists,1",
                                    "ngrid,0",
                                    "npts,0",
                                    "nband,1",
                                    "nsect,0",
                                    "ncat,1",
                                    "fullnum,1",
                                    "ntim,2",
                                    "npath,1",
                                    "npathf,0",
                                    "NumDaugh,0",
                                    "NumDaughF,0",
                                    "NumDaughR,0",
                                    "NumDepF,0",
                                    "NumDepG,0",
                                    "NumDepR,0",
                                    "NumDepDB,0",
                                    "NumDepCB,0",
                                    "inhrate,2.50E-1",
                                    "ind_occ,5.00E-1",
                                    "cldgam_f,2.00E-1",
                                    "depgam_f,4.00E-1",
                                    "cldbet,1.00E+0",
                                    "depbet,1.00E+0",
                                    "inhale,6.00E-1",
                                    "Risk_Factors[0],4.150E-2",
                                    "Risk_Factors[1],5.700E-2",
                                    "",
                                    "dospt , 1",
                                    "dospt[0], 1.000E+2"};
  const auto add = [&](std::vector<std::string> more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };
  for (const char* head : {"gridnam , ", "dp_item , ", "p_item , ", "ndistl , ", "ndistu , ", "ndistlp , ",
                           "ndistup , ", "pop , "}) {
    add(emptyBlock(head));
  }
  add({"", "band , 1", "band[0], 1.500E+2"});
  add(emptyBlock("freq , "));
  add({"", "fullnuc , 8", "fullnuc[0], 73", "fullnuc[1], 49", "fullnuc[2], 51", "fullnuc[3], 49",
       "fullnuc[4], 32", "fullnuc[5], 32", "fullnuc[6], 32", "fullnuc[7], 32"});
  for (const char* head : {"DaughNuc , ", "Parent , ", "ParentF , ", "ParentR , ", "DepNucF , ", "DepNucG , ",
                           "DepNucR , ", "DepNucDB , ", "DepNucCB , "}) {
    add(emptyBlock(head));
  }
  add({"", "dosing , 1", "dosing[0], 2.200E-8"});
  add(emptyBlock("dosing_dpl , "));
  add(emptyBlock("dosing_dfm , "));
  add({"", "dosinh , 1", "dosinh[0], -1.500E-9"});
  add(emptyBlock("dosinh_d , "));
  add(emptyBlock("dosinh_dre , "));
  add({"", "aircnc, 1", "aircnc[0], 4.000E-6"});
  add({"", "deprat , 1", "deprat[0], 1.000E-3"});
  add({"", "clgam , 1", "clgam[0], 0.000E+0"});
  for (const char* head :
       {"aircnc_d , ", "deprat_d , ", "clgam_d , ", "rstor , ", "rstor_d , ", "dgstor , ", "dbstor , ",
        "betstr , ", "foodconc , ", "foodconc_d , ", "decayrate , ", "decayrate_d , ", "delay , "}) {
    add(emptyBlock(head));
  }
  add({"", "ispct , 1", "ispct[0], 0"});
  add(emptyBlock("milk_prod_factor , "));
  add(emptyBlock("milk_prod_factor_d , "));
  add(emptyBlock("foodpath , "));
  add({"", "discharge , 1", "discharge[0], 1.000E+9"});
  add({"", "Out_times , 2", "Out_times[0], 1.000E+0", "Out_times[1], 5.000E+1"});
  EXPECT_EQ(AtmosCollectCallText(smallCall()), crlf(lines));
}

TEST(CollectCallFile, ArraysDisagreeingWithTheirDimensionsAreRefused) {
  struct Row {
    const char* name;
    void (*spoil)(TAtmosCollectCall&);
  } const rows[] = {
      {"aircnc short of ndists × ncat × fullnum", [](TAtmosCollectCall& c) { c.aircnc.clear(); }},
      {"nuclide name not 8 codes", [](TAtmosCollectCall& c) { c.fullnuc.pop_back(); }},
      {"output times beyond ntim", [](TAtmosCollectCall& c) { c.Out_times.push_back(100); }},
      {"a supplied array beyond its count", [](TAtmosCollectCall& c) { c.dosing_dpl = {1.0}; }},
      {"negative dimension", [](TAtmosCollectCall& c) { c.NumDepCB = -1; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto call = smallCall();
    row.spoil(call);
    EXPECT_THROW(AtmosCollectCallText(call), std::invalid_argument);
  }
}

TEST(CollectCallFile, WrittenIntoTheAtmosRunFolder) {
  testing::TempInstallation installation;
  const auto file = WriteAtmosCollectCall(smallCall());
  EXPECT_EQ(file, installation.root() / "debug" / "atmos" / "collect_call.csv");
  EXPECT_EQ(testing::readFile(file), AtmosCollectCallText(smallCall()));
}

#ifdef HAVE_COLDOSE_READER
TEST(CollectCallFile, TheProgramsReaderTakesWhatTheWriterWrites) {
  std::istringstream in(AtmosCollectCallText(smallCall()));
  const auto call = dose::collective::readCollectCall(in);
  EXPECT_EQ(call.dims.ntim, 2);
  EXPECT_EQ(call.scalars.inhrate, 0.25);
  EXPECT_EQ(call.scalars.Risk_Factors[0], 4.15e-2);
  EXPECT_EQ(call.scalars.Risk_Factors[1], 5.7e-2);
  EXPECT_EQ(call.fullnuc, (std::vector<std::int32_t>{73, 49, 51, 49, 32, 32, 32, 32}));
  EXPECT_EQ(call.dosinh, std::vector<double>{-1.5e-9});
  EXPECT_EQ(call.Out_times, (std::vector<double>{1, 50}));
}
#endif

// ---- collect_output.txt ------------------------------------------------------------------------------

// ntim 1, fullnum 1, npath 1, npathf 1, nband 1, no plume or resuspension daughters, one food daughter.
TAtmosCollectCounts counts() {
  TAtmosCollectCounts n;
  n.ntim = 1, n.fullnum = 1, n.npath = 1, n.npathf = 1, n.nband = 1, n.NumDaughF = 1;
  return n;
}

std::vector<std::string> goodLines(const char* status = "0") {
  return {" Output from Compsim",
          std::string(" ifail = ,           ") + status,
          " risks(ntim, irisk) = ,",
          "   0.0000000000E+000",
          "   0.0000000000E+000",
          " tdoses(fullnum, npath, nband, ntim) = ,",
          "  -0.3200000000E-006",
          "   0.1600000000E+002",
          " tdosesdpl(NumDaugh, npath, nband, ntim) =,",
          "",
          " tdosesdfm(NumDaughF, npathF, nband, ntim) =,",
          "   0.1275000000E+002",
          " tdosesdre(NumDaughR, nband, ntim) =,",
          ""};
}

struct Output {
  int iFail = -7;
  TDoubleArray risks{-7}, tdoses{-7}, tdosesdpl{-7}, tdosesdfm{-7}, tdosesdre{-7};
  std::string problem;
};

Output readOutput(const std::string& text, bool present = true) {
  testing::TempInstallation installation;
  const auto file = installation.root() / "collect_output.txt";
  if (present) testing::writeFile(file, text);
  Output o;
  ReadAtmosCollectOutput(file.string(), counts(), o.iFail, o.risks, o.tdoses, o.tdosesdpl, o.tdosesdfm,
                         o.tdosesdre, &o.problem);
  return o;
}

TEST(CollectOutputFile, ReadsTheStatusAndTheFiveBlocksEmptyOnesIncluded) {
  const auto o = readOutput(crlf(goodLines()));
  EXPECT_EQ(o.iFail, 0) << o.problem;
  EXPECT_EQ(o.risks, (TDoubleArray{0, 0}));
  EXPECT_EQ(o.tdoses, (TDoubleArray{-3.2e-7, 16}));  // a negative first value stays in its block
  EXPECT_TRUE(o.tdosesdpl.empty());
  EXPECT_EQ(o.tdosesdfm, TDoubleArray{12.75});
  EXPECT_TRUE(o.tdosesdre.empty());

  EXPECT_EQ(readOutput(crlf(goodLines("6"))).iFail, 6);  // the warning after which results are complete
}

TEST(CollectOutputFile, MissingShortAndMalformedFilesAreFailures) {
  const auto missing = readOutput("", false);
  EXPECT_EQ(missing.iFail, BRIDGE_OUTPUT_MISSING);
  EXPECT_NE(missing.problem.find("\n\rError: no output produced."), std::string::npos);

  auto cut = goodLines();
  cut.resize(7);  // ends inside tdoses
  auto noBlock = goodLines();
  noBlock.resize(10);  // ends before tdosesdfm
  auto text = goodLines();
  text[11] = "   0.12750000O0E+002";
  struct Row {
    const char* name;
    std::string text;
    int iFail;
  } const rows[] = {
      {"empty file", "", BRIDGE_OUTPUT_SHORT},
      {"cut inside a block", crlf(cut), BRIDGE_OUTPUT_SHORT},
      {"a block missing", crlf(noBlock), BRIDGE_OUTPUT_SHORT},
      {"a field that is not a number", crlf(text), BRIDGE_OUTPUT_MALFORMED},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto o = readOutput(row.text);
    EXPECT_EQ(o.iFail, row.iFail);
    EXPECT_FALSE(o.problem.empty());
  }
}

}  // namespace
}  // namespace velta
