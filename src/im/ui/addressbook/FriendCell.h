#pragma once
// One friend row of the friends list and the organisation contacts: round avatar (taps report
// the uid through `block`), the display name loaded by uid and a bottom hairline from x 60.
// friendCellModel carries what the list sorts and searches by, every text lower-cased.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

struct friendCellModel {
  IMSFriend friend_;
  std::uint64_t uid = 0;
  // The organisation user code of a resolved user; the uid in decimal otherwise.
  std::string uri;
  // Missing for a user whose information could not be found.
  std::optional<std::string> nickName;
  std::optional<std::string> nickNameFull;
  std::optional<std::string> nickNameShort;
  std::optional<std::string> remarkName;
  std::optional<std::string> remarkNameFullSequencer;
  std::optional<std::string> remarkNameSimpleSequencer;
};

// The text a contact is filed and sorted by in the lists' index: the short pinyin, or for a name
// the directory gives no pinyin for (a Latin one) the name itself.
std::optional<std::string> friendIndexName(const friendCellModel& model);

class FriendCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "cell";
  static constexpr double kRowHeight = 56;

  static std::shared_ptr<FriendCell> create();
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "FriendCell"; }

  const friendCellModel& model() const { return model_; }
  void setModel(const friendCellModel& model);
  void headTapAction();
  void layoutSubviews() override;

  std::function<void(std::uint64_t uid)> block;
  const std::shared_ptr<CircleAvatarView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<plat::Label>& nameLable() const { return nameLable_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

 private:
  void build();

  friendCellModel model_;
  std::shared_ptr<CircleAvatarView> headImageView_;
  std::shared_ptr<plat::Label> nameLable_;
  std::shared_ptr<plat::View> lineView_;
};
