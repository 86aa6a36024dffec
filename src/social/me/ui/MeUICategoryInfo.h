#pragma once
// The row models of the Me page: the page configuration's categories and items as the rows show
// them, each item with the message count and dot the page fetches for it. Items are shared, so a
// late message answer can tell whether its row still shows the same item.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/me/sdk/MeModels.h"

struct MeUIMyPageItemInfo {
  std::string uuid;
  std::string itemName;
  std::string adressString;
  std::string iconPath;
  std::string addition;
  std::string remarkString;
  std::int64_t type = 0;
  std::int64_t version = 0;
  std::int64_t jumpStatu = 0;
  // New messages; negative counts only show the dot.
  std::int64_t count = 0;
  // Non-zero shows the dot.
  std::int64_t hasTip = 0;

  static std::shared_ptr<MeUIMyPageItemInfo> initMeUIMyPageItemInfoWithMeMyPageItemInfo(
      const MeMypageItemInfo& info);
};

using MeUIMyPageItemInfoPtr = std::shared_ptr<MeUIMyPageItemInfo>;

struct MeUICategoryInfo {
  std::string meCategoryName;
  std::vector<MeUIMyPageItemInfoPtr> items;

  static MeUICategoryInfo initMeUICategoryInfoWithCategoryInfo(const MeCategoryInfo& info);
};
