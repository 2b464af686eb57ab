// Readers of a stored marine compartment run: the result text for the results viewer and the marine dose
// assessments, the run's stored inputs for the input viewer and the requesters, and the solver output a
// variable run keeps.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "id_names.h"
#include "number_format.h"
#include "once_told.h"
#include "pelago_text_reading.h"
#include "query_values.h"
#include "run_nuclide_rows.h"
#include "text_excerpt.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/pelago_queries.h"

namespace velta::db {
namespace {

void box(const std::string& text, ui::DialogType type) {
  ui::userMessages().messageDlg(QString::fromStdString(text), type, ui::DialogButtons::Ok);
}

void parse(const std::string& file, int seriesLength, PelagoResultText& text) {
  ParsePelagoResultText(file, seriesLength, text);
}
void parse(const std::string& file, int seriesLength, PelagoResultValues& text) {
  ReadPelagoResultValues(file, seriesLength, text);
}

// Extracts the run's result text into the work folder and parses it (the parser removes the file).
template <typename Text>
bool readResultText(VeltaQuery& query, int amtId, int seriesLength, Text& text,
                    const std::string& workFolder) {
  std::string file = workFolder;
  if (!ExtractRunOutput(query, amtId, file)) return false;
  parse(file, seriesLength, text);
  return true;
}

int mediumIndex(const std::string& medium) {
  const auto& names = PelagoMediumNames();
  for (int m = 0; m < PELAGO_MEDIA; ++m)
    if (names[m] == medium) return m;
  return -1;
}

// ntimes (and the assessment flag) of a variable run; ntimes 0 when it has no marine_amt_variable row.
int variableTimes(VeltaQuery& query, int amtId, int* evxTypeFlag) {
  query.clear();
  query.add("select ma.amt_id, ma.years_discharge, mva.ntimes, ma.evx_type_flag");
  query.add("from marine_amt ma, marine_amt_variable mva");
  query.add("where ma.amt_id = mva.amt_id and ma.amt_id = :amt");
  query.setParam("amt", amtId);
  query.open();
  if (query.eof()) return 0;
  if (evxTypeFlag) *evxTypeFlag = query.asInteger(std::size_t{3});
  return query.asInteger(std::size_t{2});
}

// The names of the compartments of a result text, read with one statement; a compartment
// without exactly one row is named "Unknown - ID=" and its id, and told once however many there are.
TStringArray compartmentNames(VeltaQuery& query, const TIntArray& ids) {
  const auto known =
      NamesOfIds(query, {ids.begin(), ids.end()}, "marine_compartment", "compartment_id", "name");
  TStringArray names;
  bool unknown = false;
  for (int id : ids) {
    const auto found = known.find(id);
    unknown = unknown || found == known.end();
    names.push_back(found == known.end() ? "Unknown - ID=" + std::to_string(id) : found->second);
  }
  if (unknown) box("The name of a compartment could not be determined.", ui::DialogType::Warning);
  return names;
}

// The id of a requested compartment: a regional output compartment of the run by name, or the site's
// local compartment when the name begins with its stored name and the run reports it. -1 when neither.
int requestedCompartment(VeltaQuery& query, int amtId, const std::string& requested) {
  query.clear();
  query.add("select mac.compartment_id");
  query.add("from marine_amt_compartment mac, marine_compartment mc");
  query.add("where");
  query.add("mac.amt_id = :amt");
  query.add("and mac.compartment_id = mc.compartment_id");
  query.add("and mac.output_compartment = 1");
  query.add("and mc.name = :comp");
  query.setParam("amt", amtId);
  query.setParam("comp", trimmed(requested));
  query.open();
  if (CountRecords(query) == 1) return query.asInteger(std::size_t{0});

  query.clear();
  query.add("select msc.local_compartment, mc.name");
  query.add("from marine_site_compartment msc, marine_amt ma, marine_compartment mc");
  query.add("where");
  query.add("ma.amt_id = :amt");
  query.add("and ma.site_id = msc.site_id");
  query.add("and ma.model_id = msc.model_id");
  query.add("and msc.local_compartment = mc.compartment_id");
  query.add("and ma.local_output_compartment = 1");
  query.setParam("amt", amtId);
  query.open();
  if (CountRecords(query) == 1) {
    const std::string stored = query.asString(std::size_t{1});
    if (requested.compare(0, stored.size(), stored) == 0) return query.asInteger(std::size_t{0});
  }
  return -1;
}

// The member columns of one compartment of a medium: captions and values [time][column], scaled by the
// rates.
void memberColumns(const PelagoResultValues& text, int medium, const TDoubleArray& rates,
                   std::size_t compartment, std::size_t rows, TStringArray& captions,
                   TTwoDimDoubleArray& table, std::size_t firstColumn) {
  std::size_t col = firstColumn;
  for (std::size_t c = 0; c < text.Chains.size(); ++c) {
    const auto& chain = text.Chains[c];
    for (std::size_t m = 0; m < chain.size(); ++m, ++col) {
      captions[col] = m == 0 ? chain[0] + " (" + format::formatPattern(rates[c], "0.00E+0") + " Bq/y)"
                             : chain[m] + " (" + chain[0] + ")";
      const auto series = text.series(medium, col - firstColumn, compartment);
      for (std::size_t t = 0; t < rows; ++t) table[t][col] = (t < series.size() ? series[t] : 0.0) * rates[c];
    }
  }
}

std::size_t memberCount(const TTwoDimStringArray& chains) {
  std::size_t n = 0;
  for (const auto& chain : chains) n += chain.size();
  return n;
}

bool viewerTable(VeltaQuery& query, int amtId, const PelagoResultValues& text, const std::string& medium,
                 const std::string& compartment, std::size_t rows, TStringArray& captions,
                 TTwoDimDoubleArray& values) {
  const int m = mediumIndex(medium);
  if (m < 0 || !text.Media[m]) return false;
  TDoubleArray rates;
  GetChainDischargeRates(query, amtId, text.Chains, rates);
  const std::size_t members = memberCount(text.Chains);

  if (compartment != "All") {
    const int id = requestedCompartment(query, amtId, compartment);
    if (id < 0) {
      box("Could not find the requested compartment in the database.", ui::DialogType::Error);
      return false;
    }
    const auto at = std::find(text.Compartments.begin(), text.Compartments.end(), id);
    if (at == text.Compartments.end()) {
      box("Could not find the requested compartment in the result set.", ui::DialogType::Error);
      return false;
    }
    captions.assign(members, std::string());
    values.assign(rows, TDoubleArray(members, 0.0));
    memberColumns(text, m, rates, static_cast<std::size_t>(at - text.Compartments.begin()), rows, captions,
                  values, 0);
    return true;
  }

  const TStringArray names = compartmentNames(query, text.Compartments);
  const std::size_t group = members + 2;
  captions.assign(names.size() * group, std::string());
  values.assign(rows, TDoubleArray(names.size() * group, -1.0));
  for (std::size_t k = 0; k < names.size(); ++k) {
    captions[k * group] = names[k];
    memberColumns(text, m, rates, k, rows, captions, values, k * group + 1);
  }
  return true;
}

// Splits a line at commas and blanks, leaving out empty items.
TStringArray commaItems(const std::string& line) {
  TStringArray items;
  std::string item;
  for (char c : line + ",") {
    if (c == ',' || c == ' ' || c == '\t' || c == '\r') {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  return items;
}

// Collects the rounded values of the lines that begin with a digit; stops at the first other line,
// which it gives back.
std::string collectTimes(std::istream& in, std::string line, TInt64Array& values) {
  while (true) {
    const std::string t = trimmed(line);
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return t;
    for (const auto& item : commaItems(t)) {
      const auto v = format::parseReal(item);
      if (!v)
        throw DamagedResultText("its solver output holds \"" + format::printableExcerpt(item) +
                                "\" where a time is due.");
      values.push_back(std::llround(*v));
    }
    if (!std::getline(in, line)) return {};
  }
}

int thirdItem(const std::string& line) {
  const TStringArray items = commaItems(line);
  const auto v = items.size() < 3 ? std::nullopt : format::parseInteger(items[2]);
  if (!v)
    throw DamagedResultText("its solver output lacks a count in \"" + format::printableExcerpt(line) + "\".");
  return static_cast<int>(*v);
}

}  // namespace

bool ReadPelagoChainsInternal(VeltaQuery& query, int AmtID, TTwoDimStringArray& Chains,
                              const std::string& WorkFolder) {
  std::string file = WorkFolder;
  if (!ExtractRunOutput(query, AmtID, file)) return false;
  const RemovedOnExit removed{file};
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file \"" + file + "\"");
  Tokens text(in);
  const TTwoDimStringArray chains = readResultTextChains(text);
  Chains = chains;
  return !chains.empty() && !chains[0].empty();
}

bool ReadVarPelagoOutputInternal(VeltaQuery& query, int AmtID, const std::string& WorkFolder, int& NoOut,
                                 int& NoOutTime, TInt64Array& Times, TInt64Array& ToTimes) {
  std::string file = WorkFolder;
  if (!ExtractBoxOutput(query, AmtID, file)) return false;
  const RemovedOnExit removed{file};
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file \"" + file + "\"");
  std::vector<std::string> head;
  std::string line;
  while (head.size() < 8 && std::getline(in, line)) head.push_back(line);
  if (head.size() < 8) throw DamagedResultText("its solver output ends early.");
  const int noOut = thirdItem(head[3]);
  const int noOutTime = thirdItem(head[5]);
  TInt64Array times, toTimes;
  if (!std::getline(in, line)) throw DamagedResultText("its solver output ends early.");
  collectTimes(in, line, times);
  if (std::getline(in, line)) collectTimes(in, line, toTimes);
  NoOut = noOut;
  NoOutTime = noOutTime;
  Times = std::move(times);
  ToTimes = std::move(toTimes);
  return true;
}

void GetChainDischargeRates(VeltaQuery& query, int AmtID, const TTwoDimStringArray& Chains, TDoubleArray& Rates) {
  // The run's rows are read once, not once per chain of the text; the chains whose rate cannot be
  // determined are told in one message.
  const RunNuclideRows rows(query, AmtID);
  Rates.assign(Chains.size(), 1.0);
  OnceTold unknown;
  for (std::size_t c = 0; c < Chains.size(); ++c) {
    const std::string name = Chains[c].empty() ? std::string() : Chains[c][0];
    if (const auto rate = rows.rateNamed(name))
      Rates[c] = *rate;
    else
      unknown.add(name);
  }
  unknown.tell([](const std::string& names) {
    box("Could not determine discharge rate for " + names + ". Results now based on unit discharge.",
        ui::DialogType::Warning);
  });
}

bool ReadPelagoForViewerInternal(VeltaQuery& query, int AmtID, const std::string& Medium,
                                 const std::string& Compartment, TIntArray& Times, TStringArray& Captions,
                                 TTwoDimDoubleArray& Values, const std::string& WorkFolder) {
  PelagoResultValues text;
  if (!readResultText(query, AmtID, -1, text, WorkFolder)) return false;
  if (!viewerTable(query, AmtID, text, Medium, Compartment, text.Times.size(), Captions, Values)) return false;
  Times = text.Times;
  return true;
}

bool ReadVarPelagoForViewerInternal(VeltaQuery& query, int AmtID, const std::string& Medium,
                                    const std::string& Compartment, TIntArray& Times, TStringArray& Captions,
                                    TTwoDimDoubleArray& Values, const std::string& WorkFolder) {
  const int ntimes = variableTimes(query, AmtID, nullptr);
  PelagoResultValues text;
  if (!readResultText(query, AmtID, ntimes, text, WorkFolder)) return false;
  int noOut = 0, noOutTime = 0;
  TInt64Array solverTimes, toTimes;
  if (!ReadVarPelagoOutputInternal(query, AmtID, WorkFolder, noOut, noOutTime, solverTimes, toTimes)) return false;
  // The table has one row per solver time; a stored output with fewer times does not belong to the text.
  if (solverTimes.size() < static_cast<std::size_t>(ntimes)) return false;
  if (!viewerTable(query, AmtID, text, Medium, Compartment, static_cast<std::size_t>(ntimes), Captions, Values))
    return false;
  Times.clear();
  for (int i = 0; i < ntimes; ++i) Times.push_back(static_cast<int>(std::llround(solverTimes[i] / 365.0)));
  return true;
}

bool ReadPelagoForEvalorInternal(VeltaQuery& query, int AmtID, PelagoEvalorData& Data,
                                 const std::string& WorkFolder) {
  PelagoResultText text;
  if (!readResultText(query, AmtID, -1, text, WorkFolder)) return false;
  Data.Chains = text.Chains;
  Data.Times = text.Times;
  Data.Concentrations = std::move(text.Concentrations);
  Data.CompartmentNames = compartmentNames(query, text.Compartments);
  GetChainDischargeRates(query, AmtID, Data.Chains, Data.Rates);
  return GetPelagoReleaseTypeInternal(query, AmtID, Data.IsContinuous);
}

bool ReadVarPelagoForEvalorInternal(VeltaQuery& query, int AmtID, PelagoEvalorData& Data,
                                    const std::string& WorkFolder) {
  int evx = 0;
  const int ntimes = variableTimes(query, AmtID, &evx);
  PelagoResultText text;
  if (!readResultText(query, AmtID, ntimes, text, WorkFolder)) return false;
  Data.EvxTypeFlag = evx;
  Data.Chains = text.Chains;
  Data.Times = text.Times;
  Data.Concentrations = std::move(text.Concentrations);
  Data.CompartmentNames = compartmentNames(query, text.Compartments);
  GetChainDischargeRates(query, AmtID, Data.Chains, Data.Rates);
  return true;
}

bool ReadPelagoMediaInternal(VeltaQuery& query, int AmtID, TStringArray& MediumNames) {
  query.clear();
  query.add("select unfiltered, filtered, suspended, seabed, fish, crustaceans, molluscs, seaweed");
  query.add("from marine_amt");
  query.add("where amt_id = :amt");
  query.setParam("amt", AmtID);
  query.open();
  MediumNames.clear();
  if (CountRecords(query) != 1) {
    box("Requested assessment not found in database - aborting", ui::DialogType::Error);
    return false;
  }
  for (int m = 0; m < PELAGO_MEDIA; ++m)
    if (query.asInteger(static_cast<std::size_t>(m)) == 1) MediumNames.push_back(PelagoMediumNames()[m]);
  return true;
}

bool ReadPelagoOutputCompartmentsInternal(VeltaQuery& query, int AmtID, TStringArray& CompartmentNames) {
  CompartmentNames.clear();
  query.clear();
  query.add("select mc.name, ma.local_output_compartment");
  query.add("from marine_compartment mc, marine_amt ma, marine_site_compartment msc");
  query.add("where ma.amt_id = :amt");
  query.add("and ma.site_id = msc.site_id");
  query.add("and ma.model_id = msc.model_id");
  query.add("and msc.local_compartment = mc.compartment_id");
  query.setParam("amt", AmtID);
  query.open();
  if (CountRecords(query) == 1 && query.asInteger(std::size_t{1}) == 1)
    CompartmentNames.push_back(query.asString(std::size_t{0}));

  query.clear();
  query.add("select mc.name");
  query.add("from marine_compartment mc, marine_amt_compartment mac, marine_regional_compartment mrc");
  query.add("where mc.compartment_id = mac.compartment_id");
  query.add("and mac.amt_id = :amt");
  query.add("and mac.output_compartment = 1");
  query.add("and mac.model_id = mrc.model_id");
  query.add("and mac.compartment_id = mrc.compartment_id");
  query.add("order by");
  query.add("mrc.compartment_number");
  query.setParam("amt", AmtID);
  query.open();
  for (; !query.eof(); query.next()) CompartmentNames.push_back(query.asString(std::size_t{0}));
  return true;
}

bool GetPelagoReleaseTypeInternal(VeltaQuery& query, int AmtID, bool& IsContinuous) {
  query.clear();
  query.add("select is_continuous_release");
  query.add("from marine_amt");
  query.add("where amt_id = :amt");
  query.setParam("amt", AmtID);
  query.open();
  if (CountRecords(query) != 1) {
    box("Could not determine release type.", ui::DialogType::Error);
    return false;
  }
  IsContinuous = query.asInteger(std::size_t{0}) == 1;
  return true;
}

bool GetPelagoEvxTypeFlagInternal(VeltaQuery& query, int AmtID, int& EvxTypeFlag) {
  query.clear();
  query.add("select evx_type_flag");
  query.add("from marine_amt");
  query.add("where amt_id = :amt");
  query.setParam("amt", AmtID);
  query.open();
  EvxTypeFlag = query.eof() ? 0 : query.asInteger(std::size_t{0});
  return true;
}

bool ReadPelagoLocalInputsInternal(VeltaQuery& query, int AmtID, bool& IsContinuous, PelagoMediaFlags& Media,
                                   TDoubleArray& LocalValues) {
  query.clear();
  query.add("select m.amt_id, s.name, m.is_continuous_release, m.local_volume, m.local_depth,");
  query.add("m.local_coastlength, m.volumetric_exchange, m.local_ssl, m.local_sr, m.local_sd, m.local_dr,");
  query.add("m.filtered, m.unfiltered, m.suspended, m.seabed, m.fish, m.seaweed, m.crustaceans, m.molluscs");
  query.add("from marine_amt m, sites s");
  query.add("where m.site_id = s.site_id and m.amt_id = :amt_id");
  query.setParam("amt_id", AmtID);
  query.open();
  if (CountRecords(query) != 1) return false;
  IsContinuous = query.asInteger(std::size_t{2}) == 1;
  LocalValues.clear();
  for (std::size_t f = 3; f <= 10; ++f) LocalValues.push_back(query.asDouble(f));
  // Fields 11 to 18 in the statement's order, placed by medium.
  const PelagoMedium order[PELAGO_MEDIA] = {Filtered, Unfiltered, Suspended, Seabed,
                                            Fish,     Seaweed,    Crustaceans, Molluscs};
  for (std::size_t k = 0; k < PELAGO_MEDIA; ++k) Media[order[k]] = query.asInteger(11 + k) == 1;
  return true;
}

bool ReadPelagoElementInputsInternal(VeltaQuery& query, int AmtID, TStringArray& ElementNames,
                                     TTwoDimDoubleArray& Kds, TTwoDimDoubleArray& CFs) {
  query.clear();
  query.add("select a.amt_iD, a.element_id, a.deep_kd, a.coastal_kd, e.name");
  query.add("from amt_elements a, element e");
  query.add("where a.element_id = e.element_id ");
  query.add("and a.amt_id = :AmtID");
  query.add("order by e.name ASC");
  query.setParam("AmtID", AmtID);
  query.open();
  if (query.eof()) return false;
  TIntArray ids;
  ElementNames.clear();
  Kds.clear();
  for (; !query.eof(); query.next()) {
    ids.push_back(query.asInteger(std::size_t{1}));
    Kds.push_back({query.asDouble(std::size_t{2}), query.asDouble(std::size_t{3})});
    ElementNames.push_back(query.asString(std::size_t{4}));
  }
  CFs.assign(ids.size(), TDoubleArray(4, 0.0));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    query.clear();
    query.add("select cfs.element_id, food.food_id, cfs.cf");
    query.add("from marine_amt_cfs cfs, marine_food food");
    query.add("where cfs.element_id = :elementID and food.name = cfs.food");
    query.add("and cfs.amt_id = :amtID");
    query.add("order by food_id");
    query.setParam("elementID", ids[i]);
    query.setParam("amtID", AmtID);
    query.open();
    for (; !query.eof(); query.next()) {
      const int food = query.asInteger(std::size_t{1});
      if (food >= 1 && food <= 4) CFs[i][food - 1] = query.asDouble(std::size_t{2});
    }
  }
  return true;
}

