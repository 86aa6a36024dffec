/*
 * Lays out one timeline row once in the constructor and refills it through fillData for each
 * resource it shows. isFinished is the single decision behind the dot, the state text, the date
 * caption and the medal picture, so these always agree. Because cells are reused, fillData sets
 * every one of those parts on each call, including the hidden flags.
 */
#include "elearning/course/screens/StudyRecordTableViewCell.h"

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kLineX = 25;
const plat::Color kGreyText = plat::Color::rgb255(0x8F, 0x8F, 0x8F);

// The caps are half the image size, cut to whole numbers: an image 21 wide gets a left cap of 10,
// so stretching happens in the middle and the edges keep their shape.
plat::Image stretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

std::shared_ptr<plat::Label> label(plat::Rect frame, double size, plat::Color colour) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setFont(plat::Font::systemFont(size));
  made->setTextColor(colour);
  return made;
}

}  // namespace

StudyRecordTableViewCell::StudyRecordTableViewCell(std::string reuseIdentifier)
    : plat::TableViewCell(Style::Default, std::move(reuseIdentifier)) {
  // The medal and the bottom rule are placed from the width at construction: with 320 the medal
  // spans 277 to 300, leaving 20 at the right.
  const double width = frame().size.width;
  imageVertical_ = std::make_shared<plat::ImageView>(plat::Rect{{kLineX, 0}, {1, kHeight}});
  imageVertical_->setBackgroundColor(plat::Color::lightGrayColor());
  const plat::Image dot = imageFrombundle("recordFinished");
  // Centres the dot on the line, whose middle is at 25.5: a dot 11 wide starts at 20 and ends at
  // 31.
  imageStatu_ = std::make_shared<plat::ImageView>(
      plat::Rect{{kLineX + 0.5 - dot.width() / 2, 13}, {dot.width(), dot.height()}});
  titleLab_ = label({{40, 13}, {270, 16}}, 15, plat::Color::rgb255(0x4B, 0x4B, 0x4B));
  statuLab_ = label({{40, 43}, {100, 12}}, 12, kGreyText);
  dateLab_ = label({{140, 43}, {160, 18}}, 12, kGreyText);
  dateLab_->setTextAlignment(plat::TextAlignment::Right);
  imageHuiZhang_ = std::make_shared<plat::ImageView>(plat::Rect{{width - 43, 8}, {23, 23}});
  imageHuiZhang_->layer().setCornerRadius(5);
  imageHuiZhang_->layer().setMasksToBounds(true);
  imageSpec_ = std::make_shared<plat::View>(plat::Rect{{26, 61.5}, {width - 17, 0.5}});
  imageSpec_->setBackgroundColor(plat::Color::rgb255(0x99, 0x99, 0x99));
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           imageVertical_, imageStatu_, titleLab_, statuLab_, dateLab_, imageHuiZhang_, imageSpec_})
    contentView()->addSubview(part);
}

bool StudyRecordTableViewCell::isFinished(const StudyResourceRecordEntity& resource) {
  const auto medal = resource.MedalHistory();
  // A medal decides alone: with any state other than 1 the resource is unfinished, even if its
  // study state is 3.
  if (medal) return medal->AuthState().integerValue() == 1;
  // A resource without a medal is finished by its study state, as the course home reads it:
  // otherwise a record at 100% lists every resource as unfinished.
  return resource.Status().integerValue() == kStatusFinished;
}

void StudyRecordTableViewCell::fillData(const StudyResourceRecordEntity& resource) {
  const bool finished = isFinished(resource);
  const auto medal = resource.MedalHistory();
  imageStatu_->setImage(stretched(finished ? "recordFinished" : "recordNotFinished"));
  titleLab_->setText(resource.Title());
  statuLab_->setText(localStringByKey(finished ? "ls_finished" : "ls_my_study_undone"));

  const std::string lastView = resource.LastViewTime();
  std::string when = lastView;
  bool shown = true;
  if (finished) {
    const std::string medalDate = medal ? medal->MedalDate() : std::string();
    // A finished resource is dated by its medal; an empty or no-date medal value leaves the last
    // study time in place.
    if (!medalDate.empty() && medalDate != kNoDate) when = medalDate;
  } else {
    // An unfinished resource shows its date only when the raw time has no '-', is not the no-date
    // value, and study has begun (state not 1).
    shown = lastView.find('-') == std::string::npos && lastView != kNoDate &&
            resource.Status().integerValue() != 1;
  }
  // A date that cannot be read is no date: showing today instead would be a plainly wrong date.
  const auto date = when == kNoDate ? std::nullopt : course_screens::serverTimeText(when);
  dateLab_->setText(
      date ? localStringByKey(finished ? "ls_record_finished_at" : "ls_record_last_studied_at") + *date
           : std::string());
  dateLab_->setHidden(!shown || !date);

  imageHuiZhang_->setHidden(!medal);
  imageHuiZhang_->setImage(
      imageFrombundle(finished ? "ic_course_catalog_medal_yes" : "ic_course_catalog_medal_no"));
}
