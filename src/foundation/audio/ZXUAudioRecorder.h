#pragma once
// The process's voice recorder: records the microphone into a WAV file of 8 kHz, 16-bit mono
// linear PCM in the audio folder, stops by itself after the maximum duration, reports recordings
// that are too short, and can convert the recording to AMR while it is being made.
//
// Called on the main thread; the delegate hears every event on the main thread too.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace plat {
class AudioRecorder;
}
class ZXUAudioRecorder;
class ZXUAudioStreamState;

// Every method is optional.
class ZXUAudioRecorderDelegate {
 public:
  virtual ~ZXUAudioRecorderDelegate() = default;
  virtual void audioRecorderDidBeginRecord(ZXUAudioRecorder& recorder) { (void)recorder; }
  // `filePath` is empty when the platform reported a failed recording; `error` is empty unless
  // the recording was too short (the file is still passed then).
  virtual void audioRecorderDidFinishRecording(ZXUAudioRecorder& recorder, const std::string& filePath,
                                               const plat::Error& error) {
    (void)recorder, (void)filePath, (void)error;
  }
  virtual void audioRecorderDidBeginInterruption(ZXUAudioRecorder& recorder) { (void)recorder; }
  virtual void audioRecorderDidEndInterruption(ZXUAudioRecorder& recorder) { (void)recorder; }
};

class ZXUAudioRecorder : public std::enable_shared_from_this<ZXUAudioRecorder> {
  struct Tag {};

 public:
  static constexpr const char* kErrorDomain = "com.jw.ZXUAudioRecorderErrorDomain";
  enum ErrorCode : long long {
    kErrorMicrophoneNotFound = 0,
    kErrorMicrophoneNotAccessible = 1,
    kErrorMicrophoneBusy = 2,
    kErrorCreateFile = 3,
    kErrorConverting = 4,
    kErrorTooShort = 5,
  };
  static constexpr const char* kAudioFolderName = "AudioTmp";

  // The AMR file (empty when the conversion failed) and the conversion's error.
  using ConversionCompleteBlock = std::function<void(const std::string& amrPath, const plat::Error& error)>;

  static std::shared_ptr<ZXUAudioRecorder> sharedInstance();
  // Drops the instance; the next sharedInstance() builds a fresh one.
  static void resetSharedInstance();

  explicit ZXUAudioRecorder(Tag);
  ~ZXUAudioRecorder();
  ZXUAudioRecorder(const ZXUAudioRecorder&) = delete;
  ZXUAudioRecorder& operator=(const ZXUAudioRecorder&) = delete;

  // Starts a recording without conversion.
  bool recordWithError(plat::Error* error = nullptr);
  // Starts a recording; with a block also converts it to AMR while it is recorded, and calls the
  // block on the main thread once the recording ended and the conversion is done. Errors, in the
  // order they are checked: already recording (2), no microphone (0), no permission (1), the
  // audio session's own errors, a conversion still running (4), the platform recorder's creation
  // error, the file could not be made (3). A failed start keeps the previous recorder and leaves
  // no file behind.
  bool recordWithError(plat::Error* error, ConversionCompleteBlock conversionCompleteBlock);

  bool isRecording() const;
  void pause();
  void resume();
  double currentTime() const;
  void stop();
  // Stops, removes the file; the delegate hears nothing of this recording.
  void cancel();

  // Decibels relative to full scale (0 full scale, strongly negative for silence).
  double averagePower();
  double averagePowerWithChannel(unsigned channel);

  double minimumDuration() const { return minimumDuration_; }
  // Values below 1 are ignored.
  void setMinimumDuration(double seconds);
  double maximumDuration() const { return maximumDuration_; }
  // Values below the minimum are ignored.
  void setMaximumDuration(double seconds);

  // The folder set, else <documents>/AudioTmp (made when missing).
  std::string audioDirectory() const;
  void setAudioDirectory(std::string directory) { audioDirectory_ = std::move(directory); }
  // <audio folder>/<seconds since 1970>_<six digits of the fraction>.<extension>
  std::string uniqueFilePathWithExtension(const std::string& extension) const;

  const std::string& latestFilePath() const { return latestFilePath_; }
  std::shared_ptr<plat::AudioRecorder> recorder() const { return recorder_; }
  // The settings every recording is made with (8000 Hz, one channel, 16-bit linear PCM,
  // medium quality), built on first use; replaceable.
  const plat::Value& recordSetting();
  void setRecordSetting(plat::Value setting) { recordSetting_ = std::move(setting); }
  bool isConverting() const { return isConverting_; }
  bool isCanceled() const { return isCanceled_; }

  std::weak_ptr<ZXUAudioRecorderDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<ZXUAudioRecorderDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  class PlatformDelegate;

  void observeInterruptions();
  void interrupted(long long type);
  void recordingFinished(const std::shared_ptr<plat::AudioRecorder>& recorder, bool successfully);
  void startConversion(ConversionCompleteBlock block);

  std::string latestFilePath_;
  std::string audioDirectory_;
  double minimumDuration_ = 1;
  double maximumDuration_ = 120;
  std::weak_ptr<ZXUAudioRecorderDelegate> delegate_;
  std::shared_ptr<plat::AudioRecorder> recorder_;
  plat::Value recordSetting_;
  bool isConverting_ = false;
  bool isCanceled_ = false;
  // The recording a cancel dropped: its finish notice, when it comes, is not reported.
  std::weak_ptr<plat::AudioRecorder> canceledRecorder_;
  // The conversion's state and the recording it follows.
  std::shared_ptr<ZXUAudioStreamState> streamState_;
  std::weak_ptr<plat::AudioRecorder> streamRecorder_;
  std::shared_ptr<PlatformDelegate> platformDelegate_;
};
