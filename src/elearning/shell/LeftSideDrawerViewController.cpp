/*
 * Runs the study drawer: a user cell and menu rows in a table, a settings button under it, and the
 * choice of the screen in the drawer's centre. loadData starts the user, train and exam models,
 * whose answers come back through ApiRoutine; the train answer leads to checkStudyTrain, which
 * settles the train in use. A tapped row goes through selectLeftDrawerRow, which opens it or keeps
 * it waiting and presents the train list. The train chosen there returns as a notification, and
 * the waiting row then opens. currentRow_ is read again from the page on show, since tabs can
 * change it too.
 */
#include "elearning/shell/LeftSideDrawerViewController.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "appframework/DrawerContainer.h"
#include "appframework/TipCenter.h"
#include "appframework/Toast.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/LeftSideDrawerCell.h"
#include "elearning/shell/ZUQScreenCall.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/ApiServerMessage.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/training/screens/TrainRemindViewController.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using plat::Value;

namespace {

struct MenuRow {
  LocalString title;
  const char* icon;
  const char* iconSelected;
};

// cellForRow reads this table by row number, so its order must agree with the row constants and it
// must hold at least kRowCount entries.
constexpr MenuRow kMenu[] = {
    {{"lk_courses"}, "drawer_course", "drawer_course_hover"},
    {{"ls_my_notes"}, "drawer_note", "drawer_note_hover"},
    {{"lk_my_FAQ"}, "drawer_qa", "drawer_qa_hover"},
    {{"lk_download_management"}, "drawer_down", "drawer_down_hover"},
    {{"ls_train_remind"}, "drawer_notice", "drawer_notice_hover"},
};

constexpr double kSettingHeight = 50;

// A null id and a zero id both count as no train.
bool nonZero(const Value& id) {
  return !id.isNull() && id.longLongValue() != 0;
}

}  // namespace

LeftSideDrawerViewController::LeftSideDrawerViewController() = default;

LeftSideDrawerViewController::~LeftSideDrawerViewController() {
  writeDebugWindow(0, "%@ delloc", {std::string("LeftSideDrawerViewController")});
}

// shared_from_this works only once a shared_ptr owns the controller, so this must not be called
// from the constructor or the destructor; the wiring waits for viewDidLoad.
std::shared_ptr<LeftSideDrawerViewController> LeftSideDrawerViewController::me() {
  return std::dynamic_pointer_cast<LeftSideDrawerViewController>(shared_from_this());
}

void LeftSideDrawerViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto root = view();
  root->setBackgroundColor(plat::Color::rgb255(0x59, 0x60, 0x66));
  const plat::Size size = root->bounds().size;

  // One point is left for the line between table and button. In a view 568 high the table ends at
  // 517, the line takes 517 to 518 and the button the last 50. When the view is resized the table
  // takes up the change and the other two stay at the bottom.
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{{0, 0}, {size.width, size.height - kSettingHeight - 1}}, plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setScrollEnabled(false);
  const auto self = me();
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  root->addSubview(tableView_);

  separatorImageView_ =
      std::make_shared<plat::ImageView>(plat::Rect{{0, size.height - kSettingHeight - 1}, {size.width, 1}});
  separatorImageView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  separatorImageView_->setImage(imageFrombundle("separator"));
  root->addSubview(separatorImageView_);

  settingBtn_ = std::make_shared<plat::Button>(
      plat::Rect{{0, size.height - kSettingHeight}, {size.width, kSettingHeight}});
  settingBtn_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  settingBtn_->setTitle(localStringByKey("ls_setting"));
  settingBtn_->setTitleColor(plat::Color::rgb255(0xCC, 0xCC, 0xCC), plat::kStateNormal);
  settingBtn_->setTitleColor(plat::Color::whiteColor(), plat::kStateSelected);
  const auto images = JWImgServer::shareInstance();
  settingBtn_->setBackgroundImage(images->createImageWithColor(plat::Color::clearColor()),
                                  plat::kStateNormal);
  const auto pressed = images->createImageWithColor(plat::Color::rgb255(0x3B, 0x3F, 0x44));
  settingBtn_->setBackgroundImage(pressed, plat::kStateHighlighted);
  settingBtn_->setBackgroundImage(pressed, plat::kStateSelected);
  settingBtn_->setImage(imageFrombundle("drawer_set"), plat::kStateNormal);
  settingBtn_->setImage(imageFrombundle("drawer_set"), plat::kStateHighlighted);
  settingBtn_->setImage(imageFrombundle("drawer_set_hover"), plat::kStateSelected);
  // A press on the selected button is a combined state with its own picture, so the selected icon
  // stays during the press.
  settingBtn_->setImage(imageFrombundle("drawer_set_hover"), plat::kStateSelected | plat::kStateHighlighted);
  settingBtn_->setImageEdgeInsets({0, -185, 0, 0});
  settingBtn_->setTitleEdgeInsets({0, -150, 0, 0});
  // The button belongs to this controller and keeps its action, so a strong pointer in the action
  // would hold both alive in a cycle.
  const std::weak_ptr<LeftSideDrawerViewController> weakSelf = self;
  settingBtn_->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->settingBtnPress();
      },
      plat::kTouchUpInside);
  root->addSubview(settingBtn_);

  tableView_->reloadData();
  // Section 1 is the menu; section 0 holds just the user cell.
  tableView_->selectRow(plat::IndexPath{1, currentRow_}, false, plat::TableView::ScrollPosition::None);

  // Being offline adds a toast but does not stop the loading: loadData still shows what the caches
  // hold.
  if (!RZPubFunction::isConnectNetWork()) appfw::Toast::show(kOfflineToast, 2);
  loadData();
}

void LeftSideDrawerViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  followPageOnShow();
}

// Finds the current row by the class name of the page in the drawer's centre, looking through a
// tab bar to its selected tab. A page of any other class, or no page at all, leaves the answer at
// currentRow_. Downloads and reminders have no name here because they are pushed over the shell
// and do not become the centre.
long LeftSideDrawerViewController::rowOnShow() const {
  const auto drawer = appfw::DrawerContainer::containerOf(*this);
  plat::ViewControllerPtr page = drawer ? drawer->centerViewController() : nullptr;
  if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(page))
    page = tabs->selectedViewController();
  if (!page) return currentRow_;
  const std::string name = page->className();
  if (name == "MyCourseViewController") return kCourseRow;
  if (name == "NoteTableviewCtrl") return kNoteRow;
  if (name == "QACtrl") return kQARow;
  if (name == "MoreSetCtrl") return kSettingRow;
  return currentRow_;
}

void LeftSideDrawerViewController::followPageOnShow() {
  currentRow_ = rowOnShow();
  // The row is noted even before the view is loaded, but there is no button or table to update
  // yet.
  if (!isViewLoaded()) return;
  settingBtn_->setSelected(currentRow_ == kSettingRow);
  tableView_->reloadData();
  // The old selection goes before the new one is set. Settings is a button and not a row, so while
  // it is current the table keeps no selection.
  if (const auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, false);
  if (currentRow_ != kSettingRow)
    tableView_->selectRow(plat::IndexPath{1, currentRow_}, false, plat::TableView::ScrollPosition::None);
}

// Shows cached data first and asks for fresh data after. The table must exist before this runs, as
// it is reloaded here and in the answers.
void LeftSideDrawerViewController::loadData() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = me();
  const std::weak_ptr<LeftSideDrawerViewController> weakSelf = self;
  // Observers left by an earlier call are taken off first; otherwise a second call would have each
  // notification handled twice.
  stopObserving();
  center->addObserver(self, kMsgCenterNotification, [weakSelf](const plat::Notification& note) {
    if (const auto s = weakSelf.lock()) s->mainViewNotification(note.userInfo);
  });
  center->addObserver(self, JWDownloadManage::kArrayChangeNotification,
                      [weakSelf](const plat::Notification&) {
                        if (const auto s = weakSelf.lock()) s->tableView_->reloadData();
                      });
  // A request for the downloads takes the same way as a tap on their row, so a row still waiting
  // for a train is dropped here too.
  center->addObserver(self, kCatalogNotification, [weakSelf](const plat::Notification& note) {
    if (const auto s = weakSelf.lock())
      if (note.userInfo[kMsgCenterKey].stringValue() == kCatalogOpenDownload)
        s->selectLeftDrawerRow(kDownloadRow);
  });

  // The cached details are shown at once, and the token is in place before firstPage asks for new
  // ones.
  userInfoModel_ = appfw::Model::modelWithObserver<UserInfoModel>(self);
  userInfoModel_->loadCache();
  tableView_->reloadData();
  userInfoModel_->setAccessToken(OZBSDK::accessToken());
  userInfoModel_->firstPage();

  trainListModel_ = appfw::Model::modelWithObserver<TrainListModel>(self);
  trainListModel_->loadCache();
  // Made but not asked yet: its request needs a target id, which getTrainRemind sets once a train
  // is known.
  examListModel_ = appfw::Model::modelWithObserver<ExamListModel>(self);

  // Online, the answer reaches checkStudyTrain through trainListApi. Offline there will be no
  // answer, so the check runs on the cached list after a delay, by which time viewDidLoad has
  // returned; it does nothing if the controller is gone by then.
  if (RZPubFunction::isConnectNetWork()) {
    RefreshTrainListModel();
    return;
  }
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(static_cast<int>(kCheckDelaySeconds * 1000)),
                                     [weakSelf] {
                                       if (const auto s = weakSelf.lock()) s->checkStudyTrain();
                                     });
}

