#include "extract/dext10_keep.h"

#include <algorithm>
#include <ctime>

#include "controls/scrlmenu.h"
#include "core/basic.h"
#include "core/listinput.h"
#include "core/listoutput.h"
#include "platform/cp437.h"
#include "platform/datawrite.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "shell/help.h"
#include "shell/helpers.h"

namespace {

const std::string kHint = " F2 Keep this design ";
constexpr int16_t kHintColumn = 48;  // the hint ends left of the bouncing arrow
constexpr int16_t kNameWidth = 26;
// The name and the colour fields, after their labels.
constexpr int16_t kNameColumn = 36, kColourColumn = 66;

// The time now as BeerJSON writes a date and time.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

bool Exists(const std::string& path) {
  std::string bytes;
  return platform::ReadFileAtPath(path, bytes).status != platform::DataFileRead::NotFound;
}

std::string FileName(const std::string& name, const std::string& extension) {
  return platform::Cp437ToUtf8(name) + extension;
}

std::string ColourFileText(const std::vector<ColourEntry>& table, int16_t count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += ListRecord({ListString(table[i].name), ListNumber(table[i].lovibond)});
  }
  return text;
}

// Asks the colour of every ingredient the table lacks, once: each answer goes into the
// user's copy of the table. False when the brewer leaves a field empty or the table cannot
// be read or written.
bool FindColours(KeptDesign& design, int16_t row) {
  int16_t count = 0;
  std::vector<ColourEntry> table;
  if (!ReadOrShowError([&] { ReadColourTable(count, table); })) return false;
  for (KeptIngredient& entry : design.ingredients) {
    const auto found = std::find_if(table.begin() + 1, table.end(), [&](const ColourEntry& known) {
      return known.name == entry.name;
    });
    if (found != table.end()) {
      entry.colour = found->lovibond;
      continue;
    }
    const std::string label =
        "Colour (" + std::string(1, glyph::kDegree) + "L) of " + entry.name + " =";
    FastPrint(label, row, static_cast<int16_t>(kColourColumn - 1 - label.size()), AttrBrightOnBlue);
    const bool given = AskValue(row, kColourColumn, 5, 0, kDarkestColour, entry.colour);
    ClearArea(row, row, kWorkLeft, kWorkRight);
    if (!given) return false;
    table.push_back({entry.name, entry.colour});
    ++count;
    std::string error;
    if (!platform::WriteDataFile("COLOR.DAT", ColourFileText(table, count), error)) {
      ShowErrorBox(error, "");
      return false;
    }
  }
  return true;
}

// The name the design is first offered under: its first grain or extract and its S.G.
std::string SuggestedName(const KeptDesign& design) {
  std::string first;
  for (const KeptIngredient& entry : design.ingredients) {
    if (entry.kind != "S") {
      first = entry.name;
      break;
    }
  }
  const std::string gravity = TrimLeft(FormatUsing("#.###", design.gravity));
  return first.substr(0, kNameWidth - gravity.size() - 1) + " " + gravity;
}

// Asks whether to replace the design kept under the name, in a box that, however long the
// name, ends with its shadow inside the work area.
bool AgreesToReplace(const std::string& name) {
  const std::string line1 = " " + name + " is kept already. ";
  const auto width = static_cast<int16_t>(std::max<size_t>(25, line1.size()));
  const auto left = std::min<int16_t>(37, static_cast<int16_t>(kWorkRight - 4 - width));
  return AskChoice(static_cast<int16_t>(ScreenRows - 7), left, line1, " Replace it? ", "< No >",
                   "< Yes >") == 2;
}

// Asks the design's name until it is one a design can be kept under and, when a design of
// that name is kept already, the brewer agrees to replace it; false when he leaves with Esc.
bool AskName(KeptDesign& design, int16_t row) {
  FastPrint("Keep it as =", row, static_cast<int16_t>(kNameColumn - 13), AttrBrightOnBlue);
  std::string text = SuggestedName(design);
  for (;;) {
    std::string exitKey;
    text = EditField(row, kNameColumn, kNameWidth, "x", text, 0, exitKey);
    if (exitKey == std::string(1, kKeyEsc)) return false;
    if (exitKey == std::string(1, static_cast<char>(kScanF1))) {
      ShowHelp("KEPT DESIGNS");
      std::string title = kDesignTitle;  // the help page put its own title up
      TitleBar(title);
      continue;
    }
    const std::string name = Trim(text);
    const std::string problem = DesignNameProblem(name);
    if (!problem.empty()) {
      ShowErrorBox(problem, "");
      continue;
    }
    if (Exists(platform::UserFolderPath(kDesignFolder, FileName(name, ".json"))) &&
        !AgreesToReplace(name)) {
      continue;
    }
    design.name = name;
    return true;
  }
}

// Says where the files went, the folder cut from the left when it is too long for the box to
// stand, shadow and all, inside the work area.
void ShowKept(const KeptDesign& design) {
  constexpr size_t kLongestFolder = 43;
  std::string folder = platform::Utf8ToCp437(platform::UserFolderPath(kDesignFolder, ""));
  if (folder.size() > kLongestFolder) {
    folder = "..." + folder.substr(folder.size() - (kLongestFolder - 3));
  }
  const std::string line1 = " Kept in " + folder + " ";
  const std::string line2 = " as " + design.name + ".json and .txt ";
  const size_t width = std::max(line1.size(), line2.size());
  InfoBox(static_cast<int16_t>(ScreenRows - 7), static_cast<int16_t>(kWorkCentre - (width + 1) / 2),
          line1, line2);
}

