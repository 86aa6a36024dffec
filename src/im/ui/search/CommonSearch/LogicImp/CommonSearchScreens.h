#pragma once
// The search implementations and the search page that the other half of the common search builds
// (the list and aggregate implementations, the full search page) and the organisation tree page
// the organisation pages build. Each is made through one slot
// here, so this module builds without them and tests put doubles in the slots. Until a list or
// aggregate implementation is installed its slot makes nothing (the component's searches then show
// nothing); the search page's slot makes a placeholder named "IMCommonSearchViewController" that
// keeps its arguments. Slots are set and called on the main thread; the process-wide reset puts
// the defaults back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/common/IMOrgTreePage.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// What the full search page is opened with.
struct IMCommonSearchViewControllerArguments {
  std::string searchString;
  std::weak_ptr<plat::ViewController> sourceSearchViewController;
  std::int64_t options = 0;
  std::int64_t recentTypeOptions = 0;
  IIMCommonSearchLogicImp::UserCellClick onUserCellClickBlock;
  IIMCommonSearchLogicImp::GroupCellClick onGroupCellClickBlock;
  IIMCommonSearchLogicImp::PublicAccountsCellClick onPublicAccountsCellClickBlock;
  IIMCommonSearchLogicImp::IsSelectedForUser isSelectedForUser;
  bool isMultiSelected = false;
  IIMCommonSearchLogicImp::CancelBlock cancelBlock;
  std::optional<std::string> titleText;
};

struct CommonSearchScreens {
  using Table = std::shared_ptr<plat::TableView>;
  using Controller = std::shared_ptr<plat::ViewController>;

  // IMCommonSearchLogicImp (initWithTableView:controller:sourceSearchViewController:options:
  // recentTypeOptions:sectionTitle:isSupportVirtualOrg:).
  std::function<std::shared_ptr<IIMCommonSearchLogicImp>(
      const Table& table, const Controller& controller, const Controller& sourceSearchViewController,
      std::int64_t options, std::int64_t recentTypeOptions, const std::optional<std::string>& sectionTitle,
      bool isSupportVirtualOrg)>
      commonSearchLogicImp;
  // IMCommonSearchAggregateLoginImp (initWithTableView:controller:sourceSearchViewController:options:
  // recentTypeOptions:).
  std::function<std::shared_ptr<IIMCommonSearchLogicImp>(
      const Table& table, const Controller& controller, const Controller& sourceSearchViewController,
      std::int64_t options, std::int64_t recentTypeOptions)>
      commonSearchAggregateLogicImp;
  // IMCommonSearchViewController.
  std::function<plat::ViewControllerPtr(const IMCommonSearchViewControllerArguments& arguments)>
      commonSearchViewController;
  // IMOrgViewController, the organisation tree page (init); the default is the bare base page.
  std::function<std::shared_ptr<IMOrgTreePage>()> orgViewController;

  static CommonSearchScreens& shared();
  static CommonSearchScreens defaults();
};
