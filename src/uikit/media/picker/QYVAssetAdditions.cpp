/*
 * Attaches the mark and the thumbnail to the asset object itself, so whoever holds that object
 * sees the same values. Equality, the hash and the list functions go by the default
 * representation's address instead, so two objects for one picture match even though their
 * attached values are separate.
 */
#include "uikit/media/picker/QYVAssetAdditions.h"

#include <algorithm>
#include <functional>

#include "platform/image/ImageObject.h"

namespace {
constexpr const char* kSelectedKey = "qyv_selected";
constexpr const char* kThumbnailKey = "qyv_adaptiveThumbnail";
}  // namespace

bool qyv_selected(const plat::Asset& asset) {
  return asset.associatedObject(kSelectedKey).boolValue();
}

void setQyv_selected(plat::Asset& asset, bool selected) {
  asset.setAssociatedObject(kSelectedKey, plat::Value(selected));
}

plat::Image qyv_adaptiveThumbnail(const plat::Asset& asset) {
  return plat::ImageObject::imageFrom(asset.associatedObject(kThumbnailKey)).value_or(plat::Image());
}

void setQyv_adaptiveThumbnail(plat::Asset& asset, const plat::Image& image) {
  asset.setAssociatedObject(kThumbnailKey, image.isEmpty() ? plat::Value() : plat::ImageObject::value(image));
}

// Differs from the getter above by one capital letter: it builds its image from the asset and
// ignores the attached thumbnail.
plat::Image qyv_adaptiveThumbNail(const plat::Asset& asset) {
  return asset.thumbnail()
      .withScale(asset.defaultRepresentation().scale())
      .withOrientation(plat::Image::Orientation::Up);
}

bool qyv_isEqual(const plat::Asset& asset, const plat::Object* other) {
  if (other == &asset) return true;
  const auto* that = dynamic_cast<const plat::Asset*>(other);
  // The exact types must match as well, so the answer is the same with the two sides swapped.
  if (!that || typeid(*that) != typeid(asset)) return false;
  return asset.defaultRepresentation().url() == that->defaultRepresentation().url();
}

bool qyv_isEqual(const std::shared_ptr<plat::Asset>& a, const std::shared_ptr<plat::Asset>& b) {
  // Two nulls count as equal, so the list functions can find and remove null entries.
  if (!a || !b) return a == b;
  return qyv_isEqual(*a, b.get());
}

std::size_t qyv_hash(const plat::Asset& asset) {
  return std::hash<std::string>{}(asset.defaultRepresentation().url());
}

long qyv_indexOfAsset(const std::vector<std::shared_ptr<plat::Asset>>& list,
                      const std::shared_ptr<plat::Asset>& asset) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (qyv_isEqual(list[i], asset)) return static_cast<long>(i);
  return -1;
}

bool qyv_containsAsset(const std::vector<std::shared_ptr<plat::Asset>>& list,
                       const std::shared_ptr<plat::Asset>& asset) {
  return qyv_indexOfAsset(list, asset) >= 0;
}

void qyv_removeAsset(std::vector<std::shared_ptr<plat::Asset>>& list,
                     const std::shared_ptr<plat::Asset>& asset) {
  // Drops every match: with A, B and a second object for B, only A stays, while qyv_indexOfAsset
  // gives 1 for B.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& a) { return qyv_isEqual(a, asset); }),
             list.end());
}
