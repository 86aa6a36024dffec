/*
 * Turns an address into a movie when the asset is built: a file is read at once, a scripted
 * address gets a movie made from its script, and another http or https address waits for the
 * player item to hand in the fetched file or the failure. Whether a movie is held is what decides
 * if the asset is playable. The scripts sit in one table for the whole process, behind a mutex.
 * The image generator paints its frame from the video track's stored picture or colour.
 */
#include "platform/video/URLAsset.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/webimage/FileURL.h"

namespace plat {

namespace {

// A movie's first picture is read from the file: no larger than a camera's frame needs.
constexpr std::uint64_t kMaxPicturePixels = 4096ull * 4096ull;

// The picture scaled to cover width x height, cut about its middle (nearest pixels).
Image filled(const Image& picture, int width, int height) {
  const int pw = picture.pixelWidth(), ph = picture.pixelHeight();
  // The larger ratio leaves no gap. A 400 x 200 picture for 100 x 100 gives 0.25 and 0.5, so scale
  // is 0.5, x0 is 100 and the middle 200 columns are used. Both pictures need sizes above zero.
  const double scale = std::max(static_cast<double>(width) / pw, static_cast<double>(height) / ph);
  const double x0 = (pw - width / scale) / 2, y0 = (ph - height / scale) / 2;
  const auto& from = picture.pixels();
  Data pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Half a pixel is added to sample at the pixel's centre; the clamp catches rounding at the
    // edges.
    const int sy = std::clamp(static_cast<int>(y0 + (y + 0.5) / scale), 0, ph - 1);
    for (int x = 0; x < width; ++x) {
      const int sx = std::clamp(static_cast<int>(x0 + (x + 0.5) / scale), 0, pw - 1);
      std::copy_n(&from[(static_cast<std::size_t>(sy) * pw + sx) * 4], 4,
                  &pixels[(static_cast<std::size_t>(y) * width + x) * 4]);
    }
  }
  return Image::fromPixels(width, height, std::move(pixels));
}

std::mutex scriptsMutex;
// Takes no lock itself: callers hold scriptsMutex, which is not recursive, while they use the
// table.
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

// Returns a copy, which stays valid after the lock is released or the table is reset.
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

// A script is looked up only here, so scripting an address later does not change an asset that
// already exists.
URLAsset::URLAsset(std::string url, Value options) : url_(std::move(url)), options_(std::move(options)) {
  if (const auto path = filePathFromURL(url_)) {
    movie_ = MovieFile::read(*path, &error_);
  } else if (const auto scripted = NetworkMovies::find(url_)) {
    if (!scripted->failure.empty()) {
      error_ = Error::withDescription(MovieFile::kErrorDomain, -11800, scripted->failure);
    } else {
      MovieFile movie;
      movie.duration = MediaTime::withSeconds(scripted->durationSeconds, 600);
      // The tracks keep a width and height of 0, so copyImageAtTime finds no frame in a scripted
      // movie.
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
    // Set even when a fetch is due, so an asset without a movie has a reason until the fetch
    // replaces it.
    error_ = Error::withDescription(
        MovieFile::kErrorDomain, MovieFile::kErrorFileFormatNotRecognized,
        needsFetch_ ? "The movie has not been fetched" : "Only file addresses can be read");
  }
}

// Clears the provisional error first; the read fills it again only if it fails.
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
  // The duration itself is still accepted: in a 5 s movie, 5 s gives a frame and 5.01 s an error.
  if (!video || video->width <= 0 || video->height <= 0 || !time.isNumeric() || time > movie->duration) {
    setError(error,
             Error::withDescription(MovieFile::kErrorDomain, -11832, "Cannot Open: no frame at that time"));
    return {};
  }
  // A time before the first sample is reported as that sample's: with a start of 0.2 s, asking for
  // 0 answers 0.2 s.
  if (actualTime) *actualTime = time < video->start ? video->start : time;
  // Every frame of the stand-in camera looks like the first one: the picture it saw, filling the
  // frame about its middle, or its colour.
  if (!video->firstPicture.empty()) {
    const auto seen = Image::decodeBounded(video->firstPicture, kMaxPicturePixels);
    // A picture that cannot be decoded falls through to the plain colour.
    if (!seen.isEmpty()) return filled(seen, video->width, video->height);
  }
  Data pixels(static_cast<std::size_t>(video->width) * video->height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    for (std::size_t c = 0; c < 4; ++c)
      pixels[i + c] = video->firstFill[c];
  return Image::fromPixels(video->width, video->height, std::move(pixels));
}

}  // namespace plat
