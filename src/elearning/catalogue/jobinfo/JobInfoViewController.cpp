/*
 * Shows one job with its picture, an introduction page, a course page and, where it applies, an
 * exam page, over a bottom bar that sets the job as the goal or continues its courses.
 * CREATE_VIEWS builds the table; LOAD_DATAS shows the cached job and then asks the server. Answers
 * come to ApiRoutine, which tells them apart by the models' entity classes; a job answer reloads
 * the table, and that rebuilds the pages. curListTag_ carries the chosen page across such
 * rebuilds, and lastIndex_ the course to continue with. job() can be null, and the methods that
 * read it allow for that.
 */
#include "elearning/catalogue/jobinfo/JobInfoViewController.h"

#include "container/KQPWendel.h"
#include "elearning/catalogue/job/JobDetailPages.h"
#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/screens/CourseMainPage.h"
#include "elearning/shell/share/JWHudUtility.h"
#include "elearning/shell/ui/CBank.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCManager.h"

namespace {

const plat::Color kPageBackground = plat::Color::rgb255(0xEE, 0xEE, 0xEE);

plat::Size screenSize() {
  return plat::Screen::main().bounds().size;
}

// A 16:9 picture: a screen 320 points wide gives a height of 180.
double pictureHeight() {
  return screenSize().width * 9 / 16;
}

std::string text(const std::string& key) {
  return localStringByKey(key);
}

void analytics(const std::string& name, const std::string& label) {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), "wendel_data_analytics_event",
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(label)}}));
}

// The server sends numbers as texts as often as not.
long long textInteger(const std::string& text) {
  return plat::Value(text).integerValue();
}

double textDouble(const std::string& text) {
  return plat::Value(text).doubleValue();
}

long long integerOf(const plat::Value& value) {
  return value.integerValue();
}

// The caps are half the image, so the corners keep their shape while the middle stretches over the
// button.
plat::Image stretchable(const char* name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

}  // namespace

// Lets an opener set these three by name, on top of the base class's keys. A null id or title
// becomes an empty text. The table is built once, on first use, and shared by later screens.
const plat::KeyTable& JobInfoViewController::classKeys() {
  using Screen = JobInfoViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "jobId", [](const Screen& s) { return plat::Value(s.jobId); },
              [](Screen& s, const plat::Value& v) { s.jobId = v.isNull() ? std::string() : v.stringValue(); })
          .add<Screen>(
              "title", [](const Screen& s) { return plat::Value(s.title()); },
              [](Screen& s, const plat::Value& v) {
                s.setTitle(v.isNull() ? std::string() : v.stringValue());
              })
          .add<Screen>(
              "isPushFromSearch", [](const Screen& s) { return plat::Value(s.isPushFromSearch); },
              [](Screen& s, const plat::Value& v) { s.isPushFromSearch = v.boolValue(); });
  return table;
}

// Takes the screen off the lists of the senders it signed up with, since a later call from one of
// them would reach an object that is gone. A model is null if its request was not made.
JobInfoViewController::~JobInfoViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (modelJob_) modelJob_->removeObserver(this);
  if (modelSetJob_) modelSetJob_->removeObserver(this);
  if (examListModel_) examListModel_->removeObserver(this);
  if (jobInfoView_) jobInfoView_->removeModelObsever();
}

bool JobInfoViewController::validJobId() const {
  // The id goes into the request's path: only a plain number may stand there.
  return catalogue::isPathId(jobId);
}

// Null before a model exists and while the model holds no job.
std::shared_ptr<JobResponse> JobInfoViewController::job() const {
  return modelJob_ ? modelJob_->jobInfo() : nullptr;
}

// Compares the ids as integers, so a text and a number for the same id match. A job without a
// current goal counts as goal id 0, which a job id such as 42 does not match.
bool JobInfoViewController::isGoal() const {
  const auto info = job();
  const auto goal = info ? info->current_job() : nullptr;
  const long long goalId = goal ? integerOf(goal->id()) : 0;
  return textInteger(jobId) == goalId;
}

// Guests, and jobs whose exam count is zero, get two pages instead of three.
bool JobInfoViewController::showsExamPage() const {
  const auto info = job();
  return info && textInteger(info->exam_count()) != 0 && UCManager::isAuthenticated();
}

