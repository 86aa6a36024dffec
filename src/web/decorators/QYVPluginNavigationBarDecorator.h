#pragma once
// The plug-in web controller's navigation-bar decorator: progress bar above the navigation bar,
// a title set half a second after it changes, back and close items by page history and by
// whether the controller is the first page of its stack, a share item (only ever added, never
// taken away), the skin's background on the navigation view while shown, and the page's load
// listener (this family has no content decorator).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "web/decorators/QYVPluginDecorator.h"
#include "web/decorators/WebNavigationBarDecorator.h"

class QYVActivityWebView;

class QYVPluginNavigationBarDecorator : public WebNavigationBarDecorator<QYVPluginDecorator> {
 public:
  static constexpr const char* kShareImageFormat = "%@/%@";
  static constexpr const char* kShareImageBundle = "QYVPluginDeviceApiBundle.bundle";
  static constexpr const char* kShareImageName = "QYVPlugin_navigationbar_share_normal.png";
  static constexpr double kTitleDelaySeconds = 0.5;
  std::string className() const override { return "QYVPluginNavigationBarDecorator"; }

  void viewWillDisappear(bool animated) override;

  std::vector<plat::BarButtonItemPtr> leftBarItems() override;
  std::vector<plat::BarButtonItemPtr> rightBarItems() override;
  void onBack() override;
  void onAction(const plat::BarButtonItemPtr& sender) override;

  void initData();
  bool isMainViewController() const { return isMainViewController_; }
  const std::optional<plat::Color>& parentNavBackgroundColor() const { return parentNavBackgroundColor_; }
  void setTitle() { assignTitle(); }

 protected:
  plat::Color initialBarColor() override;
  void placeLoadingBar() override;
  void applyTitle() override;
  void applyRightItems(const std::vector<plat::BarButtonItemPtr>& items) override;
  void afterLoadCompletion(bool interactive) override;
  void familyViewDidLoad() override;

 private:
  bool isMainViewController_ = false;
  std::optional<plat::Color> parentNavBackgroundColor_;
  std::shared_ptr<QYVActivityWebView> sharedWebView_;
};
