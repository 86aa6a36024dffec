/*
 * Finds, decodes, describes and encodes images whose pixels are RGBA bytes shared between copies.
 * Image::named turns a name into candidate files, best first, and keeps two process-wide memories
 * behind their own locks: decoded files, and names that found nothing. Decoding picks a codec by
 * signature, and the codecs report sizes back through acceptableSize and acceptableMore, which
 * apply the limits that decodeBounded and decodeAdmitted set for the current thread. The with...
 * and resizable methods leave the image as it is and return a changed copy.
 */
#include "platform/image/Image.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/ResourceMisses.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/image/ImageCodecs.h"
#include "platform/image/ImageSlicing.h"

namespace plat {

namespace codec {
namespace {
// The pixel bound of the decode under way on this thread (decodeBounded narrows it).
thread_local std::uint64_t decodeMaxPixels = Image::kMaxPixels;
// The budget the decode under way on this thread reserves its pixels from (decodeAdmitted).
thread_local const std::function<bool(std::uint64_t)>* decodeAdmit = nullptr;
}  // namespace

Error imageError(long long code, const std::string& description) {
  return Error::withDescription(Image::kErrorDomain, code, description);
}

// Called by a codec once it knows the dimensions and before it takes memory for them. A success
// may have reserved pixels from the budget, so one picture should be put through it once.
bool acceptableSize(std::uint64_t width, std::uint64_t height, Error* error) {
  if (width == 0 || height == 0) {
    setError(error, imageError(Image::kCorruptData, "The image has no pixels."));
    return false;
  }
  // The sides are tested first, so the product is only formed from sides already within bounds.
  if (width > Image::kMaxSide || height > Image::kMaxSide || width * height > decodeMaxPixels) {
    setError(error, imageError(Image::kTooLarge, "The image is too large (" + std::to_string(width) + " x " +
                                                     std::to_string(height) + " pixels)."));
    return false;
  }
  // The budget is asked last, so nothing is reserved for an image the fixed limits refuse.
  if (decodeAdmit && !(*decodeAdmit)(width * height)) {
    setError(error, imageError(Image::kTooLarge, "The image is past its budget (" + std::to_string(width) +
                                                     " x " + std::to_string(height) + " pixels)."));
    return false;
  }
  return true;
}

// For the frames after a first admitted size: total is held against the fixed bound, while only
// more is taken from the budget. A more of 0, as for a first GIF frame no larger than its canvas,
// does not ask the budget at all.
bool acceptableMore(std::uint64_t more, std::uint64_t total, Error* error) {
  if (total > decodeMaxPixels) {
    setError(error, imageError(Image::kTooLarge, "The image's frames are too large (" +
                                                     std::to_string(total) + " pixels in all)."));
    return false;
  }
  if (more > 0 && decodeAdmit && !(*decodeAdmit)(more)) {
    setError(error, imageError(Image::kTooLarge, "The image's frames are past its budget (" +
                                                     std::to_string(more) + " pixels more)."));
    return false;
  }
  return true;
}

}  // namespace codec

namespace {

// Atomic because any thread may look up images while another sets the scale.
std::atomic<double> gPreferredScale{2.0};

// One lasting empty buffer, so pixels() can return a reference even when an image has none.
const Data& emptyPixels() {
  static const Data empty;
  return empty;
}

// The n of a trailing "@<n>x" in a file stem, or 0.
int scaleSuffix(const std::string& stem) {
  const auto at = stem.rfind('@');
  // Exactly one digit is taken: "icon@2x" gives 2, while "icon@10x" and "icon@0x" give 0 and count
  // as plain names.
  if (at == std::string::npos || stem.size() != at + 3 || stem.back() != 'x') return 0;
  const char digit = stem[at + 1];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

// Compares exactly, lower case only, and expects the dot that path::extension includes.
bool isImageExtension(const std::string& extension) {
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".gif";
}

// The candidate file names for a bundle image name, best first, with the scale each implies.
std::vector<std::pair<std::string, double>> candidates(const std::string& name) {
  const std::filesystem::path asked(name);
  std::string stem = asked.stem().string();
  const std::string folder = asked.parent_path().string();
  std::vector<std::string> extensions;
  if (const auto extension = asked.extension().string(); isImageExtension(extension)) {
    extensions.push_back(extension);
  } else {
    // An ending that is not an image extension belongs to the name: "icon.v2" is looked for as
    // "icon.v2.png" and so on, not as "icon".
    stem = asked.filename().string();
    extensions = {".png", ".jpg", ".jpeg"};
  }
  const auto prefix = folder.empty() ? std::string() : folder + "/";
  std::vector<std::pair<std::string, double>> out;
  // A name that already states its scale is looked for at that scale alone.
  if (const int fixed = scaleSuffix(stem)) {
    for (const auto& extension : extensions)
      out.emplace_back(prefix + stem + extension, fixed);
    return out;
  }
  const double preferred = Image::preferredScale();
  std::vector<double> scales{preferred};
  if (preferred != 1) scales.push_back(1);
  for (const double s : {2.0, 3.0}) {
    if (std::find(scales.begin(), scales.end(), s) == scales.end()) scales.push_back(s);
  }
  for (const auto& extension : extensions) {
    for (const double s : scales) {
      const auto suffix = s == 1 ? std::string() : "@" + std::to_string(static_cast<int>(s)) + "x";
      out.emplace_back(prefix + stem + suffix + extension, s);
    }
  }
  return out;
}

// The path of a name under the folder; names that would lead out of it find nothing. Every
// lookup of a list's rows comes here for each candidate, so the text is looked at as it stands
// rather than taken apart into path components.
std::string pathInside(const std::string& folder, const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return {};
  for (std::size_t start = 0; start <= relative.size();) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    // Only a whole component of two dots is refused: "a/../b" finds nothing, while "a..b" is an
    // ordinary name. The check is on the text, so symbolic links are not looked into.
    if (std::string_view(relative).substr(start, end - start) == "..") return {};
    start = end + 1;
  }
  std::string path;
  path.reserve(folder.size() + 1 + relative.size());
  path.append(folder);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(relative);
  return path;
}

// Bundle images decoded by path, each kept while its file keeps its size and time: every row of
// a list asks for the same few. Bounded, since a folder may be any folder.
class NamedImages {
 public:
  static constexpr std::size_t kLimit = 256;

