#pragma once
// The exams of a train or a job, as a view its host page places and feeds (`reloadData`). A
// tap sends "ele_exam_list" and hands the host the exam's information screen (online for type 0
// or no type, offline for 1; other types open nothing) with the host's target id and the exam's
// unit, exam and target-exam ids; the host decides whether to show it. A deceleration that
// moved the list by more than 25 points since the last hint tells the host to move its page up
// or down. Pulls load nothing.
//
// The rows are "ExamListTableViewCell" cells of the exam module, made by class name (each
// answers "setExamEntity:" and "calculateExamListTableViewCellHeight:"); where that class is not
// there a plain row shows the exam's title.

#include <memory>
#include <vector>

#include "elearning/exam/service/ExamEntity.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/ViewController.h"

class ExamListModel;

class ExamList_Delegate {
 public:
  virtual ~ExamList_Delegate() = default;
  virtual void examListUp() = 0;
  virtual void examListDown() = 0;
  virtual void goToExam(const std::shared_ptr<plat::ViewController>& screen) = 0;
};

class ExamListView : public plat::View, public JWTableView_Delegate {
 public:
  static constexpr const char* kCellClass = "ExamListTableViewCell";
  static constexpr double kHintDistance = 25;
  static constexpr double kPlainRowHeight = 60;

  using Exams = std::vector<std::shared_ptr<ExamEntity>>;

  static std::shared_ptr<ExamListView> initWithFrame(plat::Rect frame, Exams examArr);
  // The exam page of a train's or a job's detail screen: the exams of `targetId`, shown at once
  // from what `cache` kept (its cache is read first; none without a model).
  static std::shared_ptr<ExamListView> forTarget(plat::Rect frame,
                                                 const std::shared_ptr<ExamList_Delegate>& host,
                                                 long long targetId, ExamListModel* cache);
  explicit ExamListView(plat::Rect frame = {});
  std::string className() const override { return "ExamListView"; }

  void reloadData(Exams examArr);
  // The exams' first page failed (true) or did not: a list with no exam on show says it could
  // not load, or that there is no exam.
  void sayLoadFailed(bool failed);

  plat::Value trainId;
  void setDelegate(const std::shared_ptr<ExamList_Delegate>& delegate) { delegate_ = delegate; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void willDisplayCell(plat::TableView& table, plat::TableViewCell& cell, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) override;

  const Exams& examArr() const { return examArr_; }
  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
  double lastPoint() const { return lastPoint_; }

 private:
  void buildView();
  std::shared_ptr<ExamEntity> examAt(long row) const;

  Exams examArr_;
  std::weak_ptr<ExamList_Delegate> delegate_;
  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  double lastPoint_ = 0;
};
