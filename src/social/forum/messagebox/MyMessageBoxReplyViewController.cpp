/*
 * Keeps a segmented control, a paged scroll view and two unread badges in step. viewDidLoad builds
 * them in a fixed order, since the scroll view is placed by the control's frame and the badges
 * hang on its buttons. A tap comes in through segmentedControlDidChangeToIndex and scrolls the
 * pages, while a drag comes in through the scroll callbacks and moves the control. Both paths end
 * in showViewAtIndex, which makes a list page the first time it is needed. The counts are read
 * from MyMessageBoxService, at load and again when its count notification arrives.
 */
#include "social/forum/messagebox/MyMessageBoxReplyViewController.h"

#include <cmath>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/messagebox/MessageBoxListDecorator.h"
#include "social/forum/messagebox/MyMessageBoxEmptyCellHandler.h"
#include "social/forum/messagebox/MyMessageBoxListCellHandlers.h"
#include "social/forum/messagebox/MyMessageBoxService.h"
#include "uikit/QYVChildAppearance.h"

MyMessageBoxReplyViewController::~MyMessageBoxReplyViewController() {
  // Removal goes by raw pointer, as no new shared pointer to this object can be taken once
  // destruction has begun.
  removeObserver();
}

// Negative counts are treated like zero: -3 gives an empty text, 99 gives "99" and 100 gives
// "99+".
std::string MyMessageBoxReplyViewController::getBadgeTextWithNum(std::int64_t count) {
  if (count <= 0) return "";
  if (count > 99) return "99+";
  return std::to_string(count);
}

void MyMessageBoxReplyViewController::viewDidLoad() {
  ForumBaseViewController::viewDidLoad();
  createSegmentControl();
  createContentScrollView();
  addBadgeView();
  // Registered last, when both badges exist for handleNotification to update.
  addObserver();
}

void MyMessageBoxReplyViewController::createSegmentControl() {
  segmentControl_ =
      std::make_shared<QYVSegmentedControl>(plat::Rect{0, 0, view()->frame().width(), kSegmentHeight}, 2);
  segmentControl_->setDelegate(std::static_pointer_cast<QYVSegmentedControlDelegate>(plat::shared(this)));
  view()->addSubview(segmentControl_);
  segmentControl_->setTitleArray({ForumComponentHelper::localizedString(kReplyMyPostKey),
                                  ForumComponentHelper::localizedString(kReplyMyThreadKey)});
  segmentControl_->setNormalTitleColor(QYVSegmentedControl::normalTitleColour());
  segmentControl_->setSelectTitleColor(QYVSegmentedControl::selectedTitleColour());
}

void MyMessageBoxReplyViewController::createContentScrollView() {
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  const plat::Rect bounds = view()->frame();
  // With a view 667 high the pages get 667 - 44 - 64 = 559. The content size uses the same height,
  // so there is nothing to scroll vertically.
  const double height = bounds.height() - segmentControl_->frame().height() - 64;
  contentScrollView_ = std::make_shared<plat::ScrollView>(
      plat::Rect{0, segmentControl_->frame().maxY(), bounds.width(), height});
  contentScrollView_->setBackgroundColor(plat::Color::clearColor());
  contentScrollView_->setDelegate(std::static_pointer_cast<plat::ScrollViewDelegate>(plat::shared(this)));
  contentScrollView_->setShowsVerticalScrollIndicator(false);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setContentSize({2 * bounds.width(), height});
  contentScrollView_->setPagingEnabled(true);
  contentScrollView_->setBounces(false);
  view()->addSubview(contentScrollView_);
  // Page 0 is made here whatever the counts are; refreshUnreadCount may then select page 1.
  showViewAtIndex(0);
}

void MyMessageBoxReplyViewController::addBadgeView() {
  const auto& buttons = segmentControl_->segmentArray();
  replyPostBadgeView_ = std::make_shared<plat::CountBubble>();
  replyThreadBadgeView_ = std::make_shared<plat::CountBubble>();
  // The bubbles exist even when there are no buttons to attach them to, because refreshUnreadCount
  // sets their text either way.
  if (buttons.size() >= 2) {
    replyPostBadgeView_->attachTo(buttons[0], plat::CountBubble::Corner::Center, {60, -10},
                                  plat::Font::systemFont(14));
    replyThreadBadgeView_->attachTo(buttons[1], plat::CountBubble::Corner::Center, {60, -10},
                                    plat::Font::systemFont(14));
  }
  refreshUnreadCount();
}

void MyMessageBoxReplyViewController::refreshUnreadCount() {
  const auto box = MyMessageBoxService::instance();
  const auto t = static_cast<std::int64_t>(box->getUnreadThreadNum());
  const auto c = static_cast<std::int64_t>(box->getUnreadCommentNum());
  replyPostBadgeView_->setBubbleText(getBadgeTextWithNum(t));
  replyThreadBadgeView_->setBubbleText(getBadgeTextWithNum(c));
  // The first segment wins when both have unread messages: t = 3, c = 5 gives 0, and t = 0, c = 5
  // gives 1.
  const long long index = t > 0 ? 0 : c > 0 ? 1 : 0;
  segmentControl_->setSelectIndex(index);
  // Called directly, so that scrolling and making the page do not depend on setSelectIndex
  // reporting back.
  segmentedControlDidChangeToIndex(*segmentControl_, index);
}

