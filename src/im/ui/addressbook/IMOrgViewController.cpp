/*
 * Shows an organisation as a tree that is loaded level by level: loadFirstLevel fills data_, and
 * expandNode fetches the children of a row when it is to open. Worker queues talk to the SDK, then
 * return to the main queue through a weak reference before they touch the page, so a page that was
 * left is simply skipped. Cells and deeper rows come from the handler chain built in cellHandler.
 * The search component shares the page's organisation and sends its taps and check questions back
 * here. The type and the virtual organisation must be set before the view loads, as viewDidLoad
 * reads both.
 */
#include "im/ui/addressbook/IMOrgViewController.h"

#include "platform/ui/NavigationController.h"

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUPerformance.h"
#include "im/ui/addressbook/AddressBookChatOpener.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/addressbook/OrganizationSDK.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Reads a switch from the component's configuration; the caller's default also covers the case
// that the component is not registered.
bool property(const std::string& name, bool defaultValue) {
  auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return component ? component->getPropertyBool(name, defaultValue) : defaultValue;
}

// One shared list, built on first use. Workers may ask for it at the same time, which is sound
// because a function-local static is initialised once even across threads.
const std::vector<ZXUSortDescriptor>& nickNameSort() {
  static const std::vector<ZXUSortDescriptor> sort{{"nickNameFull", true}};
  return sort;
}

// As a page of its own the view reaches under the navigation bar and the content starts below
// it; inside a host page (the picker) the host has placed the view below its bar already.
plat::Rect contentFrame(plat::ViewController& page) {
  const auto* parent = page.parentViewController();
  const bool ownPage = !parent || dynamic_cast<const plat::NavigationController*>(parent);
  const double top = ownPage ? kUIScreen_TopBarHeight : 0;
  const plat::Rect bounds = page.view()->bounds();
  // With a bar 64 high, a view of height 667 gives a top of 64 and a height of 603. The max keeps
  // the height from going negative while the view is still smaller than the bar.
  return {{bounds.x(), bounds.y() + top}, {bounds.width(), std::max(0.0, bounds.height() - top)}};
}

const std::string kFirstLoadName = "\"进入组织一级界面获取更新\"";

// The node id is part of the name, so expansions of different nodes that overlap in time keep
// separate tags.
std::string expandName(std::uint64_t nodeId) {
  return " 展开单位节点为 " + std::to_string(nodeId);
}

// Marks the end first and then measures, so the enter tag must have been marked earlier with
// exactly the same text.
void recordSpan(const std::string& enter, const std::string& leave, const std::string& name) {
  const auto performance = ZXUPerformance::sharedInstance();
  performance->markTag(leave);
  performance->recordName(name, performance->betweenTag(enter, leave));
}

}  // namespace

std::shared_ptr<IMOrgViewController> IMOrgViewController::create() {
  return std::make_shared<IMOrgViewController>();
}

