/*
 * Shows the jobs in a table with a banner of top jobs as its header and a goal bar laid over the
 * lower edge, all drawn from one JobListModel. The views must exist before LOAD_DATAS, which
 * paints the cached jobs and then asks for the first page. The answer arrives in ApiRoutine, which
 * settles the empty view and on success redraws banner, table and bar through reflash. Taps on a
 * row or a banner entry end in openJob and taps on the bar in continuPress; both push a screen on
 * the host's navigation controller.
 */
#include "elearning/catalogue/screens/JobListViewController.h"

#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

const plat::Color kGround = plat::Color::rgb255(0xEE, 0xEE, 0xEE);
const plat::Color kRowGround = plat::Color::rgb255(0xF7, 0xF7, 0xF7);
const plat::Color kLineColor = plat::Color::rgb255(0xE1, 0xE1, 0xE1);
const plat::Color kInfoColor = plat::Color::rgb255(0x81, 0x81, 0x81);

// Turns a null field into an empty string, so missing job data shows as blank text.
std::string text(const plat::Value& value) {
  return value.isNull() ? std::string() : value.stringValue();
}

std::string local(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

}  // namespace

JobListViewController::~JobListViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (modelJobList_) modelJobList_->removeObserver(this);
}

// Adds the two views to the base class's keys for lookup by name. The table is built once, but its
// getters read the fields at each lookup, so a rebuilt bottomView is found; a view not yet made
// gives a null value.
const plat::KeyTable& JobListViewController::classKeys() {
  using List = JobListViewController;
  const auto object = [](const auto& pointer) {
    return pointer ? plat::Value(std::static_pointer_cast<plat::Object>(pointer)) : plat::Value();
  };
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<List>("myTableView", [object](const List& l) { return object(l.myTableView_); })
          .add<List>("bottomView", [object](const List& l) { return object(l.bottomView_); });
  return table;
}

void JobListViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      setupUI();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      // On a repeated load the old model is let go first, so that its late answers no longer reach
      // this screen.
      if (modelJobList_) modelJobList_->removeObserver(this);
      modelJobList_ = appfw::Model::modelWithObserver<JobListModel>(self<JobListViewController>());
      modelJobList_->loadCache();
      // The cached jobs are drawn before the request goes out, so the list need not stay blank
      // while waiting. The banner comes before the reload because the header methods test banner_.
      rebuildBanner();
      myTableView_->reloadData();
      modelJobList_->firstPage();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      view()->setBackgroundColor(kGround);
      break;
    default:
      break;
  }
}

void JobListViewController::setupUI() {
  // A page of the study home: the host gives the navigation.
  setNavigationBarShown(false);
  if (const auto& bar = navigationView()) bar->setAlpha(0);
  setLeftPanPopCtrlEnabled(false);
  const plat::Size screen = plat::Screen::main().bounds().size;
  const double width = view()->bounds().size.width;
  // The height comes from the screen, not from the view: a 568 high screen gives 445.
  myTableView_ = std::make_shared<JWTableView>(plat::Rect{{0, 10}, {width, screen.height - 64 - 49 - 10}},
                                               plat::TableView::Style::Plain);
  const auto me = self<JobListViewController>();
  myTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                             std::static_pointer_cast<plat::TableViewDataSource>(me),
                             std::static_pointer_cast<JWTableView_Delegate>(me));
  myTableView_->setAutoRefreshHeader(true, false);
  myTableView_->setBackgroundColor(kGround);
  myTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  view()->setBackgroundColor(kGround);
  view()->addSubview(myTableView_);

  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, {width, view()->bounds().size.height}});
  emptyView_->setEmptyImg("general_null_icon_elearning", local("lk_course_data_null_for_now"),
                          local("lk_no_content"));
  emptyView_->setHidden(true);
  myTableView_->addSubview(emptyView_);

  // The observers outlive this call, so they hold the screen weakly; a strong pointer would keep
  // it alive and its destructor, which removes them, would not run.
  const std::weak_ptr<JobListViewController> weak = me;
  for (const char* name : {"JoblistNeedToUpdate", "CourseCenter_courseProcessChange", "LoginChange"})
    plat::NotificationCenter::defaultCenter()->addObserver(me, name, [weak](const plat::Notification&) {
      if (const auto me = weak.lock()) me->JWTableViewDelegate_beginLoadData_Header();
    });
}

