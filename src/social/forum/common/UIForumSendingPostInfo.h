#pragma once
// A post or reply the user has just written and that is still being sent: shown at once, marked
// failed when the send fails and sent again from the same model. The editor and the detail page
// fill the fields themselves.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class QYVDocument;
struct ForumCategoryInfo;

class UIForumSendingThreadInfo : public plat::Object {
 public:
  std::string className() const override { return "UIForumSendingThreadInfo"; }

  // The chosen pictures.
  std::vector<plat::Value> imageArr;
  std::uint64_t uid = 0;
  std::shared_ptr<QYVDocument> document;
  std::string contentText;
  bool isFailed = false;
};

class UIForumSendingPostInfo : public UIForumSendingThreadInfo {
 public:
  std::string className() const override { return "UIForumSendingPostInfo"; }

  // The user removed the post before it was sent: a finishing send must not show it again.
  bool hasDeleted = false;
  std::string sectionId;
  std::string sectionName;
};

// A node of the section category tree of the section creation form, collapsed at first.
class UIForumCategoryInfo : public plat::Object {
 public:
  // Deeper children of a server's tree are dropped (the node itself is kept).
  static constexpr std::size_t kMaxDepth = 32;

  static std::shared_ptr<UIForumCategoryInfo> initWithForumCategoryInfo(const ForumCategoryInfo& category);
  std::string className() const override { return "UIForumCategoryInfo"; }

  std::optional<std::string> uuid;
  std::optional<std::string> categoryName;
  std::vector<std::shared_ptr<const UIForumCategoryInfo>> forumCategoryList;
  bool isShow = false;
};
