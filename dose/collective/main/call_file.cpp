// Reading "collect_call.csv" record by record.
#include "call_file.h"

#include <limits>
#include <optional>

#include "number_format.h"

namespace velta::dose::collective {
namespace {

// Records of the file with their line numbers, read one after another.
class RecordReader {
 public:
  explicit RecordReader(std::istream& in) : in_(in) {}

  // The next record without its line end; what is being read names the record in the error.
  std::string next(const std::string& what) {
    std::string line;
    if (!std::getline(in_, line)) {
      throw CallFileError("line " + std::to_string(line_ + 1) + ": the file ends before " + what);
    }
    ++line_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // The label field of the next "label, value" record, without surrounding blanks; the value is kept
  // for the value() call that follows.
  std::string label(const std::string& what) {
    const std::string record = next(what);
    const auto comma = record.find(',');
    if (comma == std::string::npos) fail(what + ": no comma between label and value in \"" + record + "\"");
    pendingValue_ = record.substr(comma + 1);
    std::string label = record.substr(0, comma);
    const auto start = label.find_first_not_of(" \t");
    const auto end = label.find_last_not_of(" \t");
    return start == std::string::npos ? std::string() : label.substr(start, end - start + 1);
  }

  // The value field of a "label, value" record: of the record whose label was just taken, else the next.
  std::string value(const std::string& what) {
    if (!pendingValue_) label(what);
    std::string value = std::move(*pendingValue_);
    pendingValue_.reset();
    return value;
  }

  std::int32_t integer(const std::string& what) {
    const std::string text = value(what);
    const auto number = format::parseInteger(text);
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
      fail(what + ": \"" + text + "\" is not a 32-bit integer");
    }
    return static_cast<std::int32_t>(*number);
  }

  double real(const std::string& what) {
    const std::string text = value(what);
    const auto number = format::parseReal(text);
    if (!number) fail(what + ": \"" + text + "\" is not a number");
    return *number;
  }

  // True at the end of the input, reading over blank records (the writer may end the file with them).
  bool onlyBlankRecordsLeft() {
    std::string line;
    while (std::getline(in_, line)) {
      ++line_;
      if (!blank(line)) return false;
    }
    return true;
  }

  static bool blank(const std::string& record) {
    return record.find_first_not_of(" \t\r") == std::string::npos;
  }

  [[noreturn]] void fail(const std::string& message) const {
    throw CallFileError("line " + std::to_string(line_) + ": " + message);
  }

