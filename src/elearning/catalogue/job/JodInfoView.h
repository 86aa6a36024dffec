#pragma once
// The information page of a job's (type 3) or a train's (type 2) detail: a table whose first row
// is the information block (for a train its title, learners and ranking buttons and its dates;
// then the learning figures, the pass condition and the details text) and, except for a job, a
// second section with the evaluation summary, up to five evaluations and a show-all row. A
// train's introduction taller than 100 points is cut with a "more" row until that is tapped.
// The evaluations are loaded by the page itself (offset 0, limit 10); a failed load shows the
// tip "ls_get_load_data_error" and keeps the rows.

#include <memory>
#include <string>

#include "appframework/Message.h"
#include "elearning/catalogue/job/JobInfoViewDelegate.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/course/model/EvaluationsModel.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/base/Value.h"
#include "platform/ui/View.h"

class JodInfoView : public plat::View, public JWTableView_Delegate, public appfw::MessageResponder {
 public:
  static constexpr long long kTrainType = 2;
  static constexpr long long kJobType = 3;
  static constexpr double kSwipeDistance = 25;
  static constexpr double kCutIntroductionHeight = 100;
  static constexpr long kShownEvaluations = 5;
  static constexpr const char* kInfoCellIdentifier = "InfoTableViewCell";
  static constexpr const char* kMoreCellIdentifier = "CMoreCell";
  static constexpr const char* kEvaluationWriteScreen = "EvaluationMineViewController";

  static std::shared_ptr<JodInfoView> create(plat::Rect frame, std::shared_ptr<JobResponse> info,
                                             std::string dec, long long type, bool isHiddenCommentBtn);
  explicit JodInfoView(plat::Rect frame) : plat::View(frame) {}
  ~JodInfoView() override;
  std::string className() const override { return "JodInfoView"; }

  // The learner may now evaluate: the write button shows.
  void updateJobInfoState();
  // Cancels the evaluation calls and stops hearing of them.
  void removeModelObsever();
  void showMoreInduction();
  void showTrainRankButtonClick();
  void showTrainLearnerButtonClick();

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  // The shown job or train (an empty one when none was given).
  const std::shared_ptr<JobResponse>& info();
  const std::string& dec() const { return dec_; }
  long long type() const { return type_; }
  const plat::Value& IdNum() const { return IdNum_; }
  bool isHiddenCommentBtn() const { return isHiddenCommentBtn_; }
  bool hiddenInduction() const { return hiddenInduction_; }
  double lastPoint() const { return lastPoint_; }
  std::shared_ptr<JobInfoViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<JobInfoViewDelegate>& delegate) { delegate_ = delegate; }
  const std::shared_ptr<plat::View>& infoView() const { return infoView_; }
  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<EvaluationsModel>& evaluationModel() const { return evaluationModel_; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) override;

 private:
  void loadUI();
  void buildInfoView();
  void loadData();
  long shownEvaluations() const;
  bool evaluatedOrHidden();
  plat::TableViewCellPtr summaryCell();
  plat::TableViewCellPtr evaluationCell(long index);
  plat::TableViewCellPtr moreCell();
  void openEvaluationWriter();
  void openAllEvaluations();

  std::shared_ptr<JobResponse> info_;
  std::string dec_;
  long long type_ = 0;
  plat::Value IdNum_;
  bool isHiddenCommentBtn_ = false;
  bool hiddenInduction_ = true;
  double lastPoint_ = 0;
  std::weak_ptr<JobInfoViewDelegate> delegate_;
  std::shared_ptr<plat::View> infoView_;
  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<EvaluationsModel> evaluationModel_;
};