// Connects the action name given to the header's add button in viewDidLoad with the method. The
// name must be spelled the same in both places, colon included.
const plat::SelectorTable& IMOrgViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("rightAddButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<IMOrgViewController&>(self).rightAddButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Works only for a page owned by a shared_ptr, as create makes it, and not yet inside the
// constructor.
std::shared_ptr<IMOrgViewController> IMOrgViewController::self() {
  return std::static_pointer_cast<IMOrgViewController>(plat::ViewController::shared_from_this());
}

// The host is kept twice, in this class's own field and in the base class, so both must be set
// together; setVirtualOrg does the same.
void IMOrgViewController::setDelegate(std::weak_ptr<IMOrgUserCellStatusDelegate> host) {
  delegate = host;
  IMOrgTreePage::setDelegate(std::move(host));
}

void IMOrgViewController::setType(long pageType) {
  // Anything other than the virtual type counts as the own organisation here, while the base class
  // receives the number as it came.
  type = pageType == IMOrgViewControllerTypeVirtualOrg ? IMOrgViewControllerTypeVirtualOrg
                                                       : IMOrgViewControllerTypeOwnOrg;
  IMOrgTreePage::setType(pageType);
}

void IMOrgViewController::setVirtualOrg(std::shared_ptr<UCOrganization> organization) {
  virtualOrg = organization;
  IMOrgTreePage::setVirtualOrg(std::move(organization));
}

bool IMOrgViewController::isOrgUserCodeVisible() const {
  return property("im_org_code_visable", true);
}

// Built on first use, because self() is not available in the constructor. The user handler is
// given the node handler as its next link, and the node handler gets null as the end of the chain.
// With this page as the user handler's delegate, check states and taps can reach
// getUserCheckStatus and didSelectUser.
std::shared_ptr<IMOrgBaseCellHandler> IMOrgViewController::cellHandler() {
  if (!cellHandler_) {
    auto nodes = std::make_shared<IMOrgNodeCellHandler>(self(), nullptr);
    auto users = std::make_shared<IMUserCellHandler>(self(), nodes);
    // Read once when the chain is built; a later change of the setting does not reach these cells.
    users->isOrgUserCodeVisible = isOrgUserCodeVisible();
    users->delegate = self();
    cellHandler_ = users;
  }
  return cellHandler_;
}

void IMOrgViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  plat::Value header = plat::Value::dictionary(
      {{"title_item", plat::Value::dictionary(
                          {{"text", IMBundleManager::localizedText(
                                        "AddGroupMemberViewController_header_lb_Title_organization")}})}});
  // The add button leads to the virtual organisations, so it is offered only on the own
  // organisation's page and only if the SDK has a non-empty name for them.
  if (type == IMOrgViewControllerTypeOwnOrg) {
    const auto name = OrganizationSDK::shared()->virtualOrganizationName();
    if (name && !name->empty())
      header.set("right_item", plat::Value::dictionary(
                                   {{"foreground_image", "general_top_icon_add_normal.png"},
                                    {"foreground_highlighted_image", "general_top_icon_add_pressed.png"},
                                    {"action", "rightAddButtonClick:"}}));
  }
  core_initialNavigationHeader(*this, header);

  treeView_ = std::make_shared<plat::TreeView>(contentFrame(*this));
  treeView_->setDataSource(self());
  treeView_->setDelegate(self());
  treeView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  treeView_->setBackgroundColor(qyv_colorWithHexString("f5f5f5"));
  treeView_->tableView()->setBackgroundColor(qyv_colorWithHexString("f5f5f5"));
  view()->addSubview(treeView_);

  // Created after the tree, because the search calls back into this page and those callbacks use
  // treeView_ without a check.
  searchComponent_ = IMOrgSearchComponent::initWithController(self());
  searchComponent_->delegate = self();
  // Handed over once; a virtual organisation set on the page after this point would not reach the
  // search.
  searchComponent_->virtualOrg = virtualOrg;
  searchComponent_->isOrgUserCodeVisible = isOrgUserCodeVisible();
  treeView_->setTableHeaderView(searchComponent_->searchBar());

  // Must come after the search component exists and before the first load: it sets the increment
  // switch on the component, and loadFirstLevel copies that switch for its worker.
  setUpIncrement();
  loadFirstLevel();
}

void IMOrgViewController::viewWillLayoutSubviews() {
  plat::ViewController::viewWillLayoutSubviews();
  // A layout pass may come before viewDidLoad has made the tree.
  if (treeView_) treeView_->setFrame(contentFrame(*this));
}

void IMOrgViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView("IMOrgViewController");
}

void IMOrgViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("IMOrgViewController");
}

// Incremental updates concern the own organisation only; a virtual one returns before the setting
// is even read.
void IMOrgViewController::setUpIncrement() {
  if (type != IMOrgViewControllerTypeOwnOrg) return;
  enableIncrementUpdate_ = property("im_org_increment_enable", false);
  searchComponent_->enableIncrementOrganization = enableIncrementUpdate_;
  if (!enableIncrementUpdate_) return;
  std::weak_ptr<IMOrgViewController> weak = self();
  // The SDK is asked off the main thread, and the control is added back on it. The question is put
  // once per page load: if the first increment has not finished by then, this page gets no
  // pull-to-refresh.
  plat::DispatchQueue::global()->async([weak] {
    if (!IMSComponentSDK::shared()->isOrganizationFirstIncrementFinished()) return;
    plat::DispatchQueue::main()->async([weak] {
      const auto page = weak.lock();
      if (!page) return;
      // The page owns the table that carries this handler, so the handler holds the page weakly to
      // avoid a cycle.
      QYV_addPullToRefreshWithActionHandler(*page->treeView_->tableView(), [weak](QYVRefreshControl&) {
        plat::DispatchQueue::global()->async([weak] {
          IMSComponentSDK::shared()->triggerOrganizationSynchronize();
          plat::DispatchQueue::main()->async([weak] {
            if (const auto page = weak.lock()) QYV_endRefreshing(*page->treeView_->tableView());
          });
        });
      });
    });
  });
}

