/*
 * Builds the drawer's header cell in code: the constructor places five views at fixed frames,
 * connects the button and lets initUI give them their images, colours and title. The factory
 * registered under the nib name runs that same constructor, and cellWithReuseIdentifier falls back
 * to it when the registry yields no cell. A press on the button passes through trainBtnPress to
 * the delegate.
 */
#include "elearning/shell/LeftSideUserInfoCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"

namespace {

// The caps are half the image's size with the fraction dropped, so an image 21 wide gets a left
// cap of 10: the corners keep their shape while the middle stretches to the button.
plat::Image stretched(const std::string& name) {
  const auto image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

}  // namespace

LeftSideUserInfoCell::LeftSideUserInfoCell(const std::string& reuseIdentifier)
    : plat::TableViewCell(plat::TableViewCell::Style::Default, reuseIdentifier) {
  setFrame({{0, 0}, {280, kHeight}});
  bgImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {280, kHeight}});
  bgImageView_->setAutoresizingMask(plat::kFlexibleSize);
  userInfoBgView_ = std::make_shared<plat::ImageView>(plat::Rect{{16, 24}, {68, 68}});
  userPicImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{20, 28}, {60, 60}});
  nicknameLabel_ = std::make_shared<plat::Label>(plat::Rect{{96, 30}, {160, 24}});
  trainBtn_ = std::make_shared<plat::Button>(plat::Rect{{96, 62}, {90, 28}});
  const auto content = contentView();
  // Later subviews are drawn over earlier ones, so the background goes in first. The 68 wide frame
  // at (16, 24) lies under the 60 wide picture at (20, 28) and shows as a ring of 4 on each side.
  for (const plat::ViewPtr& view :
       {plat::ViewPtr(bgImageView_), plat::ViewPtr(userInfoBgView_), plat::ViewPtr(userPicImageView_),
        plat::ViewPtr(nicknameLabel_), plat::ViewPtr(trainBtn_)})
    content->addSubview(view);
  // The cell owns the button, so the handler holds a bare this: a shared pointer to the cell would
  // make the two keep each other alive.
  trainBtn_->addTarget([this](plat::Control&) { trainBtnPress(); }, plat::kTouchUpInside);
  // Comes last because it dereferences the views made above.
  initUI();
}

std::shared_ptr<LeftSideUserInfoCell> LeftSideUserInfoCell::cellWithReuseIdentifier(
    const std::string& reuseIdentifier) {
  if (auto cell = appfw::NibRegistry::shared().lastObject<LeftSideUserInfoCell>(kNibName)) return cell;
  return std::make_shared<LeftSideUserInfoCell>(reuseIdentifier);
}

void LeftSideUserInfoCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    return appfw::NibRegistry::Objects{std::make_shared<LeftSideUserInfoCell>(kNibName)};
  });
}

void LeftSideUserInfoCell::initUI() {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  bgImageView_->setImage(imageFrombundle("drawer_user_bg"));
  userInfoBgView_->setImage(imageFrombundle("drawer_userpic_bg"));
  // Half of the width of 60 gives a radius of 30, a full circle; the clipping below cuts the
  // picture to it.
  userPicImageView_->layer().setCornerRadius(userPicImageView_->frame().size.width / 2);
  userPicImageView_->setClipsToBounds(true);
  nicknameLabel_->setTextColor(plat::Color::whiteColor());
  trainBtn_->setTitle(kTrainButtonTitle, plat::kStateNormal);
  trainBtn_->setTitleColor(plat::Color::whiteColor(), plat::kStateHighlighted);
  trainBtn_->setBackgroundImage(stretched("drawer_train_bg"), plat::kStateNormal);
  trainBtn_->setBackgroundImage(stretched("drawer_train_bg_hover"), plat::kStateHighlighted);
}

void LeftSideUserInfoCell::trainBtnPress() {
  // Without a delegate, or after it is gone, the press does nothing.
  if (const auto delegate = delegate_.lock()) delegate->leftSideUserInfoCell(*this, *trainBtn_);
}
