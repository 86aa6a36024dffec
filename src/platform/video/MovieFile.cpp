/*
 * Stores a movie as a run of boxes, each a length, a four-character type and a payload. The
 * tracks, times and metadata travel as JSON in a "cmpj" box inside "moov", while the sample bytes
 * lie raw in "mdat". Writing builds the whole file in memory before handing it to AtomicFile;
 * reading walks the boxes back and restores the description, but of the media only its size. The
 * writing and reading helpers come in pairs and must change together, as must the JSON keys.
 */
#include "platform/video/MovieFile.h"

#include <fstream>
#include <iterator>

#include "platform/base/Base64.h"
#include "platform/files/AtomicFile.h"

namespace plat {

namespace {

// The size counts its own eight header bytes and is stored with the highest byte first: a payload
// of 5 bytes gives 13, stored as 00 00 00 0D. The type must supply at least four characters.
void putBox(std::string& out, const char* type, std::string_view payload) {
  const auto size = static_cast<std::uint32_t>(payload.size() + 8);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((size >> shift) & 0xFF));
  out.append(type, 4);
  out.append(payload);
}

// The payload is a view into the buffer that was parsed, so that buffer must outlive the box; the
// type is a copy.
struct Box {
  std::string type;
  std::string_view payload;
};

// The boxes of a buffer, in order; stops at the first box that does not fit.
std::vector<Box> boxes(std::string_view bytes) {
  std::vector<Box> out;
  std::size_t at = 0;
  // The offset never passes the end, because each size is checked against what remains; the
  // unsigned subtraction therefore cannot wrap.
  while (bytes.size() - at >= 8) {
    std::uint32_t size = 0;
    // Going through unsigned char stops bytes from 0x80 up from being sign-extended over the bits
    // already gathered.
    for (int i = 0; i < 4; ++i)
      size = (size << 8) | static_cast<unsigned char>(bytes[at + i]);
    // A size below 8 would make the payload length wrap, and a size of 0 would never advance. In a
    // 20-byte buffer whose first box takes 12, a second one claiming 16 exceeds the 8 left, so
    // only the first is returned.
    if (size < 8 || size > bytes.size() - at) break;
    out.push_back({std::string(bytes.substr(at + 4, 4)), bytes.substr(at + 8, size - 8)});
    at += size;
  }
  return out;
}

// The parts are kept as integers instead of seconds, so a time comes back without rounding.
Value timeToValue(const MediaTime& t) {
  return Value::dictionary({{"value", Value(static_cast<long long>(t.value))},
                            {"timescale", Value(static_cast<long long>(t.timescale))},
                            {"flags", Value(static_cast<long long>(t.flags))}});
}

MediaTime timeFromValue(const Value& v) {
  MediaTime t;
  t.value = v["value"].integerValue();
  t.timescale = static_cast<std::int32_t>(v["timescale"].integerValue());
  t.flags = static_cast<std::uint32_t>(v["flags"].integerValue());
  return t;
}

// A file that cannot be opened gives nullopt, an empty one an empty string; read reports the two
// with different messages.
std::optional<std::string> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Error formatError(const std::string& what) {
  return Error::withDescription(MovieFile::kErrorDomain, MovieFile::kErrorFileFormatNotRecognized, what);
}

}  // namespace

// The first match wins. The pointer leads into the tracks vector and is good only until that
// vector changes or the movie goes away; metadataItem works the same way.
const MovieTrack* MovieFile::track(const std::string& mediaType) const {
  for (const auto& t : tracks)
    if (t.mediaType == mediaType) return &t;
  return nullptr;
}

const MetadataItem* MovieFile::metadataItem(const std::string& key) const {
  for (const auto& item : metadata)
    if (item.key == key) return &item;
  return nullptr;
}

