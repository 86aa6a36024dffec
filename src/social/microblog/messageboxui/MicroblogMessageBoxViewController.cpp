/*
 * Shows one of three message lists under a title bar of tabs, the first tab being split again into
 * two sub-tabs. Taps and the initial choice all end in showContent or showAtMySubView, which
 * record the state, recolour the titles, create the wanted list on first use and hide the others.
 * Unread counts are read from MicroblogMessageBoxService and written to the badges on load, when
 * the sub-tab bar is built and on its notification. createTitleView has to run before any content
 * is shown, because recolouring uses its buttons unchecked.
 */
#include "social/microblog/messageboxui/MicroblogMessageBoxViewController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/messageboxui/MicroblogAtMyReplyViewController.h"
#include "social/microblog/messageboxui/MicroblogAtMyWeiboViewController.h"
#include "social/microblog/messageboxui/MicroblogPraiseMyViewController.h"
#include "social/microblog/messageboxui/MicroblogReplyMyViewController.h"
#include "uikit/QYVChildAppearance.h"

namespace {

// Strip kept free at the top of the page's view; content starts at this y and is shorter by the
// same amount.
constexpr double kBarHeight = 64;
// Serves both as the height of the sub-tab bar and as the y of the lists below it, so the two stay
// flush.
constexpr double kSecondBarHeight = 37;
// How far right of a sub-tab title its badge's reference edge lies: a one-digit badge then
// starts just clear of the title.
constexpr double kBadgeBesideTitle = 24;

// A key without a colour leaves the title in the colour it already has.
void titleColour(plat::Button& button, const char* key) {
  if (const auto colour = MicroBlogComponentHelper::colorWithKey(key)) button.setTitleColor(*colour);
}

// The button owns the action for as long as it lives. An action that held the page strongly would
// form a cycle, since the page owns its buttons, so callers pass closures over a weak pointer.
std::shared_ptr<plat::Button> tabButton(const char* titleKey, plat::Rect frame, double fontSize,
                                        std::function<void()> action) {
  auto button = std::make_shared<plat::Button>();
  button->setFrame(frame);
  button->setTitle(MicroBlogComponentHelper::localizedString(titleKey));
  button->titleLabel()->setFont(plat::Font::systemFont(fontSize));
  button->addTarget(
      [action = std::move(action)](plat::Control&) {
        if (action) action();
      },
      plat::kTouchUpInside);
  return button;
}

// A null value reads as id 0 instead of being converted.
std::uint64_t idOf(const plat::Value& object, const char* key) {
  const plat::Value& value = object[key];
  return value.isNull() ? 0 : value.unsignedLongLongValue();
}

}  // namespace

MicroblogMessageBoxViewController::MicroblogMessageBoxViewController() = default;

// Children were given this page as a raw parent pointer, so they are detached before it goes away.
// Lists never opened are null and skipped.
MicroblogMessageBoxViewController::~MicroblogMessageBoxViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  const std::array<plat::ViewControllerPtr, 4> children = {atMyWeiboVC_, atMyReplyVC_, replyMyWeiboVC_,
                                                           praiseMyWeiboVC_};
  for (const auto& child : children) {
    if (!child) continue;
    // Asking for view() would load a view that does not exist yet, only to remove it, hence the
    // test first.
    if (child->isViewLoaded()) child->view()->removeFromSuperview();
    child->willMoveToParentViewController(nullptr);
    child->removeFromParentViewController();
  }
}

// The order matters: initContentState picks the tab, and only then can its content be built. The
// final count update is needed because the one in createAtMyTabBar runs only if the first tab is
// the one that opens.
void MicroblogMessageBoxViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  if (const auto colour = MicroBlogComponentHelper::colorWithKey(kBackgroundColour))
    view()->setBackgroundColor(*colour);
  setExtendedLayoutIncludesOpaqueBars(true);
  // The content is already moved down by kBarHeight; automatic insets would add a second offset to
  // the scrolling lists.
  setAutomaticallyAdjustsScrollViewInsets(false);
  initContentState();
  // Indexes start at 0 and the content states at 1, so the state for comments selects index 1.
  segmentedControlDidChangeToIndex(contentState_ - 1);
  updateFriendCircleNewMsgCount();
  // The callback outlives this call inside the notification centre. Holding the page strongly
  // there would keep it alive and stop the destructor, which removes the observer, from running.
  // shared_from_this() also requires the page to be owned by a shared_ptr already.
  std::weak_ptr<MicroblogMessageBoxViewController> weak =
      std::dynamic_pointer_cast<MicroblogMessageBoxViewController>(plat::Object::shared_from_this());
  // The forum posts the same name from its own poll, off the main thread.
  plat::NotificationCenter::defaultCenter()->addObserver(
      weak.lock(), MicroblogMessageBoxService::kAllUnreadMessageBoxNumUpdated,
      [weak](const plat::Notification& notification) {
        if (const auto page = weak.lock()) page->handleNotify_newReceivedAtCountUpdated(notification);
      },
      plat::DispatchQueue::main());
}

