/*
 * Draws the local posts still being sent, reading them from the page's own list, so that a
 * deletion changes the very list the table counts. Cells are reused: navigation is switched off
 * once, when a cell is made, while the delete and resend actions are installed on every pass
 * because they belong to one post. Both actions hold what they need weakly and check it when they
 * run. An empty list is shown as one row, which the count, height and cell methods each test for.
 */
#include "social/forum/postlist/SectionPostSendingCellHandler.h"

#include <algorithm>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/postlist/ForumMutableList.h"
#include "social/forum/postlist/PostListEmptyCell.h"

SectionPostSendingCellHandler::SectionPostSendingCellHandler(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : PostListBaseCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(PostListBaseCell::create<SectionPostCell>()) {}

long SectionPostSendingCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value& data) {
  const auto& items = ForumMutableList::itemsOf(data);
  return items.empty() ? 1 : static_cast<long>(items.size());
}

double SectionPostSendingCellHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  const auto& items = ForumMutableList::itemsOf(data);
  if (items.empty()) return kEmptyRowHeight;
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the end takes no height instead of reading past the list; cellForRowAtIndexPath
  // makes the same range test.
  if (row >= items.size()) return 0;
  return calculateHeightCell_->calculateCellHeightWithSendingPostInfo(items[row].as<UIForumSendingPostInfo>(),
                                                                      {});
}

plat::TableViewCellPtr SectionPostSendingCellHandler::emptyCell(plat::TableView& tableView) {
  auto cell =
      std::dynamic_pointer_cast<PostListEmptyCell>(tableView.dequeueReusableCell(kEmptyCellIdentifier));
  if (!cell) cell = PostListEmptyCell::create(plat::TableViewCell::Style::Default, kEmptyCellIdentifier);
  cell->resetSubviewFrame();
  cell->setDelegate(std::dynamic_pointer_cast<PostListEmptyCellDelegate>(controller()));
  cell->topLabel()->setText(ForumComponentHelper::localizedString(kNoPostTipKey));
  const auto button = cell->createButton();
  button->setTitle(ForumComponentHelper::localizedString(kButtonTitleKey));
  auto frame = button->frame();
  frame.size.width =
      plat::TextMetrics::width(button->titleForState(plat::kStateNormal), button->titleLabel()->font());
  button->setFrame(frame);
  button->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
  // SectionPostCellHandler uses the same reuse identifier and may have hidden this button, so it
  // is shown explicitly.
  button->setHidden(false);
  return cell;
}

plat::TableViewCellPtr SectionPostSendingCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  const auto& items = ForumMutableList::itemsOf(data);
  if (items.empty()) return emptyCell(tableView);
  const auto row = static_cast<std::size_t>(indexPath.row);
  const auto post = row < items.size() ? items[row].as<UIForumSendingPostInfo>() : nullptr;
  // Reached for a row past the end and for an item that is not a sending post.
  if (!post) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);

  auto cell =
      std::dynamic_pointer_cast<SectionPostCell>(tableView.dequeueReusableCell(kSendingCellIdentifier));
  if (!cell) {
    cell = PostListBaseCell::create<SectionPostCell>(plat::TableViewCell::Style::Default,
                                                     kSendingCellIdentifier);
    // A post still being sent leads nowhere.
    cell->userInfoSubCell()->setJumpToUserHome(nullptr);
    cell->commentSubCell()->setJumpToUserHome(nullptr);
    cell->contentSubCell()->setJumpToUserHome(nullptr);
    cell->contentSubCell()->setUrlClickBlock(nullptr);
    cell->commentSubCell()->setJumpToUrl(nullptr);
  }

  // The table holds the cell and the cell holds these blocks, so a strong table pointer in them
  // would form a cycle.
  std::weak_ptr<plat::TableView> weakTable =
      std::static_pointer_cast<plat::TableView>(tableView.shared_from_this());
  std::weak_ptr<UIForumSendingPostInfo> weakPost = post;
  // This is null when the page passes a plain array; the delete action then skips the removal but
  // still marks the post and reloads.
  const auto list = data.as<ForumMutableList>();
  std::weak_ptr<ForumMutableList> weakList = list;
  // Installed outside the creation branch: a reused cell would otherwise delete the post it showed
  // before.
  cell->userInfoSubCell()->setDeleteFailedSending([weakTable, weakPost, weakList] {
    const auto target = weakPost.lock();
    if (!target) return;
    // Items are matched by object identity, not by content, so two posts with the same text stay
    // apart. The target is not null here, so items of another type don't match.
    if (const auto rows = weakList.lock())
      std::erase_if(rows->items,
                    [&](const plat::Value& item) { return item.as<UIForumSendingPostInfo>() == target; });
    // The mark is set even when the list is gone. The reload comes last, so that the table counts
    // the shortened list: two posts become one row, and one post becomes the empty row.
    target->hasDeleted = true;
    if (const auto table = weakTable.lock()) table->reloadData();
  });
  // The action only announces the post; nothing is sent from here, and a post that no longer
  // exists is not announced.
  cell->userInfoSubCell()->setResend([weakPost] {
    if (const auto target = weakPost.lock())
      plat::NotificationCenter::defaultCenter()->post(kResendNotification, plat::Value(target));
  });
  cell->changeStatusByFlag(0);
  cell->drawCellWithSendingPostInfo(post, {}, false);
  return cell;
}
