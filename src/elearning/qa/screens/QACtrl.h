#pragma once
// The top screen of course questions and answers: three question lists side by side in a paged
// area under a three-tab bar (my questions, all questions, popular questions of the current study
// target), optionally narrowed to one course chosen on the course choice screen. A tab switch
// (a tap, or a swipe that ends on another page) reports its analytics, scrolls, and 0.3 s later
// reloads the tab's list and stores the tab for the account and target (LastQaType); offline the
// list's empty view and the "ls_qa_see_need_network" tip stand in for the reload.
//
// While a question is asked in the floating panel, the panel's course button
// ("AskChooseThemePressed") recalls the panel and opens the course choice for the new question;
// its answer reopens the FAQ ask screen with the chosen course and the text typed before. Only a
// screen whose view is in a window takes that notice, so a second Q&A screen further down the
// stack opens nothing.
//
// The shell sets "targetId" by key and calls "updateData" and "resetCourseChoose" by selector.

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/qa/model/LastQaType.h"
#include "elearning/qa/screens/MyQAQuestionView.h"
#include "elearning/qa/views/CourseChooseCtrldelegate.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/ScrollView.h"

// The host that is told of every course filter choice.
class SelectCurrentThemeDelegate {
 public:
  virtual ~SelectCurrentThemeDelegate() = default;
  virtual void selectCurrentTheme(const std::string& title, const plat::Value& courseId) = 0;
};

class QACtrl : public CenterDrawerViewController,
               public JWSegmentDelegate,
               public MyQAQuestionViewDelegate,
               public CourseChooseCtrldelegate,
               public plat::ScrollViewDelegate {
 public:
  static constexpr const char* kClassName = "QACtrl";
  static constexpr long long kFirstItemId = 201;
  static constexpr double kReloadDelaySeconds = 0.3;
  // The filter button of the screen's own bar.
  static constexpr long long kFilterButtonTag = 2;

  QACtrl();
  std::string className() const override { return kClassName; }

  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;

  void updateData();
  void resetCourseChoose();
  void jwSegmentSelectBtn(long long itemId) override;
  void changeQACoueseTitle(const std::string& title, const plat::Value& courseId) override;
  void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) override;
  void selectCurrentTheme(const std::string& title, const plat::Value& courseId);
  void filterButtonPressed();
  void leftButtonPress();
  // The screen's own bar: the filter button (kFilterButtonTag), else the drawer's button.
  void defaultMsgCenter(long long tag) override;
  void onChooseScemeButtonPressed(const plat::Notification& notification);
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  long long curListTag() const { return curListTag_; }
  const std::string& targetId() const { return targetId_; }
  void setTargetId(std::string targetId) { targetId_ = std::move(targetId); }
  const std::optional<std::string>& courseId() const { return courseId_; }
  const std::optional<std::string>& coueseTitle() const { return coueseTitle_; }
  const plat::Value& qaChooseThemeId() const { return qaChooseThemeId_; }
  const std::optional<std::string>& qaChooseThemeTitle() const { return qaChooseThemeTitle_; }
  const std::optional<std::string>& askContent() const { return askContent_; }
  std::weak_ptr<SelectCurrentThemeDelegate> delegate;

  const std::shared_ptr<JWSegmentView>& segmentView() const { return segmentView_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  // The list of the tab (1 my, 2 all, 3 popular).
  std::shared_ptr<MyQAQuestionView> listView(long long tab) const;

 private:
  void createViews();
  void reloadTab(long long tab);
  std::shared_ptr<plat::NavigationController> nearestNavigationController();
  std::shared_ptr<CourseChooseScreen> makeCourseChoice(long long choosetype);

  long long curListTag_ = 1;
  std::string targetId_;
  std::optional<std::string> courseId_ = std::string();
  std::optional<std::string> coueseTitle_;
  plat::Value qaChooseThemeId_;
  std::optional<std::string> qaChooseThemeTitle_;
  std::optional<std::string> askContent_;
  std::shared_ptr<JWSegmentView> segmentView_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::shared_ptr<MyQAQuestionView> myQuestions_;
  std::shared_ptr<MyQAQuestionView> allQuestions_;
  std::shared_ptr<MyQAQuestionView> goodQuestions_;
  std::shared_ptr<LastQaType> myLastQaType_;
  std::shared_ptr<TrainListModel> trainListModle_;
  bool trainsUnknown_ = false;  // on show with no stored trains: the lists wait for the shell's
};
