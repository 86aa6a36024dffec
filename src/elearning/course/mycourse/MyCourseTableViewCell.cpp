/*
 * Builds one course row in code and fills it from a CourseEntity. The factory makes the cell,
 * whose constructor lays out the views once at fixed places, and then wires the taps, which need a
 * shared pointer to the finished cell. Each fillData call rewrites the bar, marks, hours and date,
 * and stores the id and name that a tap on the bar sends on. The place within the target comes
 * separately through setPlace, and a tap on the picture sends that. Both taps go to a weakly held
 * delegate and do nothing once it is gone.
 */
#include "elearning/course/mycourse/MyCourseTableViewCell.h"

#include <cmath>

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kInset = 7;
constexpr double kImageHeight = 100;
constexpr double kTrackHeight = 15;
constexpr const char* kNoDate = "/Date(43200000)/";

const plat::Color kGrey95 = plat::Color::rgb255(0x8F, 0x8F, 0x8F);

// Common start for the row's labels. The clear background lets the white card, or the picture of a
// mark, show through behind the text.
std::shared_ptr<plat::Label> label(plat::Rect frame, double fontSize, plat::Color color) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setFont(plat::Font::systemFont(fontSize));
  made->setTextColor(color);
  made->setBackgroundColor(plat::Color::clearColor());
  return made;
}

}  // namespace

std::shared_ptr<MyCourseTableViewCell> MyCourseTableViewCell::create() {
  auto cell = std::make_shared<MyCourseTableViewCell>();
  // The handlers hold the cell weakly, so the recognizers do not keep it alive. No such pointer
  // can be had inside the constructor, so a cell made without create has no taps.
  const std::weak_ptr<MyCourseTableViewCell> weakCell = cell;
  // The fill lies over the track as its sibling, not its child, so each has its own recognizer: a
  // tap on the learned part would otherwise miss the track's.
  for (const plat::ViewPtr& bar :
       std::initializer_list<plat::ViewPtr>{cell->viewStudyProgressBack_, cell->viewStudyProgress_}) {
    bar->setUserInteractionEnabled(true);
    bar->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weakCell](plat::GestureRecognizer&) {
          if (const auto me = weakCell.lock()) me->goToStudyRecordView();
        }));
  }
  cell->imageViewCourse_->setUserInteractionEnabled(true);
  cell->imageViewCourse_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weakCell](plat::GestureRecognizer&) {
        if (const auto me = weakCell.lock()) me->startStudyTap();
      }));
  return cell;
}

