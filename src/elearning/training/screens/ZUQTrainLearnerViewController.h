#pragma once
// A train's participants, 20 at a time: avatar, then the name followed by the user id in
// brackets ("A(1024)"). A screen without a train asks for nothing until it is pulled down.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/model/TrainLearnerModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"

class ZUQTrainLearnerViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  ~ZUQTrainLearnerViewController() override;
  std::string className() const override { return "ZUQTrainLearnerViewController"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void leftButtonPress();

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The three texts joined; a part takes its font and colour only when both are given, and a
  // missing text counts as empty.
  static plat::AttributedString na_attribuedStringWithLeftIndentify(
      const std::optional<std::string>& left, const std::optional<plat::Font>& leftFont,
      const std::optional<plat::Color>& leftColor, const std::optional<std::string>& string,
      const std::optional<plat::Font>& stringFont, const std::optional<plat::Color>& stringColor,
      const std::optional<std::string>& right, const std::optional<plat::Font>& rightFont,
      const std::optional<plat::Color>& rightColor);

  std::string trainId;

  const std::shared_ptr<TrainLearnerModel>& learnerModel() const { return learnerModel_; }
  const std::vector<std::shared_ptr<TrainLearnerDetailEntity>>& learnerArray() const { return learnerArray_; }
  const std::shared_ptr<JWTableView>& learnerTable() const { return learnerTable_; }
  const std::shared_ptr<EmptyView>& learnerEmptyView() const { return emptyView_; }

 private:
  void buildViews();
  // The empty view's words by the first page: failed, or nobody in the train.
  void sayEmptyState();

  std::shared_ptr<TrainLearnerModel> learnerModel_;
  std::vector<std::shared_ptr<TrainLearnerDetailEntity>> learnerArray_;
  std::shared_ptr<JWTableView> learnerTable_;
  std::shared_ptr<EmptyView> emptyView_;
};
