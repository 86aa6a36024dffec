/*
 * Serves albums and assets straight from the folders under the root path, reading the disk again
 * for each listing or look-up. A listing hands out groups, a group turns its files into assets,
 * and an asset decodes its file when a picture is asked for. assetURLFor writes folder and file
 * name into an address, and assetForURL takes them out again to find the file. The root and the
 * access status are shared by the whole process. Group listings and look-ups read the disk on the
 * calling thread and answer through the main queue, while a save does its work in the background.
 */
#include "platform/photos/AssetsLibrary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Sandbox.h"
#include "platform/ui/SystemStrings.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

// Guards rootOverride and status; the save counter is atomic instead. The mutex is not recursive,
// so code holding it must not call rootPath(), authorizationStatus() or reset(), which lock it
// themselves.
std::mutex stateMutex;
std::optional<std::string> rootOverride;
AssetsLibrary::AuthorizationStatus status = AssetsLibrary::AuthorizationStatus::Authorized;
std::atomic<int> writeRequests{0};

void registerReset() {
  ResetRegistry::addOnce<&AssetsLibrary::reset>();
}

std::string lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes outside ASCII can be where char is signed.
  for (auto& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string upper(std::string text) {
  for (auto& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Decides what counts as an asset, by extension alone and ignoring case. Files that get no type
// here are left out of listings and are not found by address.
std::optional<AssetType> typeOfFile(const fs::path& path) {
  const auto ext = lower(path.extension().string());
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return AssetType::Photo;
  if (ext == ".mp4" || ext == ".mov" || ext == ".m4v") return AssetType::Video;
  return std::nullopt;
}

// Encodes byte by byte, so a space becomes "%20" and a two-byte UTF-8 character two escapes. A "/"
// inside a name becomes "%2F", which leaves the plain slash in an address free to separate folder
// from file.
std::string percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: a negative char would make c >> 4 index before the start of hex.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Undoes percentEncode: "%2F" gives 2 * 16 + 15 = 47, the slash. An escape that is cut short, like
// a final "%2", or has a digit that is not hexadecimal makes the whole text invalid. A "+" stays a
// plus.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// Nearest-neighbour scaling of the stored pixels to w × h.
Image scaled(const Image& image, int w, int h, int x0, int y0, int cw, int ch) {
  if (image.isEmpty() || w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return {};
  const auto& src = image.pixels();
  Data out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Since y < h, the offset y * ch / h stays below ch, so no row outside the crop is read as
    // long as the caller's crop lies within the image. The product is taken in long long because
    // two int sizes could overflow it.
    const int sy = y0 + static_cast<int>(static_cast<long long>(y) * ch / h);
    for (int x = 0; x < w; ++x) {
      const int sx = x0 + static_cast<int>(static_cast<long long>(x) * cw / w);
      const auto from = (static_cast<std::size_t>(sy) * image.pixelWidth() + sx) * 4;
      const auto to = (static_cast<std::size_t>(y) * w + x) * 4;
      std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(from), 4,
                  out.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return Image::fromPixels(w, h, std::move(out));
}

Image decodeFile(const std::string& path) {
  auto type = typeOfFile(path);
  if (!type || *type != AssetType::Photo) return {};
  return Image::fromFile(path).withScale(1);
}

// The asset of a relative "<album>/<file>" id; nothing for ids leaving the root.
std::shared_ptr<Asset> assetForId(const std::string& id) {
  const fs::path relative(id);
  if (relative.is_absolute() || relative.empty()) return nullptr;
  int parts = 0;
  for (const auto& part : relative) {
    const auto text = part.string();
    // This runs on names already decoded, so a ".." that was percent-encoded in the address is
    // refused too. An empty part comes from a trailing slash.
    if (text == ".." || text == "." || text.empty()) return nullptr;
    ++parts;
  }
  if (parts != 2) return nullptr;
  const auto path = fs::path(AssetsLibrary::rootPath()) / relative;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  const auto type = typeOfFile(path);
  if (!type) return nullptr;
  const auto folder = relative.begin()->string();
  return std::make_shared<Asset>(*type, AssetsLibrary::assetURLFor(folder, relative.filename().string()),
                                 path.string());
}

// Restricted becomes the "globally denied" code; any other status passed in, in practice Denied,
// becomes "user denied".
Error accessError(AssetsLibrary::AuthorizationStatus s) {
  const bool global = s == AssetsLibrary::AuthorizationStatus::Restricted;
  return Error{AssetsLibrary::kErrorDomain,
               global ? AssetsLibrary::kAccessGloballyDeniedError : AssetsLibrary::kAccessUserDeniedError,
               Value::dictionary({{Error::kLocalizedDescriptionKey,
                                   global ? "Global denied access" : "User denied access"}})};
}

}  // namespace

bool AssetsFilter::accepts(AssetType type) const {
  switch (kind_) {
    case Kind::AllAssets:
      return true;
    case Kind::AllPhotos:
      return type == AssetType::Photo;
    case Kind::AllVideos:
      return type == AssetType::Video;
  }
  return false;
}

std::int64_t AssetRepresentation::size() const {
  std::error_code ec;
  const auto bytes = fs::file_size(path_, ec);
  return ec ? 0 : static_cast<std::int64_t>(bytes);
}

Image AssetRepresentation::fullResolutionImage() const {
  return decodeFile(path_);
}

Image AssetRepresentation::fullScreenImage() const {
  auto image = decodeFile(path_);
  if (image.isEmpty()) return image;
  const auto facts = Device::current();
  const double maxW = facts.screenWidth * facts.screenScale, maxH = facts.screenHeight * facts.screenScale;
  const double w = image.pixelWidth(), h = image.pixelHeight();
  // A picture that already fits is returned as stored and never enlarged. Otherwise the smaller
  // ratio is used, so both sides fit: 2000 × 1000 pixels on a 1000 × 800 screen gives min(0.5,
  // 0.8) = 0.5, hence 1000 × 500. The max(1, …) below keeps a very thin picture from shrinking to
  // a side of 0, for which scaled returns an empty image.
  if (w <= maxW && h <= maxH) return image;
  const double r = std::min(maxW / w, maxH / h);
  return scaled(image, std::max(1, static_cast<int>(w * r)), std::max(1, static_cast<int>(h * r)), 0, 0,
                image.pixelWidth(), image.pixelHeight());
}

// Members are initialised in the order they are declared, so representation_ copies path before
// path_ moves from it. Declaring path_ first in the class would leave the representation with a
// moved-from string.
Asset::Asset(AssetType type, std::string url, std::string path)
    : type_(type), representation_(std::move(url), path), path_(std::move(path)) {}

Image Asset::thumbnail() const {
  auto image = decodeFile(path_);
  if (image.isEmpty()) return image;
  // The crop is as wide as the shorter side and centred on the longer one: for 400 × 300 it is 300
  // × 300 starting at x = 50, y = 0. Pictures smaller than the thumbnail are enlarged to it.
  const int side = std::min(image.pixelWidth(), image.pixelHeight());
  return scaled(image, kThumbnailSide, kThumbnailSide, (image.pixelWidth() - side) / 2,
                (image.pixelHeight() - side) / 2, side, side);
}

Value Asset::associatedObject(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = associated_.find(key);
  return it == associated_.end() ? Value() : it->second;
}

void Asset::setAssociatedObject(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  // Storing null removes the key, so a reader gets null both for a key that was cleared and for
  // one that was never set.
  if (value.isNull())
    associated_.erase(key);
  else
    associated_[key] = std::move(value);
}

AssetsGroup::AssetsGroup(unsigned type, std::string name, std::string folder)
    : type_(type), name_(std::move(name)), folder_(std::move(folder)) {}

Value AssetsGroup::valueForProperty(const std::string& key) const {
  if (key == kPropertyType) return Value(type_);
  if (key == kPropertyName) return Value(name_);
  return {};
}

void AssetsGroup::setAssetsFilter(const AssetsFilter& filter) {
  std::lock_guard lock(mutex_);
  filter_ = filter;
}

AssetsFilter AssetsGroup::filter() const {
  std::lock_guard lock(mutex_);
  return filter_;
}

std::vector<std::shared_ptr<Asset>> AssetsGroup::assets() const {
  const auto dir = fs::path(AssetsLibrary::rootPath()) / folder_;
  // In the order they were added, as a phone's album keeps them (the picker shows the newest
  // first): by the time each file was written, then by name.
  std::vector<std::pair<fs::file_time_type, std::string>> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // An error on a single entry only skips it: increment(ec) sets ec afresh before the loop tests
    // it again.
    if (!it->is_regular_file(ec) || !typeOfFile(it->path())) continue;
    std::error_code timeError;
    const auto written = it->last_write_time(timeError);
    // A file whose time cannot be read still belongs to the album; the minimum time sorts it to
    // the front.
    files.emplace_back(timeError ? fs::file_time_type::min() : written, it->path().filename().string());
  }
  std::sort(files.begin(), files.end());
  // Taken once, so the whole listing uses one filter even if another thread sets a new one
  // meanwhile.
  const auto f = filter();
  std::vector<std::shared_ptr<Asset>> out;
  for (const auto& [written, name] : files) {
    // The optional always holds a type here, because the first loop kept only names that have one.
    const auto type = *typeOfFile(name);
    if (!f.accepts(type)) continue;
    out.push_back(
        std::make_shared<Asset>(type, AssetsLibrary::assetURLFor(folder_, name), (dir / name).string()));
  }
  return out;
}

long AssetsGroup::numberOfAssets() const {
  return static_cast<long>(assets().size());
}

void AssetsGroup::enumerateAssets(const AssetBlock& block) const {
  if (!block) return;
  bool stop = false;
  long index = 0;
  // The loop runs over a finished list with no lock held, so the block may call back into the
  // group, even to change its filter, without affecting this run. Indexes count only assets that
  // pass the filter.
  for (const auto& asset : assets()) {
    block(asset, index++, &stop);
    if (stop) return;
  }
  block(nullptr, -1, &stop);
}

std::string AssetsLibrary::rootPath() {
  registerReset();
  std::lock_guard lock(stateMutex);
  if (rootOverride) return *rootOverride;
  return Sandbox::library() + "/PhotoLibrary";
}

void AssetsLibrary::setRootPath(std::string path) {
  registerReset();
  std::lock_guard lock(stateMutex);
  rootOverride = std::move(path);
}

AssetsLibrary::AuthorizationStatus AssetsLibrary::authorizationStatus() {
  std::lock_guard lock(stateMutex);
  return status;
}

void AssetsLibrary::setAuthorizationStatus(AuthorizationStatus s) {
  registerReset();
  std::lock_guard lock(stateMutex);
  status = s;
}

// Locks stateMutex itself, so it must be called without it.
void AssetsLibrary::reset() {
  std::lock_guard lock(stateMutex);
  rootOverride.reset();
  status = AuthorizationStatus::Authorized;
  writeRequests = 0;
}

int AssetsLibrary::writeRequestCount() {
  return writeRequests.load();
}

bool AssetsLibrary::accessRefused(Error* error) {
  const auto s = authorizationStatus();
  // NotDetermined is let through like Authorized; only the two refusing statuses stop a request.
  if (s != AuthorizationStatus::Denied && s != AuthorizationStatus::Restricted) return false;
  if (error) *error = accessError(s);
  return true;
}

std::string AssetsLibrary::assetURLFor(const std::string& folder, const std::string& file) {
  auto ext = fs::path(file).extension().string();
  // The dot is dropped only when there is an extension, since substr(1) on an empty string throws.
  ext = upper(ext.empty() ? ext : ext.substr(1));
  return "assets-library://asset/asset." + ext + "?id=" + percentEncode(folder) + "/" + percentEncode(file) +
         "&ext=" + ext;
}

bool AssetsLibrary::isAssetURL(const std::string& url) {
  // 15 is the length of "assets-library:". The scheme is compared without regard to case, and a
  // shorter text simply does not match.
  return lower(url.substr(0, 15)) == "assets-library:";
}

void AssetsLibrary::enumerateGroupsWithTypes(unsigned types, GroupBlock block, FailureBlock failure) {
  Error error;
  if (accessRefused(&error)) {
    // Even a refusal is answered later through the main queue, so the caller's block does not run
    // inside this call.
    dispatchMainAsync([failure, error] {
      if (failure) failure(error);
    });
    return;
  }
  std::vector<std::shared_ptr<AssetsGroup>> groups;
  std::vector<std::string> folders;
  std::error_code ec;
  for (fs::directory_iterator it(rootPath(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) folders.push_back(it->path().filename().string());
  }
  std::sort(folders.begin(), folders.end());
  // The outer loop fixes the order of the kinds: saved photos, then photo stream, then ordinary
  // albums. With types = 18 (16 + 2) the saved photos come first, the other albums follow, and
  // "Photo Stream" is left out. The library, event and faces bits match no folder by themselves.
  for (unsigned kind : {kGroupSavedPhotos, kGroupPhotoStream, kGroupAlbum}) {
    if (!(types & kind)) continue;
    for (const auto& folder : folders) {
      const unsigned type = folder == kSavedPhotosFolder   ? kGroupSavedPhotos
                            : folder == kPhotoStreamFolder ? kGroupPhotoStream
                                                           : kGroupAlbum;
      if (type != kind) continue;
      // The saved-photos album carries the system's name for it, in the device's language.
      const std::string name = type == kGroupSavedPhotos ? SystemStrings::text("Camera Roll") : folder;
      groups.push_back(std::make_shared<AssetsGroup>(type, name, folder));
    }
  }
  dispatchMainAsync([groups, block] {
    if (!block) return;
    for (const auto& group : groups)
      block(group);
    block(nullptr);
  });
}

void AssetsLibrary::assetForURL(const std::string& url, AssetResultBlock result, FailureBlock failure) {
  Error error;
  if (accessRefused(&error)) {
    dispatchMainAsync([failure, error] {
      if (failure) failure(error);
    });
    return;
  }
  std::shared_ptr<Asset> asset;
  if (isAssetURL(url)) {
    const auto q = url.find('?');
    const std::string query = q == std::string::npos ? "" : url.substr(q + 1);
    std::size_t start = 0;
    // Walks the fields between "&" signs. The last field ends at query.size(), which puts start
    // one past it and ends the loop.
    while (start <= query.size()) {
      const auto end = std::min(query.find('&', start), query.size());
      const auto pair = query.substr(start, end - start);
      if (pair.rfind("id=", 0) == 0) {
        // The slash is looked for before decoding, so an encoded "%2F" cannot pass for the
        // separator. The names are checked for slashes again once decoded, because each must be a
        // single path part.
        const auto slash = pair.find('/', 3);
        if (slash != std::string::npos) {
          auto folder = percentDecode(std::string_view(pair).substr(3, slash - 3));
          auto file = percentDecode(std::string_view(pair).substr(slash + 1));
          if (folder && file && folder->find('/') == std::string::npos &&
              file->find('/') == std::string::npos)
            asset = assetForId(*folder + "/" + *file);
        }
      }
      start = end + 1;
    }
  }
  // An address that is malformed or names no asset is no failure: result gets a null asset, and
  // the failure block is kept for refused access.
  dispatchMainAsync([asset, result] {
    if (result) result(asset);
  });
}

void AssetsLibrary::writeImageToSavedPhotosAlbum(const Image& image, int /*orientation*/,
                                                 WriteCompletion completion) {
  writeImageToSavedPhotosAlbum(image, Value(), std::move(completion));
}

void AssetsLibrary::writeImageToSavedPhotosAlbum(const Image& image, const Value& /*metadata*/,
                                                 WriteCompletion completion) {
  // Counted before the access check, so refused saves count as well as empty ones.
  ++writeRequests;
  Error error;
  if (accessRefused(&error)) {
    dispatchMainAsync([completion, error] {
      if (completion) completion("", error);
    });
    return;
  }
  // Read before the work is queued, so a later setRootPath does not redirect a save already asked
  // for.
  const auto root = rootPath();
  DispatchQueue::global()->async([image, completion, root] {
    std::string url;
    Error failure;
    if (!image.isEmpty()) {
      // Shared by all saves in the process: finding a free name and creating the file must happen
      // as one step, or two saves at once could pick the same name and one would overwrite the
      // other.
      static std::mutex writeMutex;
      std::lock_guard lock(writeMutex);
      const auto dir = fs::path(root) / kSavedPhotosFolder;
      std::error_code ec;
      fs::create_directories(dir, ec);
      int n = 1;
      std::string name;
      // Takes the lowest free number from 1 up: with IMG_0001.PNG and IMG_0003.PNG present the new
      // file is IMG_0002.PNG, so the numbers of deleted files are used again. Four digits are a
      // minimum width; 10000 is written in full.
      do {
        char buf[32];
        std::snprintf(buf, sizeof buf, "IMG_%04d.PNG", n++);
        name = buf;
      } while (fs::exists(dir / name, ec));
      // Encoding comes before the file is opened, so a picture that cannot be encoded leaves no
      // file behind.
      const auto bytes = image.encodePNG(&failure);
      if (!failure) {
        std::FILE* file = std::fopen((dir / name).c_str(), "wb");
        if (file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
            std::fclose(file) == 0) {
          url = assetURLFor(kSavedPhotosFolder, name);
        } else {
          if (file) std::fclose(file);
          fs::remove(dir / name, ec);
          failure = Error{kErrorDomain, kWriteFailedError,
                          Value::dictionary({{"NSLocalizedDescription", "Write failed"}})};
        }
      } else {
        // Replaces the encoder's own error, so the caller sees a code of this library's domain.
        failure = Error{kErrorDomain, kWriteInvalidDataError,
                        Value::dictionary({{"NSLocalizedDescription", "Invalid image data"}})};
      }
    }
    dispatchMainAsync([completion, url, failure] {
      if (completion) completion(url, failure);
    });
  });
}

}  // namespace plat
