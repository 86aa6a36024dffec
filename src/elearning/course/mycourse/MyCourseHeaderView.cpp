/*
 * Builds the hours strip from a fixed frame and fills in its two figures. The constructor places
 * all the parts inside viewContent_, which is the view's one direct child here. The captions are
 * set once, while the two figures stay without text until RefreshData_CourseProcess_TotalHour() is
 * called. All positions come from the frame given at construction, and the class does not lay
 * itself out again when the frame changes.
 */
#include "elearning/course/mycourse/MyCourseHeaderView.h"

#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"

// With w = 320 and h = 60 the clock sits at y 20, the left texts run from x 45 to 145, the divider
// stands at 160, the right texts run from 175 to 275 and the arrow starts at 295.
MyCourseHeaderView::MyCourseHeaderView(plat::Rect frame) : plat::View(frame) {
  const double w = frame.size.width;
  const double h = frame.size.height;
  setBackgroundColor(plat::Color::whiteColor());
  viewContent_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {w, h}});
  imageViewTimeProgress_ = std::make_shared<plat::ImageView>(plat::Rect{{15, (h - 20) / 2}, {20, 20}});
  imageViewTimeProgress_->setImage(imageFrombundle("course_header_time"));
  const plat::Color grey = plat::Color::rgb255(0x81, 0x81, 0x81);
  labCurrentCycle_ = std::make_shared<plat::Label>(plat::Rect{{45, 8}, {w / 2 - 60, 26}});
  labCurrentCycle_->setFont(plat::Font::systemFont(21));
  labCurrentCycle_->setTextColor(plat::Color::rgb255(0xDE, 0x73, 0x00));
  labCurrentCycleText_ = std::make_shared<plat::Label>(plat::Rect{{45, 34}, {w / 2 - 60, 14}});
  labCurrentCycleText_->setTextColor(grey);
  // Each number says what it counts: the hours earned, and those the train asks for.
  labCurrentCycleText_->setFont(plat::Font::systemFont(11));
  labCurrentCycleText_->setText(localStringByKey("ls_period_obtained"));
  labRequireCycle_ = std::make_shared<plat::Label>(plat::Rect{{w / 2 + 15, 8}, {w / 2 - 60, 26}});
  labRequireCycle_->setFont(plat::Font::systemFont(21));
  labRequireCycle_->setTextColor(plat::Color::rgb255(0x55, 0x55, 0x55));
  labRequireCycleText_ = std::make_shared<plat::Label>(plat::Rect{{w / 2 + 15, 34}, {w / 2 - 60, 14}});
  // Colour and font are read back from the first caption, so that one must be styled before this
  // point.
  labRequireCycleText_->setTextColor(labCurrentCycleText_->textColor());
  labRequireCycleText_->setFont(labCurrentCycleText_->font());
  labRequireCycleText_->setText(localStringByKey("ls_period_required"));
  imageViewArrow_ = std::make_shared<plat::ImageView>(plat::Rect{{w - 25, (h - 12) / 2}, {8, 12}});
  imageViewArrow_->setImage(imageFrombundle("course_header_arrow"));
  imageViewVerticalLine_ = std::make_shared<plat::ImageView>(plat::Rect{{w / 2, 8}, {0.5, h - 16}});
  imageViewVerticalLine_->setImage(imageFrombundle("course_header_vertical_line"));
  imageViewButtomLine_ = std::make_shared<plat::ImageView>(plat::Rect{{0, h - 0.5}, {w, 0.5}});
  imageViewButtomLine_->setImage(imageFrombundle("course_header_Buttom_line"));
  // The list type is spelled out because labels and image views have different pointer types, from
  // which no common element type could be deduced.
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           imageViewTimeProgress_, labCurrentCycle_, labCurrentCycleText_, labRequireCycle_,
           labRequireCycleText_, imageViewArrow_, imageViewVerticalLine_, imageViewButtomLine_})
    viewContent_->addSubview(part);
  addSubview(viewContent_);
}

// The required total comes first and the learner's own hours second, both as double, so swapped
// arguments would compile. A call with 40 and 7.5 shows "7.50" on the left and "40.0" on the
// right.
void MyCourseHeaderView::RefreshData_CourseProcess_TotalHour(double totalHour, double userHour) {
  labCurrentCycle_->setText(ZUQTypedFormat::format("%0.2f", {userHour}));
  labRequireCycle_->setText(ZUQTypedFormat::format("%0.1f", {totalHour}));
}