// The tabs sit in the navigation bar, so the bar must be visible. They are created even without a
// navigation controller, because refreshTitleView needs the buttons either way.
void MicroblogMessageBoxViewController::initNavgationHeader() {
  MicroblogBaseViewController::initNavgationHeader();
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  createTitleView();
}

// The bar is shared by the whole navigation stack, so it is shown again before the pop for the
// page that appears next.
void MicroblogMessageBoxViewController::goBack() {
  const auto navigation = navigationController();
  if (!navigation) return;
  if (navigation->isNavigationBarHidden()) navigation->setNavigationBarHidden(false);
  navigation->popViewController(true);
}

// The hint selects the field that keeps the badge for later count updates. A value matching none
// of the four cases is stored nowhere, and the caller must keep the returned pointer. The badge
// starts at 0 until updateFriendCircleNewMsgCount fills it.
std::shared_ptr<MicroblogBadgeView> MicroblogMessageBoxViewController::addHintWithHintViewNameEnum(
    int hint, const plat::ViewPtr& view, plat::Point adjustment) {
  auto badge = std::make_shared<MicroblogBadgeView>();
  badge->setBadgeAlignment(2);
  badge->setBadgePositionAdjustment(adjustment);
  // The badge lies on top of a tab button; taking no touches lets a tap on it still reach the
  // button.
  badge->setUserInteractionEnabled(false);
  badge->setFont(plat::Font::boldSystemFont(11));
  badge->setNotifyNum(0);
  view->addSubview(badge);
  switch (hint) {
    case kHintAtWeibo:
      ivNewAtWeiboHint_ = badge;
      break;
    case kHintAtReply:
      ivNewAtReplyHint_ = badge;
      break;
    case kHintComment:
      ivNewCommentHint_ = badge;
      break;
    case kHintPraise:
      ivNewPraiseHint_ = badge;
      break;
    default:
      break;
  }
  return badge;
}

void MicroblogMessageBoxViewController::createTitleView() {
  auto title = std::make_shared<plat::View>();
  title->setFrame(plat::Rect{0, 0, 240, 30});
  title->setBackgroundColor(plat::Color::clearColor());
  std::weak_ptr<MicroblogMessageBoxViewController> weak =
      std::dynamic_pointer_cast<MicroblogMessageBoxViewController>(plat::Object::shared_from_this());
  // Turns a member function into a button action that locks the page at each tap and does nothing
  // once the page is gone.
  const auto act = [weak](void (MicroblogMessageBoxViewController::*method)()) {
    return [weak, method] {
      if (const auto page = weak.lock()) ((*page).*method)();
    };
  };
  atMyBtn_ =
      tabButton(kAtMyTitleKey, {0, 0, 80, 30}, 15, act(&MicroblogMessageBoxViewController::showAtMyView));
  atMyBtn_->setBackgroundImage(MicroBlogComponentHelper::imageNamed("card_bkg"));
  commentMyBtn_ = tabButton(kCommentMyTitleKey, {80, 0, 80, 30}, 15,
                            act(&MicroblogMessageBoxViewController::showCommentMyWeiboView));
  commentMyBtn_->setBackgroundImage(MicroBlogComponentHelper::imageNamed("card_bkg.png"));
  praiseMyBtn_ = tabButton(kPraiseMyTitleKey, {160, 0, 80, 30}, 15,
                           act(&MicroblogMessageBoxViewController::showPraiseMyWeiboView));
  praiseMyBtn_->setBackgroundImage(MicroBlogComponentHelper::imageNamed("card_bkg.png"));
  for (const auto& button : {atMyBtn_, commentMyBtn_, praiseMyBtn_}) {
    titleColour(*button, kTitleNormalColour);
    title->addSubview(button);
  }
  // This badge shows the sum of both sub-tabs, so it is kept through the return value and not
  // under either sub-tab's hint.
  ivNewAtHint_ = addHintWithHintViewNameEnum(0, atMyBtn_, {-2, 1});
  addHintWithHintViewNameEnum(kHintComment, commentMyBtn_, {-2, 1});
  addHintWithHintViewNameEnum(kHintPraise, praiseMyBtn_, {-2, 1});
  navigationItem().setTitleView(title);
  // Needs all three buttons in place, and replaces the normal colour given above on the tab that
  // matches contentState_.
  refreshTitleView();
}

