/*
 * Runs the course page, where one resource at a time (currentResourse_) is opened over the header,
 * above the course's catalogue and other pages. Board signals build the views, start the models
 * and ask for the course list on each appearance; notifications, keys and selectors drive the same
 * methods from outside. Server answers arrive in ApiRoutine, which sends them on by response
 * class. Closing the open resource goes through closeBtnPressAction, whether a button, a refill
 * for another course or leaving the page asks for it. It resets the state the other steps test:
 * the open id, the mini or full-screen mode and the animation flag.
 */
#include "elearning/course/screens/CourseMainViewController.h"

#include <algorithm>
#include <utility>

#include "appframework/TipCenter.h"
#include "container/KQPWendel.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"
#include "elearning/catalogue/model/SingleCourseEnrollResponse.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/downloads/Document/CDocumentSecondModel.h"
#include "elearning/downloads/Document/GetDocumentUrlModel.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ProjectVoModel.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/share/JWHudUtility.h"
#include "elearning/shell/share/ZUQShareManager.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/GetVideoUrlModel.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "platform/app/Application.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "usercenter/sdk/UCManager.h"

using plat::Value;

namespace {

std::string localised(const char* key) {
  return localStringByKey(key);
}

}  // namespace

CourseMainViewController::CourseMainViewController() = default;

// The handlers made in setupNotification hold this page as a raw pointer, so no registration may
// outlive it. The models are cast to their common base to fit one list, and those that were never
// created are skipped as null.
CourseMainViewController::~CourseMainViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // The catalogue table observes models of its own. This class reaches it only through
  // detailCtrl_, hence the request by selector name.
  if (detailCtrl_) detailCtrl_->tellTable("removeModelObserver");
  for (const auto& model : {std::static_pointer_cast<appfw::Model>(courseModel_),
                            std::static_pointer_cast<appfw::Model>(projectModel_),
                            std::static_pointer_cast<appfw::Model>(singleCourseEnrollModel_)})
    if (model) model->removeObserver(this);
}

// Lets the opener fill the page by key, without its header. The table is built once, on first use,
// and extends the base class's keys. Writing a key only stores the value, except for
// "receiveNotification"; the opener calls reloadData afterwards to bring the views in line.
const plat::KeyTable& CourseMainViewController::classKeys() {
  using S = CourseMainViewController;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&BaseViewController::classKeys());
    // The key takes a CourseEntity object only. A caller that holds a dictionary uses the selector
    // setCourseEntity:param:, which converts it.
    keys.add<S>(
        "entity", [](const S& s) { return Value(s.entity_); },
        [](S& s, const Value& v) { s.entity_ = v.as<CourseEntity>(); });
    keys.add<S>(
        "courseId", [](const S& s) { return Value(s.courseId_); },
        [](S& s, const Value& v) { s.courseId_ = v.integerValue(); });
    keys.add<S>(
        "targetId", [](const S& s) { return Value(s.targetId_); },
        [](S& s, const Value& v) { s.targetId_ = v.integerValue(); });
    keys.add<S>(
        "parentType", [](const S& s) { return Value(s.parentType_); },
        [](S& s, const Value& v) { s.parentType_ = static_cast<std::int32_t>(v.integerValue()); });
    keys.add<S>(
        "courseMainType", [](const S& s) { return Value(s.courseMainType_); },
        [](S& s, const Value& v) { s.courseMainType_ = v.integerValue(); });
    keys.add<S>(
        "jobResponse", [](const S& s) { return Value(s.jobResponse_); },
        [](S& s, const Value& v) { s.jobResponse_ = v.as<JobResponse>(); });
    keys.add<S>(
        "jobTitle", [](const S& s) { return Value(s.jobTitle_); },
        [](S& s, const Value& v) { s.jobTitle_ = v.stringValue(); });
    keys.add<S>(
        "lastResource", [](const S& s) { return Value(s.lastResource_); },
        [](S& s, const Value& v) { s.lastResource_ = v.as<LastResourceEntity>(); });
    keys.add<S>(
        "isContinuePlay", [](const S& s) { return Value(s.isContinuePlay_); },
        [](S& s, const Value& v) { s.isContinuePlay_ = v.boolValue(); });
    keys.add<S>(
        "isPushFromSearch", [](const S& s) { return Value(s.isPushFromSearch_); },
        [](S& s, const Value& v) { s.isPushFromSearch_ = v.boolValue(); });
    keys.add<S>(
        "isShowNavBar", [](const S& s) { return Value(s.isShowNavBar_); },
        [](S& s, const Value& v) { s.isShowNavBar_ = v.boolValue(); });
    keys.add<S>(
        "taskId", [](const S& s) { return Value(s.taskId_); },
        [](S& s, const Value& v) { s.taskId_ = v.stringValue(); });
    // The pager: a delegate that is no CourseMainViewControllerDelegate clears it.
    keys.add<S>(
        "delegate",
        [](const S& s) { return Value(std::dynamic_pointer_cast<plat::Object>(s.delegate_.lock())); },
        [](S& s, const Value& v) {
          s.delegate_ = std::dynamic_pointer_cast<CourseMainViewControllerDelegate>(v.as<plat::Object>());
        });
    // Acts as a switch: reading it gives an empty value, and writing it registers or drops the
    // page's notifications.
    keys.add<S>(
        "receiveNotification", [](const S&) { return Value(); },
        [](S& s, const Value& v) { s.setReceiveNotification(v.boolValue()); });
    return keys;
  }();
  return table;
}

