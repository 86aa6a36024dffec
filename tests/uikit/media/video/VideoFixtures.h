#pragma once
// Shared set-up of the video suites: a fresh sandbox, camera, microphone (record permission
// granted), audio session and capture feed (25 frames a second, so takes last whole multiples
// of 40 ms), movie files written straight into the sandbox, and waits for the recorder's
// hand-overs between the main thread and its queue.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/app/Device.h"
#include "platform/capture/CaptureSession.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/media/AudioSession.h"
#include "platform/notify/Reachability.h"
#include "platform/video/MovieFile.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace video_test {

inline void resetMedia() {
  plat::Device::reset();
  plat::AudioSession::resetShared();
  plat::AudioSession::sharedInstance()->setRecordPermission(plat::AudioSession::RecordPermission::Granted);
  plat::AudioCaptureDevice::reset();
  plat::CaptureFeed feed;
  feed.frameRate = 25;
  plat::CaptureFeed::set(feed);
}

inline void setFacts(const std::function<void(plat::DeviceFacts&)>& change) {
  auto facts = plat::Device::current();
  change(facts);
  plat::Device::set(facts);
}

// A movie of `seconds` with a picture of `width` × `height`, as the recorder would leave it.
inline std::string writeMovie(const std::string& path, double seconds, int width = 360, int height = 480) {
  plat::MovieFile movie;
  movie.duration = plat::MediaTime::withSeconds(seconds, 600);
  plat::MovieTrack video;
  video.mediaType = "vide";
  video.start = plat::MediaTime::zero();
  video.end = movie.duration;
  video.sampleCount = static_cast<std::int64_t>(seconds * 25);
  video.width = width;
  video.height = height;
  movie.tracks.push_back(video);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(movie.write(path, plat::Data(64, 1)));
  return path;
}

inline bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Lets the main thread, the queues and the timers already due settle until `done` holds.
inline bool waitFor(const std::function<bool()>& done) {
  return support::runMainUntil(support::Pump::Settle, done, std::chrono::seconds(20));
}

}  // namespace video_test
