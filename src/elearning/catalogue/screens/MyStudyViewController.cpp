/*
 * Shows the learner's studies as one table of three sections: the rank figures and the shortcuts
 * are headers over sections without rows, and the third has the status bar as its header and the
 * chosen status's entries as rows. Each status keeps its own model, entries and marks for loaded
 * and current, and setCurrentStatus switches between them, filling a list at its first showing
 * from the cache and then from the server. Answers come back through ApiRoutine, which tells them
 * apart by entity class and mark type, updates the entries or figures and reloads the table.
 * refreshAll marks the lists stale but asks only for the shown one; the others are asked when they
 * are next shown. createViews has to run before the rest, since it makes the models and the table.
 */
#include "elearning/catalogue/screens/MyStudyViewController.h"

#include <algorithm>
#include <cstdio>

#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/catalogue/screens/LearnFinishedTableViewCell.h"
#include "elearning/catalogue/screens/PendingAuditTableViewCell.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

// What differs from one status to the next. titleKey and emptyKey go through text() before they
// are shown, while analyticsLabel is sent as it stands.
struct StatusInfo {
  unsigned long status;
  const char* titleKey;
  const char* analyticsLabel;
  const char* nib;
  const char* reuseIdentifier;
  double rowHeight;
  const char* emptyKey;
};

// The order matters: createViews gives lists_[i] the status of entry i, and statusList finds a
// list by status - kStudying. The four statuses must therefore be consecutive numbers in this
// order, or a model would ask for one status and its answer would land in another's list.
constexpr StatusInfo kStatuses[] = {
    {MyStudyViewController::kStudying, "ls_learning", "学习中", LearningTableViewCell::kNibName,
     LearningTableViewCell::kReuseIdentifier, 163, "ls_no_current_sign_course_yet"},
    {MyStudyViewController::kWaitingReview, "ls_single_wait_provide", "待审核",
     PendingAuditTableViewCell::kNibName, PendingAuditTableViewCell::kApprovalReuseIdentifier, 119,
     "lk_no_content"},
    {MyStudyViewController::kWaitingPayment, "ls_single_wait_pay", "待付款",
     PendingAuditTableViewCell::kNibName, PendingAuditTableViewCell::kPaymentReuseIdentifier, 119,
     "lk_no_content"},
    {MyStudyViewController::kFinished, "ls_single_wait_finished", "已结束",
     LearnFinishedTableViewCell::kNibName, LearnFinishedTableViewCell::kReuseIdentifier, 119,
     "ls_no_current_complete_course_yet"},
};

// Null means a status outside the table. Callers that pass currentStatus_ check for it;
// rebuildStatusBarIfNeeded does not, because it only passes statuses it has just taken from the
// four.
const StatusInfo* infoOf(unsigned long status) {
  for (const auto& info : kStatuses)
    if (info.status == status) return &info;
  return nullptr;
}

const plat::Color kStrip = plat::Color::rgb255(0xF5, 0xF5, 0xF5);
const plat::Color kBlue = plat::Color::rgb255(0x00, 0x93, 0xFA);
// Each height counts in the grey strip or line below its content: 79 is 64 of rank panel and a 15
// strip, 111 is 96 of shortcuts and a 15 strip, and 44 is a 43 high control and a line of 1. The
// views built below use the same numbers, so change them together.
constexpr double kRankHeight = 79;
constexpr double kShortcutsHeight = 111;
constexpr double kStatusBarHeight = 44;

std::string text(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

double hours(const std::string& shown) {
  return catalogue::floatOfText(shown);
}

}  // namespace

// Adds two keys to the inherited table. "myStudyTableView" has no setter and can only be read.
const plat::KeyTable& MyStudyViewController::classKeys() {
  using Screen = MyStudyViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "myStudyTableView", [](const Screen& s) { return plat::Value(s.myStudyTableView_); }, nullptr)
          .add<Screen>(
              "currentStatus",
              [](const Screen& s) { return plat::Value(static_cast<long long>(s.currentStatus_)); },
              [](Screen& s, const plat::Value& v) {
                // Writing the key takes the same way as a tap on the bar, so the list is loaded
                // and the table reloaded; setting the field alone would leave the old rows on the
                // screen.
                s.setCurrentStatus(static_cast<unsigned long>(v.longLongValue()));
              });
  return table;
}

MyStudyViewController::~MyStudyViewController() {
  stopModels();
}

// Detaches the models from this screen. The observers go first, so nothing that cancelling reports
// comes back to ApiRoutine. It may run twice, on the way back and again in the destructor, and it
// passes over models never made, such as delModel_ before the first withdrawal. Afterwards the
// page gets no more answers, so call it only when leaving.
void MyStudyViewController::stopModels() {
  const auto stop = [](const auto& model) {
    if (!model) return;
    model->removeAllObservers();
    model->cancelRequests();
  };
  stop(mainModel_);
  for (auto& list : lists_)
    stop(list.model);
  stop(delModel_);
}

void MyStudyViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    // Only the figures are asked here; the shown list was already asked by setCurrentStatus at the
    // end of createViews.
    case appfw::BoardSignal::LOAD_DATAS:
      if (mainModel_) mainModel_->firstPage();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // Back from a course, an exam or another page: what was done there shows in every list.
      refreshAll();
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      break;
    default:
      break;
  }
}

