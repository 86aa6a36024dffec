#pragma once
// The project's open courses as a page of the study home: the filter tag bar as the first row,
// then the courses page by page (20 a page; pull-down reloads, pull-up pages on while fewer than
// the total are shown and the last page brought any), a summary bar and the whole filter overlay
// once the bar has scrolled away, and a tap that opens the course home on the all-study
// container's navigation (nothing opens outside one). The cached list shows at once unless a
// catalogue option is preset (`chooseCode`); when the groups arrive with a preset the list is
// asked again with that filter.
//
// Hosts reach it by name: the keys "chooseCode", "orderType" and "courseTableView", and the
// selectors "loadDataWithChooseCode" and "freshTableDataOZB".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/catalogue/filter/FilterTagsScrollView.h"
#include "elearning/catalogue/filter/FilterTagsView.h"
#include "elearning/catalogue/model/SearchConditionModel.h"
#include "elearning/catalogue/model/SingleCourseModel.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"

class SingleCourseViewController : public CenterDrawerViewController, public JWTableView_Delegate {
 public:
  static constexpr const char* kClassName = "SingleCourseViewController";
  static constexpr const char* kCourseScreenClass = "CourseMainViewController";
  static constexpr long long kPageSize = 20;

  ~SingleCourseViewController() override;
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
  void freshTableDataOZB();
  // The screen shows no search display.
  bool isShowSearchDisplayController() const { return false; }

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  // The chosen options' titles, each followed by a blank, then "•" and the sort's text.
  std::string getTopInfoTitleBtn() const;

  const std::shared_ptr<JWTableView>& courseTableView() const { return courseTableView_; }
  const std::shared_ptr<FilterTagsView>& filterTagsView() const { return filterTagsView_; }
  const std::shared_ptr<FilterTagsScrollView>& tagsScrollView() const { return tagsScrollView_; }
  const std::shared_ptr<plat::Button>& topFilterInfoBtn() const { return topFilterInfoBtn_; }
  const std::shared_ptr<EmptyView>& listEmptyView() const { return emptyView_; }
  const std::optional<EntityList<SingleCourseEntity>>& currentCourseArr() const { return currentCourseArr_; }
  const plat::Value& filterDic() const { return filterDic_; }
  const std::shared_ptr<SearchConditionModel>& searchconditionList() const { return searchconditionList_; }
  const std::shared_ptr<SingleCourseModel>& sinleCourseModelList() const { return sinleCourseModelList_; }

 private:
  void setupUI();
  void initFilterPart();
  void loadData();
  std::optional<std::int64_t> order() const;
  void request(std::int64_t offset);
  void requestConditions();
  FilterTagsView::Groups groups() const;
  void preselect();
  void listApiRoutine(appfw::Message& message);
  void conditionsApiRoutine(appfw::Message& message);
  void openCourse(const SingleCourseEntity& course);
  void showFilterTagsScrollView();
  plat::Value loadSelector(const plat::Value& caller, const plat::Value& param);
  plat::Value freshSelector(const plat::Value& caller, const plat::Value& param);

  std::shared_ptr<SearchConditionModel> searchconditionList_;
  std::shared_ptr<SingleCourseModel> sinleCourseModelList_;
  std::optional<EntityList<SingleCourseEntity>> currentCourseArr_;
  plat::Value filterDic_;
  bool lastPageEmpty_ = false;
  std::shared_ptr<JWTableView> courseTableView_;
  std::shared_ptr<FilterTagsView> filterTagsView_;
  std::shared_ptr<FilterTagsScrollView> tagsScrollView_;
  std::shared_ptr<plat::Button> topFilterInfoBtn_;
  std::shared_ptr<EmptyView> emptyView_;
};