// Must name the same notifications as loadData: one added there and missed here would outlive
// "popDrawerCtrl" and be doubled by the next loadData.
void LeftSideDrawerViewController::stopObserving() {
  const auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, kMsgCenterNotification);
  center->removeObserver(this, JWDownloadManage::kArrayChangeNotification);
  center->removeObserver(this, kCatalogNotification);
}

// Does nothing before loadData has made the model. The answer comes later, in trainListApi.
void LeftSideDrawerViewController::RefreshTrainListModel() {
  if (trainListModel_) trainListModel_->getTrainData();
}

void LeftSideDrawerViewController::closeDrawer(bool animated) {
  if (const auto drawer = appfw::DrawerContainer::containerOf(*this)) drawer->closeDrawerAnimated(animated);
}

// Decides where the learner goes once the trains are known: by the target studied last, by the
// number of trains still running, or by there being none. A quiet check follows a list that had
// failed before: it updates the state without presenting the train list, and opens the course page
// for a train it finds only when that page is already on show.
void LeftSideDrawerViewController::checkStudyTrain(bool quiet) {
  const auto common = CommonData::sharedInstance();
  const Value last = common->getLastStudyTargetId();
  // An ordinary check may always open the course page. In a quiet one, a learner reading notes
  // gives false here and keeps that page.
  const bool onCourse = !quiet || coursePageOnShow();
  // The target studied last may be an open course's: a learner in no train at all is then led as
  // one who has studied none, never left on a blank course tab.
  if (!last.isNull() && !trainListModel_->contentArray().empty()) {
    // Null when the list holds no train with the stored id: the cases below are then skipped, and
    // the reload shows the header for no train.
    train_ = trainListModel_->getTrain(last);
    if (train_) {
      // An ended train stays in train_, so the header still names it, but the learner is asked to
      // choose again.
      if (train_->isTrainEnd()) {
        trainState_ = kEnded;
        if (!quiet) {
          if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
            drawer->openDrawerSide(appfw::DrawerSide::Left, false);
          openTrainListView(kEnded);
        }
      } else if (RZPubFunction::isConnectNetWork() &&
                 OfflineDataManage::sharedInstance()->getOfflineDataCount() > 0) {
        if (!quiet) {
          settingBtn_->setSelected(true);
          openCenterController(kSettingRow);
        }
      } else if (onCourse) {
        openCenterController(kCourseRow);
      }
    }
    tableView_->reloadData();
    getTrainRemind();
    return;
  }
  if (!trainListModel_->contentArray().empty()) {
    // A single train still running is taken without asking and stored, so the next check finds it
    // as the last one studied. Of three trains with two ended, the third opens directly; with two
    // running, or none, the learner has to choose.
    if (trainListModel_->getNotEndtTrainCount() == 1) {
      train_ = trainListModel_->getFirstNotEndtTrain();
      tableView_->reloadData();
      common->setLastStudyTargetId(train_->TargetId());
      trainState_ = kChosen;
      if (onCourse) openCenterController(kCourseRow);
    } else {
      trainState_ = kSeveral;
      if (!quiet) openTrainListView(kSeveral);
    }
    return;
  }
  // Nothing stored and nothing answered (a first start offline): the trains are unknown, not
  // absent, so the learner is told the list could not be had, as when its request fails.
  if (!trainListModel_->isKnown()) {
    const std::weak_ptr<LeftSideDrawerViewController> weakSelf = me();
    trainListModel_->firstPageNotAsked([weakSelf] {
      if (const auto self = weakSelf.lock()) self->RefreshTrainListModel();
    });
    trainListFailed(kTrainListFailure);
    return;
  }
  trainState_ = kNone;
  // The course tab reads only the stored list, empty on a first start: it learns here that there
  // is no train, so that it says so instead of staying blank.
  if (const auto shell = appfw::DrawerContainer::containerOf(*this))
    if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(shell->centerViewController()))
      for (const auto& screen : tabs->viewControllers())
        if (screen && screen->className() == "MyCourseViewController")
          ZUQScreenCall::setKey(screen, "notTrainUIHidden", Value(false));
  // courseScreen also finds a course screen kept outside the tabs, which the loop above does not
  // reach.
  if (quiet) {
    // The course page that said the trains failed says now that there is none.
    if (const auto courses = courseScreen()) ZUQScreenCall::setKey(courses, "notTrainUIHidden", Value(false));
    return;
  }
  openTrainListView(kNone);
}

