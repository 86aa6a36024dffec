#pragma once
// The "recommend" page of the all-study pager and the study home: a banner carousel above at
// most ten recommendation groups, each a titled sideways row of trains, job guides or courses.
// Both lists show from their caches first and are asked again on every load, a pull-down, a
// changed career goal, changed trains and changed course progress. A banner or an item opens its
// train, job guide or course on the all-study pager's navigation (nothing outside one); a
// group's more button switches the pager to the group's tab with its catalogue and sort order.
// The carousel is fed from the banners of the screen's own successful requests only.

#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/banner/BannerModel.h"
#include "elearning/catalogue/banner/TopScrollView.h"
#include "elearning/catalogue/model/RecommendationModel.h"
#include "elearning/shell/core/AddLoginInfoModel.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"

class RecommendationViewController : public CenterDrawerViewController,
                                     public JWTableView_Delegate,
                                     public TopScroll_Delegate {
 public:
  static constexpr const char* kClassName = "RecommendationViewController";
  static constexpr long kMaxGroups = 10;

  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void loadData();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  void JWTableViewDelegate_beginLoadData_Header() override { loadData(); }
  void JWTableViewDelegate_beginLoadData_Footer() override {}

  void tableViewMoreBtnClick(plat::Control& button);
  void horizontalItemClick(const std::shared_ptr<RecommendationContentsEntity>& entry);
  void pushCourseMainWith(const plat::Value& banner) override;
  // The all-study pager holding this screen, nil outside one.
  std::shared_ptr<plat::ViewController> getSuperViewController() const;

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<JWTableView>& recommendTableView() const { return recommendTableView_; }
  const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<BannerModel>& bannerModel() const { return bannerModel_; }
  const std::shared_ptr<RecommendationModel>& recommendModel() const { return recommendModel_; }
  const std::vector<plat::Value>& recommendTopScrollViewArr() const { return banners_; }
  const std::shared_ptr<TopScrollView>& topScrollView() const { return topScrollView_; }
  const std::shared_ptr<AddLoginInfoModel>& modelAddUserInfo() const { return modelAddUserInfo_; }

  static double bannerHeight();
  static double groupHeight();

 private:
  void initUI();
  void updateEmptyView();
  std::shared_ptr<RecommendationModelItemsEntity> groupAt(long index) const;
  void open(const std::shared_ptr<RecommendationContentsEntity>& entry);
  plat::Value loadDataSelector(const plat::Value&, const plat::Value&) {
    loadData();
    return {};
  }

  std::shared_ptr<JWTableView> recommendTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  std::shared_ptr<BannerModel> bannerModel_;
  std::shared_ptr<RecommendationModel> recommendModel_;
  std::vector<plat::Value> banners_;
  std::shared_ptr<TopScrollView> topScrollView_;
  std::shared_ptr<AddLoginInfoModel> modelAddUserInfo_;
};