MyCourseTableViewCell::MyCourseTableViewCell() : plat::TableViewCell(Style::Default, kReuseIdentifier) {
  // Read from the screen once, here: a width of 320 gives a card of 306, with 7 left free on
  // either side.
  const double width = plat::Screen::main().bounds().size.width - 2 * kInset;
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(plat::Color::clearColor());

  // The card takes 144 of the row's 149, which leaves a gap of 5 before the next row.
  viewCellContent_ = std::make_shared<plat::View>(plat::Rect{{kInset, 0}, {width, kHeight - 5}});
  imageViewBg_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, viewCellContent_->frame().size});
  imageViewBg_->setBackgroundColor(plat::Color::whiteColor());
  const double imageWidth = 160;
  imageViewCourse_ = std::make_shared<plat::ImageView>(plat::Rect{{8, 8}, {imageWidth, kImageHeight}});
  imageViewCourse_->setBackgroundColor(plat::Color::rgb255(0xFF, 0xFF, 0x00));
  // The mask belongs to the picture: a tap on it is a tap on the course's picture.
  auto mask = std::make_shared<plat::ImageView>(plat::Rect{{0, kImageHeight - 20}, {imageWidth, 20}});
  mask->setImage(imageFrombundle("courseList_mask"));
  imageViewCourse_->addSubview(mask);

  // Texts start at x 180, past the picture's right edge at 168. The width less 190 keeps 10 free
  // at the card's right, so a card of 306 gives the name 116.
  courseNameLab_ = label({{180, 10}, {width - 190, 36}}, 15, plat::Color::blackColor());
  courseNameLab_->setNumberOfLines(2);
  hoursNumLab_ = label({{180, 60}, {120, 12}}, 12, kGrey95);
  lastStudyTimeLab_ = label({{180, 80}, {width - 190, 12}}, 12, kGrey95);
  lastStudyTimeLab_->setText(localStringByKey("ls_last_study_time"));
  lastStudyResLab_ = label({{180, 96}, {width - 190, 12}}, 12, kGrey95);
  lastStudyResLab_->setHidden(true);

  // The mark ends 17 inside the picture: 8 + 160 - 17 - 44 puts it at x 107, so it ends at 151
  // where the picture ends at 168.
  imageViewCompleted_ =
      std::make_shared<plat::ImageView>(plat::Rect{{8 + imageWidth - 17 - 44, 12}, {44, 17}});
  imageViewCompleted_->layer().setCornerRadius(9);
  imageViewCompleted_->layer().setMasksToBounds(true);
  imageViewCompleted_->setImage(imageFrombundle("finished"));
  isCompletedLab_ = label(imageViewCompleted_->frame(), 11, plat::Color::whiteColor());
  isCompletedLab_->setTextAlignment(plat::TextAlignment::Center);
  isCompletedLab_->setText(localStringByKey("ls_finished"));

  // Made hidden; fillData changes this mark's picture and words but not whether it shows.
  imageViewXuanXuOrBiXu_ = std::make_shared<plat::ImageView>(plat::Rect{{8, 12}, {36, 17}});
  imageViewXuanXuOrBiXu_->setHidden(true);
  xuanXuOrBiXuBg_ = std::make_shared<plat::ImageView>(imageViewXuanXuOrBiXu_->frame());
  xuanXuOrBiXuBg_->setHidden(true);
  labelXuanXuOrBiXu_ = label(imageViewXuanXuOrBiXu_->frame(), 11, plat::Color::whiteColor());
  labelXuanXuOrBiXu_->setTextAlignment(plat::TextAlignment::Center);
  labelXuanXuOrBiXu_->setHidden(true);

  viewStudyProgressBack_ =
      std::make_shared<plat::ImageView>(plat::Rect{{8, 8 + kImageHeight + 10}, {imageWidth, kTrackHeight}});
  viewStudyProgressBack_->setImage(imageFrombundle("progress_yellowBg"));
  // Starts at the track's origin with no width; fillData later changes the width alone.
  viewStudyProgress_ = std::make_shared<plat::ImageView>(
      plat::Rect{viewStudyProgressBack_->frame().origin, {0, kTrackHeight}});
  viewStudyProgress_->setImage(imageFrombundle("progress_yellow_circle"));
  viewStudyProgress_->setClipsToBounds(true);
  progressLab_ = label({{8 + imageWidth + 5, viewStudyProgressBack_->frame().y()}, {50, kTrackHeight}}, 12,
                       plat::Color::rgb255(0x77, 0x77, 0x77));
  progressLab_->setText("100%");

  // Order is depth here: later parts are drawn over earlier ones, so the marks must follow the
  // picture, the words their marks, and the fill its track.
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           imageViewBg_, imageViewCourse_, courseNameLab_, hoursNumLab_, lastStudyTimeLab_, lastStudyResLab_,
           imageViewCompleted_, isCompletedLab_, xuanXuOrBiXuBg_, imageViewXuanXuOrBiXu_, labelXuanXuOrBiXu_,
           viewStudyProgressBack_, viewStudyProgress_, progressLab_})
    viewCellContent_->addSubview(part);
  contentView()->addSubview(viewCellContent_);
}