// isViewLoaded is asked before view(), so that the test does not itself load the page; a view with
// a window is one on display.
bool LeftSideDrawerViewController::coursePageOnShow() const {
  const auto courses = courseScreen();
  return courses && courses->isViewLoaded() && courses->view()->window() != nullptr;
}

// Opens a row in one of two ways: downloads and reminders are pushed and leave currentRow_ alone,
// while the others become the drawer's centre and the current row. It does not ask whether a train
// is chosen: selectLeftDrawerRow does that before calling, and without a train the target passed
// on comes from a null id.
void LeftSideDrawerViewController::openCenterController(long row) {
  // Downloads and reminders are pushed over the study shell, as the mine tab opens them: as the
  // drawer's centre they would stand without their bar (no title, no way back to the tabs).
  if (row == kDownloadRow || row == kRemindRow) {
    plat::ViewControllerPtr pushed;
    if (row == kDownloadRow) {
      pushed = ZUQScreenCall::make("DownloadViewController", true);
    } else {
      pushed = ZUQScreenCall::make(TrainRemindViewController::kNibName, true);
      if (const auto remind = std::dynamic_pointer_cast<TrainRemindViewController>(pushed))
        remind->setTargetId(train_ ? train_->TargetId() : Value());
    }
    closeDrawer(true);
    // The push goes to the navigation controller around the whole drawer, so the new screen covers
    // the drawer and the tabs together.
    if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
      if (const auto nav = drawer->navigationController()) nav->pushViewController(pushed, true);
    return;
  }
  currentRow_ = row;
  // The tabs are noted while they stand in the centre, because once a bare screen takes their
  // place the centre no longer leads to them. The reference is weak and does not keep them alive.
  if (const auto shell = appfw::DrawerContainer::containerOf(*this))
    if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(shell->centerViewController()))
      tabShell_ = tabs;
  plat::ViewControllerPtr screen;
  unsigned gestures = appfw::kDrawerGestureAll;
  const Value targetId = train_ ? train_->TargetId() : Value();
  switch (row) {
    case kCourseRow: {
      auto courses = showTab("MyCourseViewController");
      if (!courses) {
        // Without the tabs one course screen is made and kept, so that courseScreen can find it
        // and a return shows the same page. The question screen is kept likewise, while notes and
        // settings are made anew.
        if (!mCtrlViewCourse_) mCtrlViewCourse_ = ZUQScreenCall::make("MyCourseViewController", true);
        courses = mCtrlViewCourse_;
      }
      // The centre may be the whole tab bar, but the values below go to the course screen itself.
      screen = centreFor(courses);
      if (train_) {
        ZUQScreenCall::setKey(courses, "userTotalHour", Value(train_->UserHour().doubleValue()));
        ZUQScreenCall::setKey(courses, "totalhour", train_->TrainHour());
        ZUQScreenCall::setKey(courses, "courseName", Value(train_->Name()));
        // The course screen gets the id as a number, the note and question screens as text.
        ZUQScreenCall::setKey(courses, "targetId", Value(targetId.longLongValue()));
      }
      break;
    }
    case kNoteRow: {
      auto notes = showTab("NoteTableviewCtrl");
      if (!notes) notes = ZUQScreenCall::make("NoteTableviewCtrl", false);
      screen = centreFor(notes);
      ZUQScreenCall::setKey(notes, "targetId", Value(targetId.stringValue()));
      // On the notes page the drawer opens just by a pan on the navigation bar. The mask is set
      // again at every change of centre, so the next row gets the full set back.
      gestures = appfw::kDrawerGesturePanningNavigationBar;
      break;
    }
    case kQARow: {
      auto questions = showTab("QACtrl");
      if (!questions) {
        if (!mCtrlViewQA_) mCtrlViewQA_ = ZUQScreenCall::make("QACtrl", false);
        questions = mCtrlViewQA_;
      }
      screen = centreFor(questions);
      ZUQScreenCall::setKey(questions, "targetId", Value(targetId.stringValue()));
      break;
    }
    case kSettingRow:
      if (const auto mine = showTab("MoreSetCtrl")) screen = centreFor(mine);
      if (!screen) screen = ZUQScreenCall::make("MoreSetCtrl", false);
      break;
    // A row with no screen here leaves screen null, and the drawer merely closes.
    default:
      break;
  }
  // Outside a drawer the screen has been prepared and given its values, but there is no centre to
  // put it in.
  const auto drawer = appfw::DrawerContainer::containerOf(*this);
  if (!drawer) return;
  drawer->setOpenDrawerGestureModeMask(gestures);
  if (screen)
    drawer->setCenterViewController(screen, true);
  else
    drawer->closeDrawerAnimated(true);
}

