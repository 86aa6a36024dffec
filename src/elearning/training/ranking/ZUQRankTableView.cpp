/*
 * Shows one ranking as a paged table under a header with the learner's own place, either for the
 * whole project over a time range or for one training. The owner creates the view, sets timeType
 * or trainId and then calls setRankType, which sends the first request. Pulling the table sends
 * further requests through projModel_, and the answers come back to ApiRoutine. There the first
 * page replaces rankListArray_, later pages extend it, and the header, the table and the empty
 * view are brought up to date. The cells read their rows from rankListArray_, but the value type
 * and the learner's own entry from the model.
 */
#include "elearning/training/ranking/ZUQRankTableView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "appframework/TipCenter.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/training/screens/RankRowCells.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

const plat::Color kBlue = trainscreens::hexColor(0x0093FA);

long long integerOf(const std::string& text) {
  return trainscreens::integerOf(plat::Value(text));
}

// For values that are not minutes: the number is formatted by ZUQFigures::hours and put into the
// localized periods text.
std::string periods(const std::string& number) {
  const std::string format = localStringByKey("ls_rank_total_periods_out");
  return plat::formatText(format, {ZUQFigures::hours(plat::Value(number).doubleValue())});
}

std::shared_ptr<plat::Label> headerLabel() {
  auto label = std::make_shared<plat::Label>();
  label->setFont(plat::Font::systemFont(14));
  label->setTextColor(plat::Color::whiteColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  return label;
}

}  // namespace

// Construction takes two steps because setUp hands out shared_from_this, which does not work until
// a shared_ptr owns the view. A view made without create() has no table, header or model.
std::shared_ptr<ZUQRankTableView> ZUQRankTableView::create(plat::Rect frame) {
  auto view = std::make_shared<ZUQRankTableView>(frame);
  view->setUp();
  return view;
}

// Stops open requests first and then takes the view off the model's observers, so that no answer
// is sent to a view being destroyed.
ZUQRankTableView::~ZUQRankTableView() {
  if (projModel_) {
    projModel_->cancelRequests();
    projModel_->removeObserver(this);
  }
}

void ZUQRankTableView::setUp() {
  const auto me = std::static_pointer_cast<ZUQRankTableView>(shared_from_this());
  rankTableView_ = std::make_shared<JWTableView>(
      plat::Rect{{0, kHeaderHeight}, {bounds().size.width, bounds().size.height - kHeaderHeight}},
      plat::TableView::Style::Plain);
  rankTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                               std::static_pointer_cast<plat::TableViewDataSource>(me),
                               std::static_pointer_cast<JWTableView_Delegate>(me));
  rankTableView_->setAutoRefreshHeader(true, true);
  // The kind and range before any model exists: setting them loads nothing.
  rankType_ = kProjectRanking;
  // 2 stands for "30ds" in rangeOf. An owner that wants another range assigns timeType before it
  // calls setRankType.
  timeType = 2;
  rankListArray_.clear();
  projModel_ = appfw::Model::modelWithObserver<ProjectRankModel>(
      std::static_pointer_cast<appfw::MessageResponder>(me));
  buildHeader();
  addSubview(personInfoView_);
  addSubview(rankTableView_);
}

void ZUQRankTableView::buildHeader() {
  personInfoView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {bounds().size.width, kHeaderHeight}});
  personInfoView_->setBackgroundColor(kBlue);
  // Needed when placeListAndHeader shrinks the header to height 0: the labels keep their own
  // frames and would otherwise show over the first rows.
  personInfoView_->setClipsToBounds(true);
  perIcon_ = std::make_shared<plat::ImageView>(plat::Rect{{10, 8}, {40, 40}});
  // Half of the 40 point side, which makes the picture a circle.
  perIcon_->layer().setCornerRadius(20);
  perIcon_->setClipsToBounds(true);
  personInfoView_->addSubview(perIcon_);
  rankNameLabel_ = headerLabel();
  rankNameLabel_->setText(localStringByKey("ls_rank_ranking_list"));
  studyNameLabel_ = headerLabel();
  studyNameLabel_->setText(localStringByKey("ls_rank_learn"));
  detailNameLabel_ = headerLabel();
  detailNameLabel_->setText(localStringByKey("ls_rank_Surpass"));
  rankLabel_ = headerLabel();
  studyLabel_ = headerLabel();
  detailLabel_ = headerLabel();
  for (const auto& label :
       {rankNameLabel_, studyNameLabel_, detailNameLabel_, rankLabel_, studyLabel_, detailLabel_})
    personInfoView_->addSubview(label);
}

