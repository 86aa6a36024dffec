/*
 * Builds a course's question page, loads its list and expert state, and turns flat question data
 * into month sections. Requests leave through two models that report back to ApiRoutine, which
 * hands each kind of answer to its own handling. List answers fill two arrays on the table view,
 * questions and month counts, and the row methods read both together to place a section and row in
 * the flat list. A page is either made with its ids and loads at once, or made by class name and
 * loads when it first reaches a window. What the page cannot do itself goes to a weakly held
 * delegate, directly or through an adapter that sends selectors.
 */
#include "elearning/qa/screens/RZFAQThemeView.h"

#include <algorithm>

#include "appframework/FloatingPanel.h"
#include "appframework/TipCenter.h"
#include "container/KQPWendel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/qa/screens/RZFAQAskTableViewController.h"
#include "elearning/qa/views/QALabel.h"
#include "elearning/qa/views/QARelativeTime.h"
#include "elearning/qa/views/RZFAQCustomCell.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/FailureSaidInPlace.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "usercenter/sdk/UCManager.h"

namespace {

// Shared by the page, the list and the section footers, so the gaps between sections blend into
// the background.
const plat::Color kPanelGrey = plat::Color::rgb255(240, 240, 240);
// A question's text and its answer count: a grey dark enough to read on the white row (about
// 5:1); the lighter grey of the time stays the skin's.
const plat::Color kTextGrey = plat::Color::rgb255(0x70, 0x70, 0x70);
// Also used to centre the question count vertically in viewForHeader, so both follow a change
// here.
constexpr double kHeaderHeight = 22;
constexpr double kFooterHeight = 6;
constexpr double kRowRightMargin = 15;
constexpr double kFloatingButtonRoom = 60;  // a floating button, 50 high, 10 above the bottom

// The layout takes its width from the screen rather than from the page's frame; only heights come
// from the frame.
double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

}  // namespace

std::shared_ptr<RZFAQThemeView> RZFAQThemeView::initWithFrame(plat::Rect frame, std::int64_t courseId,
                                                              std::int64_t targetId) {
  // Building is a separate step after construction because build calls shared_from_this, which
  // needs an owning shared_ptr to exist already.
  auto view = std::make_shared<RZFAQThemeView>(frame);
  view->courseId = courseId;
  view->targetId = targetId;
  // The views must exist before firstLoad, since the handlers for its answers write to the list,
  // the empty page and the expert button.
  view->build();
  view->firstLoad();
  return view;
}

namespace {

// The page's requests as selectors of a host that cannot name the delegate's interface.
class SelectorForwarding : public FAQThemeViewScrollDelegate {
 public:
  // The host is held weakly, so the adapter does not keep it alive; once the host is gone, send
  // does nothing.
  explicit SelectorForwarding(std::weak_ptr<plat::Object> host) : host_(std::move(host)) {}
  void scrollViewDidScroll(plat::ScrollView& list) override {
    send("scrollViewDidScroll:", plat::Value(plat::shared(&list)));
  }
  void onReturnTopButtonPressed(plat::Button& button) override {
    send("onReturnTopButtonPressed:", plat::Value(plat::shared(&button)));
  }
  void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) override {
    send("showQAdetail:", plat::Value(std::static_pointer_cast<plat::Object>(detail)));
  }
  void stopMovie() override { send("stopMovie", plat::Value()); }
  void playMovie() override { send("playMovie", plat::Value()); }

 private:
  // A selector the host does not respond to is dropped silently, so a host may implement just the
  // ones it needs. The expert result has no selector here: answersExpectAnsButtonPressed keeps its
  // default of false, and expertIdAnswered then skips the call.
  void send(std::string_view selector, const plat::Value& param) {
    if (const auto host = host_.lock(); host && host->respondsToSelector(selector))
      host->performSelector(selector, plat::Value(), param);
  }
  std::weak_ptr<plat::Object> host_;
};

}  // namespace

