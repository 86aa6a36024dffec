#pragma once
// The stand-in movie file. What the asset writer writes and what assets, image generators and
// players read: an ISO base-media file ("ftyp", "moov" and "mdat" boxes, "moov" first when the
// file is optimised for network use) whose "moov" box holds, instead of the platform's sample
// tables, one "cmpj" box with the tracks (medium, output settings, time range, sample count,
// frame size and the look of the first frame: a colour, or a picture in Base64 PNG), the metadata
// items and the duration as JSON.
// "mdat" holds the appended samples' bytes. Encoding is not simulated: a frame keeps the bytes
// the camera gave it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/MediaTime.h"
#include "platform/base/Value.h"

namespace plat {

inline constexpr const char* kFileTypeMPEG4 = "public.mpeg-4";
inline constexpr const char* kFileTypeQuickTimeMovie = "com.apple.quicktime-movie";

// The platform's metadata item: a key in a key space with a value.
struct MetadataItem {
  static constexpr const char* kKeySpaceCommon = "comn";
  static constexpr const char* kCommonKeyModel = "model";
  static constexpr const char* kCommonKeySoftware = "software";
  static constexpr const char* kCommonKeyCreationDate = "creationDate";

  std::string keySpace = kKeySpaceCommon;
  std::string key;
  Value value;
};

struct MovieTrack {
  std::string mediaType;  // kMediaTypeVideo or kMediaTypeAudio
  Value outputSettings;
  bool identityTransform = true;
  // The presentation time of the first sample and the end of the last one, on the file's
  // timeline (zero at the start of the writing session).
  MediaTime start;
  MediaTime end;
  std::int64_t sampleCount = 0;
  // Video: the frame size and the first frame's colour, and the picture it shows when the camera
  // saw one (PNG bytes; empty: the colour all over).
  int width = 0;
  int height = 0;
  std::array<std::uint8_t, 4> firstFill{0, 0, 0, 255};
  Data firstPicture;
};

struct MovieFile {
  std::string fileType = kFileTypeMPEG4;
  MediaTime duration = MediaTime::zero();
  std::vector<MovieTrack> tracks;
  std::vector<MetadataItem> metadata;
  bool networkOptimized = false;
  std::uint64_t mediaDataSize = 0;

  const MovieTrack* track(const std::string& mediaType) const;
  const MetadataItem* metadataItem(const std::string& key) const;

  // Reads the boxes; nothing (with an error) when the file is missing or not such a file.
  static std::optional<MovieFile> read(const std::string& path, Error* error = nullptr);
  // Writes the file whole (atomically) with `mediaData` as the "mdat" box's content.
  [[nodiscard]] bool write(const std::string& path, const Data& mediaData, Error* error = nullptr) const;
  // The four-letter types of the file's top-level boxes, in order (empty when unreadable).
  static std::vector<std::string> topLevelBoxes(const std::string& path);

  static constexpr const char* kErrorDomain = "AVFoundationErrorDomain";
  static constexpr long long kErrorFileFormatNotRecognized = -11828;
  static constexpr long long kErrorNoDataCaptured = -11805;
};

}  // namespace plat
