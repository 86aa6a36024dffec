#pragma once
// One course question in full with its replies below, ten at a time (teacher replies first). The
// header shows the asker, the time, the course, the reply count and the question as a text page;
// the asker edits the question (and deletes it while it has no reply), the author of a reply
// edits or deletes it, and anyone else answers, unless one of the held replies is their own.
// Long replies fold to 110 points; one flag names the single reply shown in full.
//
// The screen owns both delete requests. A confirmed delete starts 0.5 s after the sheet's
// button; a deleted question tells the lists and closes the screen, a deleted reply shows its tip
// over the reply table, tells the replies and the lists, and the list is asked again.
// Notices: "ReplyListNeedToUpdate" reloads, "QADetailNeedToUpdate" takes the edited text
// (the time then reads "1分钟前"), "letMeReplyButtonNeefToHide" hides the answer button.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "elearning/qa/model/ModelQAContent.h"
#include "elearning/qa/model/QAWriteModel.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "elearning/qa/screens/MyQADetailTableCell.h"
#include "elearning/qa/views/QATextPage.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class MyQADetailView : public BaseViewController,
                       public JWTableView_Delegate,
                       public MyQADetailTableCellDelegate {
 public:
  static constexpr const char* kClassName = "MyQADetailView";
  static constexpr long long kPageSize = 10;
  static constexpr double kDeleteDelaySeconds = 0.5;

  std::string className() const override { return kClassName; }

  // Set by the opener.
  plat::Value myId;
  std::string user_type = "0";
  std::string myLabelNameText;
  std::string myTimeLabelText;
  std::string courseLabelText;
  std::string cataLabelText;
  std::string contentText;
  std::string answersLabelNumText = "0";
  std::string myLogo;
  long long parentType = 0;
  plat::Value myUserId;
  plat::Value courseId;
  std::string targetId;
  long long m_QAtype = 0;

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void defaultMsgCenter(long long tag) override;
  void leftButtonPress();
  void backToMyQAList();

  void loadData();
  void refreshUI();
  void loadContentText();
  void refreData(const plat::Value& userInfo);
  void hideAnswerButton();

  void iWillAnswer();
  void editQuestion();
  void deleteQuestion();
  void deleteAction();

  void editReply(const plat::Value& replyId, const std::string& content) override;
  void showAll(const plat::Value& replyId) override;
  void deleteReply(const plat::Value& replyId) override;

  // Table.
  long numberOfSections(plat::TableView&) override { return 1; }
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  // A tapped reply opens whole, read-only, on its own page (AnswerDetailView).
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<ModelQAContent>& model1() const { return model1_; }
  const std::shared_ptr<QADeleteModel>& myQADeleteModel() const { return myQADeleteModel_; }
  const std::shared_ptr<QADeleteModel>& replyDeleteModel() const { return replyDeleteModel_; }
  const std::shared_ptr<plat::View>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::View>& headerView() const { return header_; }
  const std::shared_ptr<JWTableView>& tableview1() const { return table_; }
  const std::shared_ptr<plat::View>& blankView() const { return blank_; }
  const std::shared_ptr<plat::Button>& buttonAnswer() const { return answer_; }
  const std::shared_ptr<plat::Button>& btnEdit() const { return edit_; }
  const std::shared_ptr<plat::Button>& btnDelete() const { return delete_; }
  const std::shared_ptr<plat::Label>& discLabel() const { return badge_; }
  const std::shared_ptr<plat::Label>& replyCountLabel() const { return replyCount_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return time_; }
  const std::shared_ptr<QATextPage>& contentWebview() const { return page_; }
  bool isShowAll() const { return isShowAll_; }
  const plat::Value& showAllCellTag() const { return showAllCellTag_; }
  // How many replies had a row laid out to tell its height: once each, and again when it folds or
  // unfolds, whatever the pages after.
  int rowsMeasured() const { return rowsMeasured_; }
  const std::shared_ptr<MyQACreateCtrl>& myPursueQuizView() const { return pursue_; }
  const std::shared_ptr<MyQACreateCtrl>& myQAChangeQuestionView() const { return changeQuestion_; }
  const std::shared_ptr<MyQACreateCtrl>& myQAChangeReplyView() const { return changeReply_; }

 private:
  void buildViews();
  void setUp();
  void observeNotices();
  std::shared_ptr<MyQADetailTableCell> buildCell(long row);
  void placeTable();
  void replyListAnswered(appfw::Message& message);
  void questionDeleteAnswered(appfw::Message& message);
  void replyDeleteAnswered(appfw::Message& message);
  void sendAnalytics(const char* open, const char* train, const char* career, const char* param) const;
  bool hasReplies() const { return answersLabelNumText != "0"; }

  std::shared_ptr<ModelQAContent> model1_;
  std::shared_ptr<QADeleteModel> myQADeleteModel_;
  std::shared_ptr<QADeleteModel> replyDeleteModel_;
  bool isShowAll_ = false;
  plat::Value showAllCellTag_;
  // Each reply's row height, by its id: every row is asked at each reload of the table.
  std::unordered_map<long long, double> heights_;
  int rowsMeasured_ = 0;
  std::shared_ptr<EntityQAConteList3> shownFirst_;  // the first reply of the list the heights are of
  std::shared_ptr<MyQACreateCtrl> pursue_;
  std::shared_ptr<MyQACreateCtrl> changeQuestion_;
  std::shared_ptr<MyQACreateCtrl> changeReply_;
  std::shared_ptr<plat::View> bgView_;
  std::shared_ptr<plat::View> header_;
  std::shared_ptr<plat::ImageView> avatar_;
  std::shared_ptr<plat::Label> name_;
  std::shared_ptr<plat::Label> badge_;
  std::shared_ptr<plat::Label> time_;
  std::shared_ptr<plat::Label> course_;
  std::shared_ptr<plat::Label> replyCount_;
  std::shared_ptr<plat::Button> edit_;
  std::shared_ptr<plat::Button> delete_;
  std::shared_ptr<QATextPage> page_;
  std::shared_ptr<plat::ImageView> separator_;
  std::shared_ptr<JWTableView> table_;
  std::shared_ptr<plat::View> blank_;
  std::shared_ptr<plat::Button> answer_;
};
