// The course home's resource panel: bringing a resource in, panel and full screen, the commands
// of the player, readers and exercise screens, the alerts, the one-shot timer and the task
// reminder.

#include <cmath>

#include "appframework/TipCenter.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/questions/service/ExerciseStartModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Value;

namespace {

constexpr const char* kPreviewClass = "CoursePracticeMiniView";
constexpr const char* kAskClass = "MyQACreateCtrl";
constexpr const char* kNoteClass = "AddNoteView";
constexpr const char* kCourseChoiceClass = "CourseSectionViewController";

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}
double screenHeight() {
  return plat::Screen::main().bounds().size.height;
}

// The command word travels in userInfo under kMsgCenterKey. The handlers compare it with fixed
// words, and one they do not know has no effect.
std::string commandOf(const plat::Notification& notification) {
  return notification.userInfo[CourseMainViewController::kMsgCenterKey].stringValue();
}

void tell(const std::shared_ptr<plat::Object>& object, std::string_view selector,
          const Value& param = Value()) {
  if (object && object->respondsToSelector(selector)) object->performSelector(selector, Value(), param);
}

}  // namespace

// currentResourse_ may hold a bare view, such as the loading preview, or a controller, such as the
// player. Null means that nothing is shown, and the show methods use this to choose between
// dropping a panel in and replacing the old one.
plat::ViewPtr CourseMainViewController::viewOf(const plat::Value& resource) {
  if (const auto view = resource.as<plat::View>()) return view;
  if (const auto controller = resource.as<plat::ViewController>()) return controller->view();
  return nullptr;
}

// Sends a child screen its appearance calls by hand. The screen must already be a child of this
// one, or nothing happens; a bare view arrives here as null and stops at the first test. If the
// course home has appeared, begin and end are sent together; while it is still appearing, begin
// alone is sent.
void CourseMainViewController::appearInPanel(const plat::ViewControllerPtr& screen) {
  // Without it the player's clock never ran in the panel: no span every ten seconds, so a learner
  // who left the course by its back button had nothing of his watching reported.
  if (!screen || screen->parentViewController() != this) return;
  const auto state = appearance();
  // A page of the course pager hears no appearance of its own (the pager fills it once it shows);
  // its panel is on screen while the page's view is in the window.
  const bool pagerPage = embedsReaders() && isViewLoaded() && view()->window();
  if (state != Appearance::Appearing && state != Appearance::Appeared && !pagerPage) return;
  screen->beginAppearanceTransition(true, false);
  if (state != Appearance::Appearing) screen->endAppearanceTransition();
}

// The screen becomes a child first, because showResourceView calls appearInPanel, which ignores a
// screen with another parent or none. Mini mode is set before the view is laid into the panel. A
// screen that is already a child is left alone, so it is not slid in twice.
void CourseMainViewController::embedInPanel(const plat::ViewControllerPtr& screen) {
  if (!screen || screen->parentViewController() == this) return;
  addChildViewController(screen);
  screen->performSelector("setMiniShowMode:", Value(), Value(true));
  showResourceView(Value(screen));
  screen->didMoveToParentViewController(this);
}

// Undoes embedInPanel for a screen that is being replaced: the disappearance calls first, then the
// parting from the parent. myCtrl_ is excepted and stays a child. A screen that has not begun to
// appear gets no disappearance calls, which keeps the calls paired.
void CourseMainViewController::leavePanel(const plat::ViewControllerPtr& screen) {
  if (!screen || screen == myCtrl_ || screen->parentViewController() != this) return;
  const auto state = screen->appearance();
  if (state == Appearance::Appearing || state == Appearance::Appeared) {
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
  }
  screen->willMoveToParentViewController(nullptr);
  screen->removeFromParentViewController();
}

// If the delegate is itself a view controller, pushes go through its navigation controller;
// otherwise this screen's own is used.
plat::ViewControllerPtr CourseMainViewController::navigationHost() {
  if (const auto host = std::dynamic_pointer_cast<plat::ViewController>(delegate())) return host;
  return self<CourseMainViewController>();
}

// ---- Bringing a resource in ------------------------------------------------------------------