// Commands that others send by name. The casts are unchecked, so an entry may only be run on an
// object of this class. The wrapped methods give nothing back, so each entry answers with an empty
// value.
const plat::SelectorTable& CourseMainViewController::classSelectors() {
  using S = CourseMainViewController;
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors(nullptr);
    // The first argument is ignored and the second carries the data, as in the two setters below.
    // An entity is taken as it is; anything else is read as a dictionary and made into one.
    selectors.add("setCourseEntity:param:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).entity_ = param.as<CourseEntity>()
                                          ? param.as<CourseEntity>()
                                          : appfw::ActiveObject::fromDictionaryAs<CourseEntity>(param);
      return Value();
    });
    selectors.add("setTargetId:param:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).targetId_ = param.integerValue();
      return Value();
    });
    selectors.add("setCourseId:param:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).courseId_ = param.integerValue();
      return Value();
    });
    selectors.add("reloadData", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).reloadData();
      return Value();
    });
    selectors.add("closeBtnPressAction", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).closeBtnPressAction();
      return Value();
    });
    // The Q&A page's requests (its class lives in a module this one cannot link).
    selectors.add("showQAdetail:", [](plat::Object& self, const Value&, const Value& screen) {
      static_cast<S&>(self).showQAdetail(screen.as<plat::ViewController>());
      return Value();
    });
    selectors.add("stopMovie", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).stopMovie();
      return Value();
    });
    selectors.add("playMovie", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).playMovie();
      return Value();
    });
    selectors.add("onReturnTopButtonPressed:", [](plat::Object& self, const Value&, const Value&) {
      static_cast<S&>(self).onReturnTopButtonPressed();
      return Value();
    });
    selectors.add("scrollViewDidScroll:", [](plat::Object& self, const Value&, const Value& list) {
      if (const auto scrolled = list.as<plat::ScrollView>())
        static_cast<S&>(self).scrollViewDidScroll(*scrolled);
      return Value();
    });
    return selectors;
  }();
  return table;
}

double CourseMainViewController::topInset() {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

// The header's height stands for the panel's. Before the header exists the answer is 0, so a
// layout made from it that early has no height.
double CourseMainViewController::panelHeight() const {
  return headerView_ ? headerView_->frame().size.height : 0;
}

// Hands the screen to the task as an argument, so callers need not capture it. Nothing is returned
// to cancel the task with, so a task has to test the state it finds when it runs and not rely on
// what held when it was queued.
void CourseMainViewController::afterMain(double seconds,
                                         std::function<void(CourseMainViewController&)> task) {
  // The delayed steps keep the screen until they have run.
  auto me = self<CourseMainViewController>();
  plat::DispatchQueue::main()->after(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)),
      [me, task = std::move(task)] { task(*me); });
}

// Picks the event name by parentType_: 1, 2 and 3 take the first, second and third name. Any other
// value sends no event. The text is the same for the three.
void CourseMainViewController::analytics(const char* pulic, const char* train, const char* career,
                                         const char* text) const {
  const char* name = parentType_ == 1   ? pulic
                     : parentType_ == 2 ? train
                     : parentType_ == 3 ? career
                                        : nullptr;
  if (!name) return;
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value(name)}, {"operate_param", Value(text)}}));
}

void CourseMainViewController::openLoginPage() {
  KQPWendel::instance()->goPage(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(shared_from_this())}}),
                                kLoginUrl);
}

// ---- Board signals ---------------------------------------------------------------------------

