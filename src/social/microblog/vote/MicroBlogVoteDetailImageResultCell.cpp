/*
 * Lays out the result of a picture vote option and opens its picture in the photo browser. The
 * picture and the button over it share one square on the left, so a tap on the picture reaches
 * openBrowser(). The browser it opens is kept in multiPhotoController_, through which the delegate
 * methods and the destructor act on it. Text, count and bar come from the base class, whose views
 * are placed anew here.
 */
#include "social/microblog/vote/MicroBlogVoteDetailImageResultCell.h"

#include "platform/ui/Overlays.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/vote/MicroBlogVoteDetailImageOptionCell.h"

MicroBlogVoteDetailImageResultCell::MicroBlogVoteDetailImageResultCell(plat::Rect frame)
    : MicroBlogVoteDetailTextResultCell(frame) {
  imageView_ = std::make_shared<plat::ImageView>();
  imageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  imageView_->setClipsToBounds(true);
  addSubview(imageView_);
  maskButton_ = std::make_shared<plat::Button>();
  maskButton_->setImage(MicroBlogComponentHelper::imageNamed("social_note_result_pic_mask"));
  maskButton_->addTarget([this](plat::Control&) { openBrowser(); }, plat::kTouchUpInside);
  addSubview(maskButton_);
}

void MicroBlogVoteDetailImageResultCell::setItem(MicroblogVoteItem item) {
  // The base call goes first: it moves the item into item_, which the picture address is then
  // built from.
  MicroBlogVoteDetailTextResultCell::setItem(std::move(item));
  const auto url = MicroBlogVotePictureURL(item_, kThumbSize);
  if (!url.empty()) plat::setImageWithURL(imageView_, url, plat::Image());
}

// The base layout is not called, so the bar's progress has to be set here too. With a width of 300
// and a result 80 wide, the title starts at 64 and gets at most 300 - 80 - 14 - 64 = 142.
void MicroBlogVoteDetailImageResultCell::layoutSubviews() {
  const auto b = bounds().size;
  const double middle = b.height / 2;
  const plat::Rect picture{{0, middle - kImageSide / 2}, {kImageSide, kImageSide}};
  imageView_->setFrame(picture);
  maskButton_->setFrame(picture);
  const double textLeft = kImageSide + 14;
  progressView_->setFrame({{textLeft, middle + 8}, {std::max(0.0, b.width - textLeft), kBarHeight}});
  const auto result = resultLabel_->sizeThatFits({0, 0});
  resultLabel_->setFrame({{b.width - result.width, middle - result.height}, result});
  const auto title = titleLabel_->sizeThatFits({0, 0});
  const double titleWidth = std::min(title.width, std::max(0.0, b.width - result.width - 14 - textLeft));
  titleLabel_->setFrame({{textLeft, middle - title.height}, {titleWidth, title.height}});
  updateProgress();
}

MicroBlogVoteDetailImageResultCell::~MicroBlogVoteDetailImageResultCell() {
  if (multiPhotoController_) plat::Overlays::withdraw(*multiPhotoController_);
}

void MicroBlogVoteDetailImageResultCell::openBrowser() {
  // shared_from_this() needs a cell that is already owned by a shared_ptr. The browser receives it
  // as a weak delegate.
  auto self = std::dynamic_pointer_cast<MicroBlogVoteDetailImageResultCell>(shared_from_this());
  multiPhotoController_ = MicroBlogVoteOpenPicture(item_, self, {});
}

void MicroBlogVoteDetailImageResultCell::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  plat::Overlays::withdraw(browser);
}

void MicroBlogVoteDetailImageResultCell::singleClickForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->close();
}

void MicroBlogVoteDetailImageResultCell::longPressForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->defaultLongPressHandle();
}
