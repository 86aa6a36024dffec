#pragma once
// What every page that sends a friend request shares: whether the request carries a note (the
// peer is in another organisation, or the organisation's "friend_without_approval" policy is
// "1"), the alert that asks for the note, and the text told once the request went through.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "platform/ui/AlertView.h"

class IMFriendRequestPrompt {
 public:
  static bool needsNote(std::uint64_t myOrgId, std::uint64_t theirOrgId,
                        const std::vector<IMSOrgPolicy>& policies);
  // The cancel/confirm alert with one clearable text field for the note; the caller sets its
  // handler and shows it.
  static std::shared_ptr<plat::AlertView> makeNoteAlert();
  // The text key told after a request went through: "sent" when it waits for approval.
  static const char* sentTextKey(bool isNeedApprove);
};
