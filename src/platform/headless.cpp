#include "platform/headless.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// With the script used up, this much waiting for input ends the run.
constexpr int64_t kIdleLimit = kCountsPerSecond;
// A run that goes on this long in virtual time is stuck.
constexpr int64_t kRunLimit = 24 * 3600 * kCountsPerSecond;
// A run that polls this often with nothing handed out and the clock standing still is
// spinning: a loop that goes round without taking input, which the platform never idles.
constexpr int kSpinLimit = 1'000'000;

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessConfig config) : config_(std::move(config)) {}

void HeadlessBackend::Script(const InputEvent& event) {
  scriptTime_ = std::max(scriptTime_, now_);
  script_.push_back({scriptTime_, event});
}

void HeadlessBackend::ScriptWait(double seconds) {
  scriptTime_ = std::max(scriptTime_, now_) + static_cast<int64_t>(seconds * kCountsPerSecond);
}

bool HeadlessBackend::ScriptUsedUp() const { return next_ == script_.size(); }

void HeadlessBackend::Present(const Frame& frame) {
  ++presents_;
  for (int16_t row = 0; row < frame.rows; ++row) {
    const auto at = static_cast<size_t>(row);
    if (frame.changedRows == nullptr ||
        (at < frame.changedRows->size() && (*frame.changedRows)[at])) {
      cellsExamined_ += kColumns;
    }
  }
}

bool HeadlessBackend::WaitInput(int64_t deadline, WaitPurpose purpose, InputEvent& event) {
  if (next_ < script_.size() && script_[next_].at <= std::max(deadline, now_)) {
    now_ = std::max(now_, script_[next_].at);
    event = script_[next_].event;
    ++next_;
    lastActivity_ = now_;
    emptyPolls_ = 0;
    return true;
  }
  const int64_t idleEnd = std::max(scriptTime_, lastActivity_) + kIdleLimit;
  if (purpose == WaitPurpose::Poll && ScriptUsedUp() &&
      (now_ >= idleEnd || deadline == kNoDeadline)) {
    now_ = std::max(now_, idleEnd);
    throw ScriptExhausted{};
  }
  if (now_ > kRunLimit) throw std::runtime_error("headless run went on for a virtual day");
  if (deadline > now_) {
    now_ = deadline;
    emptyPolls_ = 0;
  } else if (++emptyPolls_ > kSpinLimit) {
    throw std::runtime_error("headless run spins: it polls on without taking input");
  }
  return false;
}

int64_t HeadlessBackend::TimeOfDayCounts() {
  const auto start = static_cast<int64_t>(config_.timeOfDay * kCountsPerSecond);
  return (start + now_) % kCountsPerDay;
}

std::vector<std::string> HeadlessBackend::DataSearchPath() {
  std::vector<std::string> path = {config_.dataDir};
  for (const auto& directory : {config_.userDataDir, config_.programDataDir}) {
    if (!directory.empty()) path.push_back(directory);
  }
  return path;
}

void HeadlessBackend::Speaker(const SoundRequest& sound) { sounds_.push_back({sound, Seconds()}); }

}  // namespace platform
