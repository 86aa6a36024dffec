#pragma once
// One page of the page-image viewer: a black page whose image can be zoomed up to twice its size
// in a bouncing scroll container. Leaving the page returns it to its plain state (reflashView).

#include <memory>
#include <string>

#include "elearning/downloads/Document/View/ZUQImageFileUtil.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class ZUQImageShowView : public plat::View,
                         public plat::ScrollViewDelegate,
                         public plat::GestureRecognizerDelegate {
 public:
  static constexpr double kMaximumZoom = 2;
  static constexpr double kRotateDuration = 0.5;

  // Takes the shared file utility and makes sure its cache folder exists.
  explicit ZUQImageShowView(plat::Rect frame = {});
  std::string className() const override { return "ZUQImageShowView"; }

  // Builds the zoom container and the image view over the whole page.
  void initUIWithUrl(const std::string& url);
  // Transform identity, no rotation, zoom 1, the image at the top left.
  void reflashView();
  // A quarter turn clockwise, animated over 0.5 s.
  void rotateImage();

  long long rotateRange() const { return rotateRange_; }
  const std::string& imageUrl() const { return imageUrl_; }
  std::shared_ptr<plat::ImageView> mainImageView() const { return mainImageView_; }
  std::shared_ptr<plat::ScrollView> imageScrollView() const { return imageScrollView_; }
  std::shared_ptr<ZUQImageFileUtil> fileUtil() const { return fileUtil_; }

  std::shared_ptr<plat::View> viewForZooming(plat::ScrollView& scrollView) override;
  void scrollViewWillBeginZooming(plat::ScrollView& scrollView, plat::View* view) override;
  void scrollViewDidEndZooming(plat::ScrollView& scrollView, plat::View* view, double scale) override;

 private:
  void imageToOrigin();

  long long rotateRange_ = 0;
  std::string imageUrl_;
  std::shared_ptr<plat::ImageView> mainImageView_;
  std::shared_ptr<plat::ScrollView> imageScrollView_;
  std::shared_ptr<ZUQImageFileUtil> fileUtil_;
};
