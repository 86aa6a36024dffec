#pragma once
// The platform's asset writer, stand-in: writes appended sample buffers into a movie file (see
// MovieFile.h). A writer is made for a file address that must not hold a file yet; inputs (one
// per medium, with output settings) are added before writing starts; startWriting, then
// startSessionAtSourceTime puts the file's zero at that source time; appended buffers extend
// their track; finishWriting writes the file whole (moov first when optimised for network use)
// and calls the handler on a global queue. Only appending while writing is accepted.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/MediaTime.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/capture/SampleBuffer.h"
#include "platform/video/MovieFile.h"

namespace plat {

// Output-settings keys and values as the platform names them.
inline constexpr const char* kVideoCodecKey = "AVVideoCodecKey";
inline constexpr const char* kVideoCodecH264 = "avc1";
inline constexpr const char* kVideoScalingModeKey = "AVVideoScalingModeKey";
inline constexpr const char* kVideoScalingModeResizeAspectFill = "AVVideoScalingModeResizeAspectFill";
inline constexpr const char* kVideoWidthKey = "AVVideoWidthKey";
inline constexpr const char* kVideoHeightKey = "AVVideoHeightKey";
inline constexpr const char* kVideoCompressionPropertiesKey = "AVVideoCompressionPropertiesKey";
inline constexpr const char* kVideoAverageBitRateKey = "AverageBitRate";
inline constexpr const char* kVideoMaxKeyFrameIntervalKey = "MaxKeyFrameInterval";
inline constexpr const char* kFormatIDKey = "AVFormatIDKey";
inline constexpr const char* kNumberOfChannelsKey = "AVNumberOfChannelsKey";
inline constexpr const char* kSampleRateKey = "AVSampleRateKey";
inline constexpr const char* kEncoderBitRateKey = "AVEncoderBitRateKey";
inline constexpr const char* kChannelLayoutKey = "AVChannelLayoutKey";
// The four-character code of AAC ('aac ') as a number.
inline constexpr long long kAudioFormatMPEG4AAC = 0x61616320;

class AssetWriterInput : public Object {
 public:
  AssetWriterInput(std::string mediaType, Value outputSettings);
  std::string className() const override { return "AVAssetWriterInput"; }

  const std::string& mediaType() const { return mediaType_; }
  const Value& outputSettings() const { return outputSettings_; }
  bool expectsMediaDataInRealTime() const;
  void setExpectsMediaDataInRealTime(bool on);
  // Whether the transform is the identity (the only one the stand-in keeps).
  bool hasIdentityTransform() const;
  void setIdentityTransform(bool identity);

  // False once marked finished, or while the stand-in is told the encoder is behind.
  bool isReadyForMoreMediaData() const;
  // Answers whether the buffer was taken: the input must belong to a writer that is writing,
  // be ready, and the buffer be of its medium with its data ready.
  bool appendSampleBuffer(const SampleBufferPtr& buffer);
  void markAsFinished();

  // The stand-in's knob: an encoder that cannot keep up refuses buffers until set back.
  void setEncoderBusy(bool busy);

 private:
  friend class AssetWriter;
  struct Fields {
    bool realTime = false;
    bool identity = true;
    bool finished = false;
    bool busy = false;
    MovieTrack track;
  };
  const std::string mediaType_;
  const Value outputSettings_;
  std::weak_ptr<class AssetWriter> writer_;
  Guarded<Fields> fields_;
};

using AssetWriterInputPtr = std::shared_ptr<AssetWriterInput>;

class AssetWriter : public Object {
 public:
  enum class Status { Unknown = 0, Writing = 1, Completed = 2, Failed = 3, Cancelled = 4 };
  using Completion = std::function<void()>;

  // Null (with an error) when the address is not a file address or a file is there already.
  static std::shared_ptr<AssetWriter> create(const std::string& fileURL, const std::string& fileType,
                                             Error* error = nullptr);
  std::string className() const override { return "AVAssetWriter"; }

  const std::string& outputURL() const { return url_; }
  const std::string& outputPath() const { return path_; }
  Status status() const;
  Error error() const;
  bool shouldOptimizeForNetworkUse() const;
  void setShouldOptimizeForNetworkUse(bool on);
  std::vector<MetadataItem> metadata() const;
  void setMetadata(std::vector<MetadataItem> items);

  // One input per medium, before writing starts.
  bool canAddInput(const AssetWriterInputPtr& input) const;
  void addInput(const AssetWriterInputPtr& input);
  std::vector<AssetWriterInputPtr> inputs() const;

  bool startWriting();
  void startSessionAtSourceTime(const MediaTime& time);
  // Marks every input finished and writes the file; the handler runs on a global queue when the
  // file is complete (or failed: no session was started, or the file could not be written).
  void finishWriting(Completion handler);
  void cancelWriting();

 private:
  friend class AssetWriterInput;
  AssetWriter(std::string url, std::string path, std::string fileType);
  bool append(AssetWriterInput& input, const SampleBufferPtr& buffer);

  struct Fields {
    Status status = Status::Unknown;
    Error error;
    bool optimize = false;
    bool sessionStarted = false;
    MediaTime sessionStart;
    std::vector<MetadataItem> metadata;
    std::vector<AssetWriterInputPtr> inputs;
    Data mediaData;
  };
  const std::string url_;
  const std::string path_;
  const std::string fileType_;
  Guarded<Fields> fields_;
};

using AssetWriterPtr = std::shared_ptr<AssetWriter>;

}  // namespace plat
