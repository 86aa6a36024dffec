#pragma once
// The application form of one activity: the service's form document in a web view, whose own
// script hands the filled-in form back as JSON in a navigation to "ios:<percent-encoded JSON>".
// The page stores the form on the activity, applies (type 0) or changes the submitted form (any
// other type), tells the detail page by notification and closes.
//
// The document is organisers' content: the view gets no native modules, and it may navigate
// only to http(s) addresses (which load in the view) besides the "ios:" hand-over; files and
// every other scheme are refused. A hand-over that does not decode or parse (or is longer than
// kMaxPayloadBytes) sends nothing: the page says the form could not be read and stays ready.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "social/activity/sdk/ActivityModels.h"

class ApplyFormViewController : public plat::ViewController, public plat::WebViewDelegate {
 public:
  static constexpr const char* kApplySuccessNotification = "RecieveApplySuccussNotification";
  static constexpr const char* kEditSuccessNotification = "RecieveEditApplyFormSuccussNotification";
  static constexpr const char* kSkinBundle = "rar.od.irodov.activity_skin";
  static constexpr std::size_t kMaxPayloadBytes = 64 * 1024;

  std::string className() const override { return "ApplyFormViewController"; }

  void setActivity(const Activity& activity) { activity_ = activity; }
  const std::optional<Activity>& activity() const { return activity_; }
  void setApplyType(std::int64_t type) { applyType_ = type; }
  std::int64_t applyType() const { return applyType_; }
  const std::shared_ptr<plat::WebView>& webView() const { return webView_; }
  const std::string& html() const { return html_; }
  bool isApplying() const { return isApplying_; }

  // "+" → "%20", percent-decoded as UTF-8 (nothing when that fails), "@submit.js" → "submit.js".
  static std::string prepareHtml(const std::string& html);

  void goBack();
  void submitApplyForm();
  void editApplyForm();
  void showResultWithHUD(const std::string& text);

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override;

  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override;

 private:
  std::weak_ptr<ApplyFormViewController> weakSelf();
  void receiveForm(const std::string& url);

  std::optional<Activity> activity_;
  std::int64_t applyType_ = 0;
  std::shared_ptr<plat::WebView> webView_;
  std::string html_;
  bool isApplying_ = false;
  bool documentLoading_ = false;
};