void MyStudyViewController::createViews() {
  const auto responder = self<appfw::MessageResponder>();
  mainModel_ = appfw::Model::modelWithObserver<MyStudyMainInfoModel>(responder);
  for (std::size_t i = 0; i < 4; ++i) {
    lists_[i].model = appfw::Model::modelWithObserver<MyStudyCourseModel>(responder);
    // The four models share one entity class, so the class name cannot tell their answers apart.
    // The mark type carries the status, and ApiRoutine uses it to find the list an answer belongs
    // to.
    lists_[i].model->setMarkType(kStatuses[i].status);
  }
  // A study report the server settles after the page asked (the player's span as it closes, a
  // record of the offline queue's own run) changes what is being studied and the time: the
  // figures and the shown list ask again.
  const auto me = self<MyStudyViewController>();
  // The callbacks below are held by the notification center and by buttons this screen owns. A
  // strong pointer in them would keep the screen alive after it is popped, so they lock a weak one
  // and do nothing once it is gone.
  const std::weak_ptr<MyStudyViewController> weakSelf = me;
  plat::NotificationCenter::defaultCenter()->addObserver(me, kCourseProcessChange,
                                                         [weakSelf](const plat::Notification&) {
                                                           const auto page = weakSelf.lock();
                                                           // announceProgressChange raises announcing_ around
                                                           // its own post, so the page does not reload for a
                                                           // notice it sent itself. This holds as long as post
                                                           // calls its observers before it returns.
                                                           if (!page || page->announcing_) return;
                                                           page->refreshAll();
                                                         });

  auto back = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  back->setImage(imageFrombundle("faq_bak_normal"), plat::kStateNormal);
  back->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  back->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->leftButtonPress();
      },
      plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));
  setTitle(text("lk_my_study"));
  setLeftPanPopCtrlEnabled(false);

  const auto bounds = view()->bounds();
  myStudyTableView_ = std::make_shared<JWTableView>(bounds, plat::TableView::Style::Plain);
  myStudyTableView_->set_delegate(me, me, me);
  myStudyTableView_->setAutoRefreshHeader(true, true);
  myStudyTableView_->setSeparatorColor(plat::Color::clearColor());
  myStudyTableView_->setBackgroundColor(kStrip);
  view()->addSubview(myStudyTableView_);

  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, {200, 200}});
  const bool tall = plat::Screen::main().bounds().size.height > 480;
  emptyView_->setEmptyImg(tall ? "general_null_icon_elearning" : "", text("lk_no_content"), "");
  emptyView_->setBackgroundColor(plat::Color::clearColor());
  emptyView_->setHidden(true);
  // As a subview of the table the empty view moves with the list when it is pulled, and the
  // pull-down stays usable while there is nothing to show.
  myStudyTableView_->addSubview(emptyView_);

  if (const auto& bar = navigationView()) bar->setHidden(true);
  // The study home that holds the screen draws the way back. Pushed alone over another page, the
  // screen keeps the bar, whose back button is the only way back, and starts below it.
  const auto nav = navigationController();
  if (nav && plat::isPushedOverAnotherPage(*this)) {
    showNavigationBarAnimated(false);
    const double top = nav->navigationBar()->frame().maxY();
    // The table moves down by the bar's lower edge and loses the same height, so its end stays on
    // the screen: with a bar ending at 64 and a view 667 high, it starts at 64 and is 603 high.
    myStudyTableView_->setFrame(
        {{bounds.origin.x, bounds.origin.y + top}, {bounds.size.width, bounds.size.height - top}});
  } else if (nav) {
    nav->setNavigationBarHidden(true, false);
  }

  // Comes last because it fills the list through its model and then reloads the table, both made
  // above. currentStatus_ must start at some value other than kStudying, since setCurrentStatus
  // returns at once for an unchanged status and the first list would never load.
  setCurrentStatus(kStudying);
}

// Maps kStudying to lists_[0] and kFinished to lists_[3]. Both bounds are tested before the
// subtraction, which would wrap to a huge index for an unsigned status below kStudying. Null means
// no such list.
MyStudyViewController::StatusList* MyStudyViewController::statusList(unsigned long status) {
  return status >= kStudying && status <= kFinished ? &lists_[status - kStudying] : nullptr;
}

const MyStudyViewController::StatusList* MyStudyViewController::statusList(unsigned long status) const {
  return status >= kStudying && status <= kFinished ? &lists_[status - kStudying] : nullptr;
}

std::shared_ptr<MyStudyCourseModel> MyStudyViewController::modelOf(unsigned long status) const {
  const auto* list = statusList(status);
  return list ? list->model : nullptr;
}

const MyStudyViewController::EntryList* MyStudyViewController::listOf(unsigned long status) const {
  const auto* list = statusList(status);
  return list ? &list->entries : nullptr;
}

// Gives a reference into the live list, not a copy, so it changes when ApiRoutine refills the
// entries; do not hold it or a row index across a request or an alert. A status without a list
// gives a shared empty one, which spares callers a null check.
const MyStudyViewController::EntryList& MyStudyViewController::shownArray() const {
  static const EntryList none;
  const auto* list = listOf(currentStatus_);
  return list ? *list : none;
}

