/*
 * Decides when captured media may reach a client and carries sample buffers there. A data output
 * has one medium and one connection, made with it and handed out only while its session holds an
 * input of that medium. The session link is weak, so an output does not keep its session alive. A
 * buffer passes the checks on the caller's thread, then the delegate is called on the queue the
 * client chose.
 */
#include "platform/capture/CaptureOutput.h"

#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureSession.h"

namespace plat {

bool CaptureConnection::isVideo() const {
  return mediaType_ == kMediaTypeVideo;
}

void CaptureConnection::setPreferredVideoStabilizationMode(long mode) {
  // On an audio connection this and the setters below change nothing, so the getters go on
  // answering the defaults.
  if (isVideo()) fields_.set(&Fields::stabilizationMode, mode);
}

void CaptureConnection::setEnablesVideoStabilizationWhenAvailable(bool on) {
  if (isVideo()) fields_.set(&Fields::stabilizationWhenAvailable, on);
}

void CaptureConnection::setVideoOrientation(VideoOrientation orientation) {
  if (isVideo()) fields_.set(&Fields::orientation, orientation);
}

void CaptureConnection::setVideoMirrored(bool mirrored) {
  if (isVideo()) fields_.set(&Fields::mirrored, mirrored);
}

CaptureConnectionPtr CaptureOutput::connectionWithMediaType(const std::string& /*mediaType*/) const {
  return nullptr;
}

std::shared_ptr<CaptureSession> CaptureOutput::session() const {
  return session_.get().lock();
}

void CaptureOutput::setSession(const std::shared_ptr<CaptureSession>& session) {
  session_.set(session);
}

CaptureDataOutput::CaptureDataOutput(std::string mediaType)
    : mediaType_(std::move(mediaType)), connection_(std::make_shared<CaptureConnection>(mediaType_)) {}

void CaptureDataOutput::setSampleBufferDelegate(std::weak_ptr<CaptureOutputSampleBufferDelegate> delegate,
                                                DispatchQueuePtr queue) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
  queue_ = std::move(queue);
}

DispatchQueuePtr CaptureDataOutput::sampleBufferCallbackQueue() const {
  std::lock_guard lock(mutex_);
  return queue_;
}

CaptureConnectionPtr CaptureDataOutput::connectionWithMediaType(const std::string& mediaType) const {
  if (mediaType != mediaType_) return nullptr;
  const auto owner = session();
  // Asked afresh on each call: removing the input hides the connection, and adding one again
  // brings back the same object with its settings.
  if (!owner || !owner->hasInputWithMediaType(mediaType_)) return nullptr;
  return connection_;
}

bool CaptureDataOutput::deliverSampleBuffer(SampleBufferPtr buffer) {
  const auto owner = session();
  std::weak_ptr<CaptureOutputSampleBufferDelegate> delegate;
  DispatchQueuePtr queue;
  {
    std::lock_guard lock(mutex_);
    delegate = delegate_;
    queue = queue_;
  }
  if (!buffer || !owner || !owner->isRunning() || owner->isInterrupted() || !connection_->isEnabled() ||
      !queue || delegate.expired())
    return false;
  // The block owns the output, and so its connection, until it has run. The delegate stays weak
  // and may be gone by then, so true means queued, not received.
  auto self = std::static_pointer_cast<CaptureDataOutput>(shared_from_this());
  queue->async([self, delegate, buffer = std::move(buffer)] {
    if (auto target = delegate.lock())
      target->captureOutputDidOutputSampleBuffer(*self, buffer, *self->connection_);
  });
  return true;
}

CaptureVideoDataOutput::CaptureVideoDataOutput() : CaptureDataOutput(kMediaTypeVideo) {}

CaptureAudioDataOutput::CaptureAudioDataOutput() : CaptureDataOutput(kMediaTypeAudio) {}

}  // namespace plat
