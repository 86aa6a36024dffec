#pragma once
// The leaderboard of one exam of a train: a blue band with the learner's own avatar, rank, top
// score and time used (only while the learner has a rank), and the ranked learners below, 20 at
// a time. Rows are numbered by their place in the list; the learner's own rank shows its name
// in blue.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/model/ExamRankModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ExamRankViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  static constexpr double kBandHeight = 56;
  static constexpr double kHeaderHeight = 42;

  static constexpr const char* kClassName = "ExamRankViewController";

  ~ExamRankViewController() override;
  std::string className() const override { return kClassName; }
  // The exam information screen opens it by class name with "trainId" and "examId".
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewWillAppear(bool animated) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void leftButtonPress();

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool willDecelerate) override;

  void initPersonInfoView();
  void fillHeaderData();
  // The empty view's words by the first page: failed, or nobody ranked.
  void sayEmptyState();
  void resizeTableViewAndHeaderView();

  // The time used as a row shows it ("-", "0'45", "2'", "2'5''") and as the band shows it ("-",
  // "0'60", the minutes text).
  static std::string rowTimeText(const std::string& costSecond);
  static std::string bandTimeText(const std::string& costSecond);
  // "-" for a score below 0, else the score as received.
  static std::string rowScoreText(const std::string& score);

  std::string trainId;
  std::string examId;

  const std::shared_ptr<ExamRankModel>& examRankModel() const { return examRankModel_; }
  const std::vector<std::shared_ptr<ExamRankItemEntity>>& rankArray() const { return rankArray_; }
  const std::shared_ptr<JWTableView>& rankTableView() const { return rankTableView_; }
  const std::shared_ptr<plat::View>& personInfoView() const { return personInfoView_; }
  const std::shared_ptr<plat::ImageView>& perIcon() const { return perIcon_; }
  const std::shared_ptr<plat::Label>& rankLabel() const { return rankLabel_; }
  const std::shared_ptr<plat::Label>& studyLabel() const { return studyLabel_; }
  const std::shared_ptr<plat::Label>& detailLabel() const { return detailLabel_; }
  const std::shared_ptr<EmptyView>& rankEmptyView() const { return rankEmptyView_; }

 private:
  void buildViews();

  std::shared_ptr<ExamRankModel> examRankModel_;
  std::vector<std::shared_ptr<ExamRankItemEntity>> rankArray_;
  std::shared_ptr<JWTableView> rankTableView_;
  std::shared_ptr<plat::View> personInfoView_;
  std::shared_ptr<plat::ImageView> perIcon_;
  std::shared_ptr<plat::Label> rankNameLabel_, rankLabel_;
  std::shared_ptr<plat::Label> studyNameLabel_, studyLabel_;
  std::shared_ptr<plat::Label> detailNameLabel_, detailLabel_;
  std::shared_ptr<EmptyView> rankEmptyView_;
};
