/*
 * Declares a table row that is created under a reuse identifier and then refilled through
 * setRecord for each winner it comes to show.
 */
#pragma once
// One winner of the rank records: round avatar, display name and the day of the draw.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseCell.h"

// A forward declaration is enough here, since the class is only held through shared_ptr; code that
// uses the avatar's members must include its header.
class UCECircleAvatarView;

class LTRankRecordCell : public LTBaseCell {
 public:
  static constexpr const char* kReuseIdentifier = "LTRankRecordCell";

  LTRankRecordCell(const plat::Rect& frame, std::string reuseIdentifier);
  std::string className() const override { return "LTRankRecordCell"; }

  void setRecord(const LTLotteryRecord& record);
  void layoutSubviews() override;

  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& dateLabel() const { return dateLabel_; }

 private:
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> dateLabel_;
};