// The base class handles the signal first. Observers are added when the views are created and
// removed when they are deleted, so views built again do not hear one notification twice.
void JobInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      break;
    default:
      break;
  }
}

void JobInfoViewController::createViews() {
  // The handlers below are kept by the button and the notification centre. A weak pointer keeps
  // them from prolonging the screen's life, and a call after its end does nothing.
  const std::weak_ptr<JobInfoViewController> weak = self<JobInfoViewController>();
  auto back = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  back->setImage(imageFrombundle("faq_bak_normal"), plat::kStateNormal);
  back->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  back->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->leftButtonPress();
      },
      plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));
  if (const auto& bar = navigationView()) bar->setHidden(true);
  setLeftPanPopCtrlEnabled(false);
  setAutomaticallyAdjustsScrollViewInsets(false);

  const auto size = screenSize();
  myTableView_ = std::make_shared<JWTableView>(plat::Rect{{0, 64}, {size.width, size.height - 64}},
                                               plat::TableView::Style::Plain);
  const auto me = self<JobInfoViewController>();
  myTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                             std::static_pointer_cast<plat::TableViewDataSource>(me),
                             std::static_pointer_cast<JWTableView_Delegate>(me));
  myTableView_->setAutoRefreshHeader(true, false);
  myTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  myTableView_->setBackgroundColor(kPageBackground);
  view()->setBackgroundColor(kPageBackground);
  view()->addSubview(myTableView_);
  lastIndex_ = 0;
  // The bar's tags less 200: 100 stands for tag 300, the introduction.
  curListTag_ = 100;

  const auto center = plat::NotificationCenter::defaultCenter();
  // This notification reloads the exams alone; the three below reload the job and its exams, as a
  // pull on the table does.
  center->addObserver(me, "REFLASHEXAMINFO", [weak](const plat::Notification&) {
    if (const auto me = weak.lock()) me->reloadDataWhenExamViewPop();
  });
  for (const char* name : {"CourseCenter_courseProcessChange", "LoginChange", "EvaluationChange"})
    center->addObserver(me, name, [weak](const plat::Notification&) {
      if (const auto me = weak.lock()) me->JWTableViewDelegate_beginLoadData_Header();
    });
}

// Unhooks the old model first, so that an answer still on its way to it does not reach this
// screen. Callers start the request themselves, which lets loadData read the cache in between.
void JobInfoViewController::newJobModel() {
  if (modelJob_) modelJob_->removeObserver(this);
  modelJob_ = appfw::Model::modelWithObserver<JobModel>(self<JobInfoViewController>());
  modelJob_->setJobId(jobId);
}

// The cache comes first so that there is something to show while the server is asked. If the
// cached job is the goal, the course page opens; this must be set before reflash, which builds the
// pages. A later answer leaves curListTag_ alone, so the learner is not moved off a page.
void JobInfoViewController::loadData() {
  if (!validJobId()) return;
  newJobModel();
  modelJob_->loadCache();
  if (job()) {
    if (isGoal()) curListTag_ = kCoursePage - 200;
    reflash();
  }
  modelJob_->firstPage();
  loadExamListViewData();
}

// Makes a new model for each request and stops listening to the one before, so late answers to an
// earlier request are not taken for the new one's.
void JobInfoViewController::loadExamListViewData() {
  if (!validJobId()) return;
  if (examListModel_) examListModel_->removeObserver(this);
  examListModel_ = appfw::Model::modelWithObserver<ExamListModel>(self<JobInfoViewController>());
  examListModel_->targetId = plat::Value(textInteger(jobId));
  examListModel_->firstPage();
}

// Without a network the request is left out, so the exams already listed stay as they are.
void JobInfoViewController::reloadDataWhenExamViewPop() {
  if (RZPubFunction::isConnectNetWork()) loadExamListViewData();
}

// Runs on a pull and on the notifications set up in createViews. When no request can be made the
// refresh header is closed here, because no answer will come to close it; otherwise ApiRoutine
// does so.
void JobInfoViewController::JWTableViewDelegate_beginLoadData_Header() {
  if (!validJobId() || !modelJob_) {
    if (myTableView_) myTableView_->finishReloadingData();
    return;
  }
  // jobId can be set by key after the model was made, so it is handed over again.
  modelJob_->setJobId(jobId);
  modelJob_->firstPage();
  loadExamListViewData();
}

void JobInfoViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // The job's answers are matched first, then the goal's, then the exams'. A message that fits no
  // model is dropped.
  if (modelJob_ && routine->isResClass(modelJob_->entityClassLevel1())) {
    if (message.succeed()) {
      const auto info = job();
      const auto goal = info ? info->current_job() : nullptr;
      const auto last = goal ? goal->last_learn_course() : nullptr;
      // An index found in an earlier answer may name another course in this one.
      lastIndex_ = 0;
      // With courses 11, 12 and 13 and a last course of 12, the index becomes 1. Without a match
      // it stays 0.
      if (const auto found = goalCourseIndex()) lastIndex_ = *found;
      updateCourseScreen();
      reflash();
    } else if (message.failed() && !RZPubFunction::isConnectNetWork()) {
      // Shown when the device is offline; a failure with the network up closes the header without
      // a tip.
      presentFailureTips(text("lk_network_failed_try_again"));
    }
    // Success and failure both end the pull. While the call is still being sent the header stays
    // open.
    if ((message.succeed() || message.failed()) && myTableView_) myTableView_->finishReloadingData();
  } else if (modelSetJob_ && routine->isResClass(modelSetJob_->entityClassLevel1())) {
    // The progress display opens on sending and closes on whatever state follows. A state that is
    // neither success nor failure then asks for nothing more.
    if (message.sending()) {
      JWHudUtility::sharedInstance()->showGlobalProgressHUDWithTitle("");
      return;
    }
    JWHudUtility::sharedInstance()->dismissGlobalHUD();
    if (!message.succeed() && !message.failed()) return;
    // The job is asked again after a failure too, so that the bottom bar follows the goal the
    // server holds. The job list is told to update after a success alone.
    newJobModel();
    modelJob_->firstPage();
    if (message.succeed()) plat::NotificationCenter::defaultCenter()->post(kJobListNeedsUpdate);
  } else if (examListModel_ && routine->isResClass(examListModel_->entityClassLevel1())) {
    // The exam view may not exist yet: buildPages makes it when the job turns out to have exams,
    // and passes it the current model.
    if (message.succeed() && examView_) examView_->reloadData(examListModel_->examArr());
    // Exams that could not load say so; they are asked again when the network returns.
    if (!message.sending() && examView_) examView_->sayLoadFailed(examListModel_->firstPageLoad().failed());
  }
}

// Keeps a course screen opened from here in step with the goal, setting its values by key.
// courseMainType becomes 8 when this job is the goal and 9 when it is not, the same 9 that
// pushCourseMain gives at opening. The information page is reloaded for the goal alone, after its
// flag is cleared.
void JobInfoViewController::updateCourseScreen() {
  if (!courseVC_) return;
  if (isGoal()) {
    courseVC_->setValueForKey(plat::Value(8), "courseMainType");
    if (const auto info = courseVC_->valueForKey("infoVC").as<plat::KeyValueObject>()) {
      info->setValueForKey(plat::Value(false), "isHiddenCommentBtn");
      info->performSelector("reloadData", plat::Value(), plat::Value());
    }
  } else {
    courseVC_->setValueForKey(plat::Value(9), "courseMainType");
  }
}

// Without a job nothing is redrawn, so an earlier title and its pages stay. Reloading the table
// leads through cellForRow to buildPages.
void JobInfoViewController::reflash() {
  const auto info = job();
  if (!info) return;
  setTitle(info->title());
  if (myTableView_) myTableView_->reloadData();
  reloadBottomView();
}

