/*
 * Wraps one platform library shared by the process to list albums and save pictures. A listing
 * starts one enumeration per album kind; their callbacks fill one shared record, and a common
 * closure checks after each callback whether the last kind has reported, then sorts, stores and
 * delivers. A save runs in two steps, first writing the picture and then looking up the asset by
 * the address the write returned. The album wrapper at the end keeps a filter type and applies it
 * to the album it holds.
 */
#include "uikit/media/picker/QYVAssetsLibrary.h"

#include <limits>
#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// Guards sharedLibrary, which is created on demand and dropped by the reset.
std::mutex libraryMutex;
std::shared_ptr<plat::AssetsLibrary> sharedLibrary;

plat::Error noAssetError(const std::string& reason) {
  return plat::Error::withDescription(QYVAssetsLibrary::kErrorDomain, QYVAssetsLibrary::kErrorNoAsset,
                                      reason);
}

}  // namespace

plat::AssetsFilter ALAssetsFilterFromQYVImagePickerControllerFilterType(unsigned type) {
  switch (type) {
    case QYVImagePickerControllerFilterTypePhotos:
      return plat::AssetsFilter::allPhotos();
    case QYVImagePickerControllerFilterTypeVideos:
      return plat::AssetsFilter::allVideos();
    // The None type and unknown numbers both end here.
    default:
      return plat::AssetsFilter::allAssets();
  }
}

QYVAssetsLibrary::QYVAssetsLibrary(unsigned filterType)
    : filterType_(filterType), alAssetsLibrary_(defaultAssetsLibrary()) {}

std::shared_ptr<plat::AssetsLibrary> QYVAssetsLibrary::defaultAssetsLibrary() {
  // Registered before the lock is taken, so libraryMutex is not held while the registry runs.
  plat::ResetRegistry::addOnce<&QYVAssetsLibrary::resetDefaultAssetsLibrary>();
  std::lock_guard lock(libraryMutex);
  if (!sharedLibrary) {
    sharedLibrary = std::make_shared<plat::AssetsLibrary>();
    // Asks for access once, early, as the app always did: an empty save writes nothing.
    sharedLibrary->writeImageToSavedPhotosAlbum(plat::Image(), plat::Value(),
                                                [](const std::string&, const plat::Error&) {});
  }
  return sharedLibrary;
}

void QYVAssetsLibrary::resetDefaultAssetsLibrary() {
  std::lock_guard lock(libraryMutex);
  // Wrappers built earlier keep the old library through their own pointer; the next request
  // creates a new one and repeats the empty save.
  sharedLibrary.reset();
}

const std::vector<unsigned>& QYVAssetsLibrary::assetsGroupTypes() {
  // An empty list means the defaults, so setting an empty list brings them back. The listing
  // relies on this: with no kinds, no callback would run and its completion would never be called.
  if (assetsGroupTypes_.empty())
    assetsGroupTypes_ = {plat::AssetsLibrary::kGroupSavedPhotos, plat::AssetsLibrary::kGroupPhotoStream,
                         plat::AssetsLibrary::kGroupAlbum};
  return assetsGroupTypes_;
}

std::vector<QYVAssetsGroupPtr> QYVAssetsLibrary::sortAssetsGroups(
    const std::vector<QYVAssetsGroupPtr>& groups, const std::vector<unsigned>& typesOrder) {
  auto position = [&](const QYVAssetsGroupPtr& group) -> std::size_t {
    const auto type =
        group ? group->valueForProperty(plat::AssetsGroup::kPropertyType).unsignedLongLongValue() : 0;
    for (std::size_t i = 0; i < typesOrder.size(); ++i)
      if (typesOrder[i] == type) return i;
    return std::numeric_limits<std::size_t>::max();
  };
  std::vector<QYVAssetsGroupPtr> out;
  std::vector<std::size_t> positions;
  for (const auto& group : groups) {
    const auto p = position(group);
    std::size_t at = 0;
    // Passing equal positions too is what keeps the sort stable. With the order 16, 32, 2 and
    // albums of kinds 2, 16, 2, the positions are 2, 0, 2: the second album goes to the front and
    // the third goes after the first, giving 16, 2, 2.
    while (at < out.size() && positions[at] <= p)
      ++at;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), group);
    positions.insert(positions.begin() + static_cast<std::ptrdiff_t>(at), p);
  }
  return out;
}