void CourseMainViewController::showResourceView(const plat::Value& resource) {
  const auto incoming = viewOf(resource);
  const auto old = viewOf(currentResourse_);
  // Without an incoming view or the main scroll view, the present panel stays untouched and the
  // delegate is not told.
  if (!incoming || !mainScrollView_) return;
  writeDebugWindow(0, "弹出资源学习框 %@", {incoming->className()});
  if (const auto host = delegate(); host && host->answersStudyResourse())
    host->courseMainView(*this, Value());
  // A resource starts in panel form whatever mode the last one was left in. This has to be set
  // outright, because refreshOrientation flips the flag from its present value.
  isMiniShowMode_ = true;
  const double top = topInset();
  const double width = screenWidth();
  const double height = panelHeight();
  const auto me = self<CourseMainViewController>();

  // With nothing shown yet, the panel drops in from above. With an inset of 20 and a panel height
  // of 210 it starts at y = 20 - 210 = -190 and ends at 20.
  if (!old) {
    mainScrollView_->bringSubviewToFront(statusBgView_);
    incoming->setFrame({{0, top - height}, {width, height}});
    mainScrollView_->addSubview(incoming);
    appearInPanel(resource.as<plat::ViewController>());
    // The panel was added on top, so the close button has to be raised after it.
    mainScrollView_->bringSubviewToFront(closeBtn_);
    // Stays true for the 0.3 s slide and for 0.3 s after it, about 0.6 s in all.
    isPreviewAnimation_ = true;
    plat::View::animate(
        0.3,
        [incoming, top] {
          auto frame = incoming->frame();
          frame.origin.y = top;
          incoming->setFrame(frame);
        },
        [me, resource](bool) {
          // The resource becomes current when the slide ends; until then currentResourse_ still
          // gives no view. The captured pointer keeps the screen alive up to this point.
          me->currentResourse_ = resource;
          // The resource stands in the header's place: none of the header lies drawn under it.
          if (me->headerView_) me->headerView_->setHidden(true);
          me->statusBgView_->setHidden(false);
          if (me->panelCloses()) {
            me->closeBtn_->setHidden(false);
            me->closeBtn_->setEnabled(true);
          }
          me->afterMain(0.3, [](CourseMainViewController& screen) { screen.isPreviewAnimation_ = false; });
        });
    return;
  }

  // With something already shown, the new view waits just beyond the right edge, level with the
  // header, and then both views move left together.
  incoming->setFrame({{width, headerView_->frame().origin.y}, {width, height}});
  mainScrollView_->addSubview(incoming);
  appearInPanel(resource.as<plat::ViewController>());
  isPreviewAnimation_ = true;
  incoming->setTransform(plat::AffineTransform::identity());
  mainScrollView_->bringSubviewToFront(closeBtn_);
  statusBgView_->setHidden(false);
  plat::View::animate(0.1, [old] { old->setTransform(plat::AffineTransform::identity()); });
  // The old view goes 0.3 s after the start, before its slide-out ends.
  const auto oldScreen = currentResourse_.as<plat::ViewController>();
  // oldScreen was read before the delay, because currentResourse_ is overwritten in here.
  // leavePanel runs before the view is removed, so the old screen hears of its disappearance while
  // its view is still in place. For a bare view oldScreen is null and leavePanel does nothing.
  afterMain(0.3, [old, oldScreen, resource](CourseMainViewController& screen) {
    writeDebugWindow(0, "弹出资源学习框 currentResourseView removeFromSuperview");
    screen.leavePanel(oldScreen);
    old->removeFromSuperview();
    screen.currentResourse_ = resource;
  });
  // Waits 0.1 s and moves for 0.3 s, so it ends 0.4 s after the start. At a width of 375 the old
  // view goes to x = -375 and the new centre to x = 187.5, which puts the new left edge at 0. The
  // centre's y of top + height / 2 puts the upper edge at the inset.
  plat::View::animate(
      0.3, 0.1, plat::kAnimationCurveLinear,
      [old, incoming, width, top, height] {
        auto frame = old->frame();
        frame.origin.x = -frame.size.width;
        old->setFrame(frame);
        incoming->setCenter({width / 2, top + height / 2});
      },
      [me, incoming](bool) {
        plat::View::animate(0.2, [incoming] { incoming->setTransform(plat::AffineTransform::identity()); });
        // The close button is shown and isPreviewAnimation_ cleared in one step 0.3 s after the
        // slide, about 0.7 s after the start.
        me->afterMain(0.3, [](CourseMainViewController& screen) {
          if (screen.panelCloses()) {
            screen.closeBtn_->setHidden(false);
            screen.closeBtn_->setEnabled(true);
          }
          screen.isPreviewAnimation_ = false;
        });
      });
}