void CourseMainViewController::handleBoardSignal(appfw::BoardSignal signal) {
  // The base class handles the signal first, so its own set-up is done before this page's steps
  // run.
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadDatas();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      willAppear();
      break;
    case appfw::BoardSignal::DID_APPEAR:
      // Whatever the screens of the transition did to the bar meanwhile, the page that was asked
      // to show it shows it again once it is back.
      if (isShowNavBar_) showBarsForMode();
      bringTaskRemingViewToFront();
      if (contentScrollView_ && segmentView_) {
        // The list is stretched from the segment bar's lower edge to the bottom of the view. With
        // the bar ending at 300 in a view 667 high, the list starts at 300 and is 367 high. The
        // inset is cleared so that nothing is added to that.
        contentScrollView_->setContentInset({});
        const double top = segmentView_->frame().maxY();
        auto frame = contentScrollView_->frame();
        frame.origin.y = top;
        frame.size.height = view()->frame().size.height - top;
        contentScrollView_->setFrame(frame);
      }
      break;
    case appfw::BoardSignal::FREE_DATAS:
      // Undoes the registration made in createViews, so the shared download manager no longer
      // reports to this page.
      JWDownloadManage::shareInstance()->setChangeManage({});
      break;
    case appfw::BoardSignal::WILL_DISAPPEAR:
      // The first test matters: with no player and no movie open, both sides of the comparison
      // would be null and count as equal. In full screen, or with another resource open, the flag
      // keeps its value.
      if (myCtrl_ && currentResourse_.as<MovieViewCtrl>() == myCtrl_ && isMiniShowMode_)
        myCtrl_->set_isPopBack(true);
      // The full screen hid the status bar for this page alone: the page that comes next (the
      // page before it, 同步学时记录 after it) is laid out under the status bar. Back on this page,
      // its mode hides it again.
      if (!isMiniShowMode_) plat::Application::shared().setStatusBarHidden(false);
      break;
    default:
      break;
  }
}

void CourseMainViewController::createViews() {
  view()->setBackgroundColor(plat::Color::whiteColor());
  navigationItem().setTitle(entity_ ? entity_->Name() : std::string());
  // The page owns its navigation item and so its buttons. Their actions hold the page weakly,
  // because a strong pointer would close a cycle and the page would never be freed.
  std::weak_ptr<CourseMainViewController> weakMe = self<CourseMainViewController>();
  navigationItem().setLeftBarButtonItem(course_screens::backBarButtonItem([weakMe](plat::Control&) {
    if (const auto me = weakMe.lock()) me->leftButtonPress();
  }));
  // A course with parentType_ 1 stays shut in judgeCondition until this turns true, as
  // enrollResult makes it.
  canReadCourseResource_ = false;
  initMainScrollView();
  initSegmentView();
  initContentSrollView();
  JWDownloadManage::shareInstance()->setChangeManage(
      std::static_pointer_cast<JWDownloadArrChangeDelegate>(self<CourseMainViewController>()));
  btnInProcess_ = false;
  setLeftPanPopCtrlEnabled(false);
  auto share = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {30, 30}});
  share->setBackgroundImage(imageFrombundle("elearning_top_icon_share_normal"));
  share->setBackgroundImage(imageFrombundle("elearning_top_icon_share_pressed"), plat::kStateHighlighted);
  share->addTarget(
      [weakMe](plat::Control&) {
        if (const auto me = weakMe.lock()) me->showShare();
      },
      plat::kTouchUpInside);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(share));
}

void CourseMainViewController::loadDatas() {
  projectModel_ = appfw::Model::modelWithObserver<ProjectVoModel>(self<CourseMainViewController>());
  // The cache is read before the request goes out, so the server's answer comes after the cached
  // values and not the other way round.
  projectModel_->loadCache();
  projectModel_->firstPage();
  curListTag_ = 0;
  setupNotification();
  lastStudyRecord_ = std::make_shared<CourseLastStudyRecord>();
  // courseId_ must be set before this signal arrives. A page that is given another course later
  // fetches the record again in rebuildCoursePages.
  lastStudyRecord_->getCourseLastStudyResource(courseId_);
  isFirstOpen_ = true;
}

void CourseMainViewController::willAppear() {
  // The page's target serves its own requests while the page is on a navigation stack; the
  // learner's chosen train stays as it was, so the study tabs find it again on the way back.
  const std::weak_ptr<plat::ViewController> weakMe = self<CourseMainViewController>();
  // The function tells whether the target still applies. A page inside a navigation controller
  // counts while it is anywhere on the stack, so also when another screen covers it. Without a
  // navigation controller it counts while it is presented, and once freed it does not count. The
  // weak pointer keeps this test from holding the page alive.
  CommonData::sharedInstance()->studyTargetWhile(Value(targetId_), [weakMe] {
    const auto me = weakMe.lock();
    const auto navigation = me ? me->navigationController() : nullptr;
    if (!navigation) return me && me->presentingViewController() != nullptr;
    const auto& stack = navigation->viewControllers();
    return std::find(stack.begin(), stack.end(), me) != stack.end();
  });
  plat::NotificationCenter::defaultCenter()->post("QAlistNeedToUpdate");
  showBarsForMode();
  // Reading the flag clears it, so one finished practice closes the panel at most once. The class
  // name is compared because the learner may have another resource open by now, and that one must
  // stay.
  if (std::exchange(practiceDoneBehindExercise_, false)) {
    const auto shown = currentResourse_.as<plat::Object>();
    if (shown && shown->className() == CoursePracticeMiniView::kClassName) closeBtnPressAction();
  }
  loadData_FromUrl();
}

