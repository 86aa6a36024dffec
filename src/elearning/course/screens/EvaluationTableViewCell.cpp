/*
 * Builds a table row from an evaluation: the constructor places the fixed parts, fillData puts an
 * entry into them, and layoutSubviews sizes the parts that depend on the cell's width or the
 * comment's length. The stars are the exception, being a new view on each fill that is found again
 * by its tag. The row's height comes from a static measurement that needs no cell, so it and
 * layoutSubviews must keep using the same font size and width.
 */
#include "elearning/course/screens/EvaluationTableViewCell.h"

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

// The layout's places.
constexpr double kAvatar = 40;
constexpr double kLeft = 15;
constexpr double kTextX = 65;
constexpr double kCommentY = 60;

// The comment starts at x 65 and ends 5 short of the screen's right edge: on a screen 375 wide
// this gives 305.
double commentWidth() {
  return plat::Screen::main().bounds().size.width - EvaluationTableViewCell::kCommentInset;
}

}  // namespace

std::shared_ptr<EvaluationTableViewCell> EvaluationTableViewCell::cellWithReuseIdentifier(
    const std::string&) {
  return std::make_shared<EvaluationTableViewCell>();
}

EvaluationTableViewCell::EvaluationTableViewCell() : plat::TableViewCell(Style::Default, kReuseIdentifier) {
  userIcon_ = std::make_shared<plat::ImageView>(plat::Rect{{kLeft, kLeft}, {kAvatar, kAvatar}});
  userIcon_->layer().setCornerRadius(kAvatar / 2);
  userIcon_->layer().setMasksToBounds(true);
  userName_ = std::make_shared<plat::Label>(plat::Rect{{kTextX, 15}, {150, 18}});
  userName_->setFont(plat::Font::systemFont(14));
  evaluationView_ = std::make_shared<plat::View>(plat::Rect{{kTextX, 38}, {77, 12}});
  // The width stays 0 until layoutSubviews knows the cell's width.
  commentTime_ = std::make_shared<plat::Label>(plat::Rect{{kTextX + 150, 15}, {0, 18}});
  commentTime_->setFont(plat::Font::systemFont(12));
  commentTime_->setTextAlignment(plat::TextAlignment::Right);
  commentContent_ = std::make_shared<plat::Label>(plat::Rect{{kTextX, kCommentY}, {commentWidth(), 0}});
  commentContent_->setFont(plat::Font::systemFont(kCommentFontSize));
  commentContent_->setNumberOfLines(0);
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{userIcon_, userName_, evaluationView_,
                                                                        commentTime_, commentContent_})
    contentView()->addSubview(part);
}

// Null when the tag finds nothing or another kind of view. The star buttons carry tags 0 to 4, so
// kStarViewTag must stay clear of those.
std::shared_ptr<EvaluationView> EvaluationTableViewCell::starView() const {
  return std::dynamic_pointer_cast<EvaluationView>(contentView()->viewWithTag(kStarViewTag));
}

void EvaluationTableViewCell::fillData(const EvaluateItemEntity& entry) {
  // A reused cell must not keep the stars of the evaluation it showed before under the new ones.
  while (const auto old = contentView()->viewWithTag(kStarViewTag))
    old->removeFromSuperview();
  auto stars = EvaluationView::create(evaluationView_->frame(), 2, entry.star());
  stars->setTag(kStarViewTag);
  contentView()->addSubview(stars);

  plat::TextAttributes attributes;
  attributes.font = plat::Font::systemFont(kCommentFontSize);
  commentContent_->setAttributedText(plat::AttributedString(entry.content(), attributes));

  // When no time text comes back the label is emptied, so a reused cell does not keep the earlier
  // entry's time.
  commentTime_->setText(course_screens::serverTimeText(entry.create_time(), "yyyy-MM-dd HH:mm").value_or(""));

  const std::string name = entry.user_name();
  userName_->setText(name.empty() ? localStringByKey("ls_comment_unknown_user") : name);

  const std::string logo = entry.user_logo();
  GET(userIcon_, logo.empty() ? "1" : logo, imageFrombundle("userDefault.jpg"), 6);
  // The comment's frame keeps its earlier height until a layout pass measures the new text.
  setNeedsLayout();
}

// The inset covers the 60 above the comment and leaves 10 below it: a comment 34 high gives a row
// of 104.
double EvaluationTableViewCell::heightForComment(const std::string& content) {
  return plat::TextMetrics::boundingSize(content, plat::Font::systemFont(kCommentFontSize), commentWidth())
             .height +
         kCommentInset;
}

void EvaluationTableViewCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double width = bounds().size.width;
  // Takes what is left between the name's end at 215 and the right margin of 15: 145 in a cell 375
  // wide. Below 230 the width is held at 0 instead of going negative.
  commentTime_->setFrame({{kTextX + 150, 15}, {std::max(0.0, width - kTextX - 150 - kLeft), 18}});
  const double height =
      plat::TextMetrics::boundingSize(commentContent_->text(), commentContent_->font(), commentWidth())
          .height;
  commentContent_->setFrame({{kTextX, kCommentY}, {commentWidth(), height}});
}
