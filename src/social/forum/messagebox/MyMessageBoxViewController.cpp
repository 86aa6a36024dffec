/*
 * Puts the reply, mention and praise lists side by side in a horizontally paging scroll view,
 * steered by a three-part segmented control in the navigation bar. A tap or a finished swipe ends
 * in showViewAtIndex, which builds the wanted child page the first time it is shown and reuses it
 * later. Badges on the segments mirror the counters of MyMessageBoxService and are rewritten when
 * it announces a change. The content view must exist before the navigation header is set up,
 * because the header ends by selecting a segment and scrolling to it.
 */
#include "social/forum/messagebox/MyMessageBoxViewController.h"

#include <cmath>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/messagebox/MessageBoxListDecorator.h"
#include "social/forum/messagebox/MyMessageBoxEmptyCellHandler.h"
#include "social/forum/messagebox/MyMessageBoxListCellHandlers.h"
#include "social/forum/messagebox/MyMessageBoxService.h"
#include "uikit/QYVChildAppearance.h"
#include "uikit/QYVNavigationExtensions.h"

void MyMessageBoxViewController::registerScreens() {
  ForumScreenFactory::registerScreen("MyMessageBoxViewController", [](const plat::Value& arguments) {
    auto page = std::make_shared<MyMessageBoxViewController>();
    // Kept for viewWillDisappear, which uses it to hide the navigation bar again on the way out.
    page->setIsBeforeNavHidden(arguments["isBeforeNavHidden"].boolValue());
    return page;
  });
}

// The scroll view can be held elsewhere and outlive the page, so its delegate is cleared along
// with the observer registration.
MyMessageBoxViewController::~MyMessageBoxViewController() {
  if (contentScrollView_) contentScrollView_->setDelegate({});
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Delegates to the reply page so that badges on both screens format a count by the same rule.
std::string MyMessageBoxViewController::getBadgeTextWithNum(std::int64_t count) {
  return MyMessageBoxReplyViewController::getBadgeTextWithNum(count);
}

// The back button holds the page weakly: the page owns the button through its navigation item, and
// a strong capture would keep both alive. Badges come after the segmented control because they
// attach to its buttons.
void MyMessageBoxViewController::initNavigationHeader() {
  std::weak_ptr<MyMessageBoxViewController> weak = plat::shared(this);
  qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                    ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                      if (const auto page = weak.lock()) page->goBack();
                                    });
  createSegmentControl();
  addBadgeView();
  navigationItem().setTitleView(segmentControl_);
}