// Readies a list for showing. The status must have a list, as the result of statusList is used
// unchecked; setCurrentStatus calls this only for a status that infoOf knows.
MyStudyViewController::EntryList& MyStudyViewController::listFor(unsigned long status) {
  auto& list = *statusList(status);
  if (!list.loaded) {
    list.loaded = true;
    if (list.model) {
      // Cached entries are shown while the request runs. They are not mixed with the server's,
      // because ApiRoutine clears the list when the first page arrives.
      list.model->loadCache();
      if (const auto& cached = list.model->learnings())
        list.entries.insert(list.entries.end(), cached->begin(), cached->end());
      askFirstPage(list);
    }
  } else {
    // A list is not current when refreshAll marked it stale, when its last request failed or when
    // its answer is still on the way. In each case showing it asks again, while a current list is
    // shown without a request.
    if (!list.current && list.model) askFirstPage(list);
    updateEmptyView();
  }
  return list.entries;
}

// Clears current until ApiRoutine takes in a first page. If the request fails the mark stays
// cleared, so the next showing tries again. The list must have a model.
void MyStudyViewController::askFirstPage(StatusList& list) {
  list.current = false;
  list.model->firstPage();
}

void MyStudyViewController::refreshAll() {
  if (mainModel_) mainModel_->firstPage();
  for (auto& list : lists_)
    list.current = false;
  // A list not yet loaded is left to listFor, which reads the cache before it asks. With the
  // studying list shown and the finished one loaded earlier, only the studying list is asked now
  // and the finished one when its segment is tapped.
  if (auto* shown = statusList(currentStatus_); shown && shown->loaded && shown->model) askFirstPage(*shown);
}

// Goes by the shown list's entries and its last first-page result, so it has to run after the
// entries have changed. Entries on the screen always hide the empty view, even when the latest
// request failed.
void MyStudyViewController::updateEmptyView() {
  if (!emptyView_ || !myStudyTableView_) return;
  const auto* info = infoOf(currentStatus_);
  if (!shownArray().empty() || !info) {
    emptyView_->setHidden(true);
    return;
  }
  // A list whose first page failed has not loaded: it says so, not that there is nothing.
  const auto* shown = statusList(currentStatus_);
  const bool failed = shown && shown->model && shown->model->firstPageLoad().failed();
  emptyView_->textLab()->setText(text(failed ? "ls_learning_list_failed" : "lk_no_content"));
  emptyView_->subTextLab()->setText(failed ? "" : text(info->emptyKey));
  emptyView_->setHidden(false);
  const auto center = myStudyTableView_->center();
  // The shift moves the view clear of the three headers, which take 79 + 111 + 44 = 234 points. In
  // a table 667 high at the top of its parent the center lands at 333.5 + 150 = 483.5, so the 200
  // high view begins at 383.5.
  emptyView_->setCenter({center.x, center.y + 150});
}

// An unchanged status does nothing: no analytics, no request, no reload. The field is set before
// listFor because updateEmptyView, called from there, reads the shown list through it. The reload
// comes after, when cached entries are already in place. An unknown status is stored as well and
// shows no rows.
void MyStudyViewController::setCurrentStatus(unsigned long status) {
  if (status == currentStatus_) return;
  currentStatus_ = status;
  if (const auto* info = infoOf(status)) {
    catalogue::sendAnalytics("ele_my_tab", info->analyticsLabel);
    listFor(status);
  }
  if (myStudyTableView_) myStudyTableView_->reloadData();
}

long MyStudyViewController::numberOfSections(plat::TableView&) {
  return 3;
}

long MyStudyViewController::numberOfRows(plat::TableView&, long section) {
  return section == 2 ? static_cast<long>(shownArray().size()) : 0;
}

std::optional<double> MyStudyViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  const auto* info = infoOf(currentStatus_);
  // The 44 is only a fallback for a status without an entry in kStatuses, for which numberOfRows
  // gives 0 anyway.
  return info ? info->rowHeight : 44;
}

std::optional<double> MyStudyViewController::heightForHeader(plat::TableView&, long section) {
  switch (section) {
    case 0:
      return kRankHeight;
    case 1:
      return kShortcutsHeight;
    default:
      return kStatusBarHeight;
  }
}

// The rank view is made once and kept, and the shortcuts are made anew on each call. The status
// bar is compared with the latest counts on each call, so reloading the table is enough to make a
// segment appear or go.
plat::ViewPtr MyStudyViewController::viewForHeader(plat::TableView&, long section) {
  if (section == 0) {
    if (!rankView_) createRankView();
    return rankView_;
  }
  if (section == 1) return shortcutsView();
  rebuildStatusBarIfNeeded();
  return seg_;
}

void MyStudyViewController::createRankView() {
  const double width = this->width();
  rankView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kRankHeight}});
  rankView_->setBackgroundColor(plat::Color::whiteColor());
  rankLabel_ =
      catalogue::addRowLabel(rankView_, {{22.5, 16}, {width - 100, 15}}, 14, plat::Color::blackColor());
  rankLabel_->setText(plat::formatText(text("ls_rank_my_rank_in_total_a"), {"-"}));
  detailRankLabel_ = catalogue::addRowLabel(rankView_, {{22.5, 33}, {width - 100, 22}}, 12,
                                            plat::Color::rgb255(0x87, 0x87, 0x87));

  auto button = std::make_shared<plat::Button>(plat::Rect{{width - 80, 0}, {60, 60}});
  button->setTitle(text("ls_rank_learderboard"), plat::kStateNormal);
  button->setTitleColor(plat::Color::blackColor(), plat::kStateNormal);
  button->titleLabel()->setFont(plat::Font::systemFont(14));
  button->setTitleEdgeInsets({25, 0, 0, 0});
  auto icon = std::make_shared<plat::ImageView>(plat::Rect{{(60 - 15) / 2.0, 15}, {15, 15}});
  icon->setImage(imageFrombundle("Elearning_introduce_icon_list"));
  button->addSubview(icon);
  const std::weak_ptr<MyStudyViewController> weakSelf = self<MyStudyViewController>();
  button->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->showRankButtonClick();
      },
      plat::kTouchUpInside);
  rankView_->addSubview(button);
  catalogue::addRowView(rankView_, {{0, 64}, {width, 15}})->setBackgroundColor(kStrip);
  // The figures may have arrived before this header was first asked for, when setRankTexts had no
  // labels to write to and returned. This call fills them in; without figures the rank keeps its
  // "-".
  setRankTexts();
}

