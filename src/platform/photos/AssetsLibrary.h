#pragma once
// The device's photo library, headless: every album is a folder under rootPath() and every
// asset a picture (".png", ".jpg", ".jpeg") or video (".mp4", ".mov", ".m4v") file in it, listed
// by file name. The folder "Camera Roll" is the saved-photos album (kind 16), "Photo Stream"
// the photo stream (kind 32), every other folder an ordinary album (kind 2) named after it.
// Albums of one kind are reported in folder-name order, a folder holding no asset files is
// still an album (an empty one).
//
// An asset's address is "assets-library://asset/asset.<EXT>?id=<album>/<file>&ext=<EXT>" with
// the folder and file name percent-encoded; addresses naming anything outside the root find
// nothing. Listings and look-ups answer asynchronously on the main queue, as the platform does;
// saving writes a PNG into "Camera Roll" on a background queue and answers on the main queue.
// Access refused (authorizationStatus() Denied or Restricted) fails every listing, look-up and
// save with the platform's codes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"

namespace plat {

enum class AssetType { Photo, Video };

// Which assets of an album count.
class AssetsFilter {
 public:
  enum class Kind { AllAssets, AllPhotos, AllVideos };
  static AssetsFilter allAssets() { return AssetsFilter(Kind::AllAssets); }
  static AssetsFilter allPhotos() { return AssetsFilter(Kind::AllPhotos); }
  static AssetsFilter allVideos() { return AssetsFilter(Kind::AllVideos); }
  Kind kind() const { return kind_; }
  bool accepts(AssetType type) const;
  friend bool operator==(const AssetsFilter&, const AssetsFilter&) = default;

 private:
  explicit AssetsFilter(Kind kind) : kind_(kind) {}
  Kind kind_;
};

// The stored form of an asset.
class AssetRepresentation {
 public:
  AssetRepresentation(std::string url, std::string path) : url_(std::move(url)), path_(std::move(path)) {}
  const std::string& url() const { return url_; }
  // Bytes of the file (0 when it is gone).
  std::int64_t size() const;
  double scale() const { return 1; }
  Image::Orientation orientation() const { return Image::Orientation::Up; }
  // The decoded picture, fitted within the main screen's pixels when larger; empty for videos
  // and unreadable files.
  Image fullScreenImage() const;
  Image fullResolutionImage() const;

 private:
  std::string url_;
  std::string path_;
};

class Asset : public Object {
 public:
  static constexpr int kThumbnailSide = 150;  // pixels

  Asset(AssetType type, std::string url, std::string path);
  std::string className() const override { return "ALAsset"; }

  AssetType type() const { return type_; }
  const AssetRepresentation& defaultRepresentation() const { return representation_; }
  // A square centre crop of the picture, kThumbnailSide pixels a side, at scale 1 (empty for
  // videos and unreadable files).
  Image thumbnail() const;
  const std::string& filePath() const { return path_; }

  // State other code attaches to this object (the platform's associated objects).
  Value associatedObject(const std::string& key) const;
  void setAssociatedObject(const std::string& key, Value value);

 private:
  AssetType type_;
  AssetRepresentation representation_;
  std::string path_;
  mutable std::mutex mutex_;
  std::map<std::string, Value> associated_;
};

class AssetsGroup : public Object {
 public:
  // The album property keys the platform answers.
  static constexpr const char* kPropertyName = "ALAssetsGroupPropertyName";
  static constexpr const char* kPropertyType = "ALAssetsGroupPropertyType";
  using AssetBlock = std::function<void(const std::shared_ptr<Asset>& asset, long index, bool* stop)>;

  AssetsGroup(unsigned type, std::string name, std::string folder);
  std::string className() const override { return "ALAssetsGroup"; }

  // kPropertyType as a number, kPropertyName as text; null for other keys.
  Value valueForProperty(const std::string& key) const;
  unsigned type() const { return type_; }
  const std::string& name() const { return name_; }
  const std::string& folder() const { return folder_; }

  void setAssetsFilter(const AssetsFilter& filter);
  AssetsFilter filter() const;
  // Assets that pass the filter.
  long numberOfAssets() const;
  // On the calling thread, in file-name order, then once with a null asset and index -1
  // (unless stopped).
  void enumerateAssets(const AssetBlock& block) const;

 private:
  std::vector<std::shared_ptr<Asset>> assets() const;

  unsigned type_;
  std::string name_;
  std::string folder_;
  mutable std::mutex mutex_;
  AssetsFilter filter_ = AssetsFilter::allAssets();
};

class AssetsLibrary : public Object {
 public:
  static constexpr const char* kErrorDomain = "ALAssetsLibraryErrorDomain";
  enum ErrorCode : long long {
    kUnknownError = -1,
    kWriteFailedError = -3300,
    kWriteBusyError = -3301,
    kWriteInvalidDataError = -3302,
    kAccessUserDeniedError = -3311,
    kAccessGloballyDeniedError = -3312,
  };
  enum GroupType : unsigned {
    kGroupLibrary = 1,
    kGroupAlbum = 2,
    kGroupEvent = 4,
    kGroupFaces = 8,
    kGroupSavedPhotos = 16,
    kGroupPhotoStream = 32,
    kGroupAll = 0xFFFFFFFFu,
  };
  enum class AuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
  static constexpr const char* kSavedPhotosFolder = "Camera Roll";
  static constexpr const char* kPhotoStreamFolder = "Photo Stream";

  using GroupBlock = std::function<void(const std::shared_ptr<AssetsGroup>& group)>;
  using FailureBlock = std::function<void(const Error& error)>;
  using AssetResultBlock = std::function<void(const std::shared_ptr<Asset>& asset)>;
  using WriteCompletion = std::function<void(const std::string& assetURL, const Error& error)>;

  std::string className() const override { return "ALAssetsLibrary"; }

  // <sandbox library>/PhotoLibrary unless set (tests may point it elsewhere).
  static std::string rootPath();
  static void setRootPath(std::string path);
  static AuthorizationStatus authorizationStatus();
  static void setAuthorizationStatus(AuthorizationStatus status);
  // The root, the status and the counters back to their start.
  static void reset();
  // Save requests received since the start (an empty save counts).
  static int writeRequestCount();

  // Every album of the kinds in `types` (a bit set), then a null group; or the failure.
  void enumerateGroupsWithTypes(unsigned types, GroupBlock block, FailureBlock failure);
  // The asset of the address, or null when there is none; the failure when access is refused.
  void assetForURL(const std::string& url, AssetResultBlock result, FailureBlock failure);
  // Writes the picture into the saved-photos album. An empty image writes nothing and answers
  // neither an address nor an error, as the platform does.
  void writeImageToSavedPhotosAlbum(const Image& image, int orientation, WriteCompletion completion);
  void writeImageToSavedPhotosAlbum(const Image& image, const Value& metadata, WriteCompletion completion);

  // The address of an asset file inside an album folder (relative to the root).
  static std::string assetURLFor(const std::string& folder, const std::string& file);
  static bool isAssetURL(const std::string& url);

 private:
  static bool accessRefused(Error* error);
};

}  // namespace plat
