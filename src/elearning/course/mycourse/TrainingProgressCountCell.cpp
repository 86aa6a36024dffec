/*
 * Builds a table cell that shows how far a training has come: a ring with a percentage over a pass
 * badge, and a row of hours and days left beneath. The constructor lays out the views once, and
 * fillData then writes one progress record into them. From the record it takes a whole percentage,
 * which sets the number, the sweep of the ring and the place of the percent sign. A passed
 * training swaps the number for a cup. The ring remembers the first percentage it was given, so
 * later fills move it differently from the first.
 */
#include "elearning/course/mycourse/TrainingProgressCountCell.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kTopHeight = 200;
// The badge sits on the bottom 30 points of the top area; the ring stands clear above it.
constexpr double kBadgeBand = 30;
constexpr double kRingSide = 150;
// Works out to 85, so the 150-point ring spans 10 to 160 and ends 10 points above the badge, which
// starts at 170.
constexpr double kRingCentreY = (kTopHeight - kBadgeBand) / 2;
// The number is as large as the sign's fixed offsets from its centre expect, so the sign stands
// beside its last digit.
constexpr double kNumberFontSize = 56;
constexpr double kNumberWidth = 110;
constexpr double kNumberHeight = 56;
constexpr double kSignWidth = 20;

// The format must take exactly one double; text beyond 63 characters is cut off.
std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::shared_ptr<plat::Label> label(plat::Rect frame, double fontSize, plat::Color color) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setFont(plat::Font::systemFont(fontSize));
  made->setTextColor(color);
  made->setBackgroundColor(plat::Color::clearColor());
  return made;
}

const plat::Color kCaptionGrey = plat::Color::rgb255(0x8B, 0x93, 0x9C);

}  // namespace

// On a 320-point screen this gives x 105 and y 49. The lift of 8 leaves room inside the ring for
// the caption, which hangs from this frame's lower edge at 105.
plat::Rect TrainingProgressCountCell::numberFrame() {
  const double width = plat::Screen::main().bounds().size.width;
  return {{(width - kNumberWidth) / 2, kRingCentreY - kNumberHeight / 2 - 8}, {kNumberWidth, kNumberHeight}};
}

