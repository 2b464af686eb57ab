// The result texts of the marine dose assessments: writers for the stores and readers for the viewer.
// Both texts list the entries (each parent in nuclide-id order, followed by its daughters) the way the
// readers find them in amt_nuclides, so that values never land on another nuclide.
#include <QByteArray>
#include <algorithm>
#include <array>
#include <numeric>
#include <sstream>

#include "number_format.h"
#include "result_text_tokens.h"
#include "text_excerpt.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/marine_dose_queries.h"
#include "velta_db/run_lists_queries.h"

namespace velta::db {

namespace {

std::string doseValue(double value) {
  return format::formatPattern(value, "0.000E+00");
}

// The parents of the discharge ordered by their nuclide ids (an unknown name sorts last).
std::vector<const MarineNuclideValues*> EntryOrder(VeltaQuery& query, const MarineDoseValues& Discharge) {
  std::vector<std::pair<int, const MarineNuclideValues*>> keyed;
  for (const auto& parent : Discharge) {
    query.clear();
    query.add("select nuclide_id from nuclide where name = :nuclide");
    query.setParam("nuclide", parent.Parent);
    query.open();
    keyed.emplace_back(query.eof() ? INT32_MAX : query.asInteger("nuclide_id"), &parent);
    query.close();
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const MarineNuclideValues*> order;
  for (const auto& [id, parent] : keyed) order.push_back(parent);
  return order;
}

void writeHead(std::ostringstream& out, int AmtID, const std::vector<const MarineNuclideValues*>& order,
               const TIntArray& Times) {
  out << AmtID << CRLF;
  for (const auto* parent : order) {
    out << parent->Parent << CRLF;
    for (const auto& d : parent->Daughters) out << d << CRLF;
  }
  out << Times.size();
  for (int t : Times) out << ' ' << t;
  out << CRLF;
}

// One value line: every entry's value of the container, in entry order.
void writeValues(std::ostringstream& out, const std::vector<const MarineNuclideValues*>& order,
                 const MarineDoseValues& dose) {
  for (const auto* parent : order) {
    out << ' ' << doseValue(MarineParentValue(dose, parent->Parent));
    for (const auto& d : parent->Daughters)
      out << ' ' << doseValue(MarineDaughterValue(dose, parent->Parent, d));
  }
  out << CRLF;
}

// The stored result text of the run. An assessment is stored with its text, so one without a text has
// lost it: DamagedResultText, as for a text that is not whole.
std::string StoredText(VeltaQuery& query, int AmtID) {
  query.clear();
  query.add("select output from amt_output where amt_id = :amt_id");
  query.setParam("amt_id", AmtID);
  query.open();
  if (query.eof()) throw DamagedResultText("the assessment has no stored result text.");
  const QByteArray bytes = query.asBlob("output");
  query.close();
  RequireWholeResultText(std::string_view(bytes.constData(), bytes.size()));
  return bytes.toStdString();
}

int RunType(VeltaQuery& query, int AmtID) {
  query.clear();
  query.add("select amt_type_id from amt where amt_id = :amt_id");
  query.setParam("amt_id", AmtID);
  query.open();
  const int type = query.eof() ? 0 : query.asInteger("amt_type_id");
  query.close();
  return type;
}

// The head of a text: the id line and the entries, checked against the run's stored nuclides; then the
// time line. Captions as the viewer shows them.
struct TextHead {
  TStringArray Captions;
  TIntArray Times;
};

// A text of another assessment, or whose nuclides are not the assessment's, raises DamagedResultText: its
// values would land on other nuclides.
void readHead(VeltaQuery& query, int AmtID, int Type, Tokens& in, TextHead& head) {
  const auto id = in.integer();
  if (id != AmtID) throw DamagedResultText("it holds the results of assessment " + std::to_string(id) + ".");
  in.skipLine();
  TStringArray names;
  TDoubleArray rates;
  TIntArray daughters;
  GetRunDischargesInternal(query, AmtID, names, rates, daughters);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto name = in.line();
    if (name != names[i])
      throw DamagedResultText("\"" + format::printableExcerpt(name) + "\" stands where the nuclide " +
                              names[i] + " is due.");
    if (Type == 39) {
      head.Captions.push_back(name + " (Variable release)");
    } else if (Type == 40) {
      head.Captions.push_back(name + " (Variable Release) ");
    } else {
      head.Captions.push_back(name + " (" + format::formatPattern(rates[i], "0.00E+0") + " Bq/y)");
    }
    for (int d = 0; d < daughters[i]; ++d) {
      head.Captions.push_back(in.line() + " (" + name + ")");
    }
  }
  head.Times.assign(in.count(), 0);
  for (int& time : head.Times) time = static_cast<int>(in.integer());
  in.skipLine();
}

// The rows of one pathway kind in the order the text holds their blocks: (pathway name, age).
std::vector<std::pair<std::string, std::string>> PathwayRows(VeltaQuery& query, int AmtID, int Kind) {
  query.clear();
  if (Kind == 0) {
    query.add("SELECT food AS pathway, age FROM age, marine_amt_ingestion_pathways");
    query.add("WHERE marine_amt_ingestion_pathways.amt_id = :amt_id");
    query.add("AND marine_amt_ingestion_pathways.age_id = age.age_id ORDER BY food, age");
  } else if (Kind == 1) {
    query.add("SELECT pathway, age FROM marine_amt_external_pathways, age");
    query.add("WHERE marine_amt_external_pathways.amt_id = :amt_id");
    query.add("AND marine_amt_external_pathways.age_id = age.age_id ORDER BY pathway, age");
  } else {
    query.add("SELECT age FROM marine_amt_seaspray, age WHERE marine_amt_seaspray.amt_id = :amt_id");
    query.add("AND marine_amt_seaspray.age_id = age.age_id ORDER BY age");
  }
  query.setParam("amt_id", AmtID);
  query.open();
  std::vector<std::pair<std::string, std::string>> rows;
  for (; !query.eof(); query.next())
    rows.emplace_back(Kind == 2 ? std::string(SEA_SPRAY_PATHWAY) : query.asString("pathway"),
                      query.asString("age"));
  query.close();
  return rows;
}

// One block of two lines appended to the table. A header naming another pathway means that the text's
// blocks are not the assessment's pathway rows: its values would land under other pathways, so the text
// is damaged (DamagedResultText), told once for the whole text in the reader's own words ("There has
// been an error reading fish data.") and not once per block. So is a text that ends early.
void readIndividBlock(Tokens& in, TTwoDimDoubleArray& table, std::size_t n, const std::string& age,
                      const std::string& pathway) {
  if (in.line() != pathway + " " + age)
    throw DamagedResultText::toldAs("There has been an error reading " + pathway + " data.");
  table.emplace_back(n, 0.0);
  for (auto& cell : table.back()) cell = in.realValue();
  in.skipLine();
}

// A whole collective text: captions, times, groups and Values[group][time][pathway][entry].
struct CollectiveText {
  TextHead Head;
  TStringArray Groups;
  TFourDimDynArray Values;
};

void parseCollective(VeltaQuery& query, int AmtID, CollectiveText& text) {
  std::istringstream stream(StoredText(query, AmtID));
  Tokens in(stream);
  readHead(query, AmtID, RunType(query, AmtID), in, text.Head);
  const auto groups = in.count();
  in.skipLine();
  for (std::size_t g = 0; g < groups; ++g) text.Groups.push_back(in.line());
  const std::size_t entries = text.Head.Captions.size();
  const std::size_t pathways = MarineCollectivePathways().size();
  in.requireRoomFor({groups, text.Head.Times.size(), entries, pathways});
  Tokens::ShapeNested(text.Values, {groups, text.Head.Times.size(), pathways, entries});
  for (auto& group : text.Values)
    for (auto& block : group)
      for (std::size_t e = 0; e < entries; ++e)
        for (std::size_t q = 0; q < pathways; ++q) block[q][e] = in.realValue();
  in.requireEnd();
}

bool collectiveBlock(const CollectiveText& text, const std::string& Group, int Time,
                     TTwoDimDoubleArray& Values) {
  for (std::size_t g = 0; g < text.Groups.size(); ++g) {
    if (text.Groups[g] != Group) continue;
    for (std::size_t k = 0; k < text.Head.Times.size(); ++k) {
      if (text.Head.Times[k] != Time) continue;
      Values = text.Values[g][k];
      return true;
    }
  }
  return false;
}

}  // namespace

std::string MarineIndividDoseText(VeltaQuery& query, int AmtID, const MarineIndividDoseRecord& Record) {
  const auto order = EntryOrder(query, Record.Discharge);
  std::ostringstream out;
  writeHead(out, AmtID, order, Record.Times);
  for (int kind = 0; kind < 3; ++kind) {
    for (const auto& [pathway, age] : PathwayRows(query, AmtID, kind)) {
      auto blocks = [&](std::size_t p, const std::vector<MarineDoseSeries>& doses) {
        for (std::size_t k = 0; k < Record.Times.size(); ++k) {
          out << pathway << ' ' << age << CRLF;
          writeValues(out, order, k < doses[p].size() ? doses[p][k] : MarineDoseValues{});
        }
      };
      if (kind == 0) {
        for (std::size_t p = 0; p < Record.Ingestion.size(); ++p)
          if (Record.Ingestion[p].Food == pathway && Record.Ingestion[p].Age == age)
            blocks(p, Record.IngestionDoses);
      } else if (kind == 1) {
        for (std::size_t p = 0; p < Record.External.size(); ++p)
          if (Record.External[p].Name == pathway && Record.External[p].Age == age)
            blocks(p, Record.ExternalDoses);
      } else {
        for (std::size_t p = 0; p < Record.Seaspray.size(); ++p)
          if (Record.Seaspray[p].Age == age) blocks(p, Record.SeasprayDoses);
      }
    }
  }
  return out.str();
}

std::string MarineCollectDoseText(VeltaQuery& query, int AmtID, const MarineCollectDoseRecord& Record) {
  const auto order = EntryOrder(query, Record.Discharge);
  std::ostringstream out;
  writeHead(out, AmtID, order, Record.Times);
  out << Record.Groups.size() << CRLF;
  for (const auto& g : Record.Groups) out << g << CRLF;
  const auto& doses = Record.Doses;
  for (std::size_t g = 0; g < Record.Groups.size(); ++g)
    for (std::size_t k = 0; k < Record.Times.size(); ++k)
      for (const auto* parent : order) {
        for (std::size_t q = 0; q < doses.size(); ++q)
          out << ' ' << doseValue(MarineParentValue(doses[q][g][k], parent->Parent));
        out << CRLF;
        for (const auto& d : parent->Daughters) {
          for (std::size_t q = 0; q < doses.size(); ++q)
            out << ' ' << doseValue(MarineDaughterValue(doses[q][g][k], parent->Parent, d));
          out << CRLF;
        }
      }
  return out.str();
}

void AddDoseTotals(TStringArray& Captions, TStringArray& Pathways, TTwoDimDoubleArray& Values) {
  Pathways.push_back("Total");
  Captions.push_back("Total");
  Values.resize(Pathways.size());
  for (auto& row : Values) row.resize(Captions.size(), 0.0);
  const std::size_t last = Captions.size() - 1;
  // A missing dose (exactly -1) is left out and every other cell counts, so a row or column whose every
  // dose is missing totals 0.
  const auto counted = [](double v) { return v == -1.0 ? 0.0 : v; };
  for (std::size_t p = 0; p + 1 < Values.size(); ++p) {
    Values[p][last] = 0;
    for (std::size_t e = 0; e < last; ++e) Values[p][last] += counted(Values[p][e]);
  }
  auto& total = Values.back();
  for (std::size_t e = 0; e <= last; ++e) {
    total[e] = 0;
    for (std::size_t p = 0; p + 1 < Values.size(); ++p) total[e] += counted(Values[p][e]);
  }
}

bool ReadMarineIndividDoseForViewerInternal(VeltaQuery& query, int AmtID, int Time, const std::string& Age,
                                            TStringArray& Pathways, TStringArray& Captions,
                                            TTwoDimDoubleArray& Values) {
  const int type = RunType(query, AmtID);
  if (type != 9 && type != 39) return false;
  std::istringstream stream(StoredText(query, AmtID));
  Tokens in(stream);
  TextHead head;
  readHead(query, AmtID, type, in, head);
  // The blocks of every pathway row and time, each of a value per entry.
  std::array<std::vector<std::pair<std::string, std::string>>, 3> rows;
  std::size_t blocks = 0;
  for (int kind = 0; kind < 3; ++kind) {
    rows[kind] = PathwayRows(query, AmtID, kind);
    blocks += rows[kind].size();
  }
  in.requireRoomFor({blocks, head.Times.size(), head.Captions.size()});
  Pathways.clear();
  Values.clear();
  TTwoDimDoubleArray scratch;
  for (const auto& kindRows : rows) {
    for (const auto& [pathway, age] : kindRows)
      if (age == Age) Pathways.push_back(pathway);
    for (const auto& [pathway, age] : kindRows)
      for (int t : head.Times) {
        auto& into = (age == Age && t == Time) ? Values : scratch;
        readIndividBlock(in, into, head.Captions.size(), age, pathway);
        scratch.clear();
      }
  }
  in.requireEnd();
  if (std::find(head.Times.begin(), head.Times.end(), Time) == head.Times.end()) return false;
  Captions = head.Captions;
  AddDoseTotals(Captions, Pathways, Values);
  return true;
}

bool ReadMarineCollectDoseForViewerInternal(VeltaQuery& query, int AmtID, int Time, const std::string& Group,
                                            TStringArray& Pathways, TStringArray& Captions,
                                            TTwoDimDoubleArray& Values) {
  CollectiveText text;
  parseCollective(query, AmtID, text);
  if (!collectiveBlock(text, Group, Time, Values)) return false;
  Captions = text.Head.Captions;
  Pathways = MarineCollectivePathways();
  AddDoseTotals(Captions, Pathways, Values);
  return true;
}

bool ReadMarineCollectDoseByPathwayInternal(VeltaQuery& query, int AmtID, const TStringArray& Groups,
                                            const TIntArray& Times, TStringArray& Pathways,
                                            TFourDimDynArray& Values, TThreeDimStringArray& Captions) {
  CollectiveText text;
  parseCollective(query, AmtID, text);
  Values.assign(Groups.size(), TThreeDimDynArray(Times.size()));
  Captions.assign(Groups.size(), TTwoDimStringArray(Times.size()));
  for (std::size_t i = 0; i < Groups.size(); ++i)
    for (std::size_t j = 0; j < Times.size(); ++j) {
      if (!collectiveBlock(text, Groups[i], Times[j], Values[i][j])) return false;
      Captions[i][j] = text.Head.Captions;
      Pathways = MarineCollectivePathways();
      AddDoseTotals(Captions[i][j], Pathways, Values[i][j]);
    }
  if (Groups.empty() || Times.empty()) {
    Pathways = MarineCollectivePathways();
    Pathways.push_back("Total");
  }
  return true;
}

}  // namespace velta::db
