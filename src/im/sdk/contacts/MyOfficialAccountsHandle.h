#pragma once
// The official-account service's system notices ("OA_" commands): follows, unfollows, changed
// details and menus, cancelled accounts, collects. Each notice is applied to the official-account
// facade and rewritten into the short form ("isShow" 0) the conversation layer marks read and
// hands to the IM observers without storing it. It also posts the facade's list-loaded notice.
//
// A notice takes effect only when it is newer than the login and its sender is a server or agent
// id (never a person or an unclassified id): any peer can send header-less JSON, which would
// otherwise make the facade drop or fetch accounts. Other notices are still rewritten and shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Value.h"

class IMSMessage;
class IMSMyOfficialAccounts;
class IMSSystemMessage;

class MyOfficialAccountsHandle {
 public:
  struct Sources {
    std::weak_ptr<IMSMyOfficialAccounts> myOfficialAccounts;
    // Server seconds of the login (authTime).
    std::function<std::uint32_t()> authTime;
    // Delivers a message to the IM observers as received.
    std::function<void(const std::shared_ptr<IMSMessage>&)> postMessageReceive;
  };

  explicit MyOfficialAccountsHandle(Sources sources);

  // The message unchanged when it is not a system message, the rewritten notice for an "OA_"
  // command, nothing for any other command (the caller treats it as unhandled).
  std::shared_ptr<IMSMessage> handleOfficialAccountsSystemMessage(const std::shared_ptr<IMSMessage>& message);
  // The notify type of the notice's "cmd"; 0 for other commands.
  static int getNotifyTypeFromCmd(const IMSSystemMessage& message);
  // Whether the notice is not newer than the login (its time in the upper 32 bits).
  bool isOffLineMessage(std::uint64_t time) const;
  static std::shared_ptr<IMSSystemMessage> updateSystemMessageWithDictionary(
      plat::Value dictionary, int notifyType, const std::shared_ptr<IMSSystemMessage>& message);
  // A notice of the given type with the dictionary (plus "isShow" 0) to the IM observers.
  void postSystemMessageWithDictionary(plat::Value dictionary, int notifyType) const;
  // The agent avatar address of the uri; "" for an empty uri.
  static std::string avatarUrlFromUri(const std::string& uri);

 private:
  Sources sources_;
};
