/*
 * Shows one train as a table of two sections: the picture is the header of the first, and the only
 * row of the second holds the segment bar above a sideways scroller with the pages. The views must
 * exist before loading starts, because a cached train is drawn into the table at once. Answers
 * come in through ApiRoutine, which finds the handler by entity class; a loaded train ends in
 * reflash, whose table reload makes cellForRow build the bar and pages again from modelJob_ and
 * curListTag_. curListTag_ holds the page number less 200 (301 is kept as 101), and 0 means that
 * no page was picked. A reload may swap in a new model, and the old one must first lose this
 * screen as its observer.
 */
#include "elearning/training/detail/TrainInfoViewController.h"

#include <algorithm>
#include <cctype>

#include "container/KQPWendel.h"
#include "elearning/catalogue/job/JobDetailPages.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/ZUQGetImImageId.h"
#include "elearning/shell/share/ZUQShareManager.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/training/detail/TrainDetailSupport.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "elearning/training/screens/ZUQTrainLearnerViewController.h"
#include "elearning/training/screens/ZUQTrainRankViewController.h"
#include "platform/base/TextFormat.h"
#include "platform/net/URLEncoding.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/FailureSaidInPlace.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCManager.h"

namespace {

const plat::Color kPageBackground = plat::Color::rgb255(238, 238, 238);

// Read from the main screen on each call instead of being kept, so a change of its bounds reaches
// the next layout.
double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// Gives a 16:9 picture: a width of 320 makes it 180 high. The first header, the failure line and
// the scroll of JobCourse_up all build on this height.
double pictureHeight() {
  return screenWidth() * 9 / 16;
}

}  // namespace

TrainInfoViewController::TrainInfoViewController() = default;

// The share manager is a shared instance that lives on after this screen, so a lookup it still
// runs is cancelled here. The models and the notification centre must also drop their link to this
// object; models that were never made are null and are skipped.
TrainInfoViewController::~TrainInfoViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (const auto& lookup = ZUQShareManager::getInstance()->getImModel()) lookup->cancelRequests();
  for (const auto& model :
       {std::static_pointer_cast<BaseModel>(projectModel_), std::static_pointer_cast<BaseModel>(modelJob_),
        std::static_pointer_cast<BaseModel>(examListModel_),
        std::static_pointer_cast<BaseModel>(enrollFieldListModel_),
        std::static_pointer_cast<BaseModel>(enrollSaveModel_)})
    if (model) model->removeObserver(this);
  if (infoView_) infoView_->removeModelObsever();
}

// Lets an opener set the public fields by name, on top of the keys of the base class. The setters
// turn a null title into empty text and a null parentType into 0, and trainId goes through idText
// so that it is held as text. The table is built once, on the first call.
const plat::KeyTable& TrainInfoViewController::classKeys() {
  using Screen = TrainInfoViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "trainId", [](const Screen& s) { return plat::Value(s.trainId); },
              [](Screen& s, const plat::Value& v) { s.trainId = trainscreens::idText(v); })
          .add<Screen>(
              "title", [](const Screen& s) { return plat::Value(s.title()); },
              [](Screen& s, const plat::Value& v) {
                s.setTitle(v.isNull() ? std::string() : v.stringValue());
              })
          .add<Screen>(
              "parentType", [](const Screen& s) { return plat::Value(s.parentType); },
              [](Screen& s, const plat::Value& v) { s.parentType = v.isNull() ? 0 : v.integerValue(); })
          .add<Screen>(
              "isPushFromSearch", [](const Screen& s) { return plat::Value(s.isPushFromSearch); },
              [](Screen& s, const plat::Value& v) { s.isPushFromSearch = v.boolValue(); });
  return table;
}

// Must hold before trainId goes into a request or a share link; the loading methods and showShare
// each ask it first.
bool TrainInfoViewController::validTrainId() const {
  return traindetail::isDecimalId(trainId);
}

// Gives 0 when there is no train, and 0 is also a status that goToExam handles. Code that must
// tell the two apart needs hasEnrollStatus.
long long TrainInfoViewController::enrollStatus() const {
  const auto job = train();
  return job ? trainscreens::integerOf(job->value("enroll_status")) : 0;
}

bool TrainInfoViewController::hasEnrollStatus() const {
  const auto job = train();
  return job && !job->value("enroll_status").isNull();
}

