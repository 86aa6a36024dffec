/*
 * Declares the strip and the interface through which it reports a choice. It sits between two weak
 * delegate links: tiles report taps to it through onClickPrizeView, and it reports a newly chosen
 * prize through onClickPrize. It is also its scroll view's delegate, so that the arrows follow
 * swipes. Create it with make_shared, set the delegate, then call setPrizes.
 */
#pragma once
// The strip of prize tiles above the rank records: three tiles a page, paged by swipes and by
// arrow buttons at both ends; a tap on another tile selects it and tells the delegate.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseCell.h"
#include "social/lottery/ui/LTRankRecordHeadPrizeView.h"

class LTRankRecordHeadCellDelegate {
 public:
  virtual ~LTRankRecordHeadCellDelegate() = default;
  // Called when a tile other than the selected one is tapped, not for the initial selection.
  virtual void onClickPrize(std::uint64_t prizeId) = 0;
};

using LTRecordsByPrize = std::map<std::uint64_t, std::vector<LTLotteryRecord>>;

class LTRankRecordHeadCell : public LTBaseCell,
                             public plat::ScrollViewDelegate,
                             public LTRankRecordHeadPrizeViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "LTRankRecordHeadCell";
  static constexpr const char* kCountKey = "LTLotteryRcord_Some";
  // Used for the arrows and as the least strip height, whatever height the cell is created with.
  static constexpr double kHeight = 120;
  static constexpr double kArrowWidth = 35;
  // setPrizes lays out by it and lastPageIndex counts by it, so both must keep using the same
  // value.
  static constexpr std::size_t kTilesPerPage = 3;

  LTRankRecordHeadCell(const plat::Rect& frame, std::string reuseIdentifier);
  ~LTRankRecordHeadCell() override;
  std::string className() const override { return "LTRankRecordHeadCell"; }

  void setDelegate(std::weak_ptr<LTRankRecordHeadCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void setPrizes(const std::vector<LTPrize>& prizes, std::uint64_t currentPrizeId,
                 const LTRecordsByPrize& records);

  void leftArrowHandle();
  void rightArrowHandle();
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void onClickPrizeView(LTRankRecordHeadPrizeView& tile) override;

  // The page the strip shows (0 while it has no width).
  std::size_t pageIndex() const;
  std::vector<std::shared_ptr<LTRankRecordHeadPrizeView>> tiles() const;

  const std::shared_ptr<plat::Button>& leftButton() const { return leftButton_; }
  const std::shared_ptr<plat::Button>& rightButton() const { return rightButton_; }
  const std::shared_ptr<plat::ScrollView>& prizeScrollView() const { return prizeScrollView_; }
  const std::string& currentPrizeId() const { return currentPrizeId_; }

 private:
  std::size_t lastPageIndex() const;

  std::weak_ptr<LTRankRecordHeadCellDelegate> delegate_;
  std::shared_ptr<plat::Button> leftButton_;
  std::shared_ptr<plat::Button> rightButton_;
  std::shared_ptr<plat::ScrollView> prizeScrollView_;
  // A copy kept for lastPageIndex, which needs only its size.
  std::vector<LTPrize> prizeArray_;
  // Decimal text of the selected id, to be compared with the tiles' tag strings.
  std::string currentPrizeId_;
};
