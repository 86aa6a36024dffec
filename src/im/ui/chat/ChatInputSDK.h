#pragma once
// What the chat page's input area uses of the IM SDK, behind one narrow interface: the real one
// (the default) talks to IMSManager, the application menu and the user's groups; tests put a
// double in its place. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/contacts/IMSAppMenuConfig.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMSConversation;
struct IMSOfficialAccount;
class UCUser;

class ChatInputSDK {
 public:
  virtual ~ChatInputSDK() = default;

  static std::shared_ptr<ChatInputSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<ChatInputSDK> sdk);

  // Stores the conversation's configuration (its ext among it); answers whether it was written.
  [[nodiscard]] virtual bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation);
  // The signed-in user's IM documents and temporary folders ("" before sign-in).
  virtual std::string docPath();
  virtual std::string tmpPath();
  // The extension entries of the more-function panel: the group list or the person list.
  virtual std::vector<IMSAppMenuConfig> extensionMenus(bool group);
  // The first page of the group's members; only whether it came matters.
  virtual void getFirstMembers(std::uint64_t gid, std::function<void()> success,
                               std::function<void(const plat::Error&)> failure);
  // The user's information from the user-information cache (null when none is found), and
  // whether the lookup failed.
  virtual void userInfoWithUid(
      std::uint64_t uid, std::function<void(const std::shared_ptr<UCUser>& user, bool failed)> complete);
  // The account's menu document (with "buttons"), from its stored text or the server.
  virtual void getOfficialAccountMenus(const IMSOfficialAccount& account,
                                       std::function<void(const plat::Value& menu)> success,
                                       std::function<void(const plat::Error&)> failure);
};
