#pragma once
// One learner's record in one course: the course name, a card of the hours earned against the
// hours required (medal, percentage, state), and a timeline of the course's resources, each once
// where it first occurs in the catalogue. The learner is this system's user, or, opened from an
// outside system (isFromThird), that system's id for the learner, whose name then titles the
// screen. The stored record and hours show at once; a fresh record is asked for only online,
// the hours always. A ranking of the signed-in learner's peers shows above the record once a
// source hands one in (takeTopList); nothing supplies one yet.

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/StudyHoursWithUidModel.h"
#include "elearning/course/model/StudyRecordModel.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/JWTableView.h"

class StudyRecordViewController : public BaseViewController, public JWTableView_Delegate {
 public:
  static constexpr const char* kHoursCellIdentifier = "myUsrHoursCellName";
  static constexpr const char* kTopListCellIdentifier = "myTopStudyListCellName";
  static constexpr long kMedalTag = 11;
  static constexpr long kPercentTag = 12;
  static constexpr long kStateTag = 13;

  ~StudyRecordViewController() override;
  std::string className() const override { return "StudyRecordViewController"; }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void defaultMsgCenter(long long tag) override;
  void popViewCtrl();

  void loadData();
  void loadUserHourData();
  void loadDetailData();
  // Every resource of the catalogue entries, in order, each id once.
  void organizeData();
  void getTopListData();
  // The ranking's avatar addresses arrived; a failed ranking only says so.
  void takeTopList(std::vector<std::string> addresses);
  void topListFailed();

  const std::string& uid() const { return uid_; }
  void setUid(std::string uid) { uid_ = std::move(uid); }
  const std::string& userName() const { return userName_; }
  void setUserName(std::string name) { userName_ = std::move(name); }
  const std::string& courseId() const { return courseId_; }
  void setCourseId(std::string id) { courseId_ = std::move(id); }
  const std::string& courseName() const { return courseName_; }
  void setCourseName(std::string name) { courseName_ = std::move(name); }
  bool isFromThird() const { return isFromThird_; }
  void setIsFromThird(bool fromThird) { isFromThird_ = fromThird; }
  bool isMyself() const { return isMyself_; }
  const std::vector<std::string>& topAutheArray() const { return topAutheArray_; }
  const std::shared_ptr<JWTableView>& mainTableView() const { return mainTableView_; }
  const std::shared_ptr<StudyRecordModel>& myStudyRecordModel() const { return myStudyRecordModel_; }
  const std::shared_ptr<StudyHoursWithUidModel>& myStudyHoursWithUidModel() const {
    return myStudyHoursWithUidModel_;
  }
  const std::vector<std::shared_ptr<StudyResourceRecordEntity>>& arrOfResources() const {
    return arrOfResources_;
  }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;

 private:
  void createViews();
  void applyTitle();
  bool showsTopList() const;
  long recordSection() const { return showsTopList() ? 2 : 1; }
  plat::TableViewCellPtr hoursCell(plat::TableView& table);
  plat::TableViewCellPtr topListCell(plat::TableView& table);
  template <class M>
  void nameLearner(M& model) const;

  std::string uid_;
  std::string userName_;
  std::string courseId_;
  std::string courseName_;
  bool isFromThird_ = false;
  bool isMyself_ = false;
  std::vector<std::string> topAutheArray_;
  std::shared_ptr<JWTableView> mainTableView_;
  std::shared_ptr<StudyRecordModel> myStudyRecordModel_;
  std::shared_ptr<StudyHoursWithUidModel> myStudyHoursWithUidModel_;
  std::vector<std::shared_ptr<StudyResourceRecordEntity>> arrOfResources_;
};
