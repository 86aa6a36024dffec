/*
 * Draws the reading-progress panel and refreshes it from studied and required seconds. create
 * builds the fixed 280 by 300 layout once; after that each status update rewrites the time text,
 * percentage, ring and missing minutes in place. The ring is animated by delayed blocks on the
 * main queue, and the two buttons pass their taps to a weakly held delegate.
 */
#include "elearning/downloads/Document/Reader/DocumentReadProgressView.h"

#include <chrono>
#include <cstdio>

#include "elearning/downloads/Document/Reader/DocumentReaderColors.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"

namespace {

constexpr std::uint32_t kOrange = 0xFF8D14;

// Bytes equal UTF-16 units only for ASCII text, which holds for the decimal digits passed here.
std::size_t utf16Length(const std::string& ascii) {
  return ascii.size();
}

}  // namespace

std::shared_ptr<DocumentReadProgressView> DocumentReadProgressView::create() {
  auto panel = std::make_shared<DocumentReadProgressView>();
  panel->setFrame({{0, 0}, {280, 300}});
  // Runs after the frame is set, because the background takes its size from bounds(), and after
  // make_shared, because loadUI needs shared_from_this.
  panel->loadUI();
  return panel;
}

void DocumentReadProgressView::loadUI() {
  const std::weak_ptr<DocumentReadProgressView> weak =
      std::static_pointer_cast<DocumentReadProgressView>(shared_from_this());
  viewBackground_ = std::make_shared<plat::View>(bounds());
  viewBackground_->layer().setCornerRadius(5);
  viewBackground_->layer().setMasksToBounds(true);
  viewBackground_->setBackgroundColor(documentReaderHex(0xEFF0F2));
  addSubview(viewBackground_);

  imageViewTopBackground_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {280, 150}});
  const plat::Image top = imageFrombundle("document_read_background");
  imageViewTopBackground_->setImage(
      top.stretchableImage(static_cast<int>(top.width() / 2), static_cast<int>(top.height() / 2)));
  viewBackground_->addSubview(imageViewTopBackground_);
  imageViewMiddleBackground_ = std::make_shared<plat::ImageView>(plat::Rect{{90, 20}, {100, 100}});
  imageViewMiddleBackground_->setImage(imageFrombundle("document_window_progress"));
  viewBackground_->addSubview(imageViewMiddleBackground_);
  progressView_ = std::make_shared<RingProgressView>(plat::Rect{{90, 20}, {100, 100}});
  viewBackground_->addSubview(progressView_);

  labCurrentStudyProgress_ = std::make_shared<plat::Label>(plat::Rect{{100, 50}, {80, 30}});
  labCurrentStudyProgress_->setTextAlignment(plat::TextAlignment::Center);
  viewBackground_->addSubview(labCurrentStudyProgress_);
  labCurrentStudyProgressP_ = std::make_shared<plat::Label>(plat::Rect{{170, 55}, {20, 20}});
  labCurrentStudyProgressP_->setText("%");
  viewBackground_->addSubview(labCurrentStudyProgressP_);
  labStudyTime_ = std::make_shared<plat::Label>(plat::Rect{{20, 125}, {240, 20}});
  labStudyTime_->setTextAlignment(plat::TextAlignment::Center);
  viewBackground_->addSubview(labStudyTime_);

  labDifferenceDay_ = std::make_shared<plat::Label>(plat::Rect{{10, 160}, {260, 60}});
  labDifferenceDay_->setTextColor(plat::Color::blackColor());
  labDifferenceDay_->setNumberOfLines(0);
  labDifferenceDay_->setFont(plat::Font::systemFont(17));
  labDifferenceDay_->setTextAlignment(plat::TextAlignment::Center);
  viewBackground_->addSubview(labDifferenceDay_);
  // Placeholder until the first status update with time still missing replaces it.
  showRemaining("20");

  const auto button = [&](plat::Rect frame, const std::string& title,
                          void (DocumentReadProgressViewDelegate::*operation)()) {
    auto made = std::make_shared<plat::Button>(frame);
    made->setTitle(title);
    made->setTitleColor(documentReaderHex(kOrange), plat::kStateNormal);
    // The handler holds the panel weakly, since the panel owns the button and a strong pointer
    // would keep both alive.
    made->addTarget(
        [weak, operation](plat::Control&) {
          if (const auto self = weak.lock())
            if (const auto delegate = self->delegate()) ((*delegate).*operation)();
        },
        plat::kTouchUpInside);
    viewBackground_->addSubview(made);
    return made;
  };
  btnNextSee_ = button({{0, 250}, {140, 50}}, localStringByKey("ls_doc_leave_later"),
                       &DocumentReadProgressViewDelegate::nextSeeTap);
  btnContinue_ = button({{140, 250}, {140, 50}}, localStringByKey("ls_doc_leave_read_on"),
                        &DocumentReadProgressViewDelegate::continueTap);
}

