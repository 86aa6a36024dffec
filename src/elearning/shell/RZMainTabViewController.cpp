/*
 * Builds the four tabs once, then works out from the training list what the course tab shows.
 * loadData() runs at the start and again on each kChangeUserLogin, replacing the list model each
 * time. Answers of the models come in through ApiRoutine(), which sorts them into list answers,
 * ending in checkStudyTrain() on success, and login answers. Commands of other screens arrive at
 * mainViewNotification(). These paths share the last studied target kept in CommonData: the choice
 * made in one is what the next check starts from.
 */
#include "elearning/shell/RZMainTabViewController.h"

#include <chrono>

#include "appframework/DrawerContainer.h"
#include "appframework/TipCenter.h"
#include "elearning/shell/CustomTabBarItem.h"
#include "elearning/shell/ZUQScreenCall.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/MLNavigationController.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"

using plat::Value;

namespace {

class CoursesRetap : public plat::TabBarControllerDelegate {
 public:
  explicit CoursesRetap(const plat::ViewControllerPtr& courses) : courses_(courses) {}
  bool shouldSelectViewController(plat::TabBarController& tabs, plat::ViewController& controller) override {
    const auto courses = courses_.lock();
    // This is asked before the switch happens, so a tap that moves to the courses from another tab
    // still finds that other tab selected and posts nothing. Only a tap on the courses tab already
    // showing matches.
    if (courses && courses.get() == &controller && tabs.selectedViewController() == courses)
      plat::NotificationCenter::defaultCenter()->post(RZMainTabViewController::kCourseToTop);
    return true;
  }

 private:
  std::weak_ptr<plat::ViewController> courses_;
};

// Tells whether an id can be used for a login report: null, 0 and negative values cannot.
bool positive(const Value& id) {
  return !id.isNull() && id.longLongValue() > 0;
}

}  // namespace

std::shared_ptr<appfw::MessageResponder> RZMainTabViewController::responder() {
  return std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this());
}

void RZMainTabViewController::viewDidLoad() {
  plat::TabBarController::viewDidLoad();
  // Registered once: a second sign-in reloads the data, it does not add a second observer.
  const auto center = plat::NotificationCenter::defaultCenter();
  const std::weak_ptr<RZMainTabViewController> weakSelf =
      std::dynamic_pointer_cast<RZMainTabViewController>(shared_from_this());
  center->removeObserver(this, kChangeUserLogin);
  center->addObserver(shared_from_this(), kChangeUserLogin, [weakSelf](const plat::Notification&) {
    if (const auto me = weakSelf.lock()) me->loadData();
  });
  // The tabs must exist before the data is loaded: with a stored list, loadData() calls
  // checkStudyTrain() at once, and that writes to myCourse_.
  loadUI();
  loadData();
}

void RZMainTabViewController::loadUI() {
  const auto bar = tabBar();
  if (systemVersionLowerThan("7.0")) {
    bar->setBackgroundImage(imageFrombundle("tab_bg"));
  }
  bar->setBackgroundColor(plat::Color::rgb255(0xF7, 0xF7, 0xF7));
  bar->setBarTintColor(plat::Color::whiteColor());

  myCourse_ = ZUQScreenCall::make("MyCourseViewController", true);
  note_ = ZUQScreenCall::make("NoteTableviewCtrl", false);
  qa_ = ZUQScreenCall::make("QACtrl", false);
  ZUQScreenCall::setKey(qa_, "targetId", Value(""));
  moreSet_ = ZUQScreenCall::make("MoreSetCtrl", false);

  CustomTabBarItem::apply(myCourse_->tabBarItem(), localStringByKey("ls_course_tab"), "tab_course_normal",
                          "tab_course_click");
  CustomTabBarItem::apply(qa_->tabBarItem(), localStringByKey("ls_answer"), "tab_qa_normal", "tab_qa_click");
  CustomTabBarItem::apply(note_->tabBarItem(), localStringByKey("ls_notes"), "tab_note_normal",
                          "tab_note_click");
  CustomTabBarItem::apply(moreSet_->tabBarItem(), localStringByKey("ls_mine"), "tab_mine_normal",
                          "tab_mine_click");
  setViewControllers({myCourse_, qa_, note_, moreSet_});
  retap_ = std::make_shared<CoursesRetap>(myCourse_);
  setDelegate(retap_);
}