void MyMessageBoxReplyViewController::addObserver() {
  // A strong capture would let the stored callback keep the page alive, and the destructor that
  // unregisters it would not run.
  std::weak_ptr<MyMessageBoxReplyViewController> weak = plat::shared(this);
  plat::NotificationCenter::defaultCenter()->addObserver(
      plat::shared(this), MyMessageBoxService::kMessageBoxUnreadMessageNumUpdated,
      [weak](const plat::Notification&) {
        if (const auto page = weak.lock()) page->handleNotification();
      });
}

void MyMessageBoxReplyViewController::removeObserver() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void MyMessageBoxReplyViewController::handleNotification() {
  // addBadgeView makes both bubbles together, so this check covers the second one too.
  if (!replyPostBadgeView_) return;
  const auto box = MyMessageBoxService::instance();
  replyPostBadgeView_->setBubbleText(
      getBadgeTextWithNum(static_cast<std::int64_t>(box->getUnreadThreadNum())));
  replyThreadBadgeView_->setBubbleText(
      getBadgeTextWithNum(static_cast<std::int64_t>(box->getUnreadCommentNum())));
}

// contentScrollView_ must exist before this runs, as the page's frame is taken from it; the two
// accessors that call it share that condition.
std::shared_ptr<MyMessageBoxChildViewController> MyMessageBoxReplyViewController::makeList(long index) {
  auto list = std::make_shared<MyMessageBoxChildViewController>();
  addChildViewController(list);
  std::shared_ptr<ForumBaseCellHandler> handler;
  if (index == 0) {
    handler = std::make_shared<MyMessageBoxReplyPostCellHandler>(list, nullptr);
    list->setDecoratorController(std::make_shared<ReplyPostMessageBoxDecorator>(list, nullptr));
  } else {
    handler = std::make_shared<MyMessageBoxReplyThreadCellHandler>(list, nullptr);
    list->setDecoratorController(std::make_shared<ReplyThreadMessageBoxDecorator>(list, nullptr));
  }
  auto empty = std::make_shared<MyMessageBoxEmptyCellHandler>(list, handler);
  empty->setTipString(ForumComponentHelper::localizedString(MyMessageBoxEmptyCellHandler::kNoReplyTipKey));
  list->setCellHandler(empty);
  // Only now is the view touched: loading it starts the first load.
  const plat::Rect area = contentScrollView_->frame();
  // With an area 320 wide, index 0 starts at x = 0 and index 1 at x = 320.
  list->view()->setFrame({index * area.width(), 0, area.width(), area.height()});
  contentScrollView_->addSubview(list->view());
  list->didMoveToParentViewController(this);
  qyv_child::appeared(*this, *list);
  return list;
}

std::shared_ptr<MyMessageBoxChildViewController> MyMessageBoxReplyViewController::replyPostViewController() {
  // makeList adds a child controller and a subview on each call, so its result is kept and
  // returned from then on.
  if (!replyPostViewController_) replyPostViewController_ = makeList(0);
  return replyPostViewController_;
}

std::shared_ptr<MyMessageBoxChildViewController>
MyMessageBoxReplyViewController::replyThreadViewController() {
  if (!replyThreadViewController_) replyThreadViewController_ = makeList(1);
  return replyThreadViewController_;
}

void MyMessageBoxReplyViewController::showViewAtIndex(std::int64_t index) {
  if (index == 0) replyPostViewController();
  if (index == 1) replyThreadViewController();
}

void MyMessageBoxReplyViewController::segmentedControlDidChangeToIndex(QYVSegmentedControl&,
                                                                       long long index) {
  contentScrollView_->setContentOffset({static_cast<double>(index) * contentScrollView_->frame().width(), 0},
                                       true);
  showViewAtIndex(index);
}

void MyMessageBoxReplyViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (scrollView.contentSize().width <= 0 || !segmentControl_) return;
  const double width = segmentControl_->frame().width();
  auto frame = segmentControl_->scrollImageView()->frame();
  // The offset is scaled from content to control and shifted by a quarter: with a control 320 wide
  // and a content of 640, offset 0 gives x = 80 and offset 320 gives 240.
  frame.origin.x = scrollView.contentOffset().x / scrollView.contentSize().width * width + width * 0.25;
  segmentControl_->scrollImageView()->setFrame(frame);
  // Only a drag moves the selection; the animated scroll after a tap passes the same offsets and
  // must not reselect on its way. At a width of 320, offset 159 rounds to 0 and 160 to 1.
  if (scrollView.isDragging() && scrollView.frame().width() > 0)
    segmentControl_->setSelectIndex(static_cast<long long>(
        std::lround(static_cast<float>(scrollView.contentOffset().x / scrollView.frame().width()))));
}

void MyMessageBoxReplyViewController::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  if (scrollView.bounds().width() <= 0) return;
  // This truncates, so it counts on paging to bring the scroll to rest on a whole page: 320 / 320
  // gives 1.
  showViewAtIndex(static_cast<std::int64_t>(scrollView.contentOffset().x / scrollView.bounds().width()));
}