// The bar and the scroller ask this separately while one cell is built, and both must get the same
// answer: a third segment needs a third page. The result can change with the sign-in state, which
// is one reason to reload on "LoginChange".
bool TrainInfoViewController::showsExamPage() const {
  const auto job = train();
  return job && trainscreens::integerOf(job->value("exam_count")) != 0 && UCManager::isAuthenticated();
}

// The base class handles each signal first. When the views go, all notifications are dropped and a
// share under way is cancelled, so neither calls back into a screen without views.
void TrainInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      buildViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      ZUQShareManager::getInstance()->cancel();
      break;
    default:
      break;
  }
}

void TrainInfoViewController::buildViews() {
  // The closures below are kept by the navigation bar and the notification centre. A strong
  // pointer in them would keep the screen alive and its destructor from running.
  const std::weak_ptr<TrainInfoViewController> weak = self<TrainInfoViewController>();
  trainscreens::useSystemNavigationBar(*this, title(), [weak] {
    if (const auto me = weak.lock()) me->leftButtonPress();
  });
  // The table is placed by hand below the top bar, so an automatic inset would add a second gap.
  setAutomaticallyAdjustsScrollViewInsets(false);
  const double width = view()->bounds().size.width;
  const double height = plat::Screen::main().bounds().size.height;
  // The top 64 points stay free and are taken off the height as well: a screen 667 high gives a
  // table 603 high that ends at the lower edge.
  myTableView_ =
      std::make_shared<JWTableView>(plat::Rect{{0, 64}, {width, height - 64}}, plat::TableView::Style::Plain);
  const auto me = self<TrainInfoViewController>();
  myTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                             std::static_pointer_cast<plat::TableViewDataSource>(me),
                             std::static_pointer_cast<JWTableView_Delegate>(me));
  myTableView_->setAutoRefreshHeader(true, false);
  myTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  myTableView_->setBackgroundColor(kPageBackground);
  view()->setBackgroundColor(kPageBackground);
  view()->addSubview(myTableView_);

  lastIndex_ = 0;
  setLeftPanPopCtrlEnabled(false);
  optionFieldArray_.clear();
  costomFieldArray_.clear();
  is_onlyRefalshBottom_ = false;
  // Signing in or out can add or remove the exam page, so the train and the exams are both asked
  // for again, as on a pull of the header.
  plat::NotificationCenter::defaultCenter()->addObserver(me, "LoginChange",
                                                         [weak](const plat::Notification&) {
                                                           if (const auto me = weak.lock())
                                                             me->JWTableViewDelegate_beginLoadData_Header();
                                                         });
}

// Draws what the cache has before it sends the train request, so a slow answer does not leave the
// screen empty. With an unusable id it returns before modelJob_ is made, and the null modelJob_
// then also stops later header refreshes.
void TrainInfoViewController::loadData() {
  const auto me = self<TrainInfoViewController>();
  projectModel_ = appfw::Model::modelWithObserver<ProjectVoModel>(me);
  projectModel_->loadCache();
  projectModel_->firstPage();
  if (!validTrainId()) {
    // An id from a page address or an answer that is not a plain number reaches no path.
    failureTip();
    return;
  }
  modelJob_ = appfw::Model::modelWithObserver<JobModel>(me);
  modelJob_->setJobId(trainId);
  modelJob_->setIsTrain(true);
  modelJob_->loadCache();
  // The exam page of a cached train starts from the kept exams, which this model reads.
  examListModel_ = appfw::Model::modelWithObserver<ExamListModel>(me);
  // The model takes the id as a number, so the text is converted here and again in
  // loadExamListViewData.
  examListModel_->targetId = plat::Value(plat::Value(trainId).integerValue());
  // The page must be chosen before reflash, since the cell reads curListTag_ while it is built. A
  // cached status of 2 gives 301 - 200 = 101, the course list; for other statuses it stays 0.
  if (const auto cached = modelJob_->jobInfo()) {
    const long long status = trainscreens::integerOf(cached->value("enroll_status"));
    if (status == 2 || status == 3) curListTag_ = kCoursePage - 200;
    reflash();
  }
  modelJob_->getTrainData();
  loadExamListViewData();

  const std::weak_ptr<TrainInfoViewController> weak = me;
  for (const char* name : {"REFLASHTRAININFO", "CourseCenter_courseProcessChange", "EvaluationChange"})
    plat::NotificationCenter::defaultCenter()->addObserver(me, name, [weak](const plat::Notification&) {
      if (const auto me = weak.lock()) me->reloadJobCourseView();
    });
  plat::NotificationCenter::defaultCenter()->addObserver(me, "REFLASHEXAMINFO",
                                                         [weak](const plat::Notification&) {
                                                           if (const auto me = weak.lock())
                                                             me->reloadDataWhenExamViewPop();
                                                         });
}