// The first non-zero count wins, whatever its size. With no unread post mentions, 2 comment
// mentions and 5 comments, the page opens on the first tab with its reply sub-tab. With nothing
// unread it opens on the first tab and its post sub-tab.
void MicroblogMessageBoxViewController::initContentState() {
  const auto box = MicroblogMessageBoxService::instance();
  // Set before the tests so that opening on another tab still leaves a valid sub-tab for when the
  // first tab is built later.
  contentAtMyState_ = kAtMyWeibo;
  if (box->getUnreadMentionMicroblogNum() > 0) {
    contentState_ = kAtMy;
  } else if (box->getUnreadMentionCommentNum() > 0) {
    contentState_ = kAtMy;
    contentAtMyState_ = kAtMyReply;
  } else if (box->getUnreadCommentNum() > 0) {
    contentState_ = kCommentMy;
  } else if (box->getUnreadPraiseNum() > 0) {
    contentState_ = kPraiseMy;
  } else {
    contentState_ = kAtMy;
  }
}

// An index outside 0 to 2 changes nothing.
void MicroblogMessageBoxViewController::segmentedControlDidChangeToIndex(long long index) {
  switch (index) {
    case 0:
      showAtMyView();
      break;
    case 1:
      showCommentMyWeiboView();
      break;
    case 2:
      showPraiseMyWeiboView();
      break;
    default:
      break;
  }
}

// Reads contentState_, so callers set that first; all three buttons must exist.
void MicroblogMessageBoxViewController::refreshTitleView() {
  titleColour(*atMyBtn_, contentState_ == kAtMy ? kTitleSelectedColour : kTitleNormalColour);
  titleColour(*commentMyBtn_, contentState_ == kCommentMy ? kTitleSelectedColour : kTitleNormalColour);
  titleColour(*praiseMyBtn_, contentState_ == kPraiseMy ? kTitleSelectedColour : kTitleNormalColour);
}

// The ids are handed over before anyone asks the page for its view, so the list has them by the
// time the view loads.
template <class Page>
std::shared_ptr<Page> MicroblogMessageBoxViewController::makeList() {
  auto page = std::make_shared<Page>();
  page->setOrgId(orgId());
  page->setVOrgId(vOrgId());
  return page;
}

// The controller becomes a child before its view is loaded and placed, and is told about its
// parent only once the view is in the tree. The rect is in superView's coordinates: the page for
// comments and praise, atMyView_ for the two sub-tab lists.
void MicroblogMessageBoxViewController::createMessageBoxTabViewWithSuperView(
    const plat::ViewPtr& superView, const plat::ViewControllerPtr& controller, plat::Rect rect) {
  addChildViewController(controller);
  controller->view()->setFrame(rect);
  superView->addSubview(controller->view());
  controller->didMoveToParentViewController(this);
  qyv_child::appeared(*this, *controller);
}

// Each content is created the first time its tab is shown and only hidden afterwards, so returning
// to a tab finds the same list. On a page 667 high the content starts at 64 and is 603 high.
void MicroblogMessageBoxViewController::showContent(int state) {
  contentState_ = state;
  refreshTitleView();
  const auto page = view();
  const plat::Rect below{0, kBarHeight, page->bounds().size.width, page->bounds().size.height - kBarHeight};
  if (state == kAtMy && !atMyView_) {
    atMyView_ = std::make_shared<plat::View>();
    atMyView_->setFrame(plat::Rect{0, kBarHeight, plat::Screen::main().bounds().size.width,
                                   page->bounds().size.height - kBarHeight});
    page->addSubview(atMyView_);
    // The bar comes first because showAtMySubView colours its two buttons without checking them.
    // Later visits skip this branch and so keep the sub-tab last chosen.
    createAtMyTabBar();
    showAtMySubView(contentAtMyState_ == kAtMyWeibo ? kAtMyWeibo : kAtMyReply);
  } else if (state == kCommentMy && !replyMyWeiboVC_) {
    replyMyWeiboVC_ = makeList<MicroblogReplyMyViewController>();
    createMessageBoxTabViewWithSuperView(page, replyMyWeiboVC_, below);
  } else if (state == kPraiseMy && !praiseMyWeiboVC_) {
    praiseMyWeiboVC_ = makeList<MicroblogPraiseMyViewController>();
    createMessageBoxTabViewWithSuperView(page, praiseMyWeiboVC_, below);
  }
  // Runs on every switch, also right after a creation, and touches only the contents that exist;
  // at most the one matching state stays visible.
  if (atMyView_) atMyView_->setHidden(state != kAtMy);
  if (replyMyWeiboVC_) replyMyWeiboVC_->view()->setHidden(state != kCommentMy);
  if (praiseMyWeiboVC_) praiseMyWeiboVC_->view()->setHidden(state != kPraiseMy);
}

