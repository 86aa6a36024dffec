#pragma once
// The row of an ordinary won record: the prize picture and name, how it is delivered, and the
// time (today) or day of the draw.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseCell.h"

class LTUserRecordCell : public LTBaseCell {
 public:
  static constexpr const char* kReuseIdentifier = "LTUserRecordCell";
  static constexpr const char* kAlreadyGetKey = "LTUserRecordViewController_Label_Text_AlreadyGet";
  static constexpr const char* kWaitForSendKey = "LTUserRecordViewController_Label_Text_WaitForSend";
  static constexpr const char* kToBeDeliveredKey = "LTUserRecordViewController_Label_Text_ToBeDelivered";

  LTUserRecordCell(const plat::Rect& frame, std::string reuseIdentifier);
  std::string className() const override { return "LTUserRecordCell"; }

  void setRecord(const LTLotteryRecord& record);
  // The delivery text of a record.
  static std::string statusText(const LTLotteryRecord& record);

  const std::shared_ptr<plat::ImageView>& prizeImageView() const { return prizeImageView_; }
  const std::shared_ptr<plat::Label>& prizeNameLabel() const { return prizeNameLabel_; }
  const std::shared_ptr<plat::Label>& statusLabel() const { return statusLabel_; }
  const std::shared_ptr<plat::Label>& dateLabel() const { return dateLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> prizeImageView_;
  std::shared_ptr<plat::Label> prizeNameLabel_;
  std::shared_ptr<plat::Label> statusLabel_;
  std::shared_ptr<plat::Label> dateLabel_;
};