// Each load starts a new model from its first page. The old one is detached first, because
// ApiRoutine tells answers apart by entity class and not by model: a late answer of the old model
// would pass for one of the new.
void TrainInfoViewController::loadExamListViewData() {
  if (!validTrainId()) return;
  if (examListModel_) examListModel_->removeObserver(this);
  examListModel_ = appfw::Model::modelWithObserver<ExamListModel>(self<TrainInfoViewController>());
  examListModel_->targetId = plat::Value(plat::Value(trainId).integerValue());
  examListModel_->firstPage();
}

// Detaches the old model for the same reason as in loadExamListViewData. The new one holds no
// train yet, so train() may be null until loadCache or an answer fills it.
void TrainInfoViewController::newJobModel() {
  if (modelJob_) modelJob_->removeObserver(this);
  modelJob_ = appfw::Model::modelWithObserver<JobModel>(self<TrainInfoViewController>());
  modelJob_->setJobId(trainId);
  modelJob_->setIsTrain(true);
}

// The network is checked before the model is replaced, so that without a connection the train on
// show is kept.
void TrainInfoViewController::reloadJobCourseView() {
  if (!RZPubFunction::isConnectNetWork() || !validTrainId()) return;
  newJobModel();
  // Gives the new model the cached train, so the page has something to show until the answer
  // comes.
  modelJob_->loadCache();
  modelJob_->getTrainData();
}

// Stops early without a network, because loadExamListViewData would drop the present exam model
// for an empty one.
void TrainInfoViewController::reloadDataWhenExamViewPop() {
  if (!RZPubFunction::isConnectNetWork()) return;
  loadExamListViewData();
}

// Serves the pull on the table, the login change and the retry after a failed load. It keeps the
// present modelJob_, so its train stays on show during the request. When nothing can be sent, no
// answer will come to end the refresh header, so it is ended here; otherwise jobInfoApi does that.
void TrainInfoViewController::JWTableViewDelegate_beginLoadData_Header() {
  if (!validTrainId() || !modelJob_) {
    if (myTableView_) myTableView_->finishReloadingData();
    return;
  }
  modelJob_->setJobId(trainId);
  modelJob_->getTrainData();
  loadExamListViewData();
}

// ---- Call states ----------------------------------------------------------------------------

void TrainInfoViewController::ApiRoutine(appfw::Message& message) {
  // Gives null for messages that are not of this kind, which are ignored. Below, at most one
  // branch runs, and a model not made yet is passed over by its null check.
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (modelJob_ && routine->isResClass(modelJob_->entityClassLevel1())) {
    // The sending state is left out because jobInfoApi deals only with outcomes.
    if (!message.sending()) jobInfoApi(message);
  } else if (enrollFieldListModel_ && routine->isResClass(enrollFieldListModel_->entityClassLevel1())) {
    enrollFieldList(message);
  } else if (enrollSaveModel_ && routine->isResClass(enrollSaveModel_->entityClassLevel1())) {
    enrollSave(message);
    plat::NotificationCenter::defaultCenter()->post(kListNeedsUpdate, plat::Value(), plat::Value());
  } else if (examListModel_ && routine->isResClass(examListModel_->entityClassLevel1())) {
    if (message.succeed() && examView_) examView_->reloadData(examListModel_->examArr());
    // Exams that could not load say so; they are asked again when the network returns.
    if (!message.sending() && examView_) examView_->sayLoadFailed(examListModel_->firstPageLoad().failed());
  }
}

// is_onlyRefalshBottom_ works for one answer: when set, only the bottom bar is redrawn and the
// pages keep their views and scroll position, and then it is cleared. Otherwise reflash rebuilds
// everything.
void TrainInfoViewController::jobInfoApi(appfw::Message& message) {
  if (message.succeed()) {
    trainLoaded();
    if (is_onlyRefalshBottom_) {
      reloadBottomView();
      is_onlyRefalshBottom_ = false;
    } else {
      reflash();
    }
    updateCourseScreen();
  } else if (message.failed()) {
    failureTip();
    // With a train on hand, from the cache or an earlier answer, a failure shows just the tip and
    // leaves the pages alone.
    if (!train()) trainCouldNotLoad();
  }
  // Both outcomes must end the refresh header, or it would go on turning after a failure.
  if (message.succeed() || message.failed()) myTableView_->finishReloadingData();
}

