/*
 * Draws posts from several sections, each with its section's name, and opens a post when its row
 * is tapped. A hidden cell measures the rows, and a list without posts becomes one row, a case
 * that the count, height, cell and selection methods each test for. Since every row may belong to
 * another section, the comment action is set on each pass, while the handlers that don't vary by
 * row are installed when the cell is made.
 */
#include "social/forum/postlist/SubscribePostCellHandler.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TableView.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/postlist/PostListLayout.h"

SubscribePostCellHandler::SubscribePostCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                                   std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : PostRowCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(PostListBaseCell::create<SubscribeCell>()) {}

long SubscribePostCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value& data) {
  const auto count = rowCount(data);
  return count == 0 ? 1 : static_cast<long>(count);
}

double SubscribePostCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                         plat::IndexPath indexPath, const plat::Value& data) {
  if (rowCount(data) == 0) return tableView.frame().height();
  const auto post = postAt(data, indexPath.row);
  return post ? calculateHeightCell_->calculateCellHeightWithPostInfo(post, {}) : 0;
}

plat::TableViewCellPtr SubscribePostCellHandler::emptyCell(plat::TableView& tableView) {
  auto cell =
      std::dynamic_pointer_cast<MyAllGroupEmptyCell>(tableView.dequeueReusableCell(kEmptyCellIdentifier));
  if (!cell) {
    cell = MyAllGroupEmptyCell::create(plat::TableViewCell::Style::Default, kEmptyCellIdentifier);
    // The handler is its own delegate for the empty cell, and its findTeam does nothing.
    cell->setDelegate(std::static_pointer_cast<MyAllGroupEmptyCellDelegate>(plat::shared(this)));
    const auto icon = cell->iconImageView();
    auto label = std::make_shared<plat::Label>(
        plat::Rect{10, icon->frame().y() - 25, postlist::screenWidth() - 20, 20});
    label->setTag(kEmptyTextTag);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setTextColor(ForumComponentHelper::colorWithKey(kEmptyTextColorKey)
                            .value_or(plat::Color::blackColor().withKey(kEmptyTextColorKey)));
    label->setFont(plat::Font::systemFont(15));
    label->setTextAlignment(plat::TextAlignment::Center);
    cell->contentView()->addSubview(label);
    icon->setImage(ForumComponentHelper::imageNamed(kEmptyImage));
    auto iconFrame = icon->frame();
    iconFrame.origin.y = label->frame().maxY() + 20;
    icon->setFrame(iconFrame);
    auto tipFrame = cell->tipLabel()->frame();
    tipFrame.origin.y = icon->frame().maxY() + 10;
    cell->tipLabel()->setFrame(tipFrame);
  }
  // Chosen on every pass, because postType can change while the cell waits for reuse. 0 and 1 have
  // their own text, and every other value, such as 2, takes the last one.
  const char* key = postType_ == 0   ? kNoFollowPostTipKey
                    : postType_ == 1 ? kNoMyPostTipKey
                                     : kNoMyJoinPostTipKey;
  // A reused cell has no field for the added label, so it is found again by its tag.
  if (const auto label =
          std::dynamic_pointer_cast<plat::Label>(cell->contentView()->viewWithTag(kEmptyTextTag)))
    label->setText(ForumComponentHelper::localizedString(key));
  return cell;
}

plat::TableViewCellPtr SubscribePostCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                       plat::IndexPath indexPath,
                                                                       const plat::Value& data) {
  if (rowCount(data) == 0) return emptyCell(tableView);
  const auto post = postAt(data, indexPath.row);
  if (!post) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<SubscribeCell>(tableView.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = PostListBaseCell::create<SubscribeCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    wireNewCell(*cell);
    wireSectionName(*cell);
  }
  const auto& summary = post->postInfo.forumSummary;
  // The section id comes from the post, so a reused cell needs it anew; a post without a summary
  // or id gives an empty string.
  firstCommentButtonClickInCell(*cell, summary ? summary->uuid.value_or("") : "", false);
  wirePictures(*cell);
  cell->drawCellWithPostInfo(post, {}, false);
  return cell;
}

void SubscribePostCellHandler::didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath,
                                                       const plat::Value& data) {
  // The empty row can be tapped too, but there is no post behind it.
  if (rowCount(data) == 0) return;
  openPostDetail(postAt(data, indexPath.row), false);
}
