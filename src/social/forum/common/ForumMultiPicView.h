#pragma once
// The picture grid of forum posts, replies and comments: one picture sized by its own proportions
// (or large, in single-big mode), or several as square thumbnails in rows of three (two for
// exactly four). Remote pictures load through the forum's image manager with a placeholder, and
// report taps by index; local pictures (images of a post still being sent) show at once and do
// not react to taps. The grid computes its height without a view, so cells can be measured
// before they are drawn. Every draw rebuilds the grid. Main thread only.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/webimage/WebImageManager.h"
#include "social/forum/common/MultiPicture.h"

class ForumMultiPicView;

class MultiPicViewDelegate {
 public:
  virtual ~MultiPicViewDelegate() = default;
  // A remote picture was tapped: its index in the list.
  virtual void multiPicView(ForumMultiPicView& view, long clickedIndex) = 0;
};

class ForumMultiPicView : public plat::View {
 public:
  // A remote picture, or an image already in memory (a local list).
  using Picture = std::variant<MultiPicture, plat::Image>;
  using ImageList = std::vector<Picture>;

  static constexpr long kTagBase = 222;
  static constexpr double kDefaultPicWidth = 60;
  static constexpr double kDefaultPicMargin = 3;
  static constexpr const char* kAnimatedType = "gif";
  static constexpr const char* kPanoramaType = "pan";
  static constexpr const char* kPlaceholderImage = "gridImagePlaceholder";
  static constexpr const char* kFailedImage = "badGridImagePlaceholder";
  static constexpr const char* kAnimatedMarkImage = "card_giftip.png";
  static constexpr const char* kPanoramaMarkImage = "card_panoramatip.png";

  ForumMultiPicView();
  std::string className() const override { return "ForumMultiPicView"; }

  std::shared_ptr<MultiPicViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MultiPicViewDelegate> delegate) { delegate_ = std::move(delegate); }

  const ImageList& imageList() const { return imageList_; }
  bool isLocal() const { return isLocal_; }
  bool isSingleBig() const { return isSingleBig_; }
  double imageWidth() const { return imageWidth_; }
  double picWidth() const { return picWidth_; }
  void setPicWidth(double width) { picWidth_ = width; }
  double picMargin() const { return picMargin_; }
  void setPicMargin(double margin) { picMargin_ = margin; }
  // The image views now shown, in list order.
  const std::vector<std::shared_ptr<plat::ImageView>>& getPicViewArray() const { return imageViews_; }

  // drawMuitiPivViewWithImageList:isLoocal:isSingleBig:imageWidth:
  void drawMuitiPivViewWithImageList(ImageList list, bool isLoocal, bool isSingleBig, double imageWidth);
  void refreshContent();

  // The grid's height for those values, without a view.
  static double calMultiPicViewHeightWithImageList(const ImageList& list, bool isLoocal, bool isSingleBig,
                                                   double imageWidth, double picWidth = kDefaultPicWidth,
                                                   double picMargin = kDefaultPicMargin);
  // 2 for exactly four pictures, else 3.
  static long columnNumWithWeiboImages(const ImageList& list);
  // The size of a single picture in normal mode (computed in single precision).
  static plat::Size filtImageSizeWithWidth(float width, float imageheight);
  // The size of a single picture in single-big mode; a side of 0 gives a square of `imageWidth`.
  static plat::Size filtSingleBigImageSizeWithWidth(float width, float imageheight, double imageWidth);
  // The image with its longer side cut down to 780 points when it was longer.
  static plat::Image cutImage(const plat::Image& image);

 private:
  // The address of a remote picture, or a local image.
  using ImageData = std::variant<std::string, plat::Image>;
  void addImageViewWithFrame(plat::Rect frame, const ImageData& data, const std::string& imageType,
                             long index);
  void handleSingleTap(plat::GestureRecognizer& recognizer);

  std::weak_ptr<MultiPicViewDelegate> delegate_;
  ImageList imageList_;
  bool isLocal_ = false;
  bool isSingleBig_ = false;
  double imageWidth_ = 0;
  double picWidth_ = kDefaultPicWidth;
  double picMargin_ = kDefaultPicMargin;
  std::vector<std::shared_ptr<plat::ImageView>> imageViews_;
  // The downloads of the remote tiles now shown.
  std::vector<std::shared_ptr<plat::WebImageOperation>> loads_;
};
