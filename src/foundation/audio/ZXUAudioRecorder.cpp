/*
 * Records the microphone through a platform recorder and, on request, converts the growing WAV to
 * AMR on a background queue. recordWithError() runs the checks, creates the file and starts the
 * recorder; startConversion() then launches the conversion, which follows the recording through
 * streamState_. Either stop() or the platform's finish notice switches that state to not
 * recording, which lets the conversion run out. Results come back on the main queue, where
 * isConverting_ is cleared. Weak pointers tell a late finish notice apart by recording: the one
 * being converted, the one cancelled, or another.
 */
#include "foundation/audio/ZXUAudioRecorder.h"

#include <sys/stat.h>

#include <cstdio>
#include <mutex>

#include "foundation/audio/ZXUAudioStreamState.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Sandbox.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/AudioSession.h"
#include "platform/notify/NotificationCenter.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<ZXUAudioRecorder> shared;

// The code indexes kTexts directly, so it must lie between 0 and 5 and the texts must keep the
// order of ErrorCode. For example, kErrorTooShort is 5 and picks the last text.
plat::Error recorderError(long long code) {
  static constexpr const char* kTexts[] = {
      "Microphone not found.",
      "Can't access microphone.",
      "Microphone is already working.",
      "Creates an audio file at the location specified by the url fail.",
      "Audio recorder is converting file and fail to record",
      "Audio duration is too short.",
  };
  return plat::Error::withDescription(ZXUAudioRecorder::kErrorDomain, code, kTexts[code]);
}

// The current record permission; an undetermined one is asked for first.
bool canRecord() {
  using Permission = plat::AudioSession::RecordPermission;
  const auto session = plat::AudioSession::sharedInstance();
  // The permission is read again after the request, so the start goes ahead only if it is granted
  // by then; a denied one is not asked for again.
  if (session->recordPermission() == Permission::Undetermined) session->requestRecordPermission(nullptr);
  return session->recordPermission() == Permission::Granted;
}

// Names the file after the clock, with the decimal point replaced so that the only dot is the one
// before the extension: 12.5 seconds prints as 12.500000 and gives 12_500000.wav.
std::string uniqueFilePath(const std::string& directory, const std::string& extension) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%f", plat::Clock::current().secondsSince1970());
  std::string name = stamp;
  if (const auto dot = name.find('.'); dot != std::string::npos) name[dot] = '_';
  return directory + "/" + name + "." + extension;
}

}  // namespace

// Hears the platform recorder on behalf of the recorder without keeping it alive.
class ZXUAudioRecorder::PlatformDelegate : public plat::AudioRecorderDelegate {
 public:
  explicit PlatformDelegate(std::weak_ptr<ZXUAudioRecorder> owner) : owner_(std::move(owner)) {}
  void audioRecorderDidFinishRecording(const std::shared_ptr<plat::AudioRecorder>& recorder,
                                       bool successfully) override {
    if (auto owner = owner_.lock()) owner->recordingFinished(recorder, successfully);
  }

 private:
  std::weak_ptr<ZXUAudioRecorder> owner_;
};

std::shared_ptr<ZXUAudioRecorder> ZXUAudioRecorder::sharedInstance() {
  // Dropped with the other process-wide state, while the notification centre it leaves exists.
  plat::ResetRegistry::addOnce<&ZXUAudioRecorder::resetSharedInstance>();
  std::lock_guard lock(sharedMutex);
  if (!shared) {
    shared = std::make_shared<ZXUAudioRecorder>(Tag{});
    shared->platformDelegate_ = std::make_shared<PlatformDelegate>(shared);
    shared->observeInterruptions();
  }
  return shared;
}

void ZXUAudioRecorder::resetSharedInstance() {
  // Outlives the lock below, so a destructor triggered by this release does not run while
  // sharedMutex is held.
  std::shared_ptr<ZXUAudioRecorder> dropped;
  std::lock_guard lock(sharedMutex);
  dropped = std::move(shared);
}

ZXUAudioRecorder::ZXUAudioRecorder(Tag) {}

ZXUAudioRecorder::~ZXUAudioRecorder() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void ZXUAudioRecorder::observeInterruptions() {
  // A strong capture would let the registered callback keep the recorder alive.
  std::weak_ptr<ZXUAudioRecorder> weak = weak_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::AudioSession::kInterruptionNotification,
      [weak](const plat::Notification& notice) {
        const auto& type = notice.userInfo[plat::AudioSession::kInterruptionTypeKey];
        if (auto self = weak.lock(); self && type.isNumber()) self->interrupted(type.integerValue());
      });
}

