#include "platform/video/URLAsset.h"

#include "platform/capture/CaptureDevice.h"
#include "platform/webimage/FileURL.h"

namespace plat {

URLAsset::URLAsset(std::string url, Value options) : url_(std::move(url)), options_(std::move(options)) {
  if (const auto path = filePathFromURL(url_)) {
    movie_ = MovieFile::read(*path, &error_);
  } else {
    error_ = Error::withDescription(MovieFile::kErrorDomain, MovieFile::kErrorFileFormatNotRecognized,
                                    "Only file addresses can be read");
  }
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
