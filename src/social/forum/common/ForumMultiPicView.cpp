/*
 * Lays out pictures as tiles, and works out the same layout's height without a view. A draw stores
 * its arguments and calls refreshContent, which drops the old tiles and downloads and builds a
 * tile for each picture through addImageViewWithFrame. Remote tiles come from the disk cache or a
 * download, and their taps go back to the delegate as list indexes, carried in the view's tag. The
 * drawing and the height share singleSize and columnNumWithWeiboImages, so a change to either
 * changes both.
 */
#include "social/forum/common/ForumMultiPicView.h"

#include <algorithm>
#include <cmath>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/PictureSources.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPrivateClass.h"

namespace {

// The type mark of a remote picture: "pan" for a panorama, else its file type.
std::string typeOf(const MultiPicture& picture) {
  // The panorama test comes first, so a panorama whose file type is "gif" gets the panorama mark.
  return picture.image_type == MultiPicture::kPanoramaType ? ForumMultiPicView::kPanoramaType
                                                           : picture.image_ext;
}

// A remote picture is measured by the width and height it was delivered with, so its size is known
// before it is downloaded.
plat::Size singleSize(const ForumMultiPicView::Picture& picture, bool isSingleBig, double imageWidth) {
  double w = 0, h = 0;
  if (const auto* image = std::get_if<plat::Image>(&picture)) {
    w = image->width();
    h = image->height();
  } else if (const auto* remote = std::get_if<MultiPicture>(&picture)) {
    w = remote->image_width;
    h = remote->image_height;
  }
  return isSingleBig
             ? ForumMultiPicView::filtSingleBigImageSizeWithWidth(static_cast<float>(w),
                                                                  static_cast<float>(h), imageWidth)
             : ForumMultiPicView::filtImageSizeWithWidth(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace

ForumMultiPicView::ForumMultiPicView() : plat::View(plat::Rect{}) {}

// Four pictures form a 2 by 2 square instead of a row of three with one left over.
long ForumMultiPicView::columnNumWithWeiboImages(const ImageList& list) {
  return list.size() == 4 ? 2 : 3;
}

// Fits a picture into a 120 square. One under 120 on both sides keeps its size, and one up to 240
// is scaled whatever its proportions: 200 by 100 gives 120 by 60. Beyond 240, a ratio above 3
// fixes the short side at 35: 1000 by 200 gives 120 by 35, while 300 by 900 is exactly 3 and gives
// 40 by 120.
plat::Size ForumMultiPicView::filtImageSizeWithWidth(float w, float h) {
  constexpr float kSide = 120, kBound = 240, kLimit = 3, kNarrow = 35;
  if (w <= kBound && h <= kBound) {
    if (w < kSide && h < kSide) return {w, h};
    if (w >= h) return {kSide, kSide * h / w};
    return {kSide * w / h, kSide};
  }
  if (w >= h) return w / h <= kLimit ? plat::Size{kSide, kSide * h / w} : plat::Size{kSide, kNarrow};
  return h / w <= kLimit ? plat::Size{kSide * w / h, kSide} : plat::Size{kNarrow, kSide};
}

// A picture under 220 on both sides keeps its size, even if that is wider than imageWidth. Others
// take the full width: 400 by 300 at a width of 200 gives a height of 150.
plat::Size ForumMultiPicView::filtSingleBigImageSizeWithWidth(float w, float h, double imageWidth) {
  constexpr float kSmall = 220;
  if (w < kSmall && h < kSmall) return {w, h};
  // A side of 0 would divide by zero: such a picture shows as a square.
  if (w == 0 || h == 0) return {imageWidth, imageWidth};
  return {imageWidth, imageWidth / w * h};
}

double ForumMultiPicView::calMultiPicViewHeightWithImageList(const ImageList& list, bool /*isLoocal*/,
                                                             bool isSingleBig, double imageWidth,
                                                             double picWidth, double picMargin) {
  if (list.empty()) return 0;
  if (list.size() == 1) return singleSize(list.front(), isSingleBig, imageWidth).height;
  const auto columns = columnNumWithWeiboImages(list);
  // Rounds up to whole rows. Seven pictures in 3 columns give (7 + 2) / 3 = 3 rows, and with the
  // default 60 and 3 a height of 3 * 60 + 2 * 3 = 186. A grid with its own picWidth or picMargin
  // must pass the same values here, or the measured height will not fit what is drawn.
  const auto rows = static_cast<double>((static_cast<long>(list.size()) + columns - 1) / columns);
  return rows * picWidth + (rows - 1) * picMargin;
}

// Scales both sides by the same factor: 1560 by 1040 becomes 780 by 520. An image of 780 or less
// comes back as it is.
plat::Image ForumMultiPicView::cutImage(const plat::Image& image) {
  constexpr double kLongest = 780;
  const double w = image.width(), h = image.height();
  const double longer = std::max(w, h);
  if (longer <= kLongest) return image;
  return zxu_reSizeImage(image, {w * kLongest / longer, h * kLongest / longer});
}

void ForumMultiPicView::drawMuitiPivViewWithImageList(ImageList list, bool isLoocal, bool isSingleBig,
                                                      double imageWidth) {
  imageList_ = std::move(list);
  isLocal_ = isLoocal;
  isSingleBig_ = isSingleBig;
  imageWidth_ = imageWidth;
  refreshContent();
}

// Rebuilds from the stored values, so it can be called again after setPicWidth or setPicMargin,
// which do not redraw by themselves. An empty list leaves the grid cleared.
void ForumMultiPicView::refreshContent() {
  for (const auto& view : imageViews_)
    view->removeFromSuperview();
  imageViews_.clear();
  // The tiles just removed no longer ask for their pictures.
  for (const auto& load : loads_)
    load->cancel();
  loads_.clear();
  if (imageList_.empty()) return;

  if (imageList_.size() == 1) {
    const auto& picture = imageList_.front();
    const auto size = singleSize(picture, isSingleBig_, imageWidth_);
    if (const auto* remote = std::get_if<MultiPicture>(&picture)) {
      // Only a lone picture in single-big mode loads the large address; thumbnails use the small
      // one.
      addImageViewWithFrame({{0, 0}, size}, isSingleBig_ ? remote->image_big : remote->image_small,
                            typeOf(*remote), 0);
    } else {
      addImageViewWithFrame({{0, 0}, size}, std::get<plat::Image>(picture), "", 0);
    }
    return;
  }

  const auto columns = columnNumWithWeiboImages(imageList_);
  const double step = picWidth_ + picMargin_;
  for (std::size_t i = 0; i < imageList_.size(); ++i) {
    const auto index = static_cast<long>(i);
    // The remainder gives the column and the quotient the row. With three columns and the default
    // sizes, index 4 lands in column 1, row 1, at 63, 63.
    const plat::Rect frame{static_cast<double>(index % columns) * step,
                           static_cast<double>(index / columns) * step, picWidth_, picWidth_};
    if (const auto* remote = std::get_if<MultiPicture>(&imageList_[i]))
      addImageViewWithFrame(frame, remote->image_small, typeOf(*remote), index);
    else
      addImageViewWithFrame(frame, std::get<plat::Image>(imageList_[i]), "", index);
  }
}

void ForumMultiPicView::addImageViewWithFrame(plat::Rect frame, const ImageData& data,
                                              const std::string& imageType, long index) {
  const bool animated = imageType == kAnimatedType;
  const bool panorama = !animated && imageType == kPanoramaType;

  auto imageView = std::make_shared<plat::ImageView>(frame);
  imageView->setBackgroundColor(ForumComponentHelper::colorWithKey("forum_multipicview_background_color"));
  // The tag carries the list index to handleSingleTap, which takes kTagBase off again: index 2 is
  // stored as 224.
  imageView->setTag(index + kTagBase);
  imageView->setUserInteractionEnabled(true);
  imageView->setContentMode(plat::ContentMode::ScaleAspectFill);
  imageView->setClipsToBounds(true);

  if (const auto* image = std::get_if<plat::Image>(&data)) {
    imageView->setImage(*image);
  } else if (const auto* address = std::get_if<std::string>(&data)) {
    const auto& manager = ForumPrivateClass::sharedInstance()->imageManager();
    // A picture already on disk shows at once, with no placeholder and no download.
    if (auto cached = manager->imageFromDiskCacheForKey(*address)) {
      imageView->setImage(cached);
    } else {
      plat::PictureSources::showPlaceholder(*imageView, ForumComponentHelper::imageNamed(kPlaceholderImage));
      // Held while the tile shows it, so a picture that failed offline fills in when the network
      // is back; the next draw cancels it.
      std::weak_ptr<plat::ImageView> weakView = imageView;
      loads_.push_back(manager->downloadImageWithURL(
          *address, plat::WebImageManager::kRetryFailed | plat::WebImageManager::kTransformAnimatedImage,
          nullptr,
          [weakView](const plat::Image& image, const plat::Error& error, plat::WebImageManager::CacheType,
                     const std::string& url) {
            // The download holds the tile weakly, so a tile dropped by a later draw is not kept
            // alive and a late answer for it is ignored.
            const auto imageView = weakView.lock();
            if (!imageView) return;
            if (error) {
              ZXU_LOG_ERROR("组件:论坛, url:{}, 错误码:{}", url, error.code);
              imageView->setImage(ForumComponentHelper::imageNamed(kFailedImage));
              // Leaves the failure picture in place instead of setting the image of a failed load.
              return;
            }
            imageView->setImage(image);
          }));
    }
  }
  addSubview(imageView);
  imageViews_.push_back(imageView);

  if (animated || panorama) {
    // Placed in the tile's own coordinates, at its lower right corner: in a 60 by 60 tile the mark
    // starts at 38, 47.
    auto mark =
        std::make_shared<plat::ImageView>(plat::Rect{frame.width() - 22, frame.height() - 13, 22, 13});
    mark->setImage(ForumComponentHelper::imageNamed(animated ? kAnimatedMarkImage : kPanoramaMarkImage));
    imageView->addSubview(mark);
  }

  if (!isLocal_) {
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    // The grid owns the tile, which holds the recognizer and its closure; a strong reference back
    // would keep the grid alive for good. shared_from_this needs the grid to be owned by a
    // shared_ptr before a remote list is drawn.
    std::weak_ptr<ForumMultiPicView> weak = std::dynamic_pointer_cast<ForumMultiPicView>(shared_from_this());
    tap->addTarget([weak](plat::GestureRecognizer& recognizer) {
      if (auto grid = weak.lock()) grid->handleSingleTap(recognizer);
    });
    imageView->addGestureRecognizer(tap);
  }
}

// The locked delegate stays alive for the length of the call; without a delegate the tap does
// nothing.
void ForumMultiPicView::handleSingleTap(plat::GestureRecognizer& recognizer) {
  const auto view = recognizer.view();
  const auto delegate = delegate_.lock();
  if (!view || !delegate) return;
  delegate->multiPicView(*this, view->tag() - kTagBase);
}
