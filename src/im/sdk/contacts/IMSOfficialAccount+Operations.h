#pragma once
// What one official account does on the official-account service: its chat menu (fetched once,
// then kept with the account and in its row), its follower information and its messages, and
// its avatar address. Answers arrive on the main queue; failures hand on the request's error or
// one of the codes below.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMSMyOfficialAccounts;

class IMSOfficialAccountOperations {
 public:
  static constexpr const char* kErrorNoAccess = "IMP/SERVICE_NO_ACCESS";
  static constexpr const char* kErrorNoFollowInfo = "IMP/PSP_ENT_NOT_FOLLOW_INFO";
  static constexpr const char* kErrorNoAvatar = "IMP/PSP_NO_AVATAR";

  using Failure = std::function<void(const plat::Error& error)>;

  // The agent avatar address of the account's uri, filled on first use; "" without a uri.
  static const std::string& avatarUrl(IMSOfficialAccount& account);
  // Success with avatarUrl; kErrorNoAvatar for an account without a uri. Before returning.
  static void getOfficialAccountAvatar(IMSOfficialAccount& account,
                                       const std::function<void(const std::string& url)>& success,
                                       const Failure& failure);
  // The menu document: refused (kErrorNoAccess) for a cancelled account, the held menu when there
  // is one of the menu's form, else fetched; a fetched menu goes to the account, the facade's
  // entry and the row. An answer of another form fails and replaces nothing.
  // A menu document: an object whose "buttons" is a list of buttons, each with a text "name",
  // texts for "type", "key" and "url" when they are there, and "sub_buttons" of the same form.
  static bool isMenu(const plat::Value& menu);
  static const ims_answer::Declaration& menuAnswer();
  static void getOfficialAccountMenus(const std::shared_ptr<IMSOfficialAccount>& account,
                                      const std::shared_ptr<IMSMyOfficialAccounts>& facade,
                                      std::function<void(const plat::Value& menu)> success, Failure failure);
  // The follower count (a number, or null when the service sends none) and whether the account
  // shows its followers ("is_visible" "VISIBLE"). Refused (kErrorNoFollowInfo) for "ENT".
  static void getFollowInfo(const IMSOfficialAccount& account,
                            std::function<void(const plat::Value& count, bool visible)> success,
                            Failure failure);
  // The account's messages before `messageId`: the "items" of the answer.
  static void getOfficialAccountMessages(const IMSOfficialAccount& account, std::uint64_t messageId,
                                         std::uint32_t size,
                                         std::function<void(const plat::Value& items)> success,
                                         Failure failure);
};