plat::ViewPtr MyStudyViewController::shortcutsView() const {
  const double width = const_cast<MyStudyViewController*>(this)->width();
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kShortcutsHeight}});
  auto panel = catalogue::addRowView(header, {{0, 0}, {width, 96}});
  panel->setBackgroundColor(plat::Color::whiteColor());
  catalogue::addRowView(header, {{0, 96}, {width, 15}})->setBackgroundColor(kStrip);

  struct Item {
    const char* image;
    const char* key;
    void (MyStudyViewController::*action)();
  };
  static constexpr Item kItems[] = {
      {"elearning_mystudy_icon_faq", "lk_my_FAQ_single", &MyStudyViewController::myQAClick},
      {"chat_system_icon_notice", "ls_mylearning_message_bu", &MyStudyViewController::myNoteClick},
      {"elearning_mystudy_icon_down", "lk_my_download_single", &MyStudyViewController::myDownloadClick},
  };
  // Cuts the item width to whole points: a width of 320 gives 106 rather than 106.67, and the
  // three items cover 318, leaving 2 points free at the right.
  const double item = static_cast<double>(static_cast<long>(width / 3));
  const std::weak_ptr<MyStudyViewController> weakSelf = std::static_pointer_cast<MyStudyViewController>(
      const_cast<MyStudyViewController*>(this)->shared_from_this());
  for (int i = 0; i < 3; ++i) {
    const auto action = kItems[i].action;
    const auto onTap = [weakSelf, action](plat::Control&) {
      if (const auto s = weakSelf.lock()) ((*s).*action)();
    };
    // The whole item takes the tap, its word under the icon as well as the icon.
    auto area = std::make_shared<plat::Button>(plat::Rect{{i * item, 0}, {item, 96}});
    area->addTarget(onTap, plat::kTouchUpInside);
    panel->addSubview(area);
    // Centers the 50 wide icon in its item: with items 106 wide the second one sits at 106 + 28 =
    // 134. It lies over the area button and takes the taps that fall on it, so it needs the same
    // action.
    auto button = std::make_shared<plat::Button>(plat::Rect{{i * item + (item - 50) / 2, 15}, {50, 50}});
    button->setImage(imageFrombundle(kItems[i].image), plat::kStateNormal);
    button->addTarget(onTap, plat::kTouchUpInside);
    panel->addSubview(button);
    auto label = catalogue::addRowLabel(panel, {{i * item, 73}, {item, 15}}, 12, plat::Color::blackColor());
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setText(text(kItems[i].key));
  }
  return header;
}

// Studying and finished are always offered, the two waiting statuses only while their count is
// above zero. With "2" to check and "0" to pay, the bar has three segments: studying, review and
// finished.
void MyStudyViewController::rebuildStatusBarIfNeeded() {
  std::vector<unsigned long> statuses{kStudying};
  if (mainModel_ && catalogue::intOfText(mainModel_->checking_count().value_or("")) > 0)
    statuses.push_back(kWaitingReview);
  if (mainModel_ && catalogue::intOfText(mainModel_->to_pay_count().value_or("")) > 0)
    statuses.push_back(kWaitingPayment);
  statuses.push_back(kFinished);
  std::vector<std::string> titles;
  for (const auto status : statuses)
    titles.push_back(text(infoOf(status)->titleKey));

  // The statuses are always gathered in the same order, so an equal number of titles, each found
  // among the old ones, means the same bar, provided no two titles read alike. The old control
  // then stays, and with it its selection.
  const bool same = seg_ && titles.size() == segTitles_.size() &&
                    std::all_of(titles.begin(), titles.end(), [&](const std::string& title) {
                      return std::find(segTitles_.begin(), segTitles_.end(), title) != segTitles_.end();
                    });
  if (same) {
    segStatuses_ = statuses;
    return;
  }
  segTitles_ = titles;
  segStatuses_ = statuses;
  const double width = this->width();
  seg_ = std::make_shared<plat::SegmentedControl>(titles, plat::Rect{{0, 0}, {width, kStatusBarHeight - 1}});
  seg_->setBackgroundColor(plat::Color::whiteColor());
  seg_->setTitleTextAttributes({plat::Font::systemFont(14), plat::Color::blackColor()}, plat::kStateNormal);
  seg_->setTitleTextAttributes({plat::Font::systemFont(14), kBlue}, plat::kStateSelected);
  seg_->setSelectionIndicatorColor(kBlue);
  seg_->setSelectionIndicatorHeight(2);
  auto line = std::make_shared<plat::View>(plat::Rect{{0, kStatusBarHeight}, {width, 1}});
  line->setBackgroundColor(kStrip);
  seg_->addSubview(line);
  // A new bar selects the list shown, not its first segment, so that a bar rebuilt while a later
  // list is shown does not claim the first one; a list no longer offered falls back to the first.
  const auto shown = std::find(statuses.begin(), statuses.end(), currentStatus_);
  // Set before the target is added, so that choosing the segment here cannot come back through
  // segmentChanged.
  seg_->setSelectedSegmentIndex(shown == statuses.end() ? 0 : static_cast<long>(shown - statuses.begin()));
  // If the payment list is shown and its count falls to zero, the page moves to the studying list.
  // setCurrentStatus reloads the table, which can lead back into this method; seg_, segTitles_ and
  // segStatuses_ are already set by then, so the second pass finds the bar unchanged and stops.
  if (shown == statuses.end() && infoOf(currentStatus_)) setCurrentStatus(statuses.front());
  const std::weak_ptr<MyStudyViewController> weakSelf = self<MyStudyViewController>();
  seg_->addTarget(
      [weakSelf](plat::Control& control) {
        if (const auto s = weakSelf.lock()) s->segmentChanged(control);
      },
      plat::kValueChanged);
}