void ZXUAudioRecorder::interrupted(long long type) {
  if (!recorder_) return;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (type == plat::AudioSession::kInterruptionTypeBegan) delegate->audioRecorderDidBeginInterruption(*this);
  if (type == plat::AudioSession::kInterruptionTypeEnded) delegate->audioRecorderDidEndInterruption(*this);
}

// A null setting means that none was chosen, so passing a null value to setRecordSetting() brings
// these defaults back at the next call.
const plat::Value& ZXUAudioRecorder::recordSetting() {
  if (recordSetting_.isNull()) {
    using R = plat::AudioRecorder;
    recordSetting_ = plat::Value::dictionary({
        {R::kFormatIDKey, plat::Value(R::kAudioFormatLinearPCM)},
        {R::kSampleRateKey, plat::Value(8000.0)},
        {R::kNumberOfChannelsKey, plat::Value(1)},
        {R::kEncoderAudioQualityKey, plat::Value(R::kAudioQualityMedium)},
        {R::kLinearPCMBitDepthKey, plat::Value(16)},
    });
  }
  return recordSetting_;
}

bool ZXUAudioRecorder::recordWithError(plat::Error* error) {
  isCanceled_ = false;
  return recordWithError(error, nullptr);
}

// The new recorder stays in a local variable until prepareToRecord() has succeeded; that is how a
// failed start leaves recorder_ and latestFilePath_ as they were. The busy check comes first,
// before the audio session is touched, so a refused second start does not disturb the running
// recording.
bool ZXUAudioRecorder::recordWithError(plat::Error* error, ConversionCompleteBlock conversionCompleteBlock) {
  isCanceled_ = false;
  if (recorder_ && recorder_->isRecording()) {
    plat::setError(error, recorderError(kErrorMicrophoneBusy));
    return false;
  }
  if (!plat::AudioCaptureDevice::hasDefaultAudioDevice()) {
    plat::setError(error, recorderError(kErrorMicrophoneNotFound));
    return false;
  }
  if (!canRecord()) {
    plat::setError(error, recorderError(kErrorMicrophoneNotAccessible));
    return false;
  }
  const auto session = plat::AudioSession::sharedInstance();
  if (!session->setActive(true, error) ||
      !session->setCategory(plat::AudioSession::kCategoryPlayAndRecord, error)) {
    return false;
  }
  // Checked before the file is made, so a refused start leaves nothing on disk.
  if (isConverting_) {
    plat::setError(error, recorderError(kErrorConverting));
    return false;
  }
  const std::string path = uniqueFilePathWithExtension("wav");
  auto recorder = plat::AudioRecorder::create(path, recordSetting(), error);
  if (!recorder) return false;
  if (!recorder->prepareToRecord()) {
    std::remove(path.c_str());
    plat::setError(error, recorderError(kErrorCreateFile));
    return false;
  }
  recorder_ = std::move(recorder);
  // The delegate is attached before recording starts, so that the finish notice has a receiver
  // even when the maximum duration ends the recording.
  recorder_->setDelegate(platformDelegate_);
  recorder_->setMeteringEnabled(true);
  latestFilePath_ = path;
  recorder_->recordForDuration(maximumDuration_);
  if (auto delegate = delegate_.lock()) delegate->audioRecorderDidBeginRecord(*this);
  // Comes last because startConversion() reads recorder_ and latestFilePath_, which must already
  // name the new recording.
  if (conversionCompleteBlock) startConversion(std::move(conversionCompleteBlock));
  return true;
}

// Expects a recording that has just started. The state begins as recording, so the converter waits
// for more samples at the end of the WAV instead of stopping there. streamRecorder_ notes which
// recording the state belongs to, so that the end of a different one cannot finish this conversion
// early.
void ZXUAudioRecorder::startConversion(ConversionCompleteBlock block) {
  isConverting_ = true;
  streamState_ = std::make_shared<ZXUAudioStreamState>(ZXUAudioStreamState::kRecording);
  streamRecorder_ = recorder_;
  std::weak_ptr<ZXUAudioRecorder> weak = weak_from_this();
  auto done = [weak, block = std::move(block)](std::string amrPath, bool converted, plat::Error error) {
    // The result moves to the main queue because the block is promised there and isConverting_ is
    // used there without a lock.
    plat::DispatchQueue::main()->async([weak, block, amrPath = std::move(amrPath), converted, error] {
      block(converted ? amrPath : std::string(), error);
      // Cleared after the block returns, so a recording started from inside the block is still
      // refused. The block runs even if the recorder is gone; only this flag needs it.
      if (auto self = weak.lock()) self->isConverting_ = false;
    });
  };
  // The folder, path and state are captured by value on the calling thread, so the background work
  // never reads the recorder's members.
  plat::DispatchQueue::global()->async(
      [directory = audioDirectory(), wav = latestFilePath_, state = streamState_, done = std::move(done)] {
        // The AMR is named when the conversion starts.
        const std::string amr = uniqueFilePath(directory, "amr");
        ZXUAudioUtility::convertRecordingWavFile(
            wav, amr, state,
            [amr, done](bool converted, const plat::Error& error) { done(amr, converted, error); });
      });
}

