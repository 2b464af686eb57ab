// Parameter rows of the food-chain forms: formats, ranges and committing a typed value.
#include "agrimo_parameter_rows.h"

#include <QLocale>

#include "list_entry.h"
#include "number_format.h"
#include "typed_number.h"

namespace velta::models {

// Builds the plant table once, on the first call, as a function-local static, so every caller gets
// a reference to the same vector for the life of the program. Rows with a lower bound of 1e-30
// reject zero, while rows with 0 accept it. The txtContCropping row has no restore button
// (nullptr). Some rows put two or three labels at one place.
const std::vector<ParameterRow<TAgrimoPlantModel>>& PlantParameterRows() {
  using P = TAgrimoPlantModel;
  // Each entry gives, in order: the edit name, its labels, their captions, the restore button, the
  // member it edits, the format when shown, the format after leaving, then the low and high bound.
  // In the txtInterception2 row the shown format has an exponent but the leaving format does not.
  static const std::vector<ParameterRow<P>> rows{
      {"txtYeildWeight",
       {"lblYieldWeight"},
       {"Yield fresh weight (kg/km2)"},
       "bbtnYeildWeight",
       &P::Yield,
       "0.00e+00",
       "0.00e+00",
       1e-30,
       1e30},
      {"txtInterception1",
       {"lblInterceptionPlant"},
       {"Plant interception factor"},
       "bbtnInterception1",
       &P::Interception,
       "0.00",
       "0.00",
       1e-30,
       MAX_FRACTION},
      {"txtInterception2",
       {"lblInterceptionSeed", "lblInterceptionFruit"},
       {"Seed interception factor", "Fruit interception factor"},
       "bbtnInterception2",
       &P::Interception2,
       "0.00e+00",
       "0.00",
       1e-30,
       MAX_FRACTION},
      {"txtWeatheringHL1",
       {"lblWeatheringHLPlant"},
       {"Weathering half-life for plant (d)"},
       "bbtnWeatheringHL1",
       &P::WeatheringHL,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtWeatheringHL2",
       {"lblWeatheringHLSeeds", "lblWeatheringHLFruit", "lblWeatheringHLWinter"},
       {"Weathering half-life for the seeds (d)", "Weathering half-life for the fruit (d)",
        "Weathering half-life for winter (d)"},
       "bbtnWeatheringHL2",
       &P::WeatheringHL2,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtSoilContamination",
       {"lblSoilContamination"},
       {"Soil contamination (%)"},
       "bbtnSoilContamination",
       &P::SoilContamination,
       "0.00",
       "0.00",
       0,
       100},
      {"txtPrepLoss",
       {"lblPrepLoss"},
       {"Preparation loss"},
       "bbtnPrepLoss",
       &P::PrepLoss,
       "0.00",
       "0.00",
       0,
       1},
      {"txtDryWeight",
       {"lblDryWeight"},
       {"Dry weight (%)"},
       "bbtnDryWeight",
       &P::DryWeight,
       "0.00",
       "0.00",
       0,
       100},
      {"txtSoilDensity",
       {"lblSoilDensity"},
       {"Soil density (g/cm3)"},
       "bbtnSoilDensity",
       &P::SoilDensity,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtAerolCoef",
       {"lblAerolCoef"},
       {"Resuspension coefficient (1/m)"},
       "bbtnAerolCoef",
       &P::ResuspensionCoef,
       "0.00e+00",
       "0.00e+00",
       1e-30,
       1e30},
      {"txtDepVel",
       {"lblDepVel"},
       {"Deposition velocity (m/s)"},
       "bbtnDepVel",
       &P::DepVel,
       "0.00e+00",
       "0.00e+00",
       0,
       1e30},
      {"txtContCropping",
       {"lblContCropping"},
       {"Crops/year when continuous cropping"},
       nullptr,
       &P::CropsYear,
       "0",
       "0",
       1e-30,
       1e30},
      {"txtHLSoil",
       {"lblHLSoil", "lblHLCs"},
       {"Half-life in 30cm of soil (d)", "Half-life for fixation of Caesium (d)"},
       "bbtnHLSoil",
       &P::SoilHL,
       "0.00e+00",
       "0.00e+00",
       1e-30,
       1e30},
  };
  return rows;
}

// Like the plant table, this is built once and shared. The txtInhRate row shows with a lower-case
// "e+00" but leaves with an upper-case "E+00", so PictureText keeps a capital E there.
// txtIntakeSoil accepts 0.
const std::vector<ParameterRow<TAgrimoAnimalModel>>& AnimalParameterRows() {
  using A = TAgrimoAnimalModel;
  static const std::vector<ParameterRow<A>> rows{
      {"txtDryWeight",
       {"lblDryWeight"},
       {"Dry weight intake of pasture (kg/d)"},
       "bbtnDryWeight",
       &A::PastureWeight,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtIntakeSoil",
       {"lblIntakeSoil"},
       {"Fraction of dry matter intake as soil (%)"},
       "bbtnIntakeSoil",
       &A::SoilIngest,
       "0.00",
       "0.00",
       0,
       1e30},
      {"txtInhRate",
       {"lblInhRate"},
       {"Inhalation rate (m3/s)"},
       "bbtnInhRate",
       &A::InhRate,
       "0.00e+00",
       "0.00E+00",
       1e-30,
       1e30},
      {"txtLifeSpan",
       {"lblLifeSpan"},
       {"Mean life span (y)"},
       "bbtnLifeSpan",
       &A::LifeSpan,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtGrazingDensity",
       {"lblGrazingDensity"},
       {"Grazing density (1/km2)"},
       "bbtnGrazingDensity",
       &A::GrazingDens,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtMassCarcass",
       {"lblMassCarcass"},
       {"Mass of carcass (kg)"},
       "bbtnMassCarcass",
       &A::MassCarcass,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtMassLiver",
       {"lblMassLiver"},
       {"Mass of liver (kg)"},
       "bbtnMassLiver",
       &A::MassLiver,
       "0.00",
       "0.00",
       1e-30,
       1e30},
      {"txtMilkRate",
       {"lblMilkRate"},
       {"Milk production rate (l/d)"},
       "bbtnMilkRate",
       &A::MilkProduction,
       "0.00",
       "0.00",
       1e-30,
       1e30},
  };
  return rows;
}

// The formatter is always handed an upper-case 'E'. Whether the caller's pattern held a lower-case
// 'e' is remembered so the case can be restored afterwards. For example, "0.00e+00" is passed on
// as "0.00E+00", and any 'E' in the result is then lowered.
QString PictureText(double value, const char* pattern) {
  std::string p(pattern);
  const bool lowerE = p.find('e') != std::string::npos;
  for (char& c : p)
    if (c == 'e') c = 'E';
  std::string text = format::formatPattern(value, p);
  // Every 'E' in the text is lowered, not only the exponent character. The formatter's output
  // holds no other letters that would be affected.
  for (char& c : text) {
    if (c == 'E' && lowerE) c = 'e';
  }
  QString shown = QString::fromStdString(text);
  // The formatter writes '.' as the separator, and it is swapped for the system locale's
  // separator. With a ',' locale, "1.50" becomes "1,50".
  const QString point = QLocale::system().decimalPoint();
  if (point != QStringLiteral(".")) shown.replace(QLatin1Char('.'), point);
  return shown;
}

std::optional<QString> ParameterRangeProblem(double value, double low, double high) {
  // Both bounds are included. A NaN fails both comparisons, so it gets the message. With the 1e-30
  // lower bound, a value of 0 gets the message too.
  if (value >= low && value <= high) return std::nullopt;
  return QString::fromStdString("Parameter value must be between " + format::formatGeneral(low) + " and " +
                                format::formatGeneral(high));
}

// The warning is cleared first, so a warning from an earlier call does not linger. Text that
// ReadUserNumber does not accept leaves both the record and the warning untouched. The returned
// text always shows the field as it stands afterwards. For example, typing "1.5" into txtPrepLoss
// (range 0 to 1) sets the warning, keeps the old PrepLoss and returns that old value in "0.00".
template <typename Record>
QString CommitParameter(const ParameterRow<Record>& row, const QString& text, Record& record,
                        std::optional<QString>& warning) {
  warning.reset();
  if (const auto typed = ReadUserNumber(text.toStdString())) {
    warning = ParameterRangeProblem(*typed, row.low, row.high);
    if (!warning) record.*row.field = *typed;
  }
  return PictureText(record.*row.field, row.left);
}

// The template is defined in this .cpp, so these explicit instantiations are the only Record types
// other files can link against.
template QString CommitParameter(const ParameterRow<TAgrimoPlantModel>&, const QString&, TAgrimoPlantModel&,
                                 std::optional<QString>&);
template QString CommitParameter(const ParameterRow<TAgrimoAnimalModel>&, const QString&, TAgrimoAnimalModel&,
                                 std::optional<QString>&);

}  // namespace velta::models
