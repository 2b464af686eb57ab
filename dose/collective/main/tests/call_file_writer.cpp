// Test support: the call file as the main program writes it.
#include "call_file_writer.h"

#include <fstream>

#include "number_format.h"

namespace velta::dose::collective::test_support {
namespace {

std::vector<std::int32_t> codes(const std::vector<std::string>& names, std::size_t length) {
  std::vector<std::int32_t> out;
  for (const auto& name : names) {
    const std::string padded = (name + std::string(length, ' ')).substr(0, length);
    for (const char c : padded) out.push_back(static_cast<unsigned char>(c));
  }
  return out;
}

struct Writer {
  std::vector<std::string> lines;

  void reals(const char* key, const std::vector<double>& values) {
    lines.emplace_back();
    lines.push_back(std::string(key) + " , " + std::to_string(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
      lines.push_back(std::string(key) + "[" + std::to_string(i) + "], " +
                      format::formatPattern(values[i], "0.000E+0"));
    }
  }
  void integers(const char* key, const std::vector<std::int32_t>& values) {
    lines.emplace_back();
    lines.push_back(std::string(key) + " , " + std::to_string(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
      lines.push_back(std::string(key) + "[" + std::to_string(i) + "], " + std::to_string(values[i]));
    }
  }
};

}  // namespace

std::vector<std::string> callFileLines(const CallSpec& s) {
  Writer w;
  w.lines = {"variables passed to atm main coll", "", "Single integer/double variables:"};
  const CollectDimensions& d = s.dims;
  const std::pair<const char*, std::int32_t> dims[] = {
      {"ndists", d.ndists},       {"ngrid", d.ngrid},       {"npts", d.npts},
      {"nband", d.nband},         {"nsect", d.nsect},       {"ncat", d.ncat},
      {"fullnum", d.fullnum},     {"ntim", d.ntim},         {"npath", d.npath},
      {"npathf", d.npathf},       {"NumDaugh", d.NumDaugh}, {"NumDaughF", d.NumDaughF},
      {"NumDaughR", d.NumDaughR}, {"NumDepF", d.NumDepF},   {"NumDepG", d.NumDepG},
      {"NumDepR", d.NumDepR},     {"NumDepDB", d.NumDepDB}, {"NumDepCB", d.NumDepCB}};
  for (const auto& [key, value] : dims) w.lines.push_back(std::string(key) + "," + std::to_string(value));
  const CollectScalars& c = s.scalars;
  const std::pair<const char*, double> scalars[] = {
      {"inhrate", c.inhrate}, {"ind_occ", c.ind_occ}, {"cldgam_f", c.cldgam_f}, {"depgam_f", c.depgam_f},
      {"cldbet", c.cldbet},   {"depbet", c.depbet},   {"inhale", c.inhale}};
  for (const auto& [key, value] : scalars) {
    w.lines.push_back(std::string(key) + "," + format::formatPattern(value, "0.00E+0"));
  }
  for (int k = 0; k < 2; ++k) {
    w.lines.push_back("Risk_Factors[" + std::to_string(k) + "]," +
                      format::formatPattern(c.Risk_Factors[k], "0.000E+0"));
  }
  w.reals("dospt", s.dospt);
  w.integers("gridnam", codes(s.gridnam, 3));
  w.reals("dp_item", s.dp_item);
  w.reals("p_item", s.p_item);
  w.integers("ndistl", s.ndistl);
  w.integers("ndistu", s.ndistu);
  w.integers("ndistlp", s.ndistlp);
  w.integers("ndistup", s.ndistup);
  w.reals("pop", s.pop);
  w.reals("band", s.band);
  w.reals("freq", s.freq);
  w.integers("fullnuc", codes(s.fullnuc, 8));
  w.integers("DaughNuc", codes(s.DaughNuc, 8));
  w.integers("Parent", codes(s.Parent, 8));
  w.integers("ParentF", codes(s.ParentF, 8));
  w.integers("ParentR", codes(s.ParentR, 8));
  w.integers("DepNucF", codes(s.DepNucF, 8));
  w.integers("DepNucG", codes(s.DepNucG, 8));
  w.integers("DepNucR", codes(s.DepNucR, 8));
  w.integers("DepNucDB", codes(s.DepNucDB, 8));
  w.integers("DepNucCB", codes(s.DepNucCB, 8));
  w.reals("dosing", s.dosing);
  w.reals("dosing_dpl", s.dosing_dpl);
  w.reals("dosing_dfm", s.dosing_dfm);
  w.reals("dosinh", s.dosinh);
  w.reals("dosinh_d", s.dosinh_d);
  w.reals("dosinh_dre", s.dosinh_dre);
  w.reals("aircnc", s.aircnc);
  // The main program writes this one head without the blank before the comma.
  w.lines[w.lines.size() - s.aircnc.size() - 1] = "aircnc, " + std::to_string(s.aircnc.size());
  w.reals("deprat", s.deprat);
  w.reals("clgam", s.clgam);
  w.reals("aircnc_d", s.aircnc_d);
  w.reals("deprat_d", s.deprat_d);
  w.reals("clgam_d", s.clgam_d);
  w.reals("rstor", s.rstor);
  w.reals("rstor_d", s.rstor_d);
  w.reals("dgstor", s.dgstor);
  w.reals("dbstor", s.dbstor);
  w.reals("betstr", s.betstr);
  w.reals("foodconc", s.foodconc);
  w.reals("foodconc_d", s.foodconc_d);
  w.reals("decayrate", s.decayrate);
  w.reals("decayrate_d", s.decayrate_d);
  w.reals("delay", s.delay);
  w.integers("ispct", s.ispct);
  w.reals("milk_prod_factor", s.milk_prod_factor);
  w.reals("milk_prod_factor_d", s.milk_prod_factor_d);
  w.integers("foodpath", codes(s.foodpath, 3));
  w.reals("discharge", s.discharge);
  w.reals("Out_times", s.Out_times);
  return w.lines;
}

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out << lines[i];
    if (i + 1 < lines.size()) out << "\r\n";  // nothing follows the last element line
  }
}

}  // namespace velta::dose::collective::test_support
