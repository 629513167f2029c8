#include "cli/commands.h"

#include <memory>

#include "calc/math10.h"
#include "cli/hopoption.h"
#include "core/basic.h"
#include "core/listinput.h"
#include "extract/dext10.h"
#include "extract/dext10_design.h"
#include "hops/acid10.h"
#include "platform/cp437.h"

namespace calc {

namespace {

// The options' texts, as the line gave them; kept alive for the run.
using Texts = std::shared_ptr<std::vector<std::string>>;

Texts MakeTexts(size_t count) { return std::make_shared<std::vector<std::string>>(count); }

// A required option taking one value.
void Required(CLI::App& command, const std::string& name, std::string& text,
              const std::string& help) {
  command.add_option(name, text, help)->required()->type_name("VALUE");
}

// A quantity option, checked against its screen's range and noted in the inputs.
Quantity Take(Report& report, const std::string& option, const std::string& text, Unit unit,
              float low, float high, const std::string& unitText = "") {
  const Quantity quantity = ParseQuantity(option, text, unit);
  CheckRange(option, quantity, low, high, unitText);
  report.Input(option.substr(2), quantity);
  return quantity;
}

// --- sg: the brew design's S.G. rule and its alcohol box.

CommandRun SetUpSg(CLI::App& command) {
  Texts texts = MakeTexts(2);
  Required(command, "--extract", (*texts)[0],
           "the extract: degrees of extract times amounts, 0 to 999.99");
  Required(command, "--gallons", (*texts)[1], "the gallons (or litres: 19l), above 0 to 99.99");
  return [texts](Report& report) {
    const Quantity extract = ParseQuantity("--extract", (*texts)[0], Unit::None);
    const Quantity gallons = ParseQuantity("--gallons", (*texts)[1], Unit::Gallons);
    if (extract.value < 0 || !ExtractFits(extract.value)) {
      throw OutOfRange("--extract", extract, "0 to 999.99");
    }
    if (!GallonsFit(gallons.value)) throw OutOfRange("--gallons", gallons, "above 0 to 99.99");
    if (!DesignFits(extract.value, gallons.value)) {
      throw OutOfRange("--gallons", gallons, "in which the extract gives an S.G. up to 1.200");
    }
    report.Input("extract", extract);
    report.Input("gallons", gallons);
    report.Add("sg", "Est. S.G. of Wort", SpecificGravity(extract.value, gallons.value), "#.###");
    const AlcoholBoxFigures box = AlcoholBox(extract.value, gallons.value);
    report.AddShown("final_gravity_points", "F.G. at 75% attenuation", box.finalPoints,
                    FinalGravityText(box.finalPoints).substr(2));
    report.Add("alcohol_by_volume", "Alcohol by volume (%)", box.byVolume, "##.##");
    report.Add("alcohol_by_weight", "Alcohol by weight (%)", box.byWeight, "##.##");
  };
}

// --- design: a kept brew design worked out again and printed as its brew sheet.

nlohmann::ordered_json DesignInputs(const KeptDesign& design) {
  nlohmann::ordered_json ingredients = nlohmann::ordered_json::array();
  for (const KeptIngredient& entry : design.ingredients) {
    ingredients.push_back({{"kind", platform::Cp437ToUtf8(entry.kind)},
                           {"name", platform::Cp437ToUtf8(entry.name)},
                           {"degrees", entry.degrees},
                           {"amount", entry.amount},
                           {"colour", entry.colour}});
  }
  nlohmann::ordered_json adjustments = nlohmann::ordered_json::array();
  for (const KeptAdjustment& step : design.adjustments) {
    adjustments.push_back({{"adjust", step.length ? "length" : "sg"}, {"value", step.value}});
  }
  nlohmann::ordered_json inputs = {{"name", platform::Cp437ToUtf8(design.name)},
                                   {"kept", platform::Cp437ToUtf8(design.kept)},
                                   {"author", platform::Cp437ToUtf8(design.author)},
                                   {"mash", design.mash},
                                   {"sparge", design.sparge},
                                   {"ingredients", ingredients},
                                   {"length", design.length}};
  if (design.shareAsked) inputs["percent_from_grains"] = design.percentFromGrains;
  inputs["boil_gallons"] = design.boilGallons;
  inputs["adjustments"] = adjustments;
  return inputs;
}

// The figures of the brew sheet, labelled as the sheet labels them.
void AddDesignFigures(const KeptDesign& design, Report& report) {
  report.Add("total_extract", "Total Extract", design.grainExtract, "###.##");
  report.Add("wort_sg", "Est. S.G. of Wort", SpecificGravity(design.grainExtract, design.length),
             "#.###");
  if (design.shareAsked) {
    report.Add("grain_share", "Total from grains given (%)", design.grainShare, "###");
    report.Add("sugar", "Sugar", design.sugarTotal, "###.##");
    report.Add("sugar_target", "Sugar target", design.sugarTarget, "###.##");
  }
  report.Add("boil_extract", "Boil extract", design.currentExtract, "###.##");
  report.Add("boil_sg", "Boil S.G.", SpecificGravity(design.currentExtract, design.boilGallons),
             "#.###");
  for (size_t k = 0; k < design.adjustments.size(); ++k) {
    const std::string key = "adjustment" + std::to_string(k + 1);
    const std::string label = "Adjustment " + std::to_string(k + 1);
    report.Add(key + "_gallons", label + " gallons", design.adjustments[k].gallons, "##.##");
    report.Add(key + "_sg", label + " S.G.", design.adjustments[k].gravity, "#.###");
  }
  report.Add("final_gallons", "Final gallons", design.currentGallons, "##.##");
  report.Add("sg", "S.G.", design.gravity, "#.###");
  const AlcoholBoxFigures box = AlcoholBox(design.currentExtract, design.currentGallons);
  report.Add("alcohol_by_volume", "Alcohol by volume (%)", box.byVolume, "##.##");
  report.Add("alcohol_by_weight", "Alcohol by weight (%)", box.byWeight, "##.##");
  report.Add("colour_srm", "Colour (SRM)", ColourSrm(design), "###.#");
  report.Add("colour_ebc", "Colour (EBC)", ColourEbc(design), "###.#");
}

CommandRun SetUpDesign(CLI::App& command) {
  Texts texts = MakeTexts(1);
  command
      .add_option("FILE", (*texts)[0],
                  "a design kept with F2 on the brew design: NAME.json in designs/ of the "
                  "user's data directory")
      ->required()
      ->type_name("");
  return [texts](Report& report) {
    const std::string& path = (*texts)[0];
    KeptDesign design = ReadKeptDesign(path);
    ComputeFigures(design);
    // Only a file changed by hand can hold a design the screen would not have taken.
    if (!DesignFits(design.grainExtract, design.length) ||
        !DesignFits(design.currentExtract, design.boilGallons) ||
        !DesignFits(design.currentExtract, design.currentGallons)) {
      throw DataFileError(path.substr(path.rfind('/') + 1) + " is not a design kept by ZYMARO");
    }
    report.inputs = DesignInputs(design);
    report.FileAt(path);
    AddDesignFigures(design, report);
    report.text = BrewSheet(design);
  };
}

// --- ibu and hops-for-ibu: the IBU screen's two modes.

struct Boil {
  std::vector<UtilizationStep> steps;
  float gravity = 0, adjustment = 0, gallons = 0;
};

// The texts of the bitterness commands' options.
struct HopTexts {
  std::string gravity, gallons, level;
  std::vector<std::string> hops;
};
using HopOptions = std::shared_ptr<HopTexts>;

void SetUpBoil(CLI::App& command, HopTexts& texts) {
  Required(command, "--sg", texts.gravity,
           "the specific gravity at the boil, " + Plain(kLeastBoilGravity) + " to " +
               Plain(kMostBoilGravity));
  Required(command, "--gallons", texts.gallons,
           "the final length in gallons (or litres: 19l), " + Plain(kLeastIbuGallons) + " to " +
               Plain(kMostIbuGallons));
  command.add_option("--hop", texts.hops, "")->required()->type_name("HOP");
}

Boil TakeBoil(Report& report, const HopTexts& texts) {
  Boil boil;
  boil.gravity =
      Take(report, "--sg", texts.gravity, Unit::None, kLeastBoilGravity, kMostBoilGravity).value;
  boil.gallons = Take(report, "--gallons", texts.gallons, Unit::Gallons, kLeastIbuGallons,
                      kMostIbuGallons, " gal")
                     .value;
  boil.adjustment = GravityAdjustment(boil.gravity);
  int16_t rows = 0;
  ReadUtilizationTable(rows, boil.steps);
  report.File("HOPSUTIL.DAT");
  if (rows == 0) throw CommandError{kOutOfRange, "no utilization rows in HOPSUTIL.DAT"};
  return boil;
}

// The boil time of a hop, 0 (or DH) for a dry hop, with its utilization.
void TakeMinutes(const Boil& boil, const std::string& text, IbuHop& hop) {
  const std::string minutes = UpperCase(text) == "DH" ? "0" : text;
  const Quantity given{text, WholeNumber("--hop minutes", minutes)};
  CheckRange("--hop minutes", given, 0, kMostBoilMinutes);
  hop.minutes = Cint(given.value);
  LookupUtilization(boil.steps, hop.minutes, hop.utilization);
}

std::vector<IbuHop> IbuHops(const std::vector<HopOption>& given) {
  std::vector<IbuHop> hops(given.size());
  for (size_t k = 1; k < given.size(); ++k) {
    hops[k].name = given[k].name;
    hops[k].aau = given[k].aau;
  }
  return hops;
}

CommandRun SetUpIbu(CLI::App& command) {
  auto texts = std::make_shared<HopTexts>();
  SetUpBoil(command, *texts);
  command.get_option("--hop")->description(
      "a hop: alpha acid or variety, ounces (or 28g) up to " + Plain(kMostIbuOunces) +
      ", boil minutes up to " + std::to_string(kMostBoilMinutes) + " (0 or DH: dry hopped)");
  return [texts](Report& report) {
    const Boil boil = TakeBoil(report, *texts);
    const std::vector<HopOption> given = ParseHops(texts->hops, 2, 2, false, report);
    std::vector<IbuHop> hops = IbuHops(given);
    for (size_t k = 1; k < hops.size(); ++k) {
      const Quantity ounces = ParseQuantity("--hop ounces", given[k].rest[0], Unit::Ounces);
      CheckRange("--hop ounces", ounces, 0, kMostIbuOunces, " oz");
      hops[k].ounces = ounces.value;
      TakeMinutes(boil, given[k].rest[1], hops[k]);
      AddHopInput(report, given[k], {{"ounces", hops[k].ounces}, {"minutes", hops[k].minutes}});
    }
    const float total = IbuOfHops(hops, boil.adjustment, boil.gallons);
    if (!FitsPicture("###.##", total)) {
      throw CommandError{kOutOfRange, "the bitterness comes to more than 999.99 IBU"};
    }
    for (size_t k = 1; k < hops.size(); ++k) {
      const std::string key = "hop" + std::to_string(k);
      report.Add(key + "_utilization", HopLabel(k, given[k]) + " utilization", hops[k].utilization,
                 ".###");
      report.Add(key + "_ibu", HopLabel(k, given[k]) + " IBU", hops[k].ibu, "###.##");
    }
    report.Add("ibu", "Estimated IBU for batch", total, "###.##");
  };
}

CommandRun SetUpHopsForIbu(CLI::App& command) {
  auto texts = std::make_shared<HopTexts>();
  SetUpBoil(command, *texts);
  Required(command, "--ibu", texts->level, "the desired IBU level, 0 to " + Plain(kMostIbuShare));
  command.get_option("--hop")->description(
      "a hop: alpha acid or variety, boil minutes, and with more than one hop its share of "
      "the IBU");
  return [texts](Report& report) {
    const Boil boil = TakeBoil(report, *texts);
    const float ibu = Take(report, "--ibu", texts->level, Unit::None, 0, kMostIbuShare).value;
    const std::vector<HopOption> given = ParseHops(texts->hops, 1, 2, true, report);
    std::vector<IbuHop> hops = IbuHops(given);
    float sum = 0;
    for (size_t k = 1; k < hops.size(); ++k) {
      TakeMinutes(boil, given[k].rest[0], hops[k]);
      const bool alone = hops.size() == 2;
      if (alone != (given[k].rest.size() == 1)) {
        throw CommandError{kUsage, alone ? "one hop takes the whole IBU: give it no share"
                                         : "every hop needs its share of the IBU"};
      }
      hops[k].ibu = alone ? ibu : Number("--hop share", given[k].rest[1]);
      CheckRange("--hop share", {alone ? texts->level : given[k].rest[1], hops[k].ibu}, 0,
                 kMostIbuShare);
      sum = sum + hops[k].ibu;
      AddHopInput(report, given[k], {{"minutes", hops[k].minutes}, {"share", hops[k].ibu}});
    }
    if (AnyDryHop(hops)) {
      throw CommandError{kOutOfRange, "a dry hop, or one of utilization 0, adds no bitterness"};
    }
    if (!SharesAddUp(sum, ibu)) {
      throw CommandError{kOutOfRange,
                         "the shares add up to " + Plain(sum) + ", not to --ibu " + texts->level};
    }
    OuncesOfHops(hops, boil.adjustment, boil.gallons);
    for (size_t k = 1; k < hops.size(); ++k) {
      if (!FitsPicture("###.##", hops[k].ounces)) {
        throw CommandError{kOutOfRange, "the amounts come to more than 999.99 oz."};
      }
    }
    for (size_t k = 1; k < hops.size(); ++k) {
      const std::string key = "hop" + std::to_string(k);
      report.Add(key + "_utilization", HopLabel(k, given[k]) + " utilization", hops[k].utilization,
                 ".###");
      report.Add(key + "_ounces", HopLabel(k, given[k]) + " ounces", hops[k].ounces, "###.##");
    }
  };
}

// --- hbu: the HBU screen's three modes.

// The hops' second field: ounces, or in "Hops" mode the percentage of the batch's HBU (one
// hop alone takes 100 when none is given).
void TakeHbuAmounts(const std::vector<HopOption>& given, HbuMode mode, std::vector<HbuHop>& hops,
                    Report& report) {
  int16_t sum = 0;
  for (size_t k = 1; k < hops.size(); ++k) {
    const std::vector<std::string>& rest = given[k].rest;
    if (mode == HbuMode::Hops) {
      const std::string text = rest.empty() && hops.size() == 2 ? "100" : rest.at(0);
      const Quantity share{text, WholeNumber("--hop percentage", text)};
      CheckRange("--hop percentage", share, 0, 100);
      hops[k].percentage = Cint(share.value);
      sum = static_cast<int16_t>(sum + hops[k].percentage);
      AddHopInput(report, given[k], {{"percentage", hops[k].percentage}});
    } else {
      if (rest.empty()) throw CommandError{kUsage, "--hop " + given[k].name + ": no ounces"};
      const Quantity ounces = ParseQuantity("--hop ounces", rest[0], Unit::Ounces);
      CheckRange("--hop ounces", ounces, 0, kMostHbuOunces, " oz");
      hops[k].ounces = ounces.value;
      AddHopInput(report, given[k], {{"ounces", hops[k].ounces}});
    }
  }
  if (mode == HbuMode::Hops && sum != 100) {
    throw CommandError{kOutOfRange,
                       "the percentages add up to " + std::to_string(sum) + ", not to 100"};
  }
}

CommandRun SetUpHbu(CLI::App& command) {
  auto texts = std::make_shared<HopTexts>();
  texts->gallons = texts->level = "0";
  command
      .add_option("--gallons", texts->gallons,
                  "the batch size (or litres: 19l) up to " + Plain(kMostHbuGallons) +
                      "; none or 0 to work it out")
      ->type_name("VALUE");
  command
      .add_option("--hbu", texts->level,
                  "the batch's HBU per gallon up to " + Plain(kMostHbuPerGallon) +
                      "; none or 0 to work it out")
      ->type_name("VALUE");
  command
      .add_option("--hop", texts->hops,
                  "a hop: alpha acid or variety, then ounces (or 28g) up to " +
                      Plain(kMostHbuOunces) +
                      ", or with both --gallons and --hbu its percentage of the HBU")
      ->required()
      ->type_name("HOP");
  return [texts](Report& report) {
    float size =
        Take(report, "--gallons", texts->gallons, Unit::Gallons, 0, kMostHbuGallons, " gal").value;
    const float batchHbu =
        Take(report, "--hbu", texts->level, Unit::None, 0, kMostHbuPerGallon).value;
    const HbuMode mode = HbuModeFor(size, batchHbu);
    if (mode == HbuMode::None) throw CommandError{kUsage, "give --gallons, --hbu or both"};
    const std::vector<HopOption> given =
        ParseHops(texts->hops, 0, 1, mode == HbuMode::Hops, report);
    std::vector<HbuHop> hops(given.size());
    for (size_t k = 1; k < hops.size(); ++k) {
      hops[k].name = given[k].name;
      hops[k].aau = given[k].aau;
    }
    TakeHbuAmounts(given, mode, hops, report);
    if (mode == HbuMode::Hops) OuncesForPercentages(hops, size, batchHbu);
    if (mode == HbuMode::Size) size = SizeForHbu(hops, batchHbu);
    if (!(size > 0)) {
      throw CommandError{kOutOfRange, "hops without alpha acid give no HBU, so no batch size"};
    }
    std::vector<float> hbu;
    const float total = HbuSummary(hops, size, hbu);
    if (!SummaryFits(hops, size, hbu, total)) {
      throw CommandError{kOutOfRange, "the figures are too large for the summary"};
    }
    for (size_t k = 1; k < hops.size(); ++k) {
      const std::string key = "hop" + std::to_string(k);
      report.Add(key + "_ounces", HopLabel(k, given[k]) + " ounces", hops[k].ounces, "##.#");
      report.Add(key + "_hbu", HopLabel(k, given[k]) + " HBU", hbu[k], "###.#");
    }
    report.Add("hbu", "Total HBU", total, "###.#");
    report.Add("gallons", "Length (Gallons)", size, "##.#");
  };
}

// --- alcohol and convert: the calculations menu's alcohol and conversions.

CommandRun SetUpAlcohol(CLI::App& command) {
  Texts texts = MakeTexts(2);
  Required(command, "--og", (*texts)[0], "the original gravity, 1.000 to 1.200");
  command
      .add_option("--fg", (*texts)[1],
                  "the final gravity, up to the original; none for 75% attenuation")
      ->type_name("VALUE");
  return [texts](Report& report) {
    const float original =
        Take(report, "--og", (*texts)[0], Unit::None, kLowestGravity, kHighestGravity).value;
    const float final =
        (*texts)[1].empty()
            ? AssumedFinalGravity(original)
            : Take(report, "--fg", (*texts)[1], Unit::None, kLowestFinalGravity, original).value;
    const float byVolume = AlcoholFromGravities(original, final);
    report.Add("final_gravity", "F.G.", final, "#.###");
    report.AddShown("alcohol_by_volume", "Alcohol by Volume (%)", byVolume, ValueText(byVolume));
    const float byWeight = WeightFromVolume(byVolume);
    report.AddShown("alcohol_by_weight", "Alcohol by Weight (%)", byWeight, ValueText(byWeight));
  };
}

CommandRun SetUpConvert(CLI::App& command) {
  Texts texts = MakeTexts(4);
  static const char* const kOptions[] = {"--abv", "--abw", "--fahrenheit", "--celsius"};
  static const char* const kHelp[] = {
      "percent alcohol by volume to percent by weight", "percent by weight to percent by volume",
      "degrees Fahrenheit to Celsius", "degrees Celsius to Fahrenheit"};
  CLI::Option_group* group = command.add_option_group("conversion", "one of them");
  for (size_t i = 0; i < 4; ++i) {
    group->add_option(kOptions[i], (*texts)[i], kHelp[i])->type_name("VALUE");
  }
  group->require_option(1);
  return [texts](Report& report) {
    size_t i = 0;
    while ((*texts)[i].empty()) ++i;
    const bool alcohol = i < 2;
    const float low = alcohol ? kSmallestPercent : -kLargestDegrees;
    const float high = alcohol ? kLargestPercent : kLargestDegrees;
    const float value = Take(report, kOptions[i], (*texts)[i], Unit::None, low, high).value;
    switch (i) {
      case 0:
        report.AddShown("alcohol_by_weight", "% by Weight", WeightFromVolume(value),
                        ValueText(WeightFromVolume(value)));
        break;
      case 1:
        report.AddShown("alcohol_by_volume", "% by Volume", VolumeFromWeight(value),
                        ValueText(VolumeFromWeight(value)));
        break;
      case 2:
        report.AddShown("celsius", "Celsius", CelsiusFromFahrenheit(value),
                        ShortValueText(CelsiusFromFahrenheit(value)));
        break;
      default:
        report.AddShown("fahrenheit", "Fahrenheit", FahrenheitFromCelsius(value),
                        ShortValueText(FahrenheitFromCelsius(value)));
    }
  };
}

// --- correct, flavour-peak and keg.

CommandRun SetUpCorrect(CLI::App& command) {
  Texts texts = MakeTexts(2);
  Required(command, "--reading", (*texts)[0], "the hydrometer reading, 0.990 to 1.200");
  Required(command, "--temp", (*texts)[1],
           "the sample's temperature in F (or 20C), within TEMPCORR.DAT's");
  return [texts](Report& report) {
    const float reading =
        Take(report, "--reading", (*texts)[0], Unit::None, kLowestReading, kHighestGravity).value;
    int16_t count = 0;
    std::vector<TempCorrRow> table;
    ReadTempCorrTable(count, table);
    report.File("TEMPCORR.DAT");
    if (count == 0) throw CommandError{kOutOfRange, "no corrections in TEMPCORR.DAT"};
    float lowest = 0, highest = 0;
    TempCorrRange(table, count, lowest, highest);
    const float temperature =
        Take(report, "--temp", (*texts)[1], Unit::Fahrenheit, lowest, highest, " F").value;
    const float factor = TempCorrFactor(table, count, temperature);
    report.AddShown("factor", "Correction (gravity points)", factor, NumberText(factor));
    report.Add("corrected", "Corrected reading", CorrectedGravity(reading, factor), "#.###");
  };
}

CommandRun SetUpFlavourPeak(CLI::App& command) {
  Texts texts = MakeTexts(1);
  auto brix = std::make_shared<bool>(false);
  Required(command, "--reading", (*texts)[0],
           "the initial reading: an S.G. above 1.020 up to 1.100, or above 5 up to 25 Brix");
  command.add_flag("--brix", *brix, "the reading is in degrees Brix (above 5 it always is)");
  return [texts, brix](Report& report) {
    const Quantity reading = ParseQuantity("--reading", (*texts)[0], Unit::None);
    if (!FlavorPeakTakes(reading.value)) {
      throw OutOfRange("--reading", reading, "above 1.020 up to 1.100, or above 5 up to 25 Brix");
    }
    report.Input("reading", reading);
    const bool isBrix = *brix || IsBrixReading(reading.value);
    report.inputs["brix"] = isBrix;
    const float gravity = isBrix ? GravityFromBrix(reading.value) : reading.value;
    const float days = FlavorPeakDays(gravity);
    report.Add("sg", "S.G.", gravity, "#.###");
    report.AddShown("days", "Flavor Peak in days", days, NumberText(days));
    report.AddShown("weeks", "Flavor Peak in weeks", FlavorPeakWeeks(days),
                    NumberText(FlavorPeakWeeks(days)));
  };
}

CommandRun SetUpKeg(CLI::App& command) {
  Texts texts = MakeTexts(2);
  Required(command, "--volumes", (*texts)[0], "the volumes of CO2 desired, 1.00 to 4.00");
  Required(command, "--temp", (*texts)[1],
           "the temperature of the batch in F (or 3C), within VOL_CO2.DAT's for the volumes");
  return [texts](Report& report) {
    const float volumes =
        Take(report, "--volumes", (*texts)[0], Unit::None, kLeastVolumes, kMostVolumes).value;
    CarbonationTable coefficients;
    ReadCarbonationTable(coefficients);
    report.File("VOL_CO2.DAT");
    const std::vector<float> temperatures = CarbonationTemperatures(coefficients, volumes);
    if (!TemperaturesRise(temperatures)) {
      throw CommandError{kOutOfRange,
                         "the temperatures in VOL_CO2.DAT do not rise with the "
                         "pressure"};
    }
    const Quantity temperature = ParseQuantity("--temp", (*texts)[1], Unit::Fahrenheit);
    const int16_t t = Cint(temperature.value);
    if (!KegTakesTemperature(temperatures, t)) {
      int16_t lowest = 0, highest = 0;
      KegTemperatureRange(temperatures, lowest, highest);
      throw OutOfRange("--temp", temperature,
                       std::to_string(lowest) + " to " + std::to_string(highest) + " F");
    }
    report.Input("temp", temperature);
    report.AddShown("pressure", "Carbonate the keg to (P.S.I.)", KegPressure(temperatures, t),
                    std::to_string(KegPressure(temperatures, t)));
  };
}

}  // namespace

const std::vector<Command>& Commands() {
  static const std::vector<Command> kCommands = {
      {"sg", "the S.G. of an extract in gallons, and its alcohol, as the brew design", SetUpSg},
      {"design", "a kept brew design worked out again and printed as its brew sheet", SetUpDesign},
      {"ibu", "the IBU of hop additions", SetUpIbu},
      {"hops-for-ibu", "the ounces of hops for a desired IBU and its shares", SetUpHopsForIbu},
      {"hbu", "HBU per gallon, the ounces for it, or the batch size", SetUpHbu},
      {"alcohol", "alcohol by volume and weight from the O.G. and the F.G.", SetUpAlcohol},
      {"convert", "percent alcohol by weight and by volume, and degrees C and F", SetUpConvert},
      {"correct", "a hydrometer reading corrected for its temperature", SetUpCorrect},
      {"flavour-peak", "the days and weeks to the flavour peak", SetUpFlavourPeak},
      {"keg", "the pressure to carbonate a keg with bottled CO2", SetUpKeg},
  };
  return kCommands;
}

}  // namespace calc
