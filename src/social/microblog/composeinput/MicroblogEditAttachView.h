#pragma once
// The grid under the text of a post being written: square tiles three to a row for the voice
// clip (a MicroblogAudio), the video (a MicroblogVideo), the pictures (plat::ImageObject) and an
// add tile for any other item. It never edits its list: taps and deletes go to the host, which
// changes its data, sets `datas` and reloads. It grows to its content's height and says so.
//
//   auto grid = MicroblogEditAttachView::initWithFrame({0, y, width, 0});
//   grid->setAttachDelegate(page);
//   grid->datas = {MicroblogEditAttachView::picture(image), plat::Value("add")};
//   grid->reloadData();

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/CollectionView.h"
#include "social/microblog/composeinput/MicroblogEditAttachCells.h"

class MicroblogEditAttachViewDelegate {
 public:
  enum class Method {
    AddImage,
    ClickImage,
    DeleteImage,
    ClickAudio,
    DeleteAudio,
    ClickVideo,
    DeleteVideo,
    ChangeHeight
  };
  virtual ~MicroblogEditAttachViewDelegate() = default;
  virtual bool answers(Method /*method*/) const { return true; }
  virtual void addImage() {}
  virtual void clickImageAtIndex(unsigned long index) { (void)index; }
  virtual void deleteImageAtIndex(unsigned long index) { (void)index; }
  virtual void clickAudio() {}
  virtual void deleteAudio() {}
  virtual void clickVideo() {}
  virtual void deleteVideo() {}
  virtual void onChangeHeight() {}
};

class MicroblogEditAttachView : public plat::CollectionView,
                                public plat::CollectionViewDataSource,
                                public plat::CollectionViewDelegate,
                                public MicroblogEditImageCellDelegate,
                                public MicroblogEditAudioCellDelegate,
                                public MicroblogEditVideoCellDelegate,
                                public MicroblogEditAddImageCellDelegate {
 public:
  static constexpr const char* kImageCell = "ImageCellIdentifier";
  static constexpr const char* kAudioCell = "AudioCellIdentifier";
  static constexpr const char* kVideoCell = "VideoCellIdentifier";
  static constexpr const char* kAddImageCell = "AddImageCellIdentifier";
  static constexpr double kSpacing = 5;

  // initWithFrame: also starts observing its own content size.
  static std::shared_ptr<MicroblogEditAttachView> initWithFrame(plat::Rect frame);
  MicroblogEditAttachView(plat::Rect frame, std::shared_ptr<plat::CollectionViewFlowLayout> layout);
  ~MicroblogEditAttachView() override;
  std::string className() const override { return "MicroblogEditAttachView"; }

  // A picture item.
  static plat::Value picture(plat::Image image);

  std::vector<plat::Value> datas;
  std::shared_ptr<MicroblogEditAttachViewDelegate> attachDelegate() const { return attachDelegate_.lock(); }
  void setAttachDelegate(std::weak_ptr<MicroblogEditAttachViewDelegate> d) { attachDelegate_ = std::move(d); }
  // (width − 20) / 3 on the first request while unset, then kept even when the width changes.
  plat::Size cellSize();
  void setCellSize(plat::Size size) { cellSize_ = size; }

  using plat::CollectionView::cellForItem;
  using plat::CollectionView::numberOfItems;
  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override;

  void onDeleteImage(MicroblogEditImageCell& cell) override;
  void onDeleteAudio() override;
  void onDeleteVideo() override;
  void onAddImage() override;

  // The observed content size changed.
  void contentSizeChanged(plat::Size size);

 private:
  void tell(MicroblogEditAttachViewDelegate::Method method, unsigned long index = 0);

  std::weak_ptr<MicroblogEditAttachViewDelegate> attachDelegate_;
  plat::Size cellSize_{0, 0};
};
