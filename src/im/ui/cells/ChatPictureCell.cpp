/*
 * Turns a picture message into a fixed box, a picture loaded later and the marks over it. The
 * sizing functions share limitedSides, so the row height and the box on screen come from the same
 * numbers. willShowMessage empties the reused views, starts the load and lays out the box;
 * didShowMessage then settles the bubble. Transfer notices drive the spinner and start a new load
 * once the thumbnail is done. A load ends in a block on the main queue, which compares the message
 * it was asked for with the cell's current one before touching a view.
 */
#include "im/ui/cells/ChatPictureCell.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"

namespace {

// A null file counts as no smiley, so callers can pass the result of thumbnailOf unchecked. The
// scheme is matched anywhere in the url, not just at its start.
bool isSmiley(const std::shared_ptr<IMSPictureFile>& file) {
  return file && file->url.find("smiley://") != std::string::npos;
}

}  // namespace

ChatPictureCell::ChatPictureCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  webImageView_ = std::make_shared<plat::ImageView>();
  webImageView_->layer().setCornerRadius(18);
  webImageView_->setClipsToBounds(true);
  // The tap button is a subview of the image view, so the image view has to accept touches for
  // taps to reach the button.
  webImageView_->setUserInteractionEnabled(true);
  webImageView_->setContentMode(plat::ContentMode::TopLeft);

  tabButton_ = std::make_shared<plat::Button>();
  tabButton_->setBackgroundColor(plat::Color::clearColor());

  transmitStatusView_ =
      std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  transmitStatusView_->setAutoresizingMask(plat::kFlexibleMargins);
  webImageView_->addSubview(transmitStatusView_);
  webImageView_->addSubview(tabButton_);
  // Over the bubble picture, not under it: the bubble is the picture's background, and a bubble
  // drawn solid inside would hide the photo whole.
  chatContentView()->longPressView()->addSubview(webImageView_);

  gifTagView_ = std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("card_giftip"));
  gifTagView_->setHidden(true);
  // The size set here is read back from the frame in willShowMessage, which only moves the badge.
  gifTagView_->sizeToFit();
  gifTagView_->layer().setCornerRadius(4);
  webImageView_->addSubview(gifTagView_);
}

double ChatPictureCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  const auto picture = std::dynamic_pointer_cast<IMSPictureMessage>(message);
  return calculateImageSize(picture ? picture->pictureCoupleFile : nullptr).height + 2 + 10 + 10;
}

plat::Size ChatPictureCell::calculateImageSize(const std::shared_ptr<IMSPictureCoupleFile>& couple) {
  const plat::Size sides = limitedSides(couple);
  // Each side is raised by itself, so the box may lose the picture's proportions: 1000 × 100 is
  // limited to 135 × 13.5 and gets a box of 135 × 40. A missing pair gives 40 × 40.
  return {std::max(sides.width, kMinSide), std::max(sides.height, kMinSide)};
}

plat::Size ChatPictureCell::calculateGetImageSize(const std::shared_ptr<IMSPictureMessage>& message) {
  const auto couple = message ? message->pictureCoupleFile : nullptr;
  plat::Size size = limitedSides(couple);
  // A side of 0 has no proportions to keep: load at the display box.
  if (size.width <= 0 || size.height <= 0) return calculateImageSize(couple);
  // For 1000 × 100 the limited 135 × 13.5 becomes 400 × 40 here, wider than the box, and the view
  // clips the rest. Equal sides fall to the second branch: 20 × 20 loads at 40 × 40.
  if (size.width > size.height && size.height < kMinSide) {
    size.width = size.width * kMinSide / size.height;
    size.height = kMinSide;
  } else if (size.width < kMinSide) {
    size.height = size.height * kMinSide / size.width;
    size.width = kMinSide;
  }
  return size;
}

std::shared_ptr<IMSPictureFile> ChatPictureCell::thumbnailOf(const IMSMessage::Ptr& message) {
  const auto picture = std::dynamic_pointer_cast<IMSPictureMessage>(message);
  return picture && picture->pictureCoupleFile ? picture->pictureCoupleFile->thumbPicture : nullptr;
}

void ChatPictureCell::loadPicture(const std::shared_ptr<IMSPictureMessage>& message) {
  const auto thumbnail = thumbnailOf(message);
  if (!thumbnail) return;
  const plat::Size load = calculateGetImageSize(message);
  // Held weakly, so a pending load does not keep a discarded cell alive.
  const std::weak_ptr<ChatPictureCell> weak = std::static_pointer_cast<ChatPictureCell>(shared_from_this());
  const IMSMessage::Ptr requested = message;
  getImage(
      thumbnail,
      [weak, requested, load](std::shared_ptr<plat::AnimatedImage> picture) {
        plat::DispatchQueue::main()->async([weak, requested, load, picture] {
          const auto cell = weak.lock();
          // A cell reused meanwhile keeps the picture of the message it shows now.
          if (!cell || cell->message() != requested || !picture) return;
          const plat::Image image = picture->image();
          cell->webImageView_->setImage(image);
          // The tolerance of one point lets a side of 67.5 match a picture decoded at 67 or 68.
          const bool loadSized =
              std::fabs(image.width() - load.width) < 1 && std::fabs(image.height() - load.height) < 1;
          cell->webImageView_->setContentMode(loadSized ? plat::ContentMode::TopLeft
                                                        : plat::ContentMode::ScaleAspectFill);
          const auto couple = std::static_pointer_cast<IMSPictureMessage>(requested)->pictureCoupleFile;
          const auto thumb = couple ? couple->thumbPicture : nullptr;
          // The type is read from the original, the byte count from the thumbnail. A thumbnail of
          // exactly 51200 bytes gets no badge.
          const bool gif = couple && couple->originPicture && couple->originPicture->mimeType == "gif";
          const bool badge = gif && thumb && thumb->size > kGifBadgeBytes && !isSmiley(thumb);
          cell->gifTagView_->setHidden(!badge);
        });
      },
      load);
}

