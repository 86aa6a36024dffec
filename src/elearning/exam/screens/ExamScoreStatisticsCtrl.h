#pragma once
// The result card shown over the exam screen once an exam has been submitted: the score on a
// badge, whether it passed, failed or waits for the marking of written answers (card colour,
// stamp and sentence), the resits left and a redo button while resits remain, on a blurred
// picture of the screen. Close posts "ExamVCneedToPushback"; redo removes the attempt's stored
// answers and cards and posts "ScoreStatisticsView_msgCenter" with "examViewReStart". The exam
// screen leaves on either.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ExamScoreStatisticsCtrl : public BaseViewController {
 public:
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  enum State : int { kPassed = 1, kNotPassed = 2, kWaiting = 3 };

  std::string className() const override { return "ExamScoreStatisticsCtrl"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // 1 closes the card.
  void defaultMsgCenter(long long tag) override;

  void freshUI();
  void reStartBtnPress();
  void reprapareNotification();
  // "85" for 85.0, "85.5" for 85.5: a fraction within 0.001 of a whole number shows none.
  static std::string scoreText(double score);

  // Set by the opener.
  bool hasMarked = false;
  double currentScore = 0;
  std::int64_t canResitTimes = 0;
  bool isPassed = false;
  std::string examId, unitId, paperId;

  int myExamScoreState() const { return myExamScoreState_; }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::View>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::ImageView>& scoreBgImageView() const { return scoreBgImageView_; }
  const std::shared_ptr<plat::Label>& scoreCountLabel() const { return scoreCountLabel_; }
  const std::shared_ptr<plat::Label>& fenLabel() const { return fenLabel_; }
  const std::shared_ptr<plat::Label>& keGuanTiLabel() const { return keGuanTiLabel_; }
  const std::shared_ptr<plat::Label>& statuLabel() const { return statuLabel_; }
  const std::shared_ptr<plat::Label>& examLeftTimesLabel() const { return examLeftTimesLabel_; }
  const std::shared_ptr<plat::ImageView>& scoreStatuImageView() const { return scoreStatuImageView_; }
  const std::shared_ptr<plat::Button>& reStartButton() const { return reStartButton_; }
  const plat::Image& backImage() const { return backImage_; }

 private:
  void createViews();
  void triggerAnalytics(const char* param) const;

  int myExamScoreState_ = 0;
  plat::Image backImage_;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::View> bgView_;
  std::shared_ptr<plat::ImageView> scoreBgImageView_;
  std::shared_ptr<plat::Label> scoreCountLabel_;
  std::shared_ptr<plat::Label> fenLabel_;
  std::shared_ptr<plat::Label> keGuanTiLabel_;
  std::shared_ptr<plat::Label> statuLabel_;
  std::shared_ptr<plat::Label> examLeftTimesLabel_;
  std::shared_ptr<plat::ImageView> scoreStatuImageView_;
  std::shared_ptr<plat::Button> reStartButton_;
};