// The bar is made anew each time, as the goal may have changed since. Offline the old bar is
// removed and none takes its place, so neither setting a goal nor continuing is offered.
void JobInfoViewController::reloadBottomView() {
  if (bottomView_) bottomView_->removeFromSuperview();
  bottomView_.reset();
  if (!RZPubFunction::isConnectNetWork()) return;
  const auto size = screenSize();
  const double w = size.width;
  bottomView_ = std::make_shared<plat::View>(plat::Rect{{0, size.height - 40}, {w, 40}});
  view()->addSubview(bottomView_);
  const std::weak_ptr<JobInfoViewController> weak = self<JobInfoViewController>();
  // One handler serves the goal button, the continue button and its icon; setJobPress decides what
  // a tap means.
  const auto press = [weak](plat::Control&) {
    if (const auto me = weak.lock()) me->setJobPress();
  };
  const auto info = job();
  const auto goal = info ? info->current_job() : nullptr;
  if (isGoal()) {
    bottomView_->setBackgroundColor(plat::Color(0, 0, 0, 0.5));
    if (goal && !goal->id().isNull()) {
      auto label = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {w - 120, 20}});
      label->setFont(plat::Font::systemFont(14));
      label->setTextColor(plat::Color::whiteColor());
      label->setText(plat::formatText(text("lk_my_career_goal"), {goal->title()}));
      bottomView_->addSubview(label);
      auto button = std::make_shared<plat::Button>(plat::Rect{{w - 100, 5}, {80, 30}});
      button->setTitle(text("lk_continue_learning"), plat::kStateNormal);
      button->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
      button->titleLabel()->setFont(plat::Font::systemFont(14));
      button->addTarget(press, plat::kTouchUpInside);
      bottomView_->addSubview(button);
      // A second button with the same handler, so a tap on the icon works like one on the words.
      // It begins 3 points inside the wide button's right edge (w - 23 against w - 20).
      auto icon = std::make_shared<plat::Button>(plat::Rect{{w - 23, 13}, {13, 14}});
      icon->setBackgroundImage(imageFrombundle("Elearning_plan_icon_study_normal"), plat::kStateNormal);
      icon->setBackgroundImage(imageFrombundle("Elearning_plan_icon_study_press"), plat::kStateHighlighted);
      icon->addTarget(press, plat::kTouchUpInside);
      bottomView_->addSubview(icon);
    } else {
      auto label = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {w - 20, 20}});
      label->setFont(plat::Font::boldSystemFont(14));
      label->setTextColor(plat::Color::whiteColor());
      label->setText(text("lk_seleced_job_begain"));
      bottomView_->addSubview(label);
    }
    return;
  }
  bottomView_->setBackgroundColor(plat::Color::clearColor());
  auto button = std::make_shared<plat::Button>(plat::Rect{{10, 5}, {w - 20, 30}});
  button->setTitle(text("lk_set_as_your_goal"), plat::kStateNormal);
  button->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  button->titleLabel()->setFont(plat::Font::systemFont(16));
  button->setBackgroundImage(stretchable("btn_blue_normal"), plat::kStateNormal);
  button->setBackgroundImage(stretchable("btn_blue_click"), plat::kStateHighlighted);
  button->addTarget(press, plat::kTouchUpInside);
  bottomView_->addSubview(button);
}

// There are no sections, and so neither picture nor pages, until a job has loaded.
long JobInfoViewController::numberOfSections(plat::TableView&) {
  return job() ? 2 : 0;
}

long JobInfoViewController::numberOfRows(plat::TableView&, long) {
  return 1;
}

std::optional<double> JobInfoViewController::heightForHeader(plat::TableView&, long section) {
  return section == 0 ? pictureHeight() : 0;
}

// The first section's header carries the picture; the other section gets an empty view to match
// its zero height.
plat::ViewPtr JobInfoViewController::viewForHeader(plat::TableView&, long section) {
  const double width = screenSize().width;
  if (section != 0) return std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 0}});
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, pictureHeight()}});
  header->setBackgroundColor(plat::Color::whiteColor());
  pictureView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, pictureHeight()}});
  pictureView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  pictureView_->layer().setBorderWidth(0.5);
  pictureView_->layer().setBorderColor(plat::Color::rgb255(0xE1, 0xE1, 0xE1));
  pictureView_->setClipsToBounds(true);
  const auto info = job();
  const std::string logo = info ? info->logo_url() : std::string();
  GET(pictureView_, logo.empty() ? std::string("1") : logo, imageFrombundle("train_default"), 1);
  header->addSubview(pictureView_);
  return header;
}

// Section 0 exists for its picture header, so its row has no height. On a screen 568 points tall
// the other row is 459: the bar takes 43 (5 above it and 38 of its own) and the pages 415, which
// together end at 458.
std::optional<double> JobInfoViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  return indexPath.section == 0 ? 0 : screenSize().height - 109;
}

// No cell is reused, so a reload goes through buildPages again and shows the current job.
plat::TableViewCellPtr JobInfoViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  if (indexPath.section == 0) return cell;
  cell->setBackgroundColor(plat::Color::rgb255(0xF7, 0xF7, 0xF7));
  buildPages(cell->contentView());
  return cell;
}

void JobInfoViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
}

// Makes a new bar, paging area, introduction and course list for the current job, and puts the
// area back on the page in curListTag_. The exam view is the exception: it is made once and placed
// into the new area, so it outlives the reload.
void JobInfoViewController::buildPages(const std::shared_ptr<plat::View>& cell) {
  const auto size = screenSize();
  const double width = size.width;
  const double height = size.height - 153;
  std::vector<CBank> items{{kIntroductionPage, text("lk_introduction")},
                           {kCoursePage, text("lk_course_list")}};
  // Asked once, so that the titles, the width of the area and the exam view agree on the number of
  // pages.
  const bool exams = showsExamPage();
  if (exams) items.push_back({kExamPage, text("lk_examination")});
  // Read before items is moved into the bar.
  const double n = static_cast<double>(items.size());
  const auto me = self<JobInfoViewController>();
  segmentView_ = jobdetail::makePageBar(width, std::move(items),
                                        std::static_pointer_cast<JWSegmentDelegate>(me), curListTag_ + 200);
  cell->addSubview(segmentView_);

  const double top = segmentView_->frame().origin.y + segmentView_->frame().size.height;
  contentScrollView_ = jobdetail::makePageArea({{0, top}, {width, height}}, n,
                                               std::static_pointer_cast<plat::TableViewDelegate>(me));
  // Without the exam page the area is two pages wide, and an offset of two widths would lie past
  // its end. The offsets are set without animation, so a rebuild does not slide from page to page.
  if (curListTag_ == kExamPage - 200 && exams)
    contentScrollView_->setContentOffset({2 * width, 0}, false);
  else if (curListTag_ == kCoursePage - 200)
    contentScrollView_->setContentOffset({width, 0}, false);

  const auto info = job();
  if (jobInfoView_) jobInfoView_->removeModelObsever();
  jobInfoView_ =
      JodInfoView::create({{0, 0}, {width, height}}, info, info ? info->zuqdescription() : std::string(),
                          JodInfoView::kJobType, true);
  jobInfoView_->setDelegate(std::static_pointer_cast<JobInfoViewDelegate>(me));
  contentScrollView_->addSubview(jobInfoView_);

  // A job without a course list gets a page with an empty list, so the course title still has a
  // page behind it.
  courseView_ = JobCourseView::create(
      {{width, 0}, {width, height}},
      info ? info->courses().value_or(EntityList<IndexCourseEntity>{}) : EntityList<IndexCourseEntity>{},
      isGoal());
  courseView_->setDelegate(std::static_pointer_cast<JobCourse_Delegate>(me));
  courseView_->setParentType(3);
  contentScrollView_->addSubview(courseView_);

  if (exams) {
    if (!examView_)
      examView_ = ExamListView::forTarget({{2 * width, 0}, {width, size.height - 183}},
                                          std::static_pointer_cast<ExamList_Delegate>(me), textInteger(jobId),
                                          examListModel_.get());
    contentScrollView_->addSubview(examView_);
  }
  cell->addSubview(contentScrollView_);
}

// Called for taps and for selections made by code. The page already chosen returns at once, which
// keeps a rebuild from sending an event. With 100 stored, tag 302 stores 102, sends the third
// event and scrolls to two widths.
void JobInfoViewController::jwSegmentSelectBtn(long long bankId) {
  if (bankId == curListTag_ + 200) return;
  curListTag_ = bankId - 200;
  static const char* const kEvents[3][2] = {{"EL_career_view_introduce", "介绍"},
                                            {"EL_career_view_list", "课程列表"},
                                            {"EL_career_view_exam", "考试"}};
  // kEvents has three rows, one for each page, so a tag outside the range must not become an
  // index.
  if (bankId < kIntroductionPage || bankId > kExamPage) return;
  const auto page = static_cast<std::size_t>(bankId - kIntroductionPage);
  analytics(kEvents[page][0], kEvents[page][1]);
  if (contentScrollView_)
    contentScrollView_->setContentOffset(
        {contentScrollView_->frame().size.width * static_cast<double>(page), 0}, true);
}

