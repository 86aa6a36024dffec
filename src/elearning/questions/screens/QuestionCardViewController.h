#pragma once
// The exercise's answer card: every question of the paper as a numbered round button, part after
// part, in a grid of 60-point cells (tag 600 + global index, title index + 1). In card mode 2 the
// answered questions show orange, otherwise every button starts grey. A tap on a button closes
// the card and tells the answering screen which question to show; the button at the bottom
// closes the card and submits the exercise, or restarts it in review mode (3). The card rebuilds
// the grid from `answerArr` at every appearance and never changes the items.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appframework/NibRegistry.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/screens/QuestionCardViewDelegate.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class QuestionCardViewController : public BaseViewController {
 public:
  static constexpr const char* kNibName = "QuestionCardViewController";
  static constexpr long long kButtonTagBase = 600;
  static constexpr long long kAnsweredType = 10;
  static constexpr long long kReviewMode = 3;
  static constexpr double kCell = 60;
  static constexpr double kButtonSize = 38;
  static constexpr double kCommitHeight = 44;

  std::string className() const override { return "QuestionCardViewController"; }
  // The layout resource: the grid's scroll view under the bars and the bottom button.
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // 1 pops the card (animated); other tags do nothing.
  void defaultMsgCenter(long long tag) override;
  void leftButtonPress() { defaultMsgCenter(1); }
  void commitBtnPress();
  void questionCardBtnPress(plat::Control& sender);

  // The grid, the selection, the bottom button and its visibility.
  void refreshPaperPartQestionBtn();
  void setSelectAnswerAtIndex(long long index);
  void setAnswerAtIndex(long long index, long long answerType);
  void updateCommitButton();
  void setCommitButtonHide(bool hide);
  // The columns of the grid for the view's width.
  static long long columnsForWidth(double width);

  const std::vector<std::shared_ptr<CPaperPart>>& answerArr() const { return answerArr_; }
  void setAnswerArr(std::vector<std::shared_ptr<CPaperPart>> parts) { answerArr_ = std::move(parts); }
  long long questionMode() const { return questionMode_; }
  void setQuestionMode(long long mode) { questionMode_ = mode; }
  long long currentAnswerIndex() const { return currentAnswerIndex_; }
  void setCurrentAnswerIndex(long long index) { currentAnswerIndex_ = index; }
  bool isHideCommitBtn() const { return isHideCommitBtn_; }
  void setIsHideCommitBtn(bool hide) { isHideCommitBtn_ = hide; }
  std::shared_ptr<QuestionCardViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<QuestionCardViewDelegate>& delegate) { delegate_ = delegate; }

  std::shared_ptr<plat::ScrollView> scrollView() const { return scrollView_.lock(); }
  std::shared_ptr<plat::Button> commitButton() const { return commitButton_.lock(); }
  std::shared_ptr<plat::Button> currentSelectBtn() const { return currentSelectBtn_.lock(); }
  // The platform bar's custom back button.
  const std::shared_ptr<plat::Button>& backBarButton() const { return backBarButton_; }

 private:
  void createButton(plat::Rect frame, long long index, const std::shared_ptr<CQuestionCard>& card);
  // The item of that global index, or nothing.
  std::shared_ptr<CQuestionCard> cardAtIndex(long long index) const;
  bool delegateAnswers(QuestionCardViewDelegate::Call call) const;
  void pop();

  std::vector<std::shared_ptr<CPaperPart>> answerArr_;
  long long questionMode_ = 0;
  long long currentAnswerIndex_ = 0;
  bool isHideCommitBtn_ = false;
  std::weak_ptr<QuestionCardViewDelegate> delegate_;
  std::weak_ptr<plat::ScrollView> scrollView_;
  std::weak_ptr<plat::Button> commitButton_;
  std::weak_ptr<plat::Button> currentSelectBtn_;
  std::shared_ptr<plat::Button> backBarButton_;
};