// Differs from showResourceView in making the new screen current before the slide instead of after
// it. It does not add the screen as a child. The caller must have done so if the screen is to get
// its appearance calls, because appearInPanel ignores a screen that is not a child.
void CourseMainViewController::showResourceViewWithDownloadRes(const plat::ViewControllerPtr& screen) {
  if (!screen || !mainScrollView_) return;
  const auto incoming = screen->view();
  const auto old = viewOf(currentResourse_);
  writeDebugWindow(0, "弹出资源学习框 %@", {screen->className()});
  if (const auto host = delegate(); host && host->answersStudyResourse())
    host->courseMainView(*this, Value());
  isMiniShowMode_ = true;
  const double top = topInset();
  const double width = screenWidth();
  const double height = panelHeight();
  const auto me = self<CourseMainViewController>();

  if (!old) {
    incoming->setFrame({{0, top - height}, {width, height}});
    mainScrollView_->addSubview(incoming);
    appearInPanel(screen);
    mainScrollView_->bringSubviewToFront(closeBtn_);
    isPreviewAnimation_ = true;
    // Set before the slide, so a command that this screen sends while sliding already passes
    // isFromOwnPlayer.
    currentResourse_ = Value(screen);
    plat::View::animate(
        0.3,
        [incoming, top] {
          auto frame = incoming->frame();
          frame.origin.y = top;
          incoming->setFrame(frame);
        },
        [me](bool) {
          if (me->headerView_) me->headerView_->setHidden(true);
          me->statusBgView_->setHidden(false);
          if (me->panelCloses()) {
            me->closeBtn_->setHidden(false);
            me->closeBtn_->setEnabled(true);
          }
          me->afterMain(0.3, [](CourseMainViewController& s) { s.isPreviewAnimation_ = false; });
        });
    return;
  }

  plat::View::animate(0.2, [old] {
    auto frame = old->frame();
    frame.origin.x = -frame.size.width;
    old->setFrame(frame);
  });
  old->removeFromSuperview();
  currentResourse_ = Value(screen);
  incoming->setFrame({{width, 0}, {width, height}});
  mainScrollView_->addSubview(incoming);
  appearInPanel(screen);
  // The new view crosses at three quarters of its size and grows to full size in 0.2 s once it has
  // arrived: a width of 375 shows as about 281 on the way. The slide moves the centre, which
  // leaves the scale alone.
  incoming->setTransform(plat::AffineTransform::scale(0.75, 0.75));
  incoming->setAlpha(1);
  mainScrollView_->bringSubviewToFront(closeBtn_);
  statusBgView_->setHidden(false);
  isPreviewAnimation_ = true;
  plat::View::animate(
      0.2, 0, plat::kAnimationCurveLinear,
      [incoming, width, top, height] {
        incoming->setCenter({width / 2, top + height / 2});
      },
      [me, incoming](bool) {
        plat::View::animate(0.2, [incoming] { incoming->setTransform(plat::AffineTransform::identity()); });
        me->afterMain(0.3, [](CourseMainViewController& s) {
          s.closeBtn_->setHidden(false);
          s.isPreviewAnimation_ = false;
        });
      });
}

// Puts up a loading panel by way of showResourceView. The panel is a bare view, not a controller,
// so it gets no appearance calls, and once it is current a later resource replaces it instead of
// dropping in from above.
void CourseMainViewController::showResourcePreView(std::int64_t type, const std::string& title) {
  auto preview = std::dynamic_pointer_cast<plat::View>(plat::ClassFactory::shared().create(kPreviewClass));
  if (!preview) {
    // Until the course pages' preview is there, a plain panel with the title stands in.
    preview = std::make_shared<plat::View>(plat::Rect{{0, 0}, {screenWidth(), panelHeight()}});
    preview->setBackgroundColor(plat::Color::blackColor());
    auto label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {screenWidth(), 30}});
    label->setText(title);
    label->setTextColor(plat::Color::whiteColor());
    preview->addSubview(label);
    auto count = std::make_shared<plat::Label>(plat::Rect{{0, 30}, {screenWidth(), 30}});
    count->setText(localStringByKey("ls_loading"));
    count->setTextColor(plat::Color::whiteColor());
    preview->addSubview(count);
  }
  // Sent through tell, so the plain panel, whose labels already carry the same texts, need not
  // answer these selectors.
  tell(preview, "setTitleText:", Value(title));
  tell(preview, "setCountText:", Value(localStringByKey("ls_loading")));
  preview->setValueForKey(Value(shared_from_this()), "delegate");
  preview->setValueForKey(Value(type), "resourceType");
  tell(preview, "startLoading");
  // Noted just before the panel is shown, as the moment loading began.
  startloadDate_ = plat::Date::now();
  showResourceView(Value(preview));
}

