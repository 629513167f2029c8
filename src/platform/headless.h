// The headless machine: a display in memory, scripted keys and mouse reports on a virtual
// clock, and a speaker that records what it was asked to play. Tests and benchmarks run
// the program on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// Thrown out of the program when the script is used up and the program waits for input.
struct ScriptExhausted {};

struct HeadlessConfig {
  int16_t rows = 25;               // rows the display has
  int16_t adapter = 4;             // display class DetectAdapter reports
  bool colours = true;             // whether the display shows colours
  bool mouse = true;               // whether a mouse driver answers
  std::string dataDir;             // the current directory, where data files are looked for first
  std::string userDataDir;         // then the user's data directory ("" none)
  std::string programDataDir;      // and last the program's own ("" none)
  std::string commandTail;         // as typed, before upper-casing
  double timeOfDay = 12 * 3600.0;  // seconds since midnight when the machine starts
};

struct SoundRecord {
  SoundRequest request;
  double at = 0;  // virtual seconds since the machine started
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessConfig config);

  // Queues an event at the script's current time.
  void Script(const InputEvent& event);
  // Moves the script's time on: later events arrive this much later.
  void ScriptWait(double seconds);
  bool ScriptUsedUp() const;

  const std::vector<SoundRecord>& Sounds() const { return sounds_; }
  void ClearSounds() { sounds_.clear(); }
  int Presents() const { return presents_; }
  // The cells the presents looked at: those of the rows each found changed.
  int64_t CellsExamined() const { return cellsExamined_; }
  double Seconds() const { return static_cast<double>(now_) / kCountsPerSecond; }

  int16_t DisplayRows() override { return config_.rows; }
  int16_t DisplayClass() override { return config_.adapter; }
  bool ShowsColours() override { return config_.colours; }
  bool MouseAvailable() override { return config_.mouse; }
  void Present(const Frame& frame) override;
  bool WaitInput(int64_t deadline, WaitPurpose purpose, InputEvent& event) override;
  int64_t Now() override { return now_; }
  int64_t TimeOfDayCounts() override;
  void Speaker(const SoundRequest& sound) override;
  std::vector<std::string> DataSearchPath() override;
  std::string UserDataDirectory() override { return config_.userDataDir; }
  std::string CommandTail() override { return config_.commandTail; }

 private:
  struct Scheduled {
    int64_t at;
    InputEvent event;
  };
  HeadlessConfig config_;
  std::vector<Scheduled> script_;
  size_t next_ = 0;
  int64_t scriptTime_ = 0;
  int64_t lastActivity_ = 0;
  int64_t now_ = 0;
  int emptyPolls_ = 0;  // polls in a row that found nothing while the clock stood still
  int presents_ = 0;
  int64_t cellsExamined_ = 0;
  std::vector<SoundRecord> sounds_;
};

}  // namespace platform