void RZFAQThemeView::registerClass() {
  plat::ClassFactory::shared().registerClass("RZFAQThemeView", [] {
    // No frame or ids are known yet, so the page starts at full screen size; its ids arrive later
    // through classKeys.
    auto view = std::make_shared<RZFAQThemeView>(plat::Rect{{0, 0}, plat::Screen::main().bounds().size});
    view->build();
    // Its place comes later: the list and the blank page follow the height, the corner buttons
    // the bottom.
    for (const auto& grows : {std::static_pointer_cast<plat::View>(view->myTableView_), view->emptyView_})
      grows->setAutoresizingMask(plat::kFlexibleHeight);
    view->expectAnsButton_->setAutoresizingMask(plat::kFlexibleTopMargin);
    view->returnTopButton_->setAutoresizingMask(plat::kFlexibleTopMargin);
    // Puts the first load off until didMoveToWindow, because a request sent now would carry
    // courseId and targetId as 0.
    view->loadsWhenShown_ = true;
    return std::static_pointer_cast<plat::Object>(view);
  });
}

// The table is built once, on first use, and shared by every instance; the accessors therefore
// receive the instance as an argument.
const plat::KeyTable& RZFAQThemeView::classKeys() {
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&plat::View::classKeys());
    keys.add<RZFAQThemeView>(
        "courseId", [](const RZFAQThemeView& s) { return plat::Value(static_cast<long long>(s.courseId)); },
        [](RZFAQThemeView& s, const plat::Value& v) { s.courseId = v.longLongValue(); });
    keys.add<RZFAQThemeView>(
        "targetId", [](const RZFAQThemeView& s) { return plat::Value(static_cast<long long>(s.targetId)); },
        [](RZFAQThemeView& s, const plat::Value& v) { s.targetId = v.longLongValue(); });
    keys.add<RZFAQThemeView>(
        "parentType", [](const RZFAQThemeView& s) { return plat::Value(s.parentType); },
        [](RZFAQThemeView& s, const plat::Value& v) { s.parentType = v.longLongValue(); });
    // Reading this key gives an empty value. Writing accepts three cases: a host that implements
    // the interface is used directly, another object is wrapped in a SelectorForwarding, and no
    // object clears the delegate.
    keys.add<RZFAQThemeView>(
        "delegate", [](const RZFAQThemeView&) { return plat::Value(); },
        [](RZFAQThemeView& s, const plat::Value& v) {
          const auto host = v.as<plat::Object>();
          // Drops the adapter of an earlier host first, so switching to a direct host does not
          // leave the old one behind.
          s.forwarding_.reset();
          if (auto direct = std::dynamic_pointer_cast<FAQThemeViewScrollDelegate>(host)) {
            s.delegate = direct;
          } else if (host) {
            // The delegate field is weak, so forwarding_ has to own the adapter; without it the
            // adapter would be destroyed at once and calls to the delegate would find nothing.
            s.forwarding_ = std::make_shared<SelectorForwarding>(host);
            s.delegate = s.forwarding_;
          } else {
            s.delegate.reset();
          }
        });
    // Can be read by key, but writes are ignored, because the list belongs to build and its
    // answers are written into that same object.
    keys.add<RZFAQThemeView>(
        "myTableView", [](const RZFAQThemeView& s) { return plat::Value(s.myTableView_); },
        [](RZFAQThemeView&, const plat::Value&) {});
    return keys;
  }();
  return table;
}

const plat::SelectorTable& RZFAQThemeView::classSelectors() {
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors;
    // This stores the flag and moves nothing. The buttons change at the next resizeThemeView, so
    // set the flag before asking for the resize.
    selectors.add("setIsFullScreenType:", [](plat::Object& self, const plat::Value&, const plat::Value& on) {
      static_cast<RZFAQThemeView&>(self).isFullScreenType = on.boolValue();
      return plat::Value();
    });
    selectors.add("resizeThemeView:", [](plat::Object& self, const plat::Value&, const plat::Value& rect) {
      static_cast<RZFAQThemeView&>(self).resizeThemeView(
          {{rect[std::size_t{0}].doubleValue(), rect[std::size_t{1}].doubleValue()},
           {rect[std::size_t{2}].doubleValue(), rect[std::size_t{3}].doubleValue()}});
      return plat::Value();
    });
    selectors.add("reloadFirstPage", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<RZFAQThemeView&>(self).reloadFirstPage();
      return plat::Value();
    });
    return selectors;
  }();
  return table;
}

