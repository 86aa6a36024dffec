#pragma once
// The MP4 writer behind each take of the video recorder, over the platform's asset writer: one
// real-time input per medium set up from output settings, the first write starting the file and
// its timeline at that buffer's time, buffers appended as they come (and dropped when the input
// cannot take more), and a finish that always calls back, also when nothing was ever written,
// so the recorder can always answer its client. Writes come from one queue at a time.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/capture/SampleBuffer.h"
#include "platform/video/AssetWriter.h"

class ZXUVideoMediaWriter {
 public:
  // A writer for the file address, optimised for network use and tagged with the metadata; null
  // when the platform refuses the address.
  static std::shared_ptr<ZXUVideoMediaWriter> create(const std::string& fileURL,
                                                     std::vector<plat::MetadataItem> metadata);

  const std::string& outputURL() const { return url_; }
  bool hasVideoInput() const;
  bool hasAudioInput() const;
  // Answers whether the input exists afterwards.
  bool setupVideoInput(const plat::Value& outputSettings);
  bool setupAudioInput(const plat::Value& outputSettings);
  // Failures are only logged.
  void writeVideo(const plat::SampleBufferPtr& buffer);
  void writeAudio(const plat::SampleBufferPtr& buffer);
  // Marks both inputs finished and completes the file; `completion` runs on a platform queue.
  void finishWithCompletion(std::function<void()> completion);

  ZXUVideoMediaWriter(std::string url, plat::AssetWriterPtr writer);

 private:
  bool setupInput(const std::string& mediaType, const plat::Value& outputSettings,
                  plat::AssetWriterInputPtr& slot);
  void write(const plat::SampleBufferPtr& buffer, const plat::AssetWriterInputPtr& input, const char* medium);

  const std::string url_;
  const plat::AssetWriterPtr writer_;
  mutable std::mutex mutex_;
  plat::AssetWriterInputPtr videoInput_;
  plat::AssetWriterInputPtr audioInput_;
  bool started_ = false;
};
