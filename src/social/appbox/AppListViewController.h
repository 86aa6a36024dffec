#pragma once
// The app list "cmp://rar.od.irodov.appbox/appboxList": the catalogue as a grid of icons in one
// section per category, with a keyword search over item names and pull-to-refresh.
//
// The first load accepts a cached list; every later pull asks the server, unless the network is
// down, when the cache may answer. While a search is shown (also one with an empty keyword) a
// pull repeats the search instead of loading. A separate app whose download was started is
// watched every 5 seconds until it is installed; the watches stop when the page goes away.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"
#include "social/appbox/ABModels.h"
#include "social/appbox/AppCellService.h"
#include "social/appbox/AppService.h"

class AppListViewController : public plat::ViewController,
                              public plat::SearchBarDelegate,
                              public plat::CollectionViewDataSource,
                              public plat::CollectionViewDelegate,
                              public ThirdPartyAppDelegate {
 public:
  static constexpr const char* kCellIdentifier = "AppUnitCell";
  static constexpr const char* kHeaderIdentifier = "AppSectionHeader";
  static constexpr long kHeaderLabelTag = 100;
  static constexpr double kTopBarHeight = 64;
  static constexpr double kSearchBarHeight = 44;
  static constexpr double kTabBarAllowance = 49;
  static constexpr double kInstallWatchInterval = 5;

  AppListViewController();
  ~AppListViewController() override;
  std::string className() const override { return "AppListViewController"; }

  void viewDidLoad() override;
  // The page has a title bar: a page that hid its navigation bar and was taken off the stack from
  // below the top (a tap on the tab goes back to its first page) does not hide it here.
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void loadCache();
  void loadData(bool noCacheArgument);
  void searchAction(plat::Control& sender);
  void doSearch(const std::function<void(std::vector<ABCategory>)>& block);
  void dismissKeyBoard();

  // ThirdPartyAppDelegate
  void downloadApp(const std::shared_ptr<ThirdPartyAppCellService>& service) override;
  // SearchBarDelegate
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;
  // Grid
  long numberOfSections(plat::CollectionView& view) override;
  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  std::shared_ptr<plat::CollectionReusableView> viewForSupplementaryElement(
      plat::CollectionView& view, const std::string& kind, plat::IndexPath indexPath) override;

  const std::vector<ABCategory>& appInfoArray() const { return appInfoArray_; }
  const std::optional<std::vector<ABCategory>>& searchResultArray() const { return searchResultArray_; }
  bool searchMode() const { return searchMode_; }
  bool noCache() const { return noCache_; }
  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const std::shared_ptr<plat::Button>& searchButton() const { return searchButton_; }
  const plat::CollectionViewPtr& contentCollectionView() const { return contentCollectionView_; }
  std::shared_ptr<plat::Label> emptyLabel();
  // How many install watches run.
  std::size_t installWatchCount() const { return watches_.size(); }

 private:
  std::weak_ptr<AppListViewController> weakSelf();
  const std::vector<ABCategory>& shown() const;
  void showList(std::vector<ABCategory> categories);
  void updateEmptyLabel(const std::vector<ABCategory>& list);
  void endRefreshing();
  void notice(const std::string& text, const std::string& details, double delay);
  std::string failureText(const plat::Error& error) const;
  void watchInstall(const std::shared_ptr<ThirdPartyAppCellService>& service);
  void stopWatches();

  std::vector<ABCategory> appInfoArray_;
  std::optional<std::vector<ABCategory>> searchResultArray_;
  bool searchMode_ = false;
  bool noCache_ = false;
  plat::SearchBarPtr searchBar_;
  std::shared_ptr<plat::Button> searchButton_;
  plat::CollectionViewPtr contentCollectionView_;
  std::shared_ptr<plat::Label> emptyLabel_;
  // Whether a list has been shown: until one has, a failed load says so in its place.
  bool listShown_ = false;
  std::shared_ptr<AppService> service_;
  std::map<const ThirdPartyAppCellService*, plat::TimerHandle> watches_;
};