void RZFAQThemeView::didMoveToWindow() {
  plat::View::didMoveToWindow();
  // The call can also come when the view leaves its window, hence the window check. The flag is
  // cleared before loading, so moving the page in and out of a window does not load it again;
  // pages from initWithFrame have the flag false and stop here.
  if (!loadsWhenShown_ || !window()) return;
  loadsWhenShown_ = false;
  firstLoad();
}

RZFAQThemeView::~RZFAQThemeView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // The models exist only after firstLoad, so a page that was never shown has neither.
  if (modelQAlist_) modelQAlist_->removeObserver(this);
  if (expertModel_) expertModel_->removeObserver(this);
}

std::shared_ptr<plat::View> RZFAQThemeView::self() {
  return std::static_pointer_cast<plat::View>(shared_from_this());
}

// Creates the subviews and subscribes to notifications, without sending a request. Later subviews
// lie over earlier ones, which keeps the round buttons above the list and the empty page. On a 320
// wide screen with a frame 500 high, the list is 300 by 450 at (10, 50) and both round buttons sit
// at (260, 440).
void RZFAQThemeView::build() {
  const double width = screenWidth();
  const double height = frame().size.height;
  const auto me = std::dynamic_pointer_cast<RZFAQThemeView>(shared_from_this());
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  setBackgroundColor(kPanelGrey);

  askButton_ = std::make_shared<plat::Button>(plat::Rect{{20, 5}, {width - 40, 40}});
  askButton_->layer().setCornerRadius(20);
  askButton_->setClipsToBounds(true);
  askButton_->setBackgroundColor(colours.courseListSegColor);
  askButton_->setTitle(localStringByKey("ls_ask_question"));
  askButton_->titleLabel()->setFont(plat::Font::systemFont(15));
  askButton_->addTarget(me, &RZFAQThemeView::onAskButtonPressed, plat::kTouchUpInside);
  addSubview(askButton_);

  myTableView_ = std::make_shared<RZFAQTableView>(plat::Rect{{10, 50}, {width - 20, height - 50}},
                                                  plat::TableView::Style::Plain);
  myTableView_->set_delegate(me, me, me);
  myTableView_->setSeparatorColor(colours.uiTablecellSperatorlineColor);
  myTableView_->setBackgroundColor(kPanelGrey);
  myTableView_->setAutoRefreshHeader(true, true);
  // Stays hidden until listAnswered has rows to show; from then on the list and the empty page
  // take turns.
  myTableView_->setHidden(true);
  // The last row scrolls clear of the round buttons that float over the list's lower right.
  plat::EdgeInsets inset = myTableView_->contentInset();
  // Added to the inset the list already has, rather than replacing it.
  inset.bottom += kFloatingButtonRoom;
  myTableView_->setContentInset(inset);
  addSubview(myTableView_);

  emptyView_ = std::make_shared<plat::View>(plat::Rect{{0, 60}, {width, height - 60}});
  emptyView_->setBackgroundColor(plat::Color::clearColor());
  // The callbacks below capture the page weakly. The page owns emptyView_, which holds the
  // gesture, so a strong capture would form a cycle and the page would never be destroyed.
  const std::weak_ptr<RZFAQThemeView> weakSelf = me;
  emptyView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weakSelf](plat::GestureRecognizer&) {
        if (const auto s = weakSelf.lock()) s->reloadFirstPage();
      }));
  const plat::Image empty = imageFrombundle("faq_empty");
  auto picture =
      std::make_shared<plat::ImageView>(plat::Rect{{(width - 320) / 2, 30}, {empty.width(), empty.height()}});
  picture->setImage(empty);
  emptyView_->addSubview(picture);
  // Created without a frame, because sayEmptyState measures the text and places it whenever the
  // wording changes.
  emptyText_ = addQALabel(emptyView_, {}, plat::Font::systemFont(15), plat::Color::rgb255(133, 133, 133));
  sayEmptyState(false);
  addSubview(emptyView_);

  expectAnsButton_ = std::make_shared<plat::Button>(plat::Rect{{width - 60, height - 60}, {50, 50}});
  expectAnsButton_->setBackgroundImage(imageFrombundle("faq_expert"));
  expectAnsButton_->setBackgroundColor(plat::Color::clearColor());
  expectAnsButton_->setClipsToBounds(true);
  expectAnsButton_->setHidden(true);
  expectAnsButton_->addTarget(me, &RZFAQThemeView::onExpectAnsButtonPressed, plat::kTouchUpInside);
  addSubview(expectAnsButton_);

  // Starts at the same place as the expert button. It is hidden here, and resizeThemeView moves
  // the expert button 60 higher before both can be seen.
  returnTopButton_ = std::make_shared<plat::Button>(plat::Rect{{width - 60, height - 60}, {50, 50}});
  returnTopButton_->setBackgroundImage(imageFrombundle("faq_back"));
  returnTopButton_->titleLabel()->setFont(plat::Font::systemFont(11));
  returnTopButton_->setHidden(true);
  returnTopButton_->addTarget(me, &RZFAQThemeView::onReturnTopButtonPressed, plat::kTouchUpInside);
  addSubview(returnTopButton_);

  const auto center = plat::NotificationCenter::defaultCenter();
  // The notification's object carries the question text, which travels through expertPath to the
  // delegate together with the expert's id.
  center->addObserver(me, qa::kAskExpertPressed, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->expertPath(n.object.stringValue());
  });
  // Such a notice may arrive before the first load; reloadFirstPage then returns early because
  // there is no model yet.
  center->addObserver(me, qa::kMyQAlistNeedToUpdate, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->reloadFirstPage();
  });
  center->addObserver(me, qa::kAskSubmitSuccess, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->reloadFirstPage();
  });
  // A question asked offline appears once the queue has sent it: the queue's change is the only
  // word that it went.
  center->addObserver(me, OfflineDataManage::kArrayChangeNotification, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->reloadFirstPage();
  });
}

