#pragma once
// The whole service layer of one signed-in IM user: the conversation layer together with the
// contact facades over the user's address-book database "IMAddressBookV1.db".
//
// For each service manager it opens the address-book database and its tables, makes the friend
// facade, the group facade and the official-account facade, whose followed list is reloaded
// whole at each IM start (their list announcements go out as system notices through the service
// manager's message-received path), hands the do-not-disturb list the group facade loads to the
// mute store and the conversations, resynchronises the friends each time the application becomes
// active, refreshes the chat input menus of the user, puts the group, friend and official-account
// notice chain into the receive path, lets the conversations resolve through the groups, the
// friends and the official accounts, and makes the user's QR-code sign-in service.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "im/sdk/conversation/service/IMConversationServiceLayer.h"
#include "im/sdk/services/IMSFriendsDirectory.h"

class IMFriendDao;
class IMGroupDataBaseManager;
class IMGroupInfoDao;
class IMGroupMemberDao;
class IMSAddressBookDB;
class IMSAgentDao;
class IMSContactsDirectory;
class IMSEntityGroupDB;
class IMSOfficialAccountsDB;
class MyFriendCoreMessageHandle;
class MyGroupsCoreMessageHandle;
class MyOfficialAccountsHandle;

class IMContactsServiceLayer : public IMConversationServiceLayer {
 public:
  struct Settings {
    // The container events that "event/json" notices may raise; none by default.
    std::set<std::string> allowedEventNames;
    IMSFriendsDirectory::EventTrigger triggerEvent;
  };

  // Makes every service manager built from now on use this layer; uninstall() (inherited) undoes it.
  static void install(Settings settings = {});

  // The IM REST services check the signed-in user's MAC as the user centre does: this lets the
  // user centre's signer sign every request to their hosts in the current environment (read at
  // each request), under kSigningHostSourceName. Setting up the services does it.
  static constexpr const char* kSigningHostSourceName = "im-services";
  static void registerSigningHosts();

  IMContactsServiceLayer(IMServiceManager& serviceManager, std::shared_ptr<IMSContactsDirectory> directory,
                         Settings settings);
  ~IMContactsServiceLayer() override;

  void setUpServices(const std::shared_ptr<IMServiceManager>& serviceManager) override;

  // The friend's conversation, else that of the two-person group with the person; type 0. The
  // two-person group not yet known is asked of the group service, which only a thread other than
  // the main one waits for: on the main thread these answer what the device knows.
  Conversation getConversationByEntity(const std::shared_ptr<IMSURI>& person) override;
  // The group's conversation, else that of the two-person group of that id; type 1.
  Conversation getConversationByGroup(const std::string& groupId) override;
  // What the device knows answers at once; otherwise the group service is asked on a global
  // queue and the answer comes on the main queue: the conversation, or none with the request's
  // failure ("IMSDK/NET_REQUEST_FAIL" when the service knows none). A lookup asked again while
  // the same one is under way is dropped. Nothing is answered once the user signed out.
  void findConversationByEntity(const std::shared_ptr<IMSURI>& person, ConversationAnswer answer) override;
  void findConversationByGroup(const std::string& groupId, ConversationAnswer answer) override;
  // The stored conversation, once its partner is classified: an official account or another
  // agent the device holds no record of is asked of the agent service first, as above (a chat
  // page is laid out by its partner's kind). None, with the failure, when no record comes.
  void findConversation(const std::string& conversationId, ConversationAnswer answer) override;
  std::shared_ptr<IMSMyFriends> myFriends() const override { return myFriends_; }
  std::shared_ptr<IMSMyGroups> myGroups() const override { return myGroups_; }
  std::shared_ptr<IMSMyOfficialAccounts> myOfficialAccounts() const override { return myOfficialAccounts_; }
  std::shared_ptr<IMSQRCode> imSQRCode() const override { return imSQRCode_; }

  const std::shared_ptr<IMGroupInfoDao>& groupDB() const { return groupDB_; }
  const std::shared_ptr<IMGroupMemberDao>& groupMemberDB() const { return groupMemberDB_; }
  const std::shared_ptr<IMFriendDao>& friendDB() const { return friendDB_; }
  const std::shared_ptr<IMSAddressBookDB>& addressBookDB() const { return addressBookDB_; }
  const std::shared_ptr<IMSOfficialAccountsDB>& officialAccountsDB() const { return officialAccountsDB_; }

 private:
  void setUpFriends(const std::shared_ptr<IMServiceManager>& serviceManager);
  void setUpGroups(const std::shared_ptr<IMServiceManager>& serviceManager);
  void installAgentLookups();
  void setUpOfficialAccounts(const std::shared_ptr<IMServiceManager>& serviceManager);
  void setUpNoticeChain(const std::shared_ptr<IMServiceManager>& serviceManager);
  // The conversations the device knows, without asking anyone.
  Conversation storedConversationByEntity(const std::string& uri) const;
  Conversation storedConversationByGroup(std::uint64_t gid) const;
  // What a lookup off the main thread needs of this layer; it holds no more of it, so one whose
  // answer comes after the sign-out answers nothing.
  struct LookupsUnderWay;
  struct Lookups {
    std::shared_ptr<LookupsUnderWay> underWay;
    std::weak_ptr<IMSMyGroups> groups;
    std::weak_ptr<IMConversationManager> conversations;
  };
  Lookups lookups() const;
  // Asks `find` on a global queue, once at a time for `key`, and answers on the main queue.
  using ServerLookup = std::function<Conversation(IMSMyGroups& groups, IMConversationManager& conversations,
                                                  plat::Error& error)>;
  static void lookUpOffMain(const Lookups& lookups, const std::string& key, ServerLookup find,
                            ConversationAnswer answer);
  // Answers the conversation at once when its partner's kind is known, else once the agent
  // service gave the partner's record.
  static void answerOncePartnerKnown(const Lookups& lookups, const Conversation& conversation,
                                     ConversationAnswer answer);

  const std::shared_ptr<IMSContactsDirectory> contactsDirectory_;
  const IMSFriendsDirectory::EventTrigger triggerEvent_;
  std::shared_ptr<IMGroupDataBaseManager> addressBook_;
  std::shared_ptr<IMGroupInfoDao> groupDB_;
  std::shared_ptr<IMFriendDao> friendDB_;
  std::shared_ptr<IMSOfficialAccountsDB> officialAccountsDB_;
  std::shared_ptr<IMSAddressBookDB> addressBookDB_;
  std::shared_ptr<IMGroupMemberDao> groupMemberDB_;
  std::shared_ptr<IMSAgentDao> agentDB_;
  std::shared_ptr<IMSEntityGroupDB> entityGroupDB_;
  std::shared_ptr<IMSMyFriends> myFriends_;
  std::shared_ptr<IMSMyGroups> myGroups_;
  std::shared_ptr<IMSMyOfficialAccounts> myOfficialAccounts_;
  std::shared_ptr<IMSQRCode> imSQRCode_;
  std::shared_ptr<MyFriendCoreMessageHandle> friendNotices_;
  std::shared_ptr<MyGroupsCoreMessageHandle> groupNotices_;
  std::shared_ptr<MyOfficialAccountsHandle> officialAccountNotices_;
  // The lookups asked of the server now, by person ("p" and the uri), group ("g" and the id),
  // a conversation's agent ("a" and the uri) or an agent a screen drew unknown ("d" and the uri).
  std::shared_ptr<LookupsUnderWay> lookupsUnderWay_;
};
