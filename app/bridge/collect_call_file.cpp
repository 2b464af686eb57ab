// Writing "collect_call.csv".
#include "collect_call_file.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "number_format.h"
#include "run_folder.h"

namespace velta {
namespace {

const char* const EOL = "\r\n";
constexpr int NAME_CODES = 8;  // character codes per nuclide name
constexpr int CODE_CODES = 3;  // per grid name or food-pathway code

long long elements(std::initializer_list<int> dims) {
  long long product = 1;
  for (const int d : dims) product *= d;
  return product;
}

class Writer {
 public:
  std::string text;

  void line(const std::string& l) { text += l + EOL; }

  template <typename T>
  void block(const char* key, const std::vector<T>& values, long long expected,
             const char* headKey = nullptr) {
    if (static_cast<long long>(values.size()) != expected) {
      throw std::invalid_argument("WriteAtmosCollectCall: " + std::string(key) + " holds " +
                                  std::to_string(values.size()) + " values where its dimensions give " +
                                  std::to_string(expected));
    }
    blocks_.push_back([this, key, headKey, &values] {
      line("");
      line((headKey ? std::string(headKey) : std::string(key) + " , ") +
           format::formatInteger(static_cast<long long>(values.size())));
      for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string value = std::is_same_v<T, double> || asReals_
                                      ? format::formatPattern(static_cast<double>(values[i]), "0.000E+0")
                                      : format::formatInteger(static_cast<long long>(values[i]));
        line(std::string(key) + "[" + std::to_string(i) + "], " + value);
      }
    });
    blockReals_.push_back(asReals_);
    asReals_ = false;
  }

  void nextAsReals() { asReals_ = true; }

  // Every block is checked before the first one is written.
  void writeBlocks() {
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      asReals_ = blockReals_[i];
      blocks_[i]();
    }
  }

 private:
  std::vector<std::function<void()>> blocks_;
  std::vector<bool> blockReals_;
  bool asReals_ = false;
};

}  // namespace