// Opens the screen on the navigation stack instead of in the panel. Without a navigation
// controller the call does nothing.
void CourseMainViewController::preView(const plat::ViewControllerPtr& screen) {
  if (!screen) return;
  if (const auto nav = navigationHost()->navigationController()) nav->pushViewController(screen, true);
}

// ---- Panel and full screen -------------------------------------------------------------------

void CourseMainViewController::refreshOrientation() {
  // The flag is flipped first and the layout follows the new value, so one call goes from panel to
  // full screen or back, and two calls in a row end where they began.
  isMiniShowMode_ = !isMiniShowMode_;
  const auto shown = viewOf(currentResourse_);
  if (isMiniShowMode_) {
    if (panelCloses()) closeBtn_->setHidden(false);
    statusBgView_->setHidden(false);
    // The view goes to y 0 here; for a controller, switchPlayerOrientation then moves it down to
    // the inset.
    if (shown) shown->setFrame({{0, 0}, {screenWidth(), panelHeight()}});
  } else {
    closeBtn_->setHidden(true);
    statusBgView_->setHidden(true);
    if (shown) shown->setFrame({{0, 0}, {screenWidth(), screenHeight()}});
  }
}

// Orientation 2 is a half turn, 3 a quarter turn and 4 three quarters, which looks the same as a
// quarter turn the other way. Other numbers give no turn. switchPlayerOrientation passes 1 for the
// panel and 3 for full screen.
plat::AffineTransform CourseMainViewController::getTransfrom(long orientation) {
  switch (orientation) {
    case 2:
      return plat::AffineTransform::rotation(-M_PI);
    case 3:
      return plat::AffineTransform::rotation(M_PI / 2);
    case 4:
      return plat::AffineTransform::rotation(3 * M_PI / 2);
    default:
      return plat::AffineTransform::identity();
  }
}

// ---- Commands --------------------------------------------------------------------------------

bool CourseMainViewController::isFromOwnPlayer(const plat::Notification& notification) const {
  // The player names itself as the sender; a command of another screen's player (a download
  // screen above this one) is not for this screen. A sender-less command is taken as before.
  const auto sender = notification.object.as<plat::Object>();
  if (!sender) return true;
  const auto shown = currentResourse_.as<plat::Object>();
  // myCtrl_ is accepted beside the shown resource because the two can differ, for instance while
  // showResourceView's slide is still running and currentResourse_ has not been set.
  return sender == shown || (myCtrl_ && sender == std::static_pointer_cast<plat::Object>(myCtrl_));
}

void CourseMainViewController::videoCtrlNotification(const plat::Notification& notification) {
  if (!isFromOwnPlayer(notification)) return;
  const std::string command = commandOf(notification);
  if (command == "switchOrientation") {
    switchPlayerOrientation();
  } else if (command == "changeTableViewOrientation") {
    showNavigationBarAnimated(false);
    plat::Application::shared().setStatusBarHidden(false);
  } else if (command == "popResourceCtrl") {
    closeBtnPressAction();
  } else if (command == "showQaAddCtrl") {
    // Full screen hides the navigation bar and the status bar, so both are brought back for the
    // question screen. The screen is kept in qaCreateCtrl_ so that removeNoteAndQaView can take it
    // down. If the factory gives none, nothing is presented.
    showNavigationBarAnimated(false);
    qaCreateCtrl_ =
        ZUQScreenFactory::screenNamed(kAskClass, {{"type", Value(1)},
                                                  {"TargetId", notification.userInfo["TargetId"]},
                                                  {"CourseId", notification.userInfo["CourseId"]},
                                                  {"CatalogId", notification.userInfo["CatalogId"]},
                                                  {"isVLC", Value(true)}});
    if (qaCreateCtrl_) presentViewController(qaCreateCtrl_, false);
    plat::Application::shared().setStatusBarHidden(false);
  } else if (command == "showNoteAddCtrl") {
    showNavigationBarAnimated(false);
    // Turns an id into text but passes a missing one on as null. A CourseId of 42 goes out as
    // "42", while CatalogId below is handed over in the form it came in.
    const auto id = [&](const char* key) {
      const Value& value = notification.userInfo[key];
      return value.isNull() ? Value() : Value(value.stringValue());
    };
    noteCreateCtrl_ =
        ZUQScreenFactory::screenNamed(kNoteClass, {{"courseId", id("CourseId")},
                                                   {"targetId", id("TargetId")},
                                                   {"catalogId", notification.userInfo["CatalogId"]}});
    if (noteCreateCtrl_) presentViewController(noteCreateCtrl_, false);
    plat::Application::shared().setStatusBarHidden(false);
  }
}

