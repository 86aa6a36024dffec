/*
 * Copies a service category record and its children into display nodes by recursion that stops at
 * a fixed depth.
 */
#include "social/forum/common/UIForumSendingPostInfo.h"

#include "social/forum/sdk/ForumSectionModels.h"

namespace {

std::shared_ptr<UIForumCategoryInfo> node(const ForumCategoryInfo& category, std::size_t depth) {
  auto made = std::make_shared<UIForumCategoryInfo>();
  made->uuid = category.uuid;
  made->categoryName = category.categoryName;
  // The root counts as depth 1, so a node at depth 32 is still made but gets no children, which
  // bounds the recursion.
  if (depth < UIForumCategoryInfo::kMaxDepth) {
    for (const auto& child : category.forumCategoryList)
      made->forumCategoryList.push_back(node(child, depth + 1));
  }
  return made;
}

}  // namespace

std::shared_ptr<UIForumCategoryInfo> UIForumCategoryInfo::initWithForumCategoryInfo(
    const ForumCategoryInfo& category) {
  return node(category, 1);
}
