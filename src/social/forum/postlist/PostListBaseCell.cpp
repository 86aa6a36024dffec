/*
 * Stacks the parts of a post row on a card: header, content, replies, an optional more-comments
 * bar and the bottom bar. One layout routine measures the parts, moves each below the one before
 * it and returns the row's total height, so asking for a height also changes the frames of the
 * cell that is asked. Both draws run that routine first and then fill the parts, which rely on the
 * frames and the text layout it leaves behind. The subviews have to be built before any of this.
 */
#include "social/forum/postlist/PostListBaseCell.h"

#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/Color.h"
#include "platform/ui/SystemColors.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/postlist/PostListLayout.h"

namespace {

// Sets the vertical position and height only, so x and width stay as initSubViews() chose them.
void moveTo(plat::View& view, double y, double height) {
  auto frame = view.frame();
  frame.origin.y = y;
  frame.size.height = height;
  view.setFrame(frame);
}

}  // namespace

PostListBaseCell::PostListBaseCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

// The constructor creates no subviews, so this has to run once before any height or draw call;
// those dereference the subviews without a check.
void PostListBaseCell::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  setAutoresizingMask(plat::kFlexibleSize);

  const double W = postlist::screenWidth();
  // On a 320 point screen the card is 310 points wide and its parts 306.
  const double inner = W - 14;
  // The parts below the header all start at this same offset; layOut() later spreads them out,
  // while the content view keeps this top.
  const double top = PostInfoSubCell::getCellHeight() + kContentGap;

  cellBackImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{kCardX, kCardY, W - 10, contentView()->frame().height() - kCardY});
  cellBackImageView_->setAutoresizingMask(plat::kFlexibleSize);
  // The parts are children of the card, so their buttons and tap recognizers get touches only if
  // the card itself accepts them.
  cellBackImageView_->setUserInteractionEnabled(true);
  cellBackImageView_->setBackgroundColor(plat::Color::clearColor());
  // The 3 point insets keep the image's edges and corners unscaled while its middle stretches to
  // the row's height.
  cellBackImageView_->setImage(
      zxu_stretchableImageWithCapInsets(ForumComponentHelper::imageNamed(kCardImage), {3, 3, 3, 3}));
  contentView()->addSubview(cellBackImageView_);

  userInfoSubCell_ =
      std::make_shared<PostInfoSubCell>(plat::Rect{kSubviewX, 0, inner, PostInfoSubCell::getCellHeight()});
  contentSubCell_ = std::make_shared<PostContentSubCell>(plat::Rect{kSubviewX, top, inner, 0});
  contentSubCell_->setBackgroundColor(plat::Color::clearColor());
  commentSubCell_ = std::make_shared<PostCommentSubCell>(plat::Rect{kSubviewX, top, inner, 0});
  commentSubCell_->setBackgroundColor(plat::lightTextColor());
  getMoreSubCell_ = std::make_shared<PostGetMoreCommentSubCell>(
      plat::Rect{kSubviewX, top, inner, PostGetMoreCommentSubCell::defaultHeight()});
  getMoreSubCell_->setBackgroundColor(plat::lightTextColor());
  bottomSubCell_ = std::make_shared<PostListBottomSubCell>(
      plat::Rect{kSubviewX, top, inner, PostListBottomSubCell::defaultHeight()});
  for (const plat::ViewPtr& view :
       {plat::ViewPtr(userInfoSubCell_), plat::ViewPtr(contentSubCell_), plat::ViewPtr(commentSubCell_),
        plat::ViewPtr(getMoreSubCell_), plat::ViewPtr(bottomSubCell_)})
    cellBackImageView_->addSubview(view);
}

// The order matters: each part is placed from the bottom edge of the one above it, so a part has
// to have its final height before the next one moves.
double PostListBaseCell::layOut(double content, const Comments& comments) {
  const double top = cellBackImageView_->frame().minY();
  const double header = userInfoSubCell_->frame().height();
  moveTo(*contentSubCell_, contentSubCell_->frame().minY(), content);
  const double replies = commentSubCell_->calculateCellHeightWithCommentInfoArray(comments);
  moveTo(*commentSubCell_, contentSubCell_->frame().maxY() + kCommentGap, replies);
  double more = 0;
  // With no comment or just one the bar is hidden and adds no height; from two on it is shown and
  // its default height is counted.
  if (comments.size() < 2) {
    getMoreSubCell_->setHidden(true);
  } else {
    getMoreSubCell_->setHidden(false);
    more = PostGetMoreCommentSubCell::defaultHeight();
    moveTo(*getMoreSubCell_, commentSubCell_->frame().maxY(), more);
  }
  // A hidden bar keeps the frame of an earlier layout, so its bottom edge must not be used; the
  // bottom bar then follows the replies directly.
  const double barTop =
      getMoreSubCell_->isHidden() ? commentSubCell_->frame().maxY() : getMoreSubCell_->frame().maxY();
  moveTo(*bottomSubCell_, barTop, bottomSubCell_->frame().height());
  bottomSubCell_->layoutButtons();
  // The parts' frames are relative to the card, so the card's own offset in the cell is added. The
  // sum must list the same gaps and heights as the moves above, or the row would cut off the
  // bottom bar or leave a gap under it.
  return top + header + kContentGap + content + kCommentGap + replies + more +
         bottomSubCell_->frame().height();
}

double PostListBaseCell::calculateCellHeightWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post,
                                                         const Comments& comments) {
  // A null post counts as content of height 0; the comments and bars are still laid out.
  return layOut(post ? contentSubCell_->calculateCellHeightWithPostInfo(*post) : 0, comments);
}

double PostListBaseCell::calculateCellHeightWithSendingPostInfo(
    const std::shared_ptr<UIForumSendingPostInfo>& post, const Comments& comments) {
  return layOut(post ? contentSubCell_->calculateCellHeightWithSendingPost(*post) : 0, comments);
}

void PostListBaseCell::drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post,
                                            const Comments& comments, bool isHotPost) {
  getMoreSubCell_->setHidden(true);
  forumPostInfo_ = post;
  getMoreSubCell_->setPostInfo(post);
  getMoreSubCell_->setComments(comments);
  bottomSubCell_->setPostInfo(post);
  // Called for its effects, not its result: it builds the text whose size the content draw reads
  // and sets the frame of every part, also when this cell was never measured.
  calculateCellHeightWithPostInfo(post, comments);
  userInfoSubCell_->drawCellWithPostInfo(post, isHotPost);
  if (post) contentSubCell_->drawCellWithPostInfo(*post);
  commentSubCell_->drawCellWithCommentInfoArray(comments);
  bottomSubCell_->drawCellWithPost(post);
}

void PostListBaseCell::drawCellWithSendingPostInfo(const std::shared_ptr<UIForumSendingPostInfo>& post,
                                                   const Comments& comments, bool isHotPost) {
  getMoreSubCell_->setHidden(true);
  // Needed for the same reason as in the server post's draw, but measured through the local
  // pictures.
  calculateCellHeightWithSendingPostInfo(post, comments);
  userInfoSubCell_->drawCellWithSendingPostInfo(post, isHotPost);
  if (post) contentSubCell_->drawCellWithSendingPostInfo(*post);
  commentSubCell_->drawCellWithCommentInfoArray(comments);
  // The bottom bar gets no post here, as a post still being sent is not a UIForumPostInfo.
  bottomSubCell_->drawCellWithSendingPost();
}