  // What tells one state of a file from another: its modification time in nanoseconds and its
  // size. MissingImages uses the same pair for folders, with the inode number in size.
  struct Facts {
    std::int64_t time = 0;
    std::int64_t size = 0;
    friend bool operator==(const Facts&, const Facts&) = default;
  };
  static std::optional<Facts> factsOf(const std::string& path) {
    struct stat facts {};
    // Anything but a regular file counts as absent, so a folder called icon.png is passed over.
    if (::stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
    return Facts{static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec,
                 static_cast<std::int64_t>(facts.st_size)};
  }

  std::optional<Image> find(const std::string& path, const Facts& facts) {
    std::lock_guard lock(mutex_);
    const auto found = images_.find(path);
    // An entry whose file has changed is not removed here; the next keep for that path overwrites
    // it.
    if (found == images_.end() || !(found->second.facts == facts)) return std::nullopt;
    return found->second.image;
  }
  void keep(const std::string& path, const Facts& facts, const Image& image) {
    std::lock_guard lock(mutex_);
    // When full, everything is dropped at once rather than the oldest entry. Images already handed
    // out are copies and live on.
    if (images_.size() >= kLimit) images_.clear();
    images_[path] = {facts, image};
  }

 private:
  struct Entry {
    Facts facts;
    Image image;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> images_;
};

NamedImages& namedImages() {
  static NamedImages images;
  return images;
}

// Names that found no file, each remembered with the folders its candidates would be in, so a
// list whose rows all ask for a picture the skin lacks pays one look at a folder instead of a
// look at every candidate. A miss is trusted while those folders keep their time, and only once
// they have kept it a while: a folder's time moves in coarse steps, so a file added within the
// step after a change could otherwise go unseen.
class MissingImages {
 public:
  // How many names are remembered before the whole memory is emptied.
  static constexpr std::size_t kLimit = 1024;
  // How long a folder must have been unchanged before a miss in it is believed: two seconds.
  static constexpr std::int64_t kSettledNanoseconds = 2'000'000'000;

  struct Folder {
    std::string path;
    std::optional<NamedImages::Facts> facts;  // none: the folder is not there
  };

  static std::optional<NamedImages::Facts> folderFacts(const std::string& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode)) return std::nullopt;
    // The inode number makes a folder that was replaced by another count as changed even if both
    // carry the same time.
    return NamedImages::Facts{
        static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec,
        static_cast<std::int64_t>(facts.st_ino)};
  }