// Shows the failure line in place of the pages and arranges a new attempt. The label is made once
// and used again for later failures.
void TrainInfoViewController::trainCouldNotLoad() {
  if (!failureLine_) {
    const double width = view()->bounds().size.width;
    // Sits 40 points under the picture: at a width of 320 it starts at 180 + 40 = 220.
    failureLine_ = std::make_shared<plat::Label>(plat::Rect{{0, pictureHeight() + 40}, {width, 40}});
    failureLine_->setTextAlignment(plat::TextAlignment::Center);
    failureLine_->setTextColor(trainscreens::hexColor(0x666666));
    failureLine_->setText(localStringByKey("ls_train_detail_failed"));
    plat::FailureSaidInPlace::say(failureLine_);
  }
  // The line must be on the view before the table reloads, because numberOfRows drops the row of
  // pages only while the line has a superview.
  if (!failureLine_->superview()) view()->addSubview(failureLine_);
  if (myTableView_) myTableView_->reloadData();
  const std::weak_ptr<TrainInfoViewController> weak = self<TrainInfoViewController>();
  loadAgain_.failed(
      [weak] {
        if (const auto me = weak.lock()) me->JWTableViewDelegate_beginLoadData_Header();
      },
      view());
}

// Undoes trainCouldNotLoad: the waiting retry is called off, so it does not load a train that has
// arrived, and the label leaves the view but is kept.
void TrainInfoViewController::trainLoaded() {
  loadAgain_.cancel();
  if (failureLine_) failureLine_->removeFromSuperview();
}

// A missing network comes before any other reason. After that, an empty error or the plain
// transport text becomes the general loading text, and other error texts are shown as they came.
// jobInfoApi passes none, so online it gets the general text.
void TrainInfoViewController::failureTip(const std::string& error) {
  if (!RZPubFunction::isConnectNetWork()) {
    presentMessageTips(localStringByKey("lk_network_failed_try_again"));
    return;
  }
  const std::string loadError = localStringByKey("ls_get_load_data_error");
  presentMessageTips(error.empty() || error == ApiRoutine::transportErrorText() ? loadError : error);
}

// ---- Rendering ------------------------------------------------------------------------------

void TrainInfoViewController::reflash() {
  // Without a train nothing is touched, so the title set by the opener stays.
  const auto job = train();
  if (!job) return;
  setTitle(job->title());
  // This rebuilds the segment bar and the pages too, since cellForRow makes a new cell each time.
  myTableView_->reloadData();
  setRightButton();
  reloadBottomView();
}

void TrainInfoViewController::setRightButton() {
  const long long status = enrollStatus();
  // train() is not null where it is used here: without a train the status is 0, and the && stops
  // before the pointer is followed.
  const bool more = (status == 2 || status == 3) && plat::Value(train()->allow_choice()).boolValue();
  const std::weak_ptr<TrainInfoViewController> weak = self<TrainInfoViewController>();
  std::shared_ptr<plat::Button> button;
  if (more) {
    // The menu button is made once and kept, while the share button in the other branch is new on
    // each call.
    if (!rightButton_) {
      rightButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {30, 30}});
      rightButton_->setBackgroundImage(imageFrombundle("general_top_icon_more_normal"), plat::kStateNormal);
      rightButton_->setBackgroundImage(imageFrombundle("general_top_icon_more_pressed"),
                                       plat::kStateHighlighted);
      // The button owns this closure, so a strong pointer to itself would form a cycle and the
      // button would never be freed.
      const std::weak_ptr<plat::Button> sender = rightButton_;
      rightButton_->addTarget(
          [weak, sender](plat::Control&) {
            const auto me = weak.lock();
            if (me) me->showMoreMenu(sender.lock());
          },
          plat::kTouchUpInside);
    }
    button = rightButton_;
  } else {
    button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {30, 30}});
    button->setBackgroundImage(imageFrombundle("elearning_top_icon_share_normal"), plat::kStateNormal);
    button->setBackgroundImage(imageFrombundle("elearning_top_icon_share_pressed"), plat::kStateHighlighted);
    button->addTarget(
        [weak](plat::Control&) {
          if (const auto me = weak.lock()) me->showShare();
        },
        plat::kTouchUpInside);
  }
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(button));
}

