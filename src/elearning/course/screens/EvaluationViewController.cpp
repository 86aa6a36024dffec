/*
 * Runs a paged list in which every load takes the same path: a board signal or a pull on the table
 * calls request with an offset, and the answer comes back through ApiRoutine, which updates the
 * rows, the title and the refresh controls. The rows held in tableArrData_ are the shared state:
 * their number gives the next offset, and the table callbacks read from them. The table must exist
 * before an answer arrives, since ApiRoutine uses it unchecked.
 */
#include "elearning/course/screens/EvaluationViewController.h"

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/course/screens/EvaluationTableViewCell.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Screen.h"

void EvaluationViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      tableArrData_.clear();
      // The model reports to this screen as its observer, which is why FREE_DATAS takes the screen
      // off again.
      evaluationModel_ = appfw::Model::modelWithObserver<EvaluationsModel>(self());
      evaluationModel_->setDisableCache(true);
      request(0);
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      showNavigationBarAnimated(false);
      break;
    case appfw::BoardSignal::FREE_DATAS:
      if (evaluationModel_) evaluationModel_->removeObserver(this);
      break;
    default:
      break;
  }
}

void EvaluationViewController::createViews() {
  setEdgesForExtendedLayout(kRectEdgeBottom);
  setExtendedLayoutIncludesOpaqueBars(false);
  setAutomaticallyAdjustsScrollViewInsets(false);
  // Stands until the first page brings the server's count.
  setCountTitle("0");
  navigationView()->setAlpha(0);
  showNavigationBarAnimated(false);
  setLeftPanPopCtrlEnabled(false);

  // The layout extends under the bottom edge only: the list starts below the bar.
  const auto bounds = plat::Screen::main().bounds();
  constexpr double kBarBottom = 64;
  // The height gives up what the bar takes, so the last row is not pushed off the screen: 812
  // leaves 748.
  tableView_ = std::make_shared<JWTableView>(
      plat::Rect{{0, kBarBottom}, {bounds.size.width, bounds.size.height - kBarBottom}},
      plat::TableView::Style::Plain);
  const auto me = self<EvaluationViewController>();
  tableView_->set_delegate(me, me, me);
  tableView_->setAutoRefreshHeader(true, true);
  view()->addSubview(tableView_);

  // The screen holds the bar button through its navigation item, so a strong pointer in the
  // handler would keep the screen alive after it is popped.
  std::weak_ptr<EvaluationViewController> weakMe = me;
  navigationItem().setLeftBarButtonItem(course_screens::backBarButtonItem([weakMe](plat::Control&) {
    if (const auto screen = weakMe.lock()) screen->leftButtonPress();
  }));
}

void EvaluationViewController::setCountTitle(const std::string& count) {
  setTitle(plat::formatText(localStringByKey("ls_comment_comments"), {count}));
}

void EvaluationViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void EvaluationViewController::request(long long offset) {
  if (!evaluationModel_) return;
  evaluationModel_->getEvaluationsWithEvaluationType(type_, IdNum_, offset, kPageSize);
}

// Offline the tip shows but the request is still made, because the refresh control is stopped only
// when ApiRoutine hears how a request ended.
void EvaluationViewController::JWTableViewDelegate_beginLoadData_Header() {
  if (!RZPubFunction::isConnectNetWork()) presentFailureTips(localStringByKey("lk_network_failed_try_again"));
  request(0);
}

void EvaluationViewController::JWTableViewDelegate_beginLoadData_Footer() {
  if (!RZPubFunction::isConnectNetWork()) presentFailureTips(localStringByKey("lk_network_failed_try_again"));
  // Offsets count rows, not pages: with 20 rows listed the next request starts at 20.
  request(static_cast<long long>(tableArrData_.size()));
}

void EvaluationViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  // Lets through only answers of the evaluations model's entity class; the model is also missing
  // until LOAD_DATAS has run.
  if (!routine || !evaluationModel_ || !routine->isResClass(evaluationModel_->entityClassLevel1())) return;
  if (routine->succeed()) {
    const auto& page = evaluationModel_->response();
    // The offset comes from the request being answered, so a first page replaces the rows and a
    // later one is added to them. Clearing waits for success, which leaves the old rows in place
    // when a reload fails.
    if (routine->request()->dictParam()["offset"].integerValue() == 0) tableArrData_.clear();
    if (page) {
      for (const auto& item : page->items())
        tableArrData_.push_back(item);
      setCountTitle(page->count().stringValue());
    }
    tableView_->finishReloadingData();
    tableView_->reloadData();
    // Compared after the new rows are in: with a count of 23, offsets 0, 10 and 20 bring 10, 10
    // and 3 rows, and the two numbers meet at the third page. A count that is not a number leaves
    // the control alone.
    if (page && !footerRemoved_ && page->count().isNumber() &&
        page->count().integerValue() == static_cast<long long>(tableArrData_.size())) {
      tableView_->setAutoRefreshHeader(true, false);
      footerRemoved_ = true;
    }
  } else if (routine->failed() || routine->cancelled()) {
    // A page replaced by a newer request ends without a tip; its refresh control must still stop.
    if (routine->failed()) presentMessageTips(localStringByKey("ls_get_load_data_error"));
    tableView_->finishReloadingData();
  }
}

long EvaluationViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(tableArrData_.size());
}

plat::TableViewCellPtr EvaluationViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<EvaluationTableViewCell>(
      table.dequeueReusableCell(EvaluationTableViewCell::kReuseIdentifier));
  if (!cell)
    cell = EvaluationTableViewCell::cellWithReuseIdentifier(EvaluationTableViewCell::kReuseIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  // The index is checked against the current rows, so one past the end gets an unfilled cell
  // instead of an out-of-range read. A negative row turns into a huge unsigned value and fails the
  // same check.
  if (const auto row = static_cast<std::size_t>(indexPath.row); row < tableArrData_.size())
    cell->fillData(*tableArrData_[row]);
  return cell;
}

// Measures the same text that cellForRow hands to the cell, so row and comment agree in height. An
// index past the rows is measured as an empty comment.
std::optional<double> EvaluationViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  return EvaluationTableViewCell::heightForComment(row < tableArrData_.size() ? tableArrData_[row]->content()
                                                                              : "");
}
