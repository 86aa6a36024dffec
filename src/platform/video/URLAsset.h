#pragma once
// A movie at a file address, as the platform's URL asset: its duration, its tracks and whether
// it can be played. Only stand-in movie files (MovieFile.h) at file addresses are readable; any
// other address or file gives an asset that is not playable, with an indefinite duration.
// AssetImageGenerator renders a frame of the video track as a picture.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/MediaTime.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/video/MovieFile.h"

namespace plat {

inline constexpr const char* kURLAssetPreferPreciseDurationAndTimingKey =
    "AVURLAssetPreferPreciseDurationAndTimingKey";

class URLAsset : public Object {
 public:
  URLAsset(std::string url, Value options = {});
  std::string className() const override { return "AVURLAsset"; }

  const std::string& url() const { return url_; }
  const Value& options() const { return options_; }
  // The movie's duration; indefinite when it cannot be read.
  MediaTime duration() const;
  bool isPlayable() const { return movie_.has_value(); }
  bool hasTrackWithMediaType(const std::string& mediaType) const;
  // The movie as read (nothing when unreadable), and why it could not be read.
  const std::optional<MovieFile>& movie() const { return movie_; }
  const Error& error() const { return error_; }

 private:
  std::string url_;
  Value options_;
  std::optional<MovieFile> movie_;
  Error error_;
};

using URLAssetPtr = std::shared_ptr<URLAsset>;

class AssetImageGenerator : public Object {
 public:
  explicit AssetImageGenerator(URLAssetPtr asset) : asset_(std::move(asset)) {}
  std::string className() const override { return "AVAssetImageGenerator"; }

  bool appliesPreferredTrackTransform() const { return appliesTransform_; }
  void setAppliesPreferredTrackTransform(bool on) { appliesTransform_ = on; }
  // The frame at the time, as a picture of the video track's size; an empty image (with an
  // error) when the asset has no video frames or the time lies outside the movie.
  Image copyImageAtTime(const MediaTime& time, MediaTime* actualTime = nullptr, Error* error = nullptr) const;

 private:
  URLAssetPtr asset_;
  bool appliesTransform_ = false;
};

}  // namespace plat
