#include "extract/dext10_design.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/basic.h"
#include "core/listinput.h"
#include "core/listoutput.h"
#include "extract/dext10.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace {

using nlohmann::json;

// The line in the recipe's notes after which the design's own records follow.
const std::string kBlockMark = "[ZYMARO brew design 1]";

bool IsSugar(const KeptIngredient& entry) { return entry.kind == "S"; }
bool IsExtract(const KeptIngredient& entry) { return entry.kind == "X"; }

// A float in the fewest digits that read back to the same float.
std::string Exact(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A text converted line by line, its line ends kept (CP437 has glyphs for CR and LF).
std::string LineWise(const std::string& text,
                     const std::function<std::string(const std::string&)>& convert) {
  std::string converted;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\r' && text[at] != '\n') continue;
    converted += convert(text.substr(start, at - start));
    if (at < text.size()) converted += text[at];
    start = at + 1;
  }
  return converted;
}

std::string Utf8(const std::string& cp437) { return LineWise(cp437, platform::Cp437ToUtf8); }
std::string Cp437(const std::string& utf8) { return LineWise(utf8, platform::Utf8ToCp437); }

float ReadExact(ListFile& file) {
  const std::string text = ReadString(file);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value)) {
    throw DataFileError(file.name + " is not a design kept by ZYMARO");
  }
  return value;
}

std::string Percent(float value) { return TrimLeft(FormatUsing("###", value)) + "%"; }

// The recipe's kind from the kinds chosen: grains and extracts together are a partial mash.
std::string RecipeType(const KeptDesign& design) {
  bool grain = false, extract = false;
  for (const auto& entry : design.ingredients) {
    if (IsExtract(entry)) extract = true;
    if (!IsExtract(entry) && !IsSugar(entry)) grain = true;
  }
  if (grain && extract) return "partial mash";
  return extract ? "extract" : "all grain";
}

std::string FermentableType(const KeptIngredient& entry) {
  if (IsSugar(entry)) return "sugar";
  if (!IsExtract(entry)) return "grain";
  return entry.name.find("Dry") != std::string::npos ? "dry extract" : "extract";
}

// A string member of a JSON object; "" when it is not there or not a string.
std::string StringField(const json& object, const char* key) {
  if (!object.is_object()) return "";
  const auto member = object.find(key);
  return member != object.end() && member->is_string() ? member->get<std::string>() : "";
}

json Measure(const std::string& unit, float value) {
  return {{"unit", unit}, {"value", std::stod(Exact(value))}};
}

// The records of the notes' block: everything needed to run the design again.
std::string DesignRecords(const KeptDesign& design) {
  std::string records = ListRecord({"KEPT", design.kept});
  records += ListRecord({"EFFICIENCY", ListNumber(design.mash), ListNumber(design.sparge)});
  for (const auto& entry : design.ingredients) {
    records += ListRecord({"INGREDIENT", ListString(entry.kind), ListString(entry.name),
                           Exact(entry.degrees), Exact(entry.amount), Exact(entry.colour)});
  }
  records += ListRecord({"LENGTH", Exact(design.length)});
  if (design.shareAsked) records += ListRecord({"SHARE", Exact(design.percentFromGrains)});
  records += ListRecord({"BOIL", Exact(design.boilGallons)});
  for (const auto& step : design.adjustments) {
    records += ListRecord({"ADJUST", step.length ? "LENGTH" : "SG", Exact(step.value),
                           Exact(step.gallons), Exact(step.gravity)});
  }
  records += ListRecord({"FIGURES", Exact(design.grainExtract), Exact(design.sugarTarget),
                         Exact(design.sugarTotal), Exact(design.currentExtract),
                         Exact(design.currentGallons), Exact(design.gravity),
                         ListNumber(design.grainShare)});
  return records;
}

void ReadRecord(ListFile& file, const std::string& key, KeptDesign& design) {
  if (key == "KEPT") {
    design.kept = ReadString(file);
  } else if (key == "EFFICIENCY") {
    design.mash = ReadInteger(file);
    design.sparge = ReadInteger(file);
  } else if (key == "INGREDIENT") {
    KeptIngredient entry;
    entry.kind = ReadString(file);
    entry.name = ReadString(file);
    entry.degrees = ReadExact(file);
    entry.amount = ReadExact(file);
    entry.colour = ReadExact(file);
    design.ingredients.push_back(entry);
  } else if (key == "LENGTH") {
    design.length = ReadExact(file);
  } else if (key == "SHARE") {
    design.shareAsked = true;
    design.percentFromGrains = ReadExact(file);
  } else if (key == "BOIL") {
    design.boilGallons = ReadExact(file);
  } else if (key == "ADJUST") {
    KeptAdjustment step;
    step.length = ReadString(file) == "LENGTH";
    step.value = ReadExact(file);
    step.gallons = ReadExact(file);
    step.gravity = ReadExact(file);
    design.adjustments.push_back(step);
  } else if (key == "FIGURES") {
    design.grainExtract = ReadExact(file);
    design.sugarTarget = ReadExact(file);
    design.sugarTotal = ReadExact(file);
    design.currentExtract = ReadExact(file);
    design.currentGallons = ReadExact(file);
    design.gravity = ReadExact(file);
    design.grainShare = ReadInteger(file);
  } else {
    throw DataFileError(file.name + " is not a design kept by ZYMARO");
  }
}