// Frames are worked out from the main screen's width, not from the cell's own bounds. The percent
// sign gets only its height here; its x stays a placeholder until placePercentSign runs during a
// fill.
TrainingProgressCountCell::TrainingProgressCountCell()
    : plat::TableViewCell(Style::Default, kReuseIdentifier) {
  const double width = plat::Screen::main().bounds().size.width;
  setSelectionStyle(SelectionStyle::None);

  viewTop_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kTopHeight}});
  viewTop_->setBackgroundColor(plat::Color::rgb255(0x2C, 0x96, 0xDD));
  const plat::Rect ring{{(width - kRingSide) / 2, kRingCentreY - kRingSide / 2}, {kRingSide, kRingSide}};
  imageViewMiddle_ = std::make_shared<plat::ImageView>(ring);
  imageViewMiddle_->setImage(imageFrombundle("course-trainProgress-grayBg"));
  // Shares the grey hoop's frame exactly, so the coloured arc lies on top of it.
  progressView_ = std::make_shared<RingProgressView>(ring);
  progressView_->setImageName("course-trainProgress-greenBg");
  progressView_->setStartAngle(50);
  progressView_->setEndAngle(230);
  progressView_->setThicknessRatio(0.227);
  // Drawn over a full hoop: the ring covers the share its figure says.
  progressView_->setReadsAsShare(true);

  labelProgress_ = label(numberFrame(), kNumberFontSize, plat::Color::whiteColor());
  labelProgress_->setTextAlignment(plat::TextAlignment::Center);
  labelProgressP_ =
      label({{0, numberFrame().y() + 8}, {kSignWidth, kNumberHeight - 8}}, 16, plat::Color::whiteColor());
  labelProgressP_->setText("%");
  allProgress_ = label({{ring.x(), numberFrame().maxY()}, {kRingSide, 20}}, 12, plat::Color::whiteColor());
  allProgress_->setTextAlignment(plat::TextAlignment::Center);
  allProgress_->setText(localStringByKey("ls_total_progress"));

  const plat::Image cup = imageFrombundle("course-trainProgress-cup");
  imageViewQualiedMid_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {cup.width(), cup.height()}});
  imageViewQualiedMid_->setImage(cup);
  imageViewQualiedMid_->setCenter({imageViewMiddle_->center().x, imageViewMiddle_->center().y + 4});
  // Stays hidden until a fill finds the training passed.
  imageViewQualiedMid_->setHidden(true);

  const plat::Image notQualified = imageFrombundle("course-trainProgress-notQualified");
  imageViewQualified_ = std::make_shared<plat::ImageView>(plat::Rect{
      {(width - 100) / 2, kTopHeight - kBadgeBand}, {notQualified.width(), notQualified.height()}});
  imageViewQualified_->setImage(notQualified.stretchableImage(static_cast<int>(notQualified.width() / 2),
                                                              static_cast<int>(notQualified.height() / 2)));
  labQualified_ =
      label({{(width - 100) / 2, kTopHeight - kBadgeBand}, {100, 20}}, 12, plat::Color::whiteColor());
  labQualified_->setTextAlignment(plat::TextAlignment::Center);

  const double rowY = kTopHeight + 10;
  hoursTitle_ = label({{15, rowY}, {width / 2 - 15, 16}}, 12, kCaptionGrey);
  hoursTitle_->setText(localStringByKey("ls_learned_total_hours"));
  labHaveLearnedHour_ = label({{15, rowY + 20}, {60, 24}}, 18, plat::Color::rgb255(0x15, 0x8C, 0xDB));
  labTotalHour_ = label({{80, rowY + 20}, {60, 24}}, 18, plat::Color::rgb255(0x81, 0x81, 0x81));
  imageViewVertical_ = std::make_shared<plat::ImageView>(plat::Rect{{width / 2, rowY}, {0.5, 44}});
  imageViewVertical_->setImage(imageFrombundle("course-trainProgress-timeLine-up"));
  labLeft_ = label({{width / 2 + 15, rowY}, {width / 2 - 30, 16}}, 12, kCaptionGrey);
  // The days stand on the white row under the top area, beside the learned hours: white would
  // hide them, so they take the learned hours' blue. The qualified text stays white on its badge.
  labDayNum_ = label({{width / 2 + 15, rowY + 20}, {60, 24}}, 18, plat::Color::rgb255(0x15, 0x8C, 0xDB));
  labQualified_->setTextColor(plat::Color::whiteColor());
  labDay_ = label({{width / 2 + 80, rowY + 20}, {40, 24}}, 12, kCaptionGrey);
  labDay_->setText(localStringByKey("ls_day"));

  // Order matters, since later subviews are drawn over earlier ones: the arc over the hoop, the
  // number over both, and the badge text over its image.
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           imageViewMiddle_, progressView_, labelProgress_, labelProgressP_, allProgress_,
           imageViewQualiedMid_, imageViewQualified_, labQualified_})
    viewTop_->addSubview(part);
  contentView()->addSubview(viewTop_);
  for (const plat::ViewPtr& part :
       std::initializer_list<plat::ViewPtr>{hoursTitle_, labHaveLearnedHour_, labTotalHour_,
                                            imageViewVertical_, labLeft_, labDayNum_, labDay_})
    contentView()->addSubview(part);
}

// Divides required, optional and exam hours by the training's hours and drops the fraction, so
// 39.9 of 40 hours reads 99 and 100 appears only once the hours are met. Surplus hours go past
// 100: 50 of 40 gives 125. A total under 0.1 gives 0, which also keeps the division away from
// zero.
double TrainingProgressCountCell::percentageOf(const CourseProgressEntity& progress) {
  const float learned = static_cast<float>(progress.UserRequiredHour().doubleValue()) +
                        static_cast<float>(progress.UserOptionalHour().doubleValue()) +
                        static_cast<float>(progress.UserExamHour().doubleValue());
  const float total = static_cast<float>(progress.TrainHour().doubleValue());
  if (total < 0.1f) return 0;
  return std::trunc(static_cast<double>(learned / total * 100));
}

// Without a response or its data the cell keeps whatever it showed before.
void TrainingProgressCountCell::fillData(const std::shared_ptr<CourseProgressResponse>& response,
                                         plat::IndexPath) {
  const auto progress = response ? response->Data() : nullptr;
  if (!progress) return;
  // Undoes what an earlier fill with a passed training hid or showed, as the same cell can be
  // filled again.
  labelProgress_->setHidden(false);
  labelProgressP_->setHidden(false);
  allProgress_->setHidden(false);
  imageViewQualiedMid_->setHidden(true);

  // Passing is read from the record's own flag, not from the percentage, so a learner at 80
  // percent can get the cup and one at 100 can still see the number.
  const bool passed = progress->UserTrainPassed().boolValue();
  labQualified_->setText(localStringByKey(passed ? "ls_train_success" : "ls_train_failed"));

  // The same three figures that percentageOf adds up; change both together, or the hours shown and
  // the ring will disagree.
  const float learned = static_cast<float>(progress->UserRequiredHour().doubleValue()) +
                        static_cast<float>(progress->UserOptionalHour().doubleValue()) +
                        static_cast<float>(progress->UserExamHour().doubleValue());
  labHaveLearnedHour_->setText(ZUQFigures::hours(learned));
  const float total = static_cast<float>(progress->TrainHour().doubleValue());
  labTotalHour_->setText(ZUQFigures::hours(total));

  const double percentage = percentageOf(*progress);
  labelProgress_->setText(printed("%.0f", percentage));
  animateRing(percentage);
  placePercentSign(percentage);

  if (passed) {
    const plat::Image badge = imageFrombundle("course-trainProgress-Qualified");
    imageViewQualified_->setImage(
        badge.stretchableImage(static_cast<int>(badge.width() / 2), static_cast<int>(badge.height() / 2)));
    labelProgress_->setHidden(true);
    labelProgressP_->setHidden(true);
    allProgress_->setHidden(true);
    imageViewQualiedMid_->setHidden(false);
  }
  showDaysLeft(progress->EndTime());
}

