#pragma once
// One entry of the winners marquee: the winner's round avatar and name, the prize and the day.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class UCECircleAvatarView;

// An entry of the strip: who won, "<rank>:<prize name>", and the "MM-dd" of the win.
struct LTMarqueeEntry {
  std::uint64_t uid = 0;
  std::string prizeInfo;
  std::string date;
};

class LTMarqueeView : public plat::View {
 public:
  static constexpr double kHeight = 30;
  // The entry's width besides its prize text.
  static constexpr double kFixedWidth = 147;

  explicit LTMarqueeView(plat::Rect frame);
  std::string className() const override { return "LTMarqueeView"; }

  // Fills the entry; its prize text gets `prizeWidth` and the view's width follows.
  void setContentWithElementContent(const LTMarqueeEntry& entry, float prizeWidth);
  const LTMarqueeEntry& entry() const { return entry_; }

  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<plat::Label>& prizeInfoLabel() const { return prizeInfoLabel_; }
  const std::shared_ptr<plat::Label>& dateLabel() const { return dateLabel_; }

 private:
  LTMarqueeEntry entry_;
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> userNameLabel_;
  std::shared_ptr<plat::Label> prizeInfoLabel_;
  std::shared_ptr<plat::Label> dateLabel_;
};
