#pragma once
// One answer to a course question, read-only: the author's avatar and name, a teacher tag when a
// teacher wrote it (ReplyType 2), the time the caller formatted, and the answer text as a page
// whose height follows the text once it has loaded. The bar shows the course title and a back
// button (tag 1) that pops the screen. The page runs nothing of the text and goes nowhere: every
// navigation but its own initial text load is refused.

#include <memory>
#include <string>

#include "elearning/qa/views/AnswerTextPage.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

class AnswerDetailView : public BaseViewController, public plat::WebViewDelegate {
 public:
  static constexpr long long kBackTag = 1;
  static constexpr long long kTeacherReplyType = 2;

  std::string className() const override { return "AnswerDetailView"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  // The back button (tag 1) pops the screen, animated: the base screen's defaultMsgCenter.

  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;

  // Set by the caller before the screen is shown.
  std::string courseLabelText;
  std::string myLabelNameText;
  std::string myTimeLabelText;
  std::string myTextViewText;
  long long ReplyType = 0;
  // The full address of the author's picture; empty shows the default one.
  std::string myLogoUrl;

  const std::shared_ptr<plat::Label>& myLabelName() const { return myLabelName_; }
  const std::shared_ptr<plat::Label>& myTimeLabel() const { return myTimeLabel_; }
  const std::shared_ptr<plat::ImageView>& LogoImage() const { return logoImage_; }
  const std::shared_ptr<AnswerTextPage>& myWebView() const { return myWebView_; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::Label>& teacherLabel() const { return teacherLabel_; }

 private:
  void buildViews();

  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::Label> myLabelName_;
  std::shared_ptr<plat::Label> teacherLabel_;
  std::shared_ptr<plat::Label> myTimeLabel_;
  std::shared_ptr<plat::ImageView> logoImage_;
  std::shared_ptr<AnswerTextPage> myWebView_;
  bool initialLoadAllowed_ = false;
};
