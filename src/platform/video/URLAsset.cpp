#include "platform/video/URLAsset.h"

#include <map>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/webimage/FileURL.h"

namespace plat {

namespace {

std::mutex scriptsMutex;
std::map<std::string, NetworkMovie>& scripts() {
  static std::map<std::string, NetworkMovie> table;
  return table;
}

}  // namespace

void NetworkMovies::script(const std::string& url, NetworkMovie movie) {
  std::lock_guard lock(scriptsMutex);
  scripts()[url] = std::move(movie);
  ResetRegistry::addOnce<&NetworkMovies::reset>();
}

std::optional<NetworkMovie> NetworkMovies::find(const std::string& url) {
  std::lock_guard lock(scriptsMutex);
  const auto found = scripts().find(url);
  if (found == scripts().end()) return std::nullopt;
  return found->second;
}

void NetworkMovies::reset() {
  std::lock_guard lock(scriptsMutex);
  scripts().clear();
}

URLAsset::URLAsset(std::string url, Value options) : url_(std::move(url)), options_(std::move(options)) {
  if (const auto path = filePathFromURL(url_)) {
    movie_ = MovieFile::read(*path, &error_);
  } else if (const auto scripted = NetworkMovies::find(url_)) {
    if (!scripted->failure.empty()) {
      error_ = Error::withDescription(MovieFile::kErrorDomain, -11800, scripted->failure);
    } else {
      MovieFile movie;
      movie.duration = MediaTime::withSeconds(scripted->durationSeconds, 600);
      for (const auto& type : scripted->trackTypes) {
        MovieTrack track;
        track.mediaType = type;
        track.end = movie.duration;
        movie.tracks.push_back(std::move(track));
      }
      movie_ = std::move(movie);
    }
  } else {
    needsFetch_ = url_.starts_with("http://") || url_.starts_with("https://");
    error_ = Error::withDescription(
        MovieFile::kErrorDomain, MovieFile::kErrorFileFormatNotRecognized,
        needsFetch_ ? "The movie has not been fetched" : "Only file addresses can be read");
  }
}

void URLAsset::readFetched(const std::string& path) {
  needsFetch_ = false;
  error_ = Error();
  movie_ = MovieFile::read(path, &error_);
}

void URLAsset::fetchFailed(Error error) {
  needsFetch_ = false;
  error_ = std::move(error);
}

MediaTime URLAsset::duration() const {
  return movie_ ? movie_->duration : MediaTime::indefinite();
}

bool URLAsset::hasTrackWithMediaType(const std::string& mediaType) const {
  return movie_ && movie_->track(mediaType) != nullptr;
}

Image AssetImageGenerator::copyImageAtTime(const MediaTime& time, MediaTime* actualTime, Error* error) const {
  const MovieFile* movie = asset_ && asset_->movie() ? &*asset_->movie() : nullptr;
  const MovieTrack* video = movie ? movie->track(kMediaTypeVideo) : nullptr;
  if (!video || video->width <= 0 || video->height <= 0 || !time.isNumeric() || time > movie->duration) {
    setError(error,
             Error::withDescription(MovieFile::kErrorDomain, -11832, "Cannot Open: no frame at that time"));
    return {};
  }
  // Every frame of the stand-in camera looks like the first one.
  Data pixels(static_cast<std::size_t>(video->width) * video->height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    for (std::size_t c = 0; c < 4; ++c)
      pixels[i + c] = video->firstFill[c];
  if (actualTime) *actualTime = time < video->start ? video->start : time;
  return Image::fromPixels(video->width, video->height, std::move(pixels));
}

}  // namespace plat
