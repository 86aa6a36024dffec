/*
 * Shows exams in a table with an empty notice laid over it, and hands both the screen to open and
 * the scroll hints to a delegate. The factories build the view and may fill it from a cached list;
 * later data comes through reloadData, and sayLoadFailed then picks the wording of the notice.
 * Cells and their heights are obtained by class name and selector, with a plain row as the
 * fallback, so the list still works when the cell class is not registered.
 */
#include "elearning/training/certification/ExamListView.h"

#include "appframework/NibRegistry.h"
#include "container/KQPWendel.h"
#include "elearning/exam/info/ExamOnlineInfoViewController.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoViewController.h"
#include "elearning/exam/service/ExamListModel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/ClassFactory.h"

namespace {

// Gives null when the factory has no such class or makes something that is not a table cell;
// callers have to handle that.
plat::TableViewCellPtr makeExamCell() {
  return std::dynamic_pointer_cast<plat::TableViewCell>(
      plat::ClassFactory::shared().create(ExamListView::kCellClass));
}

// Prefers the screen from the nib registry and builds a bare one when there is none, so the result
// is never null.
template <class Screen>
std::shared_ptr<Screen> examScreen(const char* name) {
  if (auto screen = appfw::NibRegistry::shared().lastObject<Screen>(name)) return screen;
  return std::make_shared<Screen>();
}

}  // namespace

// Building takes two steps because buildView calls shared_from_this, which does not work inside a
// constructor.
std::shared_ptr<ExamListView> ExamListView::initWithFrame(plat::Rect frame, Exams examArr) {
  auto view = std::make_shared<ExamListView>(frame);
  view->examArr_ = std::move(examArr);
  view->buildView();
  return view;
}

std::shared_ptr<ExamListView> ExamListView::forTarget(plat::Rect frame,
                                                      const std::shared_ptr<ExamList_Delegate>& host,
                                                      long long targetId, ExamListModel* cache) {
  auto view = initWithFrame(frame, {});
  view->setDelegate(host);
  // Set before a row can be tapped, since didSelectRow passes it on as the target id of the exam
  // screen.
  view->trainId = plat::Value(targetId);
  if (cache) {
    cache->loadCache();
    // An empty cache leaves the list as it was built. The failure wording comes after the data,
    // because it also decides from the rows whether the notice shows.
    if (!cache->examArr().empty()) view->reloadData(cache->examArr());
    view->sayLoadFailed(cache->firstPageLoad().failed());
  }
  return view;
}

ExamListView::ExamListView(plat::Rect frame) : plat::View(frame) {}

void ExamListView::buildView() {
  myTableView_ = std::make_shared<JWTableView>(bounds(), plat::TableView::Style::Plain);
  // The table calls back into this view for its rows, its taps and its scrolling, hence the three
  // roles passed below.
  const auto me = std::dynamic_pointer_cast<ExamListView>(shared_from_this());
  myTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                             std::static_pointer_cast<plat::TableViewDataSource>(me),
                             std::static_pointer_cast<JWTableView_Delegate>(me));
  myTableView_->setAutoRefreshHeader(false, false);
  myTableView_->setBackgroundColor(trainscreens::hexColor(0xEEEEEE));
  setBackgroundColor(trainscreens::hexColor(0xEEEEEE));
  addSubview(myTableView_);

  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, bounds().size});
  emptyView_->setEmptyImg("general_null_icon_elearning", localStringByKey("lk_no_exam"),
                          localStringByKey("lk_no_content"));
  // As a child of the table the notice scrolls along with it.
  myTableView_->addSubview(emptyView_);
  emptyView_->setHidden(!examArr_.empty());
  // Starting point for the scroll hints, so the first one is measured from where the table rests.
  lastPoint_ = myTableView_->contentOffset().y;
}

// The array is replaced before the table reloads, as the row callbacks read it during the reload.
void ExamListView::reloadData(Exams examArr) {
  examArr_ = std::move(examArr);
  if (emptyView_) emptyView_->setHidden(!examArr_.empty());
  if (myTableView_) myTableView_->reloadData();
}

