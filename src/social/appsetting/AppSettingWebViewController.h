#pragma once
// The about page: the plain web page controller on the settings background, with a back button
// that pops it. Loading, links and commands are the web controller's.

#include <string>

#include "web/plain/QYVWebViewController.h"

class AppSettingWebViewController : public QYVWebViewController {
 public:
  explicit AppSettingWebViewController(const std::string& url) : QYVWebViewController(url) {}
  std::string className() const override { return "AppSettingWebViewController"; }
  void viewDidLoad() override;
};
