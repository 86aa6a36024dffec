#pragma once
// One member of an activity: round avatar (a tap opens the member's page through the block),
// name, whether the member signed in, out or both, and the hours spent when both. Names for
// signed-out readers come from the personal-page service and are written only while the row
// still shows that member.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/activity/sdk/ActivityModels.h"

// Shared by the member row and the member box's avatars.
namespace activity_members {
// Binds the name (signed in: the user centre's display name; otherwise the nickname, the uid
// for an empty one) and the avatar of the uid; `stillShows` tells whether a late name may land.
void fillNameAndAvatar(const std::shared_ptr<plat::Label>& name,
                       const std::shared_ptr<plat::ImageView>& avatar, std::uint64_t uid,
                       std::function<bool()> stillShows);
}  // namespace activity_members

class ActivityMemberViewCell : public plat::TableViewCell {
 public:
  explicit ActivityMemberViewCell(Style style = Style::Default, std::string reuseIdentifier = "");
  std::string className() const override { return "ActivityMemberViewCell"; }

  void setMember(const ActivityMember& member);
  // The sign text, none when the member neither signed in nor out.
  static std::optional<std::string> getSignSituationWithMember(const ActivityMember& member);
  // The duration text, only when both are set.
  static std::optional<std::string> getSignDurationWithMember(const ActivityMember& member);

  std::function<void(const plat::Value& sender, std::int64_t uid)> onTapAvatarBlock;
  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Control>& avatarControl() const { return avatarControl_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& signSituationLabel() const { return signSituationLabel_; }
  const std::shared_ptr<plat::Label>& signDurationLabel() const { return signDurationLabel_; }
  std::int64_t uid() const { return uid_; }

 private:
  std::shared_ptr<plat::ImageView> avatarImageView_;
  std::shared_ptr<plat::Control> avatarControl_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> signSituationLabel_;
  std::shared_ptr<plat::Label> signDurationLabel_;
  std::int64_t uid_ = 0;
};
