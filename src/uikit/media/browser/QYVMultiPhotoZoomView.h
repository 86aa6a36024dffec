#pragma once
// One page of the photo browser: shows a photo item (or its thumbnail until the item is loaded)
// fitted to the page, zooms by pinching and double tapping, turns in quarter turns after a
// two-finger rotation, shows a progress ring while the picture downloads, reports single taps
// (0.2 s late, so a double tap can cancel them) and long presses, and tells the browser when
// paging between pages must be off (panning inside a zoomed picture) or on again.
#include <memory>

#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "uikit/media/browser/QYVDelayedCalls.h"
#include "uikit/media/browser/QYVMultiPhoto.h"

class QYVMultiPhotoZoomViewDelegate {
 public:
  virtual ~QYVMultiPhotoZoomViewDelegate() = default;
  // The item's loaded image; an item not loaded starts loading and gives an empty image.
  virtual plat::Image imageForPhoto(const QYVMultiPhotoPtr& photo) = 0;
  virtual void singleClickForQYVMultiPhotoZoomView() = 0;
  virtual void longPressForQYVMultiPhotoZoomView() = 0;
  // Cancels every delayed call aimed at the delegate (the pending single tap among them).
  virtual void cancelPreviousPerformRequests() = 0;
  virtual void setPagingScrollEnabled(bool enabled) = 0;
  // Where calls delayed for the delegate wait.
  virtual QYVDelayedCalls& delayedCalls() = 0;
};

class QYVMultiPhotoZoomView : public plat::ScrollView,
                              public plat::ScrollViewDelegate,
                              public plat::GestureRecognizerDelegate {
 public:
  static constexpr double kSingleTapDelay = 0.2;
  static constexpr double kLongPressDuration = 0.5;
  static constexpr double kInitialMaximumZoomScale = 2;

  static std::shared_ptr<QYVMultiPhotoZoomView> initWithZoomViewDelegate(
      const std::shared_ptr<QYVMultiPhotoZoomViewDelegate>& delegate);
  QYVMultiPhotoZoomView();
  ~QYVMultiPhotoZoomView() override;
  std::string className() const override { return "QYVMultiPhotoZoomView"; }

  QYVMultiPhotoPtr photo() const { return photo_.lock(); }
  QYVMultiPhotoPtr thumbPhoto() const { return thumbPhoto_.lock(); }
  // Assigning starts the items' loading (through the delegate) and shows what is loaded.
  void setPhoto(const QYVMultiPhotoPtr& photo);
  void setThumbPhoto(const QYVMultiPhotoPtr& thumbPhoto);
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  long index() const { return index_; }
  void setIndex(long index) { index_ = index; }
  // 1, except while a tall thumbnail is shown across the page width.
  float ScaleFactor() const { return scaleFactor_; }
  std::shared_ptr<QYVMultiPhotoZoomViewDelegate> zoomViewdelegate() const { return delegate_.lock(); }

  void displayImage();
  void displayThumbImage();
  plat::Size caluteImageSize(const plat::Image& image) const;
  void setMaxMinZoomScalesForCurrentBounds();
  double initialZoomScaleWithMinScale() const { return minimumZoomScale(); }
  void layoutImageView();
  void rotateImageWithAngle(double angle);

  void handleSingleTap(plat::Point point);
  void handleDoubleTap(plat::Point point);
  void handleLongPress(plat::GestureRecognizer& recognizer);
  void handleRotate(plat::GestureRecognizer& recognizer);
  void handleDownloading(const plat::Notification& notification);
  void hideDownloadingPregres();
  void showMaskViewForModal();
  void hideMaskViewForModal();
  void prepareForReuse();
  void showDownloading() {}
  void displayImageFailure() {}

  // For tests and the browser: the ring, its last progress, the rotation state.
  const std::shared_ptr<plat::ProgressHUD>& progressHUD() const { return progressHUD_; }
  float lastProgress() const { return lastProgress_; }
  float rotationAngle() const { return angle_; }
  float appliedRotationAngle() const { return appliedAngle_; }
  const std::shared_ptr<plat::ProgressHUD>& maskView() const { return mask_; }

  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;

  // Scroll-view delegate (the page's own).
  std::shared_ptr<plat::View> viewForZooming(plat::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewWillBeginZooming(plat::ScrollView& scrollView, plat::View* view) override;
  void scrollViewDidZoom(plat::ScrollView& scrollView) override;
  void scrollViewDidEndZooming(plat::ScrollView& scrollView, plat::View* view, double scale) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  bool shouldRecognizeSimultaneously(plat::GestureRecognizer& recognizer,
                                     plat::GestureRecognizer& other) override;

 private:
  void setup(const std::shared_ptr<QYVMultiPhotoZoomViewDelegate>& delegate);
  void resetZoom();
  // Places the image view's frame origin without disturbing its zoom transform.
  void placeImageView(plat::Point origin);

  std::weak_ptr<QYVMultiPhoto> photo_;
  std::weak_ptr<QYVMultiPhoto> thumbPhoto_;
  std::weak_ptr<QYVMultiPhotoZoomViewDelegate> delegate_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::RotationGestureRecognizer> rotation_;
  std::shared_ptr<plat::LongPressGestureRecognizer> longPress_;
  std::shared_ptr<plat::ProgressHUD> progressHUD_;
  std::shared_ptr<plat::ProgressHUD> mask_;
  long index_ = -1;
  float scaleFactor_ = 1;
  float angle_ = 0;
  float appliedAngle_ = 0;
  float lastProgress_ = 0;
};

using QYVMultiPhotoZoomViewPtr = std::shared_ptr<QYVMultiPhotoZoomView>;