// Runs when the view loads and again from the failure view's button, so the HUD is created once
// and then only shown again.
void IMOrgViewController::loadFirstLevel() {
  if (!hud_) {
    hud_ = std::make_shared<plat::ProgressHUD>(*view());
    hud_->setMode(plat::ProgressHUD::Mode::Indeterminate);
    view()->addSubview(hud_);
  }
  hud_->setLabelText(IMBundleManager::localizedText("IMOrgViewController_loading_org"));
  hud_->show(true);
  ZXUPerformance::sharedInstance()->markTag("enter - " + kFirstLoadName);

  std::weak_ptr<IMOrgViewController> weak = self();
  // The page's organisation object is never changed off the main thread: workers get a copy.
  const auto organization = OrganizationSDK::workingCopy(virtualOrg);
  const bool increment = enableIncrementUpdate_;
  plat::DispatchQueue::serial("UCCORGViewController-InitData")->async([weak, organization, increment] {
    const auto sdk = OrganizationSDK::shared();
    // The SDK's organisation is shared with every page and worker: this one sets its own copy.
    auto target = organization ? organization : OrganizationSDK::workingCopy(sdk->currentOrganization());
    // Without any organisation there is nothing to configure, and the load below ends with an
    // empty tree and not with a failure.
    if (target) {
      target->enableIncrementUpdate = increment;
      target->userSortDescriptors = nickNameSort();
    }
    plat::DispatchQueue::serial("UCCORGViewController-InitData-GetInfo")->async([weak, target, sdk] {
      plat::Error error;
      std::vector<std::shared_ptr<IMDisplayOrgNode>> rows;
      // No nodes counts as a failure only if the SDK also filled in an error, by domain or by
      // code. A null answer with an empty error is shown as an organisation without rows.
      bool failed = false;
      if (target) {
        if (const auto nodes = sdk->subNodes(*target, &error))
          rows = IMDisplayOrgNode::sortedNodes(*nodes);
        else
          failed = !error.domain.empty() || error.code != 0;
      }
      plat::DispatchQueue::main()->async([weak, rows, failed, error] {
        const auto page = weak.lock();
        if (!page) return;
        // On failure data_ is left as it was, so the tree keeps its rows.
        if (failed) {
          page->stopHudWithError(error);
          page->showFirstLevelFailure();
        } else {
          // A failure view from an earlier attempt has to go once a load succeeds, and an empty
          // view takes its place as the footer.
          if (QYVLoadFailureView::shownIn(*page->treeView_->tableView())) {
            QYVLoadFailureView::removeFrom(*page->treeView_->tableView());
            page->treeView_->tableView()->setTableFooterView(std::make_shared<plat::View>());
          }
          // Set before the reload, because the tree asks for the root rows through data_.
          page->data_ = rows;
          page->treeView_->reloadData();
          page->hud_->hide(true);
        }
        // The time is recorded for failed loads too, but not when the page has gone.
        recordSpan("enter - " + kFirstLoadName, "leave - " + kFirstLoadName, kFirstLoadName);
      });
    });
  });
}

void IMOrgViewController::showFirstLevelFailure() {
  // An organisation never had is not an empty one: the page says it could not load once the
  // toast has gone, and its button and the network's return ask again.
  std::weak_ptr<IMOrgViewController> weak = self();
  QYVLoadFailureView::showUnder(
      *treeView_->tableView(), IMBundleManager::localizedText("IMOrgViewController_org_not_loaded"),
      IMBundleManager::localizedText("GroupChatManageViewController_load_again"), {}, [weak] {
        const auto page = weak.lock();
        if (!page) return;
        // What it said of the failure no longer holds.
        if (const auto notice = page->errorNotice_.lock()) notice->hide(true);
        page->loadFirstLevel();
      });
}

