/*
 * Builds the course row in code and registers the builder under a nib name, so that cells are made
 * through the nib registry. registerNib has to run before cellWithReuseIdentifier can find
 * anything. Each new cell gets its subviews, then its skin colours in awakeFromNib, and showCourse
 * later fills it from a course object.
 */
#include "elearning/catalogue/screens/SingeCourseTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/TextFormat.h"

namespace {

constexpr double kWidth = 320;
const plat::Color kCountColor = plat::Color::rgb255(0x81, 0x81, 0x81);

}  // namespace

SingeCourseTableViewCell::SingeCourseTableViewCell()
    : plat::TableViewCell(plat::TableViewCell::Style::Default, kReuseIdentifier) {
  setFrame({{0, 0}, {kWidth, kHeight}});
}

// The identifier is ignored: every call loads by kNibName, whose builder returns a single object,
// the cell.
std::shared_ptr<SingeCourseTableViewCell> SingeCourseTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<SingeCourseTableViewCell>(kNibName);
}

void SingeCourseTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<SingeCourseTableViewCell>();
    const auto content = cell->contentView();
    // The text column starts at 146, past the picture (10 + 126) and a gap of 10. With 320 - 156 =
    // 164 it ends at 310, leaving 10 at the right.
    const double right = kWidth - 156;
    cell->courseImage_ = catalogue::addRowImage(content, {{10, 10}, {126, 84}});
    auto title = catalogue::addRowLabel(content, {{146, 10}, {right, 20}}, 16, plat::Color::blackColor());
    auto desc = catalogue::addRowLabel(content, {{146, 32}, {right, 36}}, 13, plat::Color::grayColor());
    desc->setNumberOfLines(2);
    auto users = catalogue::addRowLabel(content, {{146, 76}, {80, 16}}, 11, kCountColor);
    auto hours = catalogue::addRowLabel(content, {{231, 76}, {85, 16}}, 11, kCountColor);
    // The learner count is left out because it has a fixed slot, 146 to 226, with the hours
    // starting at 231; the others grow with the row.
    for (const auto& label : {title, desc, hours})
      label->setAutoresizingMask(plat::kFlexibleWidth);
    cell->courseTitle_ = title;
    cell->courseDesc_ = desc;
    cell->learnCountLabel_ = users;
    cell->totalHourLabel_ = hours;
    // Called by hand since no real nib is loaded, and only after the labels are stored, because it
    // reads them to colour them.
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}

// The learner count keeps kCountColor; the other three labels take the skin's colours over those
// given when they were built.
void SingeCourseTableViewCell::awakeFromNib() {
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  if (const auto title = courseTitle()) title->setTextColor(colours.elearningTableCellTitleColor);
  if (const auto desc = courseDesc()) desc->setTextColor(colours.elearningTableCellSubTitleColor);
  if (const auto hours = totalHourLabel()) hours->setTextColor(colours.elearningTableCellSubInfoColor);
}

// Needs a cell made by the registered builder, as the labels are used without a null check.
void SingeCourseTableViewCell::showCourse(const appfw::ActiveObject& course, double imageWidth) {
  const auto text = [&course](const char* key) {
    const plat::Value& value = course.value(key);
    return value.isNull() ? std::string() : value.stringValue();
  };
  const auto local = [](const char* key) { return CatalogueServices::localStringByKey(key); };
  // The picture view is replaced at each call, so the width can differ and a refilled cell does
  // not pile up pictures. The text stays at 146, so an imageWidth above 136 would run into it.
  if (const auto old = courseImage()) old->removeFromSuperview();
  auto image = catalogue::addRowImage(contentView(), {{10, 10}, {imageWidth, 84}});
  courseImage_ = image;
  catalogue::loadRowPicture(image, text("logo_url"), "Elearning_default_course");
  courseTitle()->setText(text("title"));
  learnCountLabel()->setText(plat::formatText(local("lk_num_learners"), {text("user_count")}));
  totalHourLabel()->setText(plat::formatText(local("lk_number_course_periods"), {text("total_hour")}));
  const std::string description = text("zuqdescription");
  courseDesc()->setText(description.empty() ? local("lk_no_desc") : description);
}