  // Whether the name was missing and its folders are as they were.
  bool stillMissing(const std::string& key) {
    // Copied out so that the folders are looked at without holding the lock; file system calls may
    // be slow, and other lookups need not wait for them.
    std::vector<Folder> folders;
    {
      std::lock_guard lock(mutex_);
      const auto found = missing_.find(key);
      if (found == missing_.end()) return false;
      folders = found->second;
    }
    for (const auto& folder : folders) {
      // A folder that was absent and still is compares equal, none to none; one that has since
      // appeared does not. Any difference forgets the name, so the caller searches afresh.
      if (folderFacts(folder.path) == folder.facts) continue;
      std::lock_guard lock(mutex_);
      missing_.erase(key);
      return false;
    }
    return true;
  }

  // Runs after the search has failed. A file added between the search and this call would have
  // changed its folder's time just now, so the settling test below also keeps that miss from being
  // stored.
  void remember(const std::string& key, const std::vector<std::string>& paths) {
    std::vector<Folder> folders;
    const std::int64_t now = wallNanoseconds();
    for (const auto& path : paths) {
      auto parent = std::filesystem::path(path).parent_path().string();
      // Candidates mostly share a folder, so each distinct folder is looked at and stored once.
      if (std::any_of(folders.begin(), folders.end(), [&](const Folder& f) { return f.path == parent; }))
        continue;
      const auto facts = folderFacts(parent);
      // A folder changed just now may change again within its time's step.
      if (facts && now - facts->time < kSettledNanoseconds) return;
      folders.push_back({std::move(parent), facts});
    }
    std::lock_guard lock(mutex_);
    if (missing_.size() >= kLimit) missing_.clear();
    missing_[key] = std::move(folders);
  }

 private:
  // The wall clock, since it is compared with file times, which are wall times as well.
  static std::int64_t wallNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  }

  std::mutex mutex_;
  std::map<std::string, std::vector<Folder>> missing_;
};

MissingImages& missingImages() {
  static MissingImages images;
  return images;
}

// What a failed lookup returns: no pixels, but still the name that was asked for.
Image unnamedEmpty(const std::string& name) {
  return Image().withName(name);
}

}  // namespace

double Image::preferredScale() {
  return gPreferredScale.load();
}

// Zero, negative and NaN scales all fail the test and become 1.
void Image::setPreferredScale(double scale) {
  gPreferredScale = scale > 0 ? scale : 1.0;
}

Image Image::named(const std::string& name) {
  return named(name, Bundle::main().resourcePath());
}