// Also reached when the platform ends a recording by itself, without stop(). The stream state is
// switched before the cancel check, so that the conversion of a cancelled recording is told to end
// too, although the delegate hears nothing.
void ZXUAudioRecorder::recordingFinished(const std::shared_ptr<plat::AudioRecorder>& recorder,
                                         bool successfully) {
  if (streamState_ && streamRecorder_.lock() == recorder)
    streamState_->changeStateTo(ZXUAudioStreamState::kNotRecording);
  if (canceledRecorder_.lock() == recorder) return;
  plat::Error error;
  // The length is measured from the file, not from the recorder's clock. The minimum itself still
  // counts as too short: with the default of 1, a file of exactly 1 second gets kErrorTooShort,
  // and one of 1.5 seconds does not.
  if (ZXUAudioUtility::wavDurationWithFilePath(recorder->url()) <= minimumDuration_) {
    error = recorderError(kErrorTooShort);
  }
  if (auto delegate = delegate_.lock()) {
    delegate->audioRecorderDidFinishRecording(*this, successfully ? recorder->url() : std::string(), error);
  }
}

bool ZXUAudioRecorder::isRecording() const {
  return recorder_ && recorder_->isRecording();
}

void ZXUAudioRecorder::pause() {
  if (recorder_) recorder_->pause();
}

void ZXUAudioRecorder::resume() {
  if (recorder_) recorder_->record();
}

double ZXUAudioRecorder::currentTime() const {
  return recorder_ ? recorder_->currentTime() : 0;
}

void ZXUAudioRecorder::stop() {
  if (recorder_) recorder_->stop();
  // Switches the state at once instead of waiting for the finish notice, and only if the
  // conversion follows the current recorder. A later recording made without conversion leaves it
  // alone.
  if (streamState_ && streamRecorder_.lock() == recorder_) {
    streamState_->changeStateTo(ZXUAudioStreamState::kNotRecording);
  }
}

void ZXUAudioRecorder::cancel() {
  if (!recorder_) return;
  recorder_->stop();
  isCanceled_ = true;
  // recorder_ keeps the cancelled object until the next successful start, so this weak pointer can
  // still be matched in recordingFinished().
  canceledRecorder_ = recorder_;
  recorder_->deleteRecording();
}

double ZXUAudioRecorder::averagePower() {
  return averagePowerWithChannel(0);
}

double ZXUAudioRecorder::averagePowerWithChannel(unsigned channel) {
  if (!recorder_) return plat::AudioRecorder::kSilenceDecibels;
  // Refreshes the meters before the reading; metering was enabled when the recording started.
  // Without a recorder the answer is the silence level rather than 0, which would mean full scale.
  recorder_->updateMeters();
  return recorder_->averagePowerForChannel(channel);
}

void ZXUAudioRecorder::setMinimumDuration(double seconds) {
  if (seconds >= 1) minimumDuration_ = seconds;
}

void ZXUAudioRecorder::setMaximumDuration(double seconds) {
  // With the defaults of 1 and 120, a value of 0.5 is ignored and the maximum stays 120; a value
  // equal to the minimum is accepted. The new limit takes effect at the next start, which passes
  // it to recordForDuration().
  if (seconds >= minimumDuration_) maximumDuration_ = seconds;
}

std::string ZXUAudioRecorder::audioDirectory() const {
  // A folder set by the caller is used as it stands and is not created here.
  if (!audioDirectory_.empty()) return audioDirectory_;
  const std::string folder = plat::Sandbox::documents() + "/" + kAudioFolderName;
  ::mkdir(folder.c_str(), 0755);  // an existing folder is fine; other failures show when writing
  return folder;
}

std::string ZXUAudioRecorder::uniqueFilePathWithExtension(const std::string& extension) const {
  return uniqueFilePath(audioDirectory(), extension);
}
