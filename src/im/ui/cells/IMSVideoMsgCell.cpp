/*
 * Shows a video message as a preview with its size, its duration and a button in the middle, which
 * gives way to a progress ring while the file is transferred. The state shared by the methods is
 * status_, set by configStatusUI: 0 when the file is not here, 1 when it is, 2 while it is on its
 * way. A tap hands that status to the delegate, and a tap at 0 also notes the message in
 * playWhenDownloaded_. Later transfer reports refresh the status and, once it is 1, call the
 * delegate again so that the video plays.
 */
#include "im/ui/cells/IMSVideoMsgCell.h"

#include <cstdio>

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kStatusSide = 66;

std::shared_ptr<IMSVideoMessage> videoOf(const IMSMessage::Ptr& message) {
  return std::dynamic_pointer_cast<IMSVideoMessage>(message);
}

}  // namespace

IMSVideoMsgCell::IMSVideoMsgCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  const auto& bubble = chatContentView()->longPressView();
  videoImageView_ = std::make_shared<plat::ImageView>();
  videoImageView_->setBackgroundColor(plat::Color::clearColor());
  videoImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  videoImageView_->layer().setCornerRadius(18);
  videoImageView_->setClipsToBounds(true);
  bubble->insertSubview(videoImageView_, 0);

  // Iterates over the addresses of the members, because the loop creates the labels themselves.
  for (auto* label : {&sizeLabel_, &timeLabel_}) {
    *label = std::make_shared<plat::Label>();
    (*label)->setFont(IMBundleManager::fontWithKey("character_5"));
    (*label)->setTextColor(IMBundleManager::colorWithKey("color_10"));
    bubble->addSubview(*label);
  }

  statusView_ = std::make_shared<plat::ImageView>();
  statusView_->setHidden(true);
  bubble->addSubview(statusView_);

  progressView_ = IMProgressView::init();
  progressView_->setHidden(true);
  bubble->addSubview(progressView_);

  backTapButton_ = std::make_shared<plat::Button>();
  backTapButton_->setBackgroundColor(plat::Color::clearColor());
  // The last subview added, so it lies over the preview, the button image and the ring and takes
  // every tap on the bubble.
  bubble->addSubview(backTapButton_);
}

void IMSVideoMsgCell::willShowMessage(const IMSMessage::Ptr& message) {
  // The target needs shared_from_this, which the constructor cannot use; the flag keeps it to one
  // registration however often the cell is reused.
  if (!targetInstalled_) {
    targetInstalled_ = true;
    backTapButton_->addTarget(std::static_pointer_cast<IMSVideoMsgCell>(shared_from_this()),
                              &IMSVideoMsgCell::onTapBackButton, plat::kTouchUpInside);
  }
  // A reused cell does not play what it showed before.
  if (playWhenDownloaded_ != message) playWhenDownloaded_.reset();
  MessageCell::willShowMessage(message);
  const auto video = videoOf(message);
  const auto file = video ? video->videoFile : nullptr;
  // Without a video file the labels read 0B and 00:00.
  sizeLabel_->setText(convertByteToString(file ? file->size : 0));
  refreshSizeLabelVisible(message);
  timeLabel_->setText(converDurationToString(file ? file->duration : 0));
  configStatusUI(message);
  refreshImage(message);
  // The size must be set before layoutBubble, which reads the bubble's bounds.
  chatContentView()->longPressView()->setSize({kBubbleWidth, kBubbleHeight});
  // The 5 points leave room for the bubble's tail.
  previewLeft_ = isOwnLayout() ? 1 : 5;
  previewRight_ = isOwnLayout() ? 5 : 1;
  layoutBubble();
}

void IMSVideoMsgCell::didShowMessage(const IMSMessage::Ptr& message) {
  MessageCell::didShowMessage(message);
  showPictureBubble();
}

void IMSVideoMsgCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                          const std::shared_ptr<IMSFile>& /*file*/) {
  refreshImage(message);
  // Must run before the checks below, which read the status it sets.
  configStatusUI(message);
  refreshSizeLabelVisible(message);
  // The download a tap started has ended: the video plays, as the tap asked. A failed one waits
  // for the next tap.
  if (!playWhenDownloaded_ || playWhenDownloaded_ != message) return;
  if (status_ == 1) {
    // Cleared before the delegate is called, so a transfer report that arrives during the call
    // does not start the video a second time. While the status is 2 the note is kept for a later
    // report.
    playWhenDownloaded_.reset();
    if (const auto target = videoMsgDelegate.lock()) target->onClickCell(*this, status_);
  } else if (status_ == 0) {
    playWhenDownloaded_.reset();
  }
}

// Chooses between ring and button by the transfer state, then sets the status that a tap will
// report.
void IMSVideoMsgCell::configStatusUI(const IMSMessage::Ptr& message) {
  const auto video = videoOf(message);
  const auto file = video ? video->videoFile : nullptr;
  const std::int64_t transfer = file ? file->transmitStatus() : 0;
  if (transfer == IMSFileTransferStateRunning) {
    statusView_->setHidden(true);
    progressView_->setHidden(false);
    progressView_->setProgress(file->transmitProgress());
    // Comes after the ring is made visible, since its steps run only while it is shown.
    progressView_->resumeAnimation();
  } else {
    statusView_->setHidden(false);
    progressView_->setHidden(true);
    statusView_->setImage(IMBundleManager::imageNamed(transfer == IMSFileTransferStateFailed
                                                          ? "chat_video_button_failure.png"
                                                          : "chat_video_button_play.png"));
  }
  // A file that is here wins over a running transfer: the status is then 1 although the ring is
  // showing, so a tap reports a video that can be played.
  if (file && file->fileExist()) {
    status_ = 1;
  } else {
    status_ = transfer == IMSFileTransferStateRunning ? 2 : 0;
  }
}

