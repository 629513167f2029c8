// One Down key at the main menu on the headless machine: how many screen cells it changes
// (the counter cells_changed) and what running start-up, the menu and the key costs. The
// terminal's side of the same key is measured by bench/keystroke_bytes.sh.
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "harness/machine.h"
#include "platform/platform.h"
#include "shell/main10.h"

namespace {

// The video memory once the menu waits, after the keys given.
std::vector<uint8_t> MenuScreen(const char* key) {
  Machine m{{.prepareScreen = false}};
  m.wait(0.5);
  if (key != nullptr) m.keys(key).wait(0.5);
  if (m.run(RunProgram) != RunEnd::Waiting) throw std::logic_error("the main menu did not wait");
  const uint8_t* video = platform::VideoMemory();
  return {video, video + static_cast<size_t>(m.rows()) * platform::kColumns * 2};
}

void BM_MainMenuDownKey(benchmark::State& state) {
  const std::vector<uint8_t> before = MenuScreen(nullptr);
  std::vector<uint8_t> after;
  for (auto _ : state) {
    after = MenuScreen("Down");
    benchmark::DoNotOptimize(after.data());
  }
  int changed = 0;
  for (size_t cell = 0; cell < before.size(); cell += 2) {
    changed += std::memcmp(&before[cell], &after[cell], 2) != 0;
  }
  state.counters["cells_changed"] = changed;
}
BENCHMARK(BM_MainMenuDownKey)->Unit(benchmark::kMillisecond);

}  // namespace
