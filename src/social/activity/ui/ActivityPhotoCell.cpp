/*
 * Shows one photo in a tile and, during an upload, a progress ring over it. startUploadWithBlock
 * puts the ring up and hands the cell to the block, setProgress moves it, and removeProgrousView
 * must be called to take it down, as reaching full progress does not. Image and ring are
 * independent: loading an address leaves the ring alone.
 */
#include "social/activity/ui/ActivityPhotoCell.h"

#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"

ActivityPhotoCell::ActivityPhotoCell(plat::Rect frame) : plat::CollectionViewCell(frame) {
  imageView_ = std::make_shared<plat::ImageView>(contentView()->bounds());
  imageView_->setBackgroundColor(activity_views::color("activity_photocell_imageview_background"));
  imageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  imageView_->setClipsToBounds(true);
  contentView()->addSubview(imageView_);
}

void ActivityPhotoCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  // The image view got its frame from the size at construction, so it is fitted again after the
  // base class has laid out the cell.
  imageView_->setFrame(contentView()->bounds());
}

std::shared_ptr<CircularProgressView> ActivityPhotoCell::getTheCircleView() const {
  const plat::Rect b = bounds();
  // Both colours may be absent and then fall back to white, at half opacity for the track.
  const auto back =
      activity_views::color("activity_photocell_cirecle_back").value_or(plat::Color::white(1, 0.5));
  const auto fore =
      activity_views::color("activity_photocell_cirecle_progress").value_or(plat::Color::whiteColor());
  return CircularProgressView::initWithFrame(
      activity_views::rect(b.width() / 2 - kRingSize / 2, b.height() / 2 - kRingSize / 2, kRingSize,
                           kRingSize),
      back, fore, kRingLineWidth);
}

void ActivityPhotoCell::startUploadWithBlock(const std::function<void(ActivityPhotoCell& cell)>& block) {
  if (!block) return;
  // Starting again on a cell that still has a ring would otherwise leave the old one under the
  // new.
  if (circleView_) circleView_->removeFromSuperview();
  circleView_ = getTheCircleView();
  // Needs the new ring in place, so that the stored progress and the ring both start from zero.
  setProgress(0);
  addSubview(circleView_);
  // Runs last, so the block may set the progress or remove the ring straight away.
  block(*this);
}

void ActivityPhotoCell::setProgress(double progress) {
  progress_ = progress;
  // The value is kept even when there is no ring to draw it.
  if (circleView_) circleView_->setProgress(static_cast<float>(progress));
}

void ActivityPhotoCell::removeProgrousView() {
  if (!circleView_) return;
  circleView_->removeFromSuperview();
  // Dropping the pointer makes a second call do nothing and keeps setProgress off the removed
  // ring.
  circleView_.reset();
}

void ActivityPhotoCell::loadImageAt(const std::optional<std::string>& address) {
  shownAddress = address.value_or("");
  // The view's own load holds the download while the tile asks for it (one that failed offline
  // fills in when the network is back) and drops the answer of the address asked before.
  if (!address) {
    // Cancelled before clearing, or a load still under way could finish later and put the old
    // photo into the empty tile.
    plat::cancelCurrentImageLoad(*imageView_);
    imageView_->setImage(plat::Image());
    return;
  }
  plat::setImageWithURL(imageView_, *address, plat::Image(), plat::WebImageManager::kRetryFailed);
}
