#pragma once
// One ranking of learners that loads itself: a blue header with the signed-in learner's own rank,
// value and (project rankings) the share of learners surpassed, over a list of ranked learners.
// Set `timeType` and `trainId` first, then `rankType`, which loads the first page; nothing is
// requested before. Project rankings page on (20 rows a page) while fewer rows than the total
// are shown; train rankings show one page. A train ranking in which the learner has no place
// shows no header. Failures keep the rows; offline ones show the network tip.

#include <memory>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/training/model/ProjectRankModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ZUQRankTableViewDelegate {
 public:
  virtual ~ZUQRankTableViewDelegate() = default;
  // The update time of a freshly loaded first page.
  virtual void reBackUpdateTimeByZUQTableView(const std::string& updateTime) = 0;
};

class ZUQRankTableView : public plat::View, public JWTableView_Delegate, public appfw::MessageResponder {
 public:
  static constexpr unsigned kTrainRanking = 1;
  static constexpr unsigned kProjectRanking = 2;
  static constexpr double kHeaderHeight = 56;
  static constexpr double kRowHeight = 62;

  static std::shared_ptr<ZUQRankTableView> create(plat::Rect frame);
  explicit ZUQRankTableView(plat::Rect frame) : plat::View(frame) {}
  ~ZUQRankTableView() override;
  std::string className() const override { return "ZUQRankTableView"; }

  unsigned rankType() const { return rankType_; }
  // Stores the kind and loads the first page.
  void setRankType(unsigned type);
  // 1 seven days, 2 thirty days, 4 all time; any other loads nothing.
  unsigned timeType = 2;
  std::string trainId;
  std::weak_ptr<ZUQRankTableViewDelegate> zuqTableViewDelegate;

  void JWTableViewDelegate_beginLoadData_Header() override;
  void JWTableViewDelegate_beginLoadData_Footer() override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;
  void layoutSubviews() override;

  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The own value and the share surpassed as the header shows them.
  static std::string ownValueText(const std::string& valueType, const std::string& number);
  static std::string rowValueText(const std::string& valueType, const std::string& number);
  static std::string surpassedText(const plat::Value& position, const std::string& count);

  const std::vector<std::shared_ptr<LearnRankItemZem>>& rankListArray() const { return rankListArray_; }
  const std::shared_ptr<JWTableView>& rankTableView() const { return rankTableView_; }
  const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::View>& personInfoView() const { return personInfoView_; }
  const std::shared_ptr<plat::ImageView>& perIcon() const { return perIcon_; }
  const std::shared_ptr<plat::Label>& rankLabel() const { return rankLabel_; }
  const std::shared_ptr<plat::Label>& studyLabel() const { return studyLabel_; }
  const std::shared_ptr<plat::Label>& detailLabel() const { return detailLabel_; }
  const std::shared_ptr<plat::Label>& detailNameLabel() const { return detailNameLabel_; }
  const std::shared_ptr<ProjectRankModel>& projModel() const { return projModel_; }

 private:
  void setUp();
  void buildHeader();
  void loadFirstPage();
  void placeListAndHeader();
  void fillHeader();
  // The empty view's words by the first page: failed, or nobody ranked.
  void sayEmptyState();
  bool hasOwnPlace() const;
  static const char* rangeOf(unsigned timeType);

  unsigned rankType_ = kProjectRanking;
  std::vector<std::shared_ptr<LearnRankItemZem>> rankListArray_;
  std::shared_ptr<JWTableView> rankTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  std::shared_ptr<plat::View> personInfoView_;
  std::shared_ptr<plat::ImageView> perIcon_;
  std::shared_ptr<plat::Label> rankNameLabel_, rankLabel_, studyNameLabel_, studyLabel_, detailNameLabel_,
      detailLabel_;
  std::shared_ptr<ProjectRankModel> projModel_;
};
