/*
 * Shows the train types that EnrollClassModel fetches and announces the chosen one to the rest of
 * the program. A pull on the table sends the request; the answer comes back through ApiRoutine,
 * which sorts the model's list, copies it to classArray_ and reloads the table. The table
 * callbacks read classArray_ and not the model, so rows change only with a successful answer. A
 * tap posts the choice first and closes the screen after a short delay.
 */
#include "elearning/training/screens/EnrollClassViewController.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCloseViewController.h"

using trainscreens::hexColor;

namespace {

// Only a reservation for the label arrays: they grow past 5 when more rows are built.
constexpr std::size_t kLabelCapacity = 5;

}  // namespace

EnrollClassViewController::~EnrollClassViewController() {
  // The model is null when the views were never created. The observer goes first, so whatever
  // cancelling may report no longer reaches an object that is being destroyed.
  if (enrollClassModel_) {
    enrollClassModel_->removeObserver(this);
    enrollClassModel_->cancelRequests();
  }
}

void EnrollClassViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
}

void EnrollClassViewController::buildViews() {
  if (!systemVersionLowerThan("7.0")) {
    setAutomaticallyAdjustsScrollViewInsets(true);
    setEdgesForExtendedLayout(plat::ViewController::kRectEdgeNone);
  }
  // The screen draws its own bar in place of the platform's.
  setNavigationBarShown(false);
  navigationView()->setTitle(std::string(kTitle), std::nullopt);
  navigationView()->setLeftBtnTitle(" ", "nav_back", "nav_back_hover", 1);

  view()->setBackgroundColor(plat::Color::whiteColor());
  const double top = trainscreens::navigationBarHeight();
  const plat::Size screen = plat::Screen::main().bounds().size;
  // The table begins below the screen's own bar and gives up that height, so its lower edge meets
  // the bottom of the screen.
  tableView_ = std::make_shared<JWTableView>(plat::Rect{{0, top}, {screen.width, screen.height - top}},
                                             plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  const auto me = self<EnrollClassViewController>();
  tableView_->set_delegate(me, me, me);
  tableView_->setAutoRefreshHeader(true, true);
  view()->addSubview(tableView_);

  textLabArray_.reserve(kLabelCapacity);
  countLabArray_.reserve(kLabelCapacity);
  // Created without sending a request. The pull callbacks check for null, so a pull that comes
  // before this line does nothing.
  enrollClassModel_ = appfw::Model::modelWithObserver<EnrollClassModel>(me);
}

void EnrollClassViewController::JWTableViewDelegate_beginLoadData_Header() {
  if (enrollClassModel_) enrollClassModel_->getTraintypeList();
}

// There is no paging: a pull at the bottom sends the same request as one at the top, and the
// answer replaces the list instead of adding to it.
void EnrollClassViewController::JWTableViewDelegate_beginLoadData_Footer() {
  if (enrollClassModel_) enrollClassModel_->getTraintypeList();
}

void EnrollClassViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Answers are matched by their entity class; a message for another class is dropped here.
  if (routine && enrollClassModel_ && routine->isResClass(enrollClassModel_->entityClassLevel1()))
    getTraintypeListApiRoutine(message);
}

void EnrollClassViewController::getTraintypeListApiRoutine(appfw::Message& message) {
  if (message.succeed()) {
    // A reference, so the sort reorders the model's own list before it is copied. Counts 2, 5, 0,
    // 5 become 5, 5, 2, 0, with the two fives in the order received, and types without trains end
    // up last.
    auto& list = enrollClassModel_->dataArray();
    // Stable, so that types with equal counts keep the server's order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return a->Count().integerValue() > b->Count().integerValue();
    });
    classArray_ = list;
    tableView_->finishReloadingData();
    tableView_->reloadData();
  } else if (message.failed()) {
    // Rows from an earlier answer stay on screen; only the pull's loading state is ended. Any
    // state other than success or failure passes through untouched.
    presentMessageTips(localStringByKey(trainscreens::kOfflineTipKey));
    tableView_->finishReloadingData();
  }
}

long EnrollClassViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(classArray_.size());
}

std::optional<double> EnrollClassViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr EnrollClassViewController::cellForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  const auto& entry = classArray_.at(static_cast<std::size_t>(indexPath.row));
  const double width = plat::Screen::main().bounds().size.width;
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setFrame({{0, 0}, {width, kRowHeight}});
  cell->setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>(cell->bounds());
  // The same test as in didSelectRow: a type that cannot be chosen gets a grey cell and no
  // highlight when pressed.
  if (entry->Count().integerValue() != 0) {
    selected->setBackgroundColor(hexColor(0xE4E4E4));
  } else {
    selected->setBackgroundColor(plat::Color::clearColor());
    cell->setBackgroundColor(hexColor(0xF1F1F1));
  }
  cell->setSelectedBackgroundView(selected);

  auto title = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {200, kRowHeight}});
  title->setBackgroundColor(plat::Color::clearColor());
  title->setText(entry->Title());
  title->setTextColor(hexColor(0x333333));
  title->setFont(plat::Font::systemFont(17));
  cell->contentView()->addSubview(title);
  textLabArray_.push_back(title);

  if (indexPath.row == 0) table.selectRow(indexPath, true, plat::TableView::ScrollPosition::Top);

  // Placed from the right edge, leaving 35 points for the tick. On a screen 320 wide the label
  // runs from 255 to 285.
  auto count = std::make_shared<plat::Label>(plat::Rect{{width - 18 - 17 - 30, 0}, {30, kRowHeight}});
  count->setText(std::to_string(entry->Count().integerValue()));
  count->setTextAlignment(plat::TextAlignment::Right);
  count->setTextColor(hexColor(0x333333));
  count->setFont(plat::Font::systemFont(17));
  cell->contentView()->addSubview(count);
  countLabArray_.push_back(count);

  auto line = std::make_shared<plat::ImageView>(imageFrombundle("separator.png"));
  line->setFrame({{15, kRowHeight - 0.5}, {width - 15, 0.5}});
  line->setContentMode(plat::ContentMode::ScaleToFill);
  cell->contentView()->addSubview(line);
  return cell;
}

void EnrollClassViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The cast also catches a negative row, which turns into a huge unsigned number and fails the
  // same test.
  if (static_cast<std::size_t>(indexPath.row) >= classArray_.size()) return;
  const auto& entry = classArray_[static_cast<std::size_t>(indexPath.row)];
  if (entry->Count().integerValue() == 0) return;

  // Without a cell for this row there is no tick, but the choice is still posted and the screen
  // still closes.
  if (const auto cell = table.cellForRow(indexPath)) {
    const plat::Image tick = imageFrombundle(kTickImage);
    auto mark = std::make_shared<plat::ImageView>(tick);
    const double width = plat::Screen::main().bounds().size.width;
    // Centred by height: a tick 20 high sits at 12 in the 44 point row.
    mark->setFrame(
        {{width - 10 - tick.width(), (kRowHeight - tick.height()) / 2}, {tick.width(), tick.height()}});
    cell->addSubview(mark);
  }
  plat::Value info = plat::Value::dictionary();
  info.set("Title", entry->Title());
  info.set("TrainTypeId", entry->TrainTypeId());
  info.set("Count", entry->Count());
  plat::NotificationCenter::defaultCenter()->post(kChosenNotification, plat::Value(), info);

  // Held weakly, so the pending step does not keep the screen alive; if it has gone by then,
  // nothing is left to close.
  const std::weak_ptr<EnrollClassViewController> weakSelf = self<EnrollClassViewController>();
  plat::DispatchQueue::main()->after(trainscreens::kRowSelectDelay, [weakSelf] {
    if (const auto me = weakSelf.lock()) qyv_closeViewControllerIfOnStack(*me, true);
  });
}
