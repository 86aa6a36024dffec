/*
 * Runs the organisation picker page: it builds the tree, puts the search bar on top and loads the
 * first level behind a loading notice. Questions about the root are answered from the page's view
 * model, those about a row by the cell handler. Expansion is asynchronous: the page refuses the
 * tree's request, refreshes the row's children and then opens the row itself. A choice in the tree
 * and one in the search both end in the same forwarder, which calls organizationTap. The work
 * started here holds the page weakly, so closing the page is enough to drop late answers.
 */
#include "im/ui/addressbook/IMVirtualOrgPickerViewController.h"

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVToastHud.h"

namespace {

// The view reaches under the navigation bar; the page's content starts below it.
plat::Rect contentFrame(const plat::View& view) {
  // If the bar were 64 high, a view of 320 x 568 would give y 64 and height 504. A view lower than
  // the bar gets height 0, not a negative one.
  const plat::Rect bounds = view.bounds();
  return {{bounds.x(), bounds.y() + kUIScreen_TopBarHeight},
          {bounds.width(), std::max(0.0, bounds.height() - kUIScreen_TopBarHeight)}};
}

}  // namespace

std::shared_ptr<IMVirtualOrgPickerViewController> IMVirtualOrgPickerViewController::create() {
  return std::make_shared<IMVirtualOrgPickerViewController>();
}

std::shared_ptr<IMVirtualOrgPickerViewController> IMVirtualOrgPickerViewController::self() {
  // Needs a page already owned by a shared_ptr, as create() makes it; it cannot be used in a
  // constructor.
  return std::static_pointer_cast<IMVirtualOrgPickerViewController>(plat::ViewController::shared_from_this());
}

std::function<void(const std::shared_ptr<UCOrganization>&)> IMVirtualOrgPickerViewController::choice() {
  // The page owns the handler and the search that store this function, so a strong reference would
  // keep the page alive in a cycle. organizationTap is read at the moment of the choice, and an
  // unset block makes the choice do nothing.
  std::weak_ptr<IMVirtualOrgPickerViewController> weak = self();
  return [weak](const std::shared_ptr<UCOrganization>& organization) {
    const auto page = weak.lock();
    if (page && page->organizationTap) page->organizationTap(organization);
  };
}

void IMVirtualOrgPickerViewController::viewDidLoad() {
  IMVirtualOrgViewController::viewDidLoad();
  // The order matters: the search component puts its bar into treeView_, and the load's completion
  // reloads treeView_, so the tree must exist before both.
  createTreeView();
  createSearchComponent();
  createAndInitViewModelData();
}

void IMVirtualOrgPickerViewController::viewWillAppear(bool animated) {
  IMVirtualOrgViewController::viewWillAppear(animated);
  // The same page name is passed when the page disappears; change both together so that the begin
  // and end calls match.
  IMTrackEventManager::beginLogPageView("IMVirtualOrgViewController");
}

void IMVirtualOrgPickerViewController::viewWillDisappear(bool animated) {
  IMVirtualOrgViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("IMVirtualOrgViewController");
}

void IMVirtualOrgPickerViewController::createTreeView() {
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item", plat::Value::dictionary(
                                     {{"text", IMBundleManager::localizedText(
                                                   "IMVirtualOrgViewController_Navigation_Title")}})}}));
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  // No next handler: this page's tree has organisation rows only, and the chain ends here.
  cellHandler_ = std::make_shared<IMVirtualOrgCellHandler>(self(), nullptr);
  cellHandler_->onOrgCellClickBlock = choice();
  treeView_ = std::make_shared<plat::TreeView>(contentFrame(*view()));
  treeView_->setAutoresizingMask(plat::kFlexibleSize);
  treeView_->setDataSource(self());
  treeView_->setDelegate(self());
  treeView_->setSeparatorStyle(plat::TableView::SeparatorStyle::SingleLine);
  treeView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(treeView_);
}

void IMVirtualOrgPickerViewController::createSearchComponent() {
  searchComponent_ = IMVirtualOrgSearchComponent::initWithController(self());
  searchComponent_->setOnOrgCellClickBlock(choice());
  // As the table's header, the bar scrolls with the rows and takes its height from the table's
  // content.
  treeView_->setTableHeaderView(searchComponent_->searchBar());
}

