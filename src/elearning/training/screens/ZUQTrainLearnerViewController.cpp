/*
 * Shows a paged list of participants. The CREATE_VIEWS signal builds the views and the model, and
 * the first page is requested if a train is set. Pulling the header or footer asks the model for a
 * page, and its answers arrive in ApiRoutine, which updates learnerArray_ and the empty view. The
 * table's row methods read that same array, so it has to be reloaded whenever the array changes.
 */
#include "elearning/training/screens/ZUQTrainLearnerViewController.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/RankRowCells.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/ui/Layer.h"

using trainscreens::integerOf;

// The model is missing if the views were never built. It is shared through learnerModel(), so it
// can outlive the screen, and the raw observer pointer has to be taken out here.
ZUQTrainLearnerViewController::~ZUQTrainLearnerViewController() {
  if (learnerModel_) {
    learnerModel_->cancelRequests();
    learnerModel_->removeObserver(this);
  }
}

void ZUQTrainLearnerViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
}

// Set trainId before CREATE_VIEWS arrives: the first request is decided here, and a later value is
// used only when the list is pulled.
void ZUQTrainLearnerViewController::buildViews() {
  // The screen's navigation item holds the button and the button holds this action; a strong
  // pointer in it would keep the screen alive through its own bar.
  const std::weak_ptr<ZUQTrainLearnerViewController> weakSelf = self<ZUQTrainLearnerViewController>();
  trainscreens::useSystemNavigationBar(*this, localStringByKey("ls_rank_Participant"), [weakSelf] {
    if (const auto me = weakSelf.lock()) me->leftButtonPress();
  });
  setLeftPanPopCtrlEnabled(false);

  // The empty view is centred across: a width of 320 puts its left edge at (320 - 200) / 2 = 60.
  const plat::Size size = view()->frame().size;
  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{(size.width - 200) / 2, 200}, {200, 200}});
  emptyView_->setEmptyImg("general_null_icon_elearning", "", localStringByKey("ls_no_data_current"));
  emptyView_->setBackgroundColor(plat::Color::clearColor());
  view()->addSubview(emptyView_);
  emptyView_->setHidden(true);

  setNavigationBarShown(true);
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);

  learnerTable_ = std::make_shared<JWTableView>(plat::Rect{{0, 64}, {size.width, size.height - 64}},
                                                plat::TableView::Style::Plain);
  const auto me = self<ZUQTrainLearnerViewController>();
  learnerTable_->set_delegate(me, me, me);
  learnerTable_->setAutoRefreshHeader(true, true);
  view()->addSubview(learnerTable_);
  // Over the list, where it can be seen.
  view()->bringSubviewToFront(emptyView_);

  // Made after the table and the empty view, since ApiRoutine uses both without a null test and
  // returns early while there is no model.
  learnerModel_ = appfw::Model::modelWithObserver<TrainLearnerModel>(me);
  if (!trainId.empty()) learnerModel_->getTrainLearner(trainId, "0");
}

void ZUQTrainLearnerViewController::leftButtonPress() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void ZUQTrainLearnerViewController::JWTableViewDelegate_beginLoadData_Header() {
  if (learnerModel_) learnerModel_->getTrainLearner(trainId, "0");
}

// The number of rows held is the next offset: with 20 rows loaded the request starts at "20".
void ZUQTrainLearnerViewController::JWTableViewDelegate_beginLoadData_Footer() {
  if (learnerModel_) learnerModel_->getTrainLearner(trainId, std::to_string(learnerArray_.size()));
}

