/*
 * Builds an avatar tile and keeps its two pictures in step. One image goes sharp into the round
 * avatar and blurred into the background behind it. A clear button over the avatar catches the
 * tap, which is passed to the delegate together with the avatar's image view.
 */
#include "social/forum/sectioncreate/SectionCreateAvatarView.h"

#include <cmath>

#include "platform/image/ImageFilter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"

// Building waits until a shared pointer owns the view, because build registers the view as the
// button's target through such a pointer, which a constructor could not yet supply.
std::shared_ptr<SectionCreateAvatarView> SectionCreateAvatarView::create(plat::Rect frame, bool) {
  auto view = std::make_shared<SectionCreateAvatarView>(frame);
  view->build();
  return view;
}

void SectionCreateAvatarView::build() {
  setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  const double w = frame().width();
  backImageView_ = std::make_shared<plat::ImageView>(bounds());
  backImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  backImageView_->setAutoresizingMask(plat::kFlexibleRightMargin);
  backImageView_->setClipsToBounds(true);
  addSubview(backImageView_);

  // Centred across the tile: at a width of 375 the left edge is (375 - 97) / 2 = 139. The hint
  // below starts at 17 + 97 + 4 = 118.
  avatarView_ =
      std::make_shared<plat::ImageView>(plat::Rect{(w - kAvatarSide) / 2, 17, kAvatarSide, kAvatarSide});
  // Half the side, 48.5, turns the square into a circle; the clipping below cuts the image to it.
  avatarView_->layer().setCornerRadius(kAvatarSide / 2);
  avatarView_->layer().setBorderWidth(4);
  avatarView_->layer().setBorderColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  avatarView_->setClipsToBounds(true);
  // The button sits inside this image view, so interaction must be on here for taps to reach it.
  avatarView_->setUserInteractionEnabled(true);
  avatarView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kAvatarColorKey));
  addSubview(avatarView_);

  uploadLabel_ = std::make_shared<plat::Label>(plat::Rect{(w - 80) / 2, 17 + kAvatarSide + 4, 80, 15});
  uploadLabel_->setFont(plat::Font::systemFont(12));
  uploadLabel_->setTextColor(plat::Color::whiteColor());
  uploadLabel_->setBackgroundColor(ForumComponentHelper::colorWithKey(kUploadLabelColorKey));
  // A chip that asks to be tapped, not a dark band across the pale tile.
  uploadLabel_->layer().setCornerRadius(7.5);
  uploadLabel_->setClipsToBounds(true);
  uploadLabel_->setTextAlignment(plat::TextAlignment::Center);
  uploadLabel_->setText(ForumComponentHelper::localizedString(kTipKey));
  addSubview(uploadLabel_);

  // Uses the avatar's bounds, not its frame, since the button is placed in the avatar's own
  // coordinates.
  avatarButton_ = std::make_shared<plat::Button>(avatarView_->bounds());
  avatarButton_->setBackgroundColor(plat::Color::clearColor());
  avatarButton_->addTarget(std::static_pointer_cast<SectionCreateAvatarView>(plat::shared(this)),
                           &SectionCreateAvatarView::onclickavatarButton, plat::kTouchUpInside);
  avatarView_->addSubview(avatarButton_);

  // Comes after both image views exist, because setAvatarImage writes to each of them.
  setAvatarImage(ForumComponentHelper::imageNamed(kDefaultImage));
}

// Change the picture through this method; setting it on avatarView alone would leave the old blur
// behind it.
void SectionCreateAvatarView::setAvatarImage(const plat::Image& image) {
  avatarView_->setImage(image);
  backImageView_->setImage(blur(image));
}

plat::Image SectionCreateAvatarView::blur(const plat::Image& image) const {
  // Bounds are in points and the image is sized in pixels. A 375 by 150 tile at scale 2 gives a
  // box of 750 by 300, so a large photo is shrunk before the costly blur. Rounding up avoids
  // losing a part pixel.
  const double scale = plat::Screen::main().scale();
  const auto bounded = plat::ImageFilter::scaledToFit(image, int(std::ceil(bounds().width() * scale)),
                                                      int(std::ceil(bounds().height() * scale)));
  return plat::ImageFilter::clampedGaussianBlur(bounded, plat::ImageFilter::kDefaultBlurRadius)
      .withName(image.name());
}

// Without a living delegate the tap does nothing.
void SectionCreateAvatarView::onclickavatarButton(plat::Control&) {
  if (const auto delegate = tapdelegate_.lock()) delegate->onclickAvatar(avatarView_);
}