// A segment's position is not its status, so it is looked up in segStatuses_: index 1 is the
// finished list when no waiting status is offered, but the review list when there is something to
// check.
void MyStudyViewController::segmentChanged(plat::Control&) {
  const long index = seg_ ? seg_->selectedSegmentIndex() : -1;
  if (index < 0 || static_cast<std::size_t>(index) >= segStatuses_.size()) return;
  setCurrentStatus(segStatuses_[index]);
}

plat::TableViewCellPtr MyStudyViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto& entries = shownArray();
  const auto* info = infoOf(currentStatus_);
  // A row that no longer fits the list gets a blank cell, since the table must be given one in any
  // case.
  if (!info || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= entries.size())
    return std::make_shared<plat::TableViewCell>();
  const auto& entry = entries[indexPath.row];
  const bool last = static_cast<std::size_t>(indexPath.row) + 1 == entries.size();
  auto reused = table.dequeueReusableCell(info->reuseIdentifier);
  if (currentStatus_ == kStudying) {
    // Nothing to reuse, or a cell of another class, both give null here, and a new cell is made.
    auto cell = std::dynamic_pointer_cast<LearningTableViewCell>(reused);
    if (!cell) cell = LearningTableViewCell::cellWithReuseIdentifier(info->reuseIdentifier);
    if (!cell) return std::make_shared<plat::TableViewCell>();
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    // Set for each row, not just the last: a reused cell keeps the state of its former row and
    // could otherwise lack its separator in the middle of the list.
    if (const auto separator = cell->seperationView()) separator->setHidden(last);
    cell->setDelegate(self<MyStudyViewController>());
    cell->setInfo(entry);
    return cell;
  }
  if (currentStatus_ == kFinished) {
    auto cell = std::dynamic_pointer_cast<LearnFinishedTableViewCell>(reused);
    if (!cell) cell = LearnFinishedTableViewCell::cellWithReuseIdentifier(info->reuseIdentifier);
    if (!cell) return std::make_shared<plat::TableViewCell>();
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    if (const auto separator = cell->seperationView()) separator->setHidden(last);
    cell->setInfo(entry);
    return cell;
  }
  // Both waiting statuses use this cell class, but under separate reuse identifiers, so a cell
  // made for one is not handed out for the other.
  auto cell = std::dynamic_pointer_cast<PendingAuditTableViewCell>(reused);
  if (!cell) cell = PendingAuditTableViewCell::cellWithReuseIdentifier(info->reuseIdentifier);
  if (!cell) return std::make_shared<plat::TableViewCell>();
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  if (const auto separator = cell->seperationView()) separator->setHidden(last);
  cell->setInfo(entry);
  return cell;
}

void MyStudyViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto& entries = shownArray();
  if (indexPath.section == 2 && indexPath.row >= 0 &&
      static_cast<std::size_t>(indexPath.row) < entries.size())
    goToCoursePage(entries[indexPath.row]);
  table.deselectRow(indexPath, true);
}

// Only an enrolment still waiting for review or payment can be withdrawn, and only for a train,
// because the request behind it is deleteTrainById. The section is not checked, as only the third
// one has rows.
bool MyStudyViewController::canEditRow(plat::TableView&, plat::IndexPath indexPath) {
  if (currentStatus_ != kWaitingReview && currentStatus_ != kWaitingPayment) return false;
  const auto& entries = shownArray();
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= entries.size()) return false;
  return entries[indexPath.row]->channel() == "train";
}

std::string MyStudyViewController::titleForDeleteConfirmation(plat::TableView&, plat::IndexPath) {
  return text("ls_mylearning_cancel_enroll");
}

void MyStudyViewController::commitEditingStyle(plat::TableView& table,
                                               plat::TableViewCell::EditingStyle style,
                                               plat::IndexPath indexPath) {
  if (style != plat::TableViewCell::EditingStyle::Delete || !canEditRow(table, indexPath)) return;
  // The alert is answered later, when the list may have been refilled or another one shown, so the
  // entry itself and its status are kept rather than the row number.
  lastDeleteModel_ = shownArray()[indexPath.row];
  withdrawStatus_ = currentStatus_;
  auto alert =
      std::make_shared<plat::AlertView>("", text("ls_mylearning_cancel_enroll"), "",
                                        std::vector<std::string>{text("lk_confirm"), text("lk_cancel")});
  alert->setDelegate(self<MyStudyViewController>());
  alert->show();
}