// Creates both models with this page as observer, which is what brings their answers to
// ApiRoutine. The ids must be set by now, since both requests are built from them.
void RZFAQThemeView::firstLoad() {
  const auto me = std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this());
  modelQAlist_ = appfw::Model::modelWithObserver<ModelQAList>(me);
  expertModel_ = appfw::Model::modelWithObserver<RZFAQExpertModel>(me);
  expertModel_->requestAllCoursesExpertOnline(
      plat::Value::array({plat::Value(static_cast<long long>(courseId))}));
  modelQAlist_->setTargetId(std::to_string(targetId));
  modelQAlist_->getData_Pstart(std::nullopt, kPageSize, std::to_string(courseId), kAllQuestions);
}

// Asks for the first page by passing no start. Pull-down, a tap on the empty page and the
// notifications all come through here.
void RZFAQThemeView::reloadFirstPage() {
  if (!modelQAlist_) return;
  // Scrolling stays off while the first page is fetched; listAnswered turns it on again after
  // success and after failure, so both branches have to keep doing that.
  myTableView_->setScrollEnabled(false);
  // Set again before each request because targetId is a public field that may have changed since
  // the last one.
  modelQAlist_->setTargetId(std::to_string(targetId));
  modelQAlist_->getData_Pstart(std::nullopt, kPageSize, std::to_string(courseId), kAllQuestions);
}

void RZFAQThemeView::JWTableViewDelegate_beginLoadData_Footer() {
  if (!modelQAlist_) return;
  modelQAlist_->setTargetId(std::to_string(targetId));
  // The start is the number of whole pages already held, by integer division: 10 questions give 1,
  // 20 give 2, and 25 also give 2.
  modelQAlist_->getData_Pstart(static_cast<std::int64_t>(myTableView_->dataArray.size()) / kPageSize,
                               kPageSize, std::to_string(courseId), kAllQuestions);
}

// Sorts answers by response class, as both models report here. Messages that are not API routines,
// or are of another class, are ignored.
void RZFAQThemeView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (routine->isResClass(ModelQAList::kResponseClass)) {
    listAnswered(message);
  } else if (routine->isResClass(RZFAQExpertModel::kListResponseClass)) {
    // A message that is neither a success nor a failure leaves hasExpert_ as it was, so the button
    // does not flicker while the request is under way.
    if (message.succeed())
      hasExpert_ = !expertModel_->expertListArray().empty();
    else if (message.failed())
      hasExpert_ = false;
    expectAnsButton_->setHidden(!hasExpert_);
  } else if (routine->isResClass(RZFAQExpertModel::kExpertResponseClass)) {
    expertIdAnswered(message);
  }
}