// The bars follow isMiniShowMode_ alone, so a caller that changes the mode has to set the flag
// before calling this, as closeBtnPressAction does.
void CourseMainViewController::showBarsForMode() {
  if (isMiniShowMode_) {
    showNavigationBarAnimated(false);
    plat::Application::shared().setStatusBarHidden(false);
  } else {
    hideNavigationBarAnimated(false);
    plat::Application::shared().setStatusBarHidden(true);
  }
}

// ---- Observations ----------------------------------------------------------------------------

void CourseMainViewController::setupNotification() {
  const auto center = plat::NotificationCenter::defaultCenter();
  // This method can run more than once, from loadDatas and again through setReceiveNotification.
  // Dropping the old registrations first keeps a notification from being handled twice.
  center->removeObserver(this);
  const auto me = self<CourseMainViewController>();
  using Handler = void (CourseMainViewController::*)(const plat::Notification&);
  // The handler captures a raw pointer so that it does not own the page. That holds only as long
  // as the registrations are removed by the time the page is destroyed, which the destructor sees
  // to.
  const auto on = [&](const char* name, Handler handler) {
    center->addObserver(me, name,
                        [raw = me.get(), handler](const plat::Notification& n) { (raw->*handler)(n); });
  };
  const auto onPlain = [&](const char* name, void (CourseMainViewController::*handler)()) {
    center->addObserver(me, name,
                        [raw = me.get(), handler](const plat::Notification&) { (raw->*handler)(); });
  };
  onPlain("LoginChange", &CourseMainViewController::refalshInfo);
  on("PrepareView_msgCenter", &CourseMainViewController::prepareViewNotification);
  on("AnswerView_msgCenter", &CourseMainViewController::answerViewNotification);
  on("DocumentCtrl_msgCenter", &CourseMainViewController::documentCtrlNotification);
  on("ImageCtrl_msgCenter", &CourseMainViewController::imageCtrlNotification);
  on("VideoCtrl_msgCenter", &CourseMainViewController::videoCtrlNotification);
  on("JWDownloadManageArrayChange", &CourseMainViewController::downloadArrayChangeNotification);
  // This page also posts this notification, when a resource closes, so the hours in the header
  // follow what was just studied.
  onPlain("CourseCenter_courseProcessChange", &CourseMainViewController::loadData_FromUrl);
  onPlain("CourseMain_removeNoteAndQAView", &CourseMainViewController::removeNoteAndQaView);
  onPlain("practiceStateNeedTofinish", &CourseMainViewController::refreshPracticeState);
  onPlain("backToPlayDocumentMini", &CourseMainViewController::playCurrentDocuemnt);
  center->addObserver(me, "presentMsg", [raw = me.get()](const plat::Notification& n) {
    appfw::TipCenter::shared().presentFailureTips(n.object.stringValue(), raw->view());
  });
}