long TrainInfoViewController::numberOfSections(plat::TableView&) {
  view()->setBackgroundColor(kPageBackground);
  return 2;
}

long TrainInfoViewController::numberOfRows(plat::TableView&, long section) {
  // Without a train the pages would state zeros and "not set" as its facts.
  if (section == 1 && !train() && failureLine_ && failureLine_->superview()) return 0;
  return 1;
}

// The table has two sections so that the picture can be the header of the first; the second gets a
// header of height 0.
std::optional<double> TrainInfoViewController::heightForHeader(plat::TableView&, long section) {
  return section == 0 ? pictureHeight() : 0;
}

plat::ViewPtr TrainInfoViewController::headerView(bool withPicture) {
  const double width = view()->bounds().size.width;
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 120}});
  header->setBackgroundColor(plat::Color::whiteColor());
  header->layer().setBorderWidth(0.5);
  header->layer().setBorderColor(trainscreens::hexColor(0xE1E1E1));
  // The picture can be higher than this frame (202.5 against 120 at a width of 360), so clipping
  // keeps it inside the bounds of the header.
  header->setClipsToBounds(true);
  if (withPicture) {
    auto picture = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, pictureHeight()}});
    const auto job = train();
    const std::string logo = job ? job->logo_url() : std::string();
    GET(picture, logo.empty() ? std::string("1") : logo, imageFrombundle("Elearning_default_course"), 1);
    header->addSubview(picture);
  }
  return header;
}

plat::ViewPtr TrainInfoViewController::viewForHeader(plat::TableView&, long section) {
  return headerView(section == 0);
}

// The first section needs no row of its own, so its row is 0 high. The row of pages follows the
// height of the view: 667 gives 565.
std::optional<double> TrainInfoViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  return indexPath.section == 0 ? 0 : view()->bounds().size.height - 102;
}

// Cells are not reused: each call makes a new one, so the bar and pages follow the present status,
// sign-in state and chosen page.
plat::TableViewCellPtr TrainInfoViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  if (indexPath.section == 0) return cell;
  cell->setBackgroundColor(trainscreens::hexColor(0xF7F7F7));
  cell->contentView()->setBackgroundColor(trainscreens::hexColor(0xF7F7F7));
  // The bar must be made first, because initContentSrollView places the scroller under the frame
  // of segmentView_.
  initSegmentView(cell->contentView());
  initContentSrollView(cell->contentView());
  return cell;
}

void TrainInfoViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
}

void TrainInfoViewController::initSegmentView(const std::shared_ptr<plat::View>& cell) {
  const double width = view()->bounds().size.width;
  std::vector<CBank> items{{kIntroductionPage, localStringByKey("ls_simple_introduction")},
                           {kCoursePage, localStringByKey("lk_course_list")}};
  if (showsExamPage()) items.push_back({kExamPage, localStringByKey("lk_examination")});
  // Turns the kept value back into a page number: 101 becomes 301, the course list, while 0
  // becomes 200, which is none of the items.
  segmentView_ = jobdetail::makePageBar(
      width, std::move(items), std::static_pointer_cast<JWSegmentDelegate>(self<TrainInfoViewController>()),
      curListTag_ + 200);
  cell->addSubview(segmentView_);
}