// Tries the remembered misses first, then each candidate in turn, and returns the first that can
// be read and decoded. A failure gives an empty image bearing the name and is recorded in
// ResourceMisses, whether it was remembered or found anew. Neither memory's lock is held while
// decoding, so two threads may decode the same file at once; the later one simply replaces the
// entry.
Image Image::named(const std::string& name, const std::string& folder) {
  if (name.empty()) return {};
  // The preferred scale is part of the key because it decides which files are candidates.
  const std::string missingKey = folder + '\n' + name + '\n' + std::to_string(preferredScale());
  if (missingImages().stillMissing(missingKey)) {
    ResourceMisses::record(ResourceMisses::Kind::Picture, name, folder);
    return unnamedEmpty(name);
  }
  std::vector<std::string> looked;
  bool sawFile = false;
  for (const auto& [file, scale] : candidates(name)) {
    const auto path = pathInside(folder, file);
    // A refused path is not added to looked, so a name that leads out of the folder is never
    // remembered as missing.
    if (path.empty()) continue;
    looked.push_back(path);
    // Taken before the file is read. If the file changes in between, the image is kept under the
    // older facts, and the next lookup sees the difference and decodes it again.
    const auto facts = NamedImages::factsOf(path);
    if (!facts) continue;
    sawFile = true;
    // The same file can be reached by several names, so the kept image is given the name asked for
    // each time.
    if (auto kept = namedImages().find(path, *facts)) return kept->withName(name);
    const auto bytes = AtomicFile::read(path);
    // An unreadable or undecodable file does not end the search; a later candidate may still
    // serve.
    if (!bytes) continue;
    auto image = decode(Data(bytes->begin(), bytes->end()), scale);
    if (!image) continue;
    // Recorded insets are applied before the image is kept, so later hits from memory are
    // resizable too.
    if (const auto caps = slicing::recordedFor(path))
      image = image.resizableImage(*caps, ResizingMode::Stretch);
    namedImages().keep(path, *facts, image);
    return image.withName(name);
  }
  // A file that is there but unreadable or undecodable is looked at again next time.
  if (!sawFile && !looked.empty()) missingImages().remember(missingKey, looked);
  ResourceMisses::record(ResourceMisses::Kind::Picture, name, folder);
  return unnamedEmpty(name);
}

Image Image::fromPixels(int width, int height, Data rgba, double scale, Orientation orientation) {
  // Four bytes a pixel, exactly: a 2 x 3 image needs 24. Any other length gives an empty image, so
  // code that indexes the pixels can rely on width and height. The product is formed in size_t so
  // that it is not bound by int.
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return {};
  Image image = fromSharedPixels(width, height, std::make_shared<const Data>(std::move(rgba)), scale);
  image.orientation_ = orientation;
  return image;
}

// Takes the buffer without copying it. The image only reads it, but a holder of a writable pointer
// to the same bytes must leave them alone while an image uses them.
Image Image::fromSharedPixels(int width, int height, std::shared_ptr<const Data> rgba, double scale) {
  if (width <= 0 || height <= 0 || !rgba || rgba->size() != std::size_t(width) * std::size_t(height) * 4)
    return {};
  Image image;
  image.pixels_ = std::move(rgba);
  image.width_ = width;
  image.height_ = height;
  image.scale_ = scale > 0 ? scale : 1;
  return image;
}

Image Image::decodeBounded(const Data& bytes, std::uint64_t maxPixels, double scale, Error* error) {
  const auto previous = codec::decodeMaxPixels;
  // The smaller bound wins, so a nested call can tighten an outer limit but not loosen it. The
  // earlier value is put back afterwards, because the variable outlives this call on the thread.
  codec::decodeMaxPixels = std::min(previous, maxPixels);
  Image image = decode(bytes, scale, error);
  codec::decodeMaxPixels = previous;
  return image;
}

Image Image::decodeAdmitted(const Data& bytes, const std::function<bool(std::uint64_t pixels)>& admit,
                            double scale, Error* error) {
  const auto previous = codec::decodeAdmit;
  // Only the address is kept, which is enough because the decode ends before admit goes away. A
  // nested call replaces the outer budget for its duration, and an empty function means no budget.
  codec::decodeAdmit = admit ? &admit : nullptr;
  Image image = decode(bytes, scale, error);
  codec::decodeAdmit = previous;
  return image;
}

