#pragma once
// The learner's own study overview, a sub-screen of the study home: the ranking summary with the
// leaderboard, three shortcuts (questions and answers, messages, downloads) and the learner's
// learning entries in four lists by status (100 studying, 101 waiting for review, 102 waiting for
// payment, 103 finished), one list model per status that carries its status back as the
// routine's mark type. A row opens its entry (course home, train detail or job detail, all made
// by class name); the continue control of a studying row goes back to the last resource learned;
// entries waiting for review or payment can be withdrawn. Every settled study report
// ("CourseCenter_courseProcessChange": a span, a document, an exercise, an enrolment, a record the
// offline queue sent), the page coming back into view and a pull make the figures and the shown
// list ask again and leave every other list to ask again when it is next shown, so what was just
// enrolled in, studied or finished shows in every list, even when its report was answered after
// the page asked. The four lists share one response class and a request of one replaces a
// running one of another, so a list whose first page has not come back asks again when shown.
//
// The status bar shows only the statuses present (review and payment only while their counts are
// above 0); whenever it is rebuilt its selection follows the list shown, so the selected segment
// and the rows always agree. Only train entries can be withdrawn: the server's withdrawal is that
// of a train enrolment, and other entries' ids name no train.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "elearning/catalogue/model/DeleteTrainModel.h"
#include "elearning/catalogue/model/MyStudyCourseModel.h"
#include "elearning/catalogue/model/MyStudyMainInfoModel.h"
#include "elearning/catalogue/screens/LearningTableViewCell.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"

class MyStudyViewController : public BaseViewController,
                              public JWTableView_Delegate,
                              public LearningTableViewCellDelegate,
                              public plat::AlertViewDelegate {
 public:
  static constexpr const char* kClassName = "MyStudyViewController";
  static constexpr const char* kCourseProcessChange = "CourseCenter_courseProcessChange";
  static constexpr unsigned long kStudying = 100;
  static constexpr unsigned long kWaitingReview = 101;
  static constexpr unsigned long kWaitingPayment = 102;
  static constexpr unsigned long kFinished = 103;

  using Entry = std::shared_ptr<MyStudyMainInfoZem>;
  using EntryList = std::vector<Entry>;

  ~MyStudyViewController() override;
  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;

  // Table data source and delegate.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) override;

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;

  void continueButtonClick(const Entry& entry) override;
  void goToCoursePage(const Entry& entry);
  void setCurrentStatus(unsigned long status);
  unsigned long currentStatus() const { return currentStatus_; }
  // The study home holding this screen, nil outside one.
  std::shared_ptr<plat::ViewController> getSuperViewController() const;

  void myQAClick();
  void myNoteClick();
  void myDownloadClick();
  void showRankButtonClick();
  // Hosted, back to the stack's first page; pushed alone, back to the page below.
  void leftButtonPress();

  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void didDismissWithButtonIndex(plat::AlertView& alert, long index) override;

  const std::shared_ptr<JWTableView>& myStudyTableView() const { return myStudyTableView_; }
  const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::SegmentedControl>& seg() const { return seg_; }
  const std::shared_ptr<plat::Label>& rankLabel() const { return rankLabel_; }
  const std::shared_ptr<plat::Label>& detailRankLabel() const { return detailRankLabel_; }
  const std::shared_ptr<MyStudyMainInfoModel>& mainModel() const { return mainModel_; }
  std::shared_ptr<MyStudyCourseModel> modelOf(unsigned long status) const;
  const std::shared_ptr<DeleteTrainModel>& delModel() const { return delModel_; }
  // The list of a status as loaded so far (nothing for any other status).
  const EntryList* listOf(unsigned long status) const;
  const EntryList& shownArray() const;
  // The statuses the status bar shows, in order.
  const std::vector<unsigned long>& segmentStatuses() const { return segStatuses_; }

 private:
  struct StatusList {
    std::shared_ptr<MyStudyCourseModel> model;
    EntryList entries;
    bool loaded = false;
    // Its first page came back since it was last asked for or last told it is behind.
    bool current = false;
  };

  void createViews();
  void createRankView();
  StatusList* statusList(unsigned long status);
  const StatusList* statusList(unsigned long status) const;
  // The list through its first use: loads the cache and asks for the first page once.
  EntryList& listFor(unsigned long status);
  void updateEmptyView();
  // Asks a list for its first page; it stays behind until that page comes back.
  void askFirstPage(StatusList& list);
  // The figures and the shown list ask again; every other list is behind.
  void refreshAll();
  void setRankTexts();
  void rebuildStatusBarIfNeeded();
  void segmentChanged(plat::Control& control);
  plat::ViewPtr shortcutsView() const;
  void push(const std::shared_ptr<plat::ViewController>& screen);
  void pushOnStudyHome(const std::shared_ptr<plat::ViewController>& screen);
  void stopModels();
  // Posts kCourseProcessChange for the course screen about to open, without reloading this page.
  void announceProgressChange();
  std::shared_ptr<plat::ViewController> courseHome(const Entry& entry, bool continuePlay);

  std::shared_ptr<JWTableView> myStudyTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  std::shared_ptr<plat::SegmentedControl> seg_;
  std::vector<unsigned long> segStatuses_;
  std::vector<std::string> segTitles_;
  std::shared_ptr<plat::View> rankView_;
  std::shared_ptr<plat::Label> rankLabel_;
  std::shared_ptr<plat::Label> detailRankLabel_;
  std::shared_ptr<MyStudyMainInfoModel> mainModel_;
  StatusList lists_[4];
  std::shared_ptr<DeleteTrainModel> delModel_;
  Entry lastDeleteModel_;
  unsigned long withdrawStatus_ = 0;
  unsigned long currentStatus_ = 0;
  bool announcing_ = false;
};
