#pragma once
// The certifications of one learner (`uid`): for the signed-in learner a ranking row, then the
// platform certifications (a summary and a grid of medals, expandable into a scrolling grid) and
// the course certifications (one row per course; its right-hand button opens the course's badges
// under it, one course at a time). Own course rows open the learner's study record. Reloads on
// loading, on every appearance and on "reloadAuthe"; back posts "hideNav".
//
// The platform medals and the ranking avatars have no service yet: the platform block shows
// "加载中" and the ranking row stays empty until a source fills `plamAutheArray`, the counts and
// `topAutheArray`.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/GetThirdUidFromUserIdModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/model/CourseAutheListModel.h"
#include "elearning/training/model/ThemeAetheListModel.h"

class AutheViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  static constexpr const char* kClassName = "AutheViewController";
  static constexpr double kPlatformRowHeight = 162;
  static constexpr double kCourseRowHeight = 43.5;

  ~AutheViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void viewWillDisappear(bool animated) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  std::string uid;
  void reloadAuthe();
  // Whether `uid` is the signed-in learner.
  bool isOwn() const;

  void plamSectionClick();
  void themeSectionClick();
  void itemOpen();
  void itemHidden();
  void showCourseAuthe(long row);
  void showDetailAuthe(long index);
  void showDetailPlamAuthe(long index);
  void leftButtonPress();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // Filled by a platform source when there is one.
  std::vector<plat::Value> plamAutheArray;
  std::vector<std::string> topAutheArray;
  long long haveCount = 0;
  long long allCount = 0;

  bool is_plamOpen() const { return is_plamOpen_; }
  bool is_themeOpen() const { return is_themeOpen_; }
  bool is_itemOPen() const { return is_itemOPen_; }
  long openindex() const { return openindex_; }
  double itemOpenHeight() const { return itemOpenHeight_; }
  const std::shared_ptr<JWTableView>& mainTableView() const { return mainTableView_; }
  const std::shared_ptr<ThemeAetheListModel>& modelThemeAetheList() const { return modelThemeAetheList_; }
  const std::shared_ptr<CourseAutheListModel>& modelCourseAetheList() const { return modelCourseAetheList_; }

 private:
  void buildViews();
  void fillPlatformRow(plat::View& content);
  void fillCourseRow(plat::View& content, long row);
  // Whether the open course's badges could not load.
  bool badgesFailed() const;
  std::shared_ptr<plat::Button> medalButton(const plat::Value& medal, long index, plat::Point origin);
  static std::string medalImage(const plat::Value& medal);

  bool is_plamOpen_ = true;
  bool is_themeOpen_ = true;
  bool is_itemOPen_ = false;
  long openindex_ = -1;
  double itemOpenHeight_ = 0;
  std::shared_ptr<JWTableView> mainTableView_;
  std::shared_ptr<ThemeAetheListModel> modelThemeAetheList_;
  std::shared_ptr<CourseAutheListModel> modelCourseAetheList_;
  std::shared_ptr<GetThirdUidFromUserIdModel> modelGetUid_;
};