void RZMainTabViewController::loadData() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const std::weak_ptr<RZMainTabViewController> weakSelf =
      std::dynamic_pointer_cast<RZMainTabViewController>(shared_from_this());
  // Removed before added: each reload would otherwise run every command once more.
  center->removeObserver(this, kFreshTrainProgress);
  center->removeObserver(this, kMsgCenterNotification);
  center->addObserver(shared_from_this(), kFreshTrainProgress, [weakSelf](const plat::Notification&) {
    if (const auto me = weakSelf.lock()) me->progressRefreshed_ = true;
  });
  center->addObserver(shared_from_this(), kMsgCenterNotification, [weakSelf](const plat::Notification& note) {
    if (const auto me = weakSelf.lock()) me->mainViewNotification(note.userInfo);
  });

  // Detached before the pointer is replaced, so the old model no longer reports here after another
  // sign-in.
  if (trainListModel_) trainListModel_->removeObserver(this);
  trainListModel_ = appfw::Model::modelWithObserver<TrainListModel>(responder());
  trainListModel_->loadCache();

  const auto linkin = ZUQLinkinInfo::shareInstance();
  // The target of a link that brought the learner here replaces the last studied one. This has to
  // come before checkStudyTrain() below, which reads that value first.
  if (linkin && linkin->needNav)
    CommonData::sharedInstance()->setLastStudyTargetId(Value(Value(linkin->targetId).longLongValue()));
  // The stored list is what a fresh start knows: the course tab need not wait for the server.
  if (!trainListModel_->contentArray().empty()) checkStudyTrain();
}

void RZMainTabViewController::viewWillAppear(bool animated) {
  plat::TabBarController::viewWillAppear(animated);
  if (const auto drag = std::dynamic_pointer_cast<MLNavigationController>(navigationController()))
    drag->setCanDragBack(false);
  // A swipe from the left edge opens the drawer: a screen visited on the way (one that allows the
  // swipe back) must not leave the host's swipe on, or the swipe takes the learner out of the
  // shell instead.
  if (const auto nav = navigationController())
    if (const auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
  const auto common = CommonData::sharedInstance();
  const Value last = common->getLastStudyTargetId();
  // The flag is saved only when a report succeeds, so after a failed one the next appearance of
  // the shell tries again.
  if (positive(last) && !common->isUserAddLoginLogSuccess()) reportLogin(last);
}

void RZMainTabViewController::reportLogin(const Value& targetId) {
  // Kept in a member because ApiRoutine() recognises the answer by this model's entity class. A
  // new report replaces the earlier model.
  loginLogModel_ = appfw::Model::modelWithObserver<UserLoginLogModel>(responder());
  loginLogModel_->setTargetId(Value(targetId.longLongValue()));
  loginLogModel_->firstPage();
}

void RZMainTabViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // The models are told apart by the class of the result they expect. Either may still be null,
  // and a message that matches neither is dropped.
  if (trainListModel_ && routine->isResClass(trainListModel_->entityClassLevel1()))
    trainListApi(message);
  else if (loginLogModel_ && routine->isResClass(loginLogModel_->entityClassLevel1()))
    addUserLoginLogApi(message);
}

void RZMainTabViewController::trainListApi(appfw::Message& message) {
  // A request still on its way keeps its tip; any later state clears it first, so that the failure
  // tip below is not dismissed along with it.
  if (!message.sending()) appfw::TipCenter::shared().dismissTips();
  if (message.succeed()) {
    const auto& list = trainListModel_->contentArray();
    // Covers a learner with no usable stored target, for whom viewWillAppear() reports nothing.
    // The id is that of the first entry: for a list of 12 and 15 the login goes to 12.
    if (!list.empty() && !CommonData::sharedInstance()->isUserAddLoginLogSuccess()) {
      const auto& first = list.front();
      if (first && positive(first->TargetId())) reportLogin(first->TargetId());
    }
    checkStudyTrain();
  } else if (message.failed()) {
    // Gives the course tab the training chosen earlier once more; while none has been chosen
    // train_ is null and the call does nothing.
    updateCourseCtrlTrainInfo(train_);
    std::string text(kTrainListFailure);
    if (const auto* routine = asApiRoutine(message))
      if (const auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine->respone()))
        text = error->_m().stringValue();
    appfw::TipCenter::shared().presentFailureTips(text, view());
  }
}

void RZMainTabViewController::addUserLoginLogApi(appfw::Message& message) {
  if (message.succeed()) CommonData::sharedInstance()->saveUserAddLoginLogSuccess();
}

// Sets the state here and on the course tab together; the delayed call in checkStudyTrain() reads
// it back from trainState_.
void RZMainTabViewController::setState(int state) {
  trainState_ = state;
  ZUQScreenCall::setKey(myCourse_, "currentTrainState", Value(state));
}