// The table and the paging area report to this same object. Without the check, a vertical scroll
// of the table would be read as a change of page.
void JobInfoViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != contentScrollView_.get() || !segmentView_) return;
  jobdetail::followSwipe(scrollView, *segmentView_);
}

// Scrolls the table past the picture, to 185 points on a screen 320 wide; JobCourse_down brings it
// back to the top. The introduction page calls the two when a vertical swipe is long enough.
void JobInfoViewController::JobCourse_up() {
  if (myTableView_) myTableView_->setContentOffset({0, pictureHeight() + 5}, true);
}

void JobInfoViewController::JobCourse_down() {
  if (myTableView_) myTableView_->setContentOffset({0, 0}, true);
}

// An exam opens for the goal job alone. For another job the learner gets a tip, and no event is
// sent.
void JobInfoViewController::goToExam(const std::shared_ptr<plat::ViewController>& screen) {
  if (!isGoal()) {
    presentMessageTips(text("lk_set_goal_before_exam"));
    return;
  }
  if (const auto nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
  analytics("EL_career_exam_detail", "考试详情");
}

// The goal is checked at the time of the tap, not when the bar was built.
void JobInfoViewController::setJobPress() {
  if (isGoal()) {
    analytics("ele_career_apply", "职业规划报名");
    continueStudy();
    return;
  }
  analytics("EL_career_view_set_goal", "设为目标");
  setJob();
}

// Opens the course to go on with. The goal's last course decides when it is in this job's list. If
// the goal names none, lastIndex_ is used: 0 after a job answer, or the course last opened from
// here. A last course outside the list, or an empty list, gives the error tip.
void JobInfoViewController::continueStudy() {
  const auto info = job();
  const auto courses = info ? info->courses() : std::nullopt;
  const auto goal = info ? info->current_job() : nullptr;
  const auto last = goal ? goal->last_learn_course() : nullptr;
  // The goal's last course must be one of this job's; a stale index or another job's course
  // opens nothing.
  const auto found = goalCourseIndex();
  const bool lastElsewhere = last && !last->id().isNull() && !found;
  if (!courses || courses->empty() || lastElsewhere) {
    presentFailureTips(text("lk_course_info_error"));
    return;
  }
  if (found) lastIndex_ = *found;
  // The index may have been stored for an earlier list, so it is checked against the current one
  // before use.
  if (lastIndex_ < 0 || static_cast<std::size_t>(lastIndex_) >= courses->size()) {
    presentFailureTips(text("lk_course_info_error"));
    return;
  }
  pushCourseMain(lastIndex_, true);
}

// Ids are compared as integers and null entries are passed over; if an id occurs twice, the first
// position counts. An empty result means either no last course or one outside the list, so
// continueStudy looks at the last course itself to tell the two apart.
std::optional<long> JobInfoViewController::goalCourseIndex() const {
  const auto info = job();
  const auto goal = info ? info->current_job() : nullptr;
  const auto last = goal ? goal->last_learn_course() : nullptr;
  const auto courses = info ? info->courses() : std::nullopt;
  if (!courses || !last || last->id().isNull()) return std::nullopt;
  for (std::size_t i = 0; i < courses->size(); ++i)
    if ((*courses)[i] && integerOf((*courses)[i]->id()) == integerOf(last->id())) return static_cast<long>(i);
  return std::nullopt;
}

// A guest is sent to the login page, a learner who has another goal is asked to confirm, and for
// one without a goal the request goes out at once.
void JobInfoViewController::setJob() {
  if (!UCManager::isAuthenticated()) {
    KQPWendel::instance()->goPage(
        plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER",
                                  plat::Value(std::static_pointer_cast<plat::Object>(shared_from_this()))}}),
        kLoginPage);
    return;
  }
  const auto info = job();
  const auto goal = info ? info->current_job() : nullptr;
  if (goal && !goal->id().isNull()) {
    auto alert = std::make_shared<plat::AlertView>(
        "", plat::formatText(text("lk_original_career_goal"), {goal->title()}), text("lk_cancel"),
        std::vector<std::string>{text("lk_confirm")});
    // The choice arrives later in clickedButtonAtIndex, which sends the request; that is why this
    // method returns after showing the alert.
    alert->setDelegate(self<JobInfoViewController>());
    alert->show();
    return;
  }
  if (!validJobId()) return;
  // A repeated tap replaces the model, so the answers to the earlier request are no longer heard.
  if (modelSetJob_) modelSetJob_->removeObserver(this);
  modelSetJob_ = appfw::Model::modelWithObserver<SetJobModel>(self<JobInfoViewController>());
  modelSetJob_->setJobId(jobId);
  modelSetJob_->firstPage();
}