void QYVAssetsLibrary::assetsGroupsWithCompletion(GroupsCompletion completion) {
  struct Listing {
    std::vector<QYVAssetsGroupPtr> groups;
    std::size_t ended = 0;
    std::size_t failed = 0;
    plat::Error firstError;
    bool delivered = false;
  };
  // A copy, so that replacing the kinds during a listing changes neither the number of reports
  // awaited nor the sort order.
  const auto types = assetsGroupTypes();
  auto listing = std::make_shared<Listing>();
  std::weak_ptr<QYVAssetsLibrary> weakSelf = std::static_pointer_cast<QYVAssetsLibrary>(shared_from_this());
  const auto filter = ALAssetsFilterFromQYVImagePickerControllerFilterType(filterType_);

  auto settle = [listing, weakSelf, types, completion] {
    // Runs after each album as well, when the counts have not moved and it returns here. With
    // three kinds, two ended and one failed make 3, so the albums of the two are delivered.
    if (listing->delivered || listing->ended + listing->failed < types.size()) return;
    listing->delivered = true;
    if (listing->failed == types.size()) {
      const auto error = listing->firstError;
      plat::dispatchMainAsync([completion, error] {
        if (completion) completion(nullptr, error);
      });
      return;
    }
    auto sorted = std::make_shared<std::vector<QYVAssetsGroupPtr>>(sortAssetsGroups(listing->groups, types));
    // Stored before the completion is queued, so assetsGroups() is already filled when it runs. If
    // the wrapper is gone, only this step is skipped.
    if (auto self = weakSelf.lock()) self->assetsGroups_ = *sorted;
    // The closure owns the sorted list, so the completion must copy what it wants to keep beyond
    // the call.
    plat::dispatchMainAsync([completion, sorted] {
      if (completion) completion(sorted.get(), {});
    });
  };

  for (unsigned type : types) {
    alAssetsLibrary_->enumerateGroupsWithTypes(
        type,
        [listing, filter, settle](const QYVAssetsGroupPtr& group) {
          if (group) {
            // The filter has to be set before the count is read, or albums without a matching
            // asset would be listed. A null group marks the end of this kind.
            group->setAssetsFilter(filter);
            if (group->numberOfAssets() > 0) listing->groups.push_back(group);
          } else {
            ++listing->ended;
          }
          settle();
        },
        [listing, settle](const plat::Error& error) {
          if (listing->failed++ == 0) listing->firstError = error;
          settle();
        });
  }
}

void QYVAssetsLibrary::writeImageToSavedPhotosAlbum(const plat::Image& image, int orientation,
                                                    WriteCompletion completion) {
  // The callback holds the library itself, so the lookup still works if this wrapper is released
  // during the save.
  auto library = alAssetsLibrary_;
  library->writeImageToSavedPhotosAlbum(
      image, orientation, [library, completion](const std::string& url, const plat::Error& error) {
        // Without a completion nobody needs the asset, so the lookup is skipped. Answers are
        // passed on straight from the platform's callback, not moved to the main queue as the
        // listing's are.
        if (!completion) return;
        if (error) {
          completion(nullptr, error);
          return;
        }
        if (url.empty()) {
          completion(nullptr, noAssetError("The picture was not saved"));
          return;
        }
        library->assetForURL(
            url,
            [completion](const QYVAssetPtr& asset) {
              if (asset)
                completion(asset, {});
              else
                completion(nullptr, noAssetError("The saved picture could not be found"));
            },
            [completion](const plat::Error& lookupError) { completion(nullptr, lookupError); });
      });
}

void QYVAssetsGroup::setFilterType(unsigned type) {
  filterType_ = type;
  if (alAssetsGroup_)
    alAssetsGroup_->setAssetsFilter(ALAssetsFilterFromQYVImagePickerControllerFilterType(type));
}

// This and setFilterType each apply the filter, so they can be called in either order. It is set
// on the platform album itself, so other holders of that album are affected too.
void QYVAssetsGroup::setAssetsGroup(QYVAssetsGroupPtr group) {
  alAssetsGroup_ = std::move(group);
  if (alAssetsGroup_)
    alAssetsGroup_->setAssetsFilter(ALAssetsFilterFromQYVImagePickerControllerFilterType(filterType_));
}

void QYVAssetsGroup::enumerateAssetsUsingBlock(const plat::AssetsGroup::AssetBlock& block) const {
  // With no album held the block is not called at all, not even with a null asset.
  if (alAssetsGroup_) alAssetsGroup_->enumerateAssets(block);
}
