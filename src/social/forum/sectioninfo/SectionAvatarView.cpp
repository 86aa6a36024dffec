/*
 * Builds the subviews once and then redraws them for whichever picture id and name it is given.
 * The backdrop holds the name, while the avatar holds the activity indicator and, above that, the
 * clear button that takes the tap. A draw first shows the blurred placeholder; when the picture
 * load reports back, the backdrop is blurred again from its result. The load callback and the
 * delegate are both held weakly, so neither keeps a view or its owner alive.
 */
#include "social/forum/sectioninfo/SectionAvatarView.h"

#include <cmath>

#include "contentservice/CSDentry.h"
#include "platform/image/ImageFilter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/forum/common/ForumComponentHelper.h"

// build() asks for a shared pointer to the view to register the button's target, so it can't run
// in the constructor; it has to wait until make_shared has returned.
std::shared_ptr<SectionAvatarView> SectionAvatarView::create(plat::Rect frame) {
  auto view = std::make_shared<SectionAvatarView>(frame);
  view->build();
  return view;
}

void SectionAvatarView::build() {
  setAutoresizingMask(plat::kFlexibleWidth);
  const double width = frame().width();
  backImageView_ = std::make_shared<plat::ImageView>(bounds());
  backImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  backImageView_->setClipsToBounds(true);
  backImageView_->setAutoresizingMask(plat::kFlexibleRightMargin);
  addSubview(backImageView_);

  // Centred across the width: at 320 the left edge is (320 - 80) / 2 = 120. The corner radius of
  // half the side, 40, makes the square a circle once it is clipped.
  avatarView_ =
      std::make_shared<plat::ImageView>(plat::Rect{(width - kAvatarSide) / 2, 15, kAvatarSide, kAvatarSide});
  avatarView_->layer().setBorderWidth(4);
  avatarView_->layer().setBorderColor(ForumComponentHelper::colorWithKey(kBorderColorKey));
  avatarView_->layer().setCornerRadius(kAvatarSide / 2);
  avatarView_->setClipsToBounds(true);
  avatarView_->setUserInteractionEnabled(true);
  addSubview(avatarView_);

  activityView_ =
      std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::WhiteLarge);
  activityView_->setFrame(avatarView_->bounds());
  activityView_->setBackgroundColor(plat::Color::blackColor());
  avatarView_->addSubview(activityView_);

  avatarButton_ = std::make_shared<plat::Button>(avatarView_->bounds());
  avatarButton_->setBackgroundColor(plat::Color::clearColor());
  avatarButton_->addTarget(std::static_pointer_cast<SectionAvatarView>(plat::shared(this)),
                           &SectionAvatarView::onclickavatarButton, plat::kTouchUpInside);
  avatarView_->addSubview(avatarButton_);

  // Starts at 96, just under the avatar, which ends at 15 + 80 = 95. As a child of the clipped
  // backdrop, the name is cut off at the backdrop's edge.
  nameLabel_ = std::make_shared<plat::Label>(plat::Rect{5, 96, width - 10, 45});
  nameLabel_->setFont(plat::Font::systemFont(18));
  if (const auto color = ForumComponentHelper::colorWithKey(kNameColorKey)) nameLabel_->setTextColor(*color);
  nameLabel_->setTextAlignment(plat::TextAlignment::Center);
  nameLabel_->setNumberOfLines(2);
  nameLabel_->setLineBreakMode(plat::LineBreakMode::CharWrap);
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  backImageView_->addSubview(nameLabel_);
}

// The limit is in pixels, not points: bounds of 320 x 145 at scale 2 give 640 x 290. Rounding up
// keeps a fractional size from losing its last pixel. The name is copied from the source picture
// to the blurred one.
plat::Image SectionAvatarView::blur(const plat::Image& image) const {
  const double scale = plat::Screen::main().scale();
  const auto bounded = plat::ImageFilter::scaledToFit(image, int(std::ceil(bounds().width() * scale)),
                                                      int(std::ceil(bounds().height() * scale)));
  return plat::ImageFilter::clampedGaussianBlur(bounded, kBlurRadius).withName(image.name());
}

void SectionAvatarView::drawAvatarCellWithAvatar(const std::string& imageID, const std::string& name) {
  const std::string url = CSDentry::getDownURLWithSession("", imageID, "", kAvatarSize).value_or("");
  const plat::Image placeholder = ForumComponentHelper::imageNamed(kPlaceholderImage);
  backImageView_->setImage(blur(placeholder));
  std::weak_ptr<SectionAvatarView> weak = std::static_pointer_cast<SectionAvatarView>(plat::shared(this));
  // The address carries no credential; there is no cookie store to hand it to.
  plat::setImageWithURL(
      avatarView_, imageID.empty() ? std::string() : url, placeholder, 0,
      [weak, placeholder](const plat::Image& image, const plat::Error&, const std::string&) {
        // The load may finish after the view is gone, in which case nothing is drawn. An empty
        // image, as after a failed load, falls back to the blurred placeholder.
        if (const auto self = weak.lock())
          self->backImageView_->setImage(self->blur(image ? image : placeholder));
      });
  nameLabel_->setText(name);
}

void SectionAvatarView::showActivityView() {
  activityView_->startAnimating();
}
void SectionAvatarView::hideActivityView() {
  activityView_->stopAnimating();
}

void SectionAvatarView::onclickavatarButton(plat::Control&) {
  if (const auto delegate = delegate_.lock()) delegate->touchAvatar(avatarView_);
}
