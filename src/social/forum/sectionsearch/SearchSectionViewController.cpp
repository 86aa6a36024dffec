/*
 * Shows the search start page: a text field in the header above a table with hot tags in section 0
 * and categories in section 1. Two cell handlers form a chain, each answering for its own section
 * and leaving the rest to the base class, which was given the next handler. The data is loaded in
 * sequence, tags first and then categories, and the table is reloaded only when the category
 * request ends. Typing a text, tapping a tag or tapping a category each pushes its own result
 * page. The page also hides the navigation bar while it is open and puts it back on leaving if it
 * was visible before.
 */
#include "social/forum/sectionsearch/SearchSectionViewController.h"

#include "platform/base/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "platform/ui/Touch.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectionsearch/SearchSectionResultViewController.h"
#include "social/forum/sectionsearch/SearchTagSectionResultViewController.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr std::uint64_t kTimingThreshold = 1000;

// Null when the handler's controller is gone or is another kind of page; callers turn that into a
// weak pointer whose taps do nothing.
std::shared_ptr<SearchSectionViewController> pageOf(const ForumBaseCellHandler& handler) {
  return std::dynamic_pointer_cast<SearchSectionViewController>(handler.controller());
}

}  // namespace

const SearchSectionCatalogue* SearchSectionCatalogue::from(const plat::Value& data) {
  const auto object = data.asObject();
  return dynamic_cast<const SearchSectionCatalogue*>(object.get());
}

// ---- hot-word link

SearchSectionByHotWordCellHandler::SearchSectionByHotWordCellHandler(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : ForumBaseCellHandler(controller, std::move(nextHandler)),
      heightCell_(SearchSectionByHotWordCell::create("")) {}

namespace {
// Foreign data, tags not loaded and an empty tag list all give null, so the handler has one test
// for having nothing to show. The pointer leads into the catalogue and is good only as long as
// that lives and its tags are not replaced.
const std::vector<ForumTagInfo>* hotwordsOf(const plat::Value& data) {
  const auto* catalogue = SearchSectionCatalogue::from(data);
  return catalogue && catalogue->hotwords && !catalogue->hotwords->empty() ? &*catalogue->hotwords : nullptr;
}
const std::vector<ForumCategoryInfo>* categoriesOf(const plat::Value& data) {
  const auto* catalogue = SearchSectionCatalogue::from(data);
  return catalogue && catalogue->categories && !catalogue->categories->empty() ? &*catalogue->categories
                                                                               : nullptr;
}
}  // namespace

long SearchSectionByHotWordCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                              const plat::Value& data) {
  // The tags share a single row, however many there are.
  if (section == 0) return hotwordsOf(data) ? 1 : 0;
  return ForumBaseCellHandler::numberOfRowsInSection(tableView, section, data);
}

double SearchSectionByHotWordCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                  plat::IndexPath indexPath,
                                                                  const plat::Value& data) {
  // The height is computed by a cell kept just for measuring, so no visible or reusable cell is
  // touched. Section 0 without tags falls through to the base class.
  if (indexPath.section == 0)
    if (const auto* hot = hotwordsOf(data)) return heightCell_->calculateCellHeightWithHotLetters(*hot);
  return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

plat::TableViewCellPtr SearchSectionByHotWordCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                                plat::IndexPath indexPath,
                                                                                const plat::Value& data) {
  const auto* hot = indexPath.section == 0 ? hotwordsOf(data) : nullptr;
  if (!hot) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // The cast gives null both for an empty reuse queue and for a cell of another type, and a new
  // cell is made in either case.
  auto cell =
      std::dynamic_pointer_cast<SearchSectionByHotWordCell>(tableView.dequeueReusableCell(kIdentifier));
  if (!cell) cell = SearchSectionByHotWordCell::create(kIdentifier);
  // The table holds the cell and the page holds the table, so the callback keeps the page weakly
  // to avoid a cycle. It is set again on each call, for new and reused cells alike.
  std::weak_ptr<SearchSectionViewController> weak = pageOf(*this);
  cell->setJumpToSearchResultPage([weak](const std::string&, const std::string& tagName) {
    if (const auto page = weak.lock()) page->openTag(tagName);
  });
  cell->drawHotLettersWithHotLettersArray(*hot);
  return cell;
}

// ---- category link

SearchSectionByCategoryCellHandler::SearchSectionByCategoryCellHandler(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : ForumBaseCellHandler(controller, std::move(nextHandler)),
      heightCell_(SearchSectionByCategoryCell::create("")) {}

long SearchSectionByCategoryCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                               const plat::Value& data) {
  if (section == 1) return categoriesOf(data) ? 1 : 0;
  return ForumBaseCellHandler::numberOfRowsInSection(tableView, section, data);
}

double SearchSectionByCategoryCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                   plat::IndexPath indexPath,
                                                                   const plat::Value& data) {
  // Unlike the tag section, this one does not pass on when it has no data: the height is then that
  // of an empty category list.
  if (indexPath.section == 1) {
    const auto* categories = categoriesOf(data);
    return heightCell_->calculateCellHeight(categories ? *categories : std::vector<ForumCategoryInfo>{});
  }
  return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

plat::TableViewCellPtr SearchSectionByCategoryCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                                 plat::IndexPath indexPath,
                                                                                 const plat::Value& data) {
  // Any section but 1, or a missing or empty category list, goes to the base class.
  const auto* categories = indexPath.section == 1 ? categoriesOf(data) : nullptr;
  if (!categories) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell =
      std::dynamic_pointer_cast<SearchSectionByCategoryCell>(tableView.dequeueReusableCell(kIdentifier));
  if (!cell) cell = SearchSectionByCategoryCell::create(kIdentifier);
  // Weak for the same reason as in the tag cell: the page owns, through its table, the cell that
  // keeps this callback.
  std::weak_ptr<SearchSectionViewController> weak = pageOf(*this);
  cell->setJumpToSearchResultPage([weak](const ForumCategoryInfo& category) {
    if (const auto page = weak.lock()) page->openCategory(category);
  });
  cell->drawSearchCommunityCategoryCellWithCategoryList(*categories);
  return cell;
}

// ---- page

void SearchSectionViewController::initContentView() {
  ForumBaseTableViewController::initContentView();
  contentTableView()->setBackgroundColor(ForumComponentHelper::colorWithKey(kTableColorKey));
  std::weak_ptr<SearchSectionViewController> weak = plat::shared(this);
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto page = weak.lock()) page->tapOnContentView();
  });
  // The delegate lets shouldReceiveTouch keep this recognizer away from touches on buttons;
  // without it a tap on a tag would also count as a tap on the background.
  tap->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(plat::shared(this)));
  contentTableView()->addGestureRecognizer(tap);
  initCellHandler();
}

// Builds the chain from its end: the category handler has no successor and is handed to the tag
// handler, which the table asks first.
void SearchSectionViewController::initCellHandler() {
  const auto self = std::static_pointer_cast<ForumBaseViewController>(plat::shared(this));
  auto categories = std::make_shared<SearchSectionByCategoryCellHandler>(self, nullptr);
  setCellHandler(std::make_shared<SearchSectionByHotWordCellHandler>(self, categories));
}

void SearchSectionViewController::initNavigationHeader() {
  ForumBaseTableViewController::initNavigationHeader();
  const auto header = navigationHeader();
  header->setupLeftButtonWithDefaultImage();
  // The field starts an eighth of the width plus 5 from the left and ends 15 before the right edge
  // at any width. With a width of 320 it starts at 45 and is 260 wide, ending at 305.
  const double V = view()->frame().width();
  searchTextFiled_ = ForumSearchTextField::make({V / 8 + 5, 30, 7 * V / 8 - 20, 28}, 2);
  searchTextFiled_->setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
  searchTextFiled_->setDelegate(std::static_pointer_cast<plat::TextFieldDelegate>(plat::shared(this)));
  header->addSubview(searchTextFiled_);
  searchTextFiled_->becomeFirstResponder();
}

void SearchSectionViewController::viewDidLoad() {
  ForumBaseTableViewController::viewDidLoad();
  const auto navigation = navigationController();
  // The bar's state must be read here, before viewWillAppear hides it, because viewWillDisappear
  // relies on it to decide whether to show the bar again. Without a navigation controller it
  // counts as visible.
  isBeforeNavHidden_ = navigation && navigation->isNavigationBarHidden();
  isNextNavHidden_ = true;
  loadData();
}

void SearchSectionViewController::viewWillAppear(bool animated) {
  ForumBaseTableViewController::viewWillAppear(animated);
  if (const auto navigation = navigationController()) {
    // As the only page on the stack, it leaves a bar alone that was hidden from the start.
    // Otherwise the bar is hidden on each appearance, since a page pushed above may have shown it,
    // and the change is animated only if the bar was visible originally.
    if (navigation->viewControllers().size() == 1) {
      if (!isBeforeNavHidden_) navigation->setNavigationBarHidden(true, true);
    } else {
      navigation->setNavigationBarHidden(true, !isBeforeNavHidden_);
    }
  }
  isNextNavHidden_ = true;
}

