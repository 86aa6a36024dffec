#pragma once
// The audio and video data outputs: each hands the buffers of its medium to a delegate on the
// delegate's queue while its session runs and its connection is enabled. The session's stand-in
// camera and microphone feed them on the clock (see CaptureFeed in CaptureSession.h); a test can
// also hand a buffer over itself with deliverSampleBuffer.

#include <memory>
#include <mutex>
#include <string>

#include "platform/capture/CaptureOutput.h"
#include "platform/capture/SampleBuffer.h"
#include "platform/dispatch/DispatchQueue.h"

namespace plat {

class CaptureDataOutput;

class CaptureOutputSampleBufferDelegate {
 public:
  virtual ~CaptureOutputSampleBufferDelegate() = default;
  virtual void captureOutputDidOutputSampleBuffer(CaptureOutput& output, const SampleBufferPtr& sampleBuffer,
                                                  CaptureConnection& connection) = 0;
};

class CaptureDataOutput : public CaptureOutput {
 public:
  explicit CaptureDataOutput(std::string mediaType);
  const std::string& mediaType() const { return mediaType_; }

  // The delegate is held weakly and called on the queue.
  void setSampleBufferDelegate(std::weak_ptr<CaptureOutputSampleBufferDelegate> delegate,
                               DispatchQueuePtr queue);
  DispatchQueuePtr sampleBufferCallbackQueue() const;

  CaptureConnectionPtr connectionWithMediaType(const std::string& mediaType) const override;
  // Queues the buffer for the delegate when the session runs (not interrupted) and the
  // connection is enabled; answers whether it was queued.
  bool deliverSampleBuffer(SampleBufferPtr buffer);

 private:
  const std::string mediaType_;
  const CaptureConnectionPtr connection_;
  mutable std::mutex mutex_;
  std::weak_ptr<CaptureOutputSampleBufferDelegate> delegate_;
  DispatchQueuePtr queue_;
};

class CaptureVideoDataOutput : public CaptureDataOutput {
 public:
  CaptureVideoDataOutput();
  std::string className() const override { return "AVCaptureVideoDataOutput"; }
};

class CaptureAudioDataOutput : public CaptureDataOutput {
 public:
  CaptureAudioDataOutput();
  std::string className() const override { return "AVCaptureAudioDataOutput"; }
};

}  // namespace plat
