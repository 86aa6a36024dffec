/*
 * Makes a header cell in two stages: the builder registered by registerNib lays out four views
 * with fixed frames, and initUI then adds pictures, colours and the round clipping. A layout must
 * be registered under kNibName before cellWithReuseIdentifier can return a cell.
 */
#include "elearning/account/More/UserInfoCell.h"

#include <algorithm>
#include <cmath>

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

// Caps of half the picture each way, with the one point between them stretched: caps that meet
// leave no middle to fill the header with.
plat::Image stretchable(const plat::Image& image) {
  // A picture 21 points wide and 10 high gets caps of 10 and 10 across, and 5 and 4 down. The
  // lower bound of 0 keeps an empty picture from getting a cap of -1.
  const double top = std::floor(image.height() / 2), left = std::floor(image.width() / 2);
  return image.resizableImage(
      {top, left, std::max(0.0, image.height() - top - 1), std::max(0.0, image.width() - left - 1)},
      plat::Image::ResizingMode::Stretch);
}

}  // namespace

std::shared_ptr<UserInfoCell> UserInfoCell::cellWithReuseIdentifier(const std::string& /*identifier*/) {
  auto cell = appfw::NibRegistry::shared().lastObject<UserInfoCell>(kNibName);
  if (cell) cell->initUI();
  return cell;
}

void UserInfoCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<UserInfoCell>(plat::TableViewCell::Style::Default, kNibName);
    cell->setFrame({{0, 0}, {320, 140}});
    const auto content = cell->contentView();
    auto background = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {320, 140}});
    background->setAutoresizingMask(plat::kFlexibleSize);
    // (320 - 72) / 2 = 124 centres the backdrop, and the avatar sits 4 points inside it on each
    // side. Flexible margins left and right keep both centred at other widths.
    auto backdrop = std::make_shared<plat::ImageView>(plat::Rect{{124, 14}, {72, 72}});
    backdrop->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin);
    auto avatar = std::make_shared<plat::ImageView>(plat::Rect{{128, 18}, {64, 64}});
    avatar->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin);
    auto name = std::make_shared<plat::Label>(plat::Rect{{10, 98}, {300, 20}});
    name->setAutoresizingMask(plat::kFlexibleWidth);
    name->setTextAlignment(plat::TextAlignment::Center);
    name->setFont(plat::Font::systemFont(16));
    for (const plat::ViewPtr& view :
         {plat::ViewPtr(background), plat::ViewPtr(backdrop), plat::ViewPtr(avatar), plat::ViewPtr(name)})
      content->addSubview(view);
    // The members are weak pointers: once the locals here are gone, the content view is what keeps
    // the four views alive.
    cell->bgImageView_ = background;
    cell->userInfoBgView_ = backdrop;
    cell->userPicImageView_ = avatar;
    cell->nicknameLabel_ = name;
    return appfw::NibRegistry::Objects{cell};
  });
}

void UserInfoCell::initUI() {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  if (const auto bg = bgImageView())
    bg->setImage(stretchable(imageFrombundle("course-trainProgress-bg.jpg")));
  if (const auto bg = userInfoBgView()) bg->setImage(stretchable(imageFrombundle("my-headBg")));
  if (const auto avatar = userPicImageView()) {
    // Half the width, 32 for the 64-point avatar, rounds a square frame into a circle. The radius
    // alone does not cut the picture, hence the clipping.
    avatar->layer().setCornerRadius(avatar->frame().size.width / 2);
    avatar->setClipsToBounds(true);
  }
  if (const auto name = nicknameLabel()) name->setTextColor(plat::Color::whiteColor());
}
