/*
 * Shows courses as table rows and turns taps and swipes into calls on a weakly held host. create
 * stores the courses and the display mode, then build makes the table and the empty view and
 * registers this view as the table's delegate. From then on the table asks numberOfRows,
 * heightForRow and cellForRow, which read courseArr_ directly. The swipe handler compares offsets
 * with lastPoint_, which build sets and reported swipes move.
 */
#include "elearning/catalogue/job/JobCourseView.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/TableViewCell.h"

namespace {

const plat::Color kBackground = plat::Color::rgb255(0xEE, 0xEE, 0xEE);
const plat::Color kRowBackground = plat::Color::rgb255(0xF7, 0xF7, 0xF7);
const plat::Color kTitleColor = plat::Color::rgb255(0x33, 0x33, 0x33);
const plat::Color kHintColor = plat::Color::rgb255(0x81, 0x81, 0x81);
const plat::Color kLineColor = plat::Color::rgb255(0xE1, 0xE1, 0xE1);
constexpr const char* kPlaceholder = "Elearning_default_course";
constexpr long long kImageOption = 1;

// Returns the label so that the caller can adjust it, as the two-line description does. The clear
// background lets the row's colour show through.
std::shared_ptr<plat::Label> addLabel(const plat::ViewPtr& parent, plat::Rect frame, double fontSize,
                                      const plat::Color& color, const std::string& text) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(plat::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(text);
  parent->addSubview(label);
  return label;
}

// The text read as a number (nothing, or no number, reads 0).
double numberOfText(const std::string& text) {
  // strtod stops at the first character it cannot use, so "12.5h" gives 12.5. It also accepts
  // "inf" and "nan", which the finite test turns into 0.
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

// Obtained ÷ needed hours; 0 while fewer than 0.01 hours are needed or the share is no number.
double hourShare(double obtained, double needed) {
  // Rules out zero and negative divisors. For example, 3 of 12 hours gives 0.25.
  if (needed < 0.01) return 0;
  const double share = obtained / needed;
  return std::isfinite(share) ? share : 0;
}

// Whether the text reads as the integer 0 ("0", " 0", "-0"; not "", "x" or "0.5").
bool readsAsZero(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The first test rejects text without digits, the second rejects anything left after the number,
  // such as the ".5" of "0.5".
  return end != text.c_str() && *end == '\0' && value == 0;
}

bool isWebAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// The placeholder, with the picture loaded over it. Only http(s) addresses are asked for: a
// server text never makes the app read a local file (an absent address stays the placeholder).
void loadPicture(const std::shared_ptr<plat::ImageView>& view, const std::string& url) {
  const plat::Image placeholder = imageFrombundle(kPlaceholder);
  plat::PictureSources::showPlaceholder(*view, placeholder);
  if (isWebAddress(url)) GET(view, url, placeholder, kImageOption);
}

}  // namespace

std::shared_ptr<JobCourseView> JobCourseView::create(plat::Rect frame, Courses courses, bool isShowProgress) {
  auto view = std::make_shared<JobCourseView>(frame);
  // Set before build, which reads courseArr_ to decide whether the empty view shows. build also
  // needs the shared_ptr made above, since it calls shared_from_this.
  view->courseArr_ = std::move(courses);
  view->isShowProgress_ = isShowProgress;
  view->build();
  return view;
}

void JobCourseView::build() {
  const plat::Size size = frame().size;
  setBackgroundColor(kBackground);
  myTableView_ = std::make_shared<JWTableView>(plat::Rect{{0, 0}, size}, plat::TableView::Style::Plain);
  myTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  myTableView_->setBackgroundColor(kBackground);
  myTableView_->setAutoRefreshHeader(false, false);
  const auto me = std::dynamic_pointer_cast<JobCourseView>(shared_from_this());
  myTableView_->set_delegate(me, me, me);
  addSubview(myTableView_);

  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, size});
  emptyView_->setEmptyImg("general_null_icon_elearning",
                          CatalogueServices::localStringByKey("lk_course_data_null"),
                          CatalogueServices::localStringByKey("lk_no_content"));
  // Added to the table and not to this view, so it belongs to the table's scrolling content.
  myTableView_->addSubview(emptyView_);
  emptyView_->setHidden(!courseArr_.empty());
  // The starting point against which the first swipe is measured.
  lastPoint_ = myTableView_->contentOffset().y;
}

void JobCourseView::reloadData(const Courses& courses) {
  if (courses.empty()) return;
  // The array must change before the table reloads, because the reload reads the row count and
  // cells from it.
  courseArr_ = courses;
  emptyView_->setHidden(true);
  myTableView_->reloadData();
}

