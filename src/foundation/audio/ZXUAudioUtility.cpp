/*
 * Converts audio between WAV and AMR, in one blocking call for a finished file and in repeated
 * queue steps for a WAV that is still growing. For the growing file, a shared conversion object
 * carries the encoder, the last message and the caller's completion from step to step. It encodes
 * what is there, reschedules itself while the state says recording, and then finishes the output.
 * Messages from both routes become platform errors through one helper.
 */
#include "foundation/audio/ZXUAudioUtility.h"

#include "foundation/audio/ZXUAmrFileCodec.h"
#include "foundation/audio/ZXUAmrStreamEncoder.h"
#include "foundation/audio/ZXUAudioStreamState.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/AudioAsset.h"

namespace {

// One conversion following one recording; each step runs on the global queue and the next is
// scheduled on the clock, so nothing spins or blocks while the recorder has not written more.
class RecordingConversion : public std::enable_shared_from_this<RecordingConversion> {
 public:
  RecordingConversion(std::shared_ptr<const ZXUAudioStreamState> state,
                      ZXUAudioUtility::Completion completion)
      : state_(std::move(state)), completion_(std::move(completion)) {}

  void start(const std::string& wavPath, const std::string& amrPath) {
    // Every path from here either schedules another step or calls the completion, so the caller
    // hears back once.
    if (!encoder_.open(wavPath, amrPath, &message_)) return fail();
    step();
  }

 private:
  void step() {
    // Taken before encoding, so a recorder that stops during encodeAvailable still gets one more
    // pass over what it wrote last.
    const bool recording = state_->isRecording();
    if (encoder_.encodeAvailable(&message_) < 0) {
      encoder_.abandon();
      return fail();
    }
    if (recording) {
      // The captured pointer keeps this object alive between steps; nothing else holds it once
      // start has returned.
      plat::DispatchQueue::global()->after(ZXUAudioUtility::kFollowInterval,
                                           [self = shared_from_this()] { self->step(); });
      return;
    }
    if (encoder_.finish(&message_) == 0) return fail();
    completion_(true, plat::Error());
  }

  void fail() { completion_(false, ZXUAudioUtility::conversionError(message_)); }

  std::shared_ptr<const ZXUAudioStreamState> state_;
  ZXUAudioUtility::Completion completion_;
  ZXUAmrStreamEncoder encoder_;
  std::string message_;
};

}  // namespace

plat::Error ZXUAudioUtility::conversionError(const std::string& message) {
  return plat::Error::withDescription(kErrorDomain, -1, message);
}

bool ZXUAudioUtility::convertWavFile(const std::string& wavPath, const std::string& amrPath,
                                     plat::Error* error) {
  std::string message;
  // The converters answer 0 for failure, the reverse of a status code.
  if (encodeWAVEFileToAMRFile(wavPath, amrPath, &message) != 0) return true;
  plat::setError(error, conversionError(message));
  return false;
}

bool ZXUAudioUtility::convertAmrFile(const std::string& amrPath, const std::string& wavPath,
                                     plat::Error* error) {
  std::string message;
  if (decodeAMRFileToWAVEFile(amrPath, wavPath, &message) != 0) return true;
  plat::setError(error, conversionError(message));
  return false;
}

void ZXUAudioUtility::convertRecordingWavFile(const std::string& wavPath, const std::string& amrPath,
                                              std::shared_ptr<const ZXUAudioStreamState> state,
                                              Completion completion) {
  // Must be owned by a shared_ptr before it starts, because step calls shared_from_this.
  auto conversion = std::make_shared<RecordingConversion>(std::move(state), std::move(completion));
  plat::DispatchQueue::global()->async(
      [conversion, wavPath, amrPath] { conversion->start(wavPath, amrPath); });
}

double ZXUAudioUtility::wavDurationWithFilePath(const std::string& path) {
  return plat::AudioAsset::durationOfFile(path);
}