void SearchSectionViewController::viewWillDisappear(bool animated) {
  ForumBaseTableViewController::viewWillDisappear(animated);
  // Only a real departure restores the bar. When a result page is pushed on top, neither condition
  // holds and the bar stays hidden.
  if ((isBeingDismissed() || isMovingFromParentViewController()) && !isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void SearchSectionViewController::viewDidAppear(bool animated) {
  ForumBaseTableViewController::viewDidAppear(animated);
  // Coming back from a result page finds the field without focus, so the old text is cleared and
  // the keyboard opened for a new search. A field that still has focus keeps its text.
  if (searchTextFiled_ && !searchTextFiled_->isFirstResponder()) {
    searchTextFiled_->setText("");
    searchTextFiled_->becomeFirstResponder();
  }
}

void SearchSectionViewController::leftHeaderButtonClick(plat::Control&) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void SearchSectionViewController::loadData() {
  // Returning before the timing begins leaves no record open, since only the callbacks end it.
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTagTiming);
  // The answers hold the page: one that arrives after the page closed still lands in it.
  const auto self = plat::shared(this);
  ForumServiceManager::currentManager()->sectionService()->getTagList(
      false, 0, kTagPageSize,
      [self](const std::optional<std::vector<ForumTagInfo>>& tags) {
        self->dataArray_->hotwords = tags.value_or(std::vector<ForumTagInfo>{});
        // Categories from an earlier load are dropped, so new tags are not paired with old
        // categories while the second request runs.
        self->dataArray_->categories.reset();
        // The categories are asked for only once the tags have arrived. If the tag request fails,
        // this step is not reached and the table is not reloaded.
        self->loadCategoryData();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTagTiming, "", kTimingThreshold);
      },
      [self](const plat::Error& error) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTagTiming, "", kTimingThreshold);
        ForumComponentHelper::showForumError(error, self->view());
      });
}

void SearchSectionViewController::loadCategoryData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kCategoryTiming);
  const auto self = plat::shared(this);
  ForumServiceManager::currentManager()->sectionService()->getCategoryList(
      false, 0, kCategoryPageSize,
      [self](const std::optional<std::vector<ForumCategoryInfo>>& categories) {
        // A missing answer is stored as an empty list, which marks the categories as loaded;
        // categoriesOf still gives null for it, so section 1 has no row.
        self->dataArray_->categories = categories.value_or(std::vector<ForumCategoryInfo>{});
        self->contentTableView()->reloadData();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kCategoryTiming, "", kTimingThreshold);
      },
      [self](const plat::Error& error) {
        // The reload is needed on failure too, because the tags were stored without one and the
        // table has not yet been told of the change.
        self->contentTableView()->reloadData();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kCategoryTiming, "", kTimingThreshold);
        ForumComponentHelper::showForumError(error, self->view());
      });
}

void SearchSectionViewController::tapOnContentView() {
  if (searchTextFiled_) searchTextFiled_->resignFirstResponder();
}

// Climbs from the touched view through its parents, so a touch on a label or image inside a button
// counts as one on the button. A touch with no button above it, or with no view at all, reaches
// the recognizer and closes the keyboard.
bool SearchSectionViewController::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  // The hot-word and category buttons act on their own taps.
  for (auto view = touch.view(); view; view = view->superview())
    if (std::dynamic_pointer_cast<plat::Button>(view)) return false;
  return true;
}

void SearchSectionViewController::push(const plat::ViewControllerPtr& page) {
  // Must be set before the push, as the navigation controller looks at it while pushing.
  page->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void SearchSectionViewController::openTag(const std::string& tagName) {
  auto page = std::make_shared<SearchTagSectionResultViewController>();
  // The page gets its tag before it is pushed, so the value is there when its view loads.
  page->setTagName(tagName);
  push(page);
}

void SearchSectionViewController::openCategory(const ForumCategoryInfo& category) {
  auto page = std::make_shared<SearchCategorySectionViewController>();
  page->setCategoryInfo(category);
  push(page);
}

bool SearchSectionViewController::shouldChangeCharacters(plat::TextField&, plat::Range,
                                                         const std::string& replacement) {
  // Refuses an edit only when the whole replacement equals kRefusedText; a longer pasted text that
  // merely contains it is let through.
  return replacement != kRefusedText;
}

bool SearchSectionViewController::textFieldShouldReturn(plat::TextField& field) {
  // A text of only spaces or line breaks shows the toast and keeps the keyboard open. Other text
  // is passed on untrimmed.
  if (plat::text::trimWhitespaceAndNewlines(field.text()).empty()) {
    QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(kEmptyKey), view());
    return false;
  }
  auto page = std::make_shared<SearchSectionResultViewController>();
  // Set before the push because the result page reads both strings in viewDidLoad, to fill its
  // field and to start the search.
  page->setHotString(field.text());
  page->setTagName("");
  push(page);
  return true;
}

long SearchSectionViewController::numberOfSections(plat::TableView&) {
  // The two sections appear together or not at all: below 2 elements the table has none, so the
  // tags are not shown alone while the categories are missing.
  return dataArray_->elements() < 2 ? 0 : 2;
}

long SearchSectionViewController::numberOfRows(plat::TableView& table, long section) {
  return cellHandler()->numberOfRowsInSection(table, section, data());
}

std::optional<double> SearchSectionViewController::heightForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  return cellHandler()->heightForRowAtIndexPath(table, indexPath, data());
}

plat::TableViewCellPtr SearchSectionViewController::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  return cellHandler()->cellForRowAtIndexPath(table, indexPath, data());
}

void SearchSectionViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  cellHandler()->didSelectRowAtIndexPath(table, indexPath, data());
}
