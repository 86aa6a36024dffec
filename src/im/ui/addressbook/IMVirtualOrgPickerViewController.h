#pragma once
// The virtual-organisation picker (the IM component's page "virtual_org_select", class
// IMVirtualOrgViewController): an organisation tree whose rows load their children from the
// server at every expansion, a select button on every row and the organisation search on top.
// Choosing (a row's select button or a search result) hands the organisation to the opener's
// block (organizationTap, the page's onOrgCellClickBlock); the page itself changes nothing else.
// It is the component's picker seam made real: the component and its openers set the block.

#include <memory>
#include <string>

#include "im/ui/addressbook/IMVirtualOrgCell.h"
#include "im/ui/addressbook/IMVirtualOrgSearchComponent.h"
#include "im/ui/addressbook/IMVirtualOrgViewModel.h"
#include "im/ui/component/IMScreens.h"
#include "platform/ui/TreeView.h"

class IMVirtualOrgPickerViewController : public IMVirtualOrgViewController,
                                         public plat::TreeViewDataSource,
                                         public plat::TreeViewDelegate {
 public:
  static std::shared_ptr<IMVirtualOrgPickerViewController> create();

  void setOnOrgCellClickBlock(std::function<void(const std::shared_ptr<UCOrganization>&)> block) {
    organizationTap = std::move(block);
  }
  const std::shared_ptr<plat::TreeView>& treeView() const { return treeView_; }
  const std::shared_ptr<IMVirtualOrgCellHandler>& cellHandler() const { return cellHandler_; }
  const std::shared_ptr<IMVirtualOrgViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<IMVirtualOrgSearchComponent>& searchComponent() const { return searchComponent_; }

  void createTreeView();
  void createSearchComponent();
  void createAndInitViewModelData();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  long numberOfChildrenOfItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  plat::TreeItem childOfItem(plat::TreeView& tree, long index, const plat::TreeItem& item) override;
  plat::TableViewCellPtr cellForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  double heightForRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  bool shouldExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;

 private:
  std::shared_ptr<IMVirtualOrgPickerViewController> self();
  // The block as it stands when the view loads goes to the handler and the search; later
  // changes reach them through this forwarder.
  std::function<void(const std::shared_ptr<UCOrganization>&)> choice();

  std::shared_ptr<plat::TreeView> treeView_;
  std::shared_ptr<IMVirtualOrgCellHandler> cellHandler_;
  std::shared_ptr<IMVirtualOrgViewModel> viewModel_;
  std::shared_ptr<IMVirtualOrgSearchComponent> searchComponent_;
};
