#pragma once
// The platform's audio recorder, stand-in: records what the capture device hears (see
// AudioCaptureDevice) into a linear PCM WAV file as time passes on the current clock. Every
// kTick of recording time the samples due are appended, so the file grows while it is recorded
// and readers can follow it; stop() and the end of a timed recording write exactly the samples
// of the time recorded. The finish notice reaches the delegate on the main queue.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/media/AudioSampleSource.h"
#include "platform/media/WavFile.h"

namespace plat {

class AudioRecorder;

class AudioRecorderDelegate {
 public:
  virtual ~AudioRecorderDelegate() = default;
  // After stop(), the end of a timed recording, or a failing input (successfully false).
  virtual void audioRecorderDidFinishRecording(const std::shared_ptr<AudioRecorder>& recorder,
                                               bool successfully) = 0;
};

class AudioRecorder : public std::enable_shared_from_this<AudioRecorder> {
  struct Tag {};

 public:
  // Setting keys and values, as the platform names them.
  static constexpr const char* kFormatIDKey = "AVFormatIDKey";
  static constexpr const char* kSampleRateKey = "AVSampleRateKey";
  static constexpr const char* kNumberOfChannelsKey = "AVNumberOfChannelsKey";
  static constexpr const char* kEncoderAudioQualityKey = "AVEncoderAudioQualityKey";
  static constexpr const char* kLinearPCMBitDepthKey = "AVLinearPCMBitDepthKey";
  static constexpr std::uint32_t kAudioFormatLinearPCM = 0x6C70636D;  // 'lpcm'
  static constexpr long long kAudioQualityMedium = 64;

  static constexpr const char* kOSStatusErrorDomain = "NSOSStatusErrorDomain";
  static constexpr long long kErrorUnsupportedFormat = 1718449215;  // 'fmt?'

  // How often the samples heard are written while recording.
  static constexpr Duration kTick = std::chrono::milliseconds(50);
  // What the meters show for silence (and before any measure).
  static constexpr double kSilenceDecibels = -160;

  // A recorder for the file at `path`. Missing settings take 44100 Hz, one channel, 16 bits;
  // anything but 16-bit linear PCM of 1 or 2 channels at 1 to 192000 Hz fails with
  // kErrorUnsupportedFormat. The file is made by prepareToRecord() (or the first record()).
  static std::shared_ptr<AudioRecorder> create(std::string path, const Value& settings,
                                               Error* error = nullptr);
  AudioRecorder(Tag, std::string path, int sampleRate, int channels);
  ~AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  // Creates (or empties) the file; false when it cannot be created.
  bool prepareToRecord();
  // Starts, or continues a paused recording; false when the file cannot be created.
  bool record();
  // Records until currentTime() reaches `seconds`, then finishes by itself.
  bool recordForDuration(double seconds);
  void pause();
  // Finishes the file and tells the delegate; nothing when not recording or paused.
  void stop();
  // Removes the file; refused (false) while recording or paused.
  bool deleteRecording();

  bool isRecording() const;
  // Seconds recorded so far (pauses not counted); 0 once stopped.
  double currentTime() const;
  const std::string& url() const { return path_; }
  int sampleRate() const { return sampleRate_; }
  int numberOfChannels() const { return channels_; }

  void setMeteringEnabled(bool enabled);
  bool isMeteringEnabled() const;
  // Measures the samples recorded since the last update (first writing those due by now).
  void updateMeters();
  // Decibels relative to full scale of the last measure: 0 is full scale, kSilenceDecibels
  // silence. Every channel hears the same.
  double averagePowerForChannel(unsigned channel) const;
  double peakPowerForChannel(unsigned channel) const;

  void setDelegate(std::weak_ptr<AudioRecorderDelegate> delegate);

  // Ends the recording as a failing input does: the file keeps what was written and the delegate
  // hears successfully false.
  void simulateFailure();

 private:
  enum class State { Idle, Prepared, Recording, Paused, Stopped };

  bool prepareLocked();
  void startTimersLocked();
  Duration elapsedLocked(Duration now) const;
  // Writes the samples due by now; false when the file could not take them.
  bool catchUpLocked();
  void endLocked();
  void end(bool successfully);
  void tick();
  void notifyFinished(std::weak_ptr<AudioRecorderDelegate> delegate, bool successfully);

  const std::string path_;
  const int sampleRate_;
  const int channels_;

  mutable std::mutex mutex_;
  State state_ = State::Idle;
  WavWriter writer_;
  std::shared_ptr<AudioSampleSource> source_;
  Duration recordedBefore_{0};  // recording time before the last start or resume
  Duration resumedAt_{0};       // monotonic time of the last start or resume
  std::optional<Duration> limit_;
  long long written_ = 0;  // sample frames in the file
  std::vector<std::int16_t> mono_;
  std::vector<std::int16_t> interleaved_;
  bool metering_ = false;
  double sumSquares_ = 0;
  long long measured_ = 0;
  int peak_ = 0;
  double average_ = kSilenceDecibels;
  double peakDecibels_ = kSilenceDecibels;
  std::weak_ptr<AudioRecorderDelegate> delegate_;
  TimerHandle tick_;
  TimerHandle limitTimer_;
};

}  // namespace plat
