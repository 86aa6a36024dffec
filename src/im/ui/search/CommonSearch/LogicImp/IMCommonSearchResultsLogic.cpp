/*
 * Runs the searches and holds the state shared by the result tables. A derived class sets
 * viewModel_, then calls chainResultHandlers and addNoResultView before searching.
 * searchWithKeyword clears the old rows with observation stopped, then turns observation back on
 * and starts the model, whose changes reach the table through the derived observeViewModel. The
 * host's callbacks are stored in the base and forwarded to the matching handler.
 */
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchResultsLogic.h"

#include "im/ui/search/CommonSearch/Handler/CommonSearchAgentCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchGroupCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchPublicAccountCellHandler.h"
#include "im/ui/search/CommonSearch/Handler/CommonSearchUserCellHandler.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchViewModel.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/ui/Screen.h"

IMCommonSearchResultsLogic::IMCommonSearchResultsLogic(std::int64_t options, std::int64_t recentTypeOptions)
    : options_(options), recentTypeOptions_(recentTypeOptions) {}

IMCommonSearchResultsLogic::~IMCommonSearchResultsLogic() {
  // Observation ends before the members are destroyed, so no model change is delivered to a
  // half-destroyed logic.
  observations_.unobserveAll();
  // Only the roles this logic held (already expired now); a table handed to another logic keeps it.
  if (const auto table = tableView()) {
    if (!table->tableDelegate()) table->setDelegate({});
    if (!table->dataSource()) table->setDataSource({});
  }
}

// Each handler owns the next, and cellHandler_ owns the front one. The raw pointers let the
// setters below reach single handlers, and stay valid only as long as cellHandler_ keeps this
// chain.
void IMCommonSearchResultsLogic::chainResultHandlers(const std::shared_ptr<plat::ViewController>& controller,
                                                     std::unique_ptr<JWBaseCellHandler> chain) {
  auto user = std::make_unique<CommonSearchUserCellHandler>(controller, std::move(chain));
  userCellHandler_ = user.get();
  auto group = std::make_unique<CommonSearchGroupCellHandler>(controller, std::move(user));
  groupCellHandler_ = group.get();
  auto account = std::make_unique<CommonSearchPublicAccountCellHandler>(controller, std::move(group));
  publicAccountCellHandler_ = account.get();
  auto agent = std::make_unique<CommonSearchAgentCellHandler>(controller, std::move(account));
  agentCellHandler_ = agent.get();
  cellHandler_ = std::move(agent);
}

void IMCommonSearchResultsLogic::addNoResultView(plat::TableView& table, bool userInteractionEnabled) {
  const plat::Rect screen = plat::Screen::main().bounds();
  const NoResultViewModel empty(kEmptyImageName, "", "", "");
  // Full screen width, with 44 and 49 points taken off the height: a 375 by 812 screen gives a 375
  // by 719 picture. It starts transparent and is faded in by changing its alpha.
  noResultView_ = NoResultView::create({{0, 0}, {screen.width(), screen.height() - 44 - 49}}, &empty);
  noResultView_->setAlpha(0);
  if (!userInteractionEnabled) noResultView_->setUserInteractionEnabled(false);
  table.addSubview(noResultView_);
}

// The base call comes first because it needs the block intact; the move then empties it. Before
// the chain exists the handler pointer is null and the block is only stored. The other setters
// follow the same pattern.
void IMCommonSearchResultsLogic::setOnUserCellClickBlock(UserCellClick block) {
  IMCommonSearchLogicImpBase::setOnUserCellClickBlock(block);
  if (userCellHandler_) userCellHandler_->setOnUserCellClickBlock(std::move(block));
}

void IMCommonSearchResultsLogic::setIsSelectedForUser(IsSelectedForUser block) {
  IMCommonSearchLogicImpBase::setIsSelectedForUser(block);
  if (userCellHandler_) userCellHandler_->setIsSelectedForUser(std::move(block));
}

void IMCommonSearchResultsLogic::setIsMultiSeleted(bool multiple) {
  IMCommonSearchLogicImpBase::setIsMultiSeleted(multiple);
  if (userCellHandler_) userCellHandler_->setIsMultiSelected(multiple);
}

void IMCommonSearchResultsLogic::setOnGroupCellClickBlock(GroupCellClick block) {
  IMCommonSearchLogicImpBase::setOnGroupCellClickBlock(block);
  if (groupCellHandler_) groupCellHandler_->setOnGroupCellClickBlock(std::move(block));
}

void IMCommonSearchResultsLogic::setOnPublicAccountsCellClickBlock(PublicAccountsCellClick block) {
  IMCommonSearchLogicImpBase::setOnPublicAccountsCellClickBlock(block);
  if (publicAccountCellHandler_)
    publicAccountCellHandler_->setOnPublicAccountsCellClickBlock(std::move(block));
}

// Observers are removed before the sub-models are set up, so that work triggers no table
// callbacks, and are attached again afterwards.
void IMCommonSearchResultsLogic::beginSearch() {
  observations_.unobserveAll();
  viewModel_->initSubModels();
  observeViewModel();
}

// Observers go first, so clearing the sub-models causes no reload. currentSearchString_ keeps its
// last value.
void IMCommonSearchResultsLogic::endSearch() {
  observations_.unobserveAll();
  viewModel_->clearSubModels();
}

void IMCommonSearchResultsLogic::searchWithKeyword(const std::string& keyword) {
  // Typing "li" again while its results are shown returns here; if "li" had found nothing, the
  // search runs again.
  if (!currentSearchString_.empty() && !keyword.empty() && currentSearchString_ == keyword && hasResults())
    return;
  observations_.unobserveAll();
  viewModel_->prepareSearch();
  // An explicit reload is needed because the observers that would normally trigger it have just
  // been removed.
  if (const auto table = tableView()) table->reloadData();
  currentSearchString_ = keyword;
  noResultView_->setAlpha(0);
  // An empty keyword stops here with the rows cleared, the picture hidden and observation off
  // until the next keyword or beginSearch.
  if (keyword.empty()) return;
  // The keyword fills the resource text through the formatter, never as a format of its own.
  noResultView_->reloadWithModel(NoResultViewModel(
      kEmptyImageName, plat::formatText(IMBundleManager::localizedText(kEmptyTitleKey), {keyword}), "", ""));
  // Observing must start before the search does; otherwise the change to loading, or results that
  // arrive at once, could be missed.
  observeViewModel();
  viewModel_->searchWithKeyword(keyword);
}