// Reception is all or nothing: switching it off also ends the handling of sign-in and download
// changes, and switching it on registers the full set again.
void CourseMainViewController::setReceiveNotification(bool receive) {
  if (receive)
    setupNotification();
  else
    plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// ---- Loading ---------------------------------------------------------------------------------

void CourseMainViewController::reloadData() {
  // Entity and ids have to be set before this is called, because it only reads them. Without an
  // entity the title becomes empty.
  navigationItem().setTitle(entity_ ? entity_->Name() : std::string());
  navigationView()->setTitle(entity_ ? entity_->Name() : std::string(), std::nullopt);
  if (headerView_) headerView_->fillData(entity_);
  ZUQLinkinInfo::shareInstance()->targetId = std::to_string(targetId_);
  // The pages are rebuilt only when they exist and belong to another course. A refill with the
  // same course leaves them, and the open resource, as they are.
  if (contentScrollView_ && pagesCourseId_ != courseId_) rebuildCoursePages();
}

void CourseMainViewController::rebuildCoursePages() {
  // A page refilled for another course must not go on showing the old course's brief,
  // catalogue and questions, nor reopen the old course's last resource.
  closeBtnPressAction();
  // The old pages are detached before new ones are made; otherwise the old table would go on
  // observing its models after it has left the screen.
  if (detailCtrl_) detailCtrl_->tellTable("removeModelObserver");
  if (const auto brief = std::dynamic_pointer_cast<appfw::Board>(infoVC_)) brief->releaseBoard();
  contentScrollView_->removeFromSuperview();
  initContentSrollView();
  if (segmentView_) segmentView_->setBtnSelect(kCatalogSegment);
  curListTag_ = 0;
  // A new record object is used, as on first loading, so nothing read for the old course carries
  // over to this one.
  lastStudyRecord_ = std::make_shared<CourseLastStudyRecord>();
  lastStudyRecord_->getCourseLastStudyResource(courseId_);
}

void CourseMainViewController::loadData_FromUrl() {
  // The page lets go of the earlier request before it starts another. This method runs on each
  // appearance and each progress change, so requests can overlap, and only the newest should
  // update the header.
  if (courseModel_) courseModel_->removeObserver(this);
  courseModel_ = appfw::Model::modelWithObserver<CourseModel>(self<CourseMainViewController>());
  courseModel_->setTargetId(targetId_);
  courseModel_->firstPage();
}

void CourseMainViewController::refalshInfo() {
  // The catalogue includes the learner's progress, so it is loaded again when the signed-in user
  // changes.
  if (detailCtrl_) detailCtrl_->tellTable("loadData:", Value(courseId_));
  plat::NotificationCenter::defaultCenter()->post("EvaluationChange");
}

void CourseMainViewController::loadedCourseData(const plat::Value& chapters) {
  // Reopens the learner's last resource once the chapters are there. It needs both the resource
  // and the continue flag; without either, a delivery of chapters changes nothing.
  if (!lastResource_ || !isContinuePlay_) return;
  // The wanted id is cut to 32 bits, and so is each candidate below. Both sides must be treated
  // alike or large ids would stop matching.
  const auto wanted = static_cast<std::int32_t>(lastResource_->id().integerValue());
  for (const auto& chapter : chapters.arrayItems()) {
    // The chapter's own resources come first, then one list per child: a chapter with two children
    // gives three lists. The first resource with the wanted id in that order is opened.
    std::vector<Value> lists{chapter["Resources"]};
    for (const auto& child : chapter["Children"].arrayItems())
      lists.push_back(child["Resources"]);
    for (const auto& list : lists) {
      for (const auto& resource : list.arrayItems()) {
        if (static_cast<std::int32_t>(resource["Id"].integerValue()) != wanted) continue;
        Value dict = Value::dictionary({{"Title", resource["Title"]}});
        // The resource's own field only decides whether an entry is written; the value comes from
        // the chapter. A resource without a UnitId therefore gets no UnitId entry, even if its
        // chapter has one.
        for (const auto& [key, chapterKey] : {std::pair<const char*, const char*>{"CatalogId", "CatalogId"},
                                              {"CatalogTitle", "Title"},
                                              {"UnitId", "UnitId"}})
          if (!resource[key].isNull()) dict.set(key, chapter[chapterKey]);
        const auto type = resource["Type"].integerValue();
        // Types 1 and 2 pass their Duration under the key "Size", other types their Size. The
        // reader of the dictionary needs the type to know which it got.
        const Value size = (type == 1 || type == 2) ? resource["Duration"] : resource["Size"];
        if (!size.isNull()) dict.set("Size", size);
        // One jump per opening: a later delivery of the chapters (after a close, a sign-in) must
        // not reopen the resource the learner left.
        isContinuePlay_ = false;
        showResource(type, resource["Id"].integerValue(), dict);
        return;
      }
    }
  }
}

// ---- Access rules ----------------------------------------------------------------------------

bool CourseMainViewController::judgeCondition() {
  // The checks run in order: sign-in, the state of the course, then enrolment. The first that
  // fails gives its own message or page and ends with false, so the learner sees one reason at a
  // time. True means that none of them stands in the way.
  if (!UCManager::isAuthenticated()) {
    openLoginPage();
    return false;
  }
  // These states differ only in the message they show; 4, for instance, shows
  // "ls_train_failed_restudy". State 6 is handled below because it asks a question, and states not
  // named in either place go on to the enrolment check.
  for (const auto& [type, key] : {std::pair<std::int64_t, const char*>{1, "ls_sign_course_before_study"},
                                  {3, "ls_sign_train_before_study"},
                                  {4, "ls_train_failed_restudy"},
                                  {5, "ls_train_approving"},
                                  {9, "ls_set_target_first_before_study"}}) {
    if (courseMainType_ != type) continue;
    appfw::TipCenter::shared().presentFailureTips(localised(key), view());
    return false;
  }
  if (courseMainType_ == 6) {
    // Both the job and its pass condition can be missing. The text then has a blank where the
    // title or the hours would stand.
    const auto pass = jobResponse_ ? jobResponse_->pass_condition() : nullptr;
    auto alert = std::make_shared<plat::AlertView>(
        "",
        plat::formatText(
            localised("ls_course_required_start_choose_course"),
            {jobResponse_ ? jobResponse_->title() : std::string(), pass ? pass->optional_hour() : ""}),
        localised("lk_cancel"), std::vector<std::string>{localised("ls_go_choose_course")});
    alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self<CourseMainViewController>()));
    // The tag tells the alert's delegate which alert was answered. The answer comes later, so this
    // call returns false whatever the learner then chooses.
    alert->setTag(kChooseCourseAlertTag);
    alert->show();
    return false;
  }
  if (parentType_ == 1 && !canReadCourseResource_) {
    appfw::TipCenter::shared().presentMessageTips(localised("ls_sign_course_before_study"), view());
    return false;
  }
  return true;
}

// ---- Share -----------------------------------------------------------------------------------