// Builds a fresh list of dictionaries on each call and leaves out null entries. Row numbers are
// positions in this filtered list, not in the model's, so code that turns a row into a job has to
// go through here.
std::vector<plat::Value> JobListViewController::jobs() const {
  std::vector<plat::Value> found;
  if (modelJobList_ && modelJobList_->jobs())
    for (const auto& job : *modelJobList_->jobs())
      if (job) found.push_back(job->toDictionary());
  return found;
}

// Keeps the list's order and stops at kBannerMax, so later top jobs appear in the table but not in
// the banner.
std::vector<plat::Value> JobListViewController::topJobs() const {
  std::vector<plat::Value> top;
  for (const auto& job : jobs()) {
    if (top.size() == kBannerMax) break;
    if (job["is_top"].boolValue()) top.push_back(job);
  }
  return top;
}

void JobListViewController::JWTableViewDelegate_beginLoadData_Header() {
  if (modelJobList_) modelJobList_->firstPage();
}

void JobListViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Answers meant for other models are dropped here, as is anything that comes before the first
  // load.
  if (!routine || !modelJobList_ || !routine->isResClass(modelJobList_->entityClassLevel1())) return;
  if (message.sending() || !myTableView_) return;
  // Read after the answer, so jobs kept from the cache or an earlier page count. If a refresh
  // fails while such jobs exist, the rows stay and the empty view is left as it was.
  const bool anyJob = !jobs().empty();
  // Jobs that could not load say so, not that there are none; they are asked again when the
  // network returns.
  const bool failed = modelJobList_->firstPageLoad().failed();
  emptyView_->textLab()->setText(local(failed ? "ls_job_list_failed" : "lk_course_data_null_for_now"));
  emptyView_->subTextLab()->setText(failed ? "" : local("lk_no_content"));
  if (message.succeed()) {
    emptyView_->setHidden(anyJob);
    reflash();
  } else if (!anyJob) {
    emptyView_->setHidden(false);
  }
  // Reached on success and on failure, so the refresh header stops in both cases.
  myTableView_->finishReloadingData();
}

void JobListViewController::reflash() {
  rebuildBanner();
  myTableView_->reloadData();
  reloadBottomView();
}

// With no top job, banner_ stays null and the header methods then report height 0 and no view. The
// old banner is taken out first, since a new header view is made each time.
void JobListViewController::rebuildBanner() {
  const double width = view()->bounds().size.width;
  if (banner_) banner_->removeFromSuperview();
  banner_ = nullptr;
  bannerHeader_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kBannerHeight}});
  bannerHeader_->setBackgroundColor(plat::Color::whiteColor());
  const auto top = topJobs();
  if (top.empty()) return;
  banner_ = TopScrollView::create({{0, 0}, {width, kBannerHeight}}, top, "train_default");
  banner_->setDelegate(std::static_pointer_cast<TopScroll_Delegate>(self<JobListViewController>()));
  bannerHeader_->addSubview(banner_);
  bannerHeader_->layer().setBorderWidth(0.5);
  bannerHeader_->layer().setBorderColor(kLineColor);
  bannerHeader_->setClipsToBounds(true);
}

long JobListViewController::numberOfSections(plat::TableView&) {
  // Section 0 is a single blank row, 5 high, that carries the banner as its header; section 1
  // holds the jobs. Without jobs there are no sections, so neither the banner nor the gap shows.
  return jobs().empty() ? 0 : 2;
}

long JobListViewController::numberOfRows(plat::TableView&, long section) {
  return section == 0 ? 1 : static_cast<long>(jobs().size());
}

std::optional<double> JobListViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  // A job row is the 83.5 high picture with 10 above and below, which makes 103.5; cellForRow uses
  // the same figure for the cell's frame, so change them together.
  return indexPath.section == 0 ? 5 : 103.5;
}

std::optional<double> JobListViewController::heightForHeader(plat::TableView&, long section) {
  return section == 0 && banner_ ? kBannerHeight : 0;
}

plat::ViewPtr JobListViewController::viewForHeader(plat::TableView&, long section) {
  if (section != 0 || !banner_) return nullptr;
  return bannerHeader_;
}

