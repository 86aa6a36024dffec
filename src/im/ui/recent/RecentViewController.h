#pragma once
// The recent-chat page ("chat_list"): the user's conversations in one table, pinned entries
// first and then the latest activity first, with the unread total on the title, the tab badge
// and the application icon badge. Its decorator chain keeps the list current; it offers the
// chain the operations below. Main thread only. Made with create(), which loads the stored
// conversations before the view exists.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/main/KQPMainContainerViewController.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/recent/RecentCell.h"
#include "im/ui/recent/RecentDecorator.h"
#include "im/ui/recent/RecentHeadToolView.h"
#include "im/ui/recent/RecentMsgHandle.h"
#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMSConversation;
class NoResultView;

class RecentViewController : public plat::ViewController,
                             public plat::TableViewDataSource,
                             public plat::TableViewDelegate,
                             public RecentCellDelegate,
                             public KQPItemOnClickListener,
                             public SearchComponentDelegate,
                             public IMSObserver {
 public:
  static constexpr long kListTableTag = 1001;
  static constexpr long kHeaderToolsTableTag = 1002;
  static constexpr const char* kPageAddress = "cmp://zad.av.uvariz.ed/chat_list";
  static constexpr const char* kDefaultLogoutAddress = "cmp://com.jw.vqj.uc_component/logout";

  static std::shared_ptr<RecentViewController> create();
  RecentViewController() = default;
  ~RecentViewController() override;
  std::string className() const override { return "RecentViewController"; }

  // Life cycle.
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }
  void leftHeaderButtonClick() { decorator_->leftHeaderButtonClick(); }
  void rightHeaderButtonClick() { decorator_->rightHeaderButtonClick(); }

  // Operations for the decorators and cells.
  void loadHistoryData();
  void reloadTable();
  void sortRecentMessages();
  void addNewRecentConversation(const std::shared_ptr<IMSConversation>& conversation,
                                bool isNeedRefresh = true);
  void setUnreadMsgCount(std::int64_t count);
  void changeBadge(bool visible, std::int64_t number);
  void addTableHeaderView(const plat::ViewPtr& view);
  void removeTableHeaderView(const plat::ViewPtr& view);
  void reloadTableHeaderView();
  void scrollUnreadCellToVisible();
  void itemOnClick(bool /*selected*/) override { scrollUnreadCellToVisible(); }
  void onForceOffLine() override;
  // The swipe button at `index` of the row's cell was pressed.
  void didTriggerRightUtilityButton(std::size_t index, plat::IndexPath indexPath);

  std::vector<std::shared_ptr<IMSConversation>>& recentMessages() { return recentMessages_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  // The "no chats" view, once the list has been empty.
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::vector<plat::ViewPtr>& headerViewCaches() const { return headerViewCaches_; }
  const std::shared_ptr<RecentDecorator>& decorator() const { return decorator_; }
  RecentMsgHandle& recentMsgHandle() { return recentMsgHandle_; }
  bool isHistoryLoaded() const { return isHistoryLoaded_; }
  // The entry section: 1 while header views are stacked, else 0.
  long entrySection() const { return headerViewCaches_.empty() ? 0 : 1; }

  // The search bar, the header tools and the skin (built once in viewDidLoad).
  void setupSearchBar();
  void configSkin();
  void constructHeadCell(const plat::TableViewCellPtr& cell);
  void searchComponentWillBeginSearch(CommonSearchComponent& component) override;
  void searchComponentWillEndSearch(CommonSearchComponent& component) override;
  void searchComponentDidEndSearch(CommonSearchComponent& component) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  const std::shared_ptr<CommonSearchComponent>& commonSearchComponent() const {
    return commonSearchComponent_;
  }
  // The header-tools table (tag 1002), when the component shows the tools.
  const std::shared_ptr<plat::TableView>& headerToolsTable() const { return headerToolsTable_; }
  const std::vector<std::shared_ptr<RecentHeadToolView>>& headTools() const { return headTools_; }
  const plat::ViewPtr& searchBgView() const { return searchBgView_; }
  const plat::ViewPtr& searchBgSuperView() const { return searchBgSuperView_; }
  const std::shared_ptr<plat::ImageView>& pullImageView() const { return pullImageView_; }
  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }

  // Table answers.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::vector<plat::TableViewRowAction> editActionsForRow(plat::TableView& table,
                                                          plat::IndexPath indexPath) override;

  // Cell answers.
  void userfaceDidClickWithIndexPath(const std::shared_ptr<IMSConversation>& conversation) override;
  void onDraggableBadgeViewSetAllMessageReadForConversation(
      const std::shared_ptr<IMSConversation>& conversation) override;
  std::optional<bool> isLastConversation(const std::shared_ptr<IMSConversation>& conversation) override;
  std::optional<bool> isOddLine(const std::shared_ptr<IMSConversation>& conversation) override;

 private:
  void init();
  void setupRecentDecorator();
  void setupTableView();
  void setupEmptyView();
  void fontSizeNotification();
  // The table's rows made again from the entries, or once at the end while the view loads.
  void reloadRows();
  std::shared_ptr<RecentViewController> self();
  std::shared_ptr<IMSConversation> entryAt(plat::IndexPath indexPath) const;
  void officialAccountAction(int tag, const std::shared_ptr<IMSConversation>& entry);

  std::vector<std::shared_ptr<IMSConversation>> recentMessages_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<RecentDecorator> decorator_;
  RecentMsgHandle recentMsgHandle_;
  bool isHistoryLoaded_ = false;
  std::shared_ptr<NoResultView> emptyView_;
  std::vector<plat::ViewPtr> headerViewCaches_;
  plat::TableViewCellPtr headerCell_;
  // While the view loads, its parts and decorators each ask for the rows again; the table makes
  // them once when loading is done.
  bool holdingReloads_ = false;
  bool reloadHeld_ = false;

  std::shared_ptr<CommonSearchComponent> commonSearchComponent_;
  std::shared_ptr<plat::TableView> headerToolsTable_;
  plat::TableViewCellPtr headToolsCell_;
  std::vector<std::shared_ptr<RecentHeadToolView>> headTools_;
  std::optional<plat::Color> keyWindowColor_;
  // The cancel button's title colour before a search (the search bar's cancel text attributes).
  std::optional<plat::Color> searchCancelColor_;
  plat::ViewPtr searchBgSuperView_, searchBgView_;
  std::shared_ptr<plat::ImageView> pullImageView_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
};
