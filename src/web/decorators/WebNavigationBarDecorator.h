#pragma once
// What the navigation-bar decorators of the three families share: the load progress bar, the
// page title, the navigation items and the action button's state. The families
// (KQPNavigationBarDecorator, QYVNavigationBarDecorator, QYVPluginNavigationBarDecorator) add
// their own items, back and share behaviour.
//
// Progress: a full-width strip slides in from the left; at progress p its left edge is at
// p * W - (bar width), W the width of the controller's view. A load start moves it to 0.1, each
// finished or failed load adds (m - p) * loadingCount / maxLoadCount (m = 0.5, or 0.9 once the
// page is interactive), the page's completion (ready state "complete" on the current page, or
// the completion address requested by its load listener) moves it to 1 and fades it out.
// Progress never moves back except by a reset, which a new top-level page brings.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Error.h"
#include "platform/net/URLRequest.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"

template <class Family>
class WebNavigationBarDecorator : public Family {
 public:
  using Controller = typename Family::ControllerType;
  using ActionHandler = std::function<void(const std::shared_ptr<Controller>& controller)>;

  ~WebNavigationBarDecorator() override;

  // --- decorator operations
  void setup() override;
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void willAnimateRotationToInterfaceOrientation(long orientation, double duration) override;
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  long navigationType) override;
  void webViewDidStartLoad(plat::WebView& webView) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override;

  // --- progress
  std::int64_t loadingCount() const { return loadingCount_; }
  std::int64_t maxLoadCount() const { return maxLoadCount_; }
  bool interactive() const { return interactive_; }
  double loadingProgress() const { return loadingProgress_; }
  void resetLoadProgress();
  void startLoadProgress();
  void incrementLoadProgress();
  void finishLoadProgress();
  void setLoadingProgress(double progress);
  void handleLoadRequestCompletion();

  // --- options
  bool showLoadingBar() const { return showLoadingBar_; }
  void setShowLoadingBar(bool on) { showLoadingBar_ = on; }
  bool showPageTitles() const { return showPageTitles_; }
  void setShowPageTitles(bool on) { showPageTitles_ = on; }
  bool showActionButton() const { return showActionButton_; }
  void setShowActionButton(bool on) { showActionButton_ = on; }
  const std::optional<plat::Color>& loadingBarTintColor() const { return loadingBarTintColor_; }
  void setLoadingBarTintColor(std::optional<plat::Color> color);
  const ActionHandler& actionButtonTouchHandler() const { return actionHandler_; }
  void setActionButtonTouchHandler(ActionHandler handler) { actionHandler_ = std::move(handler); }
  const std::shared_ptr<plat::View>& loadingBarView() const { return loadingBar_; }
  bool actionButtonEnableStatus() const { return actionButtonEnabled_; }
  void setActionButtonEnableStatus(bool enabled);
  bool isFinishLoad() const { return isFinishLoad_; }
  // Web page component and plain families only.
  long backButtonMode() const { return backButtonMode_; }
  void setBackButtonMode(long mode) { backButtonMode_ = mode; }
  bool firstGoBackAction() const { return firstGoBackAction_; }

  // --- title and items
  void changeTitle();
  void setupNavigationBarItems();
  virtual std::vector<plat::BarButtonItemPtr> leftBarItems() = 0;
  virtual std::vector<plat::BarButtonItemPtr> rightBarItems() = 0;
  virtual void onBack() = 0;
  virtual void onAction(const plat::BarButtonItemPtr& sender) = 0;
  void onClose();
  void registerNotification();
  void unRegisterNotification();
  void webViewHistoryDidChange(const plat::Notification& notification);

 protected:
  // Family differences the shared steps ask about.
  virtual plat::Color initialBarColor() = 0;
  virtual void placeLoadingBar() = 0;
  virtual void applyTitle() { assignTitle(); }
  virtual void applyRightItems(const std::vector<plat::BarButtonItemPtr>& items);
  virtual void afterLoadCompletion(bool /*interactive*/) {}
  virtual bool handlesRotation() const { return true; }
  virtual bool rebuildsItemsOnHistoryChange() const { return false; }
  // The family's own viewDidLoad work, before it is passed on.
  virtual void familyViewDidLoad() { registerNotification(); }

  void assignTitle();
  std::shared_ptr<plat::WebView> webView() const;
  double controllerWidth() const;
  double topInset() const;
  void setFirstGoBackAction() { firstGoBackAction_ = true; }
  static plat::Color defaultBarColor() { return plat::Color(0, 110.0 / 255, 1, 1); }
  std::optional<plat::Color> windowTintColor() const;

 private:
  std::int64_t loadingCount_ = 0;
  std::int64_t maxLoadCount_ = 0;
  bool interactive_ = false;
  double loadingProgress_ = 0;

  bool showLoadingBar_ = false;
  bool showPageTitles_ = false;
  bool showActionButton_ = false;
  std::optional<plat::Color> loadingBarTintColor_;
  ActionHandler actionHandler_;
  std::shared_ptr<plat::View> loadingBar_;
  bool actionButtonEnabled_ = false;
  bool isFinishLoad_ = false;
  long backButtonMode_ = 0;
  bool firstGoBackAction_ = false;
  plat::NotificationCenter::Token historyObserver_{};
  bool observing_ = false;
};
