#pragma once
// The thin layer over the device's photo library: albums holding matching assets in a fixed
// order of kinds, their assets, saving a picture into the saved-photos album, and the state the
// picker and the photo browser keep on each asset object (QYVAssetAdditions.h).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/image/Image.h"
#include "platform/photos/AssetsLibrary.h"

enum QYVImagePickerControllerFilterType : unsigned {
  QYVImagePickerControllerFilterTypeNone = 0,    // all assets
  QYVImagePickerControllerFilterTypePhotos = 1,  // photos only
  QYVImagePickerControllerFilterTypeVideos = 2,  // videos only
};

plat::AssetsFilter ALAssetsFilterFromQYVImagePickerControllerFilterType(unsigned type);

using QYVAssetsGroupPtr = std::shared_ptr<plat::AssetsGroup>;
using QYVAssetPtr = std::shared_ptr<plat::Asset>;

class QYVAssetsLibrary : public plat::Object {
 public:
  using GroupsCompletion =
      std::function<void(const std::vector<QYVAssetsGroupPtr>* groups, const plat::Error& error)>;
  using WriteCompletion = std::function<void(const QYVAssetPtr& asset, const plat::Error& error)>;
  // A save that the platform answered with neither an address nor an error, or whose new asset
  // could not be found again.
  static constexpr const char* kErrorDomain = "QYVAssetsLibraryErrorDomain";
  static constexpr long long kErrorNoAsset = 1;

  QYVAssetsLibrary() : QYVAssetsLibrary(QYVImagePickerControllerFilterTypeNone) {}
  explicit QYVAssetsLibrary(unsigned filterType);
  std::string className() const override { return "QYVAssetsLibrary"; }

  // The one platform library of the process; its first creation issues one empty save request.
  static std::shared_ptr<plat::AssetsLibrary> defaultAssetsLibrary();
  static void resetDefaultAssetsLibrary();

  unsigned filterType() const { return filterType_; }
  // 16 (saved photos), 32 (photo stream), 2 (albums) until replaced: the kinds listed and their order.
  const std::vector<unsigned>& assetsGroupTypes();
  void setAssetsGroupTypes(std::vector<unsigned> types) { assetsGroupTypes_ = std::move(types); }
  const std::shared_ptr<plat::AssetsLibrary>& alAssetsLibrary() const { return alAssetsLibrary_; }
  // The last completed listing, sorted; null before the first.
  const std::vector<QYVAssetsGroupPtr>* assetsGroups() const {
    return assetsGroups_ ? &*assetsGroups_ : nullptr;
  }

  // Lists the albums of every kind that hold at least one matching asset (the wrapper must be
  // held by a shared pointer; the listing holds it weakly). The completion runs exactly once,
  // asynchronously on the main queue, when every kind has ended: with the sorted albums of the
  // kinds that could be listed, or, when none could, with no albums and the first error (and
  // assetsGroups() unchanged).
  void assetsGroupsWithCompletion(GroupsCompletion completion);
  // Stable by kind position in `typesOrder`; kinds not in it go last.
  static std::vector<QYVAssetsGroupPtr> sortAssetsGroups(const std::vector<QYVAssetsGroupPtr>& groups,
                                                         const std::vector<unsigned>& typesOrder);
  // Saves the picture and answers the new asset, or no asset and an error; always answers.
  void writeImageToSavedPhotosAlbum(const plat::Image& image, int orientation, WriteCompletion completion);

 private:
  unsigned filterType_;
  std::vector<unsigned> assetsGroupTypes_;
  std::shared_ptr<plat::AssetsLibrary> alAssetsLibrary_;
  std::optional<std::vector<QYVAssetsGroupPtr>> assetsGroups_;
};

class QYVAssetsGroup : public plat::Object {
 public:
  std::string className() const override { return "QYVAssetsGroup"; }
  unsigned filterType() const { return filterType_; }
  // Stores the type and sets the held album's filter to it.
  void setFilterType(unsigned type);
  // Stores the album and sets its filter from the current type.
  void setAssetsGroup(QYVAssetsGroupPtr group);
  // Stores the album as it is.
  void setAlAssetsGroup(QYVAssetsGroupPtr group) { alAssetsGroup_ = std::move(group); }
  const QYVAssetsGroupPtr& alAssetsGroup() const { return alAssetsGroup_; }
  // The album's assets in the platform's order; the block may get a null asset, which callers skip.
  void enumerateAssetsUsingBlock(const plat::AssetsGroup::AssetBlock& block) const;

 private:
  unsigned filterType_ = 0;
  QYVAssetsGroupPtr alAssetsGroup_;
};
