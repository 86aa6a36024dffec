/*
 * Simulates alert sounds by bookkeeping: files get numeric ids, plays are recorded in order, and
 * an end of sound is a delayed call on the main queue. All of it lives in one mutex-guarded state
 * that is built on first use and enters its own reset in the registry.
 */
#include "platform/media/SystemSound.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"

namespace plat {

namespace {

struct State {
  std::mutex mutex;
  std::map<SystemSound::SoundID, std::string> paths;
  SystemSound::SoundID next = 1;
  std::vector<SystemSound::SoundID> played;
  double duration = 1.0;
};

State& state() {
  static State s;
  ResetRegistry::addOnce<&SystemSound::reset>();
  return s;
}

}  // namespace

SystemSound::SoundID SystemSound::create(const std::string& path) {
  std::error_code ec;
  // The error_code overload turns a file system failure into "not a regular file", hence 0,
  // instead of an exception.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Steps over the vibration's number, so 4094 is followed by 4096.
  if (s.next == kVibrate) ++s.next;
  const SoundID id = s.next++;
  s.paths[id] = path;
  return id;
}

std::string SystemSound::pathOf(SoundID id) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  const auto found = s.paths.find(id);
  return found == s.paths.end() ? std::string() : found->second;
}

void SystemSound::play(SoundID id, std::function<void()> completion) {
  double duration = 0;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // An unknown id is neither recorded nor completed: its completion is dropped.
    if (id != kVibrate && !s.paths.count(id)) return;
    s.played.push_back(id);
    // Copied out under the lock, so a later setPlayDuration does not move an end already
    // scheduled.
    duration = id == kVibrate ? 0 : s.duration;
  }
  if (!completion) return;
  DispatchQueue::main()->after(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(duration)),
                               std::move(completion));
}

std::vector<SystemSound::SoundID> SystemSound::played() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.played;
}

double SystemSound::playDuration() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.duration;
}

void SystemSound::setPlayDuration(double seconds) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.duration = seconds;
}

void SystemSound::reset() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.paths.clear();
  // Ids start again at 1, so an id kept from before a reset may come to name another file.
  s.next = 1;
  s.played.clear();
  s.duration = 1.0;
}

}  // namespace plat
