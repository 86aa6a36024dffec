/*
 * Shows the head of the course page: the picture under a mask, a line with the hours studied, a
 * progress bar along the bottom and a continue button. The constructor lays out the parts,
 * create() adds the touch handling, and fillData redraws line, picture and bar from an entity.
 * Taps go out to the delegate. When the hours could not be loaded, showProgressNotLoaded takes
 * over the same line until the next fill restores it.
 */
#include "elearning/course/screens/CourseMainHeaderView.h"

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/base/Text.h"
#include "platform/ui/FailureSaidInPlace.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PictureSources.h"

namespace {

// The layout's places: the line and the button sit above the bar at the bottom left and right.
constexpr double kLineInset = 15;
constexpr double kLineHeight = 20;
constexpr double kButtonSize = 44;

// Caps of half the width and height keep the corners of the picture unchanged and stretch just its
// middle.
plat::Image stretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

}  // namespace

CourseMainHeaderView::CourseMainHeaderView(plat::Rect frame) : plat::View(frame) {
  const double width = frame.size.width;
  const double height = frame.size.height;
  imageViewCourse_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, height}});
  imageViewMask_ =
      std::make_shared<plat::ImageView>(plat::Rect{{0, height - kMaskHeight}, {width, kMaskHeight}});
  // The line ends where the button begins: in a frame 320 wide it runs from 15 for 246 points, to
  // 261, and the button's left edge is 320 - 15 - 44 = 261.
  const plat::Rect lineFrame{{kLineInset, height - kBarHeight - 8 - kLineHeight},
                             {width - 2 * kLineInset - kButtonSize, kLineHeight}};
  progressLB_ = std::make_shared<plat::Label>(lineFrame);
  progressLB_->setTextColor(plat::Color::whiteColor());
  progressLB_->setFont(plat::Font::systemFont(14));
  // Kept because showProgressNotLoaded centres this label, and drawProgressLine has to put the
  // alignment back.
  progressAlignment_ = progressLB_->textAlignment();
  labNIYIWC_ = std::make_shared<plat::Label>(lineFrame);
  labCurrentProgress_ = std::make_shared<plat::Label>(lineFrame);
  labTotalProgress_ = std::make_shared<plat::Label>(lineFrame);
  labProgress2_ = std::make_shared<plat::Label>(lineFrame);
  imageViewXuanXiuOrBiXiu_ =
      std::make_shared<plat::ImageView>(plat::Rect{{kLineInset, kLineInset}, {30, 16}});
  btnContinyeStudy_ = std::make_shared<plat::Button>(plat::Rect{
      {width - kLineInset - kButtonSize, height - kBarHeight - 4 - kButtonSize}, {kButtonSize, kButtonSize}});
  btnContinyeStudy_->setImage(imageFrombundle("course_header_continue"));

  // The order sets what covers what: the mask lies over the course picture, and the hours line and
  // the button come last, above both.
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           imageViewCourse_, imageViewMask_, labNIYIWC_, labCurrentProgress_, labTotalProgress_,
           labProgress2_, imageViewXuanXiuOrBiXiu_, progressLB_, btnContinyeStudy_})
    addSubview(part);

  // The layout's own set-up.
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  labCurrentProgress_->setTextColor(colors.courseMainHeaderCurrentProgressColor);
  labTotalProgress_->setTextColor(plat::Color::whiteColor());
  for (const auto& hidden : {labNIYIWC_, labCurrentProgress_, labTotalProgress_, labProgress2_})
    hidden->setHidden(true);
  imageViewXuanXiuOrBiXiu_->setHidden(true);
  labNIYIWC_->setText(localStringByKey("ls_you_had_finish"));
  labProgress2_->setText(localStringByKey("lk_course_periods"));
}

// The handlers need a weak pointer to the header, which cannot be had inside the constructor, so a
// header made without create() does not react to taps. The pointer is weak because the header owns
// the button and the label that hold the handlers; a strong one would form a cycle and keep the
// header alive for good.
std::shared_ptr<CourseMainHeaderView> CourseMainHeaderView::create(plat::Rect frame) {
  auto header = std::make_shared<CourseMainHeaderView>(frame);
  std::weak_ptr<CourseMainHeaderView> weakHeader = header;
  header->btnContinyeStudy_->addTarget(
      [weakHeader](plat::Control& sender) {
        auto* button = dynamic_cast<plat::Button*>(&sender);
        if (const auto me = weakHeader.lock(); me && button) me->continueBtnPress(*button);
      },
      plat::kTouchUpInside);
  header->progressLB_->setUserInteractionEnabled(true);
  header->progressLB_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weakHeader](plat::GestureRecognizer&) {
        if (const auto me = weakHeader.lock()) me->hoursLineTap();
      }));
  return header;
}

// The whole line takes the tap, not just the link words. The delegate is asked the same question
// as when the line is drawn, so without the link a tap does nothing.
void CourseMainHeaderView::hoursLineTap() {
  if (const auto delegate = deledate(); delegate && delegate->answersStudyRecord())
    delegate->courseMainHeaderViewStudyRecord(*this);
}

