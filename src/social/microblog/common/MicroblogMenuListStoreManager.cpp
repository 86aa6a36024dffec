/*
 * Builds, stores and filters the rows of the timeline menu. Rows go to disk as an array with one
 * value per item, written and read through the same MeMypageItemInfo field table, so a change to
 * that table also affects files already stored. filterMenuList compares addresses with a cached
 * list that is worked out from the settings on first use and then stays as it is, even if a
 * setting changes, until cleanMicroblogMenuUriArray empties it.
 */
#include "social/microblog/common/MicroblogMenuListStoreManager.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/KeyedArchive.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"

namespace {

using Uris = std::optional<std::vector<std::string>>;

// Every access to the cache passes through here, so the cleaner is registered for a reset before
// the cache can hold anything. An empty optional means not made yet.
plat::Guarded<Uris>& allowed() {
  static plat::Guarded<Uris> uris;
  plat::ResetRegistry::addOnce<&MicroblogMenuListStoreManager::cleanMicroblogMenuUriArray>();
  return uris;
}

MeMypageItemInfo item(std::string name, std::string address) {
  MeMypageItemInfo info;
  info.itemName = std::move(name);
  info.adressString = std::move(address);
  return info;
}

bool hasVirtualOrg() {
  return MicroBlogComponentSettings::currentVirtualOrgName().has_value();
}

}  // namespace

std::string MicroblogMenuListStoreManager::menuListFilePath() {
  return MicroBlogComponentHelper::directoryPath(MicroBlogComponentHelper::kPlistFolder) + "/" + kMenuFile;
}

void MicroblogMenuListStoreManager::saveMenuList(const std::optional<std::vector<MeMypageItemInfo>>& items) {
  // No list leaves the stored file untouched, while an empty list is written and replaces it.
  if (!items) return;
  plat::Value rows = plat::Value::array();
  for (const MeMypageItemInfo& info : *items)
    rows.push_back(MeMypageItemInfo::fields().write(info));
  // A failed write is only logged; the caller is not told.
  if (!plat::KeyedArchiver::archiveRootObject(rows, menuListFilePath(), 0600))
    ZXU_LOG_ERROR("MicroblogComponent 缓存菜单列表失败");
}

std::optional<std::vector<MeMypageItemInfo>> MicroblogMenuListStoreManager::menuList() {
  const auto rows = plat::KeyedArchiver::unarchiveObjectWithFile(menuListFilePath());
  // No archive, or one whose root is not an array, gives no list rather than an empty one.
  if (!rows || !rows->isArray()) return std::nullopt;
  return MeMypageItemInfo::fields().fromJSONArray(*rows);
}

MeMypageItemInfo MicroblogMenuListStoreManager::publicMicroblogMenu() {
  return item(MicroBlogComponentSettings::publicMicroblogTitle(), kPublicAddress);
}

std::vector<MeMypageItemInfo> MicroblogMenuListStoreManager::defaultMenuList() {
  std::vector<MeMypageItemInfo> items{
      publicMicroblogMenu(),
      item(MicroBlogComponentHelper::localizedString(kMyFollowTitleKey), kMyFollowAddress)};
  if (!MicroBlogComponentSettings::hotWeiboHide())
    items.push_back(item(MicroBlogComponentHelper::localizedString(kHotListTitleKey), kHotPageAddress));
  // With the hot list hidden and a virtual organisation set, the rows are public, followed,
  // organisation switch.
  if (hasVirtualOrg())
    items.push_back(
        item(MicroBlogComponentHelper::localizedString(kOrgSwitchTitleKey), kVirtualOrgSelectAddress));
  return items;
}

std::vector<MeMypageItemInfo> MicroblogMenuListStoreManager::filterMenuList(
    const std::vector<MeMypageItemInfo>& items) {
  const std::vector<std::string> uris = microblogMenuUriArray();
  std::vector<MeMypageItemInfo> kept;
  // The whole address must match exactly, so one with an added query is dropped; repeated items
  // are all kept.
  for (const MeMypageItemInfo& info : items)
    if (std::ranges::find(uris, info.adressString) != uris.end()) kept.push_back(info);
  return kept;
}

bool MicroblogMenuListStoreManager::goPageEnableForMenu(const std::string& address) {
  return address == kVirtualOrgSelectAddress || address == kHotPageAddress;
}

void MicroblogMenuListStoreManager::cleanMicroblogMenuUriArray() {
  allowed().set(std::nullopt);
}

std::vector<std::string> MicroblogMenuListStoreManager::microblogMenuUriArray() {
  // The check and the fill happen inside one guarded call, and the caller gets a copy, so no
  // reference to the cache leaves the guard.
  return allowed().with([](Uris& uris) {
    if (!uris) {
      uris = std::vector<std::string>{kPublicAddress, kMyFollowAddress, kHandpickAddress};
      if (!MicroBlogComponentSettings::hotWeiboHide()) uris->push_back(kHotPageAddress);
      if (hasVirtualOrg()) uris->push_back(kVirtualOrgSelectAddress);
    }
    return *uris;
  });
}
