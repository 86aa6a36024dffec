#pragma once
// The learner's notes of the current study target, for all courses or one chosen on the course
// choice: one section per month (newest first, each newest note first, a note repeated by
// overlapping pages shown once), ten notes a page, pull-down reload and pull-up paging, a swipe
// deletes, a tap opens the note detail. Each row shows the course, then the time, the part of the
// course and the note as a text page (escaped, no scripts, no navigation), cut with a see-more
// label when long. The list holds the notes of the chosen train and, after them page by page,
// those written in open courses; with no train chosen it holds the open courses' alone, so every
// note a learner wrote is found here. "notelistNeedToUpdate" reloads; "targetChanged" reloads
// all courses.
//
// The shell calls "resetCourseChoose" by selector when the study target changes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/qa/model/NoteModels.h"
#include "elearning/qa/screens/NoteDetailView.h"
#include "elearning/qa/views/CourseChooseCtrldelegate.h"
#include "elearning/qa/views/QATextPage.h"
#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class NoteTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "noteCell";
  NoteTableViewCell() : plat::TableViewCell(Style::Default, kIdentifier) { loadUI(); }
  std::string className() const override { return "NoteTableViewCell"; }
  void loadUI();

  std::shared_ptr<plat::Label> titleLabel;
  std::shared_ptr<plat::Label> timeLable;
  std::shared_ptr<plat::Label> catalogLable;
  std::shared_ptr<QATextPage> contentWebview;
  std::shared_ptr<plat::Label> lookMoreLab;
  std::shared_ptr<plat::ImageView> separatorView;
  plat::Value noteId;
};

class NoteTableviewCtrl : public CenterDrawerViewController,
                          public CourseChooseCtrldelegate,
                          public NoteDetailViewDelegate,
                          public JWTableView_Delegate {
 public:
  static constexpr const char* kClassName = "NoteTableviewCtrl";
  // "全部课程", in the device's language.
  static constexpr LocalString kAllCourses{"lk_all_courses"};
  static constexpr long long kPageSize = 10;
  static constexpr const char* kNoteListNeedToUpdate = "notelistNeedToUpdate";

  ~NoteTableviewCtrl() override;
  std::string className() const override { return kClassName; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;
  void defaultMsgCenter(long long tag) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void showCourseToSelect();
  void changeNoteCoueseTitle(const std::string& title, const plat::Value& courseId) override;
  void resetCourseChoose();
  void loadData();
  void noteListUpdate();
  void updateNavigationTitle(const std::string& title);
  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // A note's time ("yyyy-MM-dd HH:mm") as the rows show it.
  static std::string intervalSinceNow(const std::string& time);

  const std::optional<std::string>& courseId() const { return courseId_; }
  const std::vector<std::string>& arryOfMonths() const { return arryOfMonths_; }
  const std::map<std::string, std::vector<std::shared_ptr<EntityNoteList3>>>& dicNote() const {
    return dicNote_;
  }
  const std::shared_ptr<JWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<EmptyView>& noteEmptyView() const { return noteEmptyView_; }
  const std::shared_ptr<EmptyView>& notApplyTrainTipView() const { return notApplyTrainTipView_; }
  const std::shared_ptr<NoteListModel>& noteList() const { return noteList_; }
  // The open courses' notes, asked beside a chosen train's.
  const std::shared_ptr<NoteListModel>& openCourseNotes() const { return openCourseNotes_; }
  // The target open courses' notes are written under.
  static constexpr const char* kOpenCoursesTarget = "2";
  // How many notes have had their text laid out to tell their row's height: once each while the
  // list holds them, whatever the pages after.
  std::size_t notesMeasured() const { return notesMeasured_; }
  // How many times a row's cell was filled with its note (its page loaded): for the rows shown.
  std::size_t cellsConfigured() const { return cellsConfigured_; }

 private:
  void createViews();
  void ensureModels();
  // What a model holds that the sections have taken: its first `count` notes.
  struct Taken {
    std::size_t count = 0;
    std::shared_ptr<EntityNoteList3> first;
    std::shared_ptr<EntityNoteList3> last;
  };
  // Takes what the models hold into the sections and the table: the notes a page added, at
  // their places, or all of them again when a list started again.
  void takeNotes();
  void rebuildSections();
  // Puts the note in its month at its time's place, unless it shows already; answers its month.
  std::optional<std::string> addNote(const std::shared_ptr<EntityNoteList3>& note);
  static bool continues(const std::vector<std::shared_ptr<EntityNoteList3>>& notes, const Taken& taken);
  static Taken takenOf(const std::vector<std::shared_ptr<EntityNoteList3>>& notes);
  void showEmptyState();
  void updateSeparators();
  bool separatorHidden(plat::IndexPath indexPath) const;
  // The height of the note's text block, laid out once while the list holds it.
  double measuredHeight(const std::shared_ptr<EntityNoteList3>& note);
  // Whether a train is chosen, so the open courses' notes need a list of their own.
  static bool trainChosen();
  void askOpenCourseNotes();
  bool isOpenCourseNote(const std::shared_ptr<EntityNoteList3>& note) const;
  std::shared_ptr<EntityNoteList3> noteAt(plat::IndexPath indexPath) const;
  std::shared_ptr<NoteTableViewCell> configuredCell(plat::TableViewCellPtr reused, plat::IndexPath indexPath);

  std::shared_ptr<NoteListModel> noteList_;
  std::shared_ptr<NoteListModel> openCourseNotes_;
  // The page of open-course notes to ask once the train's page is in (null: the first).
  plat::Value openCoursePage_;
  std::shared_ptr<DeleteModel> deleteData_;
  std::shared_ptr<TrainListModel> trainListModle_;
  std::optional<std::string> courseId_;
  std::vector<std::string> arryOfMonths_;
  std::map<std::string, std::vector<std::shared_ptr<EntityNoteList3>>> dicNote_;
  std::unordered_set<long long> shownIds_;  // a note repeated by overlapping pages shows once
  std::unordered_map<long long, double> measured_;
  std::size_t notesMeasured_ = 0;
  std::size_t cellsConfigured_ = 0;
  Taken takenMain_;
  Taken takenOpen_;
  bool openTaken_ = false;  // whether the sections hold the open courses' notes
  std::shared_ptr<JWTableView> tableView_;
  std::shared_ptr<EmptyView> noteEmptyView_;
  std::shared_ptr<EmptyView> notApplyTrainTipView_;
};
