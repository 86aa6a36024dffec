/*
 * Feeds the hot post list's table, turning an empty list into a single row that fills the table.
 * The row count, height, cell and tap methods each test for the empty list themselves, and must
 * agree, since index 0 then stands for no post. Heights come from a separate measuring cell, so no
 * table cell is needed for them.
 */
#include "social/forum/postlist/HotPostCellHandler.h"

#include "platform/ui/Shared.h"
#include "platform/ui/TableView.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/postlist/ForumListPages.h"

HotPostCellHandler::HotPostCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                       std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : PostRowCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(PostListBaseCell::create<HotPostCell>()) {}

long HotPostCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value& data) {
  const auto count = rowCount(data);
  return count == 0 ? 1 : static_cast<long>(count);
}

double HotPostCellHandler::heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                   const plat::Value& data) {
  if (rowCount(data) == 0) return tableView.frame().height();
  const auto post = postAt(data, indexPath.row);
  // An item that is not a post gets no height; cellForRowAtIndexPath leaves it to the base
  // handler.
  return post ? calculateHeightCell_->calculateCellHeightWithHotPost(post) : 0;
}

plat::TableViewCellPtr HotPostCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                 plat::IndexPath indexPath,
                                                                 const plat::Value& data) {
  if (rowCount(data) == 0) {
    auto empty = std::dynamic_pointer_cast<HotEmptyCell>(tableView.dequeueReusableCell(kEmptyCellIdentifier));
    // Texts, image and delegate do not depend on the data, so they are set once and a reused cell
    // keeps them.
    if (!empty) {
      empty = HotEmptyCell::create(plat::TableViewCell::Style::Default, kEmptyCellIdentifier);
      empty->setDelegate(std::static_pointer_cast<HotEmptyCellDelegate>(plat::shared(this)));
      empty->topLabel()->setText(ForumComponentHelper::localizedString(kNoHotPostTipKey));
      empty->createButton()->setTitle(ForumComponentHelper::localizedString(kCreateButtonTitleKey));
      empty->createButton()->setBackgroundImage(ForumComponentHelper::imageNamed(kCreateButtonImage));
      empty->createButton()->setHidden(true);
    }
    return empty;
  }
  const auto post = postAt(data, indexPath.row);
  if (!post) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<HotPostCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = PostListBaseCell::create<HotPostCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    // Wired once for each new cell; the calls further down are repeated for each drawing, because
    // a reused cell last served another post and perhaps another section.
    wireNewCell(*cell);
    wireSectionName(*cell);
  }
  const auto& summary = post->postInfo.forumSummary;
  firstCommentButtonClickInCell(*cell, summary ? summary->uuid.value_or("") : "", false);
  wirePictures(*cell);
  // Ranks count from 1: row 0 is rank 1, and row 9, rank 10, is the last with a badge.
  cell->drawCellWithHotPost(post, indexPath.row + 1);
  return cell;
}

void HotPostCellHandler::didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath,
                                                 const plat::Value& data) {
  // The empty row can be tapped too, but has no post to open.
  if (rowCount(data) == 0) return;
  openPostDetail(postAt(data, indexPath.row), false);
}

void HotPostCellHandler::createButtonClick() {
  const auto page = controller();
  // Works only inside a parent made of tabs, which is sent to its first tab; with no page, no
  // parent or another kind of parent the cast gives null and nothing happens.
  auto* const segmented = page ? dynamic_cast<ForumIndexedPage*>(page->parentViewController()) : nullptr;
  if (segmented) segmented->changeIndex(0);
}