void MicroblogMessageBoxViewController::showAtMyView() {
  showContent(kAtMy);
}
void MicroblogMessageBoxViewController::showCommentMyWeiboView() {
  showContent(kCommentMy);
}
void MicroblogMessageBoxViewController::showPraiseMyWeiboView() {
  showContent(kPraiseMy);
}

// Called once, from showContent, after atMyView_ has been created. The two buttons halve the
// page's width: at 375 each is 187.5 wide.
void MicroblogMessageBoxViewController::createAtMyTabBar() {
  const double screenWidth = plat::Screen::main().bounds().size.width;
  const double half = view()->bounds().size.width / 2;
  auto bar = std::make_shared<plat::ImageView>(MicroBlogComponentHelper::imageNamed("square_segment_bg.png"));
  bar->setFrame(plat::Rect{0, 0, screenWidth, kSecondBarHeight});
  atMyView_->addSubview(bar);
  std::weak_ptr<MicroblogMessageBoxViewController> weak =
      std::dynamic_pointer_cast<MicroblogMessageBoxViewController>(plat::Object::shared_from_this());
  atMyWeiboBtn_ = tabButton(kAtMyWeiboTitleKey, {0, 0, half, kSecondBarHeight}, 17, [weak] {
    if (const auto page = weak.lock()) page->showAtMyWeiboView();
  });
  titleColour(*atMyWeiboBtn_, kSecondSelectColour);
  atMyReplyBtn_ = tabButton(kAtMyReplyTitleKey, {half, 0, half, kSecondBarHeight}, 17, [weak] {
    if (const auto page = weak.lock()) page->showAtMyReplyView();
  });
  titleColour(*atMyReplyBtn_, kSecondNormalColour);
  for (const auto& button : {atMyWeiboBtn_, atMyReplyBtn_}) {
    button->setTitleEdgeInsets(plat::EdgeInsets{0, 0, 2, 0});
    atMyView_->addSubview(button);
  }
  // A half-width button would put its badge at the far end of the bar, away from the title it
  // counts for: the badge keeps to the title's top right corner instead.
  const auto besideTitle = [half](const plat::Button& button) {
    const auto label = button.titleLabel();
    const double title = label ? plat::TextMetrics::width(button.currentTitle(), label->font()) : 0;
    // The title is centred, so half / 2 + title / 2 is its right end. With half 187.5 and a title
    // 68 wide the edge is 93.75 + 34 + 24 = 151.75; a title 150 wide would give 192.75 and is held
    // at 187.5, inside the button.
    return plat::Rect{0, 0, std::min(half, half / 2 + title / 2 + kBadgeBesideTitle), kSecondBarHeight};
  };
  addHintWithHintViewNameEnum(kHintAtWeibo, atMyWeiboBtn_, {-5, 0})
      ->setFrameToPositionInRelationWith(besideTitle(*atMyWeiboBtn_));
  addHintWithHintViewNameEnum(kHintAtReply, atMyReplyBtn_, {-5, 0})
      ->setFrameToPositionInRelationWith(besideTitle(*atMyReplyBtn_));
  selectImageView_ =
      std::make_shared<plat::ImageView>(MicroBlogComponentHelper::imageNamed("chat_selected_lbl.png"));
  selectImageView_->setFrame(plat::Rect{half / 2, kSecondBarHeight - 5, 10, 5});
  atMyView_->addSubview(selectImageView_);
  // The two badges just made still hold 0, and waiting for the next notification would leave
  // unread messages unmarked.
  updateFriendCircleNewMsgCount();
}

// Picks the button from contentAtMyState_, so that must be set before the call. The marker's x
// moves to the middle of the button: with buttons 187.5 wide, 93.75 for the first and 281.25 for
// the second.
void MicroblogMessageBoxViewController::setSelectImageViewPosition() {
  if (!selectImageView_) return;
  const auto& button = contentAtMyState_ == kAtMyWeibo ? atMyWeiboBtn_ : atMyReplyBtn_;
  const double x = button->frame().origin.x + button->frame().size.width / 2;
  plat::View::animate(kMarkerDuration, 0, plat::kAnimationCurveEaseInOut, [this, x] {
    markerDuration_ = plat::View::currentAnimationDuration();
    auto frame = selectImageView_->frame();
    frame.origin.x = x;
    selectImageView_->setFrame(frame);
  });
}