std::string AtmosCollectCallText(const TAtmosCollectCall& c) {
  const std::pair<const char*, int> dims[] = {
      {"ndists,", c.ndists},       {"ngrid,", c.ngrid},       {"npts,", c.npts},
      {"nband,", c.nband},         {"nsect,", c.nsect},       {"ncat,", c.ncat},
      {"fullnum,", c.fullnum},     {"ntim,", c.ntim},         {"npath,", c.npath},
      {"npathf,", c.npathf},       {"NumDaugh,", c.NumDaugh}, {"NumDaughF,", c.NumDaughF},
      {"NumDaughR,", c.NumDaughR}, {"NumDepF,", c.NumDepF},   {"NumDepG,", c.NumDepG},
      {"NumDepR,", c.NumDepR},     {"NumDepDB,", c.NumDepDB}, {"NumDepCB,", c.NumDepCB}};
  for (const auto& [key, value] : dims) {
    if (value < 0)
      throw std::invalid_argument("WriteAtmosCollectCall: " + std::string(key, std::strlen(key) - 1) +
                                  " is negative");
  }

  Writer w;
  w.block("dospt", c.dospt, elements({c.ndists}));
  w.block("gridnam", c.gridnam, elements({CODE_CODES, c.ngrid}));
  w.block("dp_item", c.dp_item, elements({c.npts}));
  w.block("p_item", c.p_item, elements({c.nsect, c.npts, c.ngrid}));
  w.block("ndistl", c.ndistl, elements({c.nsect, c.ngrid}));
  w.block("ndistu", c.ndistu, elements({c.nsect, c.ngrid}));
  w.block("ndistlp", c.ndistlp, elements({c.nsect}));
  w.block("ndistup", c.ndistup, elements({c.nsect}));
  w.block("pop", c.pop, elements({c.nsect, c.npts}));
  w.block("band", c.band, elements({c.nband}));
  w.block("freq", c.freq, elements({c.ncat, c.nsect}));
  w.block("fullnuc", c.fullnuc, elements({NAME_CODES, c.fullnum}));
  w.block("DaughNuc", c.DaughNuc, elements({NAME_CODES, c.NumDaugh}));
  w.block("Parent", c.Parent, elements({NAME_CODES, c.NumDaugh}));
  w.block("ParentF", c.ParentF, elements({NAME_CODES, c.NumDaughF}));
  w.block("ParentR", c.ParentR, elements({NAME_CODES, c.NumDaughR}));
  w.block("DepNucF", c.DepNucF, elements({NAME_CODES, c.NumDepF}));
  w.block("DepNucG", c.DepNucG, elements({NAME_CODES, c.NumDepG}));
  w.block("DepNucR", c.DepNucR, elements({NAME_CODES, c.NumDepR}));
  w.block("DepNucDB", c.DepNucDB, elements({NAME_CODES, c.NumDepDB}));
  w.block("DepNucCB", c.DepNucCB, elements({NAME_CODES, c.NumDepCB}));
  w.block("dosing", c.dosing, elements({c.fullnum}));
  w.block("dosing_dpl", c.dosing_dpl, elements({c.NumDaugh}));
  w.block("dosing_dfm", c.dosing_dfm, elements({c.NumDaughF}));
  w.block("dosinh", c.dosinh, elements({c.fullnum}));
  w.block("dosinh_d", c.dosinh_d, elements({c.NumDaugh}));
  w.block("dosinh_dre", c.dosinh_dre, elements({c.NumDaughR}));
  w.block("aircnc", c.aircnc, elements({c.ndists, c.ncat, c.fullnum}), "aircnc, ");
  w.block("deprat", c.deprat, elements({c.ndists, c.ncat, c.fullnum}));
  w.block("clgam", c.clgam, elements({c.ndists, c.ncat, c.fullnum}));
  w.block("aircnc_d", c.aircnc_d, elements({c.ndists, c.ncat, c.NumDaugh}));
  w.block("deprat_d", c.deprat_d, elements({c.ndists, c.ncat, c.NumDaugh}));
  w.block("clgam_d", c.clgam_d, elements({c.ndists, c.ncat, c.NumDaugh}));
  w.block("rstor", c.rstor, elements({c.ntim, c.NumDepR}));
  w.block("rstor_d", c.rstor_d, elements({c.ntim, c.NumDaughR}));
  w.block("dgstor", c.dgstor, elements({c.ntim, c.NumDepG}));
  w.block("dbstor", c.dbstor, elements({c.ntim, c.NumDepDB}));
  w.block("betstr", c.betstr, elements({c.NumDepCB}));
  w.block("foodconc", c.foodconc, elements({c.npathf, c.ntim, c.NumDepF}));
  w.block("foodconc_d", c.foodconc_d, elements({c.npathf, c.ntim, c.NumDaughF}));
  w.block("decayrate", c.decayrate, elements({c.NumDepF}));
  w.block("decayrate_d", c.decayrate_d, elements({c.NumDaughF}));
  w.block("delay", c.delay, elements({c.npathf}));
  w.block("ispct", c.ispct, elements({c.fullnum}));
  w.block("milk_prod_factor", c.milk_prod_factor, elements({c.NumDepF}));
  w.block("milk_prod_factor_d", c.milk_prod_factor_d, elements({c.NumDaughF}));
  w.block("foodpath", c.foodpath, elements({CODE_CODES, c.npathf}));
  w.block("discharge", c.discharge, elements({c.fullnum}));
  w.nextAsReals();  // whole output times written in the real form
  w.block("Out_times", c.Out_times, elements({c.ntim}));

  w.line("variables passed to atm main coll");
  w.line("");
  w.line("Single integer/double variables:");
  for (const auto& [key, value] : dims) w.line(key + format::formatInteger(value));
  const std::pair<const char*, double> scalars[] = {
      {"inhrate,", c.inhrate}, {"ind_occ,", c.ind_occ}, {"cldgam_f,", c.cldgam_f}, {"depgam_f,", c.depgam_f},
      {"cldbet,", c.cldbet},   {"depbet,", c.depbet},   {"inhale,", c.inhale}};
  for (const auto& [key, value] : scalars) w.line(key + format::formatPattern(value, "0.00E+0"));
  for (std::size_t k = 0; k < c.Risk_Factors.size(); ++k) {
    w.line("Risk_Factors[" + std::to_string(k) + "]," + format::formatPattern(c.Risk_Factors[k], "0.000E+0"));
  }
  w.writeBlocks();
  return w.text;
}

std::filesystem::path WriteAtmosCollectCall(const TAtmosCollectCall& call) {
  const std::string text = AtmosCollectCallText(call);
  const auto folder = runFolder("atmos");
  std::filesystem::create_directory(folder);  // one level: "debug" belongs to the installation
  const auto file = folder / "collect_call.csv";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace velta