// A null entity leaves everything as it was drawn before. Calling this again for another course is
// fine, since the picture and bar views are made once and then reused.
void CourseMainHeaderView::fillData(const std::shared_ptr<CourseEntity>& entity) {
  if (!entity) return;
  const double userHour = entity->UserHour().doubleValue();
  const double courseHour = entity->CourseHour().doubleValue();
  drawProgressLine(userHour, courseHour);

  // Type 0 gets the required mark; every other value gets the optional one.
  imageViewXuanXiuOrBiXiu_->setImage(imageFrombundle(
      entity->CourseType().integerValue() == 0 ? "course-main-requied" : "course-main-optional"));

  const plat::Rect whole{{0, 0}, frame().size};
  if (!courseImage_) {
    courseImage_ = std::make_shared<plat::ImageView>(whole);
    imageViewCourse_->addSubview(courseImage_);
  }
  // Set at each fill, so the picture follows a header whose size has changed since the last one.
  courseImage_->setFrame(whole);
  const plat::Image placeholder = imageFrombundle("Elearning_default_course");
  const std::string logo = entity->LogoUrl();
  // With no logo address there is nothing to request, so the placeholder is shown directly.
  if (logo.empty())
    plat::PictureSources::showPlaceholder(*courseImage_, placeholder);
  else
    GET(courseImage_, logo, placeholder, 1);

  drawProgressBar(userHour, courseHour);

  imageViewMask_->setFrame({{0, frame().size.height - kMaskHeight}, {frame().size.width, kMaskHeight}});
  imageViewMask_->setImage(stretched("course-detail-mask"));
}

void CourseMainHeaderView::drawProgressLine(double userHour, double courseHour) {
  // Kept apart from the line so that the same text can be found in it again and coloured.
  const std::string user = course_screens::hourText(userHour);
  std::string line = localStringByKey("ls_you_had_finish") + " " + user + " /" +
                     course_screens::hourText(courseHour) + " " + localStringByKey("lk_course_periods");
  // The line leads on to where the hours come from.
  if (const auto delegate = deledate(); delegate && delegate->answersStudyRecord())
    line += std::string("    ") + kStudyRecordLink;
  plat::TextAttributes base;
  base.font = progressLB_->font();
  base.foregroundColor = progressLB_->textColor();
  plat::AttributedString text(line, base);
  // If hourText gives "3" and "10", the line reads "3 /10" between the two localized phrases, and
  // just the 3 takes the progress colour. The length is counted in UTF-16 units rather than bytes,
  // which matters once a text holds characters outside ASCII.
  if (const auto at = plat::text::find(line, user); at != plat::text::npos)
    text.addColor({at, plat::text::utf16Length(user)},
                  SkinManage::shareInstance()->colorScheme().courseMainHeaderCurrentProgressColor);
  progressLB_->setTextAlignment(progressAlignment_);
  progressLB_->setAttributedText(text);
  // Ends the failure notice that showProgressNotLoaded may have started on this label.
  plat::FailureSaidInPlace::stopSaying(*progressLB_);
}

// Changes the hours line alone; the picture and the bar keep what they last showed. The next
// drawProgressLine undoes the centring, the text and the notice.
void CourseMainHeaderView::showProgressNotLoaded() {
  progressLB_->setTextAlignment(plat::TextAlignment::Center);
  progressLB_->setText(kProgressNotLoaded);
  plat::FailureSaidInPlace::say(progressLB_);
}

void CourseMainHeaderView::drawProgressBar(double userHour, double courseHour) {
  // The hours are cut to a whole number first: 0.9 becomes 0 and returns, 1.5 becomes 1 and goes
  // on. This also keeps a zero away from the division below. On return, a bar drawn earlier stays
  // as it is.
  if (static_cast<long long>(courseHour) < 1) return;
  const double width = frame().size.width;
  const double top = frame().size.height - kBarHeight;
  // The track has to exist before the filled part, which is its child and is therefore placed from
  // the track's own corner.
  if (!viewRealProgressBack_) {
    viewRealProgressBack_ = std::make_shared<plat::ImageView>();
    viewRealProgressBack_->setImage(stretched("progress_yellowBg"));
    viewRealProgressBack_->setUserInteractionEnabled(true);
    addSubview(viewRealProgressBack_);
  }
  viewRealProgressBack_->setFrame({{0, top}, {width, kBarHeight}});
  if (!viewRealProgress_) {
    viewRealProgress_ = std::make_shared<plat::ImageView>();
    viewRealProgress_->setImage(stretched("progress_yellow"));
    viewRealProgressBack_->addSubview(viewRealProgress_);
  }
  // 5 of 20 hours give 0.25, so a header 320 wide gets a filled part of 80.
  const double share = userHour / courseHour;
  viewRealProgress_->setFrame({{0, 0}, {width * share, kBarHeight}});
}

// Without a delegate the press has no effect.
void CourseMainHeaderView::continueBtnPress(plat::Button& button) {
  if (const auto delegate = deledate()) delegate->courseMainHeaderView(*this, button);
}