// Finds a tab by its screen's class name, selects it and brings back a hidden tab bar. Null means
// the tabs are gone or have no such screen, and tells the caller to make one itself.
plat::ViewControllerPtr LeftSideDrawerViewController::showTab(const std::string& className) {
  // A bare screen in the centre would leave the learner without the shell's tabs: a row whose
  // screen is one of the tabs selects that tab instead.
  const auto tabs = tabShell_.lock();
  if (!tabs) return nullptr;
  const auto& tabScreens = tabs->viewControllers();
  for (std::size_t i = 0; i < tabScreens.size(); ++i)
    if (tabScreens[i] && tabScreens[i]->className() == className) {
      tabs->setSelectedIndex(i);
      tabs->tabBar()->setHidden(false);
      return tabScreens[i];
    }
  return nullptr;
}

// A screen that is one of the tabs is shown by putting the whole tab bar in the centre; another is
// its own centre. So the course tab gives the tab bar, while the screen kept in mCtrlViewCourse_
// gives itself. A null screen stays null.
plat::ViewControllerPtr LeftSideDrawerViewController::centreFor(const plat::ViewControllerPtr& screen) const {
  const auto tabs = tabShell_.lock();
  if (tabs && screen) {
    const auto& tabScreens = tabs->viewControllers();
    if (std::find(tabScreens.begin(), tabScreens.end(), screen) != tabScreens.end()) return tabs;
  }
  return screen;
}

// Every choice of a menu row passes here, from a tap or from a notification. The row is opened,
// or, when it is already on show, the drawer closes; a row that needs a train first is kept while
// the train list is presented.
void LeftSideDrawerViewController::selectLeftDrawerRow(long row) {
  // A learner in no train has notes of open courses and a course tab that says he has no train:
  // those rows open them, not the empty train list.
  const bool withoutTrain = trainState_ == kNone && (row == kNoteRow || row == kCourseRow);
  // Downloads and settings need no train. With train_ null, notes open in the state kNone but must
  // wait in kSeveral, while questions and reminders wait in both.
  const bool allowed =
      (train_ && nonZero(train_->TargetId())) || row == kDownloadRow || row == kSettingRow || withoutTrain;
  // A new choice replaces the one still waiting, which would otherwise open after the next choice
  // of a train.
  rowAwaitingTrain_.reset();
  // A bottom tab may have changed the page since the drawer last looked.
  currentRow_ = rowOnShow();
  if (allowed) {
    // Downloads and reminders do not become current when opened, so choosing them again opens them
    // again.
    if (row != currentRow_)
      openCenterController(row);
    else
      closeDrawer(true);
    return;
  }
  // Kept until the train list answers: "changeStudyTrain" opens this row and "openDrawerCtrl"
  // drops it.
  rowAwaitingTrain_ = row;
  openTrainListView(trainState_);
  // didSelectRow has already cleared the button, but settings is still the page behind the list,
  // so its mark comes back.
  if (currentRow_ == kSettingRow) settingBtn_->setSelected(true);
}

// The state goes to the list before it is presented and tells it which case led there.
void LeftSideDrawerViewController::openTrainListView(int state) {
  const auto screen = ZUQScreenCall::make(kTrainListClass, false);
  ZUQScreenCall::setKey(screen, "trainState", Value(state));
  presentViewController(screen, true);
}