// Index 0 is the cancel title, and the confirm title comes after it. Confirming sends the same
// request that setJob sends when there is no goal yet.
void JobInfoViewController::clickedButtonAtIndex(plat::AlertView&, long index) {
  if (index == 0) {
    analytics("ele_career_applysure", "取消");
    return;
  }
  analytics("ele_career_applysure", "是的");
  if (!validJobId()) return;
  if (modelSetJob_) modelSetJob_->removeObserver(this);
  modelSetJob_ = appfw::Model::modelWithObserver<SetJobModel>(self<JobInfoViewController>());
  modelSetJob_->setJobId(jobId);
  modelSetJob_->firstPage();
}

// Opens the course at this position in the job's list. A position outside the list or a null entry
// opens nothing, though the event has been sent by then.
void JobInfoViewController::pushCourseMain(long index, bool continueShow) {
  analytics("EL_career_view_list_detail", "列表详情");
  const auto info = job();
  const auto courses = info ? info->courses() : std::nullopt;
  if (!courses || index < 0 || static_cast<std::size_t>(index) >= courses->size()) return;
  // Refers into the local courses, which lives to the end of the method.
  const auto& course = (*courses)[static_cast<std::size_t>(index)];
  if (!course) return;
  // The course screen is given a CourseEntity, so the fields are carried over by name. The id
  // becomes an integer, and the hours, which are texts here, become doubles.
  auto entity = std::make_shared<CourseEntity>();
  entity->setValue("Id", plat::Value(integerOf(course->id())));
  entity->setValue("Name", plat::Value(course->title()));
  entity->setValue("LogoUrl", plat::Value(course->logo_url()));
  entity->setValue("UserHour", plat::Value(textDouble(course->user_hour())));
  entity->setValue("CourseHour", plat::Value(textDouble(course->total_hour())));
  plat::Value properties =
      plat::Value::dictionary({{"parentType", plat::Value(3)},
                               {"entity", plat::Value(std::static_pointer_cast<plat::Object>(entity))},
                               {"targetId", plat::Value(textInteger(jobId))},
                               {"courseId", plat::Value(integerOf(course->id()))},
                               {"jobTitle", plat::Value(info->title())}});
  const auto goal = info->current_job();
  const auto last = goal ? goal->last_learn_course() : nullptr;
  // Only the goal's last course resumes at its last resource.
  const bool sameCourse = last && !last->id().isNull() && integerOf(last->id()) == integerOf(course->id());
  // With a last course of 12, opening 12 passes its last resource and the continue flag; opening
  // 13 passes neither key.
  if (const auto resource = sameCourse ? last->last_learn_resource() : nullptr) {
    properties.set("lastResource", plat::Value(std::static_pointer_cast<plat::Object>(resource)));
    properties.set("isContinuePlay", plat::Value(continueShow));
  }
  // Remembered for continueStudy, which falls back on it when the goal names no last course.
  lastIndex_ = index;
  // For the goal job the key is left out, so nothing is set for it at opening.
  if (!isGoal()) properties.set("courseMainType", plat::Value(9));
  const auto screen = makeCourseMainPage(properties);
  if (!screen) return;
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
  // Kept so that updateCourseScreen can adjust the screen after a later job answer.
  courseVC_ = screen;
}

// The listening stops before the pop, so a job or goal answer arriving meanwhile does not redraw a
// screen that is being left. A screen opened from search closes without animation.
void JobInfoViewController::leftButtonPress() {
  if (modelJob_) modelJob_->removeAllObservers();
  if (modelSetJob_) modelSetJob_->removeAllObservers();
  if (jobInfoView_) jobInfoView_->removeModelObsever();
  if (const auto nav = navigationController()) nav->popViewController(!isPushFromSearch);
}

// Makes the screen available by its class name, so this has to run before the factory is asked for
// that name.
void catalogueJobInfoStartup() {
  plat::ClassFactory::shared().registerClass<JobInfoViewController>(JobInfoViewController::kClassName);
}