// Makes a new cell for each request instead of reusing one, so the views added below cannot pile
// up on an old row.
plat::TableViewCellPtr JobListViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  auto cell = std::make_shared<plat::TableViewCell>();
  cell->setBackgroundColor(kRowGround);
  cell->contentView()->setBackgroundColor(kRowGround);
  if (indexPath.section == 0) return cell;
  const auto all = jobs();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The jobs are read live from the model, so a row counted before the list shrank gets a blank
  // cell instead of an access past the end.
  if (row >= all.size()) return cell;
  const plat::Value& job = all[row];
  const double width = view()->bounds().size.width;
  const auto content = cell->contentView();
  cell->setFrame({{0, 0}, {width, 103.5}});

  auto picture = catalogue::addRowImage(content, {{10, 10}, {125, 83.5}});
  catalogue::loadRowPicture(picture, text(job["logo_url"]), "train_default");
  auto title = catalogue::addRowLabel(content, {{147, 10}, {width - 155, 20}}, 16,
                                      plat::Color::rgb255(0x33, 0x33, 0x33));
  title->setFont(plat::Font::boldSystemFont(16));
  title->setText(text(job["title"]));
  auto info = catalogue::addRowLabel(content, {{147, 40}, {width - 155, 30}}, 12, kInfoColor);
  info->setNumberOfLines(2);
  const std::string description = text(job["zuqdescription"]);
  info->setText(description.empty() ? local("lk_no_desc") : description);
  auto man = catalogue::addRowImage(content, {{147, 80}, {14, 14}});
  man->setImage(imageFrombundle("Elearning_home_icon_man"));
  auto learners = catalogue::addRowLabel(content, {{170, 80}, {width - 180, 14}}, 12, kInfoColor);
  learners->setText(plat::formatText(local("lk_num_learners"), {text(job["user_count"])}));
  auto classIcon = catalogue::addRowImage(content, {{244, 80}, {14, 14}});
  classIcon->setImage(imageFrombundle("Elearning_home_icon_class"));
  auto courses = catalogue::addRowLabel(content, {{264, 80}, {width - 177, 14}}, 12, kInfoColor);
  courses->setText(plat::formatText(local("lk_num_courses"), {text(job["course_count"])}));
  // The line lies on a row's top edge, so the first job goes without one.
  if (row > 0) {
    auto line = catalogue::addRowView(content, {{10, 0}, {width - 10, 0.5}});
    line->setBackgroundColor(kLineColor);
  }
  if (!job["is_top"].isNull() && job["is_top"].boolValue()) {
    const plat::Image badge = imageFrombundle("elearning_home_icon_recommended");
    auto mark = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {badge.width(), badge.height()}});
    mark->setImage(badge);
    wordOnBadge(*mark, local("ls_by_default"));
    // Placed inside the picture, so the badge's origin is the picture's top left corner, 10 by 10
    // within the row.
    picture->addSubview(mark);
  }
  return cell;
}

std::shared_ptr<plat::ViewController> JobListViewController::getSuperViewController() {
  return catalogue::allStudyHost(view());
}

void JobListViewController::openJob(const plat::Value& job) {
  const auto host = getSuperViewController();
  if (!host) return;
  const auto screen =
      ZUQScreenFactory::screenNamed(kJobScreenClass, {{"jobId", plat::Value(text(job["id"]))}});
  // Checked before the host is touched: if the screen cannot be made, the host does not get the
  // refleshSize: call. That call goes by name because the host is known here only as a plain view
  // controller.
  if (!screen) return;
  screen->setTitle(text(job["title"]));
  host->performSelector("refleshSize:", plat::Value(), plat::Value(2));
  if (const auto nav = host->navigationController()) nav->pushViewController(screen, true);
}

void JobListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section != 1) return;
  const auto all = jobs();
  // The cast turns a negative row into a huge number, so this one comparison rejects rows on
  // either side of the range.
  if (static_cast<std::size_t>(indexPath.row) >= all.size()) return;
  catalogue::sendAnalytics("ele_career_list", "职业规划列表");
  openJob(all[static_cast<std::size_t>(indexPath.row)]);
  table.deselectRow(indexPath, true);
}

// Joins the path of a row tap at openJob, but is counted under its own analytics event. A null
// entry gives the user a tip and opens nothing.
void JobListViewController::pushCourseMainWith(const plat::Value& entry) {
  if (entry.isNull()) {
    presentFailureTips(local("lk_no_career_data"));
    return;
  }
  catalogue::sendAnalytics("ele_career_banner", "职业规划列表");
  openJob(entry);
}