void MyMessageBoxViewController::goBack() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void MyMessageBoxViewController::viewWillDisappear(bool animated) {
  ForumBaseViewController::viewWillDisappear(animated);
  // True when the page is leaving for good. Another screen pushed on top meets neither condition,
  // so the bar stays as it is.
  if ((isBeingDismissed() || isMovingFromParentViewController()) && isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void MyMessageBoxViewController::initContentView() {
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  createContentScrollView();
  std::weak_ptr<MyMessageBoxViewController> weak = plat::shared(this);
  // Listens to the second notification of the pair alone, so one change of the counters rewrites
  // the badges once.
  plat::NotificationCenter::defaultCenter()->addObserver(
      plat::shared(this), MyMessageBoxService::kMessageBoxUnreadMessageNumUpdated,
      [weak](const plat::Notification&) {
        if (const auto page = weak.lock()) page->handleNotification();
      });
}

// Lays out three pages of the view's width: at W = 375 the content is 1125 wide. Content height
// equals the frame height, leaving nothing to scroll vertically, and without bounce the offset
// stays between 0 and 2 * W.
void MyMessageBoxViewController::createContentScrollView() {
  const double W = view()->frame().width();
  const double H = view()->frame().height();
  contentScrollView_ = std::make_shared<plat::ScrollView>(plat::Rect{0, kTopHeight, W, H - kTopHeight});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsVerticalScrollIndicator(true);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setContentSize({3 * W, H - kTopHeight});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setBounces(false);
  view()->addSubview(contentScrollView_);
}

void MyMessageBoxViewController::createSegmentControl() {
  const double W = view()->frame().width();
  segmentControl_ = std::make_shared<QYVSegmentedControl>(plat::Rect{W / 7, 20, 0.75 * W, 44}, 3);
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  segmentControl_->backgroundImageView()->setImage(plat::Image());
  segmentControl_->setTitleArray({ForumComponentHelper::localizedString(kReplyTitleKey),
                                  ForumComponentHelper::localizedString(kMentionTitleKey),
                                  ForumComponentHelper::localizedString(kPraiseTitleKey)});
  // A colour key that yields nothing leaves the control's own title colour in place.
  if (const auto color = ForumComponentHelper::colorWithKey(kNormalTitleColorKey))
    segmentControl_->setNormalTitleColor(*color);
  if (const auto color = ForumComponentHelper::colorWithKey(kSelectedTitleColorKey))
    segmentControl_->setSelectTitleColor(*color);
  const auto& indicator = segmentControl_->scrollImageView();
  // One third of the control wide and flush with its bottom edge (39 + 5 = 44). At W = 375 the
  // control is 281.25 wide and the indicator 93.75.
  indicator->setFrame({0, 39, segmentControl_->frame().width() / 3, 5});
  indicator->setImage(ForumComponentHelper::imageNamed(kIndicatorImage));
  indicator->setUserInteractionEnabled(true);
}

void MyMessageBoxViewController::addBadgeView() {
  const auto& buttons = segmentControl_->segmentArray();
  replyBadgeView_ = std::make_shared<plat::CountBubble>();
  atBadgeView_ = std::make_shared<plat::CountBubble>();
  praiseBadgeView_ = std::make_shared<plat::CountBubble>();
  // With fewer than three buttons the badges stay unattached but still exist, so setBadgeTexts can
  // write to them without null checks.
  if (buttons.size() >= 3) {
    const auto font = plat::Font::systemFont(14);
    replyBadgeView_->attachTo(buttons[0], plat::CountBubble::Corner::Center, {35, -10}, font);
    atBadgeView_->attachTo(buttons[1], plat::CountBubble::Corner::Center, {35, -10}, font);
    praiseBadgeView_->attachTo(buttons[2], plat::CountBubble::Corner::Center, {30, -10}, font);
  }
  refreshUnreadCount();
}

// Replies and comments share one badge: 3 unread replies and 2 unread comments are passed on as 5.
// The three badge views must have been created before this runs.
void MyMessageBoxViewController::setBadgeTexts() {
  const auto box = MyMessageBoxService::instance();
  praiseBadgeView_->setBubbleText(getBadgeTextWithNum(static_cast<std::int64_t>(box->getUnreadPraiseNum())));
  replyBadgeView_->setBubbleText(
      getBadgeTextWithNum(static_cast<std::int64_t>(box->getUnreadCommentNum() + box->getUnreadThreadNum())));
  atBadgeView_->setBubbleText(getBadgeTextWithNum(static_cast<std::int64_t>(box->getUnreadMentionNum())));
}

void MyMessageBoxViewController::refreshUnreadCount() {
  setBadgeTexts();
  const auto box = MyMessageBoxService::instance();
  // Opens the first segment with something unread, in the order reply, mention, praise. With 0, 4
  // and 9 unread it picks 1; with nothing unread it picks 0. The choice is made before the page is
  // shown, since loading a list clears its counter.
  const long long index = box->getUnreadCommentNum() + box->getUnreadThreadNum() > 0 ? 0
                          : box->getUnreadMentionNum() > 0                           ? 1
                          : box->getUnreadPraiseNum() > 0                            ? 2
                                                                                     : 0;
  segmentControl_->setSelectIndex(index);
  segmentedControlDidChangeToIndex(*segmentControl_, index);
}

// Updates texts without touching the selection, so a poll never moves the user to another segment.
// The check covers a notification that arrives after the observer is added but before the badges
// exist.
void MyMessageBoxViewController::handleNotification() {
  if (replyBadgeView_) setBadgeTexts();
}

void MyMessageBoxViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) {
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  // Builds the page at once instead of waiting for the animated scroll to finish.
  showViewAtIndex(index);
}

// A second tap on the current segment reloads the mention or praise list; the reply segment does
// nothing here.
void MyMessageBoxViewController::segmentedControlDidClickCurrentIndex(QYVSegmentedControl&, long long index) {
  if (index == 1) atMessageViewController()->refreshTableView();
  if (index == 2) praiseMessageViewController()->refreshTableView();
}

void MyMessageBoxViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (!segmentControl_ || scrollView.contentSize().width <= 0) return;
  auto frame = segmentControl_->scrollImageView()->frame();
  // Maps the content offset onto the control: at W = 375, offset 375 gives 375 / 1125 * 281.25 =
  // 93.75, the start of the second segment.
  frame.origin.x =
      scrollView.contentOffset().x / scrollView.contentSize().width * segmentControl_->frame().width();
  segmentControl_->scrollImageView()->setFrame(frame);
  // The selection follows the finger and switches at the half-way point: at width 375, offset 180
  // rounds to 0 and 200 to 1. Scrolls started by code are left out, so going from segment 0 to 2
  // does not select 1 on the way.
  if (scrollView.isDragging() && scrollView.frame().width() > 0)
    segmentControl_->setSelectIndex(
        static_cast<long long>(std::floor(scrollView.contentOffset().x / scrollView.frame().width() + 0.5)));
}

void MyMessageBoxViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (scrollView.frame().width() <= 0) return;
  showViewAtIndex(static_cast<std::int64_t>(scrollView.contentOffset().x / scrollView.frame().width()));
}

// The accessors are called for their side effect of building the page. The counter is read
// afterwards, because that first load may have just cleared it; a badge whose counter is still
// above 0 keeps its text.
void MyMessageBoxViewController::showViewAtIndex(std::int64_t index) {
  const auto box = MyMessageBoxService::instance();
  if (index == 0) {
    replyMessageViewController();
    if (box->getUnreadThreadNum() + box->getUnreadCommentNum() == 0) replyBadgeView_->setBubbleText("");
  } else if (index == 1) {
    atMessageViewController();
    if (box->getUnreadMentionNum() == 0) atBadgeView_->setBubbleText("");
  } else if (index == 2) {
    praiseMessageViewController();
    if (box->getUnreadPraiseNum() == 0) praiseBadgeView_->setBubbleText("");
  }
}

// Tells whether a page has been built without building it, unlike the accessors below.
bool MyMessageBoxViewController::hasChildAtIndex(std::int64_t index) const {
  switch (index) {
    case 0:
      return replyMessageViewController_ != nullptr;
    case 1:
      return atMessageViewController_ != nullptr;
    case 2:
      return praiseMessageViewController_ != nullptr;
    default:
      return false;
  }
}

std::shared_ptr<MyMessageBoxReplyViewController> MyMessageBoxViewController::replyMessageViewController() {
  if (replyMessageViewController_) return replyMessageViewController_;
  auto reply = std::make_shared<MyMessageBoxReplyViewController>();
  addChildViewController(reply);
  const plat::Rect area = contentScrollView_->frame();
  reply->view()->setFrame({0, 0, area.width(), area.height()});
  contentScrollView_->addSubview(reply->view());
  reply->didMoveToParentViewController(this);
  qyv_child::appeared(*this, *reply);
  // Stored last, so nothing run during the set-up above may call this accessor again: it would
  // find the field empty and build a second page.
  replyMessageViewController_ = reply;
  return reply;
}

// Index 1 builds the mention list and any other value the praise list; the callers pass 1 or 2.
// The index also places the page, so at width 375 the praise list starts at x = 750.
std::shared_ptr<MyMessageBoxChildViewController> MyMessageBoxViewController::makeList(long index) {
  auto list = std::make_shared<MyMessageBoxChildViewController>();
  addChildViewController(list);
  std::shared_ptr<ForumBaseCellHandler> handler;
  std::string tip;
  if (index == 1) {
    handler = std::make_shared<MyMessageBoxAtCellHandler>(list, nullptr);
    tip = MyMessageBoxEmptyCellHandler::kNoATMeTipKey;
    list->setDecoratorController(std::make_shared<AtMessageBoxDecorator>(list, nullptr));
  } else {
    handler = std::make_shared<MyMessageBoxPraiseCellHandler>(list, nullptr);
    tip = MyMessageBoxEmptyCellHandler::kNoPraiseTipKey;
    list->setDecoratorController(std::make_shared<PraiseMessageBoxDecorator>(list, nullptr));
  }
  // Wraps the list's own cell handler and carries the tip text for an empty list, so the list is
  // given the wrapper, not the inner handler.
  auto empty = std::make_shared<MyMessageBoxEmptyCellHandler>(list, handler);
  empty->setTipString(ForumComponentHelper::localizedString(tip));
  list->setCellHandler(empty);
  // Only now is the view touched: building it starts the first load, which clears the counter.
  const plat::Rect area = contentScrollView_->frame();
  list->view()->setFrame({index * area.width(), 0, area.width(), area.height()});
  contentScrollView_->addSubview(list->view());
  list->didMoveToParentViewController(this);
  qyv_child::appeared(*this, *list);
  return list;
}

std::shared_ptr<MyMessageBoxChildViewController> MyMessageBoxViewController::atMessageViewController() {
  if (!atMessageViewController_) atMessageViewController_ = makeList(1);
  return atMessageViewController_;
}

std::shared_ptr<MyMessageBoxChildViewController> MyMessageBoxViewController::praiseMessageViewController() {
  if (!praiseMessageViewController_) praiseMessageViewController_ = makeList(2);
  return praiseMessageViewController_;
}
