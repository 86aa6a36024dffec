/*
 * Turns a system message into display text by switching on its notice number and filling localized
 * templates from the body's entries. Helpers read those entries leniently, name the person who
 * acted and join lists of names. A branch that lacks what it needs returns no value, and the
 * public entry then falls back to the body's own text. The mark for settled requests is worked out
 * separately, from the message's ext dictionary.
 */
#include "im/ui/shell/SystemMessageDisplayTextUtils.h"

#include <vector>

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using Args = std::vector<std::string>;

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}
std::string format(const char* key, const Args& args) {
  return imui::formatText(text(key), args);
}
std::string quoted(const std::string& value) {
  return "\"" + value + "\"";
}

// A text entry; numbers count as their decimal text, anything else as absent.
std::string str(const plat::Value& body, const char* key) {
  const plat::Value& value = body[key];
  if (value.isString()) return *value.asString();
  // Booleans are ruled out explicitly, so a flag never shows up as a name or an id.
  if (value.isNumber() && !value.isBool()) return value.stringValue();
  return {};
}
std::int64_t num(const plat::Value& body, const char* key) {
  const plat::Value& value = body[key];
  // An absent or non-numeric entry reads as 0, which the callers treat as no flag, no addType and
  // no role.
  return value.isNumber() ? value.integerValue() : 0;
}
std::vector<std::string> texts(const plat::Value& body, const char* key) {
  std::vector<std::string> out;
  // Each item yields one entry, even when it is not a string, so positions still match between two
  // parallel lists such as uriNames and uris.
  for (const auto& item : body[key].arrayItems())
    out.push_back(item.isString() ? *item.asString() : item.stringValue());
  return out;
}

bool isSignedInUser(const std::string& id) {
  auto current = UCManager::getCurrentUser();
  auto user = current ? current->user() : nullptr;
  // The id is compared as a number with the signed-in uid. With nobody signed in, or an empty id,
  // the answer is no.
  return user && !id.empty() && plat::Value(id).unsignedLongLongValue() == user->uid();
}

// The order matters: the signed-in user reads as "you", then the group agent gets its localized
// name, and only others are shown by the quoted operatorName.
std::string actingPerson(const plat::Value& body) {
  const std::string op = str(body, "operator");
  if (isSignedInUser(op)) return text("MyGroupsCoreMessageHandle_Msg_You");
  if (SystemMessageDisplayTextUtils::isGroupAgent(op))
    return SystemMessageDisplayTextUtils::getGroupAgentName();
  return quoted(str(body, "operatorName"));
}

// The operator of rows 24, 26 and 28: the assistant's name or the bare operator name.
std::string plainOperator(const plat::Value& body) {
  if (SystemMessageDisplayTextUtils::isGroupAgent(str(body, "operator")))
    return SystemMessageDisplayTextUtils::getGroupAgentName();
  return str(body, "operatorName");
}

// Names A and B give "A","B" with the quotes kept. Each name adds a comma, so the last one is
// dropped, and the check before it keeps pop_back off an empty string.
std::string nameList(const plat::Value& body) {
  std::string list;
  for (const auto& name : texts(body, "uriNames"))
    list += quoted(name) + ",";
  if (!list.empty()) list.pop_back();
  return list;
}

// An empty message gives empty text, so the template around it shows no leave-a-message part.
std::string note(const plat::Value& body) {
  const std::string message = str(body, "message");
  return message.empty() ? std::string() : format("MyFriendCoreMessageHandle_leave_a_message", {message});
}

// Picks the argument list by how many placeholders the translation of `key` has.
std::optional<std::string> adaptive(const char* key, const std::vector<Args>& byCount) {
  const std::string translation = text(key);
  const std::size_t count = SystemMessageDisplayTextUtils::countOfFormatStringForStr(translation);
  // A translation with three placeholders takes the three-argument list and one with two takes the
  // shorter list. If no list has the right length, nothing is returned and the caller ends up with
  // the body's text.
  for (const auto& args : byCount)
    if (args.size() == count) return imui::formatText(translation, args);
  return std::nullopt;
}

