/*
 * Fills the rows of the recent list and marks conversations as read. What is known at once is
 * written straight away, while user names and groups come from lookups that answer later. Rows are
 * reused in the meantime, so a late name is written only if the row still shows the conversation
 * it was asked for, and for the summary line also the same message. cellRowForMessage must
 * therefore set the row's conversation and reset qwUid before the fill helpers run.
 */
#include "im/ui/recent/RecentMsgHandle.h"

#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/recent/RecentCell.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "im/ui/shell/IMTimeText.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

constexpr std::uint64_t kOfficialAccountAvatarSize = 120;

std::uint64_t uidOf(const std::string& s) {
  return plat::Value(s).unsignedLongLongValue();
}

bool isShake(const IMSMessage& m) {
  const auto* custom = dynamic_cast<const IMSCustomMessage*>(&m);
  return custom && custom->customType == std::string("SHAKE_WINDOW");
}

// The length is in UTF-16 units, as the callers measure it, not in bytes, which would colour too
// much of a non-ASCII prefix. It is capped at the length of the text.
plat::AttributedString redPrefixed(const std::string& whole, std::size_t redUnits) {
  plat::AttributedString result(whole);
  result.addColor({0, std::min(redUnits, result.length())}, plat::Color::redColor());
  return result;
}

// Whether the row still shows the entry and message a late answer was asked for.
struct RowClaim {
  std::weak_ptr<RecentCell> cell;
  std::string conversationId;
  IMSMessage::Ptr message;
  std::uint64_t uid = 0;

  // Returns the row only if all marks still match, otherwise null. The message is compared by
  // pointer, so a different message object ends the claim even within the same conversation.
  std::shared_ptr<RecentCell> holds() const {
    auto c = cell.lock();
    if (!c || c->qwUid != uid || !c->conversation || c->conversation->conversationID() != conversationId ||
        c->conversation->latestMessage() != message)
      return nullptr;
    return c;
  }
};

// The row's conversation must be set, as it is read here without a check. Writing qwUid makes this
// the row's current request: a lookup for another uid started later on the same row invalidates
// this one.
void askName(const std::shared_ptr<RecentCell>& cell, const IMSMessage::Ptr& message, std::uint64_t uid,
             std::function<void(RecentCell&, const RecentUser&)> apply) {
  cell->qwUid = uid;
  RowClaim claim{cell, cell->conversation->conversationID(), message, uid};
  RecentSDK::shared()->userInfo(uid, [claim, apply](const std::optional<RecentUser>& user) {
    if (!user || user->uid != claim.uid) return;
    if (const auto row = claim.holds()) apply(*row, *user);
  });
}

void fillAvatarAndTitle(const std::shared_ptr<RecentCell>& cell, const std::shared_ptr<IMSConversation>& c) {
  const auto uri = c->contactURI();
  // No URI gives type 0, which ends in the default branch, so the cases that use uri need no null
  // check of their own.
  const std::int64_t type = uri ? uri->getURIType() : 0;
  const std::string uriString = uri ? uri->uriString() : "";
  switch (type) {
    case 1: {
      const std::uint64_t uid = uidOf(uriString);
      cell->setAvatarSource("uid:" + std::to_string(uid));
      cell->avatar()->setImageWithUid(uid, cell->look().image(CircleAvatarView::kUserPlaceholder));
      // The number stands in as the title until the display name arrives, and stays if there is no
      // user or the name is empty.
      cell->nameLabel()->setText(uriString);
      const std::string id = c->conversationID();
      std::weak_ptr<RecentCell> weak = cell;
      RecentSDK::shared()->userInfo(uid, [weak, id, uid](const std::optional<RecentUser>& user) {
        // Checks the conversation rather than qwUid, because fillSummary may start its own lookup
        // for the same row and overwrite that mark.
        const auto row = weak.lock();
        if (!row || !user || user->uid != uid || user->displayName.empty() || !row->conversation ||
            row->conversation->conversationID() != id)
          return;
        row->nameLabel()->setText(user->displayName);
      });
      break;
    }
    case 2:
    case 3:
    case 4:
      cell->setAvatarSource("agent:" + uriString);
      cell->avatar()->setAgentAvatarWith(uri->getAgentUser());
      cell->nameLabel()->setText(text(type == 2   ? "RecentMsgHandle_group_msg_assistant"
                                      : type == 3 ? "RecentMsgHandle_friend_msg_assistant"
                                                  : "RecentMsgHandle_the_public_assistant"));
      break;
    case 5:
      if (const auto account = RecentSDK::shared()->officialAccount(*c)) {
        cell->setAvatarSource("account:" + std::to_string(account->pspId));
        cell->avatar()->setOfficialAccountAvatarWith(account, kOfficialAccountAvatarSize);
        cell->nameLabel()->setText(account->name);
      } else {
        cell->setAvatarSource("public_default_avatar");
        cell->nameLabel()->setText(text("PublicAccountListViewController_the_public"));
      }
      break;
    case 6: {
      const auto agent = RecentMsgHandle::agentUserFromConversation(c);
      cell->setAvatarSource("agent:" + uriString);
      cell->avatar()->setAgentAvatarWith(agent);
      cell->nameLabel()->setText(agent ? agent->cacheName : "");
      break;
    }
    case 8:
      cell->setAvatarSource("agent:" + uriString);
      cell->avatar()->setAgentAvatarWith(RecentMsgHandle::agentUserFromConversation(c));
      cell->nameLabel()->setText(text("Chat_PopUpMenu_File_Assistant_Title"));
      break;
    // Taken for type 0 and for types with no case above, such as 7.
    default:
      cell->setAvatarSource("systemMsg_icon");
      cell->nameLabel()->setText("IMSURIType_None");
      break;
  }
}

