/*
 * Shows one advertisement's picture and reports taps on it. reloadData keeps the item and then
 * loads its picture or shows the placeholder, while touchesEnded hands the kept item to the
 * delegate. Both go through adInfo_, so a tap concerns the item given last, whether or not its
 * picture has arrived.
 */
#include "social/microblog/square/MicroBlogAdItemView.h"

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "platform/ui/PictureSources.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

MicroBlogAdItemView::MicroBlogAdItemView(plat::Rect frame) : plat::View(frame) {
  initSubViews();
}

void MicroBlogAdItemView::initSubViews() {
  adImgView_ = std::make_shared<plat::ImageView>(bounds());
  adImgView_->setAutoresizingMask(plat::kFlexibleSize);
  adImgView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  // Aspect fill can make the picture larger than the view, and without clipping it would spill
  // over the neighbouring pages.
  adImgView_->setClipsToBounds(true);
  addSubview(adImgView_);
}

plat::Image MicroBlogAdItemView::getDefaultImage() {
  return MicroBlogComponentHelper::imageNamed(kDefaultImage);
}

void MicroBlogAdItemView::reloadData(const std::optional<MicroblogADItemInfo>& info) {
  adInfo_ = info;
  if (!info || info->adDentryId.empty()) {
    // An earlier item's download may still be running and would otherwise replace the placeholder
    // when it finishes.
    plat::cancelCurrentImageLoad(*adImgView_);
    plat::PictureSources::showPlaceholder(*adImgView_, getDefaultImage());
    return;
  }
  const std::string url = CSDentry::getDownURLWithSession("", info->adDentryId, "", kImageSize).value_or("");
  plat::setImageWithURL(adImgView_, url, getDefaultImage(), plat::WebImageManager::kRetryFailed,
                        [](const plat::Image& image, const plat::Error& error, const std::string& address) {
                          if (image.isEmpty()) ZXU_LOG_ERROR(kLoadFailedLog, address, error.code);
                        });
}

void MicroBlogAdItemView::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  plat::View::touchesEnded(touches, event);
  if (!adInfo_) return;
  // The delegate gets a reference to adInfo_ itself, which the next reloadData overwrites.
  if (const auto delegate = delegate_.lock()) delegate->clickForAdItemView(*adInfo_);
}