// A line of the sheet: a label and its value, the value from column 24.
std::string SheetLine(const std::string& label, const std::string& value) {
  return label + std::string(label.size() < 23 ? 23 - label.size() : 1, ' ') + value + "\n";
}

// The name padded to the list's 26 columns and two more.
std::string NameColumn(const std::string& name) {
  return Utf8(name) + std::string(28 - std::min<size_t>(name.size(), 26), ' ');
}

std::string IngredientLines(const KeptDesign& design) {
  std::string text = NameColumn("Ingredient") + " \u00b0Ext.  Amount   Colour\n";
  for (const auto& entry : design.ingredients) {
    text += NameColumn(entry.name) + FormatUsing("###.##", entry.degrees) + "   " +
            FormatUsing("##.##", entry.amount) + "   " + ListNumber(entry.colour) + " \u00b0L, " +
            FermentableType(entry) + "\n";
  }
  return text;
}

std::string AdjustmentLines(const KeptDesign& design) {
  std::string text;
  int number = 0;
  for (const auto& step : design.adjustments) {
    const std::string label = "Adjustment " + std::to_string(++number) + ":";
    text +=
        SheetLine(label, step.length ? "New Total Length = " + FormatUsing("##.##", step.value) +
                                           " gallons, S.G. " + FormatUsing("#.###", step.gravity)
                                     : "New S.G. = " + FormatUsing("#.###", step.value) + ", " +
                                           FormatUsing("##.##", step.gallons) + " gallons");
  }
  return text;
}

}  // namespace

void ComputeFigures(KeptDesign& design) {
  const bool hasSugar = std::any_of(design.ingredients.begin(), design.ingredients.end(), IsSugar);
  const auto extractOf = [&](const KeptIngredient& entry) {
    return IngredientExtract(entry.kind, entry.amount, entry.degrees, design.mash, design.sparge);
  };
  design.grainExtract = 0;
  for (const auto& entry : design.ingredients) {
    if (!IsSugar(entry)) design.grainExtract = design.grainExtract + extractOf(entry);
  }
  const float percent = hasSugar ? design.percentFromGrains : 100;
  design.sugarTarget = hasSugar ? SugarTarget(design.grainExtract, percent) : 0;
  design.currentExtract = design.grainExtract + design.sugarTarget;
  design.sugarTotal = 0;
  // The sugars are asked only when they are to give a share of the extract.
  if (hasSugar && percent != 100) {
    for (const auto& entry : design.ingredients) {
      if (!IsSugar(entry)) continue;
      design.sugarTotal = design.sugarTotal + extractOf(entry);
      design.currentExtract = design.sugarTotal + design.grainExtract;
    }
  }
  design.currentGallons = design.boilGallons;
  design.gravity = SpecificGravity(design.currentExtract, design.currentGallons);
  for (auto& step : design.adjustments) {
    if (step.length) {
      design.currentGallons = step.value;
      design.gravity = LengthGravity(design.currentExtract, design.currentGallons);
    } else {
      design.gravity = step.value;
      design.currentGallons = GravityGallons(design.currentExtract, Cint(step.value * 1000 - 1000));
    }
    step.gallons = design.currentGallons;
    step.gravity = design.gravity;
  }
  design.grainShare = GrainShare(design.grainExtract, design.currentExtract);
}

float PoundsPerUnit(const std::string& name) {
  const size_t per = name.find("per ");
  if (per == std::string::npos || name.find(" lb can", per) == std::string::npos) return 1;
  const float pounds = Val(name.substr(per + 4));
  return pounds > 0 ? pounds : 1;
}

float ColourSrm(const KeptDesign& design) {
  float colourUnits = 0;
  for (const auto& entry : design.ingredients) {
    colourUnits += entry.amount * PoundsPerUnit(entry.name) * entry.colour;
  }
  const float mcu = colourUnits / design.currentGallons;
  return 1.4922f * std::pow(mcu, 0.6859f);
}

float ColourEbc(const KeptDesign& design) { return ColourSrm(design) * 1.97f; }

