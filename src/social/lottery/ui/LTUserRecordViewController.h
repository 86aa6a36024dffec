#pragma once
// The signed-in user's won prizes, twenty at a time with pull-to-refresh and load-more. A record
// that still offers a choice shows the two prizes; a tap sends the choice and the answer takes
// the record's place.
//
// A load-more answer that belongs to the list before a later refresh is dropped, so a refresh
// that overtakes a load-more never gets a page of the old list appended.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseViewController.h"
#include "social/lottery/ui/LTUserRecordPrizePickerCell.h"

class LTUserRecordViewController : public LTBaseViewController,
                                   public plat::TableViewDataSource,
                                   public plat::TableViewDelegate,
                                   public LTUserRecordPrizePickerCellDelegate {
 public:
  static constexpr const char* kTitleKey = "LTUserRecordViewController_Title";
  static constexpr const char* kNoHistoryKey = "LTUserRecordViewController_Label_Text_NoHistory";
  static constexpr const char* kChooseSuccessKey = "LTUserRecordViewController_Alert_ChoosePrizeSuccess";
  static constexpr std::uint64_t kPageLimit = 20;
  static constexpr double kRowHeight = 100;
  static constexpr double kChoiceRowHeight = 110;

  LTUserRecordViewController() = default;
  // The records of another user (0: the signed-in user).
  explicit LTUserRecordViewController(std::uint64_t uid) : uid_(uid) {}
  ~LTUserRecordViewController() override;
  std::string className() const override { return "LTUserRecordViewController"; }

  void viewDidLoad() override;

  void loadData();
  void loadMoreData();
  void reloadTable(bool mayHaveMore);
  std::shared_ptr<plat::Label> emptyLabel();

  std::uint64_t uid() const { return uid_; }
  const std::vector<std::shared_ptr<LTLotteryRecord>>& records() const { return records_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool shouldHighlightRow(plat::TableView&, plat::IndexPath) override { return false; }

  void selectPrize(const std::shared_ptr<const LTPrize>& prize,
                   const std::shared_ptr<const LTLotteryRecord>& record) override;

 private:
  using Answer = std::pair<std::optional<std::vector<LTLotteryRecord>>, plat::Error>;
  void firstPageArrived(Answer answer);
  void nextPageArrived(Answer answer, std::uint64_t generation);

  std::uint64_t uid_ = 0;
  std::vector<std::shared_ptr<LTLotteryRecord>> records_;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<plat::Label> emptyLabel_;
  std::uint64_t generation_ = 0;
};
