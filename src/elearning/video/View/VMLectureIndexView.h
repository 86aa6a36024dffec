#pragma once
// The slide badge beside the video: the current page number (large, orange) over the page
// count, on a button that tells the delegate it was pressed (the player then shows the page
// picker). Loaded from the interface resource "VMLectureIndexView".

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VMLectureIndexView;

class VMLectureIndexViewDelegate {
 public:
  virtual ~VMLectureIndexViewDelegate() = default;
  virtual void lectureIndexViewSelectBtnPress(VMLectureIndexView& /*view*/, plat::Button& /*button*/) {}
};

class VMLectureIndexView : public plat::View {
 public:
  static constexpr const char* kNibName = "VMLectureIndexView";

  explicit VMLectureIndexView(plat::Rect frame = {});
  std::string className() const override { return "VMLectureIndexView"; }

  static std::shared_ptr<VMLectureIndexView> loadFromNib();
  static void registerNib();

  void awakeFromNib();
  // Shows "<index + 1>/<total>" centred: the page before the slash in font 21 and #FF8D14, the
  // slash and the total in font 16 and white.
  void updateIndex(long long index, long long total);
  void btnSelectPress(plat::Control& sender);

  std::shared_ptr<plat::Button> btnSelect() const { return btnSelect_.lock(); }
  std::shared_ptr<plat::Label> labelIndex() const { return labelIndex_.lock(); }
  std::shared_ptr<plat::ImageView> imageViewDown() const { return imageViewDown_.lock(); }
  std::shared_ptr<VMLectureIndexViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMLectureIndexViewDelegate>& delegate) { delegate_ = delegate; }

 private:
  std::weak_ptr<plat::Button> btnSelect_;
  std::weak_ptr<plat::Label> labelIndex_;
  std::weak_ptr<plat::ImageView> imageViewDown_;
  std::weak_ptr<VMLectureIndexViewDelegate> delegate_;
};
