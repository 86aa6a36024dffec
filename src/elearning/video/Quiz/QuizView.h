#pragma once
// The in-video quiz overlay the player lays over the video at a quiz point: it shows the quiz
// point's questions one at a time in the quiz question pages, lets the learner answer them
// (answer mode, 1) or look at the right answers and explanations (review mode, 2), saves every
// final answer to the server (queued offline without a network) and tells the player through
// "QuizViewNotification" ("Event": "CloseQuiz", "ContinueVideo", or "CommitAnswer" with "Answer"
// and "QuestionId"). Judging is the shared quiz model's: the overlay feeds it the question shown
// and follows its "modelEvent" notifications.
//
// Questions come from the device's store first and from the server for what is missing; a load
// that failed is tried again when the application becomes active again.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/video/Quiz/QVTipView.h"
#include "elearning/video/Quiz/VMQuestionModel.h"
#include "elearning/video/Quiz/VMQuestionScrollView.h"
#include "elearning/video/Quiz/VideoQuizOverlay.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ApiRoutine;
class GetVideoQuestionModel;
class SaveVideoAnswerModel;
class VMButton;

class QuizView : public VideoQuizOverlay,
                 public VMQuestionScrollViewDelegate,
                 public appfw::MessageResponder {
 public:
  static constexpr const char* kNotification = "QuizViewNotification";
  static constexpr const char* kSetListNotification = "setlistNeedToUpdate";
  enum : long {
    kBackButtonTag = 3001,
    kContinueButtonTag = 3002,
    kCommitButtonTag = 999,
    kFirstStripButtonTag = 3100,
  };
  static constexpr double kHeaderHeight = 44;
  // Every saved answer reports this time: the overlay does not time the learner.
  static constexpr std::int64_t kCostSeconds = 10;
  static constexpr double kTipSeconds = 1;

  // The overlay over the player's bounds, its models and observations in place.
  static std::shared_ptr<QuizView> initWithFrame(plat::Rect frame);
  // Registers the class under "QuizView", creating overlays the size of the main screen.
  static void registerClass();
  explicit QuizView(plat::Rect frame);
  ~QuizView() override;
  std::string className() const override { return "QuizView"; }

  // --- What the player screen calls ---
  void setTargetId(const plat::Value& targetId) override { targetId_ = targetId; }
  void setCourseId(const plat::Value& courseId) override { courseId_ = courseId; }
  void setSerialId(const std::string& serialId) override { serialId_ = serialId; }
  void setQuestionIdArr(const std::vector<std::string>& questionIds, AnswerList answers,
                        long long questionMode) override;
  void showQuestionAtIndex(long long index) override;
  void refreshLayout(bool portrait) override;
  void unloadData() override;

  // --- Taps and the pages' calls ---
  void receiveMsc(plat::Button& button) override;
  void defaultMsgCenter(long tag);
  void scrollViewLeftAndRightDarg(int direction) override;
  void cellViewSingleClick(VMQuestionCellView& cell) override;
  void nextQuestion();
  void frontQuestion();
  void closeBagView();
  void showTipView(const plat::Image& image, const std::string& title);

  // --- Events ---
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void receiveModelNotification(const plat::Notification& notification);
  void applicationDidBecomeActive();

  // --- Fields ---
  std::int64_t showQuestionIndex() const { return showQuestionIndex_; }
  std::int64_t answerCount() const { return answerCount_; }
  bool isGetQuestionFailed() const { return isGetQuestionFailed_; }
  // Question id text -> its answer info list (two entries per sub-question: answer text, 1 or 2).
  const std::map<std::string, plat::Value>& userAnswerDic() const { return userAnswerDic_; }
  const std::vector<std::string>& questionIdArr() const { return questionIdArr_; }
  const AnswerList& answerArr() const { return answerArr_; }
  std::int64_t questionMode() const { return questionMode_; }
  std::int64_t maxAnswerCount() const { return maxAnswerCount_; }
  void setMaxAnswerCount(std::int64_t count) { maxAnswerCount_ = count; }
  const plat::Value& targetId() const { return targetId_; }
  const plat::Value& courseId() const { return courseId_; }
  const std::string& serialId() const { return serialId_; }
  const std::map<std::string, std::shared_ptr<CQuestion>>& questionDic() const { return questionDic_; }
  const std::shared_ptr<GetVideoQuestionModel>& getVideoQuestionModel() const {
    return getVideoQuestionModel_;
  }
  const std::shared_ptr<SaveVideoAnswerModel>& saveVideoAnswerModel() const { return saveVideoAnswerModel_; }

  const std::shared_ptr<plat::ImageView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<plat::View>& headerView() const { return headerView_; }
  const std::shared_ptr<VMButton>& closeButton() const { return closeButton_; }
  const std::shared_ptr<VMButton>& continueButton() const { return continueButton_; }
  const std::shared_ptr<plat::Label>& questionIndexLabel() const { return questionIndexLabel_; }
  const std::shared_ptr<VMQuestionScrollView>& questionScrollView() const { return questionScrollView_; }
  const std::shared_ptr<plat::View>& errorView() const { return errorView_; }
  const std::shared_ptr<plat::Label>& errorTextLabel() const { return errorTextLabel_; }
  const std::shared_ptr<QVTipView>& tipView() const { return tipView_; }
  const std::shared_ptr<plat::ScrollView>& questionSelectView() const { return questionSelectView_; }

 private:
  void build();
  void createErrorView();
  void showErrorView();
  void updateContinueBtn();
  void updateQuestionIndexLabel();
  void refillQuestionSelectView();
  void selectStripButton(std::int64_t index);
  void displayQuestion(const std::shared_ptr<CQuestion>& question);
  void SetModelQuestion(const std::shared_ptr<CQuestion>& question, const std::shared_ptr<CAnwers>& record);
  void updateAnswer();
  void saveQuestionAnswer(const plat::Value& answerInfo, const std::shared_ptr<CQuestion>& question);
  void getQuestionInfoApi(::ApiRoutine& routine);
  void saveAnswerApi(::ApiRoutine& routine);
  void postEvent(plat::Value userInfo);
  std::string shownId() const;
  bool isLastQuestion() const;
  std::shared_ptr<plat::View> selfView();

  std::int64_t showQuestionIndex_ = 0;
  std::int64_t answerCount_ = 0;
  bool isGetQuestionFailed_ = false;
  std::map<std::string, plat::Value> userAnswerDic_;
  std::vector<std::string> questionIdArr_;
  AnswerList answerArr_;
  std::int64_t questionMode_ = kAnswerMode;
  std::int64_t maxAnswerCount_ = 1;
  plat::Value targetId_;
  plat::Value courseId_;
  std::string serialId_;
  std::map<std::string, std::shared_ptr<CQuestion>> questionDic_;
  std::shared_ptr<GetVideoQuestionModel> getVideoQuestionModel_;
  std::shared_ptr<SaveVideoAnswerModel> saveVideoAnswerModel_;
  std::shared_ptr<VMQuestionModel> model_;
  // The question whose load is running.
  std::optional<std::string> loadingId_;

  std::shared_ptr<plat::ImageView> backgroundView_;
  std::shared_ptr<plat::View> headerView_;
  std::shared_ptr<VMButton> closeButton_;
  std::shared_ptr<VMButton> continueButton_;
  std::shared_ptr<plat::Label> questionIndexLabel_;
  std::shared_ptr<VMQuestionScrollView> questionScrollView_;
  std::shared_ptr<plat::View> errorView_;
  std::shared_ptr<plat::ImageView> errorImgView_;
  std::shared_ptr<plat::Label> errorTextLabel_;
  std::shared_ptr<QVTipView> tipView_;
  // The question-number strip is kept up to date but has no place on screen.
  std::shared_ptr<plat::ScrollView> questionSelectView_;
  std::shared_ptr<plat::View> questionSelectLine_;
};