void CourseMainViewController::showShare() {
  if (!UCManager::isAuthenticated()) {
    openLoginPage();
    return;
  }
  // Only these three types have a share text, so other values end here without opening the share
  // panel.
  if (parentType_ < 1 || parentType_ > 3) return;
  const std::string name = entity_ ? entity_->Name() : std::string();
  const std::string logo = entity_ ? entity_->LogoUrl() : std::string();
  std::string summary;
  std::int64_t pageTarget = targetId_;
  // Type 1 is shared as the course itself, the other types as the target it belongs to. With
  // courseId_ 8 and targetId_ 30, type 1 puts targetId=8 in the page address, and types 2 and 3
  // put 30.
  if (parentType_ == 1) {
    summary = plat::formatText(localised("ls_good_course_share_a"), {name});
    pageTarget = courseId_;
  } else {
    // The condition groups as (parentType_ == 2 && jobResponse_). A type 2 course without a job
    // response falls back to jobTitle_, which type 3 uses in any case.
    const std::string owner = parentType_ == 2 && jobResponse_ ? jobResponse_->title() : jobTitle_;
    summary = plat::formatText(localised("ls_good_course_share_a_a"), {owner, name});
  }
  // The logo is encoded like the name: an address with "&", "#" or "?" must not add parameters
  // to the receiver's page.
  const std::string cmp = std::string(kSharePagePrefix) + "targetId=" + std::to_string(pageTarget) +
                          "&targetType=" + std::to_string(parentType_) +
                          "&targetName=" + zxu_URLEncodedString(name) +
                          "&targetLogo=" + zxu_URLEncodedString(logo);
  // Unlike the page address, the text for instant messages carries the course id for each type.
  const std::string im = "id=" + std::to_string(courseId_) + "&sharetype=" + std::to_string(parentType_);
  const auto manager = ZUQShareManager::getInstance();
  manager->setParentType(parentType_);
  manager->showCommonShare(self<CourseMainViewController>(),
                           {localised("ls_share_to_IM_friends"), localised("ls_share_to_friends")},
                           {"chat_weibo_button_tofriends_normal", "chat_weibo_button_tocircle_normal"},
                           ZUQShareManager::kShareWebUrl, "Elearning", logo, name, summary, cmp, im);
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value("ele_train_morefunc")}, {"operate_param", Value("分享")}}));
}

// ---- Study record ----------------------------------------------------------------------------

void CourseMainViewController::studyBtnPress() {
  // A second tap within 0.3 seconds is dropped, otherwise it would push a second record page on
  // top of the first.
  if (btnInProcess_) return;
  btnInProcess_ = true;
  afterMain(0.3, [](CourseMainViewController& me) { me.btnInProcess_ = false; });
  auto record = std::make_shared<StudyRecordViewController>();
  record->setIsFromThird(false);
  record->setCourseId(std::to_string(static_cast<std::int32_t>(courseId_)));
  record->setCourseName(entity_ ? entity_->Name() : std::string());
  const auto user = CommonData::signedInUserID();
  // User id 0 means nobody is signed in, and the record page then gets an empty id instead of "0".
  record->setUid(user != 0 ? std::to_string(user) : std::string());
  record->setHidesBottomBarWhenPushed(true);
  if (const auto nav = navigationController()) nav->pushViewController(record, true);
}

// ---- Leaving and closing ---------------------------------------------------------------------

void CourseMainViewController::defaultMsgCenter(long long tag) {
  if (tag == 1) popViewCtrl();
}

void CourseMainViewController::leftButtonPress() {
  popViewCtrl();
  ZUQShareManager::getInstance()->cancel();
}

void CourseMainViewController::popViewCtrl() {
  analytics("EL_pulic_learn1_back", "EL_train_learn1_back", "EL_career_learn1_back", "返回");
  plat::NotificationCenter::defaultCenter()->post("REFLASHTRAININFO");
  // The registrations go before the panel is closed. closeBtnPressAction posts the progress change
  // that this page listens for, and a page on its way out should not start another request because
  // of it.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (detailCtrl_) detailCtrl_->tellTable("removeModelObserver");
  if (courseModel_) courseModel_->removeObserver(this);
  // The navigation stack may hold the last reference to the page. This one keeps it alive until
  // the close below has run.
  const auto keep = shared_from_this();
  if (const auto nav = navigationController()) nav->popViewController(!isPushFromSearch_);
  closeBtnPressAction();
}

void CourseMainViewController::closeBtnPress(plat::Button& button) {
  analytics("EL_pulic_learn1_close_video", "EL_train_learn1_close_video", "EL_career_learn1_close_video",
            "关闭视频");
  if (!errorMsg_.empty() && errorMsg_ == localised("ls_get_video_failed")) return;
  // A close during the replacement animation would leave the incoming view where no close
  // reaches it.
  if (isPreviewAnimation_) return;
  // Tag 1 closes the resource, unless the video is changing its shape. Tag 2 opens the stored
  // video again after 0.4 seconds, with the id and dictionary as they are then and not as they
  // were at the press; a missing id is passed as 0.
  if (button.tag() == 1) {
    if (!isVideoPlayerInTransform_) closeBtnPressAction();
  } else if (button.tag() == 2) {
    afterMain(0.4, [](CourseMainViewController& me) {
      me.showResource(1, me.videoId_ ? Value(*me.videoId_).integerValue() : 0, me.curDict_);
    });
  }
}

