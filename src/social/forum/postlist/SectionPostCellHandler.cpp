/*
 * Draws the posts of one section, measuring each row with a cell that is never shown, so that
 * heights come from the same class that draws the rows. A list without rows still counts as one
 * row, and the count, height and cell methods each test for that case, so they have to change
 * together. Rows that hold no post go to the base class for both height and cell. Handlers that
 * don't depend on the row are installed once, when a cell is made, while pictures, flag and
 * content are set on every pass because cells are reused.
 */
#include "social/forum/postlist/SectionPostCellHandler.h"

#include "foundation/ZXULog.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/postlist/PostListEmptyCell.h"

SectionPostCellHandler::SectionPostCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                               std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : PostRowCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(PostListBaseCell::create<SectionPostCell>()) {}

long SectionPostCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value& data) {
  const auto count = rowCount(data);
  // The 1 makes the table ask for the row that emptyCell fills; three posts give 3.
  return count == 0 ? 1 : static_cast<long>(count);
}

double SectionPostCellHandler::heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                       const plat::Value& data) {
  if (rowCount(data) == 0) return kEmptyRowHeight;
  if (const auto post = postAt(data, indexPath.row))
    return calculateHeightCell_->calculateCellHeightWithPostInfo(post, {});
  return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

plat::TableViewCellPtr SectionPostCellHandler::emptyCell(plat::TableView& tableView) {
  ZXU_LOG_INFO("没有数据时,显示的cell");
  auto cell =
      std::dynamic_pointer_cast<PostListEmptyCell>(tableView.dequeueReusableCell(kEmptyCellIdentifier));
  if (!cell) cell = PostListEmptyCell::create(plat::TableViewCell::Style::Default, kEmptyCellIdentifier);
  cell->resetSubviewFrame();
  const auto page = controller();
  cell->setDelegate(std::dynamic_pointer_cast<PostListEmptyCellDelegate>(page));
  cell->topLabel()->setText(ForumComponentHelper::localizedString(kNoPostTipKey));
  const auto button = cell->createButton();
  button->setTitle(ForumComponentHelper::localizedString(kButtonTitleKey));
  auto frame = button->frame();
  // The title has to be set before this, as the width is measured from it; origin and height stay
  // as the cell laid them out.
  frame.size.width =
      plat::TextMetrics::width(button->titleForState(plat::kStateNormal), button->titleLabel()->font());
  button->setFrame(frame);
  button->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
  // Set on every pass, since a reused cell keeps its last state; a missing page hides the button
  // too.
  button->setHidden(!page || page->className() != kSectionHomeClass);
  return cell;
}

plat::TableViewCellPtr SectionPostCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                     plat::IndexPath indexPath,
                                                                     const plat::Value& data) {
  if (rowCount(data) == 0) return emptyCell(tableView);
  const auto post = postAt(data, indexPath.row);
  if (!post) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<SectionPostCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = PostListBaseCell::create<SectionPostCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    wireNewCell(*cell);
    // The section id is read once per new cell, so sectionInfo() has to be filled before the first
    // row is drawn.
    firstCommentButtonClickInCell(*cell, sectionInfo_.uuid.value_or(""), true);
  }
  wirePictures(*cell);
  cell->changeStatusByFlag(post->postInfo.flag);
  cell->drawCellWithPostInfo(post, {}, false);
  return cell;
}