// A message that isn't an API routine is ignored. Success replaces or extends the rows, while
// failure and cancellation leave them as they were.
void ZUQTrainLearnerViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine || !learnerModel_) return;
  if (message.succeed()) {
    if (routine->isResClass(learnerModel_->entityClassLevel1())) {
      // Offset 0 is a first page or a refresh, so the old rows go; other offsets append. Without
      // the clearing, each pull on the header would list the same learners again.
      if (integerOf(plat::Value(learnerModel_->offset())) == 0) learnerArray_.clear();
      learnerArray_.insert(learnerArray_.end(), learnerModel_->items().begin(), learnerModel_->items().end());
      learnerTable_->reloadData();
      learnerTable_->finishReloadingData();
    }
    // Compared after the new rows are in: 20 of 45 leaves more to load, 25 of 25 doesn't. A count
    // that holds no number reads as 0 and ends the paging.
    const bool more =
        static_cast<long long>(learnerArray_.size()) < integerOf(plat::Value(learnerModel_->count()));
    learnerTable_->setAutoRefreshHeader(true, more);
    sayEmptyState();
    emptyView_->setHidden(!learnerArray_.empty());
  } else if (message.failed()) {
    // A failed later page keeps the rows already shown, and the empty view stays hidden because
    // the array isn't empty.
    learnerTable_->finishReloadingData();
    sayEmptyState();
    emptyView_->setHidden(!learnerArray_.empty());
  } else if (message.cancelled()) {
    learnerTable_->finishReloadingData();
  }
  if (!message.sending()) trainscreens::tipWhenOffline(*this);
}

// Needs the model and the empty view, which ApiRoutine has checked or built by then. One of the
// two labels gets words and the other is blanked, so a retry that succeeds leaves no failure text
// behind.
void ZUQTrainLearnerViewController::sayEmptyState() {
  // A list whose first page failed has not loaded: it says so, not that the train has nobody; it
  // is asked again when the network returns.
  const bool failed = learnerModel_->firstPageLoad().failed();
  emptyView_->saysALoadFailed(failed);
  emptyView_->textLab()->setText(failed ? localStringByKey("ls_learner_list_failed") : "");
  emptyView_->subTextLab()->setText(failed ? "" : localStringByKey("ls_no_data_current"));
}

long ZUQTrainLearnerViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(learnerArray_.size());
}

std::optional<double> ZUQTrainLearnerViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kTrainLearnerRowHeight;
}

plat::TableViewCellPtr ZUQTrainLearnerViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  auto cell = dequeueTrainLearnerCell(table);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  // at() throws for a row outside the array rather than reading past its end.
  const auto& learner = learnerArray_.at(static_cast<std::size_t>(indexPath.row));
  const auto logo = cell->logoImageView();
  // Half the width as radius makes a square picture round, and the mask clips the image to that
  // shape.
  logo->layer().setCornerRadius(logo->frame().size.width / 2);
  logo->layer().setMasksToBounds(true);
  trainscreens::showAvatar(logo, learner->user_logo());
  // A learner is named as people know him: the service's user number in brackets tells a
  // fellow learner nothing.
  cell->infoLabel()->setAttributedText(na_attribuedStringWithLeftIndentify(
      learner->user_name(), plat::Font::systemFont(17), plat::Color::blackColor(), std::nullopt, std::nullopt,
      std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  return cell;
}

// "A", "(1024" and ")" join to "A(1024)". A part given a font but no colour is appended with
// default attributes.
plat::AttributedString ZUQTrainLearnerViewController::na_attribuedStringWithLeftIndentify(
    const std::optional<std::string>& left, const std::optional<plat::Font>& leftFont,
    const std::optional<plat::Color>& leftColor, const std::optional<std::string>& string,
    const std::optional<plat::Font>& stringFont, const std::optional<plat::Color>& stringColor,
    const std::optional<std::string>& right, const std::optional<plat::Font>& rightFont,
    const std::optional<plat::Color>& rightColor) {
  plat::AttributedString joined;
  const auto part = [&joined](const std::optional<std::string>& text, const std::optional<plat::Font>& font,
                              const std::optional<plat::Color>& color) {
    plat::TextAttributes attributes;
    if (font && color) {
      attributes.font = font;
      attributes.foregroundColor = color;
    }
    joined.append(text.value_or(""), attributes);
  };
  part(left, leftFont, leftColor);
  part(string, stringFont, stringColor);
  part(right, rightFont, rightColor);
  return joined;
}