void CourseMainViewController::closeBtnPressAction() {
  // Posted before currentResourse_ is touched, so a listener can still save from the open
  // resource. It is also posted when nothing is open.
  plat::NotificationCenter::defaultCenter()->post("saveStudyState");
  afterMain(1.0, [](CourseMainViewController&) { appfw::TipCenter::shared().dismissTips(); });
  // Ends a close that closeLoadingPreview has put off, which could otherwise fire later and shut
  // the next resource.
  stopIdleTimer();
  // Id 0 means that no resource is open or that one is already closing, so repeated calls stop
  // here.
  if (currentResourseId_ == 0) return;
  if (currentResourseType_ == 2) {
    // A document still downloading for the panel is paused, not left running for nobody.
    const auto manager = JWDownloadManage::shareInstance();
    const std::string key = std::to_string(static_cast<std::int32_t>(currentResourseId_));
    if (const auto task = manager->getDownloadInfo_KeyWithUerId(key);
        task && task->status == JWDownloadInfo::kStatusDownloading)
      manager->pauseDownloadTask_KeyWithUerId(key, "");
  }
  // Cleared only now because the download key above is made from it, but before the animation, so
  // that a second call during the animation does not start another close.
  currentResourseId_ = 0;
  if (closeBtn_) closeBtn_->setHidden(true);
  if (statusBgView_) statusBgView_->setHidden(true);
  // The header comes back under the resource as it goes.
  if (headerView_) headerView_->setHidden(false);
  // View and controller are taken now, as the steps below run later. A resource can also be a
  // plain view, and then there is no controller.
  const plat::ViewPtr removed = viewOf(currentResourse_);
  const auto controller = currentResourse_.as<plat::ViewController>();
  isPreviewAnimation_ = true;
  // The mode is remembered before it is reset below, because it decides which way the resource
  // leaves.
  const bool mini = isMiniShowMode_;
  // A resource closed while it fills the screen takes the full screen along, and whatever the
  // resource did to the bar meanwhile, the page gets its bar back: without it the learner would
  // have no way back from the course. A reader pushed over the course (which closes the panel's
  // preview) keeps the screen to itself: the bar is the course's only while the course is on top.
  isMiniShowMode_ = true;
  if (const auto navigation = navigationController();
      !navigation || navigation->topViewController().get() == this)
    showBarsForMode();
  // From the panel the resource moves up by its own height and fades: a view at y 64 with height
  // 200 ends at y -136. From full screen it moves right by its own width, so x 0 with width 375
  // ends at 375.
  plat::View::animate(
      0.3,
      [removed, mini] {
        if (!removed) return;
        auto frame = removed->frame();
        if (mini) {
          frame.origin.y -= frame.size.height;
          removed->setAlpha(0);
        } else {
          frame.origin.x += frame.size.width;
        }
        removed->setFrame(frame);
      },
      [me = self<CourseMainViewController>(), removed, controller](bool) {
        me->isPreviewAnimation_ = false;
        // If the resource gave no view, the practice view is looked up by class name among the
        // scroll view's children and the first one found is hidden.
        if (removed) {
          removed->setHidden(true);
        } else if (me->mainScrollView_) {
          for (const auto& sub : me->mainScrollView_->subviews())
            if (sub->className() == "CoursePracticeMiniView") {
              sub->setHidden(true);
              break;
            }
        }
        // A movie stops playing at once, but its view and controller are taken down 0.3 seconds
        // later.
        if (const auto player = me->currentResourse_.as<MovieViewCtrl>()) {
          player->_stopPlayback();
          me->afterMain(0.3, [player, removed](CourseMainViewController& screen) {
            if (removed) {
              removed->setHidden(true);
              removed->removeFromSuperview();
            }
            player->removeFromParentViewController();
            player->dismissNotification();
            // Another resource may have been opened during the delay. The fields are cleared only
            // if they still point to this player, so the newcomer is not lost.
            if (screen.currentResourse_.as<MovieViewCtrl>() == player) screen.currentResourse_ = Value();
            if (screen.myCtrl_ == player) screen.myCtrl_.reset();
          });
        } else {
          me->leavePanel(controller);
          if (removed) removed->removeFromSuperview();
          me->currentResourse_ = Value();
        }
        // Posted when the animation has ended, with the page as the object. For a movie this is
        // before the player has been taken down.
        plat::NotificationCenter::defaultCenter()->post("CourseMainClose_msgCenter", Value(me));
      });
  // Posted at once, without waiting for the animation, and only for resources that are
  // controllers; closing a plain view does not announce new progress.
  if (controller) plat::NotificationCenter::defaultCenter()->post("CourseCenter_courseProcessChange");
}

