#pragma once
// The questions-and-answers page of a course screen: the course's questions, ten a page, grouped
// under month headers (only as many rows as the months count), with pull-down reload and
// pull-up paging while fewer than the total are shown. The ask button opens the FAQ ask screen
// for the course in the floating panel; the expect-answer button, shown while an expert of the
// course is online, looks up that expert's messaging id for the course screen; the return-to-top
// button follows the course screen's scrolled-far state. A signed-out learner who asks or opens
// a question gets the sign-in page. "myQAlistNeedToUpdate" and "AskSubmitSuccess" reload from
// the first page; "AskExpertPressed" looks up the expert with the question typed in the panel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/qa/model/ModelQAList.h"
#include "elearning/qa/model/RZFAQExpertModel.h"
#include "elearning/qa/screens/MyQADetailView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The course screen. Only the operations it says it answers are sent.
class FAQThemeViewScrollDelegate {
 public:
  virtual ~FAQThemeViewScrollDelegate() = default;
  virtual void scrollViewDidScroll(plat::ScrollView& /*list*/) {}
  virtual void onReturnTopButtonPressed(plat::Button& /*button*/) {}
  virtual bool answersExpectAnsButtonPressed() const { return false; }
  virtual void onExpectAnsButtonPressed(const std::string& /*expertId*/, const std::string& /*question*/) {}
  virtual void showQAdetail(const std::shared_ptr<MyQADetailView>& /*detail*/) {}
  virtual void stopMovie() {}
  virtual void playMovie() {}
};

class RZFAQTableView : public JWTableView {
 public:
  RZFAQTableView(plat::Rect frame, plat::TableView::Style style) : JWTableView(frame, style) {}
  std::string className() const override { return "RZFAQTableView"; }
  void refreshData() {}

  std::vector<std::shared_ptr<EntityQAList3>> dataArray;
  std::vector<std::shared_ptr<EntityQAListMonthCount>> dataMountArray;
};

class RZFAQThemeView : public plat::View, public appfw::MessageResponder, public JWTableView_Delegate {
 public:
  static constexpr long long kPageSize = 10;
  static constexpr long long kAllQuestions = 3;
  static constexpr const char* kLoginPage = "cmp://com.jw.vqj.uc_component/login?show_type=1";
  static constexpr double kResizeSeconds = 1.0;

  // initWithFrame:byCourseID:byTargetID:, which starts loading at once.
  static std::shared_ptr<RZFAQThemeView> initWithFrame(plat::Rect frame, std::int64_t courseId,
                                                       std::int64_t targetId);
  explicit RZFAQThemeView(plat::Rect frame) : plat::View(frame) {}
  ~RZFAQThemeView() override;
  std::string className() const override { return "RZFAQThemeView"; }
  // The page by its class name, for a screen that cannot link this module (the course home): it
  // takes "courseId", "targetId", "parentType" and "delegate" by key, follows the size it is
  // given and loads once it is on screen with its ids.
  static void registerClass();
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  // "setIsFullScreenType:", "resizeThemeView:" ([x, y, width, height]) and "reloadFirstPage".
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  void didMoveToWindow() override;

  std::int64_t courseId = 0;
  std::int64_t targetId = 0;
  long long parentType = 0;
  bool isFullScreenType = false;
  std::weak_ptr<FAQThemeViewScrollDelegate> delegate;

  void resizeThemeView(plat::Rect frame);
  void reloadFirstPage();
  void onAskButtonPressed();
  void onExpectAnsButtonPressed();
  void onReturnTopButtonPressed();

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void JWTableViewDelegate_beginLoadData_Header() override { reloadFirstPage(); }
  void JWTableViewDelegate_beginLoadData_Footer() override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  const std::shared_ptr<RZFAQTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<plat::View>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::Button>& askButton() const { return askButton_; }
  const std::shared_ptr<plat::Button>& expectAnsButton() const { return expectAnsButton_; }
  const std::shared_ptr<plat::Button>& returnTopButton() const { return returnTopButton_; }
  const std::shared_ptr<ModelQAList>& modelQAlist() const { return modelQAlist_; }
  const std::shared_ptr<RZFAQExpertModel>& expertModel() const { return expertModel_; }
  bool hasExpert() const { return hasExpert_; }

 private:
  void build();
  void firstLoad();
  void expertPath(const std::string& askContent);
  void listAnswered(appfw::Message& message);
  // The empty state says there are no questions only once the list loaded; a first page that
  // failed says it did not load.
  void sayEmptyState(bool failed);
  void expertIdAnswered(appfw::Message& message);
  void openSignIn();
  long firstIndexOf(long section) const;
  std::shared_ptr<EntityQAList3> questionAt(plat::IndexPath indexPath) const;
  std::shared_ptr<plat::View> self();

  std::shared_ptr<ModelQAList> modelQAlist_;
  std::shared_ptr<RZFAQExpertModel> expertModel_;
  std::shared_ptr<RZFAQTableView> myTableView_;
  std::shared_ptr<plat::View> emptyView_;
  std::shared_ptr<plat::Label> emptyText_;
  std::shared_ptr<plat::Button> askButton_;
  std::shared_ptr<plat::Button> expectAnsButton_;
  std::shared_ptr<plat::Button> returnTopButton_;
  std::string askContent_;
  bool hasExpert_ = false;
  bool loadsWhenShown_ = false;
  // A delegate given by key that only answers selectors is reached through this.
  std::shared_ptr<FAQThemeViewScrollDelegate> forwarding_;
};
