#pragma once
// The exam's answer card, presented over the exam screen: four pages side by side in a paged
// scroll view (all questions, answered, unanswered, marked uncertain), switched by a segment bar
// or by swiping. Every page groups its questions under the parts' titles; a button keeps the
// question's number in the whole paper on every page (tags 600, 700, 800, 900 + global index),
// its picture tells answered (and right or wrong outside card mode 2) and whether it is the
// question on screen, and a badge shows the uncertain mark. A tap closes the card and tells the
// exam screen the question; the bottom button closes it and submits the exam. The pages are
// rebuilt from the arrays the exam screen set at every appearance; the card changes no item.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "appframework/NibRegistry.h"
#include "elearning/exam/screens/ExamQuestionCardDelegate.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class ExamQuestionCardCtrl : public BaseViewController,
                             public JWSegmentDelegate,
                             public plat::ScrollViewDelegate {
 public:
  using Parts = std::vector<std::shared_ptr<CPaperPart>>;
  static constexpr const char* kNibName = "ExamQuestionCardCtrl";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr long long kAnsweredType = 10;
  static constexpr long long kFirstBankId = 201;
  static constexpr double kColumnWidth = 64;
  static constexpr double kRowHeight = 55;
  static constexpr double kButtonSize = 33;
  static constexpr double kTitleHeight = 33;
  static constexpr double kCommitHeight = 44;

  std::string className() const override { return "ExamQuestionCardCtrl"; }
  // The layout resource: the outer scroll view with its four pages and the submit button.
  static appfw::NibRegistry::Objects buildNib(const std::shared_ptr<plat::Object>& owner);

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // 1 dismisses the card.
  void defaultMsgCenter(long long tag) override;
  void jwSegmentSelectBtn(long long bankId) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void commitBtnPress();
  void questionCardBtnPress(plat::Control& sender);

  void refreshPaperPartQestionBtn();
  void setSelectAnswerAtIndex(long long index);
  // The look of the button of that global index on the page (0 all ... 3 uncertain).
  void setAnswerAtIndex(long long index, long long answerType, int cardType);
  void updateCommitButton();
  static long long columnsForWidth(double width);
  // The tag base of a page (0 all ... 3 uncertain).
  static long long tagBase(int page) { return 600 + 100LL * page; }
  // "    " and the title without its markup.
  static std::string partTitle(const std::string& title);
  // The analytics label of a page (1 all ... 4 uncertain); "" for others.
  static std::string analyticsLabel(long long segTag);

  const Parts& answerArr() const { return answerArr_; }
  void setAnswerArr(Parts parts) { answerArr_ = std::move(parts); }
  void setDoneAnswerArr(Parts parts) { doneAnswerArr_ = std::move(parts); }
  void setNotYetAnswerArr(Parts parts) { notYetAnswerArr_ = std::move(parts); }
  void setUnSureAnswerArr(Parts parts) { unSureAnswerArr_ = std::move(parts); }
  long long questionMode() const { return questionMode_; }
  void setQuestionMode(long long mode) { questionMode_ = mode; }
  long long currentAnswerIndex() const { return currentAnswerIndex_; }
  void setCurrentAnswerIndex(long long index) { currentAnswerIndex_ = index; }
  std::shared_ptr<ExamQuestionCardDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<ExamQuestionCardDelegate>& delegate) { delegate_ = delegate; }

  long long currentSegTag() const { return currentSegTag_; }
  const std::shared_ptr<JWSegmentView>& segmentView() const { return segmentView_; }
  std::shared_ptr<plat::Button> currentSelectBtn() const { return currentSelectBtn_.lock(); }
  std::shared_ptr<plat::ScrollView> outScrollView() const { return outScrollView_.lock(); }
  // The page scroll view (0 all, 1 answered, 2 unanswered, 3 uncertain).
  std::shared_ptr<plat::ScrollView> pageView(int page) const {
    return pages_[static_cast<std::size_t>(page)].lock();
  }
  std::shared_ptr<plat::ScrollView> scrollView() const { return pageView(0); }
  std::shared_ptr<plat::ScrollView> doneScrollView() const { return pageView(1); }
  std::shared_ptr<plat::ScrollView> notYetScrollView() const { return pageView(2); }
  std::shared_ptr<plat::ScrollView> unsureScrollView() const { return pageView(3); }
  std::shared_ptr<plat::Button> commitButton() const { return commitButton_.lock(); }

 private:
  const Parts& partsOfPage(int page) const;
  void buildPage(int page);
  void createButton(plat::Rect frame, long long index, const std::shared_ptr<CQuestionCard>& card,
                    plat::ScrollView& pageView, int cardType);
  // The global index of the first item of `answerArr` with that id; -1 for none.
  long long globalIndexOf(const std::string& subId) const;
  std::shared_ptr<CQuestionCard> cardAtIndex(long long index) const;
  long long answerTypeOf(const CQuestionCard& card) const;
  void buildSegmentAndPages();
  bool delegateAnswers(ExamQuestionCardDelegate::Call call) const;

  Parts answerArr_;
  Parts doneAnswerArr_;
  Parts notYetAnswerArr_;
  Parts unSureAnswerArr_;
  long long questionMode_ = 0;
  long long currentAnswerIndex_ = 0;
  long long currentSegTag_ = 1;
  std::weak_ptr<ExamQuestionCardDelegate> delegate_;
  std::shared_ptr<JWSegmentView> segmentView_;
  std::weak_ptr<plat::Button> currentSelectBtn_;
  std::weak_ptr<plat::ScrollView> outScrollView_;
  std::array<std::weak_ptr<plat::ScrollView>, 4> pages_;
  std::weak_ptr<plat::Button> commitButton_;
};
