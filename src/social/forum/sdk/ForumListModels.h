#pragma once
// The list answers of the forum server, {"total", "count", "items"}: six wrappers that differ
// only in their items. A null "count" gives 0; the services hand on only `items`, which every
// page carries: an object without them is no page.

#include <cstdint>
#include <string>
#include <vector>

#include "social/forum/sdk/ForumBaseModel.h"
#include "social/forum/sdk/ForumPostModels.h"
#include "social/forum/sdk/ForumSectionModels.h"

template <class Item, class Self>
struct ForumListOf : ForumRecord<Self> {
  using ItemType = Item;
  std::uint64_t total = 0;
  std::uint64_t count = 0;
  std::vector<Item> items;
};

namespace forum_model {
// The table of a list wrapper.
template <class L>
ZXUFieldTable<L> listFields(std::string name) {
  using Item = typename L::ItemType;
  return ZXUFieldTable<L>(std::move(name))
      .field("total", static_cast<std::uint64_t L::*>(&L::total), number())
      .field("count", static_cast<std::uint64_t L::*>(&L::count),
             zxu_field::nullGives(number(), std::uint64_t{0}))
      .field("items", static_cast<std::vector<Item> L::*>(&L::items), zxu_field::ModelList<Item>{})
      .required();
}
}  // namespace forum_model

// Followed, managed and hot sections.
struct ForumOperationList : ForumListOf<ForumSectionInfo, ForumOperationList> {
  static const ZXUFieldTable<ForumOperationList>& fields();
};
// Section search and the sections of a category.
struct ForumSectionList : ForumListOf<ForumSectionInfo, ForumSectionList> {
  static const ZXUFieldTable<ForumSectionList>& fields();
};
struct ForumTagList : ForumListOf<ForumTagInfo, ForumTagList> {
  static const ZXUFieldTable<ForumTagList>& fields();
};
struct ForumCategoryList : ForumListOf<ForumCategoryInfo, ForumCategoryList> {
  static const ZXUFieldTable<ForumCategoryList>& fields();
};
struct ForumThreadList : ForumListOf<ForumThreadInfo, ForumThreadList> {
  static const ZXUFieldTable<ForumThreadList>& fields();
};
struct ForumUserInfoList : ForumListOf<ForumSectionUserInfo, ForumUserInfoList> {
  static const ZXUFieldTable<ForumUserInfoList>& fields();
};