void ChatPictureCell::willShowMessage(const IMSMessage::Ptr& message) {
  // shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor, so
  // the target is added at the first show. The flag keeps a reused cell from adding it again and
  // reporting one tap several times.
  if (!targetInstalled_) {
    targetInstalled_ = true;
    tabButton_->addTarget(std::static_pointer_cast<ChatPictureCell>(shared_from_this()),
                          &ChatPictureCell::imageDidClick, plat::kTouchUpInside);
  }
  // The load finishes later or not at all; without this reset the previous message's picture and
  // badge would stay visible until then.
  webImageView_->setImage({});
  gifTagView_->setHidden(true);
  const auto picture = std::dynamic_pointer_cast<IMSPictureMessage>(message);
  const plat::Size box = calculateImageSize(picture ? picture->pictureCoupleFile : nullptr);
  loadPicture(picture);

  webImageView_->setSize(box);
  const double shift = isOwnLayout() ? 0 : 4;
  // Leaves a margin of 1 point: a box 135 wide is centred at 68.5 and starts at x = 1, or at 5 in
  // another's message. The bubble below is 6 wider than the box, so the spare 4 points lie right
  // of an own picture and left of another's.
  webImageView_->setCenter({(box.width + 2) / 2 + shift, (box.height + 2) / 2});
  const plat::Size badge = gifTagView_->frame().size;
  gifTagView_->setFrame({{box.width - 2 - badge.width, box.height - badge.height}, badge});
  // Reads the bounds, so it has to follow setSize above; otherwise the button would cover the
  // previous message's box.
  tabButton_->setFrame(webImageView_->bounds());
  transmitStatusView_->setCenter({box.width / 2, box.height / 2});
  chatContentView()->longPressView()->setSize({box.width + 2 + 4, box.height + 2});
  const auto thumbnail = thumbnailOf(message);
  onChangeRotateStatus(thumbnail ? thumbnail->transmitStatus() : 0);
  updateMessageStatus(message);
}

void ChatPictureCell::didShowMessage(const IMSMessage::Ptr& message) {
  MessageCell::didShowMessage(message);
  const auto& view = chatContentView();
  // Smileys lose the highlight picture as well, so that a press does not bring a bubble back.
  if (isSmiley(thumbnailOf(message))) {
    // A smiley shows without a bubble.
    view->setContentBackgroundImage({});
    view->setContentBackgroundHighlightImage({});
    return;
  }
  showPictureBubble();
}

void ChatPictureCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                          const std::shared_ptr<IMSFile>& /*file*/) {
  // The message has to be set before a load starts, because the load's last step compares it with
  // the cell's message.
  setMessage(message);
  gifTagView_->setHidden(true);
  const auto thumbnail = thumbnailOf(message);
  const std::int64_t status = thumbnail ? thumbnail->transmitStatus() : 0;
  onChangeRotateStatus(status);
  if (status == IMSFileTransferStateDone) {
    webImageView_->setImage({});
    loadPicture(std::dynamic_pointer_cast<IMSPictureMessage>(message));
  }
}

void ChatPictureCell::updateMessageStatus(const IMSMessage::Ptr& message) {
  const auto thumbnail = thumbnailOf(message);
  onChangeRotateStatus(thumbnail ? thumbnail->transmitStatus() : 0);
  MessageCell::updateMessageStatus(message);
}

// Only the running state spins. The 0 that callers pass for a missing thumbnail stops the spinner
// like every other state.
void ChatPictureCell::onChangeRotateStatus(std::int64_t status) {
  if (status == IMSFileTransferStateRunning) {
    transmitStatusView_->setHidden(false);
    transmitStatusView_->startAnimating();
  } else {
    transmitStatusView_->setHidden(true);
    transmitStatusView_->stopAnimating();
  }
}

void ChatPictureCell::imageDidClick() {
  // Without a handler the tap does nothing, not even start the download.
  const auto target = picDelegate.lock();
  if (!target) return;
  if (const auto thumbnail = thumbnailOf(message())) thumbnail->download();
  target->chatImageDidClick(message(), webImageView_);
}

plat::Size ChatPictureCell::limitedSides(const std::shared_ptr<IMSPictureCoupleFile>& couple) {
  std::uint32_t w = 0;
  std::uint32_t h = 0;
  if (couple && couple->originPicture) {
    w = couple->originPicture->width;
    h = couple->originPicture->height;
  }
  // The thumbnail's sides replace the original's only while its file exists; with neither picture
  // both sides stay 0.
  if (couple && couple->thumbPicture && couple->thumbPicture->fileExist()) {
    w = couple->thumbPicture->width;
    h = couple->thumbPicture->height;
  }
  double width = w;
  double height = h;
  constexpr double kMax = kMaxSide;
  // Only shrinks, never enlarges: 1000 × 500 gives 135 × 67.5, while 100 × 50 stays. Equal sides
  // take the second branch, so 200 × 200 gives 135 × 135. The divisor is above 135 in both, so
  // never 0.
  if (w > h) {
    if (w > kMax) {
      height = height * kMax / width;
      width = kMax;
    }
  } else if (h > kMax) {
    width = width * kMax / height;
    height = kMax;
  }
  return {width, height};
}
