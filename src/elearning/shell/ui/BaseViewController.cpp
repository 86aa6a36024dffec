/*
 * Gives a screen its own title bar, loading and empty views, and ties them to the appearance and
 * request callbacks. viewDidLoad builds the views that handleMessage later switches;
 * viewWillAppear records the platform bar's state and viewWillDisappear restores it. Window mode
 * is a separate path: showInWindowWithFrame puts the screen into a navigation controller inside
 * its own window, and teardown undoes that, directly or at the end of the slide-out.
 */
#include "elearning/shell/ui/BaseViewController.h"

#include "appframework/TipCenter.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/MLNavigationController.h"
#include "platform/app/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

constexpr long long kBackTag = 1;

double barHeight() {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

}  // namespace

BaseViewController::BaseViewController() {
  setHidesBottomBarWhenPushed(true);
  // The screen draws its own bar (navigationView): the platform's is hidden while it is on top,
  // unless the screen shows it, and left as it was found when the screen goes.
  setNavigationBarShown(false);
}

BaseViewController::~BaseViewController() = default;

// The base style is the answer whenever the own bar is missing, detached, hidden, nearly
// transparent, moved down from the top edge or covered; the title colour decides otherwise.
plat::StatusBarStyle BaseViewController::preferredStatusBarStyle() const {
  // The clock is written like the bar's own title: white on the blue surface, dark on the white,
  // and as the page's own when a header of its own is laid over the bar.
  const auto& bar = navigationView_;
  const auto& title = bar ? bar->m_titleLabel() : nullptr;
  const auto holder = bar ? bar->superview() : nullptr;
  // The navigation bar of the controller that holds the page lies over it, when it shows.
  const auto navigation = navigationController();
  if (!title || !holder || bar->isHidden() || bar->alpha() < 0.05 || bar->frame().y() > 0 ||
      (navigation && !navigation->isNavigationBarHidden()))
    return appfw::Board::preferredStatusBarStyle();
  // The probe is the middle of the bar one point below the top edge, where the clock is. Siblings
  // after the bar in the subview list lie above it, so those before it are passed over, and a
  // single visible one containing the probe ends the search.
  const plat::Point top{bar->frame().midX(), 1};
  bool after = false;
  for (const auto& sibling : holder->subviews()) {
    if (sibling == bar) {
      after = true;
      continue;
    }
    if (after && !sibling->isHidden() && sibling->alpha() >= 0.05 && sibling->frame().contains(top))
      return appfw::Board::preferredStatusBarStyle();
  }
  const plat::Color ink = title->textColor();
  // Weighted brightness of the title colour, green counting most: white gives 1 and so light
  // content, black gives 0, and a 0.36 grey stays below the 0.5 limit.
  const bool light = 0.2126 * ink.red() + 0.7152 * ink.green() + 0.0722 * ink.blue() > 0.5;
  return light ? plat::StatusBarStyle::LightContent : appfw::Board::preferredStatusBarStyle();
}

void BaseViewController::viewDidLoad() {
  const auto root = view();
  // A subclass that wants a narrower content width has to set viewWidth_ before this runs, because
  // the bar and both views take their size from it once.
  const double width = viewWidth_ > 0 ? viewWidth_ : root->frame().size.width;
  const double height = root->frame().size.height;
  const double bar = barHeight();

  setLeftPanPopCtrlEnabled(false);

  navigationView_ = JWBackgroundView::initWithFrame({{0, 0}, {width, bar}});
  navigationView_->setDelegate(self<JWBackgroundViewDelegate>());
  navigationView_->setTitle(std::string(), std::nullopt);
  root->addSubview(navigationView_);

  // The rest of the screen under the bar: with a height of 768 and a 64 point bar it starts at 64
  // and is 704 high.
  const plat::Rect below{{0, bar}, {width, height - bar}};
  loadingView_ = std::make_shared<LoadDataView>(below);
  root->addSubview(loadingView_);
  loadingView_->setHidden(true);
  emptyView_ = std::make_shared<EmptyView>(below);
  root->addSubview(emptyView_);
  emptyView_->setHidden(true);

  appfw::TipCenter::shared().setDefaultSuccessIcon("tip_success.png");
  // The base comes last, so the bar and both views already exist for whatever it sets off.
  appfw::Board::viewDidLoad();
}

void BaseViewController::viewWillAppear(bool animated) {
  // Recorded before the base call, which may change the bar, and kept from then on, so a later
  // appearance does not overwrite it. Without a navigation controller it stays unset and the next
  // appearance tries again.
  if (!isPreNavigationHide_)
    if (const auto nav = navigationController()) isPreNavigationHide_ = nav->isNavigationBarHidden();
  appfw::Board::viewWillAppear(animated);
  // A screen that hides its own bar for the platform's keeps the title its own bar was given: a
  // bar over a page says which page it is.
  auto& item = navigationItem();
  // A title or title view the subclass has set itself is left alone.
  if (navigationView_ && navigationView_->isHidden() && item.title().empty() && !item.titleView())
    if (const auto& label = navigationView_->m_titleLabel(); label && !label->text().empty())
      item.setTitle(label->text());
}

void BaseViewController::viewWillDisappear(bool animated) {
  // With nothing recorded there is nothing to restore, and an unchanged bar is not touched.
  if (const auto nav = navigationController())
    if (isPreNavigationHide_ && nav->isNavigationBarHidden() != *isPreNavigationHide_)
      nav->setNavigationBarHidden(*isPreNavigationHide_, false);
  appfw::Board::viewWillDisappear(animated);
}

void BaseViewController::handleBoardSignal(appfw::BoardSignal signal) {
  appfw::Board::handleBoardSignal(signal);
}

