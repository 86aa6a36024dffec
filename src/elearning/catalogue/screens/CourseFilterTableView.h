#pragma once
// A vertical filter panel: one section per search-condition group (a header row with the group's
// name and an open/close button, and while open a row of option tags) and a last section with a
// reset button. It loads its groups itself (open-course conditions for type 0, train conditions
// for any other type), remembers the chosen option of each group by title, separately for the
// host's normal and search modes, and answers the filter for the host's list request. A preset
// option id (`chooseCode`) decides the filter until an option tap or a reset.

#include <map>
#include <memory>
#include <string>

#include "appframework/Message.h"
#include "elearning/catalogue/model/CatalogEntity.h"
#include "elearning/catalogue/model/SearchConditionModel.h"
#include "elearning/catalogue/screens/CourseFilterView.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/ui/TableView.h"

class CourseFilterInfoTableViewCell;

class CourseFilterTableView : public plat::TableView,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate,
                              public appfw::MessageResponder {
 public:
  static constexpr const char* kLineName = "KCourseFilterInfoTableViewCellLine";
  static constexpr long kResetTag = 1000;

  // Loads the groups at once.
  static std::shared_ptr<CourseFilterTableView> create(plat::Rect frame, int type);
  ~CourseFilterTableView() override;
  std::string className() const override { return "CourseFilterTableView"; }

  int type() const { return type_; }
  std::string chooseCode;

  void loadSearchConditionData();
  // Group code -> chosen option id for every group with a chosen option; {"cids": chooseCode}
  // while a preset is in force.
  plat::Value getFilterCondition() const;
  void resetFilterCondition();
  // Loads again without the loading tip, now and for good; outside search mode it forgets the
  // search mode's choices.
  void updateFlterData();
  void cancelHttpRequest();
  // Whether the host list shows its search display.
  bool getSuperViewControllerisShowSearchBar();
  void initFilterViewWithArray(const EntityList<CatalogEntity>& groups);
  void openOrCloseDetailUItableViewCellAtIndexPath(plat::IndexPath indexPath);

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const EntityList<CatalogEntity>& filterArr() const { return filterArr_; }
  const std::map<std::string, std::shared_ptr<CourseFilterView>>& filterViewDic() const {
    return filterViewDic_;
  }
  const std::map<std::string, std::string>& filterViewIsShowDic() const { return filterViewIsShowDic_; }
  const std::optional<std::map<std::string, std::string>>& lastedFilterDic() const {
    return lastedFilterDic_;
  }
  const std::optional<std::map<std::string, std::string>>& lastedSearchFilterDic() const {
    return lastedSearchFilterDic_;
  }
  bool isUpdateData() const { return isUpdateData_; }

 private:
  explicit CourseFilterTableView(plat::Rect frame);
  void report(const char* publicName, const char* trainName, const std::string& text) const;
  void addFilterCellSeperatorLine(plat::TableViewCell& cell);
  void removeFilterCellSeperatorLine(plat::TableViewCell& cell);
  std::optional<std::map<std::string, std::string>>& memory(bool searchMode);

  int type_ = 0;
  bool isUpdateData_ = false;
  EntityList<CatalogEntity> filterArr_;
  std::map<std::string, std::shared_ptr<CourseFilterView>> filterViewDic_;
  std::map<std::string, std::string> filterViewIsShowDic_;
  std::optional<std::map<std::string, std::string>> lastedFilterDic_;
  std::optional<std::map<std::string, std::string>> lastedSearchFilterDic_;
  std::shared_ptr<SearchConditionModel> searchconditionList_;
  std::shared_ptr<SinglePageModel> modelTrainSearchCondition_;
};