Image Image::decode(const Data& bytes, double scale, Error* error) {
  const auto format = detectFormat(bytes);
  codec::Bitmap bitmap;
  bool decoded = false;
  switch (format) {
    case Format::PNG:
      decoded = codec::decodePNG(bytes.data(), bytes.size(), bitmap, error);
      break;
    case Format::JPEG:
      decoded = codec::decodeJPEG(bytes.data(), bytes.size(), bitmap, error);
      break;
    case Format::GIF: {
      std::vector<codec::Bitmap> frames;
      std::vector<double> delays;
      decoded = codec::decodeGIF(bytes.data(), bytes.size(), frames, delays, true, error);
      // A true answer from decodeGIF means at least one frame, so front() is there to take. Only
      // the first frame is asked for, which spares decoding the rest.
      if (decoded) bitmap = std::move(frames.front());
      break;
    }
    // Formats that are recognised but have no decoder here, such as WebP or HEIC, land here along
    // with unknown bytes; the message names their MIME type.
    default:
      setError(error,
               codec::imageError(kUnknownFormat, std::string("Images of this kind cannot be decoded (") +
                                                     mimeType(format) + ")."));
      return {};
  }
  if (!decoded) return {};
  auto image = fromPixels(bitmap.width, bitmap.height, std::move(bitmap.rgba), scale, bitmap.orientation);
  // fromPixels knows nothing of the file's format, so it is noted afterwards.
  image.format_ = format;
  return image;
}

Image Image::fromFile(const std::string& path, Error* error) {
  Error readError;
  const auto bytes = AtomicFile::read(path, &readError);
  if (!bytes) {
    setError(error, codec::imageError(kUnreadableFile, readError.localizedDescription()));
    return unnamedEmpty(path);
  }
  const int suffix = scaleSuffix(std::filesystem::path(path).stem().string());
  auto image = decode(Data(bytes->begin(), bytes->end()), suffix ? suffix : 1, error);
  return image.withName(path);
}

Image::Format Image::detectFormat(const std::uint8_t* b, std::size_t n) {
  // Checks the length before comparing, so a short buffer answers no and is not read past its end.
  const auto starts = [&](std::size_t at, const char* text) {
    const std::size_t length = std::strlen(text);
    return n >= at + length && std::memcmp(b + at, text, length) == 0;
  };
  if (n >= 8 && starts(0, "\x89PNG\r\n\x1a\n")) return Format::PNG;
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::JPEG;
  if (starts(0, "GIF87a") || starts(0, "GIF89a")) return Format::GIF;
  if (n >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                 (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42))) {
    return Format::TIFF;
  }
  if (starts(0, "RIFF") && starts(8, "WEBP")) return Format::WebP;
  if (starts(0, "BM") && n >= 14) return Format::BMP;
  // These files open with a box whose type stands at byte 4 and whose main brand stands at byte 8.
  // Only that brand is looked at, and other brands leave the format unknown.
  if (starts(4, "ftyp")) {
    for (const char* brand : {"heic", "heix", "hevc", "hevx", "mif1", "msf1"}) {
      if (starts(8, brand)) return Format::HEIC;
    }
  }
  return Format::Unknown;
}

const char* Image::mimeType(Format format) {
  switch (format) {
    case Format::PNG:
      return "image/png";
    case Format::JPEG:
      return "image/jpeg";
    case Format::GIF:
      return "image/gif";
    case Format::TIFF:
      return "image/tiff";
    case Format::WebP:
      return "image/webp";
    case Format::BMP:
      return "image/bmp";
    case Format::HEIC:
      return "image/heic";
    case Format::Unknown:
      break;
  }
  // Reached for Unknown and for any value outside the enumeration.
  return "application/octet-stream";
}

double Image::width() const {
  // The four sideways orientations swap the sides. A stored 40 x 20 image at scale 2 is 20 wide
  // and 10 high when upright, and 10 wide and 20 high when turned Left.
  const bool turned = orientation_ == Orientation::Left || orientation_ == Orientation::Right ||
                      orientation_ == Orientation::LeftMirrored || orientation_ == Orientation::RightMirrored;
  return (turned ? height_ : width_) / scale_;
}