// Shows the error as a toast on the window and remembers which view it is, so that a new attempt
// can take it down early.
void IMOrgViewController::stopHudWithError(const plat::Error& error) {
  if (hud_) hud_->hide(true);
  const std::string words = imsdkErrorDescription(error);
  const auto window = plat::Window::keyWindow();
  QYVToastHud::instance()->show(true, words, window, 1.0);
  // The toast is found by comparing the details text of the window's HUDs; if several match, the
  // last one is kept. Resetting first means that without a window or a match no older notice is
  // remembered.
  errorNotice_.reset();
  if (window)
    for (const auto& view : window->subviews())
      if (const auto notice = std::dynamic_pointer_cast<plat::ProgressHUD>(view);
          notice && notice->detailsLabel() && notice->detailsLabel()->text() == words)
        errorNotice_ = notice;
}

// Loads the children of a row and opens it when they are there. It returns at once for a row
// without a node and for one already loading, so a second tap does not start a second request. A
// null row is accepted because shouldExpandRowForItem passes on a cast that may fail.
void IMOrgViewController::expandNode(const std::shared_ptr<IMDisplayOrgNode>& row) {
  if (!row || !row->orgNode || row->isLoading) return;
  row->isLoading = true;
  const std::string name = expandName(row->orgNode->nodeId);
  ZXUPerformance::sharedInstance()->markTag("enter - " + name);
  std::weak_ptr<IMOrgViewController> weak = self();
  const bool increment = enableIncrementUpdate_;
  const auto node = row->orgNode;
  plat::DispatchQueue::serial("UCCORGViewController-ExpandNode")->async([weak, row, node, increment, name] {
    const auto sdk = OrganizationSDK::shared();
    node->enableIncrementUpdate = increment;
    node->userSortDescriptors = nickNameSort();
    plat::Error nodeError, userError;
    // Sub-nodes and users are two separate queries, each with its own error, so that one cannot
    // overwrite the reason of the other.
    const auto nodes = sdk->subNodes(*node, &nodeError);
    const auto users = sdk->users(*node, &userError);
    // Sub-nodes come first, then users: 2 nodes and 3 users give children 0 to 1 and 2 to 4. Null
    // users are left out, since a null item stands for the root in the tree callbacks.
    std::vector<plat::TreeItem> children;
    if (nodes)
      for (const auto& child : IMDisplayOrgNode::sortedNodes(*nodes))
        children.push_back(child);
    if (users)
      for (const auto& user : *users)
        if (user) children.push_back(user);
    // Both queries must succeed. If one fails, the other's result is dropped, the row stays closed
    // and a new tap tries again. When both fail, the error of the nodes is the one shown.
    const bool failed = !nodes || !users;
    const plat::Error error = !nodes ? nodeError : userError;
    plat::DispatchQueue::main()->async([weak, row, children, failed, error, name] {
      const auto page = weak.lock();
      if (!page) return;
      // Cleared on success and failure alike; a row left marked as loading could not be opened
      // again.
      row->isLoading = false;
      if (failed) {
        page->stopHudWithError(error);
      } else {
        // The children must be in place before the row expands, as the tree then asks for their
        // number and contents.
        row->childArray = children;
        // Only a row that is still shown and still collapsed opens, so no children come twice.
        const auto& tree = page->treeView_;
        if (tree->indexPathForItem(row) && !tree->isCellForItemExpanded(row)) {
          tree->expandRowForItem(row, true);
          page->cellHandler()->didExpandRowForItem(*tree, row);
        }
      }
      recordSpan("enter - " + name, "leave - " + name, name);
    });
  });
}

// Needs a user that is not null, which didSelectUser checks first.
void IMOrgViewController::openChat(const std::shared_ptr<UCUser>& user) {
  const std::string uid = std::to_string(user->uid());
  AddressBookChatOpener::openWithUri(self(), uid);
}

// May be called before the view has loaded, when neither the tree nor the search exists yet.
void IMOrgViewController::reloadOrgUserList() {
  if (treeView_) treeView_->reloadRows();
  if (searchComponent_) searchComponent_->reloadSearchResultUserList();
}

