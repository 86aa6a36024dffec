#pragma once
// The learner writes an evaluation of a course, train or job: one to five stars (five to start)
// and a comment of at most 300 characters. Presented by the evaluation pages; it closes itself
// on cancel or 0.3 s after a successful submission, which it announces with "EvaluationChange"
// (while online) so the presenting pages reload their evaluations. One submission at a time:
// confirm does nothing while one runs.
//
// Openers by class name "EvaluationMineViewController" set the keys "type" (1 course, 2 train,
// 3 job) and "IdNum".

#include <memory>
#include <string>

#include "elearning/course/model/UserEvaluateModel.h"
#include "elearning/course/screens/EvaluationView.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class EvaluationMineViewController : public BaseViewController, public plat::TextViewDelegate {
 public:
  static constexpr const char* kClassName = "EvaluationMineViewController";
  static constexpr long long kCancelTag = 1;
  static constexpr long long kConfirmTag = 2;
  // In UTF-16 units, as the platform counts text.
  static constexpr std::size_t kCommentLimit = 300;
  static constexpr double kCloseDelay = 0.3;

  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  // Tag 2 confirms, tag 1 cancels; other tags do nothing.
  void JWBackgroundViewBtnSelect(long long tag) override;

  // Reports "ele_public_evaundo" and closes without animation.
  void cancleTap();
  // Closes with animation, without a report.
  void leftButtonPress();
  void commitEvaluation();
  void textViewDidChange(plat::TextView& view) override;
  void handleKeyboardDidShow(const plat::Notification& notification);
  void handleKeyboardDidHidden();
  // The star view's tap: the score and its text.
  void starTapped(const plat::Value& score);
  // The score's text key (5 "ls_comment_click_great" ... 1 "ls_comment_click_no_good"); empty
  // outside 1-5.
  static std::string scoreKey(long long score);
  // The first `limit` UTF-16 units, one fewer when the cut would split a surrogate pair.
  static std::string cutToLimit(const std::string& text, std::size_t limit);

  long long type() const { return type_; }
  void setType(long long type) { type_ = type; }
  const plat::Value& IdNum() const { return IdNum_; }
  void setIdNum(plat::Value id) { IdNum_ = std::move(id); }

  const std::shared_ptr<plat::TextView>& commentView() const { return commentView_; }
  const plat::Value& starScore() const { return starScore_; }
  const std::shared_ptr<plat::Label>& mockPlaceHolder() const { return mockPlaceHolder_; }
  const std::shared_ptr<UserEvaluateEntity>& userEvaluation() const { return userEvaluation_; }
  const std::shared_ptr<UserEvaluateModel>& userEvaluateModel() const { return userEvaluateModel_; }
  const std::shared_ptr<plat::Label>& markLB() const { return markLB_; }
  const std::shared_ptr<EvaluationView>& starView() const { return starView_; }
  const std::shared_ptr<plat::View>& bandView() const { return bandView_; }
  bool isEvaInput() const { return isEvaInput_; }
  bool isEvaStar() const { return isEvaStar_; }
  bool isSubmitting() const { return isSubmitting_; }

 private:
  void createViews();
  void loadDatas();
  void observeKeyboard();
  void report(const char* name, const char* text) const;

  long long type_ = 0;
  plat::Value IdNum_;
  std::shared_ptr<plat::TextView> commentView_;
  plat::Value starScore_;
  std::shared_ptr<plat::Label> mockPlaceHolder_;
  std::shared_ptr<UserEvaluateEntity> userEvaluation_;
  std::shared_ptr<UserEvaluateModel> userEvaluateModel_;
  std::shared_ptr<plat::Label> markLB_;
  std::shared_ptr<EvaluationView> starView_;
  std::shared_ptr<plat::View> bandView_;
  bool isEvaInput_ = false;
  bool isEvaStar_ = false;
  bool isSubmitting_ = false;
};
