#pragma once
// The result of one option of a picture vote: the picture (50 × 50) on the left, the option text
// and "votes (share%)" above the middle line and the bar below it. A tap on the picture opens it
// full screen in the photo browser on the key window.
#include <memory>

#include "platform/ui/ImageView.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextResultCell.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class MicroBlogVoteDetailImageResultCell : public MicroBlogVoteDetailTextResultCell,
                                           public QYVMultiPhotoControllerActionDelegate {
 public:
  static constexpr double kImageSide = 50;
  static constexpr std::int64_t kThumbSize = 80;

  explicit MicroBlogVoteDetailImageResultCell(plat::Rect frame = {});
  // The photo it opened lies over every page: it goes with the cell (its page left, its grid
  // rebuilt, the person signed out), whose tap alone could close it.
  ~MicroBlogVoteDetailImageResultCell() override;
  std::string className() const override { return "MicroBlogVoteDetailImageResultCell"; }

  void setItem(MicroblogVoteItem item) override;
  void layoutSubviews() override;

  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;

  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  // The mask over the picture; it takes the taps.
  const std::shared_ptr<plat::Button>& maskButton() const { return maskButton_; }
  const std::shared_ptr<QYVMultiPhotoController>& multiPhotoController() const {
    return multiPhotoController_;
  }

 private:
  void openBrowser();

  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::Button> maskButton_;
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController_;
};
