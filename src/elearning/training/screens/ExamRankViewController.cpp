/*
 * Loads an exam's ranking page by page and shows it under a band with the learner's own result.
 * buildViews creates the model and the views and asks for the first page; later pages follow from
 * pulls at the bottom. Answers arrive in ApiRoutine, which updates rankArray_, the band, the empty
 * view and the paging switch together. The table callbacks read rankArray_, while the band and the
 * blue name depend on the model's mine(). trainId and examId must be set before the views are
 * created, since the first request uses them.
 */
#include "elearning/training/screens/ExamRankViewController.h"

#include <cmath>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/RankRowCells.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"

using trainscreens::hexColor;
using trainscreens::integerOf;

namespace {

constexpr std::uint32_t kBlue = 0x0093FA;
// The 64 points above the band plus kBandHeight: 64 + 56 = 120. A change to the band's height has
// to be made here too.
constexpr double kListTop = 120;

std::shared_ptr<plat::Label> bandLabel(const std::shared_ptr<plat::View>& band, double x, double y,
                                       double width) {
  auto label = std::make_shared<plat::Label>(plat::Rect{{x, y}, {width, 15}});
  label->setFont(plat::Font::systemFont(14));
  label->setTextColor(plat::Color::whiteColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  band->addSubview(label);
  return label;
}

std::shared_ptr<plat::Label> headerLabel(const std::shared_ptr<plat::View>& header, plat::Rect frame,
                                         const char* key, plat::TextAlignment alignment) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(plat::Font::systemFont(14));
  label->setText(localStringByKey(key));
  label->setTextAlignment(alignment);
  header->addSubview(label);
  return label;
}

// Gives a circle only for a square view whose frame is already set: 40 wide gets a radius of 20. A
// later resize needs another call.
void makeRound(const std::shared_ptr<plat::View>& view) {
  view->layer().setCornerRadius(view->frame().size.width / 2);
  view->layer().setMasksToBounds(true);
}

}  // namespace

const plat::KeyTable& ExamRankViewController::classKeys() {
  using Screen = ExamRankViewController;
  // Starts from the base class's keys and adds two, built once on first use. Both setters pass the
  // value through idText, so the members hold text whatever kind of value the opener supplies.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "trainId", [](const Screen& s) { return plat::Value(s.trainId); },
              [](Screen& s, const plat::Value& v) { s.trainId = trainscreens::idText(v); })
          .add<Screen>(
              "examId", [](const Screen& s) { return plat::Value(s.examId); },
              [](Screen& s, const plat::Value& v) { s.examId = trainscreens::idText(v); });
  return table;
}

ExamRankViewController::~ExamRankViewController() {
  // The model exists only once the views have been built.
  if (examRankModel_) examRankModel_->removeObserver(this);
}

void ExamRankViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) {
    buildViews();
  } else if (signal == appfw::BoardSignal::WILL_APPEAR) {
    // Repeated on every appearance, because another screen in the same navigation stack may have
    // hidden the bar.
    if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
  }
}

void ExamRankViewController::buildViews() {
  // The bar's button keeps this closure, so it captures the screen weakly; a strong capture could
  // make the screen and its button keep each other alive.
  const std::weak_ptr<ExamRankViewController> weakSelf = self<ExamRankViewController>();
  trainscreens::useSystemNavigationBar(*this, localStringByKey("ls_rank_learderboard"), [weakSelf] {
    if (const auto me = weakSelf.lock()) me->leftButtonPress();
  });
  setLeftPanPopCtrlEnabled(false);
  const auto me = self<ExamRankViewController>();
  if (!examRankModel_) examRankModel_ = appfw::Model::modelWithObserver<ExamRankModel>(me);
  initPersonInfoView();

  const plat::Size size = view()->frame().size;
  // A starting frame only: resizeTableViewAndHeaderView sets the final one before the screen
  // appears and again after each successful answer.
  rankTableView_ = std::make_shared<JWTableView>(
      plat::Rect{{0, kListTop}, {size.width, size.height - kBandHeight}}, plat::TableView::Style::Plain);
  rankTableView_->set_delegate(me, me, me);
  rankTableView_->setAutoRefreshHeader(true, true);
  view()->addSubview(rankTableView_);

  // Offset "0" asks for the first page, and ApiRoutine later takes that offset as the sign to
  // replace the rows.
  examRankModel_->getExamRank(trainId, examId, "0");

  rankEmptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, {200, 200}});
  rankEmptyView_->setEmptyImg("general_not_icon_404", localStringByKey("ls_rank_empty_info_ranklist_empty"),
                              localStringByKey("ls_rank_empty_content"));
  rankEmptyView_->setBackgroundColor(plat::Color::clearColor());
  const plat::Rect list = rankTableView_->frame();
  rankEmptyView_->setFrame({{list.midX() - 100, list.midY() - 100}, {200, 200}});
  view()->addSubview(rankEmptyView_);
  rankEmptyView_->setHidden(true);
}

void ExamRankViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  resizeTableViewAndHeaderView();
}

void ExamRankViewController::initPersonInfoView() {
  if (personInfoView_) return;
  const double width = plat::Screen::main().bounds().size.width;
  personInfoView_ = std::make_shared<plat::View>(
      plat::Rect{{0, trainscreens::navigationBarHeight()}, {width, kBandHeight}});
  personInfoView_->setBackgroundColor(hexColor(kBlue));
  personInfoView_->setClipsToBounds(true);
  perIcon_ = std::make_shared<plat::ImageView>(plat::Rect{{10, (kBandHeight - 40) / 2}, {40, 40}});
  makeRound(perIcon_);
  plat::PictureSources::showPlaceholder(*perIcon_, imageFrombundle(trainscreens::kAvatarPlaceholder));
  personInfoView_->addSubview(perIcon_);

  // What is left beside the avatar is split into three whole-point columns. At width 375, (375 -
  // 56) / 3 = 106.33 is cut to 106, so the columns start at 56, 162 and 268 and one point stays
  // free on the right.
  const double column = std::floor((width - 56) / 3);
  rankNameLabel_ = bandLabel(personInfoView_, 56, 13, column);
  rankLabel_ = bandLabel(personInfoView_, 56, 35, column);
  studyNameLabel_ = bandLabel(personInfoView_, 56 + column, 13, column);
  studyLabel_ = bandLabel(personInfoView_, 56 + column, 35, column);
  detailNameLabel_ = bandLabel(personInfoView_, 56 + 2 * column, 13, column);
  detailLabel_ = bandLabel(personInfoView_, 56 + 2 * column, 35, column);
  rankNameLabel_->setText(localStringByKey("ls_rank_ranking_list"));
  studyNameLabel_->setText(localStringByKey("ls_rank_top_score"));
  detailNameLabel_->setText(localStringByKey("ls_rank_use_time"));
  view()->addSubview(personInfoView_);
}

// Switches between two layouts by whether the learner has a position. With one, the band fills 64
// to 120 and the list starts at 120; without one, the band shrinks to height 0 and the list moves
// up to 64. The band's labels vanish with it only because it clips to its bounds.
void ExamRankViewController::resizeTableViewAndHeaderView() {
  // Appearing can call this before the views exist; there is nothing to lay out then.
  if (!rankTableView_ || !personInfoView_) return;
  const plat::Size screen = plat::Screen::main().bounds().size;
  const auto& mine = examRankModel_ ? examRankModel_->mine() : nullptr;
  if (mine && !mine->position().isNull()) {
    personInfoView_->setFrame({{0, 64}, {screen.width, kBandHeight}});
    rankTableView_->setFrame({{0, kListTop}, {screen.width, screen.height - kListTop}});
  } else {
    personInfoView_->setFrame({{0, 0}, {screen.width, 0}});
    rankTableView_->setFrame({{0, 64}, {screen.width, screen.height - 64}});
  }
}

void ExamRankViewController::fillHeaderData() {
  resizeTableViewAndHeaderView();
  // May be null when the answer has no entry for the learner; each field below then falls back to
  // "-" or the placeholder value.
  const auto& mine = examRankModel_->mine();
  trainscreens::showAvatar(perIcon_, mine ? mine->user_logo() : plat::Value());
  const plat::Value position = mine ? mine->position() : plat::Value();
  rankLabel_->setText(integerOf(position) > 0 ? position.stringValue() : "-");
  const std::string score = mine ? mine->score() : "";
  // A score is shown when it reads as a number of 0 or more.
  double scoreValue = -1;
  // std::stod throws on text that does not start with a number and on values out of range; both
  // end as -1 and show "-". The text itself is shown, not the parsed number, so "85.50" keeps its
  // last zero.
  try {
    if (!score.empty()) scoreValue = std::stod(score);
  } catch (const std::exception&) {
    scoreValue = -1;
  }
  studyLabel_->setText(scoreValue >= 0 ? score : "-");
  detailLabel_->setText(bandTimeText(mine ? mine->cost_second() : ""));
}

