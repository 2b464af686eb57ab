// The deposited-gamma calculation.
#include "terrad_calculation.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "array_conversions.h"
#include "number_format.h"
#include "terrad.h"
#include "velta_db/nuclides.h"
#include "velta_db/terrad_interface.h"

namespace velta::models {

TCompsimCall TerradCompsimCall(const TerradSoilModel& model, const TStringArray& chain, const TDoubleArray& decay,
                               bool headDeposits, bool individual, int yearsDischarge,
                               const TDoubleArray& outputTimesDays) {
  TCompsimCall call;
  call.Model = "terrad";
  call.EvxTypeFlag = individual ? 1 : 0;
  call.NoYearsDisch = yearsDischarge;
  call.NoChain = static_cast<int>(chain.size());
  call.Decay = decay;
  call.Conv = 1;
  call.NoComp = model.NumComp;
  call.NoChgSou = 1;
  call.ChgSouTime = {365.0};
  call.NoSou = 1;
  call.NucSou = {1};
  call.CompSou = {1};
  call.InpSou = {{headDeposits ? 86400.0 : 0.0, 0.0}};
  call.ChgInvTime = {0.0};
  call.NoOutTime = static_cast<int>(outputTimesDays.size());
  call.OutTime = outputTimesDays;
  call.OutOption = 3;
  call.NoOut = model.NumComp;
  for (int c = 1; c <= model.NumComp; ++c) call.OutComp.push_back(c);
  call.InpInitInv = {TDoubleArray(chain.size() * model.NumComp, 0.0)};
  call.CompFrom = model.CompFrom;
  call.CompTo = model.CompTo;
  call.InpNoTran = static_cast<std::int16_t>(model.Rates.size());
  for (std::size_t t = 0; t < model.Rates.size(); ++t) {
    TDoubleArray byMember;
    for (const auto& member : chain)
      byMember.push_back(member.compare(0, 2, "Sr") == 0 ? model.SrRates[t] : model.Rates[t]);
    call.InpTranRate.push_back({byMember});
  }
  call.NoOutVal = 2;
  return call;
}

Problems ChainDecayRates(const TStringArray& chain, TDoubleArray& decay) {
  Problems problems;
  decay.clear();
  if (!db::GetDecayRates(chain, decay) || decay.size() != chain.size()) {
    problems.push_back("The decay rates of the chain of " + (chain.empty() ? std::string() : chain[0]) +
                       " cannot be read.");
    return problems;
  }
  for (std::size_t m = 0; m < chain.size(); ++m)
    if (!(decay[m] > 0)) problems.push_back("There is no decay rate for " + chain[m] + ".");
  return problems;
}

void AppendChainResults(const TDoubleArray& flat, int noChain, int noOut, int newntime,
                        TFiveDimDynArray& Concentrations) {
  TFourDimDynArray out;  // [kind][member][layer][time]
  UnflattenDoubleArray4D(flat, 2, noChain, noOut, newntime, out);
  Concentrations.resize(2);
  for (int kind = 0; kind < 2; ++kind) {
    TThreeDimDynArray block(noOut, TTwoDimDoubleArray(newntime, TDoubleArray(noChain)));
    for (int box = 0; box < noOut; ++box)
      for (int t = 0; t < newntime; ++t)
        for (int m = 0; m < noChain; ++m) block[box][t][m] = out[kind][m][box][t];
    Concentrations[kind].push_back(std::move(block));
  }
}

Problems BuildTerradLibraryCall(const TDoubleArray& depths, const TStringArray& SoilBoxMaterials,
                                const TTerradMaterials& Materials, const TTwoDimStringArray& chains,
                                const TFiveDimDynArray& concentrations, int ntim, TerradLibraryCall& call) {
  Problems problems;
  call = TerradLibraryCall();
  call.Depth = depths;
  db::ReadTerradGammaTables(call.nenergy, call.ngz, call.xsect, call.bbdist, call.build, call.ORGANS, call.hcf);
  call.nelem = static_cast<int>(call.ngz.size());
  call.nns = static_cast<int>(call.bbdist.size());
  call.norg = static_cast<int>(call.ORGANS.size());
  call.Nbox = static_cast<int>(SoilBoxMaterials.size()) - 1;
  if (call.Nbox < 1 || static_cast<int>(depths.size()) != call.Nbox + 1) {
    problems.push_back("The soil boxes do not match the layer depths of the soil model.");
    return problems;
  }

  // Each distinct material once, in order of first use from the air down.
  TStringArray used;
  for (const auto& name : SoilBoxMaterials)
    if (!name.empty() && std::find(used.begin(), used.end(), name) == used.end()) used.push_back(name);
  for (const auto& name : used) {
    const auto it = std::find_if(Materials.begin(), Materials.end(),
                                 [&](const TTerradMaterial& m) { return m.MaterialName() == name; });
    if (it == Materials.end()) {
      problems.push_back("The material " + name + " is not one of the run's materials.");
      continue;
    }
    if (it->CountSelected() > call.nelem) {
      problems.push_back("The material " + name + " has more elements than the photon tables hold.");
      continue;
    }
    call.MaterialName.push_back(name);
    call.Densty.push_back(it->MaterialDensity());
    call.Nel.push_back(it->CountSelected());
    TIntArray z(call.nelem, 0);
    TDoubleArray fractions(call.nelem, 0.0);
    for (int e = 0; e < it->CountSelected(); ++e) {
      z[e] = it->Selected(e).AtomicNo;
      fractions[e] = it->Selected(e).Fraction;
    }
    call.Nz.push_back(z);
    call.Pc.push_back(fractions);
  }
  if (!problems.empty()) return problems;
  call.Nmat = static_cast<int>(call.MaterialName.size());
  for (int b = 1; b <= call.Nbox; ++b)
    call.Material.push_back(static_cast<int>(
        std::find(call.MaterialName.begin(), call.MaterialName.end(), SoilBoxMaterials[b]) -
        call.MaterialName.begin() + 1));

  call.ntim = ntim;
  call.Nset = static_cast<int>(chains.size());
  for (const auto& chain : chains) call.Ndaut.push_back(static_cast<int>(chain.size()));
  db::ReadTerradGammaLines(chains, call.nenergy, call.nuclide_en, call.mdaut);
  for (auto* out : {&call.user_conc, &call.user_integ}) {
    const auto& kind = concentrations.at(out == &call.user_conc ? 0 : 1);
    out->assign(call.Nset, TThreeDimDynArray(call.Nbox, TTwoDimDoubleArray(ntim, TDoubleArray(call.mdaut, 0.0))));
    for (int i = 0; i < call.Nset; ++i)
      for (int b = 0; b < call.Nbox; ++b)
        for (int t = 0; t < ntim; ++t)
          for (int m = 0; m < call.Ndaut[i]; ++m) (*out)[i][b][t][m] = kind.at(i).at(b).at(t).at(m);
  }
  return problems;
}

Problems CallTerrad(TerradLibraryCall& call) {
  TIntArray nz, ndaut = call.Ndaut;
  TDoubleArray pc, xsect, build, hcf, en, conc, integ;
  FlattenIntArray2D(call.Nz, call.Nmat, call.nelem, nz);
  FlattenDoubleArray2D(call.Pc, call.Nmat, call.nelem, pc);
  FlattenDoubleArray2D(call.xsect, call.nelem, call.nenergy, xsect);
  FlattenDoubleArray2D(call.build, call.nenergy, call.nns, build);
  FlattenDoubleArray2D(call.hcf, call.norg, call.nenergy, hcf);
  FlattenDoubleArray3D(call.nuclide_en, call.Nset, call.mdaut, call.nenergy, en);
  FlattenDoubleArray4D(call.user_conc, call.Nset, call.Nbox, call.ntim, call.mdaut, conc);
  FlattenDoubleArray4D(call.user_integ, call.Nset, call.Nbox, call.ntim, call.mdaut, integ);
  const std::size_t outputs = static_cast<std::size_t>(call.Nset) * call.ntim * call.norg;
  TDoubleArray doses(outputs, 0.0), rates(outputs, 0.0);
  const auto pointer = [](const auto& v) { return v.empty() ? nullptr : v.data(); };
  const terrad::TerradArguments block{
      &call.Nset,    &call.mdaut,      pointer(ndaut),      &call.Nbox,      &call.norg,       pointer(call.Depth),
      &call.hh,      pointer(call.Material), &call.Nmat,    &call.Nnair,     pointer(call.Densty), pointer(call.Nel),
      pointer(nz),   pointer(pc),      &call.ntim,          &call.nelem,     pointer(call.ngz), pointer(xsect),
      &call.nns,     pointer(call.bbdist), pointer(build),  pointer(hcf),    pointer(en),      &call.nenergy,
      pointer(conc), pointer(integ),   doses.data(),        rates.data()};
  const auto check = terrad::checkTerradArguments(block);
  if (check != terrad::TerradCheck::Ok && check != terrad::TerradCheck::NothingToCompute)
    return {std::string("The dose library refused its input: ") + terrad::terradCheckRow(check).text + "."};
  TERRAD2VELTA(block.Nset, block.mdaut, block.Ndaut, block.Nbox, block.norg, block.Depth, block.hh, block.Material,
               block.Nmat, block.Nnair, block.Densty, block.Nel, block.Nz, block.Pc, block.ntim, block.nelem, block.ngz,
               block.xsect, block.nns, block.bbdist, block.build, block.hcf, block.nuclide_en, block.nenergy,
               block.user_conc, block.user_integ, block.dosesum_set, block.doseratesum_set);
  UnflattenDoubleArray3D(doses, call.Nset, call.ntim, call.norg, call.dosesum_set);
  UnflattenDoubleArray3D(rates, call.Nset, call.ntim, call.norg, call.doseratesum_set);
  return {};
}

namespace {

std::string e4(double v) {  // "0.000e+0"
  std::string text = format::formatPattern(v, "0.000E+0");
  for (char& c : text)
    if (c == 'E') c = 'e';
  return text;
}

}  // namespace

void WriteTerradListing(const std::filesystem::path& file, const TerradLibraryCall& c) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create file \"" + file.string() + "\"");
  const auto fixed = [](double v) { return format::formatPattern(v, "0.000"); };
  const auto list = [&](const std::string& head, const std::string& name, const auto& values, auto form) {
    out << head << "\n";
    for (std::size_t i = 0; i < values.size(); ++i) out << name << "[" << i << "] = " << form(values[i]) << "\n";
    out << "\n";
  };
  const auto grid = [&](const std::string& head, const std::string& name, const auto& values) {
    out << head << "\n";
    for (std::size_t i = 0; i < values.size(); ++i)
      for (std::size_t j = 0; j < values[i].size(); ++j)
        out << name << "[" << i << "," << j << "] = " << e4(values[i][j]) << "\n";
    out << "\n";
  };
  const auto cube = [&](const std::string& head, const std::string& name, const TThreeDimDynArray& values) {
    out << head << "\n";
    for (std::size_t i = 0; i < values.size(); ++i)
      for (std::size_t j = 0; j < values[i].size(); ++j)
        for (std::size_t k = 0; k < values[i][j].size(); ++k)
          out << name << "[" << i << "," << j << "," << k << "] = " << e4(values[i][j][k]) << "\n";
    out << "\n";
  };
  const auto four = [&](const std::string& head, const std::string& name, const TFourDimDynArray& values) {
    out << head << "\n";
    for (std::size_t i = 0; i < values.size(); ++i)
      for (std::size_t j = 0; j < values[i].size(); ++j)
        for (std::size_t k = 0; k < values[i][j].size(); ++k)
          for (std::size_t l = 0; l < values[i][j][k].size(); ++l)
            out << name << "[" << i << "," << j << "," << k << "," << l << "] = " << e4(values[i][j][k][l]) << "\n";
    out << "\n";
  };
  const auto scalar = [&](const std::string& name, int value) { out << name << " = " << value << "\n\n"; };
  list("Depth:", "Depth", c.Depth, fixed);
  scalar("nelem", c.nelem);
  list("ngz(nelem)", "ngz", c.ngz, fixed);
  scalar("nns", c.nns);
  list("bbdist(nns)", "bbdist", c.bbdist, fixed);
  scalar("nenergy", c.nenergy);
  grid("xsect(nelem,nenergy)", "xsect", c.xsect);
  grid("build(nenergy,nns)", "build", c.build);
  grid("hcf(norg,nenergy)", "hcf", c.hcf);
  cube("nuclide_en(nset,ndaut,nenergy)", "nuclide_en", c.nuclide_en);
  scalar("mdaut", c.mdaut);
  scalar("Nset", c.Nset);
  list("Ndaut(nset)", "Ndaut", c.Ndaut, fixed);
  four("user_conc(nset,nbox,ntime,mdaut)", "user_conc", c.user_conc);
  four("user_integ(nset,nbox,ntime,mdaut)", "user_integ", c.user_integ);
  scalar("Nbox", c.Nbox);
  scalar("Nmat", c.Nmat);
  scalar("Nnair", c.Nnair);
  list("Material(nbox)", "Material", c.Material, fixed);
  list("Densty(nmat)", "Densty", c.Densty,
       [](double v) { return format::rightAligned(format::formatExponent(v, 3, 3), 10); });
  list("Nel(nmat)", "Nel", c.Nel, fixed);
  grid("Nz(nmat, nelem)", "Nz", c.Nz);
  grid("Pc(nmat, nelem)", "Pc", c.Pc);
  out << "hh = " << [&] {
    std::string text = format::formatPattern(c.hh, "0.00E+0");
    for (char& ch : text)
      if (ch == 'E') ch = 'e';
    return text;
  }() << "\n\n";
  scalar("ntim", c.ntim);
  cube("dosesum_set(nset,ntim,norg)", "dosesum_set", c.dosesum_set);
  cube("doseratesum_set(nset,ntim,norg)", "doseratesum_set", c.doseratesum_set);
  if (!out) throw std::runtime_error("Cannot write file \"" + file.string() + "\"");
}

}  // namespace velta::models