// Builds the bar anew in one of three forms: a hint when no goal is set, the goal's title alone
// when it has no last course, or the title with a resume button and arrow. The bar is a child of
// the screen's view, not of the table, so it does not scroll away with the rows.
void JobListViewController::reloadBottomView() {
  if (bottomView_) bottomView_->removeFromSuperview();
  const double width = view()->bounds().size.width;
  bottomView_ = std::make_shared<plat::View>(
      plat::Rect{{0, myTableView_->frame().size.height - kBarHeight}, {width, kBarHeight}});
  bottomView_->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0.5));
  view()->addSubview(bottomView_);

  auto arrow = std::make_shared<plat::Button>(plat::Rect{{width - 23, 13}, {13, 14}});
  arrow->setBackgroundImage(imageFrombundle("Elearning_plan_icon_study_normal"));
  arrow->setBackgroundImage(imageFrombundle("Elearning_plan_icon_study_press"), plat::kStateHighlighted);
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the method.
  const auto& goal = modelJobList_ ? modelJobList_->current_job() : nullptr;
  if (goal && !goal->id().isNull()) {
    // The label ends at width - 95, exactly where the resume button begins.
    auto label =
        catalogue::addRowLabel(bottomView_, {{10, 10}, {width - 105, 20}}, 14, plat::Color::whiteColor());
    label->setText(plat::formatText(local("lk_my_career_goal"), {goal->title()}));
    const auto course = goal->last_learn_course();
    if (course && !course->id().isNull()) {
      // The screen owns the bar and the bar its buttons, so a strong capture in their handlers
      // would form a cycle that is never freed.
      const std::weak_ptr<JobListViewController> weak = self<JobListViewController>();
      auto resume = std::make_shared<plat::Button>(plat::Rect{{width - 95, 5}, {80, 30}});
      resume->setTitle(local("lk_continue_learning"));
      resume->setTitleColor(plat::Color::whiteColor());
      resume->titleLabel()->setFont(plat::Font::systemFont(14));
      for (const auto& button : {resume, arrow}) {
        button->addTarget(
            [weak](plat::Control&) {
              if (const auto me = weak.lock()) me->continuPress();
            },
            plat::kTouchUpInside);
        bottomView_->addSubview(button);
      }
    }
  } else {
    auto label =
        catalogue::addRowLabel(bottomView_, {{10, 10}, {width - 20, 20}}, 14, plat::Color::whiteColor());
    label->setFont(plat::Font::boldSystemFont(14));
    label->setText(local("lk_seleced_job_begain"));
  }
}

// Reads the goal and course again at the time of the tap, since the model may have changed after
// the bar was drawn.
void JobListViewController::continuPress() {
  const auto& goal = modelJobList_ ? modelJobList_->current_job() : nullptr;
  const auto course = goal ? goal->last_learn_course() : nullptr;
  if (!course || course->id().isNull()) return;
  const auto host = getSuperViewController();
  if (!host) return;
  const auto courseId = course->id().integerValue();
  // The course screen starts from an entity that holds just the id and the name; targetId carries
  // the goal's id, not the course's.
  const auto entity = appfw::ActiveObject::fromDictionaryAs<CourseEntity>(
      plat::Value::dictionary({{"Id", plat::Value(courseId)}, {"Name", plat::Value(course->title())}}));
  ZUQScreenFactory::Properties properties = {
      {"entity", entity ? plat::Value(std::static_pointer_cast<plat::Object>(entity)) : plat::Value()},
      {"targetId", plat::Value(goal->id().integerValue())},
      {"courseId", plat::Value(courseId)}};
  // Both resume properties are passed together or not at all, so isContinuePlay is not set without
  // a resource to continue with.
  if (const auto resource = course->last_learn_resource()) {
    properties.push_back({"lastResource", plat::Value(std::static_pointer_cast<plat::Object>(resource))});
    properties.push_back({"isContinuePlay", plat::Value(true)});
  }
  const auto screen = ZUQScreenFactory::screenNamed(kCourseScreenClass, properties);
  if (!screen) return;
  host->performSelector("refleshSize:", plat::Value(), plat::Value(2));
  if (const auto nav = host->navigationController()) nav->pushViewController(screen, true);
}

void JobListViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != myTableView_.get()) return;
  const double moved = myTableView_->panGestureRecognizer()->translationInView(myTableView_.get()).y;
  // Without vertical finger movement there is no direction to report. Otherwise the sign decides:
  // a translation of 12 posts scrollUp, one of -12 posts scrollDown.
  if (moved == 0) return;
  plat::NotificationCenter::defaultCenter()->post(moved > 0 ? "scrollUp" : "scrollDown");
  if (bottomView_) {
    // Puts the bar back on the lower edge from the table's present height, keeping the bar's own
    // height, in case the table was resized after the bar was built.
    const double height = bottomView_->frame().size.height;
    bottomView_->setFrame(
        {{0, myTableView_->frame().size.height - height}, {view()->bounds().size.width, height}});
  }
}