void CourseMainViewController::switchPlayerOrientation() {
  // Marks the turn as running for 0.3 s. The delayed call is set up at once, so the mark is
  // cleared even when the method returns early because no controller is shown.
  isVideoPlayerInTransform_ = true;
  afterMain(0.3, [](CourseMainViewController& me) { me.isVideoPlayerInTransform_ = false; });
  // This flips isMiniShowMode_, so the test further down reads the mode being entered, not the one
  // being left.
  refreshOrientation();
  const auto player = currentResourse_.as<plat::ViewController>();
  if (!player) return;
  const auto playerView = player->view();
  const double width = screenWidth();
  const double height = screenHeight();
  const double panel = panelHeight();
  if (isMiniShowMode_) {
    plat::Application::shared().setStatusBarHidden(false);
    showNavigationBarAnimated(false);
    // The rotation is undone before the frame is set, because a frame is only meaningful on a view
    // that is not turned.
    playerView->setTransform(getTransfrom(1));
    // The player lays itself out for portrait first (at its own origin), then it takes its place
    // below the bar: placed before, its own layout moved it up under the bar.
    if (const auto movie = std::dynamic_pointer_cast<MovieViewCtrl>(player))
      movie->setPortraitDisplayMode(true);
    playerView->setFrame({{0, topInset()}, {width, panel}});
    // The pager gets the space from the segment bar down to the bottom of the screen: with a
    // height of 667 and a bar ending at 271, that is 396.
    if (contentScrollView_ && segmentView_) {
      contentScrollView_->setContentInset({});
      const double top = segmentView_->frame().maxY();
      contentScrollView_->setFrame({{0, top}, {contentScrollView_->frame().size.width, height - top}});
    }
  } else {
    plat::Application::shared().setStatusBarHidden(true);
    hideNavigationBarAnimated(false);
    // The panel lies inside mainScrollView_, so this layer has to rise above its siblings in
    // view(). Otherwise the enrolment bar, which is added to view() itself, could be drawn over
    // the player.
    view()->bringSubviewToFront(mainScrollView_);
    // The player lays itself out for landscape first (it sets its own frame there), then it is
    // centred on the portrait screen and turned: centred before, its own frame moved it off.
    if (const auto movie = std::dynamic_pointer_cast<MovieViewCtrl>(player)) {
      movie->setIsShowStateBar(false);
      movie->setPortraitDisplayMode(false);
    }
    // Width and height are swapped here and the view is turned afterwards. On a screen of 375 by
    // 667 the player is laid out as 667 by 375 with its centre at (187.5, 333.5). The quarter turn
    // about that point then makes it cover 375 by 667 exactly.
    playerView->setFrame({{0, 0}, {height, width}});
    playerView->setCenter({width / 2, height / 2});
    view()->bringSubviewToFront(playerView);
    playerView->setTransform(getTransfrom(3));
  }
}

// Documents and images share one handler and differ in the selector that sends the shown reader to
// full screen.
void CourseMainViewController::documentCtrlNotification(const plat::Notification& notification) {
  readerCtrlNotification(notification, "playDocumentHorizontalScreen");
}

void CourseMainViewController::imageCtrlNotification(const plat::Notification& notification) {
  readerCtrlNotification(notification, "playImageHorizontalScreen");
}