// A stored target comes first, and every branch under it returns, so the list is used to choose
// only when nothing is stored. Needs trainListModel_ to be set, which loadData() does before
// calling here.
void RZMainTabViewController::checkStudyTrain() {
  const auto common = CommonData::sharedInstance();
  const Value last = common->getLastStudyTargetId();
  const auto& list = trainListModel_->contentArray();
  if (!last.isNull()) {
    const auto found = trainListModel_->getTrain(last);
    if (!found) {
      appfw::TipCenter::shared().presentMessageTips(localStringByKey(kTargetNotFound), view());
      // The target studied last may be an open course's: a learner in no train at all is still
      // told so, never left on a blank course tab.
      if (list.empty()) showNoTrain();
      // The stored target is left as it is, so the next list answer is checked against it again.
      return;
    }
    if (found->isTrainEnd()) {
      ZUQScreenCall::setKey(myCourse_, "currentTrainState", Value(static_cast<int>(kLastEnded)));
      return;
    }
    // Records waiting to be sent do not change the train: the course tab names it all the same,
    // or it shows an empty header under a drawer that names the train.
    updateCourseCtrlTrainInfo(found);
    return;
  }
  if (!list.empty()) {
    // Ended trainings do not count: of three with two ended, the remaining one is chosen without
    // asking. A count of 0 or of 2 and more goes on to kMustChoose.
    if (trainListModel_->getNotEndtTrainCount() == 1) {
      train_ = trainListModel_->getFirstNotEndtTrain();
      // Stored so that the next check finds this training through the branch for a known target.
      common->setLastStudyTargetId(train_->TargetId());
      setState(kOneChosen);
      updateCourseCtrlTrainInfo(train_);
      return;
    }
    setState(kMustChoose);
    const std::weak_ptr<RZMainTabViewController> weakSelf =
        std::dynamic_pointer_cast<RZMainTabViewController>(shared_from_this());
    // Waits 0.5 * 1000 = 500 ms. The state is read when the call fires, not now: if the learner
    // has picked a training by then, the course tab gets kOneChosen instead of kMustChoose. The
    // weak pointer lets the shell go away during the wait.
    plat::DispatchQueue::main()->after(
        std::chrono::milliseconds(static_cast<int>(kTrainListDelaySeconds * 1000)), [weakSelf] {
          if (const auto me = weakSelf.lock())
            ZUQScreenCall::perform(me->myCourse_, "openTrainListView:", Value(me->trainState_));
        });
    return;
  }
  showNoTrain();
}

void RZMainTabViewController::showNoTrain() {
  setState(kNoTrain);
  ZUQScreenCall::setKey(myCourse_, "notTrainUIHidden", Value(false));
}

void RZMainTabViewController::updateCourseCtrlTrainInfo(const std::shared_ptr<EntityTrainList2>& train) {
  // train_ stays null until a training is chosen, so null is an ordinary input here and leaves the
  // course tab's target alone.
  if (!train) return;
  ZUQScreenCall::setKey(myCourse_, "targetId", Value(train->TargetId().longLongValue()));
}

// Commands other than the three handled here are ignored.
void RZMainTabViewController::mainViewNotification(const Value& userInfo) {
  const std::string command = userInfo[kMsgCenterKey].stringValue();
  if (command == "changeStudyTrain") {
    // Each progress refresh allows one change: the flag is cleared at the end, so a second change
    // without a new refresh between them is dropped.
    if (!progressRefreshed_) return;
    const auto train = userInfo["Train"].as<EntityTrainList2>();
    if (!train) return;
    train_ = train;
    trainState_ = kOneChosen;
    const auto common = CommonData::sharedInstance();
    const auto center = plat::NotificationCenter::defaultCenter();
    const Value last = common->getLastStudyTargetId();
    // Compared before the stored target is overwritten below. With 7 stored, picking 7 again does
    // not send the course list to its top, though kTargetChanged still goes out.
    if (last.isNull() || last.longLongValue() != train->TargetId().longLongValue())
      center->post(kCourseToTop);
    common->setLastStudyTargetId(train->TargetId());
    // Posted after the new target is stored, so an observer that reads CommonData finds the new
    // value.
    center->post(kTargetChanged);
    updateCourseCtrlTrainInfo(train);
    ZUQScreenCall::perform(note_, "resetCourseChoose");
    ZUQScreenCall::perform(qa_, "resetCourseChoose");
    progressRefreshed_ = false;
  } else if (command == "popDrawerCtrl") {
    // Requests are cancelled before the pop, so the shell does not leave with its own requests
    // still running.
    if (trainListModel_) trainListModel_->cancelRequests();
    if (loginLogModel_) loginLogModel_->cancelRequests();
    if (const auto navigation = navigationController()) navigation->popViewController(true);
  } else if (command == "openDrawerCtrl") {
    // Without a drawer around the shell the command does nothing.
    if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
      drawer->openDrawerSide(appfw::DrawerSide::Left, false);
  }
}
