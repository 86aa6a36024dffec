#pragma once
// A notice page: the notice web application's start page loaded from its web folder in a web
// view that fills the page. An organisation choice meant for this page pops the picker and hands
// both ids to the page script's "afterVOrgToRefresh".

#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

class NoticeWebController : public plat::ViewController {
 public:
  std::string className() const override { return "NoticeWebController"; }
  ~NoticeWebController() override;

  const std::string& startPage() const { return startPage_; }
  void setStartPage(std::string page) { startPage_ = std::move(page); }
  const std::string& wwwFolder() const { return wwwFolder_; }
  void setWwwFolder(std::string folder) { wwwFolder_ = std::move(folder); }
  // The address the page loads: the start page inside the web folder.
  std::string startURL() const;
  // The preferred language's name ("zh-Hans-CN", ...).
  static std::string getLanguageName();

  void viewDidLoad() override;
  void handleNotify_SelectVorgResultNotify(const plat::Notification& notification);
  const std::shared_ptr<plat::WebView>& webView() const { return webView_; }

 private:
  std::string startPage_;
  std::string wwwFolder_;
  std::shared_ptr<plat::WebView> webView_;
  plat::NotificationCenter::Token observer_;
};
