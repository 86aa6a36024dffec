#pragma once
// What the public-account provider and coordinator use of the IM SDK, behind one narrow interface: the real
// one (the default) talks to the official-account facade of IMSManager's current user, looked up at every
// call; tests put a double in its place. An operation answers false, and sends nothing, when no signed-in
// user's facade exists. Answers arrive as the facade gives them (the lookups at once; the server operations
// on the main queue).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/base/Error.h"

class IMSConversation;
class IMSObserver;

class PublicAccountSDK {
 public:
  using Failure = std::function<void(const plat::Error& error)>;
  using ListSuccess = std::function<void(const std::vector<IMSOfficialAccount>& accounts)>;
  using PageSuccess = std::function<void(const std::vector<IMSOfficialAccount>& accounts, bool more)>;
  using AccountSuccess = std::function<void(const std::optional<IMSOfficialAccount>& account)>;
  using IdSuccess = std::function<void(std::uint64_t pspId)>;

  virtual ~PublicAccountSDK() = default;

  static std::shared_ptr<PublicAccountSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<PublicAccountSDK> sdk);

  // The subscribed list, answered before returning.
  virtual bool getSubscribeList(const ListSuccess& success, const Failure& failure);
  // The subscribed account of the id, from the list alone; nothing when it is not followed.
  virtual std::optional<IMSOfficialAccount> subscribedAccount(std::uint64_t pspId);
  virtual bool searchPublicSrvByKeyword(const std::string& keyword, std::uint32_t start, std::uint32_t size,
                                        PageSuccess success, Failure failure);
  virtual bool subscribeOfficialAccount(std::uint64_t pspId, AccountSuccess success, Failure failure);
  virtual bool unsubscribeOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure);
  virtual bool getProposeOfficialAccounts(std::uint32_t start, std::uint32_t size, PageSuccess success,
                                          Failure failure);
  virtual bool collectOfficialAccount(std::uint64_t pspId, AccountSuccess success, Failure failure);
  virtual bool unCollectOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure);

  // The conversation of the id; nothing when the SDK does not know it.
  virtual std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId);
  // The one-line preview of the conversation's latest message (reads the message database).
  virtual std::optional<std::string> lastMessagePreview(const std::string& conversationId);
  // Hears every signed-in user's service, also one started after this call.
  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);
};