// The view checks allow for a message that arrives before viewDidLoad. The loading tip is
// dismissed before the result is looked at, so that the dismissal does not hit the success or
// failure tip. A state that is neither sending, success nor failure just clears the loading
// display.
void BaseViewController::handleMessage(appfw::Message& message) {
  if (message.sending()) {
    if (loadingView_) loadingView_->setHidden(false);
    presentLoadingTips(localStringByKey("ls_loading"));
    if (emptyView_) emptyView_->setHidden(true);
  } else {
    if (loadingView_) loadingView_->setHidden(true);
    dismissTips();
  }
  if (message.succeed()) {
    presentSuccessTips(localStringByKey("ls_fetch_done"));
  } else if (message.failed()) {
    if (emptyView_) emptyView_->setHidden(false);
    presentFailureTips(localStringByKey("lk_download_Net_error"));
  }
}

void BaseViewController::defaultMsgCenter(long long tag) {
  if (tag != kBackTag) return;
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void BaseViewController::setLeftPanPopCtrlEnabled(bool enabled) {
  const auto nav = navigationController();
  if (!nav) return;
  if (const auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(enabled);
  if (const auto drag = std::dynamic_pointer_cast<MLNavigationController>(nav)) drag->setCanDragBack(enabled);
}

void BaseViewController::touchesBegan(const plat::TouchSet&, const plat::Event&) {
  if (isViewLoaded()) view()->endEditing(true);
}

bool BaseViewController::shouldAutorotateToInterfaceOrientation(plat::InterfaceOrientation orientation) {
  if (plat::Device::current(&plat::DeviceFacts::idiom) == plat::DeviceFacts::Idiom::Pad)
    return orientation == plat::InterfaceOrientation::LandscapeLeft ||
           orientation == plat::InterfaceOrientation::LandscapeRight;
  return orientation == plat::InterfaceOrientation::Portrait;
}

// The order matters: setupWindow hands rootViewController_ to the window, and the navigation
// controller's view then needs that root as its parent. The root is a second, clear
// BaseViewController that acts purely as a container.
void BaseViewController::showInWindowWithFrame(plat::Rect frame, bool animated) {
  originalRect_ = frame;
  if (!rootViewController_) {
    rootViewController_ = std::make_shared<BaseViewController>();
    rootViewController_->view()->setBackgroundColor(plat::Color::clearColor());
  }
  setupWindow();
  setupNavigationViewController();

  const auto navView = navitgationCtrl_->view();
  navView->setFrame(frame);
  rootViewController_->addChildViewController(navitgationCtrl_);
  rootViewController_->view()->addSubview(navView);
  navitgationCtrl_->didMoveToParentViewController(rootViewController_.get());

  if (animated) {
    plat::Rect start = frame;
    // The start position is just below the window: for a frame at y 100 in a window 768 high, the
    // view travels from 768 up to 100.
    start.origin.y = window_->frame().size.height;
    navView->setFrame(start);
    const std::weak_ptr<plat::View> weakView = navView;
    plat::View::animate(kWindowAnimationSeconds, [weakView, frame] {
      if (const auto v = weakView.lock()) v->setFrame(frame);
    });
  }
}

// A window that already exists is kept and merely brought forward again.
void BaseViewController::setupWindow() {
  if (!window_) {
    window_ = std::make_shared<plat::Window>(plat::Screen::main().bounds());
    window_->setAutoresizingMask(plat::kFlexibleSize);
    window_->setOpaque(false);
    window_->setRootViewController(rootViewController_);
    window_->setBackgroundColor(plat::Color::blackColor().withAlpha(0.5));
  }
  window_->makeKeyAndVisible();
}

void BaseViewController::setupNavigationViewController() {
  if (navitgationCtrl_) return;
  navitgationCtrl_ = std::make_shared<plat::NavigationController>(self<plat::ViewController>());
  const auto bar = navitgationCtrl_->navigationBar();
  bar->setBarHeight(100);
  bar->setTitleColor(plat::Color::blackColor());
  bar->setTitleFont(plat::Font::boldSystemFont(17));
}

// Without a navigation controller there is nothing to slide, so teardown runs at once. Otherwise
// the view moves from its shown place to y 1024, and teardown waits for the completion whether or
// not the animation finished; a screen destroyed meanwhile is skipped.
void BaseViewController::dismissWithAnimated(bool animated) {
  if (!animated || !navitgationCtrl_) {
    teardown();
    return;
  }
  plat::Rect away = originalRect_;
  away.origin.y = kDismissedY;
  const auto navView = navitgationCtrl_->view();
  const std::weak_ptr<plat::View> weakView = navView;
  const auto weakSelf = std::weak_ptr<BaseViewController>(self());
  plat::View::animate(
      kWindowAnimationSeconds, 0, plat::kAnimationCurveEaseIn,
      [weakView, away] {
        if (const auto v = weakView.lock()) v->setFrame(away);
      },
      [weakSelf](bool) {
        if (const auto me = weakSelf.lock()) me->teardown();
      });
}

// The child controller is told it is leaving before its view and then the controller itself are
// removed. Both parts check their member first, so a repeated call does nothing.
// rootViewController_ is kept, and the next showing puts it into a new window.
void BaseViewController::teardown() {
  if (navitgationCtrl_) {
    navitgationCtrl_->willMoveToParentViewController(nullptr);
    navitgationCtrl_->view()->removeFromSuperview();
    navitgationCtrl_->removeFromParentViewController();
    navitgationCtrl_.reset();
  }
  if (window_) {
    window_->removeFromSuperview();
    window_->setVisible(false);
    window_.reset();
  }
}
