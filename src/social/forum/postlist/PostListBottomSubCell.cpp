/*
 * Draws the comment and praise buttons of a post row and turns their taps into callbacks. The bar
 * shares the post with its owner instead of copying it, so a praise tap changes the state and
 * count that other holders of the post see. Drawing stores the post first, and the titles and
 * later taps read from it. The callbacks are optional: without them a praise tap still flips the
 * post and redraws.
 */
#include "social/forum/postlist/PostListBottomSubCell.h"

#include "foundation/categories/ZXUImageHelper.h"
#include "platform/ui/Color.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"

namespace {

plat::Color titleColor() {
  return ForumComponentHelper::colorWithKey(PostListBottomSubCell::kTitleColorKey)
      .value_or(plat::Color::grayColor().withKey(PostListBottomSubCell::kTitleColorKey));
}

plat::Image icon(const char* name) {
  return zxu_reSizeImage(ForumComponentHelper::imageNamed(name),
                         {PostListBottomSubCell::kIconSide, PostListBottomSubCell::kIconSide});
}

std::shared_ptr<plat::Button> barButton() {
  auto button = std::make_shared<plat::Button>();
  // The mirrored insets push the icon left and the title right, which opens a gap between them.
  button->setImageEdgeInsets({0, 0, 0, 10});
  button->setTitleEdgeInsets({0, 10, 0, 0});
  button->setBackgroundImage(ForumComponentHelper::imageNamed(PostListBottomSubCell::kButtonBackImage));
  button->setTitleColor(titleColor());
  return button;
}

}  // namespace

PostListBottomSubCell::PostListBottomSubCell(plat::Rect frame)
    : plat::View(frame), praiseButton_(barButton()), commentButton_(barButton()) {
  setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey)
                         .value_or(plat::Color::whiteColor().withKey(kBackgroundColorKey)));
  // The praise button gets its icon with the first draw, because it depends on the post's state.
  commentButton_->setImage(icon(kCommentImage));
  // The buttons live in this view, which owns them: `this` outlives their actions.
  commentButton_->addTarget([this](plat::Control&) { onClickCommentButton(); }, plat::kTouchUpInside);
  praiseButton_->addTarget([this](plat::Control&) { onClickPraiseButton(); }, plat::kTouchUpInside);
  addSubview(commentButton_);
  addSubview(praiseButton_);
  layoutButtons();
}

// The frames are computed once, not tracked: call this again after the bar's width changes. A 306
// wide bar gives the comment button x 0 to 153 and the praise button 153 to 306.
void PostListBottomSubCell::layoutButtons() {
  const double w = frame().width();
  const double h = frame().height();
  commentButton_->setFrame({0, 0, w / 2, h});
  praiseButton_->setFrame({w / 2, 0, w / 2, h});
}

void PostListBottomSubCell::drawCellWithPost(const std::shared_ptr<UIForumPostInfo>& post) {
  // Stored before changePraseImage, which takes the count from postInfo_. A null post draws as not
  // praised with counts of 0.
  postInfo_ = post;
  changePraseImage(post && post->isPraised);
  praiseButton_->setTitle(ForumPostProgress::countConversion(post ? post->praiseNum : 0));
  commentButton_->setTitle(ForumPostProgress::countConversion(post ? post->postInfo.commentNum : 0));
}

void PostListBottomSubCell::drawCellWithSendingPost() {
  changePraseImage(false);
}

// The argument picks only the icon; the count comes from postInfo_, so change the post before
// calling.
void PostListBottomSubCell::changePraseImage(bool praised) {
  praiseButton_->setTitle(ForumPostProgress::countConversion(postInfo_ ? postInfo_->praiseNum : 0));
  praiseButton_->setImage(icon(praised ? kPraisedImage : kPraiseImage));
  praiseButton_->setTitleColor(titleColor());
}

void PostListBottomSubCell::onClickPraiseButton() {
  if (!postInfo_) {
    changePraseImage(false);
    return;
  }
  // Flip, count, redraw, then report: the callback must see the post in its new state, because its
  // receiver compares against isPraised later. From not praised with 4, one tap gives praised with
  // 5 and the next gives 4 again.
  postInfo_->isPraised = !postInfo_->isPraised;
  // A counter from another service may say "praised" with a count of 0: never wrap below 0.
  if (postInfo_->isPraised) {
    ++postInfo_->praiseNum;
  } else if (postInfo_->praiseNum > 0) {
    --postInfo_->praiseNum;
  }
  changePraseImage(postInfo_->isPraised);
  if (praiseBlock_) praiseBlock_(postInfo_, postInfo_->isPraised);
}

void PostListBottomSubCell::onClickCommentButton() {
  if (commentBlock_ && postInfo_) commentBlock_(postInfo_->postInfo.uuid.value_or(""));
}
