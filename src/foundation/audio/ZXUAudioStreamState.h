#pragma once
// Whether the WAV file a conversion follows is still being recorded. One state belongs to one
// conversion: the recorder that writes the file sets it, the encoder that follows the file reads
// it once per frame from its own thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class ZXUAudioStreamState {
 public:
  static constexpr int kNotRecording = 0;
  static constexpr int kRecording = 1;

  explicit ZXUAudioStreamState(int state = kNotRecording) : state_(state) {}
  ZXUAudioStreamState(const ZXUAudioStreamState&) = delete;
  ZXUAudioStreamState& operator=(const ZXUAudioStreamState&) = delete;

  void changeStateTo(int state) {
    {
      std::lock_guard lock(mutex_);
      state_.store(state);
    }
    changed_.notify_all();
  }
  int state() const { return state_.load(); }
  bool isRecording() const { return state() == kRecording; }

  // Blocks until the state changes or `timeout` has passed (real time); a follower uses it to
  // wait for more data instead of spinning on the end of the file.
  void waitForChange(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    const int seen = state_.load();
    changed_.wait_for(lock, timeout, [&] { return state_.load() != seen; });
  }

 private:
  std::atomic<int> state_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
};