void Keep(KeptDesign& design, int16_t row) {
  if (platform::UserFolderPath(kDesignFolder, "").empty()) {
    ShowErrorBox("Cannot keep the design: no user data directory", "");
    return;
  }
  design.kept = Now();
  design.author = platform::Utf8ToCp437(platform::UserName());
  if (design.author.empty()) design.author = "ZYMARO brewer";
  const bool named = FindColours(design, row + 1) && AskName(design, row);
  ClearArea(row, static_cast<int16_t>(row + 1), kWorkLeft, kWorkRight);
  if (!named) return;
  std::string error;
  if (!platform::WriteUserFolderFile(kDesignFolder, FileName(design.name, ".json"),
                                     BeerJson(design), error) ||
      !platform::WriteUserFolderFile(kDesignFolder, FileName(design.name, ".txt"),
                                     BrewSheet(design), error)) {
    ShowErrorMessage(error);
    return;
  }
  ShowKept(design);
}

// A kept design as the list of them shows it, and its file.
struct KeptFile {
  std::string path;
  std::string kept;  // when it was kept; "" when the file cannot be read
  std::string line;
};

std::vector<KeptFile> KeptFiles() {
  std::vector<KeptFile> files;
  for (const std::string& name : platform::UserFolderFiles(kDesignFolder, ".json")) {
    KeptFile file{platform::UserFolderPath(kDesignFolder, name), "", ""};
    std::string title = platform::Utf8ToCp437(name.substr(0, name.size() - 5));
    std::string figures = "  (not readable)";
    try {
      const KeptDesign design = ReadKeptDesign(file.path);
      title = design.name;
      file.kept = design.kept;
      figures = "  " + FormatUsing("#.###", design.gravity) + "  " + design.kept.substr(0, 10);
    } catch (const DataFileError&) {
    }
    title.resize(kNameWidth, ' ');
    file.line = title + figures;
    files.push_back(file);
  }
  std::sort(files.begin(), files.end(),
            [](const KeptFile& a, const KeptFile& b) { return a.kept > b.kept; });
  return files;
}

// The kept designs, newest first, in a scroll menu; true with the one chosen read.
bool OpenKept(KeptDesign& kept) {
  const std::vector<KeptFile> files = KeptFiles();
  std::vector<std::string> lines(files.size() + 1);
  for (size_t i = 0; i < files.size(); ++i) lines[i + 1] = files[i].line;
  std::string heading = "Kept designs";
  const auto count = static_cast<int16_t>(files.size());
  int16_t visible = std::min<int16_t>(count, static_cast<int16_t>(ScreenRows - 13));
  int16_t sound = 0, choice = 1;
  MouseCursor(kMouseShow, MousePresent);
  ScrollMenu(heading, 5, 26, visible, 50, count, lines, AttrBrightOnGreen, AttrLightRedOnBlack,
             AttrYellowOnGreen, 4, MousePresent, sound, choice);
  MouseCursor(kMouseHide, MousePresent);
  if (choice == 0) return false;
  return ReadOrShowError([&] { kept = ReadKeptDesign(files[choice - 1].path); });
}

}  // namespace

void ReadColourTable(int16_t& count, std::vector<ColourEntry>& table) {
  ReadTableFile("COLOR.DAT", 0, count, table, [](ListFile& file, ColourEntry& entry) {
    entry.name = ReadString(file);
    entry.lovibond = ReadNumberWithin(file, "Colour", 0, kDarkestColour);
  });
}

std::string DesignNameProblem(const std::string& name) {
  if (name.empty()) return "A design needs a name.";
  if (name.find('"') != std::string::npos) return "A name cannot hold a double quote.";
  if (name.find('/') != std::string::npos) return "A name cannot hold a slash.";
  if (name.front() == '.') return "A name cannot begin with a point.";
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || c == 127;
  });
  if (control) return "A name cannot hold a control character.";
  return "";
}

void WaitOrKeep(KeptDesign& design, int16_t questionRow) {
  const auto row = static_cast<int16_t>(ScreenRows - 1);
  FastPrint(kHint, row, kHintColumn, AttrBrightOnCyan);
  const std::string key = WaitPromptKey();
  FastPrint(std::string(kHint.size(), ' '), row, kHintColumn, AttrBrightOnBlue);
  if (key == ExtendedKey(kScanF1 + 1)) Keep(design, questionRow);
}

DesignStart ChooseDesignStart(KeptDesign& kept) {
  if (platform::UserFolderFiles(kDesignFolder, ".json").empty()) return DesignStart::New;
  for (;;) {
    std::string heading = "Brew design";
    std::vector<std::string> items = {"", " New design ", " Open a kept design "};
    int16_t choice = 1;
    AskMenu(heading, 7, 38, 2, 24, items, choice);
    if (choice == 0) return DesignStart::Leave;
    if (choice == 1) return DesignStart::New;
    if (OpenKept(kept)) return DesignStart::Opened;
  }
}