void IMSVideoMsgCell::refreshImage(const IMSMessage::Ptr& message) {
  const auto video = videoOf(message);
  const auto preview = video && video->pictureCoupleFile ? video->pictureCoupleFile->thumbPicture : nullptr;
  if (!preview) return;
  const std::weak_ptr<IMSVideoMsgCell> weak = std::static_pointer_cast<IMSVideoMsgCell>(shared_from_this());
  // Holding the message keeps its address from being reused, so the pointer comparison below
  // cannot match a different message.
  const IMSMessage::Ptr requested = message;
  // The zero size: the preview is never redrawn.
  getImage(preview,
           [weak, requested](std::shared_ptr<plat::AnimatedImage> picture) {
             plat::DispatchQueue::main()->async([weak, requested, picture] {
               const auto cell = weak.lock();
               // Drops a preview that arrives after the cell has been given another message.
               if (!cell || cell->message() != requested) return;
               // Emptied first, so a failed load does not leave an older preview standing.
               cell->videoImageView_->setImage({});
               if (picture) cell->videoImageView_->setImage(picture->image());
             });
           },
           {0, 0});
}

void IMSVideoMsgCell::refreshSizeLabelVisible(const IMSMessage::Ptr& message) {
  const auto video = videoOf(message);
  const auto file = video ? video->videoFile : nullptr;
  const bool here = file && file->fileExist();
  // The size is hidden only when the file is here and its transfer is done; a file that is here
  // but still being transferred keeps it visible.
  sizeLabel_->setHidden(here && file->transmitStatus() == IMSFileTransferStateDone);
}

void IMSVideoMsgCell::onTapBackButton() {
  // Copied before the delegate is called, because the call may start a download whose reports
  // change status_; the test below needs the state at the moment of the tap.
  const long tapped = status_;
  const auto target = videoMsgDelegate.lock();
  if (!target) return;
  target->onClickCell(*this, tapped);
  if (tapped != 0) return;
  // The download has begun: its progress shows at once, and the video plays when it ends.
  playWhenDownloaded_ = message();
  configStatusUI(message());
}

// Units step by 1024 with one decimal: 1023 gives 1023B and 1536 gives 1.5KB. The unit is chosen
// before rounding, so 1048575 reads 1024.0KB.
std::string IMSVideoMsgCell::convertByteToString(std::uint64_t bytes) {
  char text[48];
  const double n = static_cast<double>(bytes);
  if (bytes >= 1073741824ULL) {
    std::snprintf(text, sizeof text, "%.1fGB", n / 1073741824.0);
  } else if (bytes >= 1048576ULL) {
    std::snprintf(text, sizeof text, "%.1fMB", n / 1048576.0);
  } else if (bytes >= 1024ULL) {
    std::snprintf(text, sizeof text, "%.1fKB", n / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%lluB", static_cast<unsigned long long>(bytes));
  }
  return text;
}

// Part seconds are dropped, not rounded: 59999 gives 00:59, and 3661000 gives 1:01:01.
std::string IMSVideoMsgCell::converDurationToString(std::uint32_t milliseconds) {
  const std::uint32_t seconds = milliseconds / 1000;
  char text[32];
  // An hour or more keeps its hours instead of wrapping the minutes.
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
  }
  return text;
}

void IMSVideoMsgCell::layoutSubviews() {
  // The bubble's parts are placed again after the base class has laid out its own, so they follow
  // a bubble whose size has changed.
  MessageCell::layoutSubviews();
  layoutBubble();
}

// Places everything from the bubble's current bounds and the two preview insets, so it can be
// called again at any time.
void IMSVideoMsgCell::layoutBubble() {
  const plat::Size bubble = chatContentView()->longPressView()->bounds().size;
  const plat::Rect preview{{previewLeft_, 1},
                           {bubble.width - previewLeft_ - previewRight_, bubble.height - 2}};
  videoImageView_->setFrame(preview);
  for (const auto& label : {sizeLabel_, timeLabel_})
    label->sizeToFit();
  // Read after sizeToFit, since both labels are placed from their bottom edge, and the duration
  // also from its right edge.
  const plat::Size sizeText = sizeLabel_->frame().size;
  sizeLabel_->setOrigin({15, bubble.height - 12 - sizeText.height});
  const plat::Size timeText = timeLabel_->frame().size;
  timeLabel_->setOrigin({bubble.width - 15 - timeText.width, bubble.height - 12 - timeText.height});
  // The insets of 1 and 5 shift the preview's middle 2 points from the bubble's: to the left for
  // the user's own message, to the right for the others.
  const plat::Point previewMiddle{preview.origin.x + preview.size.width / 2,
                                  preview.origin.y + preview.size.height / 2};
  statusView_->setFrame(
      {{previewMiddle.x - kStatusSide / 2, previewMiddle.y - kStatusSide / 2}, {kStatusSide, kStatusSide}});
  progressView_->setFrame({{bubble.width / 2 - kStatusSide / 2, bubble.height / 2 - kStatusSide / 2},
                           {kStatusSide, kStatusSide}});
  backTapButton_->setFrame({{0, 0}, bubble});
}
