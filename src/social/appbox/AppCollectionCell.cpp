#include "social/appbox/AppCollectionCell.h"

#include <cmath>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "platform/ui/Control.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/appbox/AppBoxUtil.h"

namespace {
constexpr double kInset = 10;
// Enough for the name to stand clear of the icon above it.
constexpr double kLabelGap = 6;
constexpr std::int64_t kIconSize = 120;
}  // namespace

AppCollectionCell::AppCollectionCell(plat::Rect frame) : plat::CollectionViewCell(frame) {
  appNameLabel_ = std::make_shared<plat::Label>();
  appNameLabel_->setFont(plat::Font::boldSystemFont(12));
  appNameLabel_->setAdjustsFontSizeToFitWidth(true);
  appNameLabel_->setMinimumScaleFactor(0.75);
  appNameLabel_->setNumberOfLines(1);
  appNameLabel_->setTextAlignment(plat::TextAlignment::Center);
  appNameLabel_->setBackgroundColor(plat::Color::clearColor());
  if (const auto color = AppBoxUtil::colorWithKey("appbox_appunit_namelabel"))
    appNameLabel_->setTextColor(*color);
  appImageButton_ = std::make_shared<plat::Button>(plat::Rect{});
  appImageButton_->layer().setCornerRadius(4);
  appImageButton_->setClipsToBounds(true);
  setExclusiveTouch(true);
  setBackgroundColor(plat::Color::clearColor());
}

void AppCollectionCell::build() {
  if (built_) return;
  built_ = true;
  contentView()->addSubview(appImageButton_);
  contentView()->addSubview(appNameLabel_);
  std::weak_ptr<AppCollectionCell> weak = std::static_pointer_cast<AppCollectionCell>(shared_from_this());
  appImageButton_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->onClickAppImage();
      },
      plat::kTouchUpInside);
}

void AppCollectionCell::layoutSubviews() {
  build();
  plat::CollectionViewCell::layoutSubviews();
  const auto size = bounds().size;
  // The name keeps one whole line under the icon: in a square cell the icon gives up the height
  // the line needs and stays centred, so the name never lies on it.
  const double line = std::ceil(plat::TextMetrics::lineHeight(appNameLabel_->font()));
  const double side =
      std::max(0.0, std::min(size.width - 2 * kInset, size.height - kInset - kLabelGap - line));
  appImageButton_->setFrame({(size.width - side) / 2, kInset, side, side});
  const double labelTop = kInset + side + kLabelGap;
  appNameLabel_->setFrame({0, labelTop, size.width, std::max(0.0, size.height - labelTop)});
}

void AppCollectionCell::setAppInfo(const ABCategoryItemPtr& item) {
  build();
  if (item == appInfo_) return;
  appInfo_ = item;
  appNameLabel_->setText(item ? item->name.value_or("") : "");
  if (iconLoad_) iconLoad_->cancel();
  iconLoad_ = nullptr;
  const plat::Image placeholder = AppBoxUtil::imageName("appbox_default.png");
  appImageButton_->setBackgroundImage(placeholder);
  if (!item) return;
  const auto address = CSDentry::getDownURLWithSession("", item->icon.value_or(""), "", kIconSize);
  if (!address) return;
  std::weak_ptr<plat::Button> button = appImageButton_;
  iconLoad_ = plat::WebImageManager::sharedManager()->downloadImageWithURL(
      *address, plat::WebImageManager::kRetryFailed, nullptr,
      [button](const plat::Image& image, const plat::Error& error, plat::WebImageManager::CacheType,
               const std::string& url) {
        if (error) {
          ZXU_LOG_ERROR("组件名: 应用列表, 图片url: {}, code: {}", url, error.code);
          return;
        }
        if (auto b = button.lock()) b->setBackgroundImage(image);
      });
}

void AppCollectionCell::onClickAppImage() {
  if (service) service->openApp();
}

std::string AppCollectionCell::displayText() const {
  return appNameLabel_ ? appNameLabel_->text() : "";
}
