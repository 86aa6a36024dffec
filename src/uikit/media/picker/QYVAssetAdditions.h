#pragma once
// What the picker and the photo browser keep on each photo-library asset object, shared by
// both: the selection mark, the thumbnail one of them attached, and equality by the address of
// the default representation (with a hash that agrees, so sets and maps of assets work).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/photos/AssetsLibrary.h"

bool qyv_selected(const plat::Asset& asset);
void setQyv_selected(plat::Asset& asset, bool selected);
// The attached thumbnail; empty until set.
plat::Image qyv_adaptiveThumbnail(const plat::Asset& asset);
void setQyv_adaptiveThumbnail(plat::Asset& asset, const plat::Image& image);
// A new image of the asset's thumbnail at its default representation's scale, upright.
plat::Image qyv_adaptiveThumbNail(const plat::Asset& asset);

// Same object, or an asset whose default representation has an equal address; never for null or
// other objects.
bool qyv_isEqual(const plat::Asset& asset, const plat::Object* other);
bool qyv_isEqual(const std::shared_ptr<plat::Asset>& a, const std::shared_ptr<plat::Asset>& b);
std::size_t qyv_hash(const plat::Asset& asset);

struct QYVAssetHash {
  std::size_t operator()(const std::shared_ptr<plat::Asset>& a) const { return a ? qyv_hash(*a) : 0; }
};
struct QYVAssetEqual {
  bool operator()(const std::shared_ptr<plat::Asset>& a, const std::shared_ptr<plat::Asset>& b) const {
    return qyv_isEqual(a, b);
  }
};

// Equality-based list operations (contains, index of, remove) over assets.
bool qyv_containsAsset(const std::vector<std::shared_ptr<plat::Asset>>& list,
                       const std::shared_ptr<plat::Asset>& asset);
long qyv_indexOfAsset(const std::vector<std::shared_ptr<plat::Asset>>& list,
                      const std::shared_ptr<plat::Asset>& asset);
void qyv_removeAsset(std::vector<std::shared_ptr<plat::Asset>>& list,
                     const std::shared_ptr<plat::Asset>& asset);
