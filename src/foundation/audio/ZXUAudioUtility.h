#pragma once
// WAV and AMR-NB conversion on file paths with platform errors, and the duration of an audio
// file. Failures carry the error domain below, code -1 and the converter's message as the
// description.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"

class ZXUAudioStreamState;

class ZXUAudioUtility {
 public:
  static constexpr const char* kErrorDomain = "com.jw.ZXUAudioUtilityErrorDomain";
  // How often a conversion that follows a recording looks for more data (on the current clock).
  static constexpr std::chrono::milliseconds kFollowInterval{20};

  ZXUAudioUtility() = delete;

  static bool convertWavFile(const std::string& wavPath, const std::string& amrPath,
                             plat::Error* error = nullptr);
  static bool convertAmrFile(const std::string& amrPath, const std::string& wavPath,
                             plat::Error* error = nullptr);

  // Converts a WAV that is still being recorded on the global queue of default priority: while
  // `state` says recording, the frames written so far are encoded every kFollowInterval; once it
  // no longer does, the rest is encoded and `completion` runs on that queue.
  using Completion = std::function<void(bool converted, const plat::Error& error)>;
  static void convertRecordingWavFile(const std::string& wavPath, const std::string& amrPath,
                                      std::shared_ptr<const ZXUAudioStreamState> state,
                                      Completion completion);

  // Seconds of audio in the file as the platform's media asset reports them; 0 when the file is
  // not audio the platform reads.
  static double wavDurationWithFilePath(const std::string& path);

  // The error of a failed conversion with the converter's message.
  static plat::Error conversionError(const std::string& message);
};