void ZUQRankTableView::layoutSubviews() {
  placeListAndHeader();
  const double width = bounds().size.width;
  // The picture takes the first 56 points and the rest is split evenly, rounded down to whole
  // points. At a width of 360 a project ranking has three columns of 101, at 56, 157 and 258. A
  // training ranking has two of 152, at 56 and 208; the third would start at 360, outside the
  // view, and is hidden below.
  const double c = std::floor((width - 56) / (rankType_ == kProjectRanking ? 3 : 2));
  const std::shared_ptr<plat::Label> captions[] = {rankNameLabel_, studyNameLabel_, detailNameLabel_};
  const std::shared_ptr<plat::Label> values[] = {rankLabel_, studyLabel_, detailLabel_};
  for (int i = 0; i < 3; ++i) {
    captions[i]->setFrame({{56 + c * i, 13}, {c, 15}});
    values[i]->setFrame({{56 + c * i, 35}, {c, 15}});
  }
  detailNameLabel_->setHidden(rankType_ != kProjectRanking);
  detailLabel_->setHidden(rankType_ != kProjectRanking);
}

// A missing entry and a position of 0 or less both mean that the learner is not ranked.
bool ZUQRankTableView::hasOwnPlace() const {
  const auto& mine = projModel_ ? projModel_->mine() : nullptr;
  return mine && trainscreens::integerOf(mine->position()) > 0;
}

// A project ranking keeps its header even for an unranked learner, whose values then show as "-".
// A training ranking without an own place gives the header's room to the table. Called from layout
// and again from fillHeader, since an answer can change whether there is a place.
void ZUQRankTableView::placeListAndHeader() {
  const plat::Size size = bounds().size;
  if (rankType_ == kProjectRanking || hasOwnPlace()) {
    rankTableView_->setFrame({{0, kHeaderHeight}, {size.width, size.height - kHeaderHeight}});
    personInfoView_->setFrame({{0, 0}, {size.width, kHeaderHeight}});
  } else {
    rankTableView_->setFrame({{0, 0}, size});
    personInfoView_->setFrame({{0, 0}, {size.width, 0}});
  }
}

// Gives the range text the request expects, or null for a type it does not know; callers then send
// no request.
const char* ZUQRankTableView::rangeOf(unsigned type) {
  switch (type) {
    case 1:
      return "7ds";
    case 2:
      return "30ds";
    case 4:
      return "all";
    default:
      return nullptr;
  }
}

// Not a plain setter: each call, even with the same type, builds a new empty view and asks for the
// first page again. Whatever the request needs, trainId for a training or timeType for a project,
// must be set before it.
void ZUQRankTableView::setRankType(unsigned type) {
  rankType_ = type;
  // A training ranking is loaded in one piece, so the second flag, which goes with loading further
  // pages, is off for it; ApiRoutine later adjusts it for project rankings.
  rankTableView_->setAutoRefreshHeader(true, type != kTrainRanking);
  if (emptyView_) emptyView_->removeFromSuperview();
  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{(bounds().size.width - 200) / 2, 200}, {200, 200}});
  emptyView_->setEmptyImg(
      "general_null_icon_elearning", "",
      localStringByKey(type == kTrainRanking ? "ls_rank_empty_content" : "ls_no_data_current"));
  emptyView_->setBackgroundColor(plat::Color::clearColor());
  emptyView_->setHidden(true);
  addSubview(emptyView_);
  setNeedsLayout();
  loadFirstPage();
}

void ZUQRankTableView::loadFirstPage() {
  if (!projModel_) return;
  // A training ranking asks for "7ds" whatever timeType says; only project rankings follow it.
  if (rankType_ == kTrainRanking) {
    projModel_->getTrainData("7ds", "0", trainId);
  } else if (const char* range = rangeOf(timeType)) {
    projModel_->getProjectData(range, "0");
  }
}

