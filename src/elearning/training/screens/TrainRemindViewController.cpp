/*
 * Shows the reminder list and keeps it in step with two models: one fetches the reminders, the
 * other reports a tapped one as read. Board signals drive the set-up: creating the views makes the
 * state model and the table, and loading data makes a new list model and requests its first page.
 * Replies of both models arrive in ApiRoutine, which passes them on by response class. A tap
 * changes nothing locally; the row's dot changes when the reloaded list brings a new status.
 */
#include "elearning/training/screens/TrainRemindViewController.h"

#include <cmath>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/training/screens/TrainRemindCell.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"

const plat::KeyTable& TrainRemindViewController::classKeys() {
  using Screen = TrainRemindViewController;
  // Built once, on the first call, and chained to the base class's table so that inherited keys
  // are still found.
  static const plat::KeyTable table = plat::KeyTable(&plat::KeyValueObject::classKeys())
                                          .add<Screen>(
                                              "targetId", [](const Screen& s) { return s.targetId(); },
                                              [](Screen& s, const plat::Value& v) { s.setTargetId(v); });
  return table;
}

// The models are shared and may outlive the screen, so they must not keep it as an observer.
TrainRemindViewController::~TrainRemindViewController() {
  if (myTrainRemindModel_) myTrainRemindModel_->removeObserver(this);
  if (myRemindStateChangeModel_) myRemindStateChangeModel_->removeObserver(this);
}

void TrainRemindViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      myRemindStateChangeModel_ =
          appfw::Model::modelWithObserver<RemindStateChangeModel>(self<TrainRemindViewController>());
      buildViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      // Each load starts from a fresh list model.
      if (myTrainRemindModel_) myTrainRemindModel_->removeObserver(this);
      myTrainRemindModel_ =
          appfw::Model::modelWithObserver<TrainRemindModel>(self<TrainRemindViewController>());
      JWTableViewDelegate_beginLoadData_Header();
      break;
    case appfw::BoardSignal::FREE_DATAS:
      // The model itself is kept, so the table can still read its rows; just the reports to this
      // screen end.
      if (myTrainRemindModel_) myTrainRemindModel_->removeObserver(this);
      break;
    default:
      break;
  }
}

void TrainRemindViewController::buildViews() {
  view()->setBackgroundColor(plat::Color::whiteColor());
  // Weak, so that the back button's closure doesn't keep the screen alive.
  const std::weak_ptr<TrainRemindViewController> weakSelf = self<TrainRemindViewController>();
  trainscreens::useSystemNavigationBar(*this, kTitle, [weakSelf] {
    if (const auto me = weakSelf.lock()) me->leftButtonPress();
  });
  const double top = trainscreens::navigationBarHeight();
  const plat::Size size = view()->frame().size;
  examTableView_ = std::make_shared<JWTableView>(plat::Rect{{0, top}, {size.width, size.height - top}},
                                                 plat::TableView::Style::Plain);
  examTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  const auto me = self<TrainRemindViewController>();
  // The screen fills all three roles that the table asks for.
  examTableView_->set_delegate(me, me, me);
  examTableView_->setAutoRefreshHeader(true, false);
  view()->addSubview(examTableView_);

  // Lies inside the table and covers its visible size, so the table has to exist first. It stays
  // hidden until a request starts with no reminders loaded or a load brings none.
  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, examTableView_->frame().size});
  emptyView_->setEmptyImg(kEmptyImage, kEmptyText);
  examTableView_->addSubview(emptyView_);
  emptyView_->setHidden(true);
}

void TrainRemindViewController::viewWillAppear(bool animated) {
  setNavigationBarShown(true);
  BaseViewController::viewWillAppear(animated);
  // Shows the bar without animation, in case the previous screen had hidden it.
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

// The table's refresh callbacks use the model without a check, so they call this first. An
// existing model is left as it is.
void TrainRemindViewController::makeListModelIfAbsent() {
  if (!myTrainRemindModel_)
    myTrainRemindModel_ =
        appfw::Model::modelWithObserver<TrainRemindModel>(self<TrainRemindViewController>());
}

void TrainRemindViewController::JWTableViewDelegate_beginLoadData_Header() {
  makeListModelIfAbsent();
  myTrainRemindModel_->getData_Pstart(0, kPageSize);
}

void TrainRemindViewController::JWTableViewDelegate_beginLoadData_Footer() {
  makeListModelIfAbsent();
  // The start value is the number of full pages already loaded, by integer division: 10 reminders
  // give 1, 20 give 2.
  myTrainRemindModel_->getData_Pstart(
      static_cast<long long>(myTrainRemindModel_->contentArray().size()) / kPageSize, kPageSize);
}

void TrainRemindViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // The response class tells whose reply it is. The list model is tried first, and a message that
  // matches neither is ignored.
  if (myTrainRemindModel_ && routine->isResClass(myTrainRemindModel_->entityClassLevel1()))
    trainRemindListApi(message);
  else if (myRemindStateChangeModel_ && routine->isResClass(myRemindStateChangeModel_->entityClassLevel1()))
    remindStateChangeApi(message);
}

