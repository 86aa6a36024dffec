#pragma once
// The full search page: every result of one kind for a keyword, with paging where the kind has
// it, and a search field in the navigation bar to change the keyword. It opens already searching
// its keyword. Cancel returns to the page the search came from in one step (or leaves this page
// alone when that page is gone) and then runs the cancel block; the back arrow only leaves this
// page. The list search table does the searching and answers the taps. Portrait only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMCommonSearchLogicImp;

class IMCommonSearchViewController : public plat::ViewController, public plat::SearchBarDelegate {
 public:
  static constexpr const char* kPlaceholderKey = "RecentListView_search_Placeholder";
  static constexpr const char* kCancelKey = "Common_msg_Cancel";

  static std::shared_ptr<IMCommonSearchViewController> initWithSearchString(
      const IMCommonSearchViewControllerArguments& arguments);
  explicit IMCommonSearchViewController(const IMCommonSearchViewControllerArguments& arguments);
  ~IMCommonSearchViewController() override;
  std::string className() const override { return "IMCommonSearchViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::string& searchString() const { return searchString_; }
  std::shared_ptr<plat::ViewController> sourceSearchViewController() const {
    return sourceSearchViewController_.lock();
  }
  std::int64_t options() const { return options_; }
  std::int64_t recentTypeOptions() const { return recentTypeOptions_; }
  bool isMultiSelected() const { return isMultiSelected_; }
  const std::optional<std::string>& titleText() const { return titleText_; }
  const IIMCommonSearchLogicImp::CancelBlock& cancelBlock() const { return cancelBlock_; }
  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<IMCommonSearchLogicImp>& searchImp() const { return searchImp_; }
  const std::shared_ptr<plat::Button>& cancelButton() const { return cancelButton_; }
  bool isFirstAppear() const { return isFirstAppear_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  void configUI();
  void cancelEditing();
  void onleftButtonClick();
  // The source page, or its ancestor that sits on a navigation stack; null when it is gone.
  std::shared_ptr<plat::ViewController> getCancelPopViewController() const;

  void searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;

  static plat::Image imageWithColor(const plat::Color& color, plat::Size size);

 private:
  std::string searchString_;
  std::weak_ptr<plat::ViewController> sourceSearchViewController_;
  std::int64_t options_;
  std::int64_t recentTypeOptions_;
  IIMCommonSearchLogicImp::UserCellClick onUserCellClickBlock_;
  IIMCommonSearchLogicImp::GroupCellClick onGroupCellClickBlock_;
  IIMCommonSearchLogicImp::PublicAccountsCellClick onPublicAccountsCellClickBlock_;
  IIMCommonSearchLogicImp::IsSelectedForUser isSelectedForUser_;
  bool isMultiSelected_;
  IIMCommonSearchLogicImp::CancelBlock cancelBlock_;
  std::optional<std::string> titleText_;
  plat::SearchBarPtr searchBar_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::Button> cancelButton_;
  std::shared_ptr<IMCommonSearchLogicImp> searchImp_;
  bool isFirstAppear_ = false;
};