// Leaves the place and the delegate as they were, so whoever reuses a cell for another row has to
// call setPlace again as well.
void MyCourseTableViewCell::fillData(const CourseEntity& course) {
  const float userHour = static_cast<float>(course.UserHour().doubleValue());
  const float courseHour = static_cast<float>(course.CourseHour().doubleValue());
  // These are floats, so zero asked hours give infinity or NaN instead of a trap, and the check
  // below turns both into 0.
  float ratio = userHour / courseHour;
  // No hours asked: the share is nothing, also when some were learned.
  if (!std::isfinite(ratio)) ratio = 0;

  plat::Rect fill = viewStudyProgress_->frame();
  // With 6 of 8 hours the ratio is 0.75 and the fill takes 120 of the track's 160.
  fill.size.width = ratio * viewStudyProgressBack_->frame().size.width;
  viewStudyProgress_->setFrame(fill);
  // Hours that match exactly take the plain fill, others the one with the circle. Zero of zero is
  // a match too.
  const plat::Image fillImage =
      imageFrombundle(userHour == courseHour ? "progress_yellow" : "progress_yellow_circle");
  // Caps of half the picture keep its ends in shape while the middle stretches to the bar's width.
  viewStudyProgress_->setImage(fillImage.stretchableImage(static_cast<int>(fillImage.width() / 2),
                                                          static_cast<int>(fillImage.height() / 2)));
  // The cast drops the fraction: 2 of 3 hours show 66%, not 67%. A course of less than 0.01 hours
  // shows 0%.
  const long long percent = courseHour < 0.01f ? 0 : static_cast<long long>(ratio * 100);
  progressLab_->setText(ZUQTypedFormat::format("%d%%", {percent}));

  // The tag and courseId_ carry the same id, one as a number on the view, the other as the text
  // the delegate takes.
  setTag(static_cast<long>(course.Id().integerValue()));
  courseId_ = std::to_string(course.Id().integerValue());
  courseName_ = course.Name();

  const bool required = course.CourseType().integerValue() == 0;
  imageViewXuanXuOrBiXu_->setImage(imageFrombundle(required ? "biXiu" : "xuanXiu"));
  labelXuanXuOrBiXu_->setText(required ? localStringByKey("ls_obligatory") : localStringByKey("Elective"));

  // The limit just under 1 leaves room for rounding in the float division: 0.99995 counts as
  // finished, 0.999 as learning.
  const bool finished = ratio >= kFinishedRatio;
  imageViewCompleted_->setImage(imageFrombundle(finished ? "finished" : "learning"));
  isCompletedLab_->setText(localStringByKey(finished ? "ls_finished" : "ls_learning"));

  // An empty logo address becomes "1", so the loader still gets a text, with the default picture
  // beside it.
  const std::string logo = course.LogoUrl().empty() ? "1" : course.LogoUrl();
  GET(imageViewCourse_, logo, imageFrombundle("Elearning_default_course"), 1);

  const std::string lastLearn = course.LastLearnTime();
  if (course.CourseHaveMedal().boolValue() && course.AuthState().integerValue() == 1)
    lastStudyTimeLab_->setText(ZUQTypedFormat::format(
        localStringByKey("ls_finish_time_a"), {RZPubFunction::getTimeStr(course.MedalDate(), "yyyy-MM-dd")}));
  else
    lastStudyTimeLab_->setText(ZUQTypedFormat::format(localStringByKey("ls_last_study_time_a"),
                                                      {RZPubFunction::getTimeStr(lastLearn, "yyyy-MM-dd")}));
  // Hidden when the last study time is empty, equals kNoDate or has a minus in it, as "/Date(-5)/"
  // has. Set on each fill, since a reused cell keeps the former row's state.
  lastStudyTimeLab_->setHidden(lastLearn.empty() || lastLearn == kNoDate ||
                               lastLearn.find('-') != std::string::npos);

  const char* totalKey =
      course_screens::isWholeHour(courseHour) ? "ls_0totally_periods" : "ls_1totally_periods";
  // The total is put into words first and then goes whole into the learned text as its second
  // argument.
  const std::string total =
      ZUQTypedFormat::format(localStringByKey(totalKey), {ZUQFigures::hours(courseHour)});
  hoursNumLab_->setText(ZUQTypedFormat::format(localStringByKey("ls_1num_periods_learned_a"),
                                               {ZUQFigures::hours(userHour), total}));
  hoursNumLab_->setTextColor(SkinManage::shareInstance()->colorScheme().trainLearningWordColor);
}

void MyCourseTableViewCell::goToStudyRecordView() {
  if (const auto delegate = delegate_.lock())
    delegate->goToStudyRecordViewWithCourseId(courseId_, courseName_);
}

void MyCourseTableViewCell::startStudyTap() {
  // A row not yet placed in a target has no course to start from.
  if (courseNumber_ < 1) return;
  if (const auto delegate = delegate_.lock()) delegate->startStudyTap(targetId_, courseNumber_);
}
