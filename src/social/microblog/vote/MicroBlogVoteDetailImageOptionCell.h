#pragma once
// An option of a picture vote to choose: the picture (filled, 3 inside the cell), a shade with
// the option text along the bottom, a choice mark in the top-right corner and a frame over it
// all. Only a touch that starts in the top-right kCornerSide × kCornerSide corner is a tap of the
// button (it toggles the choice through the owner's action); a touch anywhere else opens the
// picture full screen in the photo browser on the key window and leaves the choice alone.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class MicroBlogVoteDetailImageOptionCell : public plat::Button, public QYVMultiPhotoControllerActionDelegate {
 public:
  static constexpr double kCornerSide = 50;
  static constexpr std::int64_t kThumbSize = 160;
  static constexpr std::int64_t kFullSize = 640;

  explicit MicroBlogVoteDetailImageOptionCell(plat::Rect frame = {});
  // The photo it opened lies over every page: it goes with the cell (its page left, its grid
  // rebuilt, the person signed out), whose tap alone could close it.
  ~MicroBlogVoteDetailImageOptionCell() override;
  std::string className() const override { return "MicroBlogVoteDetailImageOptionCell"; }

  const MicroblogVoteItem& item() const { return item_; }
  void setItem(MicroblogVoteItem item);
  bool isMutiOption() const { return isMutiOption_; }
  void setIsMutiOption(bool on);
  void setSelected(bool selected) override;
  void layoutSubviews() override;

  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesMoved(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) override;

  // The browser's actions: close removes its view, a single tap closes it, a long press offers
  // its default sheet.
  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;

  const std::shared_ptr<plat::Label>& optionTitleLabel() const { return optionTitleLabel_; }
  const std::shared_ptr<plat::ImageView>& optionImageView() const { return optionImageView_; }
  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }
  const std::shared_ptr<plat::ImageView>& cornerImageView() const { return cornerImageView_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }

 private:
  void openBrowser();

  MicroblogVoteItem item_;
  bool isMutiOption_ = false;
  bool tappingCorner_ = false;  // the current touch started in the corner
  std::shared_ptr<plat::Label> optionTitleLabel_;
  std::shared_ptr<plat::ImageView> optionImageView_;
  std::shared_ptr<plat::ImageView> maskImageView_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::shared_ptr<plat::ImageView> cornerImageView_;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
};

// The content-service address of a vote picture at a size, or "" without a picture.
std::string MicroBlogVotePictureURL(const MicroblogVoteItem& item, std::int64_t size);

// Opens the picture of `item` full screen on the key window with `delegate` as the browser's
// action delegate and `sources` as the views its opening animation starts from.
std::shared_ptr<QYVMultiPhotoController> MicroBlogVoteOpenPicture(
    const MicroblogVoteItem& item, std::weak_ptr<QYVMultiPhotoControllerActionDelegate> delegate,
    const std::vector<plat::ViewPtr>& sources);