void RZFAQThemeView::listAnswered(appfw::Message& message) {
  if (message.succeed()) {
    // Both arrays are replaced before reloadData, because sections and rows are computed from the
    // two together; a new list with old month counts would put questions under the wrong month.
    // The list is assigned, not appended, so it mirrors what the model holds.
    myTableView_->dataArray = modelQAlist_->contentArray();
    myTableView_->dataMountArray = modelQAlist_->monthCoutArray();
    const bool any = !myTableView_->dataArray.empty();
    sayEmptyState(false);
    emptyView_->setHidden(any);
    myTableView_->setHidden(!any);
    if (any) myTableView_->reloadData();
    myTableView_->finishReloadingData();
    myTableView_->setScrollEnabled(true);
    const auto& page = modelQAlist_->dataLevel2();
    // Without page information the total counts as 0.
    const long long total = page ? page->TotalCount().integerValue() : 0;
    // The second argument is true while the loaded count differs from the total: 20 of 34 gives
    // true, 34 of 34 gives false.
    myTableView_->setAutoRefreshHeader(true,
                                       static_cast<long long>(modelQAlist_->contentArray().size()) != total);
  } else if (message.failed()) {
    // A failure with questions already on screen leaves them there; the empty page appears only
    // when there is nothing to show.
    if (myTableView_->dataArray.empty()) {
      sayEmptyState(modelQAlist_ && modelQAlist_->firstPageLoad().failed());
      emptyView_->setHidden(false);
      myTableView_->setHidden(true);
    }
    myTableView_->finishReloadingData();
    myTableView_->setScrollEnabled(true);
  }
}

// Sets the wording and the failure mark together, so a later success also clears the mark left by
// an earlier failure.
void RZFAQThemeView::sayEmptyState(bool failed) {
  emptyText_->setText(localStringByKey(failed ? "ls_qa_list_failed" : "lk_no_problem_now"));
  // The text is measured before it is centred, since the position depends on its new width: 100
  // wide in a 320 wide page gives x = 110.
  emptyText_->sizeToFit();
  emptyText_->setFrame({{(emptyView_->bounds().size.width - emptyText_->frame().size.width) / 2, 0},
                        emptyText_->frame().size});
  if (failed)
    plat::FailureSaidInPlace::say(emptyView_);
  else
    plat::FailureSaidInPlace::stopSaying(*emptyView_);
}

// Looks up the expert with no question text, unlike the notification path, which passes one.
void RZFAQThemeView::onExpectAnsButtonPressed() {
  expertPath("");
}

void RZFAQThemeView::expertPath(const std::string& askContent) {
  if (!expertModel_) return;
  // Kept until expertIdAnswered needs it, as the answer does not bring the question back. A second
  // request before the answer replaces it.
  askContent_ = askContent;
  appfw::TipCenter::shared().presentLoadingTips(localStringByKey("ls_expert_requesting"), self());
  // A negative id is raised to 0 before the unsigned cast, which would otherwise turn -1 into
  // 18446744073709551615.
  expertModel_->requestCourseExpertUid(static_cast<std::uint64_t>(std::max<std::int64_t>(courseId, 0)));
}

// Finishes what expertPath began. Success and failure both take down the loading tip; any other
// message state leaves it up.
void RZFAQThemeView::expertIdAnswered(appfw::Message& message) {
  if (message.succeed()) {
    appfw::TipCenter::shared().dismissTips();
    const auto& expert = expertModel_->entityExpertUid();
    // A success without an expert entity is passed on as the id "0", so the host has to expect
    // that value.
    const std::string id = expert ? std::to_string(expert->Idvesk().integerValue()) : "0";
    // The host is asked first whether it handles this call, because the interface's default answer
    // is no.
    if (const auto host = delegate.lock(); host && host->answersExpectAnsButtonPressed())
      host->onExpectAnsButtonPressed(id, askContent_);
  } else if (message.failed()) {
    appfw::TipCenter::shared().dismissTips();
    appfw::TipCenter::shared().presentMessageTips(localStringByKey("lk_network_failed_try_again"), self());
  }
}

