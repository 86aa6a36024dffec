/*
 * Shows a vote as a compact strip: a square with icon and caption on the left, then title, choice
 * type and number of participants. The constructor builds the views once, reloadData() fills in or
 * hides the strip, and layoutSubviews() places everything from the current bounds and text sizes.
 * Taps go to a weakly held delegate, which decides what opening or deleting the vote means.
 */
#include "social/microblog/vote/MicroblogEditVoteView.h"

#include <algorithm>

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/TextFormat.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {
// A font or colour key that yields nothing leaves the label's default in place.
std::shared_ptr<plat::Label> label(const char* font, const char* color) {
  auto view = std::make_shared<plat::Label>();
  if (auto f = MicroBlogComponentHelper::fontWithKey(font)) view->setFont(*f);
  if (auto c = MicroBlogComponentHelper::colorWithKey(color)) view->setTextColor(*c);
  return view;
}
}  // namespace

MicroblogEditVoteView::MicroblogEditVoteView(plat::Rect frame) : plat::View(frame) {
  iconBgView_ = std::make_shared<plat::View>();
  iconBgView_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_14"));
  addSubview(iconBgView_);
  iconImgView_ =
      std::make_shared<plat::ImageView>(MicroBlogComponentHelper::imageNamed("social_weibo_icon_vote.png"));
  iconBgView_->addSubview(iconImgView_);
  iconTitleLable_ = label("character_8", "color_7");
  iconTitleLable_->setText(MicroBlogComponentHelper::localizedString(kVoteWordKey));
  iconBgView_->addSubview(iconTitleLable_);
  contentView_ = std::make_shared<plat::View>();
  contentView_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_23"));
  addSubview(contentView_);
  titleLable_ = label("character_13", "color_1");
  contentView_->addSubview(titleLable_);
  selectTypeLable_ = label("character_5", "color_3");
  contentView_->addSubview(selectTypeLable_);
  joinNumLable_ = label("character_5", "color_4");
  contentView_->addSubview(joinNumLable_);
  // This button spans the whole strip, so it is added after the content to take taps anywhere on
  // it. The delete button has to come later still, or this one would cover it.
  bgButton_ = std::make_shared<plat::Button>();
  bgButton_->addTarget([this](plat::Control&) { onClickVoteView(); }, plat::kTouchUpInside);
  addSubview(bgButton_);
  deleteButton_ = std::make_shared<plat::Button>();
  deleteButton_->setImage(
      MicroBlogComponentHelper::imageNamed("social_weibo_icon_advertisement_close_normal.png"));
  deleteButton_->setImage(
      MicroBlogComponentHelper::imageNamed("social_weibo_icon_advertisement_close_pressed.png"),
      plat::kStateHighlighted);
  deleteButton_->addTarget([this](plat::Control&) { onDelete(); }, plat::kTouchUpInside);
  addSubview(deleteButton_);
}

// Without a vote the strip hides and the labels keep their old texts unseen; the next vote
// overwrites all three.
void MicroblogEditVoteView::reloadData(std::optional<MicroblogVoteInfo> voteInfo) {
  voteInfo_ = std::move(voteInfo);
  setHidden(!voteInfo_);
  if (!voteInfo_) return;
  const auto& title = voteInfo_->title;
  titleLable_->setText(title && !zxu_stringIsEmpty(*title) ? *title : "");
  joinNumLable_->setText(plat::formatText(MicroBlogComponentHelper::localizedString(kJoinNumKey),
                                          {std::to_string(voteInfo_->join_num)}));
  // Any type other than 0 reads as multiple choice.
  selectTypeLable_->setText(voteInfo_->vote_type == 0 ? kSingleText : kMultiText);
  // The participant count starts where the type text ends, so new texts need new frames.
  setNeedsLayout();
}

void MicroblogEditVoteView::onClickVoteView() {
  if (!voteInfo_) return;
  if (auto d = voteDelegate_.lock()) d->clickVoteView();
}

// The delegate is asked first whether it handles deletion. The strip keeps its vote and stays
// visible until reloadData() is called without one.
void MicroblogEditVoteView::onDelete() {
  if (auto d = voteDelegate_.lock(); d && d->answersOnDeleteVote()) d->onDeleteVote();
}

// The icon square is as wide as the strip is high: at 320 by 70 it takes 70, the content 250 and
// the title 250 - 11 - 10 = 229.
void MicroblogEditVoteView::layoutSubviews() {
  const auto b = bounds().size;
  iconBgView_->setFrame({{0, 0}, {b.height, b.height}});
  iconImgView_->setFrame({{(b.height - 31) / 2, 16}, {31, 29}});
  const auto word = iconTitleLable_->sizeThatFits({0, 0});
  iconTitleLable_->setFrame({{(b.height - word.width) / 2, 16 + 29 + 2.5}, word});
  contentView_->setFrame({{b.height, 0}, {std::max(0.0, b.width - b.height), b.height}});
  // Read back from the content view, so its frame must be set first.
  const double contentWidth = contentView_->bounds().size.width;
  const auto title = titleLable_->sizeThatFits({0, 0});
  const double titleWidth = std::max(0.0, contentWidth - 11 - 10);
  titleLable_->setFrame({{11, 16}, {titleWidth, title.height}});
  const auto type = selectTypeLable_->sizeThatFits({0, 0});
  selectTypeLable_->setFrame({{11, 16 + title.height + 5}, type});
  const auto joined = joinNumLable_->sizeThatFits({0, 0});
  // Sits 9 to the right of the type text: a type 24 wide puts it at 11 + 24 + 9 = 44.
  joinNumLable_->setFrame(
      {{11 + type.width + 9, 16 + title.height + 5}, {std::max(0.0, titleWidth - 25), joined.height}});
  bgButton_->setFrame({{0, 0}, b});
  const auto badge = deleteButton_->intrinsicContentSize();
  // Keeps the image's own size, 1.5 in from the top right corner.
  deleteButton_->setFrame({{b.width - 1.5 - badge.width, 1.5}, badge});
}
