#pragma once
// The official accounts the signed-in user follows, kept in memory and in the officialAccounts
// table, and the user's operations on the official-account service (follow, unfollow, collect,
// search, recommendations, an account's messages).
//
// The list starts as the stored copy. Each new facade (one per IM start) then loads the followed
// list from the service on a low-priority background queue and, once an answer maps to a list,
// makes it the list and the table as a whole and announces it through postNotice
// (kNoticeListLoaded). A failed request or an answer that does not map to a list keeps the
// stored copy and tries again one second later on the platform clock, for as long as the facade
// lives. Later changes come from the notices (MyOfficialAccountsHandle), from messages of
// accounts not yet held (checkOfficialAccount) and from the user's own operations; every change
// of an entry is written through to the table in the same call.
//
// The list is guarded by one lock and handed out as copies: notices, the load, the pages and
// the REST completions reach it from different threads. Synchronous server calls are made
// without the lock, never on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZXUBackoff.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"

class IMSOfficialAccountsDB;

class IMSMyOfficialAccounts : public std::enable_shared_from_this<IMSMyOfficialAccounts> {
 public:
  // The system notice posted once the followed list has been loaded from the service.
  static constexpr int kNoticeListLoaded = 31;
  // Posted on the main queue when an account joins the list after the load (a follow, an account
  // of a message, a collection), with the account's conversation id as the object: what shows
  // that conversation as an account not followed can show the account now.
  static constexpr const char* kAccountAddedNotification = "IMSMyOfficialAccountsAccountAdded";
  static constexpr const char* kErrorNotInitialised = "IMSDK/PSP_INIT";
  static constexpr const char* kErrorNoAccount = "IMP/SERVICE_NO_PSP";

  struct Sources {
    std::uint64_t uid = 0;
    std::shared_ptr<IMSOfficialAccountsDB> officialAccountsDB;
    // Posts a system notice of the given notify type (MyOfficialAccountsHandle's
    // postSystemMessageWithDictionary with an empty dictionary).
    std::function<void(int notifyType)> postNotice;
    // The agent user of an id in the agent range (the group facade's getAgentUserByUri: from its
    // cache, else fetched synchronously).
    std::function<std::optional<IMSAgentUser>(const std::string& uri)> agentUserByUri;
  };

  using Failure = std::function<void(const plat::Error& error)>;
  using AccountSuccess = std::function<void(const std::optional<IMSOfficialAccount>& account)>;
  using ListSuccess = std::function<void(const std::vector<IMSOfficialAccount>& accounts)>;
  using PageSuccess = std::function<void(const std::vector<IMSOfficialAccount>& accounts, bool more)>;
  using IdSuccess = std::function<void(std::uint64_t pspId)>;

  // A facade holding the stored copy whose server load has started.
  static std::shared_ptr<IMSMyOfficialAccounts> OfficialAccountsWithSources(Sources sources);
  // Reads the stored copy; the load is not started.
  explicit IMSMyOfficialAccounts(Sources sources);

  const std::string& currentUri() const { return currentUri_; }
  const std::shared_ptr<IMSOfficialAccountsDB>& officialAccountsDB() const {
    return sources_.officialAccountsDB;
  }

  // Starts the load of the followed list (see above).
  void getSubscribeListAll();

  // Lookups: the first match in list order.
  std::vector<IMSOfficialAccount> myOfficialAccounts() const;
  std::optional<IMSOfficialAccount> getOfficialAccountById(std::uint64_t pspId) const;
  std::optional<IMSOfficialAccount> getOfficialAccountByPSPId(std::uint64_t pspId) const {
    return getOfficialAccountById(pspId);
  }
  std::optional<IMSOfficialAccount> getOfficialAccountByConvid(const std::string& convId) const;
  std::optional<IMSOfficialAccount> getOfficialAccountByUri(const std::string& uri) const;
  // The avatar address of an agent user; nothing for an empty uri.
  static std::optional<std::string> getAvatarUrl(const std::string& uri);

  // What the conversation layer asks: the account of a conversation, from the list alone.
  std::optional<IMConversationDirectory::OfficialAccount> officialAccountByConvId(
      const std::string& convId) const;
  // A message arrived from the official-account id `uri`: an account not yet held is looked up
  // (its agent user, then the account) and added. Blocks on the service; never call it on the
  // main thread.
  void checkOfficialAccount(const std::string& uri);