void TrainInfoViewController::initContentSrollView(const std::shared_ptr<plat::View>& cell) {
  const double width = view()->bounds().size.width;
  // Ten points less than the row in heightForRow: a view 667 high gives 555 here, then 519 for the
  // introduction and 525 for the exams.
  const double height = view()->bounds().size.height - 112;
  const bool exams = showsExamPage();
  const double pages = exams ? 3 : 2;
  const double top = segmentView_->frame().origin.y + segmentView_->frame().size.height;
  const auto me = self<TrainInfoViewController>();
  contentScrollView_ = jobdetail::makePageArea({{0, top}, {width, height}}, pages,
                                               std::static_pointer_cast<plat::TableViewDelegate>(me));
  // A rebuilt scroller starts at its first page, so the chosen one is restored without animation
  // to keep a reload from showing a slide. At a width of 375 the course list is at 375 and the
  // exams at 750.
  if (curListTag_ == kExamPage - 200)
    contentScrollView_->setContentOffset({2 * width, 0}, false);
  else if (curListTag_ == kCoursePage - 200)
    contentScrollView_->setContentOffset({width, 0}, false);

  const auto job = train();
  const long long status = enrollStatus();
  // The old view must stop watching its model before it is replaced, as in the destructor.
  if (infoView_) infoView_->removeModelObsever();
  infoView_ =
      JodInfoView::create({{0, 0}, {width, height - 36}}, job, job ? job->zuqdescription() : std::string(),
                          JodInfoView::kTrainType, !(status == 2 || status == 3 || status == 4));
  infoView_->setDelegate(std::static_pointer_cast<JobInfoViewDelegate>(me));
  contentScrollView_->addSubview(infoView_);

  courseView_ =
      JobCourseView::create({{width, 0}, {width, height}}, getcourseArr(), status == 2 || status == 3);
  courseView_->setDelegate(std::static_pointer_cast<JobCourse_Delegate>(me));
  contentScrollView_->addSubview(courseView_);

  if (exams) {
    // Unlike the other two pages, the exam view is made once and put into each new scroller. It
    // therefore keeps the exams that ApiRoutine gave it when only the train is reloaded.
    if (!examView_)
      examView_ = ExamListView::forTarget({{2 * width, 0}, {width, height - 30}},
                                          std::static_pointer_cast<ExamList_Delegate>(me),
                                          plat::Value(trainId).integerValue(), examListModel_.get());
    contentScrollView_->addSubview(examView_);
  }
  cell->addSubview(contentScrollView_);
}

// ---- Pages ----------------------------------------------------------------------------------

void TrainInfoViewController::jwSegmentSelectBtn(long long bankId) {
  // A second tap on the open page does nothing, so it is not counted again by the analytics.
  if (bankId == curListTag_ + 200) return;
  curListTag_ = bankId - 200;
  static const char* const kEvents[3][2] = {
      {"EL_train_view_brief", "简介"}, {"EL_train_view_list", "课程列表"}, {"EL_train_view_exam", "考试"}};
  // Keeps the index into kEvents within 0 to 2. Page 302 gives index 2, so the third pair of names
  // is sent and the scroller moves by two widths.
  if (bankId < kIntroductionPage || bankId > kExamPage) return;
  const auto page = static_cast<std::size_t>(bankId - kIntroductionPage);
  traindetail::analytics(kEvents[page][0], kEvents[page][1]);
  if (contentScrollView_) {
    const double width = contentScrollView_->frame().size.width;
    contentScrollView_->setContentOffset({width * static_cast<double>(page), 0}, true);
  }
}

// This screen is the delegate of the outer table as well as of the scroller. Without the
// comparison, an up or down scroll of the table would be taken for a swipe between pages.
void TrainInfoViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (&scrollView != contentScrollView_.get() || !segmentView_) return;
  jobdetail::followSwipe(scrollView, *segmentView_);
}

// Moves the outer table past the picture to give the list more room: at a width of 320 the offset
// is 180 + 5 = 185. JobCourse_down brings the picture back, and the exam list uses the same pair.
void TrainInfoViewController::JobCourse_up() {
  myTableView_->setContentOffset({0, pictureHeight() + 5}, true);
}

void TrainInfoViewController::JobCourse_down() {
  myTableView_->setContentOffset({0, 0}, true);
}

void TrainInfoViewController::examListUp() {
  JobCourse_up();
}

void TrainInfoViewController::examListDown() {
  JobCourse_down();
}

// ---- Learners, ranking, exams ---------------------------------------------------------------

void TrainInfoViewController::showTrainLearnerButtonClick() {
  traindetail::analytics("ele_train_student", "培训认证在学人员");
  auto screen = std::make_shared<ZUQTrainLearnerViewController>();
  screen->trainId = trainId;
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}

void TrainInfoViewController::showTrainRankButtonClick() {
  traindetail::analytics("ele_train_top", "培训排行榜");
  auto screen = std::make_shared<ZUQTrainRankViewController>();
  screen->trainId = trainId;
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}