bool ReadPelagoRegionalInputsInternal(VeltaQuery& query, int AmtID,
                                      TPelagoRegionalCompartments& RegionalCompartments,
                                      TPelagoModelTransfers& Transfers) {
  query.clear();
  query.add("select c.name, a.volume, a.depth, a.ssl, a.sr, a.sd, a.diffusion,");
  query.add("a.compartment_id, c.on_floor, c.depth_sed_up, c.depth_sed_mid, c.pw_turnover,");
  query.add("c.is_Coastal, c.porosity, c.sediment_reworking, r.compartment_number");
  query.add("from marine_compartment c, marine_amt_compartment a, marine_regional_compartment r");
  query.add("where a.compartment_id = c.compartment_id and a.compartment_id = r.compartment_id");
  query.add("and a.model_id = r.model_id and a.amt_id = :amtID");
  query.add("order by r.compartment_number");
  query.setParam("amtID", AmtID);
  query.open();
  RegionalCompartments.clear();
  for (; !query.eof(); query.next()) {
    TPelagoRegionalCompartment c;
    c.Name = query.asString(std::size_t{0});
    c.Volume = query.asDouble(std::size_t{1});
    c.Depth = query.asDouble(std::size_t{2});
    c.SSL = query.asDouble(std::size_t{3});
    c.SedimentationRate = query.asDouble(std::size_t{4});
    c.SedimentDensity = query.asDouble(std::size_t{5});
    c.DiffusionRate = query.asDouble(std::size_t{6});
    c.ID = query.asInteger(std::size_t{7});
    c.OnFloor = query.asInteger(std::size_t{8});
    c.DepthSedUpper = query.asDouble(std::size_t{9});
    c.DepthSedMid = query.asDouble(std::size_t{10});
    c.PWTurnover = query.asDouble(std::size_t{11});
    c.IsCoastal = query.asInteger(std::size_t{12}) == 1;
    c.SedPorosity = query.asDouble(std::size_t{13});
    c.SedReworking = query.asDouble(std::size_t{14});
    c.CompartmentNumber = query.asInteger(std::size_t{15});
    RegionalCompartments.push_back(std::move(c));
  }

  query.clear();
  query.add("select mat.amt_id,");
  query.add("(select name from marine_compartment where compartment_id = mat.comp_from) as comp_FromName,");
  query.add("(select name from marine_compartment where compartment_id = mat.comp_To) as comp_ToName,");
  query.add(" mat.rate,");
  query.add(" (select compartment_number from marine_regional_compartment mrc where mrc.compartment_id = mat.comp_From and ");
  query.add(" mrc.model_id = (select model_id from marine_amt where amt_id = :assID)) as CompFrom, ");
  query.add(" (select compartment_number from marine_regional_compartment mrc where mrc.compartment_id = mat.comp_To and ");
  query.add(" mrc.model_id = (select model_id from marine_amt where amt_id = :assmntID)) as CompTo");
  query.add(" from marine_amt_transfers mat");
  query.add("where amt_id = :amtID");
  query.add("order by 5, 6");
  query.setParam("assID", AmtID);
  query.setParam("assmntID", AmtID);
  query.setParam("amtID", AmtID);
  query.open();
  Transfers.clear();
  for (; !query.eof(); query.next()) {
    TPelagoFlux f;
    f.CompFromName = query.asString(std::size_t{1});
    f.CompToName = query.asString(std::size_t{2});
    f.Rate = query.asDouble(std::size_t{3});
    f.CompFrom = query.asInteger(std::size_t{4});
    f.CompTo = query.asInteger(std::size_t{5});
    Transfers.push_back(std::move(f));
  }
  return !RegionalCompartments.empty() && !Transfers.empty();
}

}  // namespace velta::db