  // Local changes, written through to the table.
  // Appends the account unless its PSP id is held, and posts kAccountAddedNotification.
  void addOfficialAccount(const IMSOfficialAccount& account);
  void addOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts);
  // Fetches and adds an account not yet held; nothing for 0 or when the fetch fails. Blocks.
  void addOfficialAccountById(std::uint64_t pspId);
  void removeOfficialAccountById(std::uint64_t pspId);
  // Replaces the held entry of the same PSP id in place; accounts not held are not added.
  void updateOfficialAccount(const IMSOfficialAccount& account);
  void updateOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts);
  // Fetches the account: a held one is replaced (keeping its menu), another one added. Blocks.
  void updateOfficialAccountById(std::uint64_t pspId);
  // Marks a held account cancelled by its owner.
  void cancelOfficialAccount(std::uint64_t pspId);
  // Shows (collect) or hides a held account; one not held is fetched and added. Blocks then.
  void collectOfficialAccount(std::uint64_t pspId);
  void unCollectOfficialAccount(std::uint64_t pspId);
  // Sets or drops the held account's menu (JSON text) and its row's.
  void updateOfficialAccountMenu(std::uint64_t pspId, const plat::Value& menu);
  void updateOfficialAccountMenu(std::uint64_t pspId);

  // Server operations; the list changes only on success. Asynchronous answers arrive on the main
  // queue; failures hand on the request's error.
  // Follow: the answer is added (when it maps to an account) and handed to success.
  void subscribeOfficialAccount(std::uint64_t pspId, AccountSuccess success, Failure failure);
  // Unfollow: the answer's "oa_id" is removed and handed to success.
  void unsubscribeOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure);
  void collectOfficialAccount(std::uint64_t pspId, AccountSuccess success, Failure failure);
  void unCollectOfficialAccount(std::uint64_t pspId, IdSuccess success, Failure failure);
  // A page of accounts whose names match; more is true for a full page.
  void searchPublicSrvByKeyword(const std::string& keyword, std::uint32_t start, std::uint32_t size,
                                PageSuccess success, Failure failure);
  std::optional<std::vector<IMSOfficialAccount>> syncSearchPublicSrcByKeyword(const std::string& keyword,
                                                                              std::uint32_t start,
                                                                              std::uint32_t size,
                                                                              bool* isMore,
                                                                              plat::Error* error = nullptr);
  // The accounts of the ids, from the service. Blocks.
  std::optional<std::vector<IMSOfficialAccount>> getOfficialAccountSync(const std::vector<std::uint64_t>& ids,
                                                                        plat::Error* error = nullptr);
  // The same in the background: held entries are replaced by the answer; no account fails with
  // kErrorNoAccount.
  void getOfficialAccounts(const std::vector<std::uint64_t>& ids, ListSuccess success, Failure failure);
  // The account's messages before `messageId`: the "items" of the answer.
  void getOfficialAccountMessages(std::uint64_t pspId, std::uint64_t messageId, std::uint32_t size,
                                  std::function<void(const plat::Value& items)> success, Failure failure);
  // Recommended accounts, a page; more is true for a full page.
  void getProposeOfficialAccounts(std::uint32_t offset, std::uint32_t size, PageSuccess success,
                                  Failure failure);
  // Whether the user follows the account, as the service says ("subscribed"); false when the
  // request fails or the answer has no such flag. Blocks.
  bool getOfficialAccountIsSuscribe(std::uint64_t pspId);

  // From the list alone, before returning.
  void getSubscribeList(const ListSuccess& success, const Failure& failure) const;
  void getOfficialAccount(std::uint64_t pspId, const std::function<void(const IMSOfficialAccount&)>& success,
                          const Failure& failure) const;
  // "latest", "interest", "hot", "propose" for 0 to 3, else "".
  static std::string getOfficialAccountTypeDescription(int type);

 private:
  void loadSubscribeList();
  std::optional<std::vector<IMSOfficialAccount>> syncPage(const std::string& path, const plat::Value& params,
                                                          std::uint32_t size, bool* isMore,
                                                          plat::Error* error);
  IMSOfficialAccount* held(std::uint64_t pspId);
  void setVisible(std::uint64_t pspId, bool visible);

  Sources sources_;
  std::string currentUri_;
  plat::DispatchQueuePtr loadQueue_;
  // The waits of the list load's retries.
  ZXUBackoff syncBackoff_;
  mutable std::recursive_mutex mutex_;
  std::vector<IMSOfficialAccount> myOfficialAccounts_;
};
