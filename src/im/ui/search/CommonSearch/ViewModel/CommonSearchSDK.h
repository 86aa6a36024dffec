#pragma once
// What the search sources use of the IM SDK and the user centre, behind one narrow interface: the
// real one (the default) talks to IMSManager, the user's friends and groups, the user-information
// cache and the organisations; tests put a double in its place. The reads that may block are
// made off the main thread (on the sources' queues).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/base/Error.h"

class IMSConversation;
class IMSObserver;
class UCOrganization;
class UCUser;
struct IMSAgentUser;

class CommonSearchSDK {
 public:
  using Conversations = std::vector<std::shared_ptr<IMSConversation>>;
  using Users = std::vector<std::shared_ptr<UCUser>>;

  virtual ~CommonSearchSDK() = default;

  static std::shared_ptr<CommonSearchSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<CommonSearchSDK> sdk);

  virtual Conversations getAllConversations();
  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);
  virtual void removeObserver(const IMSObserver* observer);

  // The whole friend list and the user's groups, from the local stores; nothing (with the
  // error) when they cannot be read.
  virtual std::optional<std::vector<IMSFriend>> getFriendList(plat::Error* error);
  virtual std::optional<std::vector<IMSGroup>> getGroupList(plat::Error* error);
  // The user record of the cache, blocking; null when there is none.
  virtual std::shared_ptr<UCUser> userInfoSync(std::uint64_t uid, plat::Error* error);

  // The conversation's subscribed official account, and the agent record of its contact.
  virtual std::optional<IMSOfficialAccount> officialAccount(const IMSConversation& conversation);
  virtual std::shared_ptr<IMSAgentUser> agentUser(const IMSConversation& conversation);

  // The official-account facade: the subscribed list and one account of it (both answered from the
  // SDK's memory; nothing, with the error, while the list is not loaded or the account is not
  // subscribed), one page of the server's search (blocking; `isMore` set when the page is full),
  // and a subscription (answered on the main queue).
  virtual std::optional<std::vector<IMSOfficialAccount>> getSubscribeList(plat::Error* error);
  virtual std::optional<IMSOfficialAccount> getSubscribedOfficialAccount(std::uint64_t pspId,
                                                                         plat::Error* error);
  virtual std::optional<std::vector<IMSOfficialAccount>> searchPublicAccounts(
      const std::string& keyword, std::uint32_t start, std::uint32_t size, bool* isMore, plat::Error* error);
  virtual void subscribeOfficialAccount(std::uint64_t pspId,
                                        std::function<void(const std::optional<IMSOfficialAccount>&)> success,
                                        std::function<void(const plat::Error&)> failure);

  // The signed-in user's organisation (blocking); null with the error when there is none.
  virtual std::shared_ptr<UCOrganization> currentOrganization(plat::Error* error);
  // One page of the organisation's users for the key (blocking).
  virtual std::optional<Users> searchOrganizationUsers(UCOrganization& organization, const std::string& key,
                                                       std::int64_t size, std::uint64_t page,
                                                       plat::Error* error);
  // The same in an organisation of the current virtual organisation.
  virtual std::optional<Users> searchVirtualOrganizationUsers(std::uint64_t orgId, const std::string& key,
                                                              std::int64_t size, std::int64_t page,
                                                              plat::Error* error);
};
