/*
 * Builds one cell of the header strip and loads its icon. A tappable item has to come from
 * initWithFrame, because the tap handler needs a weak pointer to the finished shared object, which
 * the constructor cannot supply. Frames are computed once, in the constructor, from the size at
 * that time; drawWithImageUrl later fills in texts and picture without laying out again.
 */
#include "social/me/ui/HeadMenuItem.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PictureSources.h"
#include "platform/webimage/WebImageManager.h"
#include "social/me/ui/MeComponentCommon.h"

namespace {

plat::Color color(const char* key, plat::Color fallback) {
  return MeComponentCommon::colorWithKey(key).value_or(fallback);
}

}  // namespace

std::shared_ptr<HeadMenuItem> HeadMenuItem::initWithFrame(plat::Rect frame, bool isHavePic) {
  auto item = std::make_shared<HeadMenuItem>(frame, isHavePic);
  const std::weak_ptr<HeadMenuItem> weak = item;
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  // The item holds the recognizer and the recognizer holds this handler, so a strong capture would
  // keep the item alive for good. clickBlock is read at the tap and can therefore be set after
  // creation.
  tap->addTarget([weak](plat::GestureRecognizer&) {
    const auto self = weak.lock();
    if (self && self->clickBlock) self->clickBlock();
  });
  item->addGestureRecognizer(tap);
  return item;
}

HeadMenuItem::HeadMenuItem(plat::Rect frame, bool isHavePic)
    : plat::View(frame),
      itemIcon_(std::make_shared<plat::ImageView>()),
      nameLabel_(std::make_shared<plat::Label>()),
      valueLabel_(std::make_shared<plat::Label>()) {
  setUserInteractionEnabled(true);
  setBackgroundColor(color("me_headmenu_background_color", plat::Color::whiteColor()));

  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(color("me_headmenu_name_color", plat::Color::grayColor()));
  nameLabel_->setTextAlignment(plat::TextAlignment::Center);
  nameLabel_->setFont(nameLabel_->font().withSize(12));
  nameLabel_->setUserInteractionEnabled(false);
  addSubview(nameLabel_);

  valueLabel_->setBackgroundColor(plat::Color::clearColor());
  valueLabel_->setTextColor(color("me_headmenu_count_color", plat::Color::blackColor()));
  valueLabel_->setTextAlignment(plat::TextAlignment::Center);
  valueLabel_->setFont(valueLabel_->font().withSize(14));
  valueLabel_->setUserInteractionEnabled(false);
  addSubview(valueLabel_);

  itemIcon_->setBackgroundColor(color("me_headmenu_icon_bg_color", plat::Color::lightGrayColor()));
  itemIcon_->setContentMode(plat::ContentMode::ScaleAspectFill);
  itemIcon_->setClipsToBounds(true);
  itemIcon_->setUserInteractionEnabled(false);
  addSubview(itemIcon_);

  layoutWithIcon(isHavePic);
}

HeadMenuItem::~HeadMenuItem() {
  // Stops a download whose picture no longer has an item to show it.
  if (iconLoad_) iconLoad_->cancel();
}

void HeadMenuItem::layoutWithIcon(bool isHavePic) {
  const plat::Size size = bounds().size;
  if (isHavePic) {
    // For a width of 100 the icon spans x 5 to 95, the name 5 to 50 and the value 50 to 95.
    itemIcon_->setFrame({5, 4, size.width - 10, 60});
    const plat::Rect icon = itemIcon_->frame();
    const double below = size.height - icon.size.height - 2;
    nameLabel_->setFrame({icon.origin.x, icon.maxY() + 1, icon.size.width / 2, below});
    valueLabel_->setFrame({nameLabel_->frame().maxX(), icon.maxY() + 1, icon.size.width / 2, below});
  } else {
    // The empty frame keeps the icon from showing. The value comes first because the name is
    // placed from its frame: the value covers y 6 to 21 and the name starts at 24.
    itemIcon_->setFrame({});
    valueLabel_->setFrame({2, 6, size.width - 4, 15});
    nameLabel_->setFrame({2, valueLabel_->frame().maxY() + 3, valueLabel_->frame().size.width, 15});
  }
}

void HeadMenuItem::drawWithImageUrl(const std::optional<std::string>& url, const std::string& name,
                                    const std::string& value, bool isHavePic) {
  nameLabel_->setText(name);
  valueLabel_->setText(value);
  if (!isHavePic) return;
  plat::PictureSources::showPlaceholder(*itemIcon_, MeComponentCommon::imageNamed("me_default_avatar"));
  // The earlier load is cancelled before the url is checked, so an old picture does not replace
  // the placeholder even when the new call has no url.
  if (iconLoad_) iconLoad_->cancel();
  iconLoad_.reset();
  if (!url) return;
  // The handler holds just the image view, and weakly, so a pending download does not keep it
  // alive.
  const std::weak_ptr<plat::ImageView> icon = itemIcon_;
  iconLoad_ = plat::WebImageManager::sharedManager()->downloadImageWithURL(
      *url, 0, nullptr,
      [icon](const plat::Image& image, const plat::Error&, plat::WebImageManager::CacheType,
             const std::string&) {
        const auto view = icon.lock();
        // A failed download that brings an empty image leaves the placeholder in place.
        if (!view || image.isEmpty()) return;
        view->setImage(image);
        // Otherwise the icon's background colour would show through transparent parts of the
        // picture.
        view->setBackgroundColor(plat::Color::clearColor());
      });
}
