#pragma once
// The catalogue page of a course: one section per chapter, whose rows are the chapter's own
// resources, then each sub-chapter's heading followed by its resources. It shows the cached
// catalogue first, asks the server when online with a study target, then asks for the learner's
// progress per resource (again on "CourseCenter_courseProcessChange"). Chapters collapse by
// their header; the last studied resource is selected when the rows are built. Taps and download
// presses go to the host (`cellDelegate`), which decides how a resource opens; a host that does
// not answer an operation is not sent it.
//
// The course detail page makes it by class name and drives it by key ("entity", "targetId",
// "courseId", "parentType", "cellDelegate") and by selector ("loadData:", "loadData_FromUrl",
// "refreshData", "removeModelObserver", "setLastStudyResourseId:", "goToStudyMyResource",
// "goToStudyMyResourceFromTrianRemind", "setCurSelectIndexPath", "setPreSelectHightLight",
// "showTaskRemindView", "reloadView"). "arrChapter" and "dicResource" read as dictionaries.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/course/model/CourseCatalogAllEntity.h"
#include "elearning/course/model/CourseCatalogAllModel.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/model/CourseLastStudyRecord.h"
#include "elearning/course/model/CourseUserCataloglistModel.h"
#include "elearning/course/screens/CourseMainResourseCell.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/shell/ui/LoadDataView.h"
#include "platform/ui/Button.h"

class CourseMainTableViewDelegate {
 public:
  virtual ~CourseMainTableViewDelegate() = default;
  virtual bool answersShowResource() const { return false; }
  virtual void showResource(std::int64_t /*type*/, std::int64_t /*resourceId*/, const plat::Value& /*dict*/) {
  }
  virtual bool answersDownload() const { return false; }
  virtual void download(std::int64_t /*resourceId*/, std::int64_t /*type*/, const plat::Value& /*dict*/) {}
  virtual bool answersLoadedCourseData() const { return false; }
  virtual void loadedCourseData(const plat::Value& /*chapters*/) {}
  virtual void showTaskRemindView() {}
};

class CourseMainTableView : public JWTableView,
                            public JWTableView_Delegate,
                            public CourseMainResourseCellDelegate,
                            public appfw::MessageResponder {
 public:
  static constexpr const char* kClassName = "CourseMainTableView";
  static constexpr const char* kProgressChange = "CourseCenter_courseProcessChange";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr double kHeaderHeight = 38;
  static constexpr double kHeaderTitleInset = 15;
  static constexpr double kRowHeight = 57;
  static constexpr double kTitleSwitchWidth = 300;
  static constexpr double kReenableSeconds = 0.3;

  static std::shared_ptr<CourseMainTableView> create(plat::Rect frame = {{0, 0}, {320, 480}});
  explicit CourseMainTableView(plat::Rect frame);
  ~CourseMainTableView() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void loadData(std::int64_t courseId);
  void loadData_FromUrl();
  void refreshData();
  void removeModelObserver();
  void setLastStudyResourseId(std::int64_t resourceId);
  void goToStudyMyResource();
  void goToStudyMyResourceFromTrianRemind() { goToStudyMyResource(); }
  void setCurSelectIndexPath();
  void setPreSelectHightLight();
  void showTaskRemindView();
  void reloadView();
  void createDataArrReloadData(const std::vector<std::shared_ptr<CourseCatalogAllEntity>>& chapters);
  void sectionBtnPress(plat::Button& button);
  void emptyViewTap();

  // The rows of section i (none for a chapter without rows).
  const std::vector<appfw::ActiveObjectPtr>& rowsOf(long section) const;
  // The header title of a chapter, as "ls_chapter_info" fills it.
  std::string chapterTitle(long section) const;

  std::shared_ptr<CourseEntity> entity;
  std::weak_ptr<CourseMainTableViewDelegate> cellDelegate;
  std::int64_t targetId = 0;
  std::int64_t courseId = 0;
  std::int32_t parentType = 0;
  std::optional<std::int64_t> selectResourseId;
  std::optional<plat::IndexPath> curIndexPath;

  const std::vector<std::shared_ptr<CourseCatalogAllEntity>>& arrChapter() const { return arrChapter_; }
  const std::vector<plat::Value>& arrCatalogIds() const { return arrCatalogIds_; }
  const std::shared_ptr<CourseCatalogAllModel>& model() const { return model_; }
  const std::shared_ptr<CourseUserCataloglistModel>& modelUserlist() const { return modelUserlist_; }
  const std::shared_ptr<EmptyView>& courseEmptyView() const { return emptyView_; }
  const std::shared_ptr<LoadDataView>& myLoadDataView() const { return myLoadDataView_; }

  // Table and cell callbacks (the table's own queries stay reachable beside them).
  using plat::TableView::cellForRow;
  using plat::TableView::numberOfRows;
  using plat::TableView::numberOfSections;
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void resourseCellDownloadClick(CourseMainResourseCell& cell, std::int64_t resourceId,
                                 std::int64_t type) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

 private:
  void build();
  void catalogueAnswered(appfw::Message& message);
  void showEmpty(const std::string& textKey, bool tappable);
  // The failure state of a catalogue that did not load; kept rows stay.
  void catalogueFailed();
  std::int64_t progressStatusOf(const plat::Value& resourceId) const;
  plat::Value resourceDict(const CourseCatalogAllEntity& row, const CourseCatalogAllEntity& chapter,
                           bool withUnit) const;
  void appendResources(const plat::Value& resources, const plat::Value& catalogId,
                       const plat::Value& catalogIdSub);
  void analytics(const char* name, const char* text) const;
  std::shared_ptr<CourseMainTableView> me();

  std::vector<std::shared_ptr<CourseCatalogAllEntity>> arrChapter_;
  std::vector<plat::Value> arrCatalogIds_;
  std::map<std::string, std::vector<appfw::ActiveObjectPtr>> dicResource_;
  std::shared_ptr<CourseCatalogAllModel> model_;
  std::shared_ptr<CourseUserCataloglistModel> modelUserlist_;
  std::shared_ptr<EmptyView> emptyView_;
  std::shared_ptr<LoadDataView> myLoadDataView_;
  std::shared_ptr<CourseLastStudyRecord> lastStudyRecord_;
  bool emptyTappable_ = false;
};
