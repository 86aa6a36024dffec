#pragma once
// The hybrid web controller's action decorators: small stand-alone objects, each knowing the
// controller (weakly) and its web view, that carry out one kind of page action: loading and
// toast feedback, opening a new hybrid page, closing the current one, a page-defined menu and a
// date-and-time picker. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/web/WebView.h"
#include "web/plugin/QYVWEntity.h"

class QYVHybridWebController;

class QYVBaseDecorator : public plat::Object {
 public:
  std::string className() const override { return "QYVBaseDecorator"; }
  ~QYVBaseDecorator() override;

  const std::shared_ptr<plat::WebView>& webView() const { return webView_; }
  void setWebView(std::shared_ptr<plat::WebView> webView) { webView_ = std::move(webView); }
  std::shared_ptr<QYVHybridWebController> viewController() const { return viewController_.lock(); }
  void setViewController(const std::shared_ptr<QYVHybridWebController>& controller) {
    viewController_ = controller;
  }

  // "name('param');" ("name();" for an empty parameter); nothing when the name is missing or not
  // a dotted identifier, or the parameter is missing. The parameter is escaped as a script
  // string, so page text cannot end it.
  static std::optional<std::string> createJsFunc(const std::optional<std::string>& name,
                                                 const std::optional<std::string>& param);

 private:
  std::shared_ptr<plat::WebView> webView_;
  std::weak_ptr<QYVHybridWebController> viewController_;
};

class QYVLoadingDecorator : public QYVBaseDecorator {
 public:
  std::string className() const override { return "QYVLoadingDecorator"; }
  static void startLoading(const std::shared_ptr<plat::View>& view);
  // Hides every HUD of the view, animated.
  static void finishLoading(const std::shared_ptr<plat::View>& view);
  // Queues the entity's message as a toast (the view is not used).
  static void showShortToast(const QYVToastEntity& entity, const std::shared_ptr<plat::View>& view);
  // Evaluates the text through the controller's command delegate.
  void callJsFunc(const std::string& script);
};

class QYVPageJumpDecorator : public QYVBaseDecorator {
 public:
  std::string className() const override { return "QYVPageJumpDecorator"; }
  void jumpToPage(const QYVPageJumpEntity& entity);
};

class QYVCloseCurrViewDecorator : public QYVBaseDecorator {
 public:
  std::string className() const override { return "QYVCloseCurrViewDecorator"; }
  void closeCurrView(const QYVCloseCurrViewEntity& entity);
};

class QYVMenuDecorator : public QYVBaseDecorator, public plat::AlertViewDelegate {
 public:
  static constexpr const char* kMoreImageBundle = "QYVHybridWebControllerBundle.bundle";
  static constexpr const char* kMoreImageName = "qyv_hwv_topnav_more.png";
  static constexpr const char* kCancelParams = "cancel";
  static constexpr const char* kVorgParams = "vorg_view";
  static constexpr const char* kVorgPage = "cmp://zad.av.uvariz.ed/virtual_org_select";
  using ClickBlock = std::function<void(const QYVMenuEntity&)>;
  std::string className() const override { return "QYVMenuDecorator"; }

  void showWithJsonData(const plat::Value& data, ClickBlock block);
  void showNavRightBar(const plat::Value& ignored = {});
  std::vector<plat::BarButtonItemPtr> rightBarItems(const plat::Value& ignored = {});
  void btnAction(const plat::BarButtonItem* sender);

  const std::vector<QYVMenuEntity>& mDataSource() const { return mDataSource_; }
  const std::shared_ptr<plat::ActionSheet>& mActionSheet() const { return mActionSheet_; }

  // Action sheet delegate.
  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;
  void alertViewCancel(plat::AlertView& sheet) override;

 private:
  std::vector<QYVMenuEntity> mDataSource_;
  std::shared_ptr<plat::ActionSheet> mActionSheet_;
  ClickBlock mClickBlcok_;
};

class QYVDatePickerDecorator : public QYVBaseDecorator {
 public:
  static constexpr double kAnimationDuration = 0.38;
  static constexpr const char* kLocale = "zh_CN";
  using ClickBlock = std::function<void(std::int64_t seconds)>;
  std::string className() const override { return "QYVDatePickerDecorator"; }
  ~QYVDatePickerDecorator() override;

  void showWithDate(const std::string& dateStr, ClickBlock block);
  void initDatePicker(double time);
  void dismissDatePicker();
  void dateChangedHandler(plat::DatePicker& picker);
  static std::string showFormaterDate(const plat::Date& date);

  const std::string& dateStr() const { return dateStr_; }
  const std::shared_ptr<plat::DatePicker>& mDatePicker() const { return mDatePicker_; }
  const std::shared_ptr<plat::View>& mBgView() const { return mBgView_; }
  double mTimeInterval() const { return mTimeInterval_; }

 private:
  std::string dateStr_;
  std::shared_ptr<plat::DatePicker> mDatePicker_;
  std::shared_ptr<plat::View> mBgView_;
  double mTimeInterval_ = 0;
  ClickBlock mClickBlcok_;
};
