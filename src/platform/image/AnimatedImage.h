#pragma once
// A picture with its animation frames: what the animated-image decoder answers. A still
// picture is one frame without a duration. GIF frames are composed onto the logical screen
// (disposal methods applied), so every frame is a whole picture.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

namespace plat {

class AnimatedImage : public Object {
 public:
  AnimatedImage() = default;
  explicit AnimatedImage(Image still) {
    frames.push_back(std::move(still));
    durations.push_back(0);
  }
  std::string className() const override { return "FLAnimatedImage"; }

  // The first frame (an empty image when there are none).
  Image image() const { return frames.empty() ? Image() : frames.front(); }
  bool isAnimated() const { return frames.size() > 1; }

  // GIF bytes (every frame), else PNG or JPEG as one frame; nothing when the bytes decode as none.
  static std::shared_ptr<AnimatedImage> decode(const Data& bytes, Error* error = nullptr);
  static bool isGIF(const Data& bytes);

  std::vector<Image> frames;
  std::vector<double> durations;  // seconds per frame
};

}  // namespace plat
