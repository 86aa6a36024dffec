/*
 * Answers the table for one section of the page and hands every other section to
 * PostBaseCellHandler. The hide setting does not remove the row: the count stays 1 while the
 * height becomes 0 and the text is not drawn. Text and tap both read the section summary of the
 * post passed in as data, so the handler keeps no copy of it.
 */
#include "social/forum/detail/PostTopicFromCellHandler.h"

#include "platform/base/TextFormat.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/detail/PostDetailViewController.h"
#include "social/forum/detail/PostTopicFromCell.h"

namespace {
constexpr long kSection = PostDetailViewController::kOriginSection;
}

// A missing summary, a missing name and an empty name all end as one blank, so the format's
// placeholder is always filled.
std::string PostTopicFromCellHandler::originText(const UIForumPostInfo& post) {
  const auto& summary = post.postInfo.forumSummary;
  const std::string name = summary && summary->name && !summary->name->empty() ? *summary->name : " ";
  return plat::formatText(ForumComponentHelper::localizedString(kTipKey), {name});
}

long PostTopicFromCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                     const plat::Value& data) {
  if (section != kSection) return PostBaseCellHandler::numberOfRowsInSection(tableView, section, data);
  return 1;
}

double PostTopicFromCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                         plat::IndexPath indexPath, const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  return ForumComponentSettings::current().PostListForumInfoHide ? 0 : PostTopicFromCell::kHeight;
}

plat::TableViewCellPtr PostTopicFromCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                       plat::IndexPath indexPath,
                                                                       const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // A dequeued cell of another class casts to null and is replaced by a new one, just like an
  // empty reuse queue.
  auto cell = std::dynamic_pointer_cast<PostTopicFromCell>(tableView.dequeueReusableCell(kIdentifier));
  if (!cell) {
    cell = std::make_shared<PostTopicFromCell>(plat::TableViewCell::Style::Default, kIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  // Data that holds no post still yields a cell, because the table needs one for the row it was
  // promised; only the drawing is skipped.
  const auto post = data.as<UIForumPostInfo>();
  if (post && !ForumComponentSettings::current().PostListForumInfoHide)
    cell->drawCellWithData(originText(*post));
  return cell;
}

void PostTopicFromCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                       const plat::Value& data) {
  if (indexPath.section != kSection) {
    PostBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
    return;
  }
  const auto post = data.as<UIForumPostInfo>();
  const auto page = detailPage();
  if (!post || !page || !post->postInfo.forumSummary) return;
  const auto& summary = *post->postInfo.forumSummary;
  // The uuid is what the jump goes by, so without one the tap does nothing. A missing name does
  // not stop it and is passed on as an empty string.
  if (!summary.uuid || summary.uuid->empty()) return;
  ForumPostProgress::JumpToSectionPageHomeWithSectionID(*summary.uuid, summary.name.value_or(""), page);
}