// Keeps a loading preview open for at least 0.8 seconds, so that it does not merely flash by.
// Closed 0.5 seconds after the start, it waits another 0.3; after 1.2 seconds it closes at once.
// With no start time the elapsed time counts as huge, and it closes at once too.
void CourseMainViewController::closeLoadingPreview() {
  const double elapsed =
      startloadDate_ ? plat::Date::now().secondsSince1970 - startloadDate_->secondsSince1970 : 1e9;
  if (elapsed > 0.8) {
    closeBtnPressAction();
    return;
  }
  resetIdleTimerWithTimeInterval(0.8 - elapsed, [this] { closeBtnPressAction(); });
}

void CourseMainViewController::closeSmallScreen() {
  // Only controllers are handled: for a plain view, or with nothing open, there is no progress to
  // announce and no reading to stop.
  const auto shown = currentResourse_.as<plat::ViewController>();
  if (!shown) return;
  plat::NotificationCenter::defaultCenter()->post("CourseCenter_courseProcessChange");
  // The full-screen reader takes over the reading: the embedded one stops counting (in the pager
  // no disappearance of the page reaches it), and the course shows a new one on the way back.
  if (shown->parentViewController() == this && shown != myCtrl_ &&
      (shown->appearance() == Appearance::Appeared || shown->appearance() == Appearance::Appearing)) {
    // The pair takes the child through its disappearance while its view stays in place. The test
    // above admits only a child that has appeared or is appearing, so one that is already gone is
    // not told twice. The movie player is left out.
    shown->beginAppearanceTransition(false, false);
    shown->endAppearanceTransition();
  }
}

// ---- Server calls ----------------------------------------------------------------------------

void CourseMainViewController::ApiRoutine(appfw::Message& message) {
  // Messages that are not API calls are ignored. The response class decides where the others go,
  // so two models must not share a class name.
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  const std::string name = routine->resClassName().value_or("");
  // Only a successful list is used; after a failure the header keeps the hours it had. The message
  // ends here in either case.
  if (courseModel_ && name == courseModel_->entityClassLevel1()) {
    if (message.succeed()) courseListAnswered();
    return;
  }
  // These handlers get the message in whatever state it is, sending and failed included, and have
  // to test it themselves. Only the document state at the end is filtered for success here; it is
  // cached if it holds data.
  if (name == SingleCourseEnrollModel::kResponseClass)
    enrollResult(message);
  else if (name == GetVideoUrlModel::kResponseClass)
    getVideoUrlApi(message);
  else if (name == GetDocumentUrlModel::kResponseClass)
    getDocumentUrlApi(message);
  else if (name == GetExerciseStatusModel::kResponseClass)
    getExerciseStatusApi(message);
  else if (name == ExerciseStartModel::kResponseClass)
    exerciseStartApi(message);
  else if (name == CDocumentSecondModel::kResponseClass && message.succeed())
    if (const auto state = std::dynamic_pointer_cast<CDocumentSecondModel>(message.responder());
        state && state->SecondData())
      state->saveCache();
}

void CourseMainViewController::courseListAnswered() {
  // The header shows the hours the list now gives the course, so what was just studied counts
  // at once instead of the hours the opener knew.
  if (!entity_) return;
  for (const auto& course : courseModel_->courseArray()) {
    if (!course || course->Id().integerValue() != courseId_) continue;
    // Only the two hour fields are copied, and a null in the list leaves the known value alone.
    // The other fields stay as the opener gave them.
    for (const char* key : {"UserHour", "CourseHour"})
      if (!course->value(key).isNull()) entity_->setValue(key, course->value(key));
    if (headerView_) headerView_->fillData(entity_);
    return;
  }
}

void CourseMainViewController::enrollResult(appfw::Message& message) {
  // The waiting display stays while the request is being sent and goes on any other state, failure
  // included, so the learner is not left behind it.
  if (message.state() != appfw::MessageState::Sending) JWHudUtility::sharedInstance()->dismissGlobalHUD();
  const auto response = singleCourseEnrollModel_ ? singleCourseEnrollModel_->response() : nullptr;
  if (message.state() == appfw::MessageState::Succeed) {
    // A delivered answer is not yet an enrolment. Only the status kEnrolled removes the bottom bar
    // and opens the resources.
    if (!response || response->enroll_status() != SingleCourseEnrollResponse::kEnrolled) return;
    if (bottomView_) bottomView_->removeFromSuperview();
    fitFaqPage();
    // From here on judgeCondition lets the learner into a course with parentType_ 1.
    canReadCourseResource_ = true;
    appfw::TipCenter::shared().presentMessageTips(localised("ls_sign_course_success"), view());
    if (RZPubFunction::isConnectNetWork())
      plat::NotificationCenter::defaultCenter()->post("EvaluationChange");
    return;
  }
  if (!RZPubFunction::isConnectNetWork())
    appfw::TipCenter::shared().presentMessageTips(localised("lk_network_failed_try_again"), view());
}