void CourseMainViewController::readerCtrlNotification(const plat::Notification& notification,
                                                      std::string_view fullScreenSelector) {
  const std::string command = commandOf(notification);
  if (command == "switchOrientation") {
    closeSmallScreen();
    tell(currentResourse_.as<plat::Object>(), fullScreenSelector);
  } else if (command == "popResourceCtrl") {
    closeBtnPressAction();
  }
}

void CourseMainViewController::prepareViewNotification(const plat::Notification& notification) {
  // The ids for another round come from exerciseStatusModel_, so without it the command is
  // dropped.
  if (commandOf(notification) != "answerViewRepratice" || !exerciseStatusModel_) return;
  const auto resourceId = exerciseStatusModel_->ids.unitResourceId.integerValue();
  // Stops observing the previous start model before the pointer is replaced, so that an answer to
  // the earlier request does not reach this screen.
  if (exerciseStartModel_) exerciseStartModel_->removeObserver(this);
  exerciseStartModel_ =
      exerciseStart(resourceId, exerciseStatusModel_->ids.exerciseType.integerValue(), true, false);
  // Without a network, a finished download supplies the exercise and the request is skipped. If
  // there is no finished one, the method goes on to firstPage() just as it does online.
  if (!RZPubFunction::isConnectNetWork()) {
    const auto task =
        JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(std::to_string(resourceId));
    if (task && task->status == JWDownloadInfo::kStatusFinished) {
      getExerciseCacheData(task, true);
      return;
    }
  }
  exerciseStartModel_->firstPage();
}

void CourseMainViewController::answerViewNotification(const plat::Notification& notification) {
  if (commandOf(notification) != "showScoreCtrl") return;
  // The score screen follows 0.4 s after the command and is not pushed from inside the
  // notification's own handling.
  afterMain(0.4, [](CourseMainViewController& me) { me.pushScoreStatisticsViewCtrl(); });
}

void CourseMainViewController::downloadArrayChangeNotification(const plat::Notification&) {
  // Downloads matter here only while the current resource is of type 2. Its record is looked up by
  // id; the two failed states show the tip and close the loading panel, and other states leave the
  // panel up.
  if (currentResourseType_ != 2) return;
  const auto info =
      JWDownloadManage::shareInstance()->getDownloadInfo_KeyWithUerId(std::to_string(currentResourseId_));
  if (!info) return;
  if (info->status == JWDownloadInfo::kStatusFailedUnassigned ||
      info->status == JWDownloadInfo::kStatusFailed) {
    appfw::TipCenter::shared().presentFailureTips(localStringByKey("ls_download_failed_download_again"),
                                                  view());
    closeLoadingPreview();
  }
}

void CourseMainViewController::removeNoteAndQaView() {
  // The pointers are dropped along with the views, so a second call passes over screens that are
  // already down.
  if (qaCreateCtrl_) {
    qaCreateCtrl_->view()->removeFromSuperview();
    qaCreateCtrl_.reset();
  }
  if (noteCreateCtrl_) {
    noteCreateCtrl_->view()->removeFromSuperview();
    noteCreateCtrl_.reset();
  }
}

// ---- Continue study and alerts ---------------------------------------------------------------

void CourseMainViewController::courseMainHeaderView(CourseMainHeaderView&, plat::Button&) {
  // Continuing needs both a last study record and the catalogue's table, because the record gives
  // just the id and the remaining details are read from the table's data.
  if (!detailCtrl_ || !lastStudyRecord_) return;
  const auto& table = detailCtrl_->tableViewCourseMain();
  if (!table) return;
  // arrChapter lists the chapters, and dicResource maps a chapter's CatalogId, as text, to its
  // resources: chapter 7 is looked up under "7". The first resource whose Id equals the recorded
  // one is opened. If none matches, the button has no effect.
  const Value chapters = table->valueForKey("arrChapter");
  const Value resources = table->valueForKey("dicResource");
  const auto wanted = lastStudyRecord_->resourseId().integerValue();
  for (const auto& chapter : chapters.arrayItems()) {
    for (const auto& resource : resources[chapter["CatalogId"].stringValue()].arrayItems()) {
      if (resource["Id"].integerValue() != wanted) continue;
      const auto type = resource["Type"].integerValue();
      // Size carries the Duration for types 1 and 2 and the Size for other types, so a type 1
      // resource with a Duration of 300 is opened with Size 300.
      showResource(
          type, resource["Id"].integerValue(),
          Value::dictionary({{"Title", resource["Title"]},
                             {"CatalogId", resource["CatalogId"]},
                             {"CatalogTitle", chapter["Title"]},
                             {"Size", (type == 1 || type == 2) ? resource["Duration"] : resource["Size"]}}));
      return;
    }
  }
}