bool MovieFile::write(const std::string& path, const Data& mediaData, Error* error) const {
  Value header = Value::dictionary({{"fileType", Value(fileType)}, {"duration", timeToValue(duration)}});
  Value trackList = Value::array();
  for (const auto& t : tracks) {
    Value track = Value::dictionary(
        {{"mediaType", Value(t.mediaType)},
         {"outputSettings", t.outputSettings},
         {"identityTransform", Value(t.identityTransform)},
         {"start", timeToValue(t.start)},
         {"end", timeToValue(t.end)},
         {"sampleCount", Value(static_cast<long long>(t.sampleCount))},
         {"width", Value(t.width)},
         {"height", Value(t.height)},
         {"firstFill", Value::array({Value(int(t.firstFill[0])), Value(int(t.firstFill[1])),
                                     Value(int(t.firstFill[2])), Value(int(t.firstFill[3]))})}});
    // JSON text cannot carry raw image bytes, hence Base64. The key is left out when there is no
    // picture.
    if (!t.firstPicture.empty()) track.set("firstPicture", Value(base64Encode(t.firstPicture)));
    trackList.push_back(std::move(track));
  }
  header.set("tracks", std::move(trackList));
  Value items = Value::array();
  for (const auto& item : metadata)
    items.push_back(Value::dictionary(
        {{"keySpace", Value(item.keySpace)}, {"key", Value(item.key)}, {"value", item.value}}));
  header.set("metadata", std::move(items));

  std::string ftyp;
  // The payload is the major brand, a four-byte version and the compatible brands: 12 bytes for
  // QuickTime, 16 otherwise.
  ftyp.append(fileType == kFileTypeQuickTimeMovie ? "qt  " : "mp42", 4);
  // The explicit length matters: without it the literal would end at its first zero byte and add
  // nothing.
  ftyp.append("\0\0\0\0", 4);
  ftyp.append(fileType == kFileTypeQuickTimeMovie ? "qt  " : "isommp42");
  std::string moovPayload;
  putBox(moovPayload, "cmpj", header.toJSON());
  std::string file;
  putBox(file, "ftyp", ftyp);
  const std::string_view media(reinterpret_cast<const char*>(mediaData.data()), mediaData.size());
  // With the description in front, a reader knows the tracks before the media has arrived. This
  // order is also the only trace of the flag in the file; read recovers it from there.
  if (networkOptimized) {
    putBox(file, "moov", moovPayload);
    putBox(file, "mdat", media);
  } else {
    putBox(file, "mdat", media);
    putBox(file, "moov", moovPayload);
  }
  return AtomicFile::write(path, file, 0644, error);
}

std::optional<MovieFile> MovieFile::read(const std::string& path, Error* error) {
  const auto bytes = readAll(path);
  if (!bytes) {
    setError(error,
             Error::withDescription(kErrorDomain, kErrorFileFormatNotRecognized, "The file does not exist"));
    return std::nullopt;
  }
  // These boxes point into bytes, which has to stay alive and unchanged until the parsing below is
  // done.
  const auto top = boxes(*bytes);
  // A file too short for one whole box yields an empty list and is rejected here, before front()
  // is called on it.
  if (top.empty() || top.front().type != "ftyp") {
    setError(error, formatError("Not a movie file"));
    return std::nullopt;
  }
  MovieFile movie;
  bool sawHeader = false;
  for (const auto& box : top) {
    // Just the length is noted; the sample bytes are not copied into the movie.
    if (box.type == "mdat") movie.mediaDataSize = box.payload.size();
    if (box.type != "moov") continue;
    for (const auto& inner : boxes(box.payload)) {
      if (inner.type != "cmpj") continue;
      Error jsonError;
      const Value header = Value::fromJSON(inner.payload, &jsonError);
      // Leaving the loop with sawHeader unset makes unreadable JSON end in the missing-header
      // error below.
      if (!header.isDictionary()) break;
      sawHeader = true;
      movie.fileType = header["fileType"].stringValue();
      movie.duration = timeFromValue(header["duration"]);
      for (const auto& t : header["tracks"].arrayItems()) {
        MovieTrack track;
        track.mediaType = t["mediaType"].stringValue();
        track.outputSettings = t["outputSettings"];
        track.identityTransform = t["identityTransform"].boolValue();
        track.start = timeFromValue(t["start"]);
        track.end = timeFromValue(t["end"]);
        track.sampleCount = t["sampleCount"].integerValue();
        track.width = t["width"].intValue();
        track.height = t["height"].intValue();
        // Bounded both by the four slots and by what the file holds; slots without a stored value
        // keep their default.
        for (std::size_t i = 0; i < 4 && i < t["firstFill"].size(); ++i)
          track.firstFill[i] = static_cast<std::uint8_t>(t["firstFill"][i].intValue());
        // Text that does not decode leaves the picture as it was and does not fail the read.
        if (const auto picture = base64Decode(t["firstPicture"].stringValue())) track.firstPicture = *picture;
        movie.tracks.push_back(std::move(track));
      }
      for (const auto& m : header["metadata"].arrayItems())
        movie.metadata.push_back({m["keySpace"].stringValue(), m["key"].stringValue(), m["value"]});
    }
  }
  if (!sawHeader) {
    setError(error, formatError("The movie header is missing"));
    return std::nullopt;
  }
  // "moov" before "mdat" is what optimised for network use means.
  for (const auto& box : top) {
    // Whichever of the two comes first decides: ftyp, moov, mdat gives true, and ftyp, mdat, moov
    // leaves the flag as it was.
    if (box.type == "moov") {
      movie.networkOptimized = true;
      break;
    }
    if (box.type == "mdat") break;
  }
  return movie;
}

// An unreadable file gives an empty list, just like one without a whole box. A file from write
// without network optimisation gives ftyp, mdat, moov; the nested "cmpj" is not listed.
std::vector<std::string> MovieFile::topLevelBoxes(const std::string& path) {
  std::vector<std::string> types;
  if (const auto bytes = readAll(path))
    for (const auto& box : boxes(*bytes))
      types.push_back(box.type);
  return types;
}

}  // namespace plat