void LeftSideDrawerViewController::settingBtnPress() {
  if (const auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, false);
  tableView_->reloadData();
  // Forgotten so that a later tap on the user cell does not select the old row again while
  // settings is open.
  currentSelectIndex_.reset();
  settingBtn_->setSelected(true);
  openCenterController(kSettingRow);
  // Again now that settings is current, so the rows show every separator.
  tableView_->reloadData();
}

// The target id must be set before firstPage asks. The answer reaches examListApi, whose reload
// brings the reminder row's count up to date.
void LeftSideDrawerViewController::getTrainRemind() {
  if (!train_ || !examListModel_) return;
  examListModel_->targetId = train_->TargetId();
  examListModel_->firstPage();
}

// One entry for the answers of all three models, told apart by the entity class of the result; the
// first match takes the message. Each model is tested for null because loadData makes them one
// after another, and a message may come in between.
void LeftSideDrawerViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (trainListModel_ && routine->isResClass(trainListModel_->entityClassLevel1()))
    trainListApi(message);
  else if (examListModel_ && routine->isResClass(examListModel_->entityClassLevel1()))
    examListApi(message);
  else if (userInfoModel_ && routine->isResClass(userInfoModel_->entityClassLevel1()))
    userInfoApi(message);
}

void LeftSideDrawerViewController::trainListApi(appfw::Message& message) {
  // The message also passes here while the request is being sent, so tips end only once it is
  // over.
  if (!message.sending()) appfw::TipCenter::shared().dismissTips();
  if (message.succeed()) {
    if (const auto courses = courseScreen()) ZUQScreenCall::setKey(courses, "trainListFailed", Value(false));
    // A list that had failed loads again quietly, where the person stands.
    const bool reload = !trainListFailure_.empty();
    // Cleared after the test above has read it, and before checkStudyTrain, which can set it again
    // through trainListFailed.
    trainListFailure_.clear();
    checkStudyTrain(reload);
    // Posted after the check, so observers find the train and its state already settled.
    plat::NotificationCenter::defaultCenter()->post(kTrainListLoaded);
  } else if (message.failed()) {
    // The server's own message is preferred, and the fixed text serves when there is none.
    trainListFailed(apiServerMessage(message).value_or(std::string(kTrainListFailure)));
  }
}

// Looks among the tabs first, then at the screen kept without them, and is null when there is
// neither. Unlike showTab it selects nothing, so it can be asked without moving the learner.
plat::ViewControllerPtr LeftSideDrawerViewController::courseScreen() const {
  if (const auto tabs = tabShell_.lock())
    for (const auto& screen : tabs->viewControllers())
      if (screen && screen->className() == "MyCourseViewController") return screen;
  return mCtrlViewCourse_;
}

// The course page is opened first, so that courseScreen has a screen to find and the tip lies over
// the page in view. Without one the tip falls back on the drawer's own view.
void LeftSideDrawerViewController::trainListFailed(const std::string& text) {
  openCenterController(kCourseRow);
  // Said over the course page the learner sees, which covers the drawer's own view; that page
  // offers to load the list again.
  const auto courses = courseScreen();
  if (courses) ZUQScreenCall::setKey(courses, "trainListFailed", Value(true));
  appfw::TipCenter::shared().presentFailureTips(text, courses ? courses->view() : view());
  // The text is kept for two uses: it makes the next successful load a quiet one, and it lets
  // showsTrainListFailure know this tip from others.
  trainListFailure_ = text;
}

// True only while the visible tip is this very failure. trainListFailure_ alone is not enough, as
// it stays set after the tip has gone, until a list loads.
bool LeftSideDrawerViewController::showsTrainListFailure() const {
  const auto& tip = appfw::TipCenter::shared().currentTip();
  return !trainListFailure_.empty() && tip && tip->visible && tip->kind == appfw::TipKind::Failure &&
         tip->text == trainListFailure_;
}

void LeftSideDrawerViewController::examListApi(appfw::Message& message) {
  // The model holds the exams; the reload makes cellForRow count them again.
  if (message.succeed()) tableView_->reloadData();
}

