/*
 * Adds a section name button above the post card and moves the card down to make room for it. The
 * layout is built once in initSubViews, each draw then sets the title and image before the base
 * class draws the post, and a tap passes on the summary of the post the base cell holds.
 */
#include "social/forum/postlist/SubscribeCell.h"

#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/postlist/PostListLayout.h"

void SubscribeCell::initSubViews() {
  // The base class runs first, because the card image view it creates is moved below.
  PostListBaseCell::initSubViews();
  const bool hidden = ForumComponentSettings::current().PostListForumInfoHide;
  const double h = hidden ? 0 : kButtonHeight;
  // The button is built even when hidden, since drawing sets its title without a null test.
  groupButton_ = std::make_shared<plat::Button>(plat::Rect{0, kButtonY, postlist::screenWidth() - 5, h});
  groupButton_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  groupButton_->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  groupButton_->setTitleEdgeInsets({0, kTitleInset, 0, 0});
  groupButton_->setTitleColor(ForumComponentHelper::colorWithKey(kTitleColorKey)
                                  .value_or(plat::Color::blackColor().withKey(kTitleColorKey)));
  groupButton_->titleLabel()->setFont(plat::Font::systemFont(15));
  // The cell owns the button and the button owns this block, so a strong pointer would keep the
  // cell alive.
  std::weak_ptr<SubscribeCell> weak = std::static_pointer_cast<SubscribeCell>(shared_from_this());
  groupButton_->addTarget(
      [weak](plat::Control& sender) {
        if (const auto cell = weak.lock()) cell->groupButtonClick(sender);
      },
      plat::kTouchUpInside);
  if (!hidden) contentView()->addSubview(groupButton_);

  // The card overlaps the button by 3 points: 12 + 20 - 3 puts it at 29, and with no button height
  // 12 + 0 - 3 gives 9.
  const double y = groupButton_->frame().maxY() - 3;
  auto card = cellBackImageView()->frame();
  cellBackImageView()->setFrame(
      {card.x(), y, contentView()->frame().width() - 10, contentView()->frame().height() - y});
}

void SubscribeCell::drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post,
                                         const Comments& comments, bool isHotPost) {
  if (post) {
    const auto& summary = post->postInfo.forumSummary;
    // A missing name clears the title, so that a reused cell doesn't keep the previous section's
    // name.
    groupButton_->setTitle(summary && summary->name ? *summary->name : std::string());
  }
  groupButton_->setBackgroundImage(
      zxu_stretchableImageWithCapInsets(ForumComponentHelper::imageNamed(kButtonImage), {0, 9, 0, 0}));
  if (!ForumComponentSettings::current().PostListForumInfoHide)
    groupButton_->setFrame({0, kButtonY, postlist::screenWidth() - 5, kButtonHeight});
  PostListBaseCell::drawCellWithPostInfo(post, comments, isHotPost);
}

void SubscribeCell::groupButtonClick(plat::Control& /*sender*/) {
  if (!jumpToGroupBlock_ || !forumPostInfo()) return;
  // A post without a summary hands over an empty one, so receivers have to allow for missing
  // fields.
  jumpToGroupBlock_(forumPostInfo()->postInfo.forumSummary.value_or(ForumSectionSummary{}));
}
