/*
 * Lays out and fills a member's row, and offers the name-and-avatar filling to other views as a
 * free function. The constructor sets fixed frames from the screen's width; setMember then stores
 * the uid, starts the name and avatar lookups and sets the sign labels through two static helpers
 * that look only at the member's times. Because cells are reused, a nickname that arrives late is
 * checked against the stored uid before it is written.
 */
#include "social/activity/ui/ActivityMemberViewCell.h"

#include "platform/base/TextFormat.h"
#include "platform/ui/Layer.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {
using activity_views::rect;

std::string text(const char* key) {
  return ActivityComponentHelper::localizedString(key);
}
}  // namespace

void activity_members::fillNameAndAvatar(const std::shared_ptr<plat::Label>& name,
                                         const std::shared_ptr<plat::ImageView>& avatar, std::uint64_t uid,
                                         std::function<bool()> stillShows) {
  // Signed in, the user centre is handed the label itself and stillShows is not consulted; only
  // the nickname request below uses it.
  if (UCManager::isAuthenticated()) {
    UCUserInterface::setTextWithUid(name, uid);
  } else {
    // A pending request must not keep the label alive, so it holds it weakly and gives up when it
    // is gone.
    const std::weak_ptr<plat::Label> label = name;
    ActivityManager::getNickNameWithUid(
        uid,
        [label, uid, stillShows](const std::string& nick) {
          auto target = label.lock();
          // An empty stillShows means no check: the name is written as long as the label exists.
          if (!target || (stillShows && !stillShows())) return;
          target->setText(nick.empty() ? std::to_string(uid) : nick);
        },
        nullptr);
  }
  UCUserInterface::setAvatarWithUid(avatar, uid,
                                    ActivityComponentHelper::imageNamed("icon_myself_press.png"));
}

ActivityMemberViewCell::ActivityMemberViewCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  const double w = activity_views::screenWidth();
  avatarImageView_ = std::make_shared<plat::ImageView>(rect(12, 14, 40, 40));
  // Half of the 40-point side, for a circle; the clipping below cuts the photo to it.
  avatarImageView_->layer().setCornerRadius(20);
  avatarImageView_->setClipsToBounds(true);
  avatarImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  contentView()->addSubview(avatarImageView_);
  // The tap area reaches 7 points beyond the avatar on each side: 5 to 59 across against 12 to 52.
  // It is added after the image and so lies above it.
  avatarControl_ = std::make_shared<plat::Control>(rect(5, 7, 54, 54));
  avatarControl_->addTarget(
      [this](plat::Control&) {
        // uid_ is read at the time of the tap, so a reused cell reports the member it shows now.
        // The handler captures plain `this`, so the control must not outlive the cell.
        if (onTapAvatarBlock) onTapAvatarBlock(plat::Value(), uid_);
      },
      plat::kTouchUpInside);
  contentView()->addSubview(avatarControl_);
  nameLabel_ =
      activity_views::label(rect(63, 23, w - 157, 20), 16, "activity_activitymembercell_commonlabel");
  contentView()->addSubview(nameLabel_);
  signSituationLabel_ =
      activity_views::label(rect(w - 212, 10, 200, 20), 12, "activity_activitymembercell_commonlabel");
  signSituationLabel_->setTextAlignment(plat::TextAlignment::Right);
  contentView()->addSubview(signSituationLabel_);
  signDurationLabel_ =
      activity_views::label(rect(w - 87, 35, 75, 20), 12, "activity_activitymembercell_signdurationlabel");
  signDurationLabel_->setBackgroundColor(
      activity_views::color("activity_activitymembercell_signdurationlabel_bg"));
  signDurationLabel_->layer().setCornerRadius(9);
  signDurationLabel_->setClipsToBounds(true);
  signDurationLabel_->setTextAlignment(plat::TextAlignment::Center);
  contentView()->addSubview(signDurationLabel_);
}

std::optional<std::string> ActivityMemberViewCell::getSignSituationWithMember(const ActivityMember& member) {
  // The test for both comes first; either single test would also match a member with both times.
  if (member.signInAt && member.signOutAt) return text("actMember_been_sign_in_and_out");
  if (member.signInAt) return text("actMember_been_sign_in");
  if (member.signOutAt) return text("actMember_been_sign_out");
  return std::nullopt;
}

std::optional<std::string> ActivityMemberViewCell::getSignDurationWithMember(const ActivityMember& member) {
  if (!member.signInAt || !member.signOutAt) return std::nullopt;
  // Passes on the seconds between the two times: in at 1000 and out at 8200 gives 7200.
  return ActivityComponentHelper::serviceDuration(member.signOutAt->secondsSince1970 -
                                                  member.signInAt->secondsSince1970);
}

void ActivityMemberViewCell::setMember(const ActivityMember& member) {
  const std::uint64_t uid = member.uid;
  const std::weak_ptr<ActivityMemberViewCell> weak =
      std::static_pointer_cast<ActivityMemberViewCell>(shared_from_this());
  // Must be set before the lookup starts, since the check compares against it. If a cell showing
  // uid 7 is reused for uid 9, the nickname of 7 finds uid_ at 9 and is dropped.
  uid_ = static_cast<std::int64_t>(uid);
  activity_members::fillNameAndAvatar(nameLabel_, avatarImageView_, uid, [weak, uid] {
    auto cell = weak.lock();
    return cell && cell->uid_ == static_cast<std::int64_t>(uid);
  });
  const auto situation = getSignSituationWithMember(member);
  // Text and visibility are both set each time, because a reused cell still has those of its last
  // member.
  signSituationLabel_->setHidden(!situation);
  signSituationLabel_->setText(situation.value_or(""));
  const auto duration = getSignDurationWithMember(member);
  signDurationLabel_->setHidden(!duration);
  signDurationLabel_->setText(duration.value_or(""));
}
