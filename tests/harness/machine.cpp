#include "harness/machine.h"

#include <map>

#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "platform/terminalmap.h"
#include "screen/screen.h"
#include "shell/main10.h"

namespace {

const std::map<std::string, std::string>& KeyNames() {
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> table = {
        {"Enter", std::string(1, kKeyEnter)}, {"Esc", std::string(1, kKeyEsc)},
        {"Tab", std::string(1, kKeyTab)},     {"Backspace", std::string(1, kKeyBackspace)},
        {"Space", std::string(1, kKeySpace)}, {"ShiftTab", ExtendedKey(kScanShiftTab)},
        {"Home", ExtendedKey(kScanHome)},     {"Up", ExtendedKey(kScanUp)},
        {"PgUp", ExtendedKey(kScanPgUp)},     {"Left", ExtendedKey(kScanLeft)},
        {"Right", ExtendedKey(kScanRight)},   {"End", ExtendedKey(kScanEnd)},
        {"Down", ExtendedKey(kScanDown)},     {"PgDn", ExtendedKey(kScanPgDn)},
        {"Ins", ExtendedKey(kScanIns)},       {"Del", ExtendedKey(kScanDel)}};
    for (int f = 1; f <= 10; ++f)
      table[std::string("F").append(std::to_string(f))] = ExtendedKey(kScanF1 + f - 1);
    return table;
  }();
  return names;
}

platform::InputEvent KeyEvent(const std::string& key, bool alt = false) {
  platform::InputEvent event;
  event.kind = platform::InputEvent::Key;
  event.key = key;
  event.alt = alt;
  return event;
}

platform::InputEvent MouseEvent(int code, int row, int column, bool release) {
  platform::InputEvent event;
  event.kind = platform::InputEvent::Mouse;
  event.mouse = {code, static_cast<int16_t>(column), static_cast<int16_t>(row), release};
  return event;
}

size_t CellOffset(int row, int column) {
  return static_cast<size_t>(((row - 1) * platform::kColumns + (column - 1)) * 2);
}

}  // namespace

std::string fixture(const std::string& name) {
  return std::string(ZYMARO_FIXTURE_DIR) + "/" + name;
}

Machine::Machine(MachineConfig config) {
  platform::HeadlessConfig headless;
  headless.rows = config.rows;
  headless.adapter = config.adapter;
  headless.colours = config.colours;
  headless.mouse = config.mouse;
  headless.dataDir = config.dataDir;
  headless.userDataDir = config.userDataDir;
  headless.programDataDir = config.programDataDir;
  headless.commandTail = config.commandTail;
  headless.timeOfDay = config.timeOfDay;
  backend_ = std::make_unique<platform::HeadlessBackend>(headless);
  platform::InstallBackend(backend_.get());
  ResetProgramState();
  if (config.prepareScreen) {
    // The state start-up leaves, so a test can run one screen on its own.
    AdapterType = config.adapter;
    ColorMode = config.adapter > 1 && config.colours ? 1 : 0;
    SetDisplayMode(config.rows >= 50 ? 50 : config.rows >= 43 ? 43 : 25);
    SetColorScheme();
    SetUpMouse();
  }
}

Machine::~Machine() { platform::InstallBackend(nullptr); }

Machine& Machine::key(const std::string& name) {
  const auto& names = KeyNames();
  if (const auto found = names.find(name); found != names.end()) {
    backend_->Script(KeyEvent(found->second));
  } else if (std::string key; name.size() == 5 && name.starts_with("Alt+") &&
                              platform::PcKeyForAltCharacter(static_cast<uint8_t>(name[4]), key)) {
    backend_->Script(KeyEvent(key, true));
  } else {
    type(name);
  }
  return *this;
}

Machine& Machine::type(const std::string& text) {
  for (const char c : platform::Utf8ToCp437(text)) backend_->Script(KeyEvent(std::string(1, c)));
  return *this;
}

Machine& Machine::press(int row, int column, Button button) {
  heldButtons_ |= 1 << static_cast<int>(button);
  backend_->Script(MouseEvent(static_cast<int>(button), row, column, false));
  return *this;
}

Machine& Machine::release(int row, int column, Button button) {
  heldButtons_ &= ~(1 << static_cast<int>(button));
  backend_->Script(MouseEvent(static_cast<int>(button), row, column, true));
  return *this;
}

Machine& Machine::click(int row, int column, Button button) {
  return press(row, column, button).release(row, column, button);
}

Machine& Machine::move(int row, int column) {
  int code = 35;  // motion, no button
  for (int button = 0; button < 3; ++button) {
    if ((heldButtons_ & (1 << button)) != 0) {
      code = 32 + button;
      break;
    }
  }
  backend_->Script(MouseEvent(code, row, column, false));
  return *this;
}

Machine& Machine::wait(double seconds) {
  backend_->ScriptWait(seconds);
  return *this;
}

RunEnd Machine::run(const std::function<void()>& code) {
  try {
    code();
  } catch (const platform::ScriptExhausted&) {
    return RunEnd::Waiting;
  } catch (const platform::ProgramEnd& end) {
    ended_ = true;
    exitStatus_ = end.status;
    return RunEnd::Ended;
  }
  return RunEnd::Returned;
}

bool Machine::scriptUsedUp() const { return backend_->ScriptUsedUp(); }

int Machine::rows() const { return platform::VideoRows(); }

int Machine::character(int row, int column) const {
  return platform::VideoMemory()[CellOffset(row, column)];
}

int Machine::attr(int row, int column) const {
  return platform::VideoMemory()[CellOffset(row, column) + 1];
}

std::string Machine::text(int row, int column, int length) const {
  std::string cp437;
  for (int i = 0; i < length; ++i) {
    const int r = row + (column - 1 + i) / platform::kColumns;
    const int c = (column - 1 + i) % platform::kColumns + 1;
    if (r > rows()) break;
    cp437 += static_cast<char>(character(r, c));
  }
  return platform::Cp437ToUtf8(cp437);
}

std::string Machine::row(int row) const { return text(row, 1, platform::kColumns); }

std::string Machine::screen() const {
  std::string all;
  for (int r = 1; r <= rows(); ++r) {
    std::string line = row(r);
    line.erase(line.find_last_not_of(' ') + 1);
    all += line;
    if (r < rows()) all += '\n';
  }
  return all;
}

const platform::TextCursor& Machine::cursor() const { return platform::Cursor(); }
platform::MousePointer Machine::pointer() const { return platform::Pointer(); }
const std::vector<platform::SoundRecord>& Machine::sounds() const { return backend_->Sounds(); }
void Machine::clearSounds() { backend_->ClearSounds(); }
double Machine::now() const { return backend_->Seconds(); }
int Machine::presents() const { return backend_->Presents(); }
int64_t Machine::cellsExamined() const { return backend_->CellsExamined(); }