// Seconds are not padded and whole minutes drop them: 45 gives 0'45, 60 gives 1', 125 gives 2'5''.
// Zero, negative or missing time gives "-".
std::string ExamRankViewController::rowTimeText(const std::string& costSecond) {
  const long long c = integerOf(plat::Value(costSecond));
  if (c <= 0) return "-";
  if (c < 60) return "0'" + std::to_string(c);
  if (c % 60 == 0) return std::to_string(c / 60) + "'";
  return std::to_string(c / 60) + "'" + std::to_string(c % 60) + "''";
}

// Coarser than the rows: up to and including 60 the seconds are shown as received, above that only
// whole minutes count, so 125 puts 2 into the text and drops the 5 seconds.
std::string ExamRankViewController::bandTimeText(const std::string& costSecond) {
  const long long c = integerOf(plat::Value(costSecond));
  if (c <= 0) return "-";
  if (c <= 60) return "0'" + costSecond;
  return plat::formatText(localStringByKey("ls_rank_total_minutes_out"), {std::to_string(c / 60)});
}

std::string ExamRankViewController::rowScoreText(const std::string& score) {
  return integerOf(plat::Value(score)) < 0 ? "-" : score;
}

void ExamRankViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void ExamRankViewController::JWTableViewDelegate_beginLoadData_Header() {
  examRankModel_->getExamRank(trainId, examId, "0");
}

void ExamRankViewController::JWTableViewDelegate_beginLoadData_Footer() {
  // The number of rows already held is the next offset: with 20 rows loaded, the request starts at
  // 20.
  examRankModel_->getExamRank(trainId, examId, std::to_string(rankArray_.size()));
}

void ExamRankViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (message.succeed()) {
    if (routine->isResClass(examRankModel_->entityClassLevel1())) {
      // Old rows are dropped only now, when the new first page is here, so a refresh never blanks
      // the list while it waits. For any other offset the page is appended: 20 rows plus a page of
      // 20 make 40.
      if (integerOf(plat::Value(examRankModel_->offset())) == 0) rankArray_.clear();
      rankArray_.insert(rankArray_.end(), examRankModel_->items().begin(), examRankModel_->items().end());
      rankTableView_->finishReloadingData();
      rankTableView_->reloadData();
      rankTableView_->finishReloadingData();
    }
    // Outside the class test, so any successful answer refreshes the band, which may also move the
    // table's frame.
    fillHeaderData();
    // The empty state follows the rows: an empty first page shows it.
    sayEmptyState();
    rankEmptyView_->setHidden(!rankArray_.empty());
    // Loading more stays on while fewer rows are held than the count the model reports: 40 of 45
    // keeps it on, 45 of 45 turns it off.
    const bool more =
        static_cast<long long>(rankArray_.size()) < integerOf(plat::Value(examRankModel_->count()));
    rankTableView_->setAutoRefreshHeader(true, more);
  } else if (message.failed()) {
    // Rows loaded earlier are kept; the empty view appears only if there are none.
    sayEmptyState();
    rankEmptyView_->setHidden(!rankArray_.empty());
    rankTableView_->finishReloadingData();
  }
  // Runs after success and failure alike, but not while the request is still being sent.
  if (!message.sending()) trainscreens::tipWhenOffline(*this);
}

// Sets the words only. Showing or hiding the view is left to ApiRoutine, which calls this first so
// that old words never flash up.
void ExamRankViewController::sayEmptyState() {
  // A ranking whose first page failed has not loaded: it says so, not that nobody is ranked; it
  // is asked again when the network returns.
  const bool failed = examRankModel_->firstPageLoad().failed();
  rankEmptyView_->saysALoadFailed(failed);
  rankEmptyView_->textLab()->setText(
      localStringByKey(failed ? "ls_rank_list_failed" : "ls_rank_empty_info_ranklist_empty"));
  rankEmptyView_->subTextLab()->setText(failed ? "" : localStringByKey("ls_rank_empty_content"));
}

long ExamRankViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(rankArray_.size());
}

std::optional<double> ExamRankViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return ZUQRankTableViewCell::kRowHeight;
}

// Without rows the header takes no height, which keeps column titles away from the empty view.
// viewForHeader uses the same condition and clips, so its labels disappear as well.
std::optional<double> ExamRankViewController::heightForHeader(plat::TableView&, long) {
  return rankArray_.empty() ? 0 : kHeaderHeight;
}

plat::ViewPtr ExamRankViewController::viewForHeader(plat::TableView& table, long) {
  const double width = table.frame().size.width;
  auto header =
      std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, rankArray_.empty() ? 0 : kHeaderHeight}});
  header->setBackgroundColor(plat::Color::whiteColor());
  header->setClipsToBounds(true);
  headerLabel(header, {{0, 10}, {60, 16}}, "ls_rank_rank", plat::TextAlignment::Right);
  // The columns are worked out from the right edge inwards, each from the one before. At width 320
  // the time starts at 259, the score at 259 - 81 = 178, and the name gets what remains after the
  // rank, 178 - 60 = 118.
  const plat::Rect time{{width - 61, 10}, {50, 16}};
  headerLabel(header, time, "ls_rank_use_time", plat::TextAlignment::Center);
  const plat::Rect score{{time.origin.x - 31 - 50, 10}, {50, 16}};
  headerLabel(header, score, "ls_rank_user_score", plat::TextAlignment::Right);
  headerLabel(header, {{60, 10}, {score.origin.x - 60, 16}}, "ls_rank_user_name",
              plat::TextAlignment::Center);
  // Fills the last point of the 42 point header.
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 41}, {width, 1}});
  line->setBackgroundColor(hexColor(0xF5F5F5));
  header->addSubview(line);
  return header;
}

plat::TableViewCellPtr ExamRankViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The cell may have served another row, so every colour and text below is set on both branches;
  // leaving one out would let an old badge or a blue name show on the wrong learner.
  auto cell = dequeueExamRankCell(table);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  const auto& item = rankArray_.at(row);

  static const std::uint32_t kBadges[] = {0xFF5151, 0xD97600, 0xC28300};
  // The place in the list counted from 1, not the position sent with the item.
  cell->rankLabel()->setText(std::to_string(row + 1));
  if (row < 3) {
    cell->rankBackView()->setBackgroundColor(hexColor(kBadges[row]));
    cell->rankBackView()->layer().setCornerRadius(5);
    cell->rankBackView()->layer().setMasksToBounds(true);
    cell->rankLabel()->setTextColor(plat::Color::whiteColor());
  } else {
    // The rounded corners of an earlier use may remain, but they do not show on a clear
    // background.
    cell->rankBackView()->setBackgroundColor(plat::Color::clearColor());
    cell->rankLabel()->setTextColor(hexColor(kBlue));
  }
  trainscreens::showAvatar(cell->userImage(), item->user_logo());
  makeRound(cell->userImage());

  cell->nameLabel()->setText(item->user_name());
  const auto& mine = examRankModel_->mine();
  // The learner's row is found by equal position, not by name or id. Without a position of their
  // own, no name turns blue.
  const bool own =
      mine && !mine->position().isNull() && integerOf(item->position()) == integerOf(mine->position());
  cell->nameLabel()->setTextColor(own ? hexColor(kBlue) : plat::Color::blackColor());
  cell->infoLabel()->setText(rowScoreText(item->score()));
  cell->detailLabel()->setText(rowTimeText(item->cost_second()));
  return cell;
}

// Letting go of the list while its header is refreshing ends the loading display. The request is
// not cancelled here, so its answer still goes through ApiRoutine.
void ExamRankViewController::scrollViewDidEndDragging(plat::ScrollView& scrollView, bool) {
  if (&scrollView != rankTableView_.get()) return;
  if (const auto header = rankTableView_->header(); header && header->isRefreshing())
    rankTableView_->finishReloadingData();
}