void LeftSideDrawerViewController::userInfoApi(appfw::Message& message) {
  // The learner's details end only a tip of their own: the trains' failure, said over the course
  // page, stays for its time to be read.
  if (!message.sending() && !showsTrainListFailure()) appfw::TipCenter::shared().dismissTips();
  if (message.succeed() && userInfoModel_->userInfo()) tableView_->reloadData();
}

// Carries out commands that other screens send by notification, told apart by the text under
// kMsgCenterKey. A text not listed here does nothing.
void LeftSideDrawerViewController::mainViewNotification(const Value& userInfo) {
  const std::string command = userInfo[kMsgCenterKey].stringValue();
  if (command == "changeStudyTrain") {
    const auto train = userInfo["Train"].as<EntityTrainList2>();
    // Without a train of the expected type the command is dropped before any state changes.
    if (!train) return;
    // The new train must be in place before the row opens, because openCenterController copies its
    // id, name and hours to the screen.
    train_ = train;
    tableView_->reloadData();
    trainState_ = kChosen;
    CommonData::sharedInstance()->setLastStudyTargetId(train->TargetId());
    settingBtn_->setSelected(false);
    // Questions tapped without a train wait here and open once one is chosen. With no row waiting,
    // as after a change from the user cell, the course page opens.
    const long row = rowAwaitingTrain_.value_or(kCourseRow);
    rowAwaitingTrain_.reset();
    openCenterController(row);
    getTrainRemind();
  } else if (command == "popDrawerCtrl") {
    // Undoes loadData: the models stop reporting here, the kept screens are let go and the
    // notifications end. A model not made yet is null and passed over.
    for (const auto& model :
         {std::shared_ptr<appfw::Model>(userInfoModel_), std::shared_ptr<appfw::Model>(trainListModel_),
          std::shared_ptr<appfw::Model>(examListModel_)})
      if (model) model->removeObserver(this);
    mCtrlViewCourse_.reset();
    mCtrlViewQA_.reset();
    stopObserving();
  } else if (command == kReloadTrainListCommand) {
    RefreshTrainListModel();
  } else if (command == "openDrawerCtrl") {
    // The train list closed without a choice: the row asked for is given up.
    rowAwaitingTrain_.reset();
    if (const auto drawer = appfw::DrawerContainer::containerOf(*this))
      drawer->openDrawerSide(appfw::DrawerSide::Left, false);
  }
}

long LeftSideDrawerViewController::numberOfRows(plat::TableView&, long section) {
  return section == 0 ? 1 : kRowCount;
}

std::optional<double> LeftSideDrawerViewController::heightForRow(plat::TableView&,
                                                                 plat::IndexPath indexPath) {
  return indexPath.section == 0 ? LeftSideUserInfoCell::heightOfCell() : LeftSideDrawerCell::heightOfCell();
}

// Agrees with viewForHeader: no header over the user cell, and 33 points for the train's name over
// the menu.
std::optional<double> LeftSideDrawerViewController::heightForHeader(plat::TableView&, long section) {
  return section == 0 ? 0.0 : 33.0;
}

std::optional<double> LeftSideDrawerViewController::heightForFooter(plat::TableView&, long section) {
  return section == 0 ? 0.0 : 1.0;
}

plat::ViewPtr LeftSideDrawerViewController::viewForHeader(plat::TableView& table, long section) {
  if (section == 0) return nullptr;
  auto label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {table.frame().size.width, 33}});
  label->setBackgroundColor(plat::Color::rgb255(0x4D, 0x52, 0x58));
  // The minor-text grey, lightened on this dark band so the train's name reads.
  label->setTextColor(plat::Color::rgb255(0xA5, 0xA5, 0xA5));
  label->setFont(plat::Font::systemFont(16));
  // The label spans the full width, so two spaces set the name in from the edge.
  label->setText(train_ ? "  " + train_->Name() : std::string(kNoTrainHeader));
  return label;
}

plat::ViewPtr LeftSideDrawerViewController::viewForFooter(plat::TableView& table, long section) {
  if (section == 0) return nullptr;
  auto footer = std::make_shared<plat::View>(plat::Rect{{0, 0}, {table.frame().size.width, 1}});
  footer->setBackgroundColor(plat::Color::clearColor());
  return footer;
}

