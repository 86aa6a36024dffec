#pragma once
// The training progress list: one row, the summary of the training's hours, first from the
// account's stored copy and then from the server. A failed request leaves what is shown.

#include <cstdint>
#include <memory>
#include <string>

#include "appframework/Message.h"
#include "elearning/course/model/CourseProgressModel.h"
#include "elearning/shell/ui/JWTableView.h"

class TrainingProgressTableView : public JWTableView,
                                  public JWTableView_Delegate,
                                  public appfw::MessageResponder {
 public:
  static constexpr double kRowHeight = 269;

  // Made with itself as data source, delegate and refresh delegate.
  static std::shared_ptr<TrainingProgressTableView> create(plat::Rect frame = {});
  explicit TrainingProgressTableView(plat::Rect frame = {});
  std::string className() const override { return "TrainingProgressTableView"; }

  std::int64_t targetId = 0;

  void loadData();
  void removeModelObserver();

  const std::shared_ptr<CourseProgressModel>& model() const { return model_; }
  const std::shared_ptr<CourseProgressResponse>& responseProgress() const { return responseProgress_; }

  // The table's own queries stay reachable beside the data-source answers of the same names.
  using plat::TableView::cellForRow;
  using plat::TableView::numberOfRows;
  using plat::TableView::numberOfSections;

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;

 private:
  std::shared_ptr<CourseProgressModel> model_;
  std::shared_ptr<CourseProgressResponse> responseProgress_;
};
