#pragma once
// The help page the network bar opens: the IM bundle's local "networkconnectedfailed.html"
// under the "network unavailable" title, with the header's default back button.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

class RecentNetworkFailedController : public plat::ViewController {
 public:
  static constexpr double kTopBarHeight = 64;
  std::string className() const override { return "RecentNetworkFailedController"; }
  void viewDidLoad() override;
  void initNavigationHeader();
  const std::shared_ptr<plat::WebView>& webView() const { return webView_; }

 private:
  std::shared_ptr<plat::WebView> webView_;
};
