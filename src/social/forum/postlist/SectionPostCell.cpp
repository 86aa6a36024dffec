/*
 * Adds two corner tags, popLabel_ and fineLabel_, to the header of a post row. Both are built
 * once, hidden, and changeStatusByFlag then shows and places them by the post's flag. Drawing a
 * post is a separate step: the base row draws first, then the name label is narrowed to make room
 * for the tags.
 */
#include "social/forum/postlist/SectionPostCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"

void SectionPostCell::initSubViews() {
  // The base has to run first: it creates the card, header and bar used below.
  PostListBaseCell::initSubViews();
  auto card = cellBackImageView()->frame();
  // With the card at x 5, this leaves 5 points free on either side.
  card.size.width = contentView()->frame().width() - 10;
  cellBackImageView()->setFrame(card);
  popLabel_ = makeTag(kTopTagKey);
  fineLabel_ = makeTag(kFineTagKey);
  userInfoSubCell()->addSubview(popLabel_);
  userInfoSubCell()->addSubview(fineLabel_);
  bottomSubCell()->layoutButtons();
}

std::shared_ptr<plat::Label> SectionPostCell::makeTag(const char* key) const {
  auto tag = std::make_shared<plat::Label>();
  tag->setText(ForumComponentHelper::localizedString(key));
  tag->setTextColor(ForumComponentHelper::colorWithKey(kTagColorKey)
                        .value_or(plat::Color::whiteColor().withKey(kTagColorKey)));
  tag->setFont(plat::Font::systemFont(kTagFontSize));
  tag->setTextAlignment(plat::TextAlignment::Center);
  tag->setBackgroundColor(plat::colorWithPatternImage(ForumComponentHelper::imageNamed(kTagPatternImage)));
  tag->setHidden(true);
  const double t = textWidth(*tag);
  // The tag is 5 wider than its text and ends 10 before the header's right edge. In a 300 wide
  // header a text of 30 gives x 255 and width 35, ending at 290.
  tag->setFrame({userInfoSubCell()->frame().width() - t - 15, kTagY, t + 5, kTagHeight});
  return tag;
}

double SectionPostCell::textWidth(const plat::Label& tag) {
  return plat::TextMetrics::width(tag.text(), tag.font());
}

void SectionPostCell::placeInCorner(plat::Label& tag) const {
  const double t = textWidth(tag);
  auto frame = tag.frame();
  tag.setFrame({userInfoSubCell()->frame().width() - t - 15, frame.y(), t + 5, frame.height()});
}

void SectionPostCell::changeStatusByFlag(long flag) {
  switch (flag % 4) {
    case 0:
      popLabel_->setHidden(true);
      fineLabel_->setHidden(true);
      break;
    case 1:
      popLabel_->setHidden(false);
      fineLabel_->setHidden(true);
      // An earlier flag of 3 may have moved this tag left, so it goes back to the corner.
      // fineLabel_ never leaves the corner and needs no such step.
      placeInCorner(*popLabel_);
      break;
    case 2:
      popLabel_->setHidden(true);
      fineLabel_->setHidden(false);
      break;
    case 3: {
      popLabel_->setHidden(false);
      fineLabel_->setHidden(false);
      const double t = textWidth(*popLabel_);
      auto frame = popLabel_->frame();
      // popLabel_ ends 5 before fineLabel_. With fineLabel_ at x 255 and a text of 20, it starts
      // at 225, is 25 wide and ends at 250.
      popLabel_->setFrame({fineLabel_->frame().x() - t - 10, frame.y(), t + 5, frame.height()});
      break;
    }
    default:  // a negative flag changes nothing
      break;
  }
}

void SectionPostCell::drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post,
                                           const Comments& comments, bool isHotPost) {
  PostListBaseCell::drawCellWithPostInfo(post, comments, isHotPost);
  // The base draw has already handled the null post; only the flag needs a real one.
  if (!post) return;
  const auto name = userInfoSubCell()->nameLabel();
  auto frame = name->frame();
  const double tag = popLabel_->frame().width();
  switch (post->postInfo.flag) {
    case 1:
    // Taken off the width the base draw left: a popLabel_ 35 wide costs the name 40.
    case 2:
      frame.size.width -= tag + 5;
      break;
    case 3:
      frame.size.width -= tag + 25;
      break;
    default:
      return;
  }
  name->setFrame(frame);
}

void SectionPostCell::drawCellWithSendingPostInfo(const std::shared_ptr<UIForumSendingPostInfo>& post,
                                                  const Comments& comments, bool isHotPost) {
  // No flag is read here, so the name keeps the base's width.
  PostListBaseCell::drawCellWithSendingPostInfo(post, comments, isHotPost);
}