void RZFAQThemeView::onReturnTopButtonPressed() {
  if (const auto host = delegate.lock()) host->onReturnTopButtonPressed(*returnTopButton_);
}

void RZFAQThemeView::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (const auto host = delegate.lock()) host->scrollViewDidScroll(scrollView);
}

void RZFAQThemeView::openSignIn() {
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(self())}}),
                                kLoginPage);
}

// The tap is reported before the sign-in check, so taps by signed-out learners are counted too;
// didSelectRow does it the other way round.
void RZFAQThemeView::onAskButtonPressed() {
  if (const auto name =
          qa::nameForParentType(parentType, "EL_pulic_QA1_ask", "EL_train_QA1_ask", "EL_career_QA1_ask"))
    qa::sendAnalytics(*name, "提问题");
  if (!UCManager::isAuthenticated()) {
    openSignIn();
    return;
  }
  auto ask = RZFAQAskTableViewController::initWithStyle(2);
  ask->parentType = parentType;
  ask->setCourseId(plat::Value(static_cast<long long>(courseId)));
  appfw::FloatingPanel::shared()->present(ask, true);
  // Only reached once the ask screen has been presented; a learner sent to sign in does not stop
  // the video.
  if (const auto host = delegate.lock()) host->stopMovie();
}

// Animates the page to a new frame and rearranges the round buttons for the current mode. With a
// 320 wide screen and a height of 600, full screen puts the expert button at (260, 480) and the
// return button at (260, 540); otherwise the expert button takes (260, 540) and the other fades
// out.
void RZFAQThemeView::resizeThemeView(plat::Rect rect) {
  const double width = screenWidth();
  // Copied now so the whole animation uses one mode, even if the flag changes while it runs.
  const bool full = isFullScreenType;
  const std::weak_ptr<RZFAQThemeView> weakSelf =
      std::dynamic_pointer_cast<RZFAQThemeView>(shared_from_this());
  plat::View::animate(
      kResizeSeconds,
      [weakSelf, rect, width, full] {
        const auto s = weakSelf.lock();
        if (!s) return;
        s->setFrame(rect);
        const double height = rect.size.height;
        if (full) {
          s->expectAnsButton_->setFrame({{width - 60, height - 120}, {50, 50}});
          s->returnTopButton_->setFrame({{width - 60, height - 60}, {50, 50}});
          s->returnTopButton_->setAlpha(1);
        } else {
          s->expectAnsButton_->setFrame({{width - 60, height - 60}, {50, 50}});
          s->returnTopButton_->setAlpha(0);
        }
      },
      [weakSelf](bool) {
        // Reads the live flag instead of the captured one, so if the mode changed during the
        // animation the button ends up matching the latest setting. Hiding waits until here so the
        // fade-out can be seen.
        if (const auto s = weakSelf.lock()) s->returnTopButton_->setHidden(!s->isFullScreenType);
      });
  // Shown right away when entering full screen, as a hidden button would not show its alpha rising
  // to 1.
  if (full) returnTopButton_->setHidden(false);
}

// Rows.

long RZFAQThemeView::firstIndexOf(long section) const {
  // Adds up the counts of the months before the section to find where it starts in the flat list.
  // With counts 3, 5 and 2, section 2 starts at index 8. A section past the end gives the sum of
  // all counts.
  long long sum = 0;
  const auto& months = myTableView_->dataMountArray;
  for (long i = 0; i < section && static_cast<std::size_t>(i) < months.size(); ++i)
    sum += months[static_cast<std::size_t>(i)]->Count().integerValue();
  return static_cast<long>(sum);
}

