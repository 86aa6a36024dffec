#pragma once
// The modal text-entry screen of the questions and answers, in one of four modes fixed when it is
// made: 1 asks a question about a course (at most 100 characters), 2 answers a question (sent as a
// follow-up, at most 2000), 3 edits one's own question (100) and 4 one's own reply (2000). A live
// counter follows the text (UTF-16 units) and turns red past the limit or when empty; the
// confirm button takes touches only while there is text. Submitting a text of blanks and line
// ends does nothing; past the limit it raises the limit alert; otherwise it sends the text as
// typed. Each submit of a non-empty text reports its analytics for context numbers 1 to 3.
//
// Answers: a question asked tells the lists, shows the success popup and closes after 0.5 s; an
// answer tells the lists, the replies and the detail (in that order) and closes; an edited reply
// tells the replies, an edited question the lists and the detail ({"QAContent": text}). A
// question that fails without a network is queued for the offline synchronisation (stored
// without credentials; the queue signs it again when it is sent), "setlistNeedToUpdate" is
// posted, and the screen closes after 1 s; any other failure keeps the screen and its text.
// The spinner on the confirm button turns only while a question is being sent and stops for
// good when the screen closes.

#include <memory>
#include <optional>
#include <string>

#include "elearning/qa/model/QAWriteModel.h"
#include "elearning/qa/views/RZFAQGetExpView.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class MyQACreateCtrl : public BaseViewController, public plat::TextViewDelegate {
 public:
  static constexpr const char* kClassName = "MyQACreateCtrl";
  static constexpr long long kAsk = 1;
  static constexpr long long kAnswer = 2;
  static constexpr long long kEditQuestion = 3;
  static constexpr long long kEditReply = 4;
  static constexpr std::size_t kQuestionLimit = 100;  // TextLimit's for a question
  static constexpr std::size_t kAnswerLimit = 2000;   // and for an answer or a reply
  static constexpr long long kBackTag = 1;
  static constexpr long long kConfirmTag = 2;
  static constexpr double kSpinStepSeconds = 0.005;

  static std::shared_ptr<MyQACreateCtrl> initWithType(long long type);
  explicit MyQACreateCtrl(long long type = kAsk) : type_(type) {}
  std::string className() const override { return kClassName; }

  long long type() const { return type_; }

  // Set by the opener before presenting the screen.
  std::optional<std::string> courseId;
  plat::Value catalogId;
  std::optional<std::string> targetId;
  plat::Value myQuizId;
  std::optional<std::string> isReply;
  std::optional<std::string> contentText;
  long long parentType = 0;
  long long isVLC = 0;
  double width_view = 0;
  double height_view = 0;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  void JWBackgroundViewBtnSelect(long long tag) override;

  void submitTap();
  void cancleTap();
  void textViewDidChange(plat::TextView& view) override;
  void handleKeyboardDidShow(const plat::Notification& notification);
  void handleKeyboardDidHidden();
  void wordOverHunddredWarn();
  void wordOverThousandWarn();
  void startAnimation();

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<plat::View>& contentView() const { return content_; }
  const std::shared_ptr<plat::TextView>& textViewComment() const { return textViewComment_; }
  const std::shared_ptr<plat::Label>& lableTishi() const { return lableTishi_; }
  const std::shared_ptr<plat::Label>& labelCount() const { return labelCount_; }
  const std::shared_ptr<plat::Label>& labelAllowed() const { return labelAllowed_; }
  const std::shared_ptr<plat::ImageView>& animateView() const { return animateView_; }
  const std::shared_ptr<RZFAQGetExpView>& faqExpView() const { return faqExpView_; }
  bool animating() const { return animating_; }
  double angle() const { return angle_; }
  // Spinner steps run so far.
  int animationSteps() const { return animationSteps_; }
  const std::shared_ptr<MYQACreateModel>& createModel() const { return mYQACreateModel_; }
  const std::shared_ptr<PursueQuizModel>& pursueModel() const { return pursueQuizModel_; }
  const std::shared_ptr<QAChangeModel>& changeModel() const { return myQAChangeModel_; }

 private:
  bool isQuestionMode() const { return type_ == kAsk || type_ == kEditQuestion; }
  std::size_t limit() const { return isQuestionMode() ? kQuestionLimit : kAnswerLimit; }
  void buildViews();
  void setConfirmEnabled(bool enabled);
  void followTextForConfirm();
  void clearText();
  void closeAfter(double seconds);
  void startSpinner();
  void stopSpinner();
  void sendAnalytics() const;
  void askAnswered(appfw::Message& message, ::ApiRoutine& routine);
  void answerAnswered(appfw::Message& message);
  void editAnswered(appfw::Message& message);
  void layoutTextArea(double height, double counterY);

  long long type_;
  plat::Value myQAContent_ = plat::Value::dictionary();
  std::shared_ptr<MYQACreateModel> mYQACreateModel_;
  std::shared_ptr<PursueQuizModel> pursueQuizModel_;
  std::shared_ptr<QAChangeModel> myQAChangeModel_;
  std::shared_ptr<RZFAQGetExpView> faqExpView_;
  bool animating_ = false;
  double angle_ = 0;
  int animationSteps_ = 0;
  bool closed_ = false;
  plat::TimerHandle spinTimer_;
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::TextView> textViewComment_;
  std::shared_ptr<plat::Label> lableTishi_;
  std::shared_ptr<plat::Label> labelCount_;
  std::shared_ptr<plat::Label> labelAllowed_;
  std::shared_ptr<plat::ImageView> animateView_;
};