std::string BeerJson(const KeptDesign& design) {
  json additions = json::array();
  for (const auto& entry : design.ingredients) {
    const float pounds = PoundsPerUnit(entry.name);
    additions.push_back(
        {{"name", Utf8(entry.name)},
         {"type", FermentableType(entry)},
         {"yield", {{"potential", Measure("sg", 1 + entry.degrees / pounds / 1000)}}},
         {"color", Measure("Lovi", entry.colour)},
         {"amount", Measure("lb", entry.amount * pounds)}});
  }
  const float grains = static_cast<float>(design.mash) * design.sparge / 100;
  const AlcoholBoxFigures box = AlcoholBox(design.currentExtract, design.currentGallons);
  const json recipe = {
      {"name", Utf8(design.name)},
      {"type", RecipeType(design)},
      {"author", Utf8(design.author)},
      {"created", design.kept.substr(0, 10)},
      {"batch_size", Measure("gal", design.currentGallons)},
      {"efficiency",
       {{"conversion", Measure("%", design.mash)},
        {"lauter", Measure("%", design.sparge)},
        {"mash", Measure("%", grains)},
        {"brewhouse", Measure("%", grains)}}},
      {"original_gravity", Measure("sg", design.gravity)},
      {"alcohol_by_volume", Measure("%", box.byVolume)},
      {"color_estimate", Measure("SRM", ColourSrm(design))},
      {"ingredients", {{"fermentable_additions", additions}}},
      {"notes", "Designed with ZYMARO's degrees of extract brew design; its brew sheet is " +
                    Utf8(design.name) + ".txt.\r\n" + kBlockMark + "\r\n" +
                    Utf8(DesignRecords(design))}};
  const json document = {{"beerjson", {{"version", 1.0}, {"recipes", json::array({recipe})}}}};
  return document.dump(2) + "\n";
}

KeptDesign ParseKeptDesign(const std::string& name, const std::string& bytes) {
  const std::string notOurs = name + " is not a design kept by ZYMARO";
  const json document = json::parse(bytes, nullptr, false);
  const json* recipe = nullptr;
  try {
    recipe = &document.at("beerjson").at("recipes").at(0);
  } catch (const json::exception&) {
    throw DataFileError(notOurs);
  }
  const std::string notes = StringField(*recipe, "notes");
  const size_t mark = notes.find(kBlockMark);
  if (mark == std::string::npos) throw DataFileError(notOurs);
  KeptDesign design;
  design.name = Cp437(StringField(*recipe, "name"));
  design.author = Cp437(StringField(*recipe, "author"));
  ListFile file = ListFileFromBytes(name, Cp437(notes.substr(mark + kBlockMark.size())));
  try {
    while (!AtEnd(file)) ReadRecord(file, ReadString(file), design);
  } catch (const DataFileError&) {
    throw DataFileError(notOurs);
  }
  if (design.name.empty() || design.ingredients.empty() || design.kept.size() < 19 ||
      !(design.currentGallons > 0)) {
    throw DataFileError(notOurs);
  }
  return design;
}

KeptDesign ReadKeptDesign(const std::string& path) {
  return ParseKeptDesign(path.substr(path.rfind('/') + 1), ReadFileAt(path));
}

std::string BrewSheet(const KeptDesign& design) {
  const AlcoholBoxFigures box = AlcoholBox(design.currentExtract, design.currentGallons);
  std::string sheet = "ZYMARO brew sheet: " + Utf8(design.name) + "\n";
  sheet += "Kept " + design.kept.substr(0, 10) + " at " + design.kept.substr(11, 5) + "\n\n";
  sheet += IngredientLines(design) + "\n";
  sheet += SheetLine("Mashing =", Percent(design.mash));
  sheet += SheetLine("Sparging =", Percent(design.sparge));
  sheet += SheetLine("Total Extract =",
                     FormatUsing("###.##", design.grainExtract) + "  (grains and extracts)");
  sheet += SheetLine("Length (Gallons) =", FormatUsing("##.##", design.length));
  sheet += SheetLine("Est. S.G. of Wort =",
                     FormatUsing("#.###", SpecificGravity(design.grainExtract, design.length)));
  if (design.shareAsked) {
    sheet += SheetLine("Total from grains =", Percent(design.percentFromGrains) + " asked, " +
                                                  Percent(design.grainShare) + " given");
    sheet += SheetLine("Sugar =", FormatUsing("###.##", design.sugarTotal) + "  (target " +
                                      TrimLeft(FormatUsing("###.##", design.sugarTarget)) + ")");
  }
  sheet += SheetLine("Gallons AFTER Boil =", FormatUsing("##.##", design.boilGallons));
  sheet += SheetLine("Boil extract =", FormatUsing("###.##", design.currentExtract));
  sheet +=
      SheetLine("Boil S.G. =",
                FormatUsing("#.###", SpecificGravity(design.currentExtract, design.boilGallons)));
  sheet += AdjustmentLines(design);
  sheet += SheetLine("Final gallons =", FormatUsing("##.##", design.currentGallons));
  sheet += SheetLine("S.G. =", FormatUsing("#.###", design.gravity));
  sheet += SheetLine("Alcohol =", FormatUsing("##.##", box.byVolume) + "% (V) " +
                                      FormatUsing("##.##", box.byWeight) + "% (W)");
  sheet += SheetLine("Colour =", FormatUsing("###.#", ColourSrm(design)) + " SRM " +
                                     FormatUsing("###.#", ColourEbc(design)) + " EBC (Morey)");
  return sheet;
}
