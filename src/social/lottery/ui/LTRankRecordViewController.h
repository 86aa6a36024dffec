/*
 * Declares the page and the state that its table callbacks read. Set the rank, the jackpot and, if
 * known, the prizes and the current prize before the view loads, because viewDidLoad starts the
 * request at once. The page hands itself out with shared_from_this, so it must be owned by a
 * shared_ptr. Once records are in, the header and the rows both depend on recordDicForPrize_ and
 * currentPrizeId_.
 */
#pragma once
// The winners of one rank of a jackpot: up to 100 records loaded once, grouped by prize, a strip
// of the rank's prizes as the section header and one row per winner of the selected prize.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseViewController.h"
#include "social/lottery/ui/LTRankRecordHeadCell.h"

class LTRankRecordViewController : public LTBaseViewController,
                                   public plat::TableViewDataSource,
                                   public plat::TableViewDelegate,
                                   public LTRankRecordHeadCellDelegate {
 public:
  static constexpr const char* kNoWinKey = "LTRankRecordViewController_No_Win_Message";
  static constexpr std::uint64_t kLimit = 100;
  // Matches LTRankRecordHeadCell::kHeight; the strip is laid out for that height, so change both
  // together.
  static constexpr double kHeaderHeight = 120;
  static constexpr double kRowHeight = 32;
  static constexpr double kTableInset = 12;

  ~LTRankRecordViewController() override;
  std::string className() const override { return "LTRankRecordViewController"; }

  void viewDidLoad() override;

  std::int64_t rank() const { return rank_; }
  void setRank(std::int64_t rank) { rank_ = rank; }
  std::uint64_t jackpotId() const { return jackpotId_; }
  void setJackpotId(std::uint64_t jackpotId) { jackpotId_ = jackpotId; }
  const std::vector<LTPrize>& prizeArray() const { return prizeArray_; }
  // Null clears the list; loadData starts from the prizes set here and adds those found only in
  // the records.
  void setPrizeArray(const std::vector<LTPrize>* prizes) {
    prizeArray_ = prizes ? *prizes : std::vector<LTPrize>{};
  }
  std::uint64_t currentPrizeId() const { return currentPrizeId_; }
  void setCurrentPrizeId(std::uint64_t prizeId) { currentPrizeId_ = prizeId; }
  bool isLoadDataComplete() const { return isLoadDataComplete_; }
  const LTRecordsByPrize& recordDicForPrize() const { return recordDicForPrize_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<LTRankRecordHeadCell>& prizeCell() const { return prizeCell_; }

  void createTableView();
  void loadData();
  std::shared_ptr<plat::Label> emptyLabel();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return kRowHeight; }
  std::optional<double> heightForHeader(plat::TableView&, long) override { return kHeaderHeight; }
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  bool shouldHighlightRow(plat::TableView&, plat::IndexPath) override { return false; }

  void onClickPrize(std::uint64_t prizeId) override;

 private:
  // Carries one load's result from the global queue to loaded on the main queue, without touching
  // the page in between.
  struct Grouped {
    std::optional<std::vector<LTLotteryRecord>> answer;
    plat::Error error;
    std::vector<LTPrize> prizes;
    LTRecordsByPrize records;
  };
  void loaded(Grouped grouped);

  std::int64_t rank_ = 0;
  std::uint64_t jackpotId_ = 0;
  std::vector<LTPrize> prizeArray_;
  LTRecordsByPrize recordDicForPrize_;
  // While it is 0, loaded picks the first prize of the list.
  std::uint64_t currentPrizeId_ = 0;
  // Set by the first answer that is not empty and not reset after that; until then the table has
  // no section.
  bool isLoadDataComplete_ = false;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<plat::Label> emptyLabel_;
  // Made when the table first asks for the header after a completed load.
  std::shared_ptr<LTRankRecordHeadCell> prizeCell_;
};