// Colours the number and its unit orange. For "40" the range starts at 2 and is 4 units long,
// covering the two digits and the two characters after them. The range is fixed by position, so a
// localized text with a different lead-in or unit length needs a different range.
void DocumentReadProgressView::showRemaining(const std::string& minutes) {
  plat::AttributedString text(ZUQTypedFormat::format(localStringByKey("ls_doc_minutes_to_hours"), {minutes}));
  // "还差" is two UTF-16 units; the number and "分钟" follow it.
  text.addColor({2, utf16Length(minutes) + 2}, documentReaderHex(kOrange));
  labDifferenceDay_->setAttributedText(std::move(text));
}

// Splits seconds into hours, minutes and seconds of at least two digits: 3725 gives "01:02:05".
// Hours are not wrapped into days, so 360000 gives "100:00:00".
std::string DocumentReadProgressView::timeChgSecond2HMS_Second(std::int64_t seconds) {
  const std::int64_t hours = seconds / 3600;
  const std::int64_t rest = seconds % 3600;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(rest / 60), static_cast<long long>(rest % 60));
  return text;
}

// Refreshes the whole panel. With 1234 of 3600 seconds it shows 34 percent and 40 missing minutes.
void DocumentReadProgressView::setStatusRequesTimeHaveTime(std::int32_t studied, std::int32_t required) {
  labStudyTime_->setText(timeChgSecond2HMS_Second(studied) + " / " + timeChgSecond2HMS_Second(required));
  requireSecond_ = required - studied;
  // Without a required time there is no share to compute, and the division below would be by zero.
  // The time text and requireSecond_ are already updated by then.
  if (required < 1) return;

  // Widened to 64 bits because studied * 100 can exceed 32 bits. The division drops the fraction:
  // 123400 / 3600 gives 34, so 100 appears only once the full time is reached.
  const std::int32_t percent = static_cast<std::int32_t>(static_cast<std::int64_t>(studied) * 100 / required);
  char number[32];
  std::snprintf(number, sizeof number, "%.0f", static_cast<double>(percent));
  labCurrentStudyProgress_->setText(number);

  progressView_->setImageName(kRingImage);
  progressView_->setStartAngle(50);
  progressView_->setEndAngle(230);
  progressView_->setThicknessRatio(0.21);
  // Drawn over a full hoop: the ring covers the share its figure says.
  progressView_->setReadsAsShare(true);
  if (percent >= 0) {
    // The figure may pass 100 but the ring stops at full. At 150 percent, step 100 runs at 100 /
    // 150 * 1.5 = 1 second and ends the animation early.
    const std::int32_t steps = std::min(percent, kMaxRingPercent);
    const std::weak_ptr<RingProgressView> ring = progressView_;
    for (std::int32_t i = 0; i <= steps; ++i) {
      // Spreads the steps evenly over kRingSeconds: at 34 percent, step 17 runs after 0.75
      // seconds. Zero percent has a single step and is handled apart to avoid 0 / 0.
      const double at = percent == 0 ? 0 : static_cast<double>(i) / percent * kRingSeconds;
      // Queued steps are not cancelled by a later update. They hold the ring weakly, so those that
      // run after the panel is gone do nothing.
      plat::DispatchQueue::main()->after(
          std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(at)), [ring, i] {
            if (const auto view = ring.lock()) view->setProgress(i / 100.0);
          });
    }
  }

  // The percent sign sits in its own label, so it is shifted right as the centred number grows: 30
  // points from the centre for one digit, 44 for two, 54 for three.
  double offset = 30;
  if (percent >= 100)
    offset += 24;
  else if (percent >= 10)
    offset += 14;
  plat::Point centre = labCurrentStudyProgressP_->center();
  centre.x = labCurrentStudyProgress_->center().x + offset;
  labCurrentStudyProgressP_->setCenter(centre);

  // With the required time reached, the remaining-minutes label is left as it was.
  if (requireSecond_ < 1) return;
  // Whole minutes plus one, so a started minute counts: 2366 seconds give 39 + 1 = 40, and 59
  // seconds give 1.
  showRemaining(std::to_string(requireSecond_ / 60 + 1));
}