// Counts only months that start within the loaded questions. With counts 12, 8 and 5 and 10
// questions loaded there is one section; with 20 loaded there are two, as the third would start at
// 20 and be empty.
long RZFAQThemeView::numberOfSections(plat::TableView&) {
  const auto& months = myTableView_->dataMountArray;
  const long long shown = static_cast<long long>(myTableView_->dataArray.size());
  long sections = 0;
  long long before = 0;
  for (const auto& month : months) {
    if (before >= shown) break;
    ++sections;
    before += month->Count().integerValue();
  }
  // More questions than the months account for: counts 3 and 4 with 10 loaded leave 3 over. They
  // belong to no section, so they are only traced.
  if (before < shown && !months.empty())
    writeDebugTrace("RZFAQThemeView: " + std::to_string(shown - before) +
                    " questions beyond the month counts are not shown");
  return sections;
}

long RZFAQThemeView::numberOfRows(plat::TableView&, long section) {
  const auto& months = myTableView_->dataMountArray;
  if (section < 0 || static_cast<std::size_t>(section) >= months.size()) return 0;
  // The last section may be partly loaded. With counts 12 and 8 and 15 questions, section 1 has 3
  // left of its 8 and reports 3 rows.
  const long left = static_cast<long>(myTableView_->dataArray.size()) - firstIndexOf(section);
  const long count = static_cast<long>(months[static_cast<std::size_t>(section)]->Count().integerValue());
  // The lower bound of 0 covers a section that starts beyond the loaded questions, where what is
  // left is negative.
  return std::max(0L, std::min(left, count));
}

// Turns a section and row into the flat index, and returns null when it falls outside the list;
// callers have to check for that.
std::shared_ptr<EntityQAList3> RZFAQThemeView::questionAt(plat::IndexPath indexPath) const {
  const long index = firstIndexOf(indexPath.section) + indexPath.row;
  if (index < 0 || static_cast<std::size_t>(index) >= myTableView_->dataArray.size()) return nullptr;
  return myTableView_->dataArray[static_cast<std::size_t>(index)];
}

plat::TableViewCellPtr RZFAQThemeView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<RZQuestionTableViewCell>(
      table.dequeueReusableCell(RZQuestionTableViewCell::kReuseIdentifier));
  if (!cell)
    cell = std::dynamic_pointer_cast<RZQuestionTableViewCell>(RZFAQCustomCell::customCellsWithTag(1));
  // The table still gets a cell, if a plain one, when the custom cell cannot be made.
  if (!cell) return std::make_shared<plat::TableViewCell>();
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::Gray);
  const auto question = questionAt(indexPath);
  if (!question) return cell;
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  if (const auto time = cell->timeLabel()) {
    time->setText(question->CreateTime());
    time->setFont(plat::Font::systemFont(11));
    time->setTextColor(colours.nefaqThemeViewCellTimeColor);
  }
  const auto content = cell->contentLabel();
  const auto mark = cell->askImageView();
  const plat::Image askImage = imageFrombundle("faq_ask");
  if (content) {
    content->setText(question->Content());
    content->setFont(plat::Font::systemFont(12));
    content->setTextColor(kTextGrey);
    // Gives the text its natural width, which the code below compares with the room available.
    content->sizeToFit();
    // A long question is cut at the row's edge, with room for the mark after it, rather than
    // running past the edge.
    const bool marked = mark && question->UserType() == "1";
    // The mark takes room only when it will be shown. In a 300 wide table, with the text at x = 12
    // and a mark 14 wide, the room is 300 - 12 - 15 - 19 = 254.
    const double markRoom = marked ? qa::imageSizeOr(askImage, mark->frame().size).width + 5 : 0;
    plat::Rect frame = content->frame();
    const double room = table.bounds().size.width - frame.origin.x - kRowRightMargin - markRoom;
    if (frame.size.width > room) {
      // Never below 0, so a very narrow table cannot produce a negative width.
      frame.size.width = std::max(0.0, room);
      content->setFrame(frame);
    }
  }
  if (mark) {
    const plat::Image& image = askImage;
    mark->setImage(image);
    const plat::Size size = qa::imageSizeOr(image, mark->frame().size);
    // The mark sits 5 after the text's final right edge, so this has to follow the cut above.
    // Without a content label it keeps its own x.
    const double x =
        content ? content->frame().origin.x + content->frame().size.width + 5 : mark->frame().origin.x;
    mark->setFrame({{x, mark->frame().origin.y}, size});
    // Set for both outcomes because cells are reused, and a mark left from another question would
    // otherwise remain.
    mark->setHidden(question->UserType() != "1");
  }
  if (const auto total = cell->answerTotalLabel()) {
    const long long replies = question->ReplyCount().integerValue();
    total->setText(plat::formatText(localStringByKey("ls_num_a_answer"), {std::to_string(replies)}));
    total->setFont(plat::Font::systemFont(10));
    total->setTextColor(kTextGrey);
    // Also set both ways for reused cells; a question without replies shows no count at all.
    total->setHidden(replies <= 0);
  }
  return cell;
}