long JobCourseView::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(courseArr_.size());
}

// The fixed frames in cellForRow rely on this height: the picture runs from 10 to 93.5, and the
// hours icon and its label end at 93.5 too.
std::optional<double> JobCourseView::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

// Builds a new cell for each request and reuses none, so nothing from another course has to be
// cleared.
plat::TableViewCellPtr JobCourseView::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  const double width = frame().size.width;
  cell->setFrame({{0, 0}, {width, kRowHeight}});
  cell->setBackgroundColor(kRowBackground);
  const auto content = cell->contentView();
  // numberOfRows counts null entries too, so such a row becomes a blank cell of normal height and
  // the later indexes still match courseArr_.
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= courseArr_.size() ||
      !courseArr_[indexPath.row])
    return cell;
  IndexCourseEntity& course = *courseArr_[indexPath.row];

  auto picture = std::make_shared<plat::ImageView>(plat::Rect{{10, 10}, {125, 83.5}});
  picture->setContentMode(plat::ContentMode::ScaleToFill);
  content->addSubview(picture);
  loadPicture(picture, course.logo_url());
  // The null test keeps a course without a type from being marked as required; a type that reads
  // as 0 gets the badge.
  if (!course.value("course_type").isNull() && readsAsZero(course.course_type())) {
    // 96 plus 29 is 125, the picture's width, so the badge sits in its top right corner.
    auto badge = std::make_shared<plat::ImageView>(plat::Rect{{96, 0}, {29, 15}});
    badge->setImage(imageFrombundle("elearning_home_icon_obligatory"));
    wordOnBadge(*badge, CatalogueServices::localStringByKey("ls_obligatory"));
    picture->addSubview(badge);
  }

  if (isShowProgress_) {
    addLabel(content, {{147, 20}, {width - 150, 20}}, 16, kTitleColor, course.title());
    const std::string obtained = course.user_hour();
    const std::string needed = course.total_hour();
    auto bar = std::make_shared<JWProgressView>(plat::Rect{{147, 50}, {width - 157, 4}});
    bar->setShowText(false);
    // The bar needs numbers while the label below shows both texts as received. An unreadable hour
    // text therefore still appears in the label, and the bar counts it as 0.
    bar->setProgress(hourShare(numberOfText(obtained), numberOfText(needed)));
    content->addSubview(bar);
    addLabel(content, {{147, 65}, {width - 157, 16}}, 14, kHintColor,
             plat::formatText(CatalogueServices::localStringByKey("lk_period_learned"), {obtained, needed}));
  } else {
    addLabel(content, {{147, 10}, {width - 157, 20}}, 16, kTitleColor, course.title());
    const auto description =
        addLabel(content, {{147, 35}, {width - 157, 35}}, 14, kHintColor, course.zuqdescription());
    description->setNumberOfLines(2);
    auto icon = std::make_shared<plat::ImageView>(plat::Rect{{147, 79.5}, {14, 14}});
    icon->setImage(imageFrombundle("Elearning_home_icon_hours"));
    content->addSubview(icon);
    addLabel(content, {{167, 77.5}, {width - 177, 16}}, 14, kHintColor,
             plat::formatText(CatalogueServices::localStringByKey("lk_number_course_periods"),
                              {course.total_hour()}));
  }
  // The line is drawn at the top of a row, so the first row has none and nothing is drawn below
  // the last.
  if (indexPath.row > 0) {
    auto line = std::make_shared<plat::View>(plat::Rect{{10, 0}, {width - 10, 0.5}});
    line->setBackgroundColor(kLineColor);
    content->addSubview(line);
  }
  return cell;
}

void JobCourseView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The host gets the row index and not the course, so it must look it up in the same list.
  // Without a host the row is still deselected.
  if (const auto host = delegate()) host->pushCourseMain(indexPath.row);
  table.deselectRow(indexPath, true);
}

// Measures from the last reported offset, not from the previous scroll, so small moves add up:
// from 0, stopping at 20 reports nothing, and going on to 30 reports up. A distance of exactly 25
// is not enough.
void JobCourseView::scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  const auto host = delegate();
  if (y - lastPoint_ > kSwipeDistance) {
    if (host) host->JobCourse_up();
  } else if (lastPoint_ - y > kSwipeDistance) {
    if (host) host->JobCourse_down();
  } else {
    return;
  }
  // Moves the reference point after a long enough swipe, even when no host is set to hear of it.
  lastPoint_ = y;
}
