#pragma once
// The full-screen editor of the text answer to a subjective exam question, presented by the exam
// screen: the question in a small grey panel that expands (up to 150 points, then it scrolls), a
// text area with a placeholder, cancel and submit in the bar. Submitting refuses more than 500
// characters (UTF-16 units) and what the note validator refuses, each with an alert that keeps
// the text; a valid answer goes to the delegate and the editor closes 0.8 s later. The editor
// stores nothing itself. It closes at once on cancel and on "subVCNeedToDimiss" (the exam's time
// ran out), and posts "backFromSubQUestionVC" when it closes, once.
//
// The question comes from the server: it is shown as cleaned markup and its page navigates
// nowhere. The spinner turns only while an answer is being submitted.

#include <memory>
#include <string>

#include "elearning/exam/helpers/InputValidate.h"
#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrlDelegate.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/web/WebView.h"

class SubjectiveQuestionAnswerCtrl : public BaseViewController,
                                     public plat::TextViewDelegate,
                                     public plat::WebViewDelegate,
                                     public plat::AlertViewDelegate {
 public:
  static constexpr const char* kDismissNotification = "subVCNeedToDimiss";
  static constexpr const char* kClosedNotification = "backFromSubQUestionVC";
  static constexpr std::size_t kMaxAnswerLength = 500;
  static constexpr double kCloseDelaySeconds = 0.8;
  static constexpr double kPanelHeight = 44;
  static constexpr double kExpandedPanelHeight = 150;
  static constexpr double kExpandedWebWidth = 298;
  static constexpr double kShowAllWidth = 65;
  static constexpr double kShowAllHeight = 13;

  std::string className() const override { return "SubjectiveQuestionAnswerCtrl"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  // The bar's buttons: 1 cancels, 2 submits.
  void defaultMsgCenter(long long tag) override;

  void createUI();
  void refreshUI();
  void showAll();
  void startAnimation();
  void submitTap();
  void cancleTap();

  void textViewDidChange(plat::TextView& textView) override;
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;

  // The question page as the panel's web view loads it, for the page width.
  static std::string questionPage(const std::string& questionHtml, double pageWidth);

  // Set by the opener.
  const std::string& answerText() const { return answerText_; }
  void setAnswerText(std::string text) { answerText_ = std::move(text); }
  const std::string& answerSubText() const { return answerSubText_; }
  void setAnswerSubText(std::string text) { answerSubText_ = std::move(text); }
  std::shared_ptr<SubjectiveQuestionAnswerCtrlDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<SubjectiveQuestionAnswerCtrlDelegate>& delegate) {
    delegate_ = delegate;
  }
  // Kept for the opener; the editor does not use them.
  plat::Value exam_id, unitId, targetExamId, targetId, parperId;

  bool isShowAll() const { return isShowAll_; }
  bool animating() const { return animating_; }
  double angle() const { return angle_; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::View>& answerSubView() const { return answerSubView_; }
  const std::shared_ptr<plat::WebView>& answerSubWebview() const { return answerSubWebview_; }
  const std::shared_ptr<plat::Button>& btnShowAll() const { return btnShowAll_; }
  const std::shared_ptr<plat::TextView>& textViewComment() const { return textViewComment_; }
  const std::shared_ptr<plat::Label>& lableTishi() const { return lableTishi_; }
  const std::shared_ptr<plat::ImageView>& animateView() const { return animateView_; }
  std::shared_ptr<plat::Button> submitButton() const;

 private:
  void layoutPanel();
  void reloadQuestion();
  void updateSubmitButton();
  void setSpinning(bool spinning);
  // The height of the question page: what the page reports, else its text measured at the
  // page's width in the page's font.
  double pageHeight() const;

  std::string answerText_;
  std::string answerSubText_;
  std::weak_ptr<SubjectiveQuestionAnswerCtrlDelegate> delegate_;
  bool isShowAll_ = false;
  bool animating_ = false;
  bool closed_ = false;
  double angle_ = 0;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::View> answerSubView_;
  std::shared_ptr<plat::WebView> answerSubWebview_;
  std::shared_ptr<plat::Button> btnShowAll_;
  std::shared_ptr<plat::TextView> textViewComment_;
  std::shared_ptr<plat::Label> lableTishi_;
  std::shared_ptr<plat::ImageView> animateView_;
  std::shared_ptr<InputValidate> validator_;
};
