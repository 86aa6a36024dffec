/*
 * Collects a movie in memory and writes it out in one go at the end. A buffer enters through its
 * input, which checks its own state, and passes to the writer, which checks the session, adds the
 * bytes to one store shared by all inputs and then updates that input's track. Inputs must be
 * added before startWriting, and the session must start before the first append. finishWriting
 * turns the collected tracks and bytes into a MovieFile on a global queue and records the outcome
 * in the status.
 */
#include "platform/video/AssetWriter.h"

#include <filesystem>

#include "platform/capture/CaptureDevice.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/webimage/FileURL.h"

namespace plat {

AssetWriterInput::AssetWriterInput(std::string mediaType, Value outputSettings)
    : mediaType_(std::move(mediaType)), outputSettings_(std::move(outputSettings)) {}

bool AssetWriterInput::expectsMediaDataInRealTime() const {
  return fields_.get(&Fields::realTime);
}

void AssetWriterInput::setExpectsMediaDataInRealTime(bool on) {
  fields_.set(&Fields::realTime, on);
}

bool AssetWriterInput::hasIdentityTransform() const {
  return fields_.get(&Fields::identity);
}

void AssetWriterInput::setIdentityTransform(bool identity) {
  fields_.set(&Fields::identity, identity);
}

// Nothing here sets finished back to false, so a finished input refuses buffers for good, whereas
// busy can be cleared again.
bool AssetWriterInput::isReadyForMoreMediaData() const {
  return fields_.with([](const Fields& f) { return !f.finished && !f.busy; });
}

void AssetWriterInput::setEncoderBusy(bool busy) {
  fields_.set(&Fields::busy, busy);
}

void AssetWriterInput::markAsFinished() {
  fields_.set(&Fields::finished, true);
}

bool AssetWriterInput::appendSampleBuffer(const SampleBufferPtr& buffer) {
  // The lock yields null for an input that was never added or whose writer is gone. The test below
  // relies on its order: the null checks come before buffer is dereferenced.
  auto writer = writer_.lock();
  if (!writer || !buffer || buffer->mediaType != mediaType_ || !buffer->dataReady ||
      !isReadyForMoreMediaData())
    return false;
  return writer->append(*this, buffer);
}

AssetWriter::AssetWriter(std::string url, std::string path, std::string fileType)
    : url_(std::move(url)), path_(std::move(path)), fileType_(std::move(fileType)) {}

std::shared_ptr<AssetWriter> AssetWriter::create(const std::string& fileURL, const std::string& fileType,
                                                 Error* error) {
  const auto path = filePathFromURL(fileURL);
  if (!path || path->empty()) {
    setError(error,
             Error::withDescription(MovieFile::kErrorDomain, -11838, "The address is not a file address"));
    return nullptr;
  }
  // With an error code, exists does not throw; a failed lookup counts as no file, and creation
  // goes on.
  std::error_code ec;
  if (std::filesystem::exists(*path, ec)) {
    setError(error,
             Error::withDescription(MovieFile::kErrorDomain, -11823, "Cannot Save: a file is there already"));
    return nullptr;
  }
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<AssetWriter>(new AssetWriter(fileURL, *path, fileType));
}

AssetWriter::Status AssetWriter::status() const {
  return fields_.get(&Fields::status);
}

Error AssetWriter::error() const {
  return fields_.get(&Fields::error);
}

bool AssetWriter::shouldOptimizeForNetworkUse() const {
  return fields_.get(&Fields::optimize);
}

void AssetWriter::setShouldOptimizeForNetworkUse(bool on) {
  fields_.set(&Fields::optimize, on);
}

std::vector<MetadataItem> AssetWriter::metadata() const {
  return fields_.get(&Fields::metadata);
}

void AssetWriter::setMetadata(std::vector<MetadataItem> items) {
  fields_.set(&Fields::metadata, std::move(items));
}

bool AssetWriter::canAddInput(const AssetWriterInputPtr& input) const {
  if (!input) return false;
  // Once the status leaves Unknown the set of inputs is fixed. A second input of a medium already
  // held is refused, as is the same input twice.
  return fields_.with([&](const Fields& f) {
    if (f.status != Status::Unknown) return false;
    for (const auto& held : f.inputs)
      if (held == input || held->mediaType() == input->mediaType()) return false;
    return true;
  });
}

void AssetWriter::addInput(const AssetWriterInputPtr& input) {
  if (!canAddInput(input)) return;
  // The back reference is weak because the writer owns its inputs; a strong one would form a cycle
  // and keep both alive.
  input->writer_ = std::static_pointer_cast<AssetWriter>(shared_from_this());
  input->fields_.with([&](AssetWriterInput::Fields& f) {
    // The track carries its medium and settings from here on, so finishWriting can copy it as it
    // stands.
    f.track.mediaType = input->mediaType();
    f.track.outputSettings = input->outputSettings();
  });
  fields_.with([&](Fields& f) { f.inputs.push_back(input); });
}

std::vector<AssetWriterInputPtr> AssetWriter::inputs() const {
  return fields_.get(&Fields::inputs);
}

bool AssetWriter::startWriting() {
  return fields_.with([](Fields& f) {
    if (f.status != Status::Unknown) return false;
    f.status = Status::Writing;
    return true;
  });
}

void AssetWriter::startSessionAtSourceTime(const MediaTime& time) {
  fields_.with([&](Fields& f) {
    // The first start wins: a later call, or one made before startWriting, leaves the zero point
    // alone.
    if (f.status != Status::Writing || f.sessionStarted) return;
    f.sessionStarted = true;
    f.sessionStart = time;
  });
}

// Times are moved onto the file's timeline by subtracting the session start. With a start of 10 s,
// a buffer stamped 12 s and lasting 0.5 s covers 2 s to 2.5 s; one stamped 9 s is refused, and one
// stamped exactly 10 s lands at zero.
bool AssetWriter::append(AssetWriterInput& input, const SampleBufferPtr& buffer) {
  MediaTime start;
  const bool taken = fields_.with([&](Fields& f) {
    if (f.status != Status::Writing || !f.sessionStarted) return false;
    // Samples before the session's start are outside the file's timeline.
    if (buffer->presentationTimeStamp < f.sessionStart) return false;
    start = f.sessionStart;
    f.mediaData.insert(f.mediaData.end(), buffer->data.begin(), buffer->data.end());
    return true;
  });
  if (!taken) return false;
  const MediaTime from = buffer->presentationTimeStamp - start;
  // A buffer without a numeric duration counts as a single instant, ending where it begins.
  const MediaTime to = buffer->duration.isNumeric() ? from + buffer->duration : from;
  input.fields_.with([&](AssetWriterInput::Fields& f) {
    auto& track = f.track;
    // The first buffer taken settles the track's start, size, fill and picture; later ones only
    // affect the end and the count.
    if (track.sampleCount == 0) {
      track.start = from;
      track.width = buffer->width;
      track.height = buffer->height;
      track.firstFill = buffer->fill;
      if (!buffer->picture.isEmpty()) track.firstPicture = buffer->picture.encodePNG();
    }
    // The end only moves forward: after a buffer ending at 2.5 s, one ending at 2.4 s leaves it at
    // 2.5 s.
    if (!track.end.isNumeric() || track.end < to) track.end = to;
    ++track.sampleCount;
  });
  return true;
}

void AssetWriter::finishWriting(Completion handler) {
  // Done before the work is queued, so the inputs already report not ready while the block waits
  // its turn.
  for (const auto& input : inputs())
    input->markAsFinished();
  // The block holds the writer itself, which therefore outlives a caller that lets go of it right
  // after this call.
  const auto self = std::static_pointer_cast<AssetWriter>(shared_from_this());
  DispatchQueue::global()->async([self, handler = std::move(handler)] {
    MovieFile movie;
    Data media;
    bool started = false;
    self->fields_.with([&](Fields& f) {
      started = f.status == Status::Writing && f.sessionStarted;
      movie.networkOptimized = f.optimize;
      movie.metadata = f.metadata;
      media = std::move(f.mediaData);
      for (const auto& input : f.inputs) {
        // The input's fields are reached from inside the writer's here. No code in this file nests
        // them the other way round, an order to keep.
        auto track = input->fields_.get(&AssetWriterInput::Fields::track);
        track.identityTransform = input->fields_.get(&AssetWriterInput::Fields::identity);
        // An input that took no buffers leaves no track in the file. The movie lasts as long as
        // its longest track: ends of 2.5 s and 2.6 s give 2.6 s.
        if (track.sampleCount == 0) continue;
        if (!movie.duration.isNumeric() || movie.duration < track.end) movie.duration = track.end;
        movie.tracks.push_back(std::move(track));
      }
    });
    movie.fileType = self->fileType_;
    Error error;
    bool written = false;
    if (started)
      written = movie.write(self->path_, media, &error);
    else
      error = Error::withDescription(MovieFile::kErrorDomain, MovieFile::kErrorNoDataCaptured,
                                     "Cannot finish writing: no session was started");
    // Set before the handler runs, so the handler can read the final status and error.
    self->fields_.with([&](Fields& f) {
      f.status = written ? Status::Completed : Status::Failed;
      if (!written) f.error = error;
    });
    if (handler) handler();
  });
}

void AssetWriter::cancelWriting() {
  fields_.with([](Fields& f) {
    // A writer that has completed or failed keeps that result. Once cancelled, it takes no more
    // buffers, since append requires Writing.
    if (f.status == Status::Writing || f.status == Status::Unknown) f.status = Status::Cancelled;
  });
}

}  // namespace plat