void ZUQRankTableView::JWTableViewDelegate_beginLoadData_Header() {
  loadFirstPage();
}

// The number of rows held is the offset of the next page: with 20 rows loaded, the request asks
// from "20" on.
void ZUQRankTableView::JWTableViewDelegate_beginLoadData_Footer() {
  if (rankType_ == kTrainRanking) return;
  if (const char* range = rangeOf(timeType))
    projModel_->getProjectData(range, std::to_string(rankListArray_.size()));
}

void ZUQRankTableView::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Lets through only answers of this model's own response class.
  if (!routine || !projModel_ || !routine->isResClass(projModel_->entityClassLevel1())) return;
  if (message.succeed()) {
    fillHeader();
    // The offset tells which page was answered. At 0 the rows are replaced, so a refresh does not
    // double them; at 20 the page is added after the rows already held.
    if (integerOf(projModel_->offset()) == 0) {
      rankListArray_ = projModel_->items();
      // The update time is passed on with a first page only, and only when the listener still
      // exists and the answer carried a time.
      const auto listener = zuqTableViewDelegate.lock();
      if (listener && !projModel_->update_time().empty())
        listener->reBackUpdateTimeByZUQTableView(projModel_->update_time());
    } else {
      const auto& page = projModel_->items();
      rankListArray_.insert(rankListArray_.end(), page.begin(), page.end());
    }
    // Each of the three outcomes, success, failure and cancellation, ends the table's loading
    // state, without which the table would stay in it.
    rankTableView_->finishReloadingData();
    rankTableView_->reloadData();
    sayEmptyState();
    if (emptyView_) emptyView_->setHidden(!rankListArray_.empty());
    // Further pages stay on offer while fewer rows are held than the server counts: 20 of 45 keeps
    // them on, 45 of 45 turns them off.
    if (rankType_ == kProjectRanking)
      rankTableView_->setAutoRefreshHeader(
          true, static_cast<long long>(rankListArray_.size()) < integerOf(projModel_->count()));
  } else if (message.failed()) {
    // A failure leaves the rows already loaded in place; the empty view appears only when there
    // are none.
    sayEmptyState();
    if (emptyView_) emptyView_->setHidden(!rankListArray_.empty());
    rankTableView_->finishReloadingData();
    if (!RZPubFunction::isConnectNetWork())
      appfw::TipCenter::shared().presentMessageTips(localStringByKey("lk_network_failed_try_again"),
                                                    std::static_pointer_cast<plat::View>(shared_from_this()));
  } else if (message.cancelled()) {
    rankTableView_->finishReloadingData();
  }
}

// Sets only the texts and the failed mark; showing or hiding the view is left to ApiRoutine.
void ZUQRankTableView::sayEmptyState() {
  if (!emptyView_ || !projModel_) return;
  // A ranking whose first page failed has not loaded: it says so, not that nobody is ranked; it
  // is asked again when the network returns.
  const bool failed = projModel_->firstPageLoad().failed();
  emptyView_->saysALoadFailed(failed);
  emptyView_->textLab()->setText(failed ? localStringByKey("ls_rank_list_failed") : "");
  emptyView_->subTextLab()->setText(
      failed ? ""
             : localStringByKey(rankType_ == kTrainRanking ? "ls_rank_empty_content" : "ls_no_data_current"));
}

// The header's form of a value, with "-" for nothing learned. Minutes stay minutes up to 10000;
// from 10001 on they become whole hours, rounded down: 10001 / 60 gives 166. Other types are shown
// as periods when above zero.
std::string ZUQRankTableView::ownValueText(const std::string& valueType, const std::string& number) {
  if (valueType == "minute") {
    const long long m = integerOf(number);
    if (m < 10001)
      return plat::formatText(localStringByKey("ls_rank_total_minutes_out"), {m > 0 ? number : "-"});
    return plat::formatText(localStringByKey("ls_rank_total_hours_out"), {std::to_string(m / 60)});
  }
  return plat::Value(number).doubleValue() > 0 ? periods(number) : "-";
}