// Runs when the request is sent and again when it ends, so emptiness is judged anew from the model
// each time.
void TrainRemindViewController::trainRemindListApi(appfw::Message& message) {
  const bool empty = !myTrainRemindModel_ || myTrainRemindModel_->contentArray().empty();
  if (message.sending()) {
    if (empty && emptyView_) emptyView_->setHidden(false);
    return;
  }
  dismissTips();
  // Ends the table's loading state after a failure too; otherwise it would go on showing a load in
  // progress. The rows and the empty view change just on success.
  if (examTableView_) examTableView_->finishReloadingData();
  if (message.succeed()) {
    if (emptyView_) emptyView_->setHidden(!empty);
    if (examTableView_) examTableView_->reloadData();
  }
}

void TrainRemindViewController::remindStateChangeApi(appfw::Message& message) {
  if (!message.succeed()) return;
  // Sent before the reload is requested, so listeners don't wait for the new list. On failure
  // neither happens and the dot stays.
  plat::NotificationCenter::defaultCenter()->post(kStateChangeNotification);
  JWTableViewDelegate_beginLoadData_Header();
}

void TrainRemindViewController::defaultMsgCenter(long long tag) {
  // Tag 1 acts like the back button; other tags do nothing.
  if (tag == 1) leftButtonPress();
}

void TrainRemindViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

long TrainRemindViewController::numberOfRows(plat::TableView&, long) {
  return myTrainRemindModel_ ? static_cast<long>(myTrainRemindModel_->contentArray().size()) : 0;
}

plat::TableViewCellPtr TrainRemindViewController::cellForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<TrainRemindCell>(
      table.dequeueReusableCell(TrainRemindCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<TrainRemindCell>();
  // Relies on numberOfRows, which reports no rows without a model; at() throws for a row past the
  // end of the list.
  const auto& remind = myTrainRemindModel_->contentArray().at(static_cast<std::size_t>(indexPath.row));
  // fill lays out by the frame's width, so the table's width is set first; a reused cell could
  // still have an old one. fill then sets the height.
  cell->setFrame({{0, 0}, {table.frame().size.width, cell->frame().size.height}});
  // The dot needs an explicit status of 0; a null status counts as read.
  cell->fill(remind->Title(), intervalSinceNow(remind->CreateTime()),
             !remind->Status().isNull() && remind->Status().integerValue() == 0);
  return cell;
}

// Measures with the same width and the same titleHeight as fill, so the row's height and its
// contents agree: a 36-point text gives 85 in both. Without a matching reminder no height is
// given.
std::optional<double> TrainRemindViewController::heightForRow(plat::TableView& table,
                                                              plat::IndexPath indexPath) {
  if (!myTrainRemindModel_) return std::nullopt;
  const auto& list = myTrainRemindModel_->contentArray();
  if (static_cast<std::size_t>(indexPath.row) >= list.size()) return std::nullopt;
  return TrainRemindCell::rowHeight(list[static_cast<std::size_t>(indexPath.row)]->Title(),
                                    table.frame().size.width);
}

void TrainRemindViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  if (!myTrainRemindModel_) return;
  const auto& list = myTrainRemindModel_->contentArray();
  // Ignores a tap on a row that the current list no longer has.
  if (static_cast<std::size_t>(indexPath.row) >= list.size()) return;
  if (!myRemindStateChangeModel_)
    myRemindStateChangeModel_ =
        appfw::Model::modelWithObserver<RemindStateChangeModel>(self<TrainRemindViewController>());
  myRemindStateChangeModel_->changeRemindState(list[static_cast<std::size_t>(indexPath.row)]->Id());
}

// Picks the wording by age: minutes below one hour, hours up to 12 hours, then "today" or the date
// up to 24 hours, and the plain date after that.
std::string TrainRemindViewController::intervalSinceNow(const std::string& createTime) {
  const auto created = RZPubFunction::getDateFromString(createTime, "yyyy-MM-dd HH:mm:ss");
  if (!created) return "";
  const plat::Date now = plat::Date::now();
  const std::string dayText = RZPubFunction::DateGetstrFromNSDate(created, "yyyy-MM-dd");
  const std::string todayText = RZPubFunction::DateGetstrFromNSDate(now, "yyyy-MM-dd");
  const double d = now.secondsSince1970 - created->secondsSince1970;
  if (d < 3600) {
    // Anything under a minute shows as 1, including a creation time ahead of the device's clock,
    // where d is negative. From there on fractions are dropped: 150 seconds give 2.
    const std::string n = d < 60 ? "1" : std::to_string(static_cast<long long>(d / 60));
    return plat::formatText(localStringByKey("ls_question_a_min_ago"), {n});
  }
  // 43200 seconds are 12 hours, and the limit itself still counts: exactly 12 hours shows 12,
  // while 5400 seconds show 1.
  if (d / 43200 <= 1)
    return plat::formatText(localStringByKey("ls_question_a_hours_ago"),
                            {std::to_string(static_cast<long long>(d / 3600))});
  // Within 24 hours the calendar day decides: 13 hours back from 20:00 is 07:00 the same day and
  // shows "today", but from 08:00 it is 19:00 the day before and shows the date.
  if (d / 86400 <= 1) return dayText == todayText ? localStringByKey("ls_question_today") : dayText;
  return dayText;
}
