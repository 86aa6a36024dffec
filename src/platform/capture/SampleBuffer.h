#pragma once
// One buffer of captured media as the data outputs deliver it: its medium, its presentation time
// on the host clock and its duration, whether its data is ready, and for video the picture's
// size and look, for audio the stream description and channel layout. The stand-in camera's
// frame is one colour per camera, or the one picture it sees, shared by every frame.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/MediaTime.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

namespace plat {

struct AudioStreamBasicDescription {
  double sampleRate = 0;
  int channelsPerFrame = 0;
  std::string formatID = "lpcm";
};

struct SampleBuffer {
  std::string mediaType;  // kMediaTypeVideo or kMediaTypeAudio
  MediaTime presentationTimeStamp;
  MediaTime duration;
  bool dataReady = true;
  // Video: the frame's size in pixels and its colour (RGBA).
  int width = 0;
  int height = 0;
  std::array<std::uint8_t, 4> fill{0, 0, 0, 255};
  // What the frame shows when the camera sees a picture (empty: `fill` all over).
  Image picture;
  // Audio: the stream (none for a buffer without a format) and the channel layout's bytes.
  std::optional<AudioStreamBasicDescription> streamDescription;
  Data channelLayout;
  std::int64_t sampleCount = 0;
  // The encoded bytes.
  Data data;
};

using SampleBufferPtr = std::shared_ptr<const SampleBuffer>;

}  // namespace plat