// The row's form of a value: the same limit of 10000 minutes as in the header, but zero is shown
// as a number, not as "-", and the hours use a text of their own.
std::string ZUQRankTableView::rowValueText(const std::string& valueType, const std::string& number) {
  if (valueType == "minute") {
    const long long m = integerOf(number);
    if (m < 10001) return plat::formatText(localStringByKey("ls_rank_total_minutes_out"), {number});
    return plat::formatText(localStringByKey("ls_rank_total_hours"), {std::to_string(m / 60)});
  }
  return periods(number);
}

std::string ZUQRankTableView::surpassedText(const plat::Value& position, const std::string& count) {
  if (position.isNull()) return "-";
  const double total = plat::Value(count).doubleValue();
  // Without a total there is nobody to surpass.
  if (!(total > 0)) return "-";
  const double place = plat::Value(position.stringValue()).doubleValue();
  // The share of learners placed behind this one. Place 1 of 200 gives 99.5 and shows "99 %";
  // place 199 gives 0.5 and shows "1 %"; place 200 gives "0 %". The clamp keeps a place beyond the
  // total at 0 instead of a negative share.
  const double share = std::clamp((total - place) / total * 100, 0.0, 100.0);
  const long long r = static_cast<long long>(std::floor(share));
  // A share below one percent still shows as 1 %, but the last place surpasses nobody.
  if (r == 0 && share > 0) return "1 %";
  return std::to_string(r) + " %";
}

void ZUQRankTableView::fillHeader() {
  // Done at once rather than on the next layout pass, because the answer just received decides
  // whether a training ranking has a header.
  placeListAndHeader();
  // May be null when the answer holds no entry for the learner; each use below has a substitute
  // for that case.
  const auto& mine = projModel_->mine();
  trainscreens::showAvatar(perIcon_, mine ? mine->user_logo() : plat::Value());
  const long long place = mine ? trainscreens::integerOf(mine->position()) : 0;
  rankLabel_->setText(place > 0 ? mine->position().stringValue() : "-");
  studyLabel_->setText(ownValueText(projModel_->value_type(), mine ? mine->number() : std::string()));
  detailLabel_->setText(surpassedText(mine ? mine->position() : plat::Value(), projModel_->count()));
}

long ZUQRankTableView::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(rankListArray_.size());
}

std::optional<double> ZUQRankTableView::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr ZUQRankTableView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto cell = ZUQRankTableViewCell::dequeue(table);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the list gets the bare cell, so a table that asks with an outdated row count
  // cannot read past the end.
  if (row >= rankListArray_.size()) return cell;
  const auto& learner = *rankListArray_[row];
  static const std::uint32_t kBadges[] = {0xFF5151, 0xD97600, 0xC28300};
  if (const auto badge = cell->rankBackView()) {
    // The check on the row also keeps the index inside the three badge colours. Both cases set
    // colour and radius, since a dequeued cell may still carry the look of another row.
    badge->setBackgroundColor(row < 3 ? trainscreens::hexColor(kBadges[row]) : plat::Color::clearColor());
    badge->layer().setCornerRadius(row < 3 ? 5 : 0);
    badge->setClipsToBounds(true);
  }
  if (const auto rank = cell->rankLabel()) {
    rank->setTextColor(row < 3 ? plat::Color::whiteColor() : kBlue);
    // The number shown is the row's place in the list, not the position sent by the server.
    rank->setText(std::to_string(row + 1));
  }
  if (const auto avatar = cell->userImage()) {
    trainscreens::showAvatar(avatar, learner.user_logo());
    avatar->layer().setCornerRadius(avatar->frame().size.width / 2);
    avatar->setClipsToBounds(true);
  }
  const auto& mine = projModel_->mine();
  // The learner's own row is found by equal position, not by an id, so rows that share that
  // position are all coloured. Null positions are ruled out first, so that two missing ones do not
  // count as equal.
  const bool own = mine && !learner.position().isNull() && !mine->position().isNull() &&
                   trainscreens::integerOf(learner.position()) == trainscreens::integerOf(mine->position());
  if (const auto name = cell->nameLabel()) {
    name->setText(learner.user_name());
    name->setTextColor(own ? kBlue : plat::Color::blackColor());
  }
  if (const auto info = cell->infoLabel())
    info->setText(rowValueText(projModel_->value_type(), learner.number()));
  return cell;
}
