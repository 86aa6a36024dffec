#pragma once
// The covering view of an inline image or an animated face: the picture (GIF frames play),
// a spinner while the image is still loading, a GIF badge when the element asks for one and a
// tap report to the delegate. It follows its element's "downloadStatus" on the main queue.

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "uikit/richtext/QYVElement.h"

class QYVChatImageViewDelegate {
 public:
  virtual ~QYVChatImageViewDelegate() = default;
  virtual void imageViewDidClick(const std::shared_ptr<QYVImageElement>& element) = 0;
};

class QYVChatImageView : public plat::View {
 public:
  static constexpr const char* kGifTagImage = "card_giftip.png";

  // Hosts make it with an empty frame and set the frame later.
  static std::shared_ptr<QYVChatImageView> create(plat::Rect frame = {});
  explicit QYVChatImageView(plat::Rect frame = {});
  ~QYVChatImageView() override;
  std::string className() const override { return "QYVChatImageView"; }

  // Sets the element and shows its current download status at once.
  void showImageElement(const std::shared_ptr<QYVImageElement>& element);
  // Stops following the previous element and follows the new one (none: nothing followed).
  void setElement(const std::shared_ptr<QYVImageElement>& element);
  const std::shared_ptr<QYVImageElement>& element() const { return element_; }
  // 0 or 1: loading (spinner); above 1: done.
  void onDownloadStatusChange(std::uint64_t status);
  // The tap button's action.
  void imageDidClick();

  void layoutSubviews() override;

  std::weak_ptr<QYVChatImageViewDelegate> delegate;
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& indicator() const { return indicator_; }
  const std::shared_ptr<plat::ImageView>& gifTagView() const { return gifTagView_; }
  const std::shared_ptr<plat::Button>& tapButton() const { return tapButton_; }

 private:
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::ActivityIndicatorView> indicator_;
  std::shared_ptr<plat::ImageView> gifTagView_;
  std::shared_ptr<plat::Button> tapButton_;
  std::shared_ptr<QYVImageElement> element_;
};
