/*
 * Writes one take's video and audio buffers into an MP4 file. The caller creates the writer, sets
 * up the inputs and then hands over buffers; the first buffer that reaches an input starts the
 * file, and finishing closes it. Both inputs go through the same private setup and write steps,
 * which run under the mutex their public callers hold.
 */
#include "uikit/media/video/ZXUVideoMediaWriter.h"

#include "foundation/ZXULog.h"
#include "platform/capture/CaptureDevice.h"

std::shared_ptr<ZXUVideoMediaWriter> ZXUVideoMediaWriter::create(const std::string& fileURL,
                                                                 std::vector<plat::MetadataItem> metadata) {
  plat::Error error;
  auto writer = plat::AssetWriter::create(fileURL, plat::kFileTypeMPEG4, &error);
  if (!writer) {
    ZXU_LOG_ERROR("media writer not created: {} {}", error.domain, error.code);
    return nullptr;
  }
  writer->setShouldOptimizeForNetworkUse(true);
  writer->setMetadata(std::move(metadata));
  return std::make_shared<ZXUVideoMediaWriter>(fileURL, std::move(writer));
}

ZXUVideoMediaWriter::ZXUVideoMediaWriter(std::string url, plat::AssetWriterPtr writer)
    : url_(std::move(url)), writer_(std::move(writer)) {}

bool ZXUVideoMediaWriter::hasVideoInput() const {
  std::lock_guard lock(mutex_);
  return videoInput_ != nullptr;
}

bool ZXUVideoMediaWriter::hasAudioInput() const {
  std::lock_guard lock(mutex_);
  return audioInput_ != nullptr;
}

bool ZXUVideoMediaWriter::setupVideoInput(const plat::Value& outputSettings) {
  std::lock_guard lock(mutex_);
  return setupInput(plat::kMediaTypeVideo, outputSettings, videoInput_);
}

bool ZXUVideoMediaWriter::setupAudioInput(const plat::Value& outputSettings) {
  std::lock_guard lock(mutex_);
  return setupInput(plat::kMediaTypeAudio, outputSettings, audioInput_);
}

// Caller holds the mutex. An input that is already there counts as success and keeps its first
// settings. The slot is filled only once the platform writer has accepted the input, so a refusal
// leaves it null and a later call can try again.
bool ZXUVideoMediaWriter::setupInput(const std::string& mediaType, const plat::Value& outputSettings,
                                     plat::AssetWriterInputPtr& slot) {
  if (slot) return true;
  auto input = std::make_shared<plat::AssetWriterInput>(mediaType, outputSettings);
  input->setExpectsMediaDataInRealTime(true);
  if (mediaType == plat::kMediaTypeVideo) input->setIdentityTransform(true);
  if (!writer_->canAddInput(input)) {
    ZXU_LOG_ERROR("media writer refused its {} input", mediaType);
    return false;
  }
  writer_->addInput(input);
  slot = std::move(input);
  return true;
}

void ZXUVideoMediaWriter::writeVideo(const plat::SampleBufferPtr& buffer) {
  std::lock_guard lock(mutex_);
  write(buffer, videoInput_, "video");
}

void ZXUVideoMediaWriter::writeAudio(const plat::SampleBufferPtr& buffer) {
  std::lock_guard lock(mutex_);
  write(buffer, audioInput_, "audio");
}

void ZXUVideoMediaWriter::write(const plat::SampleBufferPtr& buffer, const plat::AssetWriterInputPtr& input,
                                const char* medium) {
  // A medium without an input is dropped here, before it can start the file.
  if (!buffer || !input) return;
  // The timeline begins at this buffer's own timestamp, so a buffer stamped 100.0 s plays at 0. If
  // starting fails, started_ stays false and the next buffer tries again.
  if (!started_) {
    if (!writer_->startWriting()) {
      ZXU_LOG_ERROR("media writer could not start: {}", writer_->error().code);
      return;
    }
    writer_->startSessionAtSourceTime(buffer->presentationTimeStamp);
    started_ = true;
  }
  if (!input->isReadyForMoreMediaData()) return;
  if (!input->appendSampleBuffer(buffer)) ZXU_LOG_ERROR("media writer could not append {} buffer", medium);
}

void ZXUVideoMediaWriter::finishWithCompletion(std::function<void()> completion) {
  writer_->finishWriting(std::move(completion));
}
