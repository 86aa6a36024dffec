#pragma once
// The row of a won record that still offers a choice: its first two prizes as tiles, a title
// between them and the time of the win; a tap on a tile is the choice.
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/Label.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseCell.h"
#include "social/lottery/ui/LTPrizeView.h"

class LTUserRecordPrizePickerCellDelegate {
 public:
  virtual ~LTUserRecordPrizePickerCellDelegate() = default;
  virtual void selectPrize(const std::shared_ptr<const LTPrize>& prize,
                           const std::shared_ptr<const LTLotteryRecord>& record) = 0;
};

class LTUserRecordPrizePickerCell : public LTBaseCell {
 public:
  static constexpr const char* kReuseIdentifier = "LTUserRecordPrizePickerCell";
  static constexpr const char* kTitleKey = "LTUserRecordPrizePickerCell_Title";

  LTUserRecordPrizePickerCell(const plat::Rect& frame, std::string reuseIdentifier);
  std::string className() const override { return "LTUserRecordPrizePickerCell"; }

  // The delegate gets the choice when it is an LTUserRecordPrizePickerCellDelegate.
  void setDelegate(std::weak_ptr<plat::Object> delegate) { delegate_ = std::move(delegate); }
  // A record with at least two choices.
  void setRecord(std::shared_ptr<const LTLotteryRecord> record);
  const std::shared_ptr<const LTLotteryRecord>& record() const { return record_; }

  const std::shared_ptr<LTPrizeView>& leftPrizeView() const { return leftPrizeView_; }
  const std::shared_ptr<LTPrizeView>& rightPrizeView() const { return rightPrizeView_; }
  const std::shared_ptr<plat::Label>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }

  void didClickPrize(LTPrizeView& tile);
  void layoutSubviews() override;

 private:
  std::weak_ptr<plat::Object> delegate_;
  std::shared_ptr<const LTLotteryRecord> record_;
  std::shared_ptr<LTPrizeView> leftPrizeView_;
  std::shared_ptr<LTPrizeView> rightPrizeView_;
  std::shared_ptr<plat::Label> dateLabel_;
  std::shared_ptr<plat::Label> titleLabel_;
};
