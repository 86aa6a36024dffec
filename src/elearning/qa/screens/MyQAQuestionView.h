#pragma once
// One paged list of course questions of the current study target, optionally of one course: the
// learner's own (kind 1), popular (2) or all questions (3). Rows come ten at a time, grouped by
// month under a header with the month's count; each row shows the course, an own-question mark,
// an expert button while an expert of that course is online, the reply count ("1K" from 1000 on)
// and the question with its relative time as a text page. A tap builds the question detail and
// hands it to the host; the expert button (and "AskPlatformExpertPressed") looks up the course's
// online expert and hands the expert's id to a host that takes it.
//
// Each row is built once per full reload and the same cell serves its height and its display.
// The month sections never outnumber the months the server counted: rows beyond them show in no
// section. Notices: "QAlistNeedToUpdate" reloads every list; "myQAlistNeedToUpdate" reloads a
// list whose last opened detail is of its kind; "targetChanged" reloads the list of the tab last
// chosen for the target.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "appframework/Message.h"
#include "elearning/qa/model/LastQaType.h"
#include "elearning/qa/model/ModelQAList.h"
#include "elearning/qa/model/RZFAQExpertModel.h"
#include "elearning/qa/screens/MyQADetailView.h"
#include "elearning/qa/views/QATextPage.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyQAQuestionViewDelegate {
 public:
  virtual ~MyQAQuestionViewDelegate() = default;
  virtual void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) = 0;
  // Whether the host takes an expert's id (expertButtonClick).
  virtual bool answersExpertButtonClick() const { return false; }
  virtual void expertButtonClick(const std::string& /*expertId*/,
                                 const std::optional<std::string>& /*question*/) {}
};

class MyQATableViewCell : public plat::TableViewCell {
 public:
  MyQATableViewCell() : plat::TableViewCell(Style::Default, "MyIdentifier") {}
  std::string className() const override { return "MyQATableViewCell"; }

  void loadUI();

  std::shared_ptr<plat::Label> CourseLabel;
  std::shared_ptr<plat::ImageView> wenImageView;
  std::shared_ptr<plat::Button> expertButton;
  std::shared_ptr<plat::Label> replyCountLabel;
  std::shared_ptr<plat::Label> replyCountTemp;
  std::shared_ptr<plat::Label> TimeLabel;
  std::shared_ptr<QATextPage> contentWebview;
  std::shared_ptr<plat::ImageView> separatorView;
  plat::Value courseId;
};

class MyQAQuestionView : public plat::View, public appfw::MessageResponder, public JWTableView_Delegate {
 public:
  static constexpr long long kPageSize = 10;

  static std::shared_ptr<MyQAQuestionView> initWithFrame(plat::Rect frame, long long m_QAtype);
  explicit MyQAQuestionView(plat::Rect frame) : plat::View(frame) {}
  ~MyQAQuestionView() override;
  std::string className() const override { return "MyQAQuestionView"; }

  long long m_QAtype() const { return m_QAtype_; }
  long long type = 0;
  std::string targetId;
  std::optional<std::string> courseId;
  std::weak_ptr<MyQAQuestionViewDelegate> delegate;

  void needToloadQaListData();
  // The list without a network: the table hidden, the empty state saying the network is needed.
  void showOffline();
  void removeModelObserver();
  void refreshListData();
  void loadMyQaListData();
  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;
  void onPlatformExpectAnsButtonPressedNotify(const plat::Notification& notification);
  void expertButtonClick(plat::Control& button);

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The six lower-case hex digits of the colour's red, green and blue.
  static std::optional<std::string> colorToWeb(const plat::Color& color);

  const std::shared_ptr<JWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<ModelQAList>& model1() const { return model1_; }
  const std::shared_ptr<RZFAQExpertModel>& expertModel() const { return expertModel_; }
  const std::vector<std::shared_ptr<EntityQAList3>>& myContentArr() const { return myContentArr_; }
  const std::vector<std::shared_ptr<EntityQAListMonthCount>>& arryOfMonths() const { return arryOfMonths_; }
  const std::shared_ptr<MyQADetailView>& myQADetailView() const { return myQADetailView_; }
  // How many rows were built since the view was made: the rows shown, as the table asks for them.
  int rowsBuilt() const { return rowsBuilt_; }
  // How many questions had their text laid out to tell their row's height: once each while the
  // list holds them, whatever the pages after.
  int rowsMeasured() const { return rowsMeasured_; }

 private:
  void setUp(long long kind);
  void observeNotices();
  void requestExpertCounts();
  void sendFirstPage();
  // The empty state's words (keys of the string table; no sub-text without a key).
  void sayEmptyState(const char* textKey, const char* subTextKey);
  // The index of the section's first question.
  long firstIndexOf(long section) const;
  std::shared_ptr<EntityQAList3> questionAt(plat::IndexPath indexPath) const;
  std::shared_ptr<MyQATableViewCell> buildRow(plat::IndexPath indexPath);
  // The height of the question's text block in a row of the width.
  static double pageHeight(const EntityQAList3& question, const std::string& time, double width);
  void listAnswered(appfw::Message& message);
  void expertAnswered(appfw::Message& message);
  std::shared_ptr<plat::View> self();

  long long m_QAtype_ = 0;
  std::shared_ptr<ModelQAList> model1_;
  std::shared_ptr<RZFAQExpertModel> expertModel_;
  std::shared_ptr<LastQaType> myLastQaType_;
  std::vector<std::shared_ptr<EntityQAList3>> myContentArr_;
  std::vector<std::shared_ptr<EntityQAListMonthCount>> arryOfMonths_;
  // Each question's row height, by its id: every row is asked at each reload of the table.
  std::unordered_map<long long, double> heights_;
  std::shared_ptr<MyQADetailView> myQADetailView_;
  std::shared_ptr<JWTableView> tableView_;
  std::shared_ptr<EmptyView> emptyView_;
  std::optional<std::string> askContent_;
  std::vector<std::int64_t> themeIdArrayInTarget_;
  int rowsBuilt_ = 0;
  int rowsMeasured_ = 0;
};