 private:
  std::istream& in_;
  long line_ = 0;
  std::optional<std::string> pendingValue_;
};

// Product of extents, each below 0 counted as 0; beyond what can be addressed throws std::length_error.
std::size_t elements(std::initializer_list<std::int32_t> extents) {
  std::size_t product = 1;
  for (const std::int32_t extent : extents) {
    const std::size_t e = extent > 0 ? static_cast<std::size_t>(extent) : 0;
    if (e != 0 && product > std::numeric_limits<std::int32_t>::max() / e) {
      throw std::length_error("the dimensions give arrays beyond 2^31 elements");
    }
    product *= e;
  }
  return product;
}

// One block: the empty record, the head record, then exactly `count` element records.
template <typename T>
void readBlock(RecordReader& reader, const char* key, std::size_t count, std::vector<T>& out) {
  const std::string block = std::string("block \"") + key + "\"";
  if (!RecordReader::blank(reader.next("the empty record before " + block))) {
    reader.fail("the record before " + block + " is not empty");
  }
  const std::int32_t headCount = reader.integer("the head record of " + block);
  if (headCount < 0 || static_cast<std::size_t>(headCount) != count) {
    reader.fail(block + " holds " + std::to_string(headCount) + " elements where the dimensions give " +
                std::to_string(count));
  }
  out.clear();
  const std::string stem = std::string(key) + "[";
  for (std::size_t i = 0; i < count; ++i) {
    const std::string element = block + " element " + std::to_string(i + 1) + " of " + std::to_string(count);
    // The index is not read, but an element record is the key with one: a repeated head record or the
    // head of the next block must not pass as a value.
    const std::string label = reader.label(element);
    if (label.compare(0, stem.size(), stem) != 0) {
      reader.fail(element + ": \"" + label + "\" is not an element of " + block);
    }
    if constexpr (std::is_same_v<T, double>) {
      out.push_back(reader.real(element));
    } else {
      out.push_back(reader.integer(element));
    }
  }
}

}  // namespace

CollectCall readCollectCall(std::istream& in) {
  RecordReader reader(in);
  CollectCall call;
  for (int i = 1; i <= 3; ++i) reader.next("title record " + std::to_string(i));

  CollectDimensions& d = call.dims;
  std::int32_t* dims[] = {&d.ndists,    &d.ngrid,   &d.npts,    &d.nband,   &d.nsect,    &d.ncat,
                          &d.fullnum,   &d.ntim,    &d.npath,   &d.npathf,  &d.NumDaugh, &d.NumDaughF,
                          &d.NumDaughR, &d.NumDepF, &d.NumDepG, &d.NumDepR, &d.NumDepDB, &d.NumDepCB};
  const char* dimNames[] = {"ndists",    "ngrid",   "npts",    "nband",   "nsect",    "ncat",
                            "fullnum",   "ntim",    "npath",   "npathf",  "NumDaugh", "NumDaughF",
                            "NumDaughR", "NumDepF", "NumDepG", "NumDepR", "NumDepDB", "NumDepCB"};
  for (int i = 0; i < 18; ++i) {
    *dims[i] = reader.integer(std::string("dimension ") + dimNames[i]);
    // npath is the only count no block of the file carries: it is bounded by the pathway list instead.
    if (dims[i] == &d.npath && d.npath > NON_FOOD_PATHWAYS) {
      reader.fail("dimension npath: " + std::to_string(d.npath) + " non-food pathways where at most " +
                  std::to_string(NON_FOOD_PATHWAYS) + " exist");
    }
  }

  CollectScalars& s = call.scalars;
  double* scalars[] = {&s.inhrate, &s.ind_occ, &s.cldgam_f, &s.depgam_f, &s.cldbet, &s.depbet, &s.inhale};
  const char* scalarNames[] = {"inhrate", "ind_occ", "cldgam_f", "depgam_f", "cldbet", "depbet", "inhale"};
  for (int i = 0; i < 7; ++i) *scalars[i] = reader.real(std::string("scalar ") + scalarNames[i]);
  for (int k = 0; k < 2; ++k) s.Risk_Factors[k] = reader.real("risk factor " + std::to_string(k + 1));

  const std::int32_t name = 8, code = 3;  // character codes per nuclide name and per grid or food code
  readBlock(reader, "dospt", elements({d.ndists}), call.dospt);
  readBlock(reader, "gridnam", elements({code, d.ngrid}), call.gridnam);
  readBlock(reader, "dp_item", elements({d.npts}), call.dp_item);
  readBlock(reader, "p_item", elements({d.nsect, d.npts, d.ngrid}), call.p_item);
  readBlock(reader, "ndistl", elements({d.nsect, d.ngrid}), call.ndistl);
  readBlock(reader, "ndistu", elements({d.nsect, d.ngrid}), call.ndistu);
  readBlock(reader, "ndistlp", elements({d.nsect}), call.ndistlp);
  readBlock(reader, "ndistup", elements({d.nsect}), call.ndistup);
  readBlock(reader, "pop", elements({d.nsect, d.npts}), call.pop);
  readBlock(reader, "band", elements({d.nband}), call.band);
  readBlock(reader, "freq", elements({d.ncat, d.nsect}), call.freq);
  readBlock(reader, "fullnuc", elements({name, d.fullnum}), call.fullnuc);
  readBlock(reader, "DaughNuc", elements({name, d.NumDaugh}), call.DaughNuc);
  readBlock(reader, "Parent", elements({name, d.NumDaugh}), call.Parent);
  readBlock(reader, "ParentF", elements({name, d.NumDaughF}), call.ParentF);
  readBlock(reader, "ParentR", elements({name, d.NumDaughR}), call.ParentR);
  readBlock(reader, "DepNucF", elements({name, d.NumDepF}), call.DepNucF);
  readBlock(reader, "DepNucG", elements({name, d.NumDepG}), call.DepNucG);
  readBlock(reader, "DepNucR", elements({name, d.NumDepR}), call.DepNucR);
  readBlock(reader, "DepNucDB", elements({name, d.NumDepDB}), call.DepNucDB);
  readBlock(reader, "DepNucCB", elements({name, d.NumDepCB}), call.DepNucCB);
  readBlock(reader, "dosing", elements({d.fullnum}), call.dosing);
  readBlock(reader, "dosing_dpl", elements({d.NumDaugh}), call.dosing_dpl);
  readBlock(reader, "dosing_dfm", elements({d.NumDaughF}), call.dosing_dfm);
  readBlock(reader, "dosinh", elements({d.fullnum}), call.dosinh);
  readBlock(reader, "dosinh_d", elements({d.NumDaugh}), call.dosinh_d);
  readBlock(reader, "dosinh_dre", elements({d.NumDaughR}), call.dosinh_dre);
  readBlock(reader, "aircnc", elements({d.ndists, d.ncat, d.fullnum}), call.aircnc);
  readBlock(reader, "deprat", elements({d.ndists, d.ncat, d.fullnum}), call.deprat);
  readBlock(reader, "clgam", elements({d.ndists, d.ncat, d.fullnum}), call.clgam);
  readBlock(reader, "aircnc_d", elements({d.ndists, d.ncat, d.NumDaugh}), call.aircnc_d);
  readBlock(reader, "deprat_d", elements({d.ndists, d.ncat, d.NumDaugh}), call.deprat_d);
  readBlock(reader, "clgam_d", elements({d.ndists, d.ncat, d.NumDaugh}), call.clgam_d);
  readBlock(reader, "rstor", elements({d.ntim, d.NumDepR}), call.rstor);
  readBlock(reader, "rstor_d", elements({d.ntim, d.NumDaughR}), call.rstor_d);
  readBlock(reader, "dgstor", elements({d.ntim, d.NumDepG}), call.dgstor);
  readBlock(reader, "dbstor", elements({d.ntim, d.NumDepDB}), call.dbstor);
  readBlock(reader, "betstr", elements({d.NumDepCB}), call.betstr);
  readBlock(reader, "foodconc", elements({d.npathf, d.ntim, d.NumDepF}), call.foodconc);
  readBlock(reader, "foodconc_d", elements({d.npathf, d.ntim, d.NumDaughF}), call.foodconc_d);
  readBlock(reader, "decayrate", elements({d.NumDepF}), call.decayrate);
  readBlock(reader, "decayrate_d", elements({d.NumDaughF}), call.decayrate_d);
  readBlock(reader, "delay", elements({d.npathf}), call.delay);
  readBlock(reader, "ispct", elements({d.fullnum}), call.ispct);
  readBlock(reader, "milk_prod_factor", elements({d.NumDepF}), call.milk_prod_factor);
  readBlock(reader, "milk_prod_factor_d", elements({d.NumDaughF}), call.milk_prod_factor_d);
  readBlock(reader, "foodpath", elements({code, d.npathf}), call.foodpath);
  readBlock(reader, "discharge", elements({d.fullnum}), call.discharge);
  readBlock(reader, "Out_times", elements({d.ntim}), call.Out_times);
  if (!reader.onlyBlankRecordsLeft()) reader.fail("a record after the last block");
  return call;
}

}  // namespace velta::dose::collective