void fillGroup(const std::shared_ptr<RecentCell>& cell, const std::shared_ptr<IMSConversation>& c) {
  // A reused row must not show the conversation it held before while the group is looked up.
  cell->setAvatarSource("face_group");
  cell->nameLabel()->setText("");
  std::weak_ptr<RecentCell> weak = cell;
  // The group is looked up off the main thread, and the row is touched again only back on the main
  // queue. The row is held weakly and the conversation strongly, so the latter outlives the
  // lookup.
  plat::DispatchQueue::global()->async([weak, c] {
    auto group = RecentSDK::shared()->group(*c);
    plat::DispatchQueue::main()->async([weak, c, group = std::move(group)] {
      const auto row = weak.lock();
      // Compares ids, not pointers, so another object for the same conversation still accepts the
      // answer.
      if (!row || !row->conversation || row->conversation->conversationID() != c->conversationID()) return;
      if (group) {
        row->setAvatarSource("group:" + std::to_string(c->groupId()));
        row->avatar()->setGrpAvatarWithGid(c->groupId());
        row->nameLabel()->setText(group->name);
        if (group->tag == 4) row->showTitlePrefixImage("chat_list_icon_organization.png");
      } else {
        row->setAvatarSource("face_group");
        // Unsigned: group ids of 2^63 and more stay positive.
        row->nameLabel()->setText(std::to_string(c->groupId()));
      }
    });
  });
}

// The order of the checks sets the priority: a non-empty draft hides the latest message, a recall
// hides the message's content, and only then do shake and ordinary previews follow.
void fillSummary(const std::shared_ptr<RecentCell>& cell, const std::shared_ptr<IMSConversation>& c) {
  // Clears the styled text as well as the plain one, since a reused row may still carry the red
  // text of a draft or a shake.
  cell->contentLabel()->setAttributedText(std::nullopt);
  cell->contentLabel()->setText("");
  const plat::Value ext = c->ext().value_or(plat::Value::dictionary());
  const plat::Value draft = zxu_safeObjectForKey(ext, "draft_text");
  if (draft.isString() && !draft.stringValue().empty()) {
    const std::string prefix = text("ChatInputDraft");
    // Only the prefix turns red: with a 5-unit prefix the range is 0 to 5, and the space and the
    // draft keep their colour.
    cell->contentLabel()->setAttributedText(
        redPrefixed(prefix + " " + draft.stringValue(), plat::text::utf16Length(prefix)));
    const plat::Value when = zxu_safeObjectForKey(ext, "draft_time");
    cell->timeLabel()->setText(when.isNull() ? "" : recentTime(when.dateValue()));
    return;
  }
  const auto m = c->latestMessage();
  if (!m) {
    cell->timeLabel()->setText("");
    return;
  }
  // The date is taken from the upper 32 bits of the time and the lower 32 are dropped:
  // 0x0000000500000007 gives 5.
  cell->timeLabel()->setText(recentTime(plat::Date{static_cast<double>(m->time >> 32)}));
  const bool mine = isOwnMessage(*m);
  const std::uint64_t sender = m->sender ? uidOf(m->sender->uriString()) : 0;
  // Recall is tested before shake, so a recalled shake shows the recall text.
  if (m->isRecall && mine) {
    cell->contentLabel()->setText(text("MessageViewController_Recall_Message_ME"));
  } else if (m->isRecall) {
    const std::string format = text("MessageViewController_Recall_Message_OTHERS");
    // Shows the sender's number first; the lookup then formats the same text again with the
    // display name if there is one.
    cell->contentLabel()->setText(plat::formatText(format, {std::to_string(sender)}));
    askName(cell, m, sender, [format](RecentCell& row, const RecentUser& user) {
      if (!user.displayName.empty())
        row.contentLabel()->setText(plat::formatText(format, {user.displayName}));
    });
  } else if (isShake(*m) && mine) {
    const std::string format = text("RecentViewController_ShakeWindowText_Me");
    const std::string peer = c->contactURI() ? c->contactURI()->uriString() : "";
    cell->contentLabel()->setText(plat::formatText(format, {peer}));
    askName(cell, m, uidOf(peer), [format](RecentCell& row, const RecentUser& user) {
      if (!user.displayName.empty())
        row.contentLabel()->setText(plat::formatText(format, {user.displayName}));
    });
  } else if (isShake(*m)) {
    const std::string whole = "[" + text("RecentViewController_ShakeWindowText_Other") + "]";
    cell->contentLabel()->setAttributedText(redPrefixed(whole, plat::text::utf16Length(whole)));
  } else {
    const std::string preview = recentText(m);
    cell->contentLabel()->setText(preview);
    // Only in groups does the preview name its sender, and only for another user's ordinary
    // message. With the preview "hi" and the nickname "Sam" the line becomes "Sam: hi"; without a
    // nickname it stays "hi".
    if (c->entityGroupType() == 1 && !mine && !dynamic_cast<const IMSSystemMessage*>(m.get()) && m->sender &&
        m->sender->getURIType() == 1) {
      askName(cell, m, sender, [preview](RecentCell& row, const RecentUser& user) {
        if (!user.nickName.empty()) row.contentLabel()->setText(user.nickName + ": " + preview);
      });
    }
  }
}

}  // namespace

