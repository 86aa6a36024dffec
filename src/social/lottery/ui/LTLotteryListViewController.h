#pragma once
// The lottery record list of a jackpot: one section per group of the recent-records answer, its
// rank's prizes as rows with their latest two winners, a more button to the rank's records and,
// for a prize nobody has won, a button that closes the page to try.
//
// Sections are paired with prizes by rank, not by position: a special-prize group (rank 0) or a
// gap in the ranks still shows each rank's own prizes under its own header.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseViewController.h"
#include "social/lottery/ui/LTLotteryListCells.h"

class LTLotteryListViewController : public LTBaseViewController,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate,
                                    public LTLotteryListHeaderCellDelegate,
                                    public LTLotteryListNoRecordCellDelegate {
 public:
  static constexpr const char* kTitleKey = "LTLotteryListViewController_Title";
  static constexpr const char* kNoPrizeKey = "LTLotteryListViewController_No_Prize_Data";
  static constexpr double kTableInset = 12;
  static constexpr double kStickyLimit = 40;

  // "%tu|%tu" of a rank and a prize id.
  static std::string prizeKey(std::uint64_t rank, std::uint64_t prizeId);

  ~LTLotteryListViewController() override;
  std::string className() const override { return "LTLotteryListViewController"; }

  void viewDidLoad() override;
  void loadData();

  std::uint64_t jackpotId() const { return jackpotId_; }
  void setJackpotId(std::uint64_t jackpotId) { jackpotId_ = jackpotId; }
  const std::optional<std::vector<LTRecentLotteryRecordList>>& recordDataSource() const {
    return recordDataSource_;
  }
  const std::vector<std::vector<LTPrize>>& allPrizeArray() const { return allPrizeArray_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  std::shared_ptr<plat::Label> emptyLabel();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override {
    return LTLotteryListCell::kHeight;
  }
  std::optional<double> heightForHeader(plat::TableView&, long) override {
    return LTLotteryListHeaderCell::kHeight;
  }
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  bool shouldHighlightRow(plat::TableView&, plat::IndexPath) override { return false; }
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  void onMoreAction(std::uint64_t rank) override;
  void onTryAction() override;

 private:
  struct Sections {
    std::vector<LTRecentLotteryRecordList> groups;
    std::vector<std::vector<LTPrize>> prizes;
    std::map<std::uint64_t, std::vector<LTPrize>> prizesByRank;
    std::map<std::string, std::shared_ptr<std::vector<LTLotteryRecord>>> records;
  };
  static Sections buildSections(std::vector<LTRecentLotteryRecordList> groups,
                                const std::vector<LTPrizeList>& prizeList);
  void prizeListArrived(std::optional<std::vector<LTPrizeList>> prizeList, const plat::Error& error);
  void sectionsArrived(std::optional<Sections> sections, const plat::Error& error);
  // A load that failed with no prize shown: said under the list, with a button that loads again.
  void showLoadFailure(const plat::Error& error);

  std::uint64_t jackpotId_ = 0;
  std::optional<std::vector<LTRecentLotteryRecordList>> recordDataSource_;
  std::vector<std::vector<LTPrize>> allPrizeArray_;
  std::map<std::uint64_t, std::vector<LTPrize>> prizesByRank_;
  std::map<std::string, std::shared_ptr<std::vector<LTLotteryRecord>>> recordDicForPrize_;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<plat::Label> emptyLabel_;
  std::vector<std::shared_ptr<LTLotteryListHeaderCell>> headers_;
};