void IMVirtualOrgPickerViewController::createAndInitViewModelData() {
  viewModel_ = std::make_shared<IMVirtualOrgViewModel>();
  // Shown on the page's own view, and the completion must hide it on that same view.
  QYVToastHud::instance()->showWithLable(
      true, IMBundleManager::localizedText("CommonSearchComponent_Loading"), "", view());
  std::weak_ptr<IMVirtualOrgPickerViewController> weak = self();
  // The rows handed over are not used, since the reload reads them back from viewModel_ through
  // the data source. The tree is reloaded after a failure too.
  viewModel_->refreshCellViewModelsWithCompletion(
      [weak](const IMVirtualOrgViewModel::Rows&, const std::string& errorText) {
        const auto page = weak.lock();
        if (!page) return;
        // The loading notice is hidden before an error is shown, so that the hide call does not
        // meet the error text on the same view.
        QYVToastHud::instance()->hide(true, page->view());
        page->treeView_->reloadData();
        if (!errorText.empty()) QYVToastHud::instance()->show(true, errorText, page->view());
      });
}

long IMVirtualOrgPickerViewController::numberOfChildrenOfItem(plat::TreeView&, const plat::TreeItem& item) {
  // A null item stands for the root. The view model is made after the tree, so a question that
  // comes earlier gets 0.
  if (!item) return viewModel_ ? static_cast<long>(viewModel_->cellViewModels().size()) : 0;
  return cellHandler_->numberOfChildrenOfItem(item);
}

plat::TreeItem IMVirtualOrgPickerViewController::childOfItem(plat::TreeView&, long index,
                                                             const plat::TreeItem& item) {
  if (item) return cellHandler_->childOfItem(index, item);
  if (!viewModel_) return nullptr;
  const auto& rows = viewModel_->cellViewModels();
  // An index outside the first level yields null instead of reading past the rows.
  return index >= 0 && index < static_cast<long>(rows.size()) ? rows[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

plat::TableViewCellPtr IMVirtualOrgPickerViewController::cellForItem(plat::TreeView& tree,
                                                                     const plat::TreeItem& item) {
  return cellHandler_->cellForItem(tree, item);
}

double IMVirtualOrgPickerViewController::heightForRowForItem(plat::TreeView&, const plat::TreeItem& item) {
  return cellHandler_->heightForRowForItem(item);
}

bool IMVirtualOrgPickerViewController::shouldExpandRowForItem(plat::TreeView&, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMVirtualOrgCellViewModel>(item);
  // While a row's children are loading, further taps on it start no second request.
  if (!row || row->isRefreshing()) return false;
  std::weak_ptr<IMVirtualOrgPickerViewController> weak = self();
  // Page and row are both held weakly: the page may close and the row may be dropped by a reload
  // before the answer comes.
  std::weak_ptr<IMVirtualOrgCellViewModel> weakRow = row;
  row->refreshChildCellViewModelsWithCompletion(
      [weak, weakRow](const IMVirtualOrgCellViewModel::Rows&, const std::string&) {
        const auto page = weak.lock();
        const auto target = weakRow.lock();
        if (!page || !target) return;
        // Marks the model as expanded, which turns the icon of a cell bound to it, before the tree
        // is asked to open the row.
        target->setIsExpand(true);
        // Only a row still shown and still collapsed opens.
        if (page->treeView_->indexPathForItem(target) && !page->treeView_->isCellForItemExpanded(target))
          page->treeView_->expandRowForItem(target, true);
      });
  // The answer is false on every path, because the children are not there yet when the tree asks.
  // Returning true would open the row at once with the children it had before.
  return false;
}

void IMVirtualOrgPickerViewController::didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  cellHandler_->didExpandRowForItem(tree, item);
}

void IMVirtualOrgPickerViewController::didCollapseRowForItem(plat::TreeView& tree,
                                                             const plat::TreeItem& item) {
  cellHandler_->didCollapseRowForItem(tree, item);
}

void IMVirtualOrgPickerViewController::didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  // Clears the highlight first, so a tapped row does not stay selected. The handler then ignores
  // organisation rows.
  tree.deselectRowForItem(item, true);
  cellHandler_->didSelectRowForItem(tree, item);
}
