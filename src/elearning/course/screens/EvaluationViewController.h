#pragma once
// All evaluations of one course, train or job, ten at a time: pull down for the first page again,
// pull up for the next. The title counts the evaluations the server reports; once every one is
// listed the pull-up control goes for good. The list always asks the server (the local copy of
// the first page serves the course brief, not this list).

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/EvaluationsModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWTableView.h"

class EvaluationViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  static constexpr long long kPageSize = 10;

  std::string className() const override { return "EvaluationViewController"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void leftButtonPress();

  // Set before the screen is pushed: the evaluated kind (1 course, 2 train, 3 job) and its id.
  long long type() const { return type_; }
  void setType(long long type) { type_ = type; }
  const plat::Value& IdNum() const { return IdNum_; }
  void setIdNum(plat::Value id) { IdNum_ = std::move(id); }

  const std::shared_ptr<JWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<EvaluationsModel>& evaluationModel() const { return evaluationModel_; }
  const std::vector<std::shared_ptr<EvaluateItemEntity>>& tableArrData() const { return tableArrData_; }

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void createViews();
  void request(long long offset);
  void setCountTitle(const std::string& count);

  long long type_ = 0;
  plat::Value IdNum_;
  std::shared_ptr<JWTableView> tableView_;
  std::shared_ptr<EvaluationsModel> evaluationModel_;
  std::vector<std::shared_ptr<EvaluateItemEntity>> tableArrData_;
  bool footerRemoved_ = false;
};
