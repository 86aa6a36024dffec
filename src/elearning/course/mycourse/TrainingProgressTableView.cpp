/*
 * Shows one summary cell fed by responseProgress_, which has two sources: loadData fills it from
 * the model's cache, and ApiRoutine replaces it when a request succeeds. Both paths end in
 * reloadData, after which cellForRow hands the current response to the cell. targetId must be set
 * before loadData, since it is copied into a new model there.
 */
#include "elearning/course/mycourse/TrainingProgressTableView.h"

#include "elearning/course/mycourse/TrainingProgressCountCell.h"
#include "elearning/shell/core/ApiRoutine.h"

std::shared_ptr<TrainingProgressTableView> TrainingProgressTableView::create(plat::Rect frame) {
  auto table = std::make_shared<TrainingProgressTableView>(frame);
  // The table is its own data source and delegates, which needs a finished shared_ptr, so this
  // can't move into the constructor.
  table->set_delegate(table, table, table);
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  return table;
}

TrainingProgressTableView::TrainingProgressTableView(plat::Rect frame)
    : JWTableView(frame, plat::TableView::Style::Plain) {}

void TrainingProgressTableView::loadData() {
  // Detaches the previous model first, so that a repeated load doesn't leave two models reporting
  // to this table.
  removeModelObserver();
  model_ = appfw::Model::modelWithObserver<CourseProgressModel>(
      std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  model_->setTargetId(targetId);
  model_->loadCache();
  if (const auto& cached = model_->courseProgressEntity()) {
    responseProgress_ = std::make_shared<CourseProgressResponse>();
    // The cached entity is wrapped under "Data", so the cell reads stored and fetched progress in
    // the same way.
    responseProgress_->setValue("Data", plat::Value(std::static_pointer_cast<plat::Object>(cached)));
    reloadData();
  }
  model_->firstPage();
}

void TrainingProgressTableView::removeModelObserver() {
  if (model_) model_->removeObserver(this);
}

void TrainingProgressTableView::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine || !model_ || !routine->isResClass(model_->entityClassLevel1())) return;
  if (!routine->succeed()) return;
  // An answer of another type keeps the earlier response, yet the refresh is still ended.
  if (const auto answer = std::dynamic_pointer_cast<CourseProgressResponse>(routine->respone()))
    responseProgress_ = answer;
  reloadData();
  finishReloadingData();
}

long TrainingProgressTableView::numberOfSections(plat::TableView&) {
  return 1;
}

long TrainingProgressTableView::numberOfRows(plat::TableView&, long) {
  return 1;
}

std::optional<double> TrainingProgressTableView::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

std::optional<double> TrainingProgressTableView::heightForHeader(plat::TableView&, long) {
  return 0.0;
}

plat::TableViewCellPtr TrainingProgressTableView::cellForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<TrainingProgressCountCell>(
      table.dequeueReusableCell(TrainingProgressCountCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<TrainingProgressCountCell>();
  cell->fillData(responseProgress_, indexPath);
  return cell;
}
