#pragma once
// The organisation page: an organisation of the user centre as a tree of nodes that expand, when
// tapped, into their sub-nodes and users, with the user search on top. It shows the signed-in
// user's organisation (type 0) or one of the virtual organisation (type 1, virtualOrg). A user
// tap opens the person chat, unless a picker host is the delegate: then the host decides every
// user row's check state and what a tap does. Type 0 pages offer the virtual-organisation picker
// while a virtual organisation is configured, and pull-to-refresh while the organisation's
// incremental copy may answer. Main thread; every organisation call runs on its own queue and
// its answer is dropped once the page is gone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/ui/addressbook/IMOrgCellHandlers.h"
#include "im/ui/addressbook/IMOrgSearchComponent.h"
#include "im/ui/common/IMOrgTreePage.h"
#include "im/ui/common/IMOrgUserCheckStatus.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/ViewController.h"

class UCOrganization;

enum IMOrgViewControllerType : std::int64_t {
  IMOrgViewControllerTypeOwnOrg = 0,
  IMOrgViewControllerTypeVirtualOrg = 1,
};

class IMOrgViewController : public IMOrgTreePage,
                            public plat::TreeViewDataSource,
                            public plat::TreeViewDelegate,
                            public IMOrgSearchDelegate {
 public:
  static std::shared_ptr<IMOrgViewController> create();
  std::string className() const override { return "IMOrgViewController"; }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  static const plat::SelectorTable& classSelectors();

  // Set before the view loads (type and virtualOrg) or at any time (delegate).
  std::weak_ptr<IMOrgUserCellStatusDelegate> delegate;
  IMOrgViewControllerType type = IMOrgViewControllerTypeOwnOrg;
  std::shared_ptr<UCOrganization> virtualOrg;

  const std::vector<std::shared_ptr<IMDisplayOrgNode>>& data() const { return data_; }
  const std::shared_ptr<plat::TreeView>& treeView() const { return treeView_; }
  const std::shared_ptr<IMOrgSearchComponent>& searchComponent() const { return searchComponent_; }
  const std::shared_ptr<plat::ProgressHUD>& hud() const { return hud_; }
  bool enableIncrementUpdate() const { return enableIncrementUpdate_; }
  // The IM component's "im_org_code_visable" (default YES), read each time.
  bool isOrgUserCodeVisible() const;
  std::shared_ptr<IMOrgBaseCellHandler> cellHandler();

  // The pickers' page interface, set before the view loads.
  void setDelegate(std::weak_ptr<IMOrgUserCellStatusDelegate> host) override;
  void setType(long pageType) override;
  void setVirtualOrg(std::shared_ptr<UCOrganization> organization) override;
  void reloadOrgUserList() override;
  void rightAddButtonClick();

  // IMOrgSearchDelegate: the page answers both messages itself.
  bool answersGetUserCheckStatus() const override { return true; }
  bool answersDidSelectUser() const override { return true; }
  IMOrgUserCheckStatus getUserCheckStatus(const std::shared_ptr<UCUser>& user) override;
  IMOrgUserCheckStatus didSelectUser(const std::shared_ptr<UCUser>& user) override;
  void willShowSearchView() override;
  void willHideSearchView() override;
  void willShowSearchResultTableView() override;
  void willHideSearchResultsTableView() override;

  // Tree.
  long numberOfChildrenOfItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  plat::TreeItem childOfItem(plat::TreeView& tree, long index, const plat::TreeItem& item) override;
  plat::TableViewCellPtr cellForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  double heightForRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  bool shouldExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  bool shouldAutorotate() const override { return false; }

 private:
  std::shared_ptr<IMOrgViewController> self();
  void setUpIncrement();
  void loadFirstLevel();
  void expandNode(const std::shared_ptr<IMDisplayOrgNode>& node);
  void stopHudWithError(const plat::Error& error);
  void showFirstLevelFailure();
  void openChat(const std::shared_ptr<UCUser>& user);

  std::vector<std::shared_ptr<IMDisplayOrgNode>> data_;
  std::shared_ptr<IMOrgBaseCellHandler> cellHandler_;
  std::shared_ptr<IMOrgSearchComponent> searchComponent_;
  std::shared_ptr<plat::TreeView> treeView_;
  std::shared_ptr<plat::ProgressHUD> hud_;
  bool enableIncrementUpdate_ = false;
  std::weak_ptr<plat::ProgressHUD> errorNotice_;  // what the page said of its failure, while shown
};