// Requires atMyView_ and its bar to exist. It works as showContent does, one level down: state
// first, then colours and marker, then the list, created once and hidden afterwards.
void MicroblogMessageBoxViewController::showAtMySubView(int state) {
  contentAtMyState_ = state;
  titleColour(*atMyWeiboBtn_, state == kAtMyWeibo ? kSecondSelectColour : kSecondNormalColour);
  titleColour(*atMyReplyBtn_, state == kAtMyReply ? kSecondSelectColour : kSecondNormalColour);
  setSelectImageViewPosition();
  // Relative to atMyView_, which already starts below the title bar: with that view 603 high, the
  // list starts at 37 and is 566 high.
  const plat::Rect rect{0, kSecondBarHeight, atMyView_->frame().size.width,
                        atMyView_->frame().size.height - kSecondBarHeight};
  if (state == kAtMyWeibo && !atMyWeiboVC_) {
    atMyWeiboVC_ = makeList<MicroblogAtMyWeiboViewController>();
    createMessageBoxTabViewWithSuperView(atMyView_, atMyWeiboVC_, rect);
  } else if (state == kAtMyReply && !atMyReplyVC_) {
    atMyReplyVC_ = makeList<MicroblogAtMyReplyViewController>();
    createMessageBoxTabViewWithSuperView(atMyView_, atMyReplyVC_, rect);
  }
  if (atMyWeiboVC_) atMyWeiboVC_->view()->setHidden(state != kAtMyWeibo);
  if (atMyReplyVC_) atMyReplyVC_->view()->setHidden(state != kAtMyReply);
}

// The sub-tab buttons exist only after atMyView_ has been built, so a call before that is ignored.
void MicroblogMessageBoxViewController::showAtMyWeiboView() {
  if (atMyView_) showAtMySubView(kAtMyWeibo);
}

void MicroblogMessageBoxViewController::showAtMyReplyView() {
  if (atMyView_) showAtMySubView(kAtMyReply);
}

// Badges are tested one by one because the sub-tab pair is missing until the first tab has been
// opened. With 3 post mentions and 2 comment mentions the tab shows 5 and its sub-tabs 3 and 2.
void MicroblogMessageBoxViewController::updateFriendCircleNewMsgCount() {
  const auto box = MicroblogMessageBoxService::instance();
  // The cap is applied while the count is still unsigned 64-bit, so the cast to long cannot
  // overflow even where long has 32 bits.
  const auto clamp = [](std::uint64_t n) { return static_cast<long>(std::min<std::uint64_t>(n, 1'000'000)); };
  const std::uint64_t atWeibo = box->getUnreadMentionMicroblogNum();
  const std::uint64_t atReply = box->getUnreadMentionCommentNum();
  if (ivNewAtHint_) ivNewAtHint_->setNotifyNum(clamp(atWeibo + atReply));
  if (ivNewAtWeiboHint_) ivNewAtWeiboHint_->setNotifyNum(clamp(atWeibo));
  if (ivNewAtReplyHint_) ivNewAtReplyHint_->setNotifyNum(clamp(atReply));
  if (ivNewCommentHint_) ivNewCommentHint_->setNotifyNum(clamp(box->getUnreadCommentNum()));
  if (ivNewPraiseHint_) ivNewPraiseHint_->setNotifyNum(clamp(box->getUnreadPraiseNum()));
}

// One matching id is enough: a page with org 5 and vOrg 9 refreshes on a notification for org 5
// whatever its vOrg. The notification only triggers the refresh; the numbers are read again from
// the service.
void MicroblogMessageBoxViewController::handleNotify_newReceivedAtCountUpdated(
    const plat::Notification& notification) {
  const std::uint64_t vOrg = idOf(notification.object, MicroblogMessageBoxService::kVOrgIdKey);
  const std::uint64_t org = idOf(notification.object, MicroblogMessageBoxService::kOrgIdKey);
  if (org == orgId() || vOrg == vOrgId()) updateFriendCircleNewMsgCount();
}

void MicroblogMessageBoxViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(kScreen,
                                         [](const plat::Value& arguments) -> plat::ViewControllerPtr {
                                           // The page must be created as a shared_ptr, since
                                           // createTitleView and viewDidLoad call
                                           // shared_from_this(). The ids are set before it is
                                           // returned, because makeList copies them into every
                                           // list and notifications are matched against them.
                                           auto page = std::make_shared<MicroblogMessageBoxViewController>();
                                           page->setOrgId(arguments["orgId"].unsignedLongLongValue());
                                           page->setVOrgId(arguments["vOrgId"].unsignedLongLongValue());
                                           return page;
                                         });
}