void IMOrgViewController::rightAddButtonClick() {
  const auto picker = IMScreens::shared().virtualOrgViewController();
  if (!picker) return;
  // The picker stores this callback itself, so a strong reference to it inside would keep it alive
  // for good.
  std::weak_ptr<IMVirtualOrgViewController> weakPicker = picker;
  picker->organizationTap = [weakPicker](const std::shared_ptr<UCOrganization>& organization) {
    const auto from = weakPicker.lock();
    if (!from || !organization) return;
    auto page = IMOrgViewController::create();
    // Type and organisation are set before the push, since viewDidLoad of the new page depends on
    // them.
    page->type = IMOrgViewControllerTypeVirtualOrg;
    page->virtualOrg = organization;
    // Pushed from the picker and not from this page, because the picker is the one on top when the
    // tap comes.
    qyv_pushViewController(*from, page, true, nullptr);
  };
  qyv_pushViewController(*this, picker, true, nullptr);
}

IMOrgUserCheckStatus IMOrgViewController::getUserCheckStatus(const std::shared_ptr<UCUser>& user) {
  const auto host = delegate.lock();
  return host && host->answersGetUserCheckStatus() ? host->getUserCheckStatus(user)
                                                   : IMOrgUserCheckStatusNone;
}

// A host that answers takes the tap over, and its returned state goes to the cell; no chat opens
// then. Without such a host the page acts as a plain address book and opens a chat with the user.
IMOrgUserCheckStatus IMOrgViewController::didSelectUser(const std::shared_ptr<UCUser>& user) {
  const auto host = delegate.lock();
  if (host && host->answersDidSelectUser()) return host->didSelectUser(user);
  if (user) openChat(user);
  return IMOrgUserCheckStatusNone;
}

void IMOrgViewController::willShowSearchView() {
  treeView_->setContentOffset({0, 0}, false);
}

void IMOrgViewController::willHideSearchView() {
  // The resting position lies above zero by the top inset: with an inset of 64 the offset returns
  // to -64. It is animated, unlike the jump to 0 when the search begins.
  treeView_->setContentOffset({0, -treeView_->tableView()->contentInset().top}, true);
}

// The results start right under the search bar. With the content at y 64 and height 603, and a bar
// of 36, the table is placed at y 100 with height 567.
void IMOrgViewController::willShowSearchResultTableView() {
  const plat::Rect bounds = contentFrame(*this);
  const double bar = searchComponent_->searchBar()->frame().height();
  searchComponent_->changeSearchDisplayControllerFrame(
      {{bounds.x(), bounds.y() + bar}, {bounds.width(), bounds.height() - bar}});
}

void IMOrgViewController::willHideSearchResultsTableView() {
  // Taps in the results may have changed check states, so the tree's rows are refreshed when it
  // shows again.
  treeView_->reloadRows();
}

// A null item stands for the root, whose children are data_; deeper rows are counted by the
// handler chain.
long IMOrgViewController::numberOfChildrenOfItem(plat::TreeView&, const plat::TreeItem& item) {
  if (!item) return static_cast<long>(data_.size());
  return cellHandler()->numberOfChildrenOfItem(item);
}

plat::TreeItem IMOrgViewController::childOfItem(plat::TreeView&, long index, const plat::TreeItem& item) {
  // An index outside the first level gives null instead of reading past the end of data_.
  if (!item)
    return index >= 0 && index < static_cast<long>(data_.size()) ? data_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
  return cellHandler()->childOfItem(index, item);
}

plat::TableViewCellPtr IMOrgViewController::cellForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  return cellHandler()->cellForItem(tree, item);
}

double IMOrgViewController::heightForRowForItem(plat::TreeView&, const plat::TreeItem& item) {
  return cellHandler()->heightForRowForItem(item);
}

// Refuses the tree's own expansion, because the children are not loaded yet. expandNode fetches
// them and opens the row itself later; returning true would open it before they arrive.
bool IMOrgViewController::shouldExpandRowForItem(plat::TreeView&, const plat::TreeItem& item) {
  expandNode(std::dynamic_pointer_cast<IMDisplayOrgNode>(item));
  return false;
}

void IMOrgViewController::didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  cellHandler()->didExpandRowForItem(tree, item);
}

void IMOrgViewController::didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  cellHandler()->didCollapseRowForItem(tree, item);
}

void IMOrgViewController::didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  cellHandler()->didSelectRowForItem(tree, item);
}