// Closes the row's delete button whatever the answer. Index 0 is the confirm button, first in the
// alert's list; another answer drops the remembered entry.
void MyStudyViewController::didDismissWithButtonIndex(plat::AlertView&, long index) {
  if (myStudyTableView_) myStudyTableView_->setEditing(false, true);
  if (index != 0 || !lastDeleteModel_) {
    lastDeleteModel_.reset();
    return;
  }
  if (!delModel_)
    delModel_ = appfw::Model::modelWithObserver<DeleteTrainModel>(self<appfw::MessageResponder>());
  // On true, lastDeleteModel_ must stay set until ApiRoutine receives the answer, because it names
  // the entry to remove. On false the user is told at once and the entry is dropped here.
  if (!delModel_->deleteTrainById(lastDeleteModel_->id().stringValue())) {
    presentFailureTips(text("ls_submit_failed"));
    lastDeleteModel_.reset();
  }
}

void MyStudyViewController::scrollViewDidEndDragging(plat::ScrollView&, bool) {
  // The list is not held back by a pull-down; its answer still arrives and is shown.
  if (myStudyTableView_ && myStudyTableView_->header() && myStudyTableView_->header()->isRefreshing())
    myStudyTableView_->finishReloadingData();
}

void MyStudyViewController::JWTableViewDelegate_beginLoadData_Header() {
  // A pull asks the figures too, so the header and the lists agree, and the other lists again
  // when next shown.
  if (auto* list = statusList(currentStatus_); list && list->model) {
    refreshAll();
    return;
  }
  // With no list to ask, no answer will come to end the pull, so it is ended here.
  if (myStudyTableView_) myStudyTableView_->finishReloadingData();
}

void MyStudyViewController::JWTableViewDelegate_beginLoadData_Footer() {
  const auto model = modelOf(currentStatus_);
  if (!model) {
    if (myStudyTableView_) myStudyTableView_->finishReloadingData();
    return;
  }
  const auto& entries = shownArray();
  // An empty list has no last entry to continue from, so it asks for the first page instead.
  if (entries.empty()) {
    askFirstPage(*statusList(currentStatus_));
    return;
  }
  const auto& lastEntry = entries.back();
  // The last entry's id and channel mark where the next page begins. ApiRoutine adds that page
  // behind the entries already there.
  model->getData(lastEntry->id().longLongValue(), lastEntry->channel());
}

// Takes the answers of the figures, the four lists and the withdrawal. Each path for a failed or
// succeeded message ends the table's refresh, or the pull-down would go on spinning; messages in
// other states are passed over.
void MyStudyViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (message.failed()) {
    if (myStudyTableView_) myStudyTableView_->finishReloadingData();
    // The entry was not taken out of its list when the request was sent, so after a failed
    // withdrawal it is enough to forget it.
    if (delModel_ && routine->resClassName() == delModel_->entityClassLevel1()) lastDeleteModel_.reset();
    if (mainModel_ && routine->resClassName() == mainModel_->entityClassLevel1()) setRankTexts();
    updateEmptyView();
    return;
  }
  if (!message.succeed()) return;
  if (mainModel_ && routine->resClassName() == mainModel_->entityClassLevel1()) {
    setRankTexts();
    if (myStudyTableView_) {
      // The review and payment counts came with the figures, and the reload is what makes
      // viewForHeader compare the status bar with them.
      myStudyTableView_->reloadData();
      myStudyTableView_->finishReloadingData();
    }
    return;
  }
  if (delModel_ && routine->resClassName() == delModel_->entityClassLevel1()) {
    // The withdrawal belongs to the list it was made from, even when another is shown by now.
    if (auto* list = statusList(withdrawStatus_);
        list && (withdrawStatus_ == kWaitingReview || withdrawStatus_ == kWaitingPayment)) {
      // Compares pointers, not ids. If the list was refilled since the alert, the old entry is not
      // found and nothing is erased; the first page asked below then brings the server's state.
      std::erase(list->entries, lastDeleteModel_);
      if (myStudyTableView_) myStudyTableView_->reloadData();
      askFirstPage(*list);
    }
    // There is no return here: the steps below still have to show the empty view if the last entry
    // was withdrawn, and end the refresh.
    lastDeleteModel_.reset();
  }
  if (auto* list = statusList(static_cast<unsigned long>(routine->markType()));
      list && routine->resClassName() == list->model->entityClassLevel1()) {
    if (const auto& learnings = list->model->learnings()) {
      // A lastId of -1 marks a first page, which replaces the list; a later page is added. With 20
      // entries shown, a first page of 10 leaves 10, and the next page of 10 makes 20 again.
      // Clearing only now keeps the old entries on the screen while the request runs.
      if (list->model->lastId() == -1) {
        list->entries.clear();
        list->current = true;
      }
      list->entries.insert(list->entries.end(), learnings->begin(), learnings->end());
      if (myStudyTableView_) myStudyTableView_->reloadData();
    }
  }
  updateEmptyView();
  if (myStudyTableView_) myStudyTableView_->finishReloadingData();
}

