/*
 * Registers factory functions that turn an argument dictionary into a configured page. A detail
 * page is built from a loaded post if one is given, else from its id, and then receives its
 * section and comment flag.
 */
#include "social/forum/detail/ForumDetailScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/detail/PostDetailViewController.h"
#include "social/forum/detail/PostPraiseListViewController.h"

namespace {
// A value that is not text reads as empty, so an id given as a number counts as missing.
std::string textOf(const plat::Value& value) {
  return value.isString() ? value.stringValue() : std::string();
}
}  // namespace

void ForumDetailScreens::registerScreens() {
  ForumScreenFactory::registerScreen("PostDetailViewController", [](const plat::Value& arguments) {
    const bool fromSection = arguments["isFromeSection"].boolValue();
    std::shared_ptr<PostDetailViewController> page;
    if (const auto post = arguments["postInfo"].as<UIForumPostInfo>()) {
      page = std::make_shared<PostDetailViewController>(post, fromSection);
    } else {
      const std::string postId = textOf(arguments["postId"]);
      if (postId.empty()) return plat::ViewControllerPtr();
      page = std::make_shared<PostDetailViewController>(postId, fromSection);
    }
    ForumSectionInfo section;
    if (const auto& given = arguments["sectionInfo"]; given.isDictionary()) {
      if (auto decoded = ForumSectionInfo::fields().fromJSON(given)) section = std::move(*decoded);
    }
    // The separate id only fills a gap: a decoded record with uuid "7" keeps it even if sectionId
    // is "9", while a missing or undecodable record gets "9".
    if (const std::string id = textOf(arguments["sectionId"]); !id.empty() && !section.uuid)
      section.uuid = id;
    page->setSectionInfo(std::move(section));
    page->setIsComment(arguments["isComment"].boolValue());
    return plat::ViewControllerPtr(page);
  });
  ForumScreenFactory::registerScreen("PostPraiseListViewController", [](const plat::Value& arguments) {
    auto page = std::make_shared<PostPraiseListViewController>();
    page->setPostID(textOf(arguments["postId"]));
    return plat::ViewControllerPtr(page);
  });
}
