#pragma once
// A fresh sandbox, a manual clock and a fresh audio platform (a present microphone hearing a
// tone, record permission granted) for the recorder and player tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/ZXUAudioPlayer.h"
#include "foundation/audio/ZXUAudioRecorder.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/media/AudioSession.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() {
    resetPlatform();
    plat::AudioCaptureDevice::setSource(plat::AudioSampleSource::tone(440, 0.5));
    session()->setRecordPermission(plat::AudioSession::RecordPermission::Granted);
  }
  ~AudioFixture() override {
    ZXUAudioRecorder::resetSharedInstance();
    ZXUAudioPlayer::resetSharedInstance();
    resetPlatform();
  }

  static void resetPlatform() {
    ZXUAudioRecorder::resetSharedInstance();
    ZXUAudioPlayer::resetSharedInstance();
    plat::AudioSession::resetShared();
    plat::AudioCaptureDevice::reset();
  }
  static std::shared_ptr<plat::AudioSession> session() { return plat::AudioSession::sharedInstance(); }

  std::string audioFolder() const { return sandbox.path("Documents/AudioTmp"); }
  // Names of the files in the audio folder, sorted.
  std::vector<std::string> audioFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(audioFolder(), ec)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempSandbox sandbox;
  ManualClockScope time;
};