// Writes the figures into the rank header. It can be called before the header exists and then does
// nothing, as createRankView calls it again.
void MyStudyViewController::setRankTexts() {
  const auto mine = mainModel_ ? mainModel_->mine() : nullptr;
  if (!rankLabel_ || !detailRankLabel_) return;
  if (!mine) {
    // Figures that could not load say so, as the lists under them do; a rank never had reads "-".
    if (mainModel_ && mainModel_->firstPageLoad().failed())
      detailRankLabel_->setText(text("ls_rank_summary_failed"));
    return;
  }
  rankLabel_->setText(plat::formatText(text("ls_rank_my_rank_in_total_a"), {mine->rank_position()}));
  std::string detail = plat::formatText(text("ls_rank_total_a_day"), {mine->days()});
  if (mine->value_type() == "minute") {
    const int minutes = catalogue::intOfText(mine->value());
    // Above 9999 minutes the time is given in whole hours, rounded down: 9999 is shown as minutes,
    // 10000 as 166 hours.
    detail += minutes > 9999 ? plat::formatText(text("ls_rank_total_hours"), {std::to_string(minutes / 60)})
                             : plat::formatText(text("ls_rank_total_minutes"), {mine->value()});
  } else {
    detail += plat::formatText(text("ls_rank_total_periods"),
                               {ZUQFigures::hours(catalogue::floatOfText(mine->value()))});
  }
  detail += plat::formatText(text("ls_rank_total_finished_a_course"), {mine->course_count_finished()});
  detailRankLabel_->setText(detail);
}

// Builds the course home for an entry, which must not be null. A null result, when the screen
// cannot be made, is passed over by push.
std::shared_ptr<plat::ViewController> MyStudyViewController::courseHome(const Entry& e, bool continuePlay) {
  ZUQScreenFactory::Properties properties;
  const auto course = e->last_learn_course();
  const auto resource = course ? course->last_learn_resource() : nullptr;
  if (resource) {
    properties.emplace_back(
        "lastResource",
        plat::Value(appfw::ActiveObject::fromDictionaryAs<LastResourceEntity>(
            plat::Value::dictionary({{"id", resource->id()}, {"title", plat::Value(resource->title())}}))));
  }
  if (continuePlay) properties.emplace_back("isContinuePlay", plat::Value(true));
  const auto channel = e->channel();
  const double userHour = hours(e->user_hour());
  const double passHour = hours(e->pass_hour());
  // An entry of a train or job is not a course itself: the course is the one last learned in it,
  // and the entry is its target. A job with id 7 and last course 31 gives courseId 31, targetId 7
  // and parentType 3. In the other branch the entry is the course, so an "other" entry with id 31
  // gives courseId 31, targetId 2 and parentType 1.
  if (continuePlay && course && (channel == "train" || channel == "job")) {
    properties.emplace_back(
        "entity", catalogue::courseEntityValue(course->id(), course->title(), "", userHour, passHour));
    if (channel == "train") {
      properties.emplace_back("parentType", plat::Value(2));
      properties.emplace_back("jobResponse",
                              plat::Value(appfw::ActiveObject::fromDictionaryAs<JobResponse>(
                                  plat::Value::dictionary({{"title", plat::Value(e->title())}}))));
    } else {
      properties.emplace_back("parentType", plat::Value(3));
      properties.emplace_back("jobTitle", plat::Value(e->title()));
    }
    properties.emplace_back("courseId", plat::Value(course->id().longLongValue()));
    properties.emplace_back("targetId", plat::Value(e->id().longLongValue()));
  } else {
    properties.emplace_back(
        "entity", catalogue::courseEntityValue(plat::Value(), e->title(), e->logo_url(), userHour, passHour));
    if (channel == "other") properties.emplace_back("parentType", plat::Value(1));
    properties.emplace_back("courseId", plat::Value(e->id().longLongValue()));
    properties.emplace_back("targetId", plat::Value(2));
  }
  return ZUQScreenFactory::screenNamed("CourseMainViewController", properties);
}

// An "other" entry opens as a course, a train or job opens its own info page, and an unknown
// channel opens nothing.
void MyStudyViewController::goToCoursePage(const Entry& e) {
  if (!e) return;
  const auto channel = e->channel();
  if (channel == "other") {
    // The screen is made before the notice is posted, so that it already exists to hear it, and is
    // pushed last. continueButtonClick keeps the same order.
    const auto home = courseHome(e, false);
    announceProgressChange();
    push(home);
  } else if (channel == "train") {
    push(ZUQScreenFactory::screenNamed(
        "TrainInfoViewController",
        {{"parentType", plat::Value(2)}, {"trainId", plat::Value(e->id().stringValue())}}));
  } else if (channel == "job") {
    push(ZUQScreenFactory::screenNamed("JobInfoViewController",
                                       {{"jobId", plat::Value(e->id().stringValue())}}));
  }
}

void MyStudyViewController::continueButtonClick(const Entry& e) {
  catalogue::sendAnalytics("ele_my_course", "继续");
  const auto& studying = lists_[0].entries;
  // Compares pointers, so a cell still holding an entry from before the list was refilled does
  // nothing.
  if (!e || std::find(studying.begin(), studying.end(), e) == studying.end()) return;
  const auto course = e->last_learn_course();
  // Without a last course and resource there is no place to continue from, so the tap acts like
  // one on the row.
  if (!course || !course->last_learn_resource()) {
    goToCoursePage(e);
    return;
  }
  const auto home = courseHome(e, true);
  announceProgressChange();
  push(home);
}

