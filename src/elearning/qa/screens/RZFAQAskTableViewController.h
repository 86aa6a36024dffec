#pragma once
// The small ask screen of the shared floating panel. While the learner types a question (at most
// 99 characters) nothing is sent; ending the editing (the Search key) searches the answered
// questions of the study target and shows up to three replies, or a not-found panel that offers
// "找专家" while an expert of the course is online. Module 1 (the learner's own questions) heads
// the list with the question's course, whose row (and a submit without a course) hands the
// course step to the Q&A top screen ("AskChooseThemePressed"); module 2 (a course screen) has
// its course already.
//
// Submit sends the question and closes the panel; the screen keeps itself until the answer has
// come: a success tells the lists, shows the success popup and posts "AskSubmitSuccess"; a
// failure is shown over the key window, and a question that failed without network is queued for
// the offline synchronisation as the ask screen of the lists does.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/Board.h"
#include "elearning/qa/model/QAWriteModel.h"
#include "elearning/qa/model/RZFAQExpertModel.h"
#include "elearning/qa/model/RZFAQSearchModel.h"
#include "elearning/qa/views/CourseChooseCtrldelegate.h"
#include "elearning/qa/views/RZFAQCustomCell.h"
#include "elearning/qa/views/RZFAQGetExpView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

class RZFAQAskTableViewController : public appfw::Board,
                                    public RZFAQAskScreen,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate,
                                    public plat::TextViewDelegate {
 public:
  static constexpr const char* kClassName = RZFAQAskScreen::kClassName;
  enum AskState { kTyping = 1, kFound = 2, kNotFound = 3, kSearching = 4 };
  static constexpr std::size_t kTextLimit = 100;  // texts stay shorter

  // initWithStyle:usingIn: (the style is always plain).
  static std::shared_ptr<RZFAQAskTableViewController> initWithStyle(long long usingIn);
  std::string className() const override { return kClassName; }
  ~RZFAQAskTableViewController() override;

  // RZFAQAskScreen.
  void setUsingIn(long long usingIn) override { usingIn_ = usingIn; }
  void setCourseId(const plat::Value& courseId) override { courseId_ = courseId; }
  void setCourseTitle(const std::string& title) override { courseTitle_ = title; }
  void setAskContent(const std::string& text) override { askContent_ = text; }

  long long usingIn() const { return usingIn_; }
  const plat::Value& courseId() const { return courseId_; }
  const std::optional<std::string>& courseTitle() const { return courseTitle_; }
  const std::string& askContent() const { return askContent_; }
  long long parentType = 0;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void loadAPISearch(const std::string& text);
  void cancelPressed();
  void submitPressed();
  void chooseCoursePressed();
  void findExpertPressed();

  // Text view.
  void textViewDidBeginEditing(plat::TextView& view) override;
  void textViewDidChange(plat::TextView& view) override;
  bool shouldChangeText(plat::TextView& view, plat::Range range, const std::string& replacement) override;
  void textViewDidEndEditing(plat::TextView& view) override;

  // Table.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // 212 in module 1, 250 in module 2.
  int baseHeight() const { return usingIn_ == 1 ? 212 : 250; }
  int askState() const { return askState_; }
  bool hasExpert() const { return hasExpert_; }
  const std::vector<std::shared_ptr<EntityFAQSearch3>>& results() const { return results_; }
  const std::vector<std::shared_ptr<RZAskReturnAnsTableViewCell>>& replyCells() const { return replyCells_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::TextView>& askTextView() const { return textView_; }
  const std::shared_ptr<plat::Label>& placeholder() const { return placeholder_; }
  const std::shared_ptr<plat::View>& notFoundPanel() const { return notFoundPanel_; }
  const std::shared_ptr<plat::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<plat::Button>& submitButton() const { return submitButton_; }
  const std::shared_ptr<RZFAQGetExpView>& successView() const { return successView_; }
  const std::shared_ptr<RZFAQSearchModel>& searchModel() const { return searchModel_; }
  const std::shared_ptr<MYQACreateModel>& createModel() const { return createModel_; }
  const std::shared_ptr<RZFAQExpertModel>& expertModel() const { return expertModel_; }

 private:
  std::shared_ptr<RZFAQAskTableViewController> shared() {
    return std::dynamic_pointer_cast<RZFAQAskTableViewController>(shared_from_this());
  }
  static double textWidth(const plat::TableView& table);
  void askTextViewByFrame(plat::Rect frame);
  std::shared_ptr<plat::View> buildNotFoundPanel();
  plat::TableViewCellPtr replyCell(long row);
  void setSubmitEnabled(bool enabled);
  void showButtons(bool shown);
  void sendAnalytics(int column) const;
  void searchAnswered(appfw::Message& message);
  void createAnswered(appfw::Message& message, ::ApiRoutine& routine);
  void setUp();

  long long usingIn_ = 1;
  int askState_ = kTyping;
  plat::Value courseId_;
  std::optional<std::string> courseTitle_;
  std::string askContent_;
  bool hasExpert_ = false;
  bool leaving_ = false;
  std::shared_ptr<RZFAQSearchModel> searchModel_;
  std::shared_ptr<MYQACreateModel> createModel_;
  std::shared_ptr<RZFAQExpertModel> expertModel_;
  std::vector<std::shared_ptr<EntityFAQSearch3>> results_;
  std::vector<std::shared_ptr<RZAskReturnAnsTableViewCell>> replyCells_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::TextView> textView_;
  std::shared_ptr<plat::Label> placeholder_;
  std::shared_ptr<plat::View> notFoundPanel_;
  std::shared_ptr<plat::Button> cancelButton_;
  std::shared_ptr<plat::Button> submitButton_;
  std::shared_ptr<RZFAQGetExpView> successView_;
  // Held from a submit until its answer: the panel lets the screen go when it closes.
  std::shared_ptr<RZFAQAskTableViewController> awaitingAnswer_;
};