// Returns nullopt when the number is not handled or a required entry is empty, and the caller then
// shows the body's "text". An empty string returned here would count as a result and block that
// fallback.
std::optional<std::string> displayText(std::int64_t type, const plat::Value& body) {
  const std::string kind = SystemMessageDisplayTextUtils::getGroupTypeNameForType(num(body, "type"));
  const std::string gname = str(body, "gname");
  const std::string uriName = str(body, "uriName");
  const bool hasMore = num(body, "has_more") != 0;
  switch (type) {
    case 6:
      if (uriName.empty()) return std::nullopt;
      // The note is an argument of its own, so the template keeps its second placeholder filled
      // even when no message was left.
      return format("MyFriendCoreMessageHandle_request_add_you_be_friend", {uriName, note(body)});
    case 7:
      if (uriName.empty()) return std::nullopt;
      return format("MyFriendCoreMessageHandle_refuse_your_friend_request", {uriName});
    case 15: {
      // With has_more set, the shown names are only part of the list, and the dots say so.
      const std::string names = nameList(body) + (hasMore ? " ..." : "");
      const std::string actor = actingPerson(body);
      return adaptive("MyGroupsCoreMessageHandle_invite_join_to_group",
                      {{actor, names, kind}, {actor, names}});
    }
    case 16:
      return format("MyGroupsCoreMessageHandle_group_or_discussion_be_dissolve", {kind, gname});
    // The addType picks the sentence: 1 and 3 name the person who invited, 2 says the listed
    // people joined, and any other value, including a missing one read as 0, gives the welcome
    // text.
    case 17: {
      const std::int64_t addType = num(body, "addType");
      const std::string names = nameList(body) + (hasMore ? "..." : "");
      if (addType == 1 || addType == 3) {
        const std::string actor = actingPerson(body);
        return adaptive("MyGroupsCoreMessageHandle_invite_join_to_group",
                        {{actor, names, kind}, {actor, names}});
      }
      // No actor is named here, so the candidate lists hold two arguments or one.
      if (addType == 2) return adaptive("MyGroupsCoreMessageHandle_join_to_group", {{names, kind}, {names}});
      return format("MyGroupsCoreMessageHandle_welcome_group_new_member", {kind, gname});
    }
    case 19:
      // The name is required even when the operator is the signed-in user or the group agent,
      // whose shown text does not use it.
      if (str(body, "operatorName").empty()) return std::nullopt;
      // One's own removal reads as one's own invitation does: "你", not one's name.
      return format("MyGroupsCoreMessageHandle_manager_shift_out_group",
                    {isSignedInUser(str(body, "operator")) ? text("MyGroupsCoreMessageHandle_Msg_You")
                                                           : plainOperator(body),
                     nameList(body), kind});
    case 20:
      if (uriName.empty()) return std::nullopt;
      // The name is put in front of the template, which receives only the group kind.
      return quoted(uriName) + format("MyGroupsCoreMessageHandle_quit_group", {kind});
    case 21:
      if (uriName.empty()) return std::nullopt;
      return format("MyGroupsCoreMessageHandle_apply_for_group", {uriName, gname, note(body)});
    // Builds one run of people followed by their new role. For uris of the signed-in user and a
    // stranger named Bo, the pieces are the word for "you" and then "Bo" in quotes, with no
    // separator between them.
    case 22: {
      const auto names = texts(body, "uriNames");
      if (names.empty()) return std::nullopt;
      const auto uris = texts(body, "uris");
      std::string pieces;
      // Both lists are walked in step and the shorter one ends the loop, so a name without a uri
      // is left out.
      for (std::size_t i = 0; i < names.size() && i < uris.size(); ++i) {
        if (isSignedInUser(uris[i]))
          pieces += text("MyGroupsCoreMessageHandle_you");
        else if (SystemMessageDisplayTextUtils::isGroupAgent(uris[i]))
          pieces += SystemMessageDisplayTextUtils::getGroupAgentName();
        else
          pieces += quoted(names[i]);
      }
      return pieces + format("MyGroupsCoreMessageHandle_be_somerole_of_group",
                             {SystemMessageDisplayTextUtils::getDescriptionFromRole(num(body, "roleLevel"))});
    }
    // These three share the operator and the rule that it must not be empty, and differ in their
    // templates. Only 24 also passes the group kind.
    case 24:
    case 26:
    case 28: {
      const std::string op = plainOperator(body);
      if (op.empty()) return std::nullopt;
      if (type == 24) return format("MyGroupsCoreMessageHandle_invite_you_join_group", {op, kind, gname});
      if (type == 26) return format("MyGroupsCoreMessageHandle_refuse_you_join_group_request", {op, gname});
      return format("MyGroupsCoreMessageHandle_refuse_join_group_apply", {op, gname});
    }
    // Unlike the rows above, a person's name is quoted here and an empty one does not trigger the
    // fallback.
    case 29: {
      const std::string op = SystemMessageDisplayTextUtils::isGroupAgent(str(body, "operator"))
                                 ? SystemMessageDisplayTextUtils::getGroupAgentName()
                                 : quoted(str(body, "operatorName"));
      return format("MyGroupsCoreMessageHandle_be_shifted_out_group", {op, kind, gname});
    }
    case 30:
      return format("MyGroupsCoreMessageHandle_you_quit_group", {kind, gname});
    // Both numbers give the same sentence and need only the other person's name.
    case 39:
    case 42:
      if (uriName.empty()) return std::nullopt;
      return format("MyFriendCoreMessageHandle_you_add_friend_now_can_be_chat", {uriName});
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string SystemMessageDisplayTextUtils::settledRequestMark(const IMSSystemMessage& message) {
  // Three conditions must hold before there is a mark: a notice number that stands for a request,
  // an ext that is a dictionary, and a true "operated" entry in it.
  const auto type = message.notifyType();
  if ((type != 6 && type != 21 && type != 24) || !message.ext.isDictionary() ||
      !message.ext["operated"].boolValue())
    return "";
  const auto& accepted = message.ext["accepted"];
  // Only a real boolean tells how the request ended. If "accepted" is missing or of another type,
  // the neutral settled text is used, so an unknown result is not shown as a refusal.
  if (!accepted.isBool()) return text("SystemMessageCellHandler_request_settled");
  return text(accepted.boolValue() ? "NewFriendCell_already_pass" : "NewFriendCell_already_refuse");
}

// The body is read once and serves both the chosen sentence and the fallback, which is empty when
// the body has no "text".
std::string SystemMessageDisplayTextUtils::displayTextForSystemMessage(const IMSSystemMessage& message) {
  const plat::Value body = message.sysInfoDictionary();
  if (auto shown = displayText(message.notifyType(), body)) return *shown;
  return str(body, "text");
}

// The argument is ignored, so each type gets the same group chat text.
std::string SystemMessageDisplayTextUtils::getGroupTypeNameForType(std::int64_t /*type*/) {
  return text("MyGroupsCoreMessageHandle_group_chat");
}

std::string SystemMessageDisplayTextUtils::getDescriptionFromRole(std::int64_t roleLevel) {
  switch (roleLevel) {
    case 1:
      return text("MyGroupsCoreMessageHandle_normal_member");
    case 2:
      return text("GroupMemberInfoViewController_manager");
    case 3:
      return text("GroupChatManageViewController_lb_Title_GroupMaster");
    // An unknown level, including the 0 read from a missing entry, gives empty text and leaves the
    // role blank in the sentence.
    default:
      return {};
  }
}

bool SystemMessageDisplayTextUtils::isGroupAgent(const std::string& uid) {
  return uid == kGroupAgentId;
}

std::string SystemMessageDisplayTextUtils::getGroupAgentName() {
  return text("RecentMsgHandle_group_msg_assistant");
}

// The search resumes two characters on, past the placeholder just found, so "%@ invited %@" counts
// 2. The adaptive lookup relies on this number to pick its argument list.
std::size_t SystemMessageDisplayTextUtils::countOfFormatStringForStr(const std::string& value) {
  std::size_t count = 0;
  for (std::size_t at = value.find("%@"); at != std::string::npos; at = value.find("%@", at + 2))
    ++count;
  return count;
}
