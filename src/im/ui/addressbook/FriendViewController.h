#pragma once
// The friends page: the signed-in user's friends in alphabetical index sections (A-Z and #), with
// a section index, a local search over names, their pinyin and organisation user codes, and the
// add-friend flow over the contact picker. A row opens the friend's chat; its avatar raises the
// IM component's avatar-click event. It reloads on the SDK's friend and friend-group notices.
//
// Standalone (create()): navigation header with back and add buttons, the title with the friend
// count and a search bar. Embedded (create(frame) with a non-empty frame): only the list, for a
// host that takes friendTableView() and emptyView(). Main thread only.
//
// Each load carries a generation; the rows of a load are applied only while no newer load has
// started, so a slow older load never brings back a friend the newer one no longer has.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/addressbook/FriendCell.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class NoResultView;
class IMCommonSelectPage;

class FriendViewController : public plat::ViewController,
                             public plat::TableViewDataSource,
                             public plat::TableViewDelegate,
                             public plat::SearchBarDelegate,
                             public plat::SearchDisplayDelegate,
                             public plat::TextFieldDelegate,
                             public IMSObserver {
 public:
  // The notice types that change the friend list.
  static bool reloadsForNotifyType(std::int64_t notifyType);

  static std::shared_ptr<FriendViewController> create();
  static std::shared_ptr<FriendViewController> create(plat::Rect frame);
  FriendViewController() = default;
  ~FriendViewController() override;
  std::string className() const override { return "FriendViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  bool isEmbedded() const { return !frame_.isEmpty(); }
  const std::shared_ptr<plat::TableView>& friendTableView() const { return tableView_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<NoResultView>& emptySearchView() const { return emptySearchView_; }
  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const plat::SearchDisplayControllerPtr& searchDisplay() const { return searchDisplay_; }
  const std::vector<std::vector<friendCellModel>>& dataArray() const { return dataArray_; }
  const std::vector<std::string>& sectionTitleArray() const { return sectionTitleArray_; }
  const std::vector<friendCellModel>& friendArray() const { return friendArray_; }
  const std::vector<friendCellModel>& searchDataArray() const { return searchDataArray_; }

  void requestFriendData();
  void showEmptyView();
  void rightAddBarButtonAction();
  void core_leftButtonClick();
  void clickHeadAction(std::uint64_t uid);
  void addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request, bool isNeedApprove,
                                  const plat::ViewControllerPtr& controller);

  // Life cycle.
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // IMSObserver.
  void onMessageReceived(const Message& message) override;

  // Both tables.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::vector<std::string> sectionIndexTitles(plat::TableView& table) override;
  long sectionForSectionIndexTitle(plat::TableView& table, const std::string& title, long index) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // Search.
  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;

 private:
  void build();
  void buildStandaloneViews();
  void buildEmbeddedViews();
  void setupTable(plat::TableView& table);
  void setTitleCount(std::size_t count);
  void applyRows(std::uint64_t generation, std::vector<friendCellModel> combined,
                 std::vector<std::vector<friendCellModel>> sections, std::vector<std::string> titles);
  void endRefreshing();
  bool isSearchTable(const plat::TableView& table) const;
  void openChat(const IMSFriend& contact);
  void chooseUserToAdd(std::uint64_t uid, const std::weak_ptr<plat::ViewController>& picker);
  std::shared_ptr<FriendViewController> self();

  plat::Rect frame_;
  std::shared_ptr<plat::TableView> tableView_;
  std::vector<std::vector<friendCellModel>> dataArray_;
  std::vector<std::string> sectionTitleArray_;
  std::vector<friendCellModel> friendArray_;
  std::vector<friendCellModel> searchDataArray_;
  plat::SearchBarPtr searchBar_;
  plat::SearchDisplayControllerPtr searchDisplay_;
  std::shared_ptr<NoResultView> emptyView_;
  std::shared_ptr<NoResultView> emptySearchView_;
  std::uint64_t loadGeneration_ = 0;
};