std::shared_ptr<RecentCell> RecentMsgHandle::cellRowForMessage(
    plat::TableView& table, const std::shared_ptr<IMSConversation>& c,
    const std::weak_ptr<RecentCellDelegate>& delegate) {
  const bool official = c && RecentSDK::shared()->officialAccount(*c).has_value();
  // Two identifiers keep rows for official accounts and other rows in separate reuse pools, so
  // neither kind is handed out as the other.
  const std::string identifier =
      official ? RecentCell::officialAccountIdentifier() : RecentCell::defaultIdentifier();
  // Made on first use and shared by all rows; a reused row is given it again below.
  if (!look_) look_ = std::make_shared<RecentCellLook>();
  auto cell = std::dynamic_pointer_cast<RecentCell>(table.dequeueReusableCell(identifier));
  if (!cell) {
    cell = std::make_shared<RecentCell>(identifier, look_);
    cell->setSeparatorInset({});
    cell->setBackgroundColor(plat::Color::clearColor());
  } else {
    cell->setLook(look_);
  }
  cell->recentDelegate = delegate;
  cell->conversation = c;
  // No request is current for the row from here on, so an answer meant for its former content
  // fails the claim on a non-zero uid.
  cell->qwUid = 0;
  // Only an organisation group sets this image again, and that happens late, so a reused row would
  // otherwise keep the icon of its former group.
  cell->showTitlePrefixImage("");
  if (!c) return cell;
  if (c->entityGroupType() == 1)
    fillGroup(cell, c);
  else
    fillAvatarAndTitle(cell, c);
  cell->setNotifyNum(c->unreadMessageAmount());
  fillSummary(cell, c);
  cell->showRecentInfo(c);
  return cell;
}

void RecentMsgHandle::ackRecentMessage(const std::shared_ptr<IMSConversation>& conversation) {
  if (!conversation) return;
  // The count drops before the background write starts, so a reload right after this call shows no
  // unread number. The value the write returns does not change the count again.
  conversation->setUnreadMessageAmount(0);
  plat::DispatchQueue::global()->async([conversation] {
    ZXU_LOG_IF_NOT_WRITTEN(RecentSDK::shared()->setAllMessagesRead(conversation),
                           "the stored state stays as it was");
  });
}

void RecentMsgHandle::ackRecentMessages(const std::vector<std::shared_ptr<IMSConversation>>& conversations) {
  // Null and already read entries are skipped, which saves needless writes: counts of 3, 0 and 2
  // start two of them.
  for (const auto& c : conversations)
    if (c && c->unreadMessageAmount() != 0) ackRecentMessage(c);
}

std::shared_ptr<IMSAgentUser> RecentMsgHandle::agentUserFromConversation(
    const std::shared_ptr<IMSConversation>& c) {
  // Returns null without a conversation or a contact URI, so callers must check before reading the
  // agent's fields, as the title code for type 6 does.
  if (!c || !c->contactURI()) return nullptr;
  return c->contactURI()->getAgentUser();
}
