#pragma once
// The project's trains as a page of the study home: the filter bar as the first row, then the
// trains page by page (pull-down reloads, pull-up pages on while fewer than the total are
// shown), a summary button and a full filter panel once the bar has scrolled away, and a tap
// that opens the train screen (parent type 2) on the all-study container's navigation, or on the
// list's own where it is not in one. The cached list shows at once unless a category is
// preselected (`chooseCode`); when the categories arrive with a preselection the list is asked
// again with that filter. "TrainlistNeedToUpdate" reloads it.
//
// Hosts reach it by name: the keys "chooseCode", "orderType" and "myTableView", and the selector
// "loadDataWithChooseCode".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/shell/core/AddLoginInfoModel.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/certification/TrainFilterTags.h"
#include "elearning/training/model/TrainAuthListModel.h"
#include "elearning/training/views/TrainListTableViewCell.h"
#include "platform/ui/Button.h"

class TrainListViewController : public CenterDrawerViewController, public JWTableView_Delegate {
 public:
  static constexpr const char* kClassName = "TrainListViewController";
  static constexpr const char* kUpdateNotification = "TrainlistNeedToUpdate";
  static constexpr const char* kTrainScreenClass = "TrainInfoViewController";
  static constexpr const char* kHostClass = "AllStudyViewController";
  static constexpr double kRowHeight = 104;
  static constexpr const char* kBadgeImage = "elearning_home_icon_recommended";
  static constexpr long kBadgeTag = 9301;

  ~TrainListViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  std::string chooseCode;
  plat::Value orderType;
  void loadDataWithChooseCode();

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  // The recommended badge at the top-left corner of a train row's picture (added on first use).
  static std::shared_ptr<plat::ImageView> recommendedBadge(TrainListTableViewCell& cell);

  // "•"-joined: the chosen categories' titles, each followed by a blank, then the sort's text.
  std::string summaryTitle() const;

  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<plat::Button>& topFilterInfoBtn() const { return topFilterInfoBtn_; }
  const std::shared_ptr<TrainFilterTags>& filterTagsView() const { return filterTagsView_; }
  const std::shared_ptr<TrainFilterTags>& tagsScrollView() const { return tagsScrollView_; }
  const std::shared_ptr<EmptyView>& listEmptyView() const { return emptyView_; }
  const std::vector<std::shared_ptr<TrainAuthEntity>>& tableViewDataArr() const { return tableViewDataArr_; }
  const std::optional<plat::Value>& filterDic() const { return filterDic_; }
  const std::shared_ptr<TrainAuthListModel>& modelTrainAuthList() const { return modelTrainAuthList_; }

 private:
  void buildViews();
  void loadData();
  long long order() const { return orderType.isNull() ? 0 : orderType.integerValue(); }
  void request(long long offset);
  void requestConditions();
  EntityList<CatalogEntity> groups() const;
  void preselect();
  void trainListApiRoutine(appfw::Message& message);
  void conditionsApiRoutine(appfw::Message& message);
  void openTrain(const TrainAuthEntity& train);
  void togglePanel();
  double barHeight() const;
  plat::Value loadSelector(const plat::Value& caller, const plat::Value& param);

  std::shared_ptr<TrainAuthListModel> modelTrainAuthList_;
  std::shared_ptr<SinglePageModel> modelTrainSearchCondition_;
  std::shared_ptr<AddLoginInfoModel> modelAddUserInfo_;
  std::vector<std::shared_ptr<TrainAuthEntity>> tableViewDataArr_;
  std::optional<plat::Value> filterDic_;
  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<TrainFilterTags> filterTagsView_;
  std::shared_ptr<TrainFilterTags> tagsScrollView_;
  std::shared_ptr<plat::Button> topFilterInfoBtn_;
  std::shared_ptr<EmptyView> emptyView_;
};
