#pragma once
// The job guide's list as a page of the study home: a banner of up to five recommended jobs, the
// project's jobs one per row, and along the bottom a bar with the learner's career goal and a way
// to continue its last course, or an invitation to choose a goal. Cached jobs show at once; a
// pull-down, "JoblistNeedToUpdate", "CourseCenter_courseProcessChange" and "LoginChange" reload.
// Jobs, banner entries and continuing open on the all-study container's navigation (nothing opens
// outside one).
//
// Hosts reach it by name: the key "myTableView" and "bottomView".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/catalogue/banner/TopScrollView.h"
#include "elearning/catalogue/model/JobListModel.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/Button.h"

class JobListViewController : public CenterDrawerViewController,
                              public JWTableView_Delegate,
                              public TopScroll_Delegate {
 public:
  static constexpr const char* kClassName = "JobListViewController";
  static constexpr const char* kJobScreenClass = "JobInfoViewController";
  static constexpr const char* kCourseScreenClass = "CourseMainViewController";
  static constexpr std::size_t kBannerMax = 5;
  static constexpr double kBannerHeight = 120;
  static constexpr double kBarHeight = 40;

  ~JobListViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override {}
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void pushCourseMainWith(const plat::Value& entry) override;

  void continuPress();
  void reflash();

  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<plat::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<EmptyView>& listEmptyView() const { return emptyView_; }
  const std::shared_ptr<JobListModel>& modelJobList() const { return modelJobList_; }
  // The banner of the current top jobs; none without any.
  const std::shared_ptr<TopScrollView>& banner() const { return banner_; }
  // The jobs' dictionaries, and those of the recommended ones (at most five).
  std::vector<plat::Value> jobs() const;
  std::vector<plat::Value> topJobs() const;

 private:
  void setupUI();
  void reloadBottomView();
  void rebuildBanner();
  void openJob(const plat::Value& job);
  std::shared_ptr<plat::ViewController> getSuperViewController();

  std::shared_ptr<JobListModel> modelJobList_;
  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  std::shared_ptr<plat::View> bottomView_;
  std::shared_ptr<plat::View> bannerHeader_;
  std::shared_ptr<TopScrollView> banner_;
};