void TrainInfoViewController::goToExam(const std::shared_ptr<plat::ViewController>& screen) {
  // Statuses -1, 0 and 1 end in a tip and open nothing; the others go on to the exam. The
  // analytics event comes after the switch, so a refused attempt is not counted.
  switch (enrollStatus()) {
    case -1:
      presentMessageTips(localStringByKey("ls_sign_train_before_study"));
      return;
    case 0:
      // Status 0 also results when no train is loaded. Without a network the tip therefore speaks
      // of the connection and not of a pending review.
      presentMessageTips(localStringByKey(RZPubFunction::isConnectNetWork()
                                              ? "ls_submit_success_waiting_review"
                                              : "lk_network_failed_try_again"));
      return;
    case 1:
      presentMessageTips(localStringByKey("ls_submit_success_waiting_reject"));
      return;
    default:
      break;
  }
  traindetail::analytics("EL_train_exam_detail", "考试详情");
  if (const auto nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

// ---- Navigation bar -------------------------------------------------------------------------

void TrainInfoViewController::showMoreMenu(const std::shared_ptr<plat::Button>& sender) {
  traindetail::analytics("ele_train_more", "培训更多");
  const std::weak_ptr<TrainInfoViewController> weak = self<TrainInfoViewController>();
  // Both entries hold the screen weakly, so an open menu does not keep it alive.
  std::vector<plat::PopupMenuItem> items{
      {localStringByKey("ls_course_management"), imageFrombundle("elearning_top_icon_manage"),
       [weak] {
         if (const auto me = weak.lock()) me->chooseCourseByPopMenu();
       },
       plat::Color::blackColor(), plat::TextAlignment::Center},
      {localStringByKey("ls_share_manager"), imageFrombundle("elearning_top_icon_share_normal"),
       [weak] {
         if (const auto me = weak.lock()) me->showShare();
       },
       plat::Color::blackColor(), plat::TextAlignment::Center}};
  plat::PopupMenu::showMenuInView(view(), std::static_pointer_cast<plat::View>(sender), std::move(items),
                                  plat::Color::whiteColor());
}

// Hands this screen to the login page as the caller. shared_from_this needs the screen to be owned
// by a shared_ptr already.
void TrainInfoViewController::openLogin() {
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{ZUQShareManager::kCallerControllerKey,
                                plat::Value(std::static_pointer_cast<plat::Object>(shared_from_this()))}}),
      kLoginPage);
}

void TrainInfoViewController::showShare() {
  // A signed-out user is sent to log in and the share ends there; it is not taken up again
  // afterwards, so share must be pressed once more.
  if (!UCManager::isAuthenticated()) {
    openLogin();
    return;
  }
  if (parentType != 2 || !validTrainId()) return;
  const auto manager = ZUQShareManager::getInstance();
  manager->setParentType(static_cast<std::int32_t>(parentType));
  const auto job = train();
  // The title is free text and is escaped, because a plain & in it would end the targetName field
  // early. The id needs no escaping, as validTrainId was checked above. For id 15 the fields begin
  // targetId=15&targetType=2, and targetLogo is left empty.
  const std::string shareCmp = "cmp://com.jw.zuq.elearning/trainInfo?targetId=" + trainId +
                               "&targetType=" + std::to_string(parentType) +
                               "&targetName=" + plat::percentEscape(title(), "") + "&targetLogo=";
  // The two labels and the two icons are matched by position, so both lists must keep the same
  // order and length. Without a train no logo is passed, while the title still comes from the
  // screen.
  manager->showCommonShare(
      self<TrainInfoViewController>(),
      {localStringByKey("ls_share_to_IM_friends"), localStringByKey("ls_share_to_friends")},
      {"chat_weibo_button_tofriends_normal", "chat_weibo_button_tocircle_normal"},
      ZUQShareManager::kShareWebUrl, "Elearning",
      job ? std::optional<std::string>(job->logo_url()) : std::nullopt, title(),
      plat::formatText(localStringByKey("ls_good_course_share_a"), {title()}), shareCmp,
      "id=" + trainId + "&shareType=4");
}

// Requests are cancelled and the observer removed before the pop, so that a late train answer does
// not reach a screen that is on its way out. modelJob_ is null when the id was unusable.
void TrainInfoViewController::leftButtonPress() {
  if (modelJob_) {
    modelJob_->cancelRequests();
    modelJob_->removeObserver(this);
  }
  ZUQShareManager::getInstance()->cancel();
  if (const auto nav = navigationController()) nav->popViewController(!isPushFromSearch);
}
