/*
 * Turns the configured categories and items of the Me page into row models by copying their
 * fields, keeping the items in their configured order.
 */
#include "social/me/ui/MeUICategoryInfo.h"

std::shared_ptr<MeUIMyPageItemInfo> MeUIMyPageItemInfo::initMeUIMyPageItemInfoWithMeMyPageItemInfo(
    const MeMypageItemInfo& info) {
  // The new item's count and hasTip are not filled from the configuration; they stay 0 until
  // something sets them later.
  auto item = std::make_shared<MeUIMyPageItemInfo>();
  item->uuid = info.uuid;
  item->itemName = info.itemName;
  item->adressString = info.adressString;
  item->iconPath = info.iconPath;
  item->addition = info.addition;
  item->remarkString = info.remarkString;
  item->type = info.type;
  item->version = info.version;
  item->jumpStatu = info.jumpStatu;
  return item;
}

MeUICategoryInfo MeUICategoryInfo::initMeUICategoryInfoWithCategoryInfo(const MeCategoryInfo& info) {
  MeUICategoryInfo category;
  category.meCategoryName = info.meCategoryName;
  for (const auto& item : info.items)
    category.items.push_back(MeUIMyPageItemInfo::initMeUIMyPageItemInfoWithMeMyPageItemInfo(item));
  return category;
}