double Image::height() const {
  const bool turned = orientation_ == Orientation::Left || orientation_ == Orientation::Right ||
                      orientation_ == Orientation::LeftMirrored || orientation_ == Orientation::RightMirrored;
  return (turned ? width_ : height_) / scale_;
}

// The reference points into the shared buffer, so it holds good only while some image or other
// owner keeps that buffer.
const Data& Image::pixels() const {
  return pixels_ ? *pixels_ : emptyPixels();
}

// Coordinates are those of the stored pixels, with no orientation or scale applied. A point
// outside reads as transparent black.
std::array<std::uint8_t, 4> Image::pixelAt(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const auto* p = pixels_->data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Compares the stored bytes and the size alone; scale, orientation, name and resizing do not
// count. Two empty images are equal.
bool Image::samePixels(const Image& other) const {
  return width_ == other.width_ && height_ == other.height_ && pixels() == other.pixels();
}

// Changes only how many pixels make up a point, and so width() and height(); the pixels are not
// resampled.
Image Image::withScale(double scale) const {
  Image copy = *this;
  copy.scale_ = scale > 0 ? scale : 1;
  return copy;
}

// Replaces the orientation and does not add to the present one; the stored pixels are not turned.
Image Image::withOrientation(Orientation orientation) const {
  Image copy = *this;
  copy.orientation_ = orientation;
  return copy;
}

Image Image::withName(std::string name) const {
  Image copy = *this;
  copy.name_ = std::move(name);
  return copy;
}

Image Image::resizableImage(EdgeInsets capInsets, ResizingMode mode) const {
  Image copy = *this;
  copy.resizable_ = true;
  copy.capInsets_ = capInsets;
  copy.resizingMode_ = mode;
  // The caps of stretchableImage are cleared, since they would no longer describe these insets.
  copy.leftCap_ = 0;
  copy.topCap_ = 0;
  return copy;
}

// Turns old-style caps into insets that leave one point to stretch. An image 21 points wide with a
// left cap of 10 gets a right inset of 21 - 10 - 1 = 10, so only the column between is stretched.
// A cap as wide as the image or wider gives a right inset of 0.
Image Image::stretchableImage(int leftCapWidth, int topCapHeight) const {
  const int left = std::max(0, leftCapWidth);
  const int top = std::max(0, topCapHeight);
  EdgeInsets insets;
  if (left > 0) {
    insets.left = left;
    insets.right = std::max(0.0, width() - left - 1);
  }
  if (top > 0) {
    insets.top = top;
    insets.bottom = std::max(0.0, height() - top - 1);
  }
  Image copy = resizableImage(insets, ResizingMode::Stretch);
  // Set after resizableImage, which has just zeroed them.
  copy.leftCap_ = left;
  copy.topCap_ = top;
  return copy;
}

Data Image::encodePNG(Error* error) const {
  Data out;
  if (isEmpty()) {
    setError(error, codec::imageError(kEmpty, "An empty image cannot be encoded."));
    return out;
  }
  // The stored pixels are written as they are, without the orientation, so an image that needs
  // turning has to carry that some other way.
  codec::encodePNG(width_, height_, *pixels_, out, error);
  return out;
}

Data Image::encodeJPEG(double quality, Error* error) const {
  Data out;
  if (isEmpty()) {
    setError(error, codec::imageError(kEmpty, "An empty image cannot be encoded."));
    return out;
  }
  // NaN is dealt with first because clamp would let it through and it has no integer to round to;
  // it counts as full quality. Otherwise 0.8 becomes 80, and 1.5 is held to 100.
  const double clamped = std::isnan(quality) ? 1.0 : std::clamp(quality, 0.0, 1.0);
  codec::encodeJPEG(width_, height_, *pixels_, static_cast<int>(std::lround(clamped * 100)), out, error);
  return out;
}

}  // namespace plat