std::optional<double> RZFAQThemeView::heightForRow(plat::TableView&, plat::IndexPath) {
  return RZQuestionTableViewCell::kHeight;
}

std::optional<double> RZFAQThemeView::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

plat::ViewPtr RZFAQThemeView::viewForHeader(plat::TableView& table, long section) {
  const double width = table.frame().size.width;
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 20}});
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  header->setBackgroundColor(colours.nefaqThemeViewHeadeViewBgColor);
  const auto& months = myTableView_->dataMountArray;
  // A section without a month still gets its coloured bar, just without text.
  if (section < 0 || static_cast<std::size_t>(section) >= months.size()) return header;
  const auto& month = months[static_cast<std::size_t>(section)];
  auto date = addQALabel(header, {{12, 1}, {width, 20}}, plat::Font::systemFont(15),
                         colours.nefaqThemeViewHeadeViewMonthColor);
  date->setText(month->Date());
  auto count = addQALabel(header, {}, plat::Font::systemFont(15), colours.nefaqThemeViewHeadeViewCountColor);
  // This is the month's own count, not the rows loaded so far, so it can read (12) above 10 rows.
  count->setText(plat::formatText("(%@)", {month->Count().stringValue()}));
  count->sizeToFit();
  const plat::Size size = count->frame().size;
  // Right-aligned 10 from the edge and centred in the header: a 30 by 18 label in a 300 wide table
  // lands at (260, 2).
  count->setFrame({{width - size.width - 10, (kHeaderHeight - size.height) / 2}, size});
  return header;
}

std::optional<double> RZFAQThemeView::heightForFooter(plat::TableView&, long) {
  return kFooterHeight;
}

plat::ViewPtr RZFAQThemeView::viewForFooter(plat::TableView&, long) {
  auto footer = std::make_shared<plat::View>(plat::Rect{{0, 0}, {frame().size.width, kFooterHeight}});
  footer->setBackgroundColor(kPanelGrey);
  return footer;
}

void RZFAQThemeView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Comes first so the highlight clears on every path, including the early returns below.
  table.deselectRow(indexPath, true);
  // Checked before the analytics call, so only signed-in learners are counted as opening a
  // question.
  if (!UCManager::isAuthenticated()) {
    openSignIn();
    return;
  }
  if (const auto name = qa::nameForParentType(parentType, "EL_pulic_QA1_ask_detail",
                                              "EL_train_QA1_ask_detail", "EL_career_QA1_question_detail"))
    qa::sendAnalytics(*name, "问题详情");
  const auto question = questionAt(indexPath);
  if (!question) return;
  // The detail page is filled from the list's own data and starts loading before the host receives
  // it, so the host only has to show it.
  auto detail = std::make_shared<MyQADetailView>();
  detail->parentType = parentType;
  detail->m_QAtype = kAllQuestions;
  detail->myId = question->Id();
  detail->courseId = question->CourseId();
  detail->courseLabelText = question->CourseTitle();
  detail->myTimeLabelText = QARelativeTime::intervalSinceNow(question->CreateTimeForNative());
  detail->cataLabelText = "[" + question->CatalogTitle() + "]";
  detail->contentText = question->Content();
  detail->myLabelNameText = question->RealName();
  detail->answersLabelNumText = std::to_string(question->ReplyCount().integerValue());
  detail->myLogo = question->TraineeLogo();
  detail->myUserId = question->UserId();
  detail->user_type = question->UserType();
  detail->loadData();
  if (const auto host = delegate.lock()) host->showQAdetail(detail);
}
