/*
 * Describes a one-track movie in memory, has the platform writer put it into a randomly named
 * temporary file, reads the bytes back and deletes that file.
 */
#include "devbackend/DevMovies.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "devbackend/DevSessions.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/video/MovieFile.h"

std::string DevMovies::plain(std::int64_t seconds, int width, int height, std::uint32_t rgb,
                             const std::string& title) {
  plat::MovieFile file;
  file.duration = plat::MediaTime::make(seconds, 1);
  file.networkOptimized = true;
  plat::MovieTrack track;
  track.mediaType = plat::kMediaTypeVideo;
  track.start = plat::MediaTime::zero();
  track.end = file.duration;
  track.sampleCount = seconds;
  track.width = width;
  track.height = height;
  // Splits 0xRRGGBB into bytes with full opacity: 0x336699 gives 51, 102, 153, 255.
  track.firstFill = {static_cast<std::uint8_t>((rgb >> 16) & 255),
                     static_cast<std::uint8_t>((rgb >> 8) & 255), static_cast<std::uint8_t>(rgb & 255), 255};
  file.tracks.push_back(track);
  if (!title.empty())
    file.metadata.push_back({plat::MetadataItem::kKeySpaceCommon, "title", plat::Value(title)});
  // The platform's writer writes to a file: the bytes are read back from a file of its own.
  const auto path =
      std::filesystem::temp_directory_path() / ("campus-devbackend-" + DevSessions::randomText(8) + ".mp4");
  std::string bytes;
  // One zero byte of sample data goes with each second. A failed write leaves bytes empty, which
  // is the caller's sign of failure.
  if (file.write(path.string(), plat::Data(static_cast<std::size_t>(seconds), 0))) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // With an error code remove does not throw, so a leftover file cannot cost the caller the movie.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return bytes;
}
