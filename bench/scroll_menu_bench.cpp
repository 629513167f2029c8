// The scroll menu over lists of 40, 400 and 4,000 items on the headless machine: the time to
// open one (and leave it with Esc), and the screen cells one step changes, as counters:
// a Down inside the window, a Down that scrolls it by a row, and a PgDn. The terminal's
// side of the same steps is measured by bench/scroll_bytes.sh.
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/mouse.h"
#include "controls/scrlmenu.h"
#include "harness/machine.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {

std::vector<std::string> Items(int count) {
  std::vector<std::string> items(1);
  for (int i = 1; i <= count; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// The list as the glossary shows it: 11 rows at row 5, column 36, 28 wide.
void OpenMenu(std::vector<std::string>& items) {
  std::string heading = "Define";
  int16_t visible = 11, sound = 0, choice = 1;
  ShowPointer(MousePresent);
  ScrollMenu(heading, 5, 36, visible, 28, static_cast<int16_t>(items.size() - 1), items,
             AttrBrightOnGreen, AttrLightRedOnBlack, AttrYellowOnGreen, 4, MousePresent, sound,
             choice);
}

std::vector<uint8_t> Video(const Machine& m) {
  const uint8_t* video = platform::VideoMemory();
  return {video, video + static_cast<size_t>(m.rows()) * platform::kColumns * 2};
}

// The cells that differ between the menu waiting after the keys and after one key more.
int CellsChanged(int count, const std::vector<std::string>& keys, const char* step) {
  std::vector<std::vector<uint8_t>> screens;
  for (const bool stepped : {false, true}) {
    Machine m;
    auto items = Items(count);
    m.wait(0.1);
    for (const auto& key : keys) m.key(key);
    if (stepped) m.key(step);
    if (m.run([&] { OpenMenu(items); }) != RunEnd::Waiting) {
      throw std::logic_error("the scroll menu did not wait");
    }
    screens.push_back(Video(m));
  }
  int changed = 0;
  for (size_t cell = 0; cell < screens[0].size(); cell += 2) {
    changed += std::memcmp(&screens[0][cell], &screens[1][cell], 2) != 0;
  }
  return changed;
}

void BM_ScrollMenuOpen(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto items = Items(count);
  Machine m;
  for (auto _ : state) {
    auto list = items;
    m.wait(0.01).keys("Esc");
    if (m.run([&] { OpenMenu(list); }) != RunEnd::Returned) {
      state.SkipWithError("Esc did not close the scroll menu");
    }
  }
  state.counters["down_cells"] = CellsChanged(count, {}, "Down");
  state.counters["scroll_down_cells"] =
      CellsChanged(count, std::vector<std::string>(10, "Down"), "Down");
  state.counters["pgdn_cells"] = CellsChanged(count, {}, "PgDn");
  state.SetComplexityN(count);
}
BENCHMARK(BM_ScrollMenuOpen)
    ->Arg(40)
    ->Arg(400)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