// The first fill sweeps up from zero and stores its percentage. A later, higher one sweeps on from
// that stored figure, which is not updated: after a first fill of 20, a fill of 50 runs from 20 to
// 50.
void TrainingProgressCountCell::animateRing(double percentage) {
  if (!isStartAn_) {
    isStartAn_ = true;
    cacheProgress_ = percentage;
    ringSteps_.clear();
    if (percentage <= 0) {
      progressView_->setProgress(0);
      return;
    }
    scheduleSteps(0, percentage);
    return;
  }
  if (percentage > cacheProgress_) {
    ringSteps_.clear();
    scheduleSteps(std::trunc(cacheProgress_), percentage);
    return;
  }
  // Not higher than the first fill: the ring follows the number at once.
  ringSteps_.clear();
  progressView_->setProgress(percentage / 100);
}

// Takes about one step per percentage point, at least one and at most kMaxRingSteps. The end value
// must not be zero, because the delays are divided by it.
void TrainingProgressCountCell::scheduleSteps(double from, double to) {
  const int count = std::max(1, std::min(kMaxRingSteps, static_cast<int>(std::ceil(to - from))));
  const double step = (to - from) / count;
  // Held weakly, so a step that fires after the ring is gone does nothing.
  const std::weak_ptr<RingProgressView> ring = progressView_;
  for (int k = 0; k <= count; ++k) {
    // The last step uses the end value itself, so rounding in the step size cannot leave the ring
    // short.
    const double value = k == count ? to : from + k * step;
    // Delay follows the value, not the step's index, so a sweep from 20 to 50 begins at 0.4 of
    // kRingSeconds and ends at the full time.
    const auto delay =
        std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(value / to * kRingSeconds));
    ringSteps_.push_back(plat::DispatchQueue::main()->schedule(delay, [ring, value] {
      if (const auto view = ring.lock()) view->setProgress(value / 100);
    }));
  }
}

// Moves the sign right as the number gains digits: 30 points from the number's centre for one
// digit, 44 for two, 56 for three. Starting from a fresh numberFrame keeps the 2-point shift from
// adding up over repeated fills.
void TrainingProgressCountCell::placePercentSign(double percentage) {
  plat::Rect number = numberFrame();
  double offset = 30;
  if (percentage >= 100) {
    number.origin.x -= 2;
    offset = 56;
  } else if (percentage >= 10) {
    offset = 44;
  }
  labelProgress_->setFrame(number);
  labelProgressP_->setCenter({labelProgress_->center().x + offset, labelProgressP_->center().y});
}

// An end time that cannot be parsed leaves the previous texts standing. From 2 to 100 the count
// itself is shown, and 101 or more reads "100+".
void TrainingProgressCountCell::showDaysLeft(const std::string& endTime) {
  const auto end = RZPubFunction::getLongTimeStr(endTime);
  if (!end) return;
  const auto days = static_cast<std::int32_t>(RZPubFunction::getDayFromDate(plat::Date::now(), *end));
  labDayNum_->setTextAlignment(plat::TextAlignment::Center);
  const char* left = "ls_train_left";
  bool showNumber = true;
  if (days > 100) {
    labDayNum_->setText("100+");
  } else if (days >= 2) {
    labDayNum_->setText(std::to_string(days));
  } else {
    // One day, none or a negative count is told in words alone, so the number and its unit are
    // both hidden.
    showNumber = false;
    left = days == 1 ? "ls_train_end_tomorrow" : days == 0 ? "ls_train_end_today" : "ls_train_over";
  }
  labLeft_->setText(localStringByKey(left));
  labDayNum_->setHidden(!showNumber);
  labDay_->setHidden(!showNumber);
}
