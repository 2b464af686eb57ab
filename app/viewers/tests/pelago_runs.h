// A stored marine compartment run for the viewers' tests and benchmarks, on the open database: Cs-137 at
// 2E+12 Bq/y with Ba-137m, at the example coastal site.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "database_fixture.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/pelago_interface.h"

namespace velta::viewers::testing {

// The local compartment of the example coastal site, the first output compartment a viewer offers.
inline constexpr int EXAMPLE_LOCAL_COMPARTMENT = 32;

// The first column of the first row of a select on the open database, as a whole number.
inline int firstInteger(const std::string& select) {
  db::VeltaQuery& query = db::SharedQuery();
  query.setSql(select);
  query.open();
  const int value = query.eof() ? -1 : query.asInteger(std::size_t{0});
  query.close();
  return value;
}

// Output compartments the Irish Sea and the local one; fish and unfiltered seawater at series output
// times 1, 10, 20, 30 … years (type 1), or at series solver times (type 31, three of which the stored
// solver output names). Fish per unit discharge 1E-9 x (member + 1) x (compartment + 1) x (time + 1);
// seawater a thousandth of it.
inline int StorePelagoRun(int type = 1, std::size_t series = 2) {
  db::PelagoRunRecord r;
  TPelagoModelTransfers transfers;
  int model = 0;
  EXPECT_TRUE(db::ReadPelagoSiteModel("Example Coastal Site", model, r.SiteID, r.RegionalCompartments,
                                      r.LocalCompartment, transfers));
  r.ModelID = model;
  for (auto& c : r.RegionalCompartments) c.OutputCompartment = c.ID == 2;
  r.NuclideIDs = {firstInteger("select nuclide_id from nuclide where name = 'Cs-137'")};
  r.DischargeRates = {2e12};
  r.IsContinuous = type == 1;
  r.Chains = {{"Cs-137", "Ba-137m"}};
  r.ElementIDs = {firstInteger("select element_id from nuclide where name = 'Cs-137'")};
  r.KDs = {{"", 3000, 2000}};
  r.CFs = {{"", 30, 100, 60, 50}};
  r.OutputTimes = {1};
  for (std::size_t t = 1; t < (type == 1 ? series : 2); ++t)
    r.OutputTimes.push_back(10 * static_cast<int>(t));
  r.Media[db::Fish] = r.Media[db::Unfiltered] = true;
  for (const auto& t : transfers) {
    r.CompFrom.push_back(t.CompFrom);
    r.CompTo.push_back(t.CompTo);
    r.TransferRates.push_back(t.Rate);
  }
  for (int m : {db::Fish, db::Unfiltered}) {
    TFourDimDynArray a(1, TThreeDimDynArray(2, TTwoDimDoubleArray(2, TDoubleArray(series))));
    for (int member = 0; member < 2; ++member)
      for (int k = 0; k < 2; ++k)
        for (std::size_t t = 0; t < series; ++t)
          a[0][member][k][t] = 1e-9 * (member + 1) * (k + 1) * (t + 1) * (m == db::Fish ? 1 : 1e-3);
    r.Concentrations[m] = a;
  }
  int amtId = -1;
  EXPECT_TRUE(db::CreateRunAndStore(
      amtId, "Sea run", "marine", 1, type, db::testing::PROGRAM_VERSION, [&](db::VeltaQuery& q, int newId) {
        if (type == 1) return db::StorePelagoRunInternal(q, newId, r);
        const QTemporaryDir folder;
        const auto output = std::filesystem::path(folder.path().toStdString()) / "compsim_output.txt";
        std::ofstream(output, std::ios::binary)
            << " Output\r\n x\r\n NoChain = , 2\r\n NoOut = , 3\r\n"
            << " NoYrsDisch = , 1\r\n NoOutTime = , 2\r\n ntime = , 3\r\n"
            << " Times (ntime) = ,\r\n 0.3650000000E+003 0.7300000000E+003"
            << " 0.3650000000E+004\r\n ToTime (NoYrsDisch,NoOutTime) = ,\r\n"
            << " 0.3650000000E+003 0.3650000000E+004\r\n OutVal = ,\r\n";
        return db::StoreVarPelagoRunInternal(q, newId, r, {1, 3, 1, output});
      }));
  return amtId;
}

}  // namespace velta::viewers::testing
