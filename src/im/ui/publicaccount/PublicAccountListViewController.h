#pragma once
// The public accounts the user follows, in alphabetical index sections by their index letters
// (A-Z, then "#"), under a search bar that searches them locally. The add button opens the
// discovery page, a row opens the account's chat, pull-to-refresh (from the first appearance on)
// loads the list again. With no account the list, its search bar and index give way to the
// empty view. Every change of the view model's categories rebuilds all sections.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/common/IPublicAccountInfo.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class NoResultView;
class PublicAccountListViewModel;
class PublicAccountSearchComponent;

class PublicAccountListViewController : public plat::ViewController,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "cell";
  static constexpr double kRowHeight = 56;
  static constexpr long kAvatarTag = 1001;
  static constexpr long kNameTag = 1002;
  static constexpr long kLineTag = 1003;
  static constexpr const char* kSearchEvent = "IM_public_search";

  static std::shared_ptr<PublicAccountListViewController> create();
  PublicAccountListViewController();
  ~PublicAccountListViewController() override;
  std::string className() const override { return "PublicAccountListViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::shared_ptr<PublicAccountListViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<PublicAccountSearchComponent>& searchComponent() const { return searchComponent_; }
  const std::vector<std::vector<IPublicAccountInfoPtr>>& dataArray() const { return dataArray_; }
  const std::vector<std::string>& sectionTitleArray() const { return sectionTitleArray_; }

  void rightAddButtonClick();
  void core_leftButtonClick();
  void reloadTableView();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<std::string> titleForHeader(plat::TableView& table, long section) override;
  std::vector<std::string> sectionIndexTitles(plat::TableView& table) override;
  long sectionForSectionIndexTitle(plat::TableView& table, const std::string& title, long index) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void configUI();
  void setupEmptyView();
  void observeViewModel();
  void constructPublicAccountCell(plat::TableViewCell& cell);
  std::shared_ptr<PublicAccountListViewController> self();

  std::shared_ptr<PublicAccountListViewModel> viewModel_;
  plat::KeyValueObservationController observer_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<PublicAccountSearchComponent> searchComponent_;
  std::shared_ptr<NoResultView> emptyView_;
  std::vector<std::vector<IPublicAccountInfoPtr>> dataArray_;
  std::vector<std::string> sectionTitleArray_;
  bool firstAppear_ = true;
};
