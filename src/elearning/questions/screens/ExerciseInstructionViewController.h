#pragma once
// The description of an exercise or an exam as a page, presented modally over the answering or
// exam screen. The description comes from the server, so it is shown as cleaned markup (text and
// formatting only) and the page navigates nowhere: links in it do nothing.

#include <memory>
#include <optional>
#include <string>

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/web/WebView.h"

class ExerciseInstructionViewController : public BaseViewController, public plat::WebViewDelegate {
 public:
  static constexpr const char* kNibName = "ExerciseInstructionViewController";
  static constexpr long long kCloseTag = 1;

  std::string className() const override { return "ExerciseInstructionViewController"; }
  // The layout resource: a web view under the navigation bar, filling the rest of the screen.
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // Tag 1 dismisses the page.
  void defaultMsgCenter(long long tag) override;

  // Only the page's own document loads.
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;

  const std::optional<std::string>& exerciseInfo() const { return exerciseInfo_; }
  void setExerciseInfo(std::optional<std::string> info) { exerciseInfo_ = std::move(info); }
  // Set by the exam screen; the page itself does not read it.
  bool isFromExam() const { return isFromExam_; }
  void setIsFromExam(bool fromExam) { isFromExam_ = fromExam; }

  std::shared_ptr<plat::WebView> webViewExerciseInfo() const { return webViewExerciseInfo_.lock(); }

 private:
  std::optional<std::string> exerciseInfo_;
  bool isFromExam_ = false;
  std::weak_ptr<plat::WebView> webViewExerciseInfo_;
};
