#pragma once
// A movie at a file address, as the platform's URL asset: its duration, its tracks and whether
// it can be played. Stand-in movie files (MovieFile.h) at file addresses are readable, and so is
// a network address a test has scripted (NetworkMovies); an unscripted http or https address is
// fetched whole by the player item that loads it (the file then read as at a file address); any
// other address or file gives an asset that is not playable, with an indefinite duration. AssetImageGenerator
// renders a frame of the video track as a picture.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/MediaTime.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/video/MovieFile.h"

namespace plat {

inline constexpr const char* kURLAssetPreferPreciseDurationAndTimingKey =
    "AVURLAssetPreferPreciseDurationAndTimingKey";

// What a network address serves, as a test scripts it: a movie of that duration and tracks, or
// a failure with that description. Unscripted network addresses cannot be played.
struct NetworkMovie {
  double durationSeconds = 0;
  // Media types of the tracks, video and audio by default.
  std::vector<std::string> trackTypes{"vide", "soun"};
  // Non-empty: the address cannot be played, for this reason.
  std::string failure;
};

class NetworkMovies {
 public:
  static void script(const std::string& url, NetworkMovie movie);
  static std::optional<NetworkMovie> find(const std::string& url);
  static void reset();
};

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
  std::size_t trackCount() const { return movie_ ? movie_->tracks.size() : 0; }
  // The movie as read (nothing when unreadable), and why it could not be read.
  const std::optional<MovieFile>& movie() const { return movie_; }
  const Error& error() const { return error_; }

  // An http or https address no test scripted: the player that loads it fetches the file.
  bool needsFetch() const { return needsFetch_ && !movie_; }
  // What the fetch brought: the movie file written at `path`, or the fetch's failure.
  void readFetched(const std::string& path);
  void fetchFailed(Error error);

 private:
  std::string url_;
  Value options_;
  std::optional<MovieFile> movie_;
  Error error_;
  bool needsFetch_ = false;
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