void MyStudyViewController::announceProgressChange() {
  // Told to the screens being opened; nothing changed for this page's own figures.
  announcing_ = true;
  plat::NotificationCenter::defaultCenter()->post(kCourseProcessChange);
  announcing_ = false;
}

// Inside another screen this one may have no navigation controller of its own, so the parents are
// searched upwards and the first one found is used. A null screen is ignored, which lets callers
// pass on the factory's result unchecked.
void MyStudyViewController::push(const std::shared_ptr<plat::ViewController>& screen) {
  if (!screen) return;
  for (plat::ViewController* controller = this; controller; controller = controller->parentViewController()) {
    if (const auto nav = controller->navigationController()) {
      nav->pushViewController(screen, true);
      return;
    }
  }
}

// Finds the study home through the views: a controller's view has that controller as its next
// responder, so climbing the superviews meets each one that holds this page. Checking isViewLoaded
// first keeps the search from loading the view. Null means the page is not inside the study home.
std::shared_ptr<plat::ViewController> MyStudyViewController::getSuperViewController() const {
  for (auto view = isViewLoaded() ? const_cast<MyStudyViewController*>(this)->view()->superview() : nullptr;
       view; view = view->superview()) {
    if (const auto owner = std::dynamic_pointer_cast<plat::ViewController>(view->nextResponder());
        owner && owner->className() == "ZUQStudyVC")
      return owner;
  }
  return nullptr;
}

void MyStudyViewController::pushOnStudyHome(const std::shared_ptr<plat::ViewController>& screen) {
  const auto home = getSuperViewController();
  const auto nav = home ? home->navigationController() : nullptr;
  if (nav && screen) nav->pushViewController(screen, true);
}

void MyStudyViewController::myQAClick() {
  catalogue::sendAnalytics("ele_my_func", "答疑");
  // Leaves before the study target is touched, since without the study home the questions could
  // not be pushed.
  if (!getSuperViewController()) return;
  const auto questions = ZUQScreenFactory::screenNamed("QACtrl", {});
  if (!questions) return;
  // The questions are those of the study target. A learner who chose no train has one here all
  // the same: the train he studies first in these lists, so that his questions in it are found;
  // his chosen train stays as it was.
  const auto common = CommonData::sharedInstance();
  if (common->getChosenTargetId().isNull()) {
    // Looks in the studying list, then the finished one, then the main model's learnings. A list
    // not shown yet has no entries, so the finished one is often still empty here and the main
    // model's learnings fill the gap. Enrolments in the two waiting lists are not considered.
    const auto studiedTrain = [&]() -> plat::Value {
      for (const auto* list : {&lists_[0].entries, &lists_[3].entries})
        for (const auto& entry : *list)
          if (entry && entry->channel() == "train") return entry->id();
      if (mainModel_ && mainModel_->learnings())
        for (const auto& entry : *mainModel_->learnings())
          if (entry && entry->channel() == "train") return entry->id();
      return {};
    }();
    if (!studiedTrain.isNull()) {
      // The condition outlives this method; a strong pointer in it would keep the questions screen
      // alive after it is closed.
      const std::weak_ptr<plat::ViewController> weakQuestions = questions;
      common->studyTargetWhile(plat::Value(studiedTrain.longLongValue()), [weakQuestions] {
        // Until it is pushed, and while it is on the stack.
        const auto screen = weakQuestions.lock();
        if (!screen) return false;
        const auto navigation = screen->navigationController();
        // The target is set before the push below, so at first the screen has no navigation
        // controller and must count as still in use. Once pushed, it counts only while it is on
        // the stack.
        if (!navigation) return true;
        const auto& stack = navigation->viewControllers();
        return std::find(stack.begin(), stack.end(), screen) != stack.end();
      });
    }
  }
  pushOnStudyHome(questions);
}

void MyStudyViewController::myNoteClick() {
  catalogue::sendAnalytics("ele_my_func", "消息");
  // The learner's messages are the training reminders of his chosen train: they open, with
  // their own empty state; "no messages" is said only where that list cannot open.
  const auto reminders =
      getSuperViewController()
          ? ZUQScreenFactory::screenNamed("TrainRemindViewController",
                                          {{"targetId", CommonData::sharedInstance()->getChosenTargetId()}})
          : nullptr;
  if (reminders)
    pushOnStudyHome(reminders);
  else
    presentMessageTips(text("ls_mylearning_no_message_bu"));
}

void MyStudyViewController::myDownloadClick() {
  catalogue::sendAnalytics("ele_my_func", "下载");
  if (getSuperViewController()) pushOnStudyHome(ZUQScreenFactory::screenNamed("DownloadViewController", {}));
}

void MyStudyViewController::showRankButtonClick() {
  if (getSuperViewController())
    pushOnStudyHome(ZUQScreenFactory::screenNamed("ZUQRankCenterViewController", {}));
}

void MyStudyViewController::leftButtonPress() {
  // Comes first so that no answer reaches the page while it is being popped.
  stopModels();
  const auto nav = navigationController();
  if (!nav) return;
  // Alone, the pages below it are the person's own: back leads to the one it was opened over.
  if (plat::isPushedOverAnotherPage(*this))
    nav->popViewController(true);
  else
    nav->popToRootViewController(true);
}