// Alerts are told apart by tag, and the button that acts is not the same in each: index 0 for tag
// 1001, index 1 for the other two. Other combinations do nothing.
void CourseMainViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  if (alert.tag() == 1001 && index == 0) {
    // The alert carries no resource of its own, so these members must still describe the one it
    // asked about when the button is pressed.
    downloadResource(
        Value(resourceId_).integerValue(), resType_,
        Value::dictionary({{"Title", Value(resTitle_)}, {"CatalogId", Value(catalogId_.integerValue())}}));
    return;
  }
  if (alert.tag() == 1002 && index == 1) {
    auto settings =
        std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create("SetCtrl"));
    if (!settings) return;
    // Hidden before the push, so the settings screen comes up without it.
    if (const auto logout = settings->valueForKey("logoutView").as<plat::View>()) logout->setHidden(true);
    if (const auto nav = navigationHost()->navigationController()) nav->pushViewController(settings, true);
    return;
  }
  if (alert.tag() == kChooseCourseAlertTag && index == 1) {
    auto choice = ZUQScreenFactory::screenNamed(
        kCourseChoiceClass, {{"jobResponse", Value(jobResponse_)}, {"isReSelectCourse", Value(false)}});
    if (!choice) return;
    choice->setValueForKey(Value(shared_from_this()), "popViewController");
    if (const auto nav = navigationController()) nav->pushViewController(choice, true);
  }
}

// ---- The one-shot timer ----------------------------------------------------------------------

void CourseMainViewController::resetIdleTimerWithTimeInterval(double seconds, std::function<void()> action) {
  // A timer that is already running wins: the new interval and action are dropped, not put in its
  // place. To start over, call stopIdleTimer first.
  if (idleTimer_.active()) return;
  // Held weakly, so a pending timer does not keep the screen alive, and the action is not run once
  // the screen is gone.
  std::weak_ptr<CourseMainViewController> weakMe = self<CourseMainViewController>();
  idleTimer_ = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)),
      [weakMe, action = std::move(action)] {
        if (weakMe.lock()) action();
      });
}

void CourseMainViewController::stopIdleTimer() {
  // The handle is cancelled and then replaced by an empty one, so the next
  // resetIdleTimerWithTimeInterval can start a fresh timer.
  idleTimer_.cancel();
  idleTimer_ = plat::TimerHandle();
}

// ---- Task reminder ---------------------------------------------------------------------------

void CourseMainViewController::showTaskRemindView() {
  const auto info = ZUQLinkinInfo::shareInstance();
  if (info->courseId.empty()) return;
  // The reminder is shown once for each key. Whatever value is stored under the key ends the
  // method, so the "1" written below serves purely as a mark.
  const std::string key = info->taskRemindKey();
  const auto defaults = plat::UserDefaults::standard();
  if (!defaults->objectForKey(key).isNull()) return;
  // Written before the reminder is built, so the key counts as shown from here on, even if the
  // factory gives no screen.
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(Value("1"), key));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  taskRemindView_ = ZUQScreenFactory::screenNamed(
      "TaskRemindCtrl", {{"taskName", Value(info->taskName)}, {"taskEndTime", Value(info->endtime)}});
  if (!taskRemindView_) return;
  if (mainScrollView_) mainScrollView_->addSubview(taskRemindView_->view());
  tell(taskRemindView_, "refreshUI");
  // Posted last, after the reminder has been added and refreshed, so listeners find it ready.
  plat::NotificationCenter::defaultCenter()->post("showTaskRemindView_msgCenter");
}

void CourseMainViewController::bringTaskRemingViewToFront() {
  if (taskId_.empty() || !taskRemindView_) return;
  const auto reminder = taskRemindView_->view();
  for (const auto& sub : view()->subviews())
    if (sub == reminder) {
      view()->bringSubviewToFront(reminder);
      return;
    }
}