void ExamListView::sayLoadFailed(bool failed) {
  if (!emptyView_) return;
  emptyView_->saysALoadFailed(failed);
  emptyView_->textLab()->setText(localStringByKey(failed ? "ls_exam_list_failed" : "lk_no_exam"));
  emptyView_->subTextLab()->setText(failed ? "" : localStringByKey("lk_no_content"));
  // A failed load with exams still in the list keeps the list in view; the notice shows only when
  // there are no rows.
  emptyView_->setHidden(!examArr_.empty());
}

// Gives null for a row outside the list, so callers check the pointer and not the index.
std::shared_ptr<ExamEntity> ExamListView::examAt(long row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= examArr_.size()) return nullptr;
  return examArr_[static_cast<std::size_t>(row)];
}

long ExamListView::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(examArr_.size());
}

std::optional<double> ExamListView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto exam = examAt(indexPath.row);
  // A cell is made for each height request just to measure with; it is never shown.
  const auto measure = makeExamCell();
  if (!exam || !measure) return kPlainRowHeight;
  // The cell is known only as a plain table cell, so the method is called by its selector name.
  const plat::Value height =
      measure->performSelector("calculateExamListTableViewCellHeight:", plat::Value(),
                               plat::Value(std::static_pointer_cast<plat::Object>(exam)));
  // An answer that is not a number falls back to the plain row height.
  return height.isNumber() ? height.doubleValue() : kPlainRowHeight;
}

plat::TableViewCellPtr ExamListView::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto exam = examAt(indexPath.row);
  // Made anew each time: a cell made by class name carries no reuse identifier.
  if (const auto cell = makeExamCell()) {
    // Without an exam the cell is still returned, only unfilled, because the table needs a cell
    // for each row.
    if (exam)
      cell->performSelector("setExamEntity:", plat::Value(),
                            plat::Value(std::static_pointer_cast<plat::Object>(exam)));
    return cell;
  }
  // Used when the cell class cannot be made: a bare row with the title, or with empty text when
  // the title is null.
  auto plain = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  if (exam) plain->textLabel()->setText(exam->Title().isNull() ? std::string() : exam->Title().stringValue());
  return plain;
}

void ExamListView::willDisplayCell(plat::TableView&, plat::TableViewCell& cell, plat::IndexPath) {
  // The platform's cells have no layout margins; the separator inset is all there is to zero.
  cell.setSeparatorInset({});
}

void ExamListView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  KQPWendel::instance()->triggerEvent(plat::Value(), "wendel_data_analytics_event",
                                      plat::Value::dictionary({{"operate_name", plat::Value("ele_exam_list")},
                                                               {"operate_param", plat::Value("考试列表")}}));
  table.deselectRow(indexPath, true);
  const auto exam = examAt(indexPath.row);
  if (!exam) return;
  std::shared_ptr<plat::ViewController> screen;
  // A missing type counts as 0 and opens the online screen.
  const long long type = exam->ExamType().isNull() ? 0 : exam->ExamType().integerValue();
  if (type == 0) {
    auto online = examScreen<ExamOnlineInfoViewController>(ExamOnlineInfoViewController::kNibName);
    online->setTargetId(trainId);
    online->setUnitId(exam->UnitId());
    online->setExamId(exam->ExamId());
    online->setTargetExamId(exam->TargetExamId());
    screen = online;
  } else if (type == 1) {
    auto offline = examScreen<ExamOfflineInfoViewController>(ExamOfflineInfoViewController::kNibName);
    offline->targetId = trainId;
    offline->unitId = exam->UnitId();
    offline->examId = exam->ExamId();
    offline->targetExamId = exam->TargetExamId();
    screen = offline;
  } else {
    // Types other than 0 and 1 open nothing; the row is merely deselected.
    return;
  }
  // The view does not navigate itself. The delegate is held weakly, and once it is gone the tap
  // has no further effect.
  if (const auto delegate = delegate_.lock()) delegate->goToExam(screen);
}

void ExamListView::scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  const auto delegate = delegate_.lock();
  // lastPoint_ moves only when a hint is due, so short scrolls add up. From 200, an offset of 200
  // + kHintDistance is not yet enough; one point more reports up and becomes the new reference.
  if (y - lastPoint_ > kHintDistance) {
    if (delegate) delegate->examListUp();
    lastPoint_ = y;
  } else if (lastPoint_ - y > kHintDistance) {
    // The mirrored case: the offset has dropped by more than the distance since the last hint.
    if (delegate) delegate->examListDown();
    lastPoint_ = y;
  }
}
