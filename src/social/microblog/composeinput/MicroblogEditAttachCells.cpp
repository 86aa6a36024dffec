/*
 * Builds the attachment tiles, places their subviews and passes button touches on. The badge tiles
 * add their content views first and call addBadge at the end of their constructors. Positions are
 * left to layoutSubviews, where the overriding tiles run the badge's layout before their own. A
 * touch on the badge goes through the virtual onDelete to a weakly held delegate, and is dropped
 * if that delegate is gone.
 */
#include "social/microblog/composeinput/MicroblogEditAttachCells.h"

#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

// Views are made at the tile's size at construction, so they must stretch when the tile is resized
// later.
constexpr unsigned kFill = plat::kFlexibleWidth | plat::kFlexibleHeight;

std::shared_ptr<plat::ImageView> filling(plat::Rect bounds) {
  auto view = std::make_shared<plat::ImageView>(bounds);
  view->setAutoresizingMask(kFill);
  return view;
}

// The size is fitted before the centre is set, so the view ends up centred at its final size. In a
// 100 by 100 tile the centre is (50, 50).
void centre(plat::View& view, const plat::Rect& in) {
  view.sizeToFit();
  view.setCenter({in.width() / 2, in.height() / 2});
}

}  // namespace

MicroblogEditBadgeCell::MicroblogEditBadgeCell(plat::Rect frame) : plat::CollectionViewCell(frame) {}

void MicroblogEditBadgeCell::addBadge() {
  const auto normal =
      MicroBlogComponentHelper::imageNamed("social_weibo_icon_advertisement_close_normal.png");
  // The picture decides the button's size. The zero origin is provisional until layoutSubviews
  // moves the badge.
  deleteButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, normal.width(), normal.height()});
  deleteButton_->setImage(normal, plat::kStateNormal);
  deleteButton_->setImage(
      MicroBlogComponentHelper::imageNamed("social_weibo_icon_advertisement_close_pressed.png"),
      plat::kStateHighlighted);
  // The badge is the cell's own subview and goes with it.
  deleteButton_->addTarget([this](plat::Control&) { onDelete(); }, plat::kTouchUpInside);
  contentView()->addSubview(deleteButton_);
  setNeedsLayout();
}

void MicroblogEditBadgeCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  // The pointer is null until a subclass calls addBadge, and a layout before that has nothing to
  // place.
  if (!deleteButton_) return;
  const plat::Rect badge = deleteButton_->frame();
  // With a 100-point tile and a 20-point badge, x is 100 - 1.5 - 20 = 78.5 and y is 1.5.
  deleteButton_->setOrigin({bounds().width() - kBadgeInset - badge.width(), kBadgeInset});
}

MicroblogEditImageCell::MicroblogEditImageCell(plat::Rect frame) : MicroblogEditBadgeCell(frame) {
  bgImageView_ = filling(bounds());
  contentView()->addSubview(bgImageView_);
  addBadge();
}

void MicroblogEditImageCell::onDelete() {
  if (auto d = delegate_.lock()) d->onDeleteImage(*this);
}

MicroblogEditAudioCell::MicroblogEditAudioCell(plat::Rect frame) : MicroblogEditBadgeCell(frame) {
  // A key that yields no colour or font leaves the view's default in place.
  if (auto colour = MicroBlogComponentHelper::colorWithKey("color_14")) setBackgroundColor(*colour);
  durationLabel_ = std::make_shared<plat::Label>(plat::Rect{kLabelInset, kLabelInset, 0, 0});
  if (auto colour = MicroBlogComponentHelper::colorWithKey("color_7")) durationLabel_->setTextColor(*colour);
  if (auto font = MicroBlogComponentHelper::fontWithKey("character_5")) durationLabel_->setFont(*font);
  iconView_ =
      std::make_shared<plat::ImageView>(MicroBlogComponentHelper::imageNamed("social_weibo_icon_voice.png"));
  contentView()->addSubview(durationLabel_);
  contentView()->addSubview(iconView_);
  addBadge();
}

void MicroblogEditAudioCell::layoutSubviews() {
  MicroblogEditBadgeCell::layoutSubviews();
  // The label starts with zero size and its text can change, so it is fitted again on each layout.
  durationLabel_->sizeToFit();
  durationLabel_->setOrigin({kLabelInset, kLabelInset});
  centre(*iconView_, bounds());
}

void MicroblogEditAudioCell::onDelete() {
  if (auto d = delegate_.lock()) d->onDeleteAudio();
}

MicroblogEditVideoCell::MicroblogEditVideoCell(plat::Rect frame) : MicroblogEditBadgeCell(frame) {
  bgImageView_ = filling(bounds());
  playView_ = std::make_shared<plat::ImageView>(
      MicroBlogComponentHelper::imageNamed("social_weibo_button_video_normal.png"));
  // The preview goes in before the play mark, which would otherwise be covered by it.
  contentView()->addSubview(bgImageView_);
  contentView()->addSubview(playView_);
  addBadge();
}

void MicroblogEditVideoCell::layoutSubviews() {
  MicroblogEditBadgeCell::layoutSubviews();
  centre(*playView_, bounds());
}

void MicroblogEditVideoCell::onDelete() {
  if (auto d = delegate_.lock()) d->onDeleteVideo();
}

MicroblogEditAddImageCell::MicroblogEditAddImageCell(plat::Rect frame) : plat::CollectionViewCell(frame) {
  addButton_ = std::make_shared<plat::Button>(bounds());
  addButton_->setAutoresizingMask(kFill);
  addButton_->setBackgroundImage(MicroBlogComponentHelper::imageNamed("social_publish_icon_add_normal.png"),
                                 plat::kStateNormal);
  addButton_->setBackgroundImage(MicroBlogComponentHelper::imageNamed("social_publish_icon_add_pressed.png"),
                                 plat::kStateHighlighted);
  addButton_->addTarget(
      [this](plat::Control&) {
        // The delegate is looked up at the touch, so one set after construction is still reached.
        if (auto d = delegate_.lock()) d->onAddImage();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(addButton_);
}
