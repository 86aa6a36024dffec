#pragma once
// One category of the square's configuration: its name and its entries in configuration order.
// Entries into the microblog itself, and entries without an address, are left out. The stored
// square page keeps categories in the dictionary form {"category_name", "item_array"}.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "social/microblog/common/MicroblogSquareCategoryList.h"
#include "social/microblog/square/MicroblogSquareCategoryItemInfo.h"

struct MeCategoryInfo;
struct MeCategoryItemList;

struct MicroblogSquareCategoryInfo {
  static constexpr const char* kOwnComponentAddress = "cmp://rar.od.irodov.weibo";

  std::string squareCategoryName;
  // Nothing only for a category read from a non-dictionary.
  std::optional<std::vector<MicroblogSquareCategoryItemInfo>> squareItemArray;

  MicroblogSquareCategoryInfo() = default;
  explicit MicroblogSquareCategoryInfo(const MeCategoryInfo& info);

  static plat::Value dictionaryWithCategoryInfo(const MicroblogSquareCategoryInfo& info);
  static MicroblogSquareCategoryInfo squareCategoryInfoWithDic(const plat::Value& dictionary);

  // The square page from the configuration: its texts and every category converted in order.
  static MicroblogSquareCategoryList listWithMeCategoryItemList(const MeCategoryItemList& page);
  // The categories a stored page holds, in order.
  static std::vector<MicroblogSquareCategoryInfo> categoriesOf(const MicroblogSquareCategoryList& list);

  friend bool operator==(const MicroblogSquareCategoryInfo&, const MicroblogSquareCategoryInfo&) = default;
};