// Makes the user cell for section 0 and a menu row for section 1. A reused cell may come from
// another row, so title, pictures, badge, line and selection are all set again for a menu row.
plat::TableViewCellPtr LeftSideDrawerViewController::cellForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<LeftSideUserInfoCell>(table.dequeueReusableCell("UserInfoCell"));
    if (!cell) cell = LeftSideUserInfoCell::cellWithReuseIdentifier("UserInfoCell");
    cell->setDelegate(me());
    // Until the user's details are known the cell is returned with its picture and name untouched.
    if (const auto user = userInfoModel_ ? userInfoModel_->userInfo() : nullptr) {
      const Value& logo = user->value("UserLogo");
      std::string address;
      // Only the file name of the stored path goes into the address: "a/b/face.png" gives
      // "face.png". Without a logo the address stays empty, and the default picture is passed
      // along either way.
      if (logo.isString() && !logo.stringValue().empty())
        address = CommonData::sharedInstance()->getFullQAUserLogo(
            std::filesystem::path(logo.stringValue()).filename().string());
      GET(cell->userPicImageView(), address, imageFrombundle("user_photo_defult.jpg"), 1);
      cell->nicknameLabel()->setText(user->RealName());
    }
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<LeftSideDrawerCell>(table.dequeueReusableCell(LeftSideDrawerCell::kNibName));
  if (!cell) cell = LeftSideDrawerCell::cellWithReuseIdentifier(LeftSideDrawerCell::kNibName);
  const long row = indexPath.row;
  // Guards the table read below: a row outside the menu gets a cell that is not filled in.
  if (row < 0 || row >= kRowCount) return cell;
  const auto& menu = kMenu[row];
  cell->titleLab()->setText(menu.title);
  cell->iconImage = imageFrombundle(menu.icon);
  cell->iconSelectImage = imageFrombundle(menu.iconSelected);
  // Just downloads and reminders have a count. For the other rows it stays zero, which hides the
  // badge.
  long count = 0;
  if (row == kDownloadRow)
    count = static_cast<long>(JWDownloadManage::shareInstance()->m_downloadArr().size());
  if (row == kRemindRow && examListModel_)
    count = static_cast<long>(examListModel_->getValidExamArray().size());
  cell->remindBtn()->setTitle(std::to_string(count));
  cell->remindBtn()->setHidden(count <= 0);
  // Hides the lines above and below the selected row: with row 2 current, those at the foot of
  // rows 1 and 2. While settings is current each row keeps its line.
  const bool hideLine = currentRow_ != kSettingRow && (row == currentRow_ || row == currentRow_ - 1);
  cell->separatorImageView()->setHidden(hideLine);
  // Must follow the two pictures, since setSelected puts one of them on view.
  cell->setSelected(row == currentRow_, false);
  return cell;
}

// Whatever was tapped, the selection ends on the entry really on show, because a tap may open a
// pushed screen or just the train list.
void LeftSideDrawerViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section == 1 && indexPath.row == kDownloadRow) {
    // Downloads open over the shell: the entry on show stays the selection.
    selectLeftDrawerRow(indexPath.row);
    table.deselectRow(indexPath, false);
    if (currentRow_ != kSettingRow)
      table.selectRow(plat::IndexPath{1, currentRow_}, false, plat::TableView::ScrollPosition::None);
    return;
  }
  if (indexPath.section == 1) {
    // Remembered so that a tap on the user cell can give the selection back.
    currentSelectIndex_ = indexPath;
    // Cleared before the row is handled, as selectLeftDrawerRow may set it again when settings
    // stays on show.
    settingBtn_->setSelected(false);
    selectLeftDrawerRow(indexPath.row);
    table.reloadData();
    // The reload shows the current entry as the selection (none while settings is open).
    if (currentRow_ == kSettingRow)
      table.deselectRow(indexPath, false);
    else
      table.selectRow(plat::IndexPath{1, currentRow_}, false, plat::TableView::ScrollPosition::None);
    return;
  }
  // The header is never the selection.
  table.deselectRow(indexPath, false);
  if (currentSelectIndex_)
    table.selectRow(*currentSelectIndex_, false, plat::TableView::ScrollPosition::None);
}

// A tap on the user cell's button asks for another train and not for a row, so a waiting row is
// dropped and the choice will lead to the course page. Without a network a message takes the place
// of the list.
void LeftSideDrawerViewController::leftSideUserInfoCell(LeftSideUserInfoCell&, plat::Button&) {
  rowAwaitingTrain_.reset();
  if (RZPubFunction::isConnectNetWork())
    openTrainListView(trainState_);
  else
    appfw::TipCenter::shared().presentMessageTips(kNeedNetwork, view());
}
