/*
 * Builds and wires the contact half of one signed-in user's service layer, then finds
 * conversations by person, group or conversation id. The constructor opens one address-book
 * database and gives it to the tables; setUpServices() makes the friend, group and
 * official-account facades over them, then the agent lookups and the notice chain that use those
 * facades. A conversation search first tries what the facades hold; what is missing is asked of
 * the server on a global queue and answered on the main queue. Queued lookups hold the facades
 * weakly and share one record of the keys under way, so equal asks cost one request.
 */
#include "im/sdk/services/IMContactsServiceLayer.h"

#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "contentservice/CSDentry.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAppMenu.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSGroupsDirectory.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/contacts/MyFriendCoreMessageHandle.h"
#include "im/sdk/contacts/MyFriendsUri.h"
#include "im/sdk/contacts/MyGroupsCoreMessageHandle.h"
#include "im/sdk/contacts/MyOfficialAccountsHandle.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMConversationManager.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "im/sdk/core/manager/IMConfiguration.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "im/sdk/db/addressbook/IMSAgentDao.h"
#include "im/sdk/db/addressbook/IMSEntityGroupDB.h"
#include "im/sdk/db/addressbook/IMSOfficialAccountsDB.h"
#include "im/sdk/qrlogin/IMSQRCode.h"
#include "im/sdk/services/IMAvatarReloads.h"
#include "im/sdk/services/IMSContactsDirectory.h"
#include "im/sdk/services/IMSOfficialAccountsDirectory.h"
#include "platform/app/Application.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Accepts decimal digits alone, because stoull would also take leading spaces, a sign or trailing
// text: "12a" gives nothing here instead of 12, and "-1" gives nothing instead of a wrapped value.
// Digits too large for 64 bits make stoull throw, which also ends as nothing.
std::optional<std::uint64_t> unsignedOf(const std::string& text) {
  try {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return std::stoull(text);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The user centre's display name of a user. The cache may ask the server and refuses on the main
// thread; the notice handlers call it on the IM user queue.
std::optional<std::string> displayName(std::uint64_t uid) {
  if (uid == 0) return std::nullopt;
  const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid);
  return user ? user->uce_displayName() : std::nullopt;
}

// The organisation of the signed-in user, whose friend policies apply.
std::optional<std::uint64_t> currentOrganisation() {
  // Each step may be null, for instance with nobody signed in, and an organisation id of 0 counts
  // as none.
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const auto node = user ? user->getOrgNode() : nullptr;
  if (!node || node->orgId == 0) return std::nullopt;
  return node->orgId;
}

using MessagePtr = std::shared_ptr<IMSMessage>;

// The service manager's message-received path, for the notices the contact handlers post.
std::function<void(const MessagePtr&)> receivedPath(const std::shared_ptr<IMServiceManager>& serviceManager) {
  // The function is kept inside the contact handles, so it holds the manager weakly: a strong
  // pointer would keep the manager alive as long as a handle. A notice that comes after the
  // manager is gone is dropped.
  return [weak = std::weak_ptr<IMServiceManager>(serviceManager)](const MessagePtr& message) {
    if (auto manager = weak.lock()) manager->postMessageReceive(message);
  };
}

std::function<std::uint32_t()> loginTime(const std::shared_ptr<IMServiceManager>& serviceManager) {
  // Read at each call and not once at set-up, so the handles see the manager's present time; 0
  // once the manager is gone.
  return [weak = std::weak_ptr<IMServiceManager>(serviceManager)]() -> std::uint32_t {
    auto manager = weak.lock();
    return manager ? manager->authTime() : 0;
  };
}

}  // namespace

// Shared by the layer and its queued lookups, so it stays valid when the layer goes first. It is
// used in two pairs: begin(key) with end(key) when nobody waits for the result, and begin(key,
// answer) with finish(key) when callers do. Keys of the two pairs must differ, since end() leaves
// waiting answers untouched; the "d" prefix belongs to the first pair and "p", "g" and "a" to the
// second.
struct IMContactsServiceLayer::LookupsUnderWay {
  std::mutex mutex;
  std::set<std::string> keys;
  // The answers waiting for a key's lookup, in the order asked.
  std::map<std::string, std::vector<ConversationAnswer>> waiting;
  // False when the key's lookup is under way already.
  bool begin(const std::string& key) {
    std::lock_guard lock(mutex);
    return keys.insert(key).second;
  }
  void end(const std::string& key) {
    std::lock_guard lock(mutex);
    keys.erase(key);
  }
  // False when the key's lookup is under way already: the answer then waits for it.
  bool begin(const std::string& key, ConversationAnswer answer) {
    std::lock_guard lock(mutex);
    // The answer is queued whether or not the key is new, so the first asker's answer is also
    // delivered by finish(). Queueing and inserting under one lock keeps finish() from running
    // between them, which would strand an answer.
    waiting[key].push_back(std::move(answer));
    return keys.insert(key).second;
  }
  // Ends the key's lookup: the answers that waited for it.
  std::vector<ConversationAnswer> finish(const std::string& key) {
    std::lock_guard lock(mutex);
    // The key and its answers leave under the same lock, so a later ask starts a lookup of its
    // own. The answers are handed back and not called here, because an answer that asks again
    // would lock this mutex a second time.
    keys.erase(key);
    const auto it = waiting.find(key);
    if (it == waiting.end()) return {};
    auto answers = std::move(it->second);
    waiting.erase(it);
    return answers;
  }
};

void IMContactsServiceLayer::install(Settings settings) {
  // The settings are captured by value and copied for each manager, so one layer moving from its
  // copy leaves the next layer's intact. Each layer also gets a directory of its own.
  IMServiceLayer::setFactory([settings](IMServiceManager& serviceManager) {
    return std::make_shared<IMContactsServiceLayer>(serviceManager, std::make_shared<IMSContactsDirectory>(),
                                                    settings);
  });
}

void IMContactsServiceLayer::registerSigningHosts() {
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [] {
    return std::vector<std::string>{
        IMEnvironment::myFiendsHost(),       IMEnvironment::myGroupHost(),
        IMEnvironment::imCoreToolHost(),     IMEnvironment::myOfficialAccountsHost(),
        IMEnvironment::imAgentHost(),        IMEnvironment::imToolHost(),
        IMEnvironment::imQRCodeServiceHost()};
  });
}

// The base layer gets its own pointer to the directory before the member takes the parameter by
// move; the base is initialised first, so this order holds. Both then share one directory object,
// which setUpNoticeChain() connects later. The two moves out of settings take different members
// and don't disturb each other.
IMContactsServiceLayer::IMContactsServiceLayer(IMServiceManager& serviceManager,
                                               std::shared_ptr<IMSContactsDirectory> directory,
                                               Settings settings)
    : IMConversationServiceLayer(serviceManager, directory, std::move(settings.allowedEventNames)),
      contactsDirectory_(std::move(directory)),
      triggerEvent_(std::move(settings.triggerEvent)),
      addressBook_(std::make_shared<IMGroupDataBaseManager>()),
      groupDB_(std::make_shared<IMGroupInfoDao>()),
      friendDB_(std::make_shared<IMFriendDao>()),
      officialAccountsDB_(std::make_shared<IMSOfficialAccountsDB>()),
      addressBookDB_(std::make_shared<IMSAddressBookDB>()),
      groupMemberDB_(std::make_shared<IMGroupMemberDao>()),
      agentDB_(std::make_shared<IMSAgentDao>()),
      entityGroupDB_(std::make_shared<IMSEntityGroupDB>()),
      lookupsUnderWay_(std::make_shared<LookupsUnderWay>()) {
  const std::string docPath = serviceManager.defaultConfiguration()->sandBox.docPath();
  // A database that does not open is logged and construction goes on, so the layer exists even
  // then.
  if (!addressBook_->setupDatabase(docPath))
    IM_CORE_LOG_ERROR("the address-book database of {} cannot be opened", docPath);
  // The tables share this one database object, and each must have its source before the facades in
  // setUpServices() are made over it.
  groupDB_->setDatabaseSource(addressBook_);
  friendDB_->setDatabaseSource(addressBook_);
  officialAccountsDB_->setDatabaseSource(addressBook_);
  addressBookDB_->setDatabaseSource(addressBook_);
  groupMemberDB_->setDatabaseSource(addressBook_);
  agentDB_->setDatabaseSource(addressBook_);
  entityGroupDB_->setDatabaseSource(addressBook_);
}

IMContactsServiceLayer::~IMContactsServiceLayer() {
  // The facade is null when setUpServices() never ran. It is also the identity under which
  // setUpFriends() registered the observer, so the same pointer takes the observer out.
  if (myFriends_) plat::NotificationCenter::defaultCenter()->removeObserver(myFriends_);
}

void IMContactsServiceLayer::setUpServices(const std::shared_ptr<IMServiceManager>& serviceManager) {
  // The conversation manager comes first: the group facade hands it the do-not-disturb list. The
  // core is not started yet, so nothing is received before the notice chain is in place.
  IMConversationServiceLayer::setUpServices(serviceManager);
  // Every contact resource reads the service addresses of the current environment.
  MyFriendsUri::setup();
  registerSigningHosts();
  // The order matters. The official accounts and the agent lookups take a weak pointer to the
  // group facade, and one taken while myGroups_ is still null would stay empty for good. The
  // notice chain takes all three facades and therefore comes last.
  setUpFriends(serviceManager);
  setUpGroups(serviceManager);
  setUpOfficialAccounts(serviceManager);
  installAgentLookups();
  setUpNoticeChain(serviceManager);
  imSQRCode_ = std::make_shared<IMSQRCode>();
  // A new service manager is a new sign-in of its user: the chat input menus are fetched again.
  IMSAppMenu::sharedMenu().updateAtSignIn(std::to_string(serviceManager->uid()), nullptr, nullptr);
}

void IMContactsServiceLayer::setUpFriends(const std::shared_ptr<IMServiceManager>& serviceManager) {
  const std::uint64_t uid = serviceManager->uid();
  // The handle that posts the facade's list announcements; it changes nothing itself.
  MyFriendCoreMessageHandle::Sources posting;
  // The posting handle gets just the user and the receive path. It is separate from
  // friendNotices_, which needs the finished facade and so cannot exist yet.
  posting.uid = uid;
  posting.postMessageReceive = receivedPath(serviceManager);
  auto poster = std::make_shared<MyFriendCoreMessageHandle>(std::move(posting));

  IMSMyFriends::Sources sources;
  sources.uid = uid;
  sources.friendDao = friendDB_;
  sources.addressBookDB = addressBookDB_;
  // The lambda owns the poster, which lives as long as the facade keeps this function. A body that
  // is not a dictionary is replaced by an empty one, so the notice still goes out.
  sources.postNotice = [poster](int notifyType, const plat::Value& body) {
    poster->postSystemMessageWithDictionary(body.isDictionary() ? body : plat::Value::dictionary(),
                                            notifyType);
  };
  sources.organisationId = currentOrganisation;
  myFriends_ = IMSMyFriends::friendsWithSources(std::move(sources));
  // The observer captures the facade weakly, so the callback does not keep it alive; when it is
  // gone the notification does nothing.
  plat::NotificationCenter::defaultCenter()->addObserver(
      myFriends_, plat::kApplicationDidBecomeActiveNotification,
      [weak = std::weak_ptr<IMSMyFriends>(myFriends_)](const plat::Notification&) {
        if (auto friends = weak.lock()) friends->applicationDidBecomeActive();
      });
}

void IMContactsServiceLayer::setUpGroups(const std::shared_ptr<IMServiceManager>& serviceManager) {
  const std::uint64_t uid = serviceManager->uid();
  // The group facade's own handle, used only to post its sync-done notices.
  MyGroupsCoreMessageHandle::Sources posting;
  posting.uid = uid;
  posting.postMessageReceive = receivedPath(serviceManager);
  auto poster = std::make_shared<MyGroupsCoreMessageHandle>(std::move(posting));

  IMSMyGroups::Sources sources;
  sources.uid = uid;
  sources.groupDB = groupDB_;
  sources.memberDB = groupMemberDB_;
  sources.addressBookDB = addressBookDB_;
  // These notices carry no content beyond their type, hence the empty dictionary.
  sources.postNotice = [poster](int noticeType) {
    poster->postSystemMessageWithDictionary(plat::Value::dictionary(), noticeType);
  };
  sources.entityGroupDB = entityGroupDB_;
  sources.agentDB = agentDB_;
  // The conversation manager must already exist here, since a weak pointer made from null never
  // finds it later. The callback lets the conversations take up the mute settings again after the
  // group facade has replaced them.
  sources.replaceMuteSettings = IMSMyGroups::muteSettingsReplacer(
      muteDB(), [conversations = std::weak_ptr<IMConversationManager>(conversationManager())] {
        if (auto manager = conversations.lock()) manager->updateMuteSettings();
      });
  myGroups_ = IMSMyGroups::groupsWithSources(std::move(sources));
}

void IMContactsServiceLayer::setUpOfficialAccounts(const std::shared_ptr<IMServiceManager>& serviceManager) {
  // The facade's own handle, used only to post its list-loaded notice.
  MyOfficialAccountsHandle::Sources posting;
  posting.postMessageReceive = receivedPath(serviceManager);
  auto poster = std::make_shared<MyOfficialAccountsHandle>(std::move(posting));

  IMSMyOfficialAccounts::Sources sources;
  sources.uid = serviceManager->uid();
  sources.officialAccountsDB = officialAccountsDB_;
  sources.postNotice = [poster](int notifyType) {
    poster->postSystemMessageWithDictionary(plat::Value::dictionary(), notifyType);
  };
  // Agent records are borrowed from the group facade, so both facades draw on the same ones;
  // without that facade the answer is none.
  sources.agentUserByUri = [groups = std::weak_ptr<IMSMyGroups>(myGroups_)](const std::string& uri) {
    const auto facade = groups.lock();
    return facade ? facade->getAgentUserByUri(uri) : std::nullopt;
  };
  myOfficialAccounts_ = IMSMyOfficialAccounts::OfficialAccountsWithSources(std::move(sources));
}

// The message model recognises agent and official-account senders through the group facade and
// shows their avatars from the content service; both end with this layer (see the base layer's
// destructor), so no signed-out user's records are found.
void IMContactsServiceLayer::installAgentLookups() {
  auto& context = IMSConversationContext::current();
  // The context is shared by the whole process. A layer that is not the recorded installer leaves
  // it alone, so it does not replace the lookups of the layer that is.
  if (context.installer != static_cast<const IMConversationServiceLayer*>(this)) return;
  context.agentLookup = [groups = std::weak_ptr<IMSMyGroups>(myGroups_), underWay = lookupsUnderWay_](
                            const std::string& uri) -> IMSConversationContext::AgentAnswer {
    const auto facade = groups.lock();
    if (!facade) return {};
    // Wraps a found record for the context's answer, with null for no record.
    const auto record = [](std::optional<IMSAgentUser> found) {
      return found ? std::make_shared<IMSAgentUser>(std::move(*found)) : nullptr;
    };
    // A record already held answers on any thread. Failing that, a background caller waits for
    // getAgentUserByUri() itself, while the main thread goes on to the queued lookup below.
    if (auto cached = facade->cachedAgentUserByUri(uri)) return record(std::move(cached));
    if (!plat::isMainThread()) return record(facade->getAgentUserByUri(uri));
    // A screen draws on the main thread and never waits for the agent service: the record is
    // asked meanwhile, and the screen's next drawing finds it.
    if (underWay->begin("d" + uri))
      plat::DispatchQueue::global()->async([groups, underWay, uri] {
        if (const auto facade = groups.lock()) facade->getAgentUserByUri(uri);
        underWay->end("d" + uri);
      });
    // Also returned when an earlier drawing's lookup is still running, which tells the caller that
    // the record is awaited and not absent.
    return IMSConversationContext::AgentAnswer::asked();
  };
  context.resourceURL = [](const std::string& path) {
    // When no address can be made, the path itself is passed on.
    return CSDentry::getResourceURLWithSession("", path, 0).value_or(path);
  };
  // An empty name leaves the host the context already has.
  if (const auto name = IMAgentServiceName(); !name.empty()) context.agentServiceHost = name;
}

void IMContactsServiceLayer::setUpNoticeChain(const std::shared_ptr<IMServiceManager>& serviceManager) {
  // The chain is built from its far end, because each handle captures the one after it: first the
  // official-account handle, then the friend handle that passes messages on to it, then the group
  // handle that calls the friend handle. The captures are strong, so an earlier handle keeps the
  // later ones alive. Making them in another order would capture a null pointer and crash at the
  // first message passed on.
  const std::uint64_t uid = serviceManager->uid();
  MyFriendCoreMessageHandle::Sources friendSources;
  friendSources.uid = uid;
  friendSources.friendDao = friendDB_;
  friendSources.myFriends = myFriends_;
  friendSources.authTime = loginTime(serviceManager);
  // This handle names a person by uri where the group handle uses a number. A uri such as "12345"
  // is looked up as user 12345; one with other characters, or a user without a name, gives an
  // empty string.
  friendSources.userName = [](const std::string& uri) {
    const auto id = unsignedOf(uri);
    return id ? displayName(*id).value_or(std::string()) : std::string();
  };
  friendSources.postMessageReceive = receivedPath(serviceManager);
  // Views draw on the main queue, and the picture caches are theirs.
  friendSources.avatarChanged = [reloads = IMAvatarReloads::create(UCEUserAvtarManager::userAvatarChanged)](
                                    std::uint64_t changed) { reloads->changed(changed); };
  // The fresh record replaces the kept one, and every name on show of her follows it.
  friendSources.userInfoChanged = [](std::uint64_t changed) {
    UCEUserInfoCache::sharedUserInfoCache()->userInfoFromNetworkWithUid(changed, nullptr);
  };
  MyOfficialAccountsHandle::Sources officialSources;
  officialSources.myOfficialAccounts = myOfficialAccounts_;
  officialSources.authTime = loginTime(serviceManager);
  officialSources.postMessageReceive = receivedPath(serviceManager);
  officialAccountNotices_ = std::make_shared<MyOfficialAccountsHandle>(std::move(officialSources));
  // Installed before friendSources is moved into the friend handle below; a change to
  // friendSources after that move would not reach the handle.
  friendSources.nextHandler = [accounts = officialAccountNotices_](const MessagePtr& message) {
    return accounts->handleOfficialAccountsSystemMessage(message);
  };
  friendNotices_ = std::make_shared<MyFriendCoreMessageHandle>(std::move(friendSources));

  MyGroupsCoreMessageHandle::Sources groupSources;
  groupSources.uid = uid;
  groupSources.groupDB = groupDB_;
  groupSources.memberDB = groupMemberDB_;
  groupSources.myGroups = myGroups_;
  // Wraps the 32-bit login time to fit the 64-bit one this handle takes.
  groupSources.authTime = [time = loginTime(serviceManager)]() -> std::uint64_t { return time(); };
  groupSources.userName = displayName;
  groupSources.groupAvatarUrl = IMSGroupObject::getGrpAvatarUrlWithGid;
  groupSources.friendNotices = [friends = friendNotices_](const MessagePtr& message) {
    return friends->applyFrdSystemMessage(message);
  };
  groupSources.postMessageReceive = receivedPath(serviceManager);
  groupNotices_ = std::make_shared<MyGroupsCoreMessageHandle>(std::move(groupSources));

  // Nested from the inside out: the official-account directory goes into the friends directory,
  // and that into the group directory.
  auto friendsDirectory = std::make_shared<IMSFriendsDirectory>(
      myFriends_, triggerEvent_, std::make_shared<IMSOfficialAccountsDirectory>(myOfficialAccounts_));
  // This is the object the base layer was given in the constructor, so connecting it here is
  // enough for the base to resolve through the facades.
  contactsDirectory_->connect(
      std::make_shared<IMSGroupsDirectory>(myGroups_, groupNotices_, friendsDirectory));
}

IMServiceLayer::Conversation IMContactsServiceLayer::storedConversationByEntity(
    const std::string& uri) const {
  const auto& conversations = conversationManager();
  if (!conversations) return nullptr;
  // The friend's own conversation wins over the two-person group's when both are known. The 0
  // passed with either id marks a conversation with a person, against 1 for a group.
  if (const auto convId = myFriends_ ? myFriends_->getConvidFromUri(uri) : std::nullopt)
    return conversations->getConversation(*convId, 0);
  if (const auto detail = myGroups_ ? myGroups_->cachedGroupP2PDetailByToUri(uri) : std::nullopt)
    return conversations->getConversation(detail->convId, 0);
  return nullptr;
}

IMServiceLayer::Conversation IMContactsServiceLayer::storedConversationByGroup(std::uint64_t gid) const {
  const auto& conversations = conversationManager();
  if (!conversations || !myGroups_) return nullptr;
  // The group list is tried before the two-person groups, and both are opened as type 1, even
  // though storedConversationByEntity() opens a two-person group as type 0 when it is reached
  // through the person.
  if (const auto convId = myGroups_->getGroupConvidFromGid(gid))
    return conversations->getConversation(*convId, 1);
  if (const auto detail = myGroups_->cachedGroupP2PDetailByGid(gid))
    return conversations->getConversation(detail->convId, 1);
  return nullptr;
}

IMServiceLayer::Conversation IMContactsServiceLayer::getConversationByEntity(
    const std::shared_ptr<IMSURI>& person) {
  const auto& conversations = conversationManager();
  if (!person || !conversations) return nullptr;
  const std::string& uri = person->uriString();
  // What is held answers on any thread; the steps below may wait for the server and are left to
  // background threads.
  if (auto stored = storedConversationByEntity(uri)) return stored;
  // A chat opened on the main thread would hold every screen for as long as the server takes.
  if (plat::isMainThread()) return nullptr;
  if (const auto detail = myGroups_ ? myGroups_->getGroupP2PDetailByToUri(uri) : std::nullopt)
    return conversations->getConversation(detail->convId, 0);
  return nullptr;
}

IMServiceLayer::Conversation IMContactsServiceLayer::getConversationByGroup(const std::string& groupId) {
  const auto& conversations = conversationManager();
  // Text that is not a plain number, or one too large for 64 bits, ends in null before anything is
  // looked up.
  const auto gid = unsignedOf(groupId);
  if (!conversations || !myGroups_ || !gid) return nullptr;
  if (auto stored = storedConversationByGroup(*gid)) return stored;
  if (plat::isMainThread()) return nullptr;
  if (const auto detail = myGroups_->getGroupP2PDetailByGid(*gid))
    return conversations->getConversation(detail->convId, 1);
  return nullptr;
}

IMContactsServiceLayer::Lookups IMContactsServiceLayer::lookups() const {
  // The two facade pointers become weak here, so a queued lookup does not prolong the life of the
  // signed-in user's objects.
  return {lookupsUnderWay_, myGroups_, conversationManager()};
}

void IMContactsServiceLayer::findConversationByEntity(const std::shared_ptr<IMSURI>& person,
                                                      ConversationAnswer answer) {
  // With nobody to answer there is no point in asking the server.
  if (!answer) return;
  const std::string uri = person ? person->uriString() : std::string();
  // These failures are answered at once on the caller's own thread, unlike those of the queued
  // lookup, which come on the main queue.
  if (uri.empty() || !conversationManager() || !myGroups_)
    return answer(nullptr, HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL"));
  // Finding the conversation is not enough for a person: the partner's kind may still have to be
  // fetched, so a stored one takes the same last step as one from the server.
  if (auto stored = storedConversationByEntity(uri))
    return answerOncePartnerKnown(lookups(), stored, std::move(answer));
  lookUpOffMain(
      lookups(), "p" + uri,
      [uri](IMSMyGroups& groups, IMConversationManager& conversations, plat::Error& error) -> Conversation {
        const auto detail = groups.getGroupP2PDetailByToUri(uri, &error);
        return detail ? conversations.getConversation(detail->convId, 0) : nullptr;
      },
      [lookups = lookups(), answer = std::move(answer)](const Conversation& found, const plat::Error& error) {
        // A failure is passed on as it is. A found conversation may start a second lookup, under
        // an "a" key, so a single ask can take two requests in turn. The captured lookups stand in
        // for the layer, which may be gone by now.
        if (!found) return answer(found, error);
        answerOncePartnerKnown(lookups, found, answer);
      });
}

void IMContactsServiceLayer::findConversationByGroup(const std::string& groupId, ConversationAnswer answer) {
  if (!answer) return;
  const auto gid = unsignedOf(groupId);
  if (!gid || !conversationManager() || !myGroups_)
    return answer(nullptr, HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL"));
  // A group has no single partner to classify, so its conversation is answered without that step.
  if (auto stored = storedConversationByGroup(*gid)) return answer(stored, plat::Error());
  lookUpOffMain(
      lookups(), "g" + std::to_string(*gid),
      [gid = *gid](IMSMyGroups& groups, IMConversationManager& conversations,
                   plat::Error& error) -> Conversation {
        const auto detail = groups.getGroupP2PDetailByGid(gid, &error);
        return detail ? conversations.getConversation(detail->convId, 1) : nullptr;
      },
      std::move(answer));
}

void IMContactsServiceLayer::findConversation(const std::string& conversationId, ConversationAnswer answer) {
  if (!answer) return;
  // An empty id is never looked up and ends in the same failure as an unknown one.
  auto conversation = conversationId.empty() ? nullptr : getConversation(conversationId);
  if (!conversation || !myGroups_)
    return answer(nullptr, HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL"));
  answerOncePartnerKnown(lookups(), conversation, std::move(answer));
}

void IMContactsServiceLayer::answerOncePartnerKnown(const Lookups& lookups, const Conversation& conversation,
                                                    ConversationAnswer answer) {
  // Group conversations get no contact here, which makes `open` false below and lets them be
  // answered at once.
  const auto contact = conversation->entityGroupType() == 0 ? conversation->contactURI() : nullptr;
  const std::string uri = contact ? contact->uriString() : std::string();
  const auto groups = lookups.groups.lock();
  // Unclassified, or taken for an agent without a record while the service could not be had.
  const bool open =
      contact && (contact->uriType() == IMSURITypeUnknown || contact->uriType() == IMSURITypeUnknownAgent);
  // There is nothing to fetch when the kind is settled, when the uri is not one that is looked up
  // as an agent, when the group facade is gone, or when the record is already held. Only an open
  // contact with a looked-up uri and no held record goes on to the agent service.
  if (!open || !IMSURI::isLookedUpAgent(uri) || !groups || groups->cachedAgentUserByUri(uri)) {
    // Called for its effect, with the result dropped: the contact is classified before the
    // conversation goes out, so the asker can read its kind straight away.
    if (open) contact->getAgentUser();
    return answer(conversation, plat::Error());
  }
  lookUpOffMain(
      lookups, "a" + uri,
      [uri, conversation](IMSMyGroups& groups, IMConversationManager&, plat::Error& error) -> Conversation {
        // The conversation is already known and serves as the sign of success; without a record it
        // is withheld and the asker gets the failure instead.
        return groups.getAgentUserByUri(uri, &error) ? conversation : nullptr;
      },
      [contact, answer = std::move(answer)](const Conversation& found, const plat::Error& error) {
        // The record is held now: the partner is classified here, on the main thread.
        if (found) contact->getAgentUser();
        answer(found, error);
      });
}

void IMContactsServiceLayer::lookUpOffMain(const Lookups& lookups, const std::string& key, ServerLookup find,
                                           ConversationAnswer answer) {
  // Taken as a strong pointer because both queued steps use it, and the layer may be destroyed
  // between them.
  const auto underWay = lookups.underWay;
  // An ask while the same lookup is under way (a second tap, another page asking) waits for it:
  // the server is asked once, and every ask is answered, in the order asked (the page that shows
  // decides whether it opens the chat).
  if (!underWay->begin(key, std::move(answer))) return;
  plat::DispatchQueue::global()->async([underWay, key, find = std::move(find), groups = lookups.groups,
                                        conversations = lookups.conversations] {
    // The facades are locked once and held while `find` runs, so they cannot vanish in the middle
    // of a request. If either is already gone, `find` is not called.
    const auto facade = groups.lock();
    const auto manager = conversations.lock();
    plat::Error error;
    Conversation found = facade && manager ? find(*facade, *manager, error) : nullptr;
    const bool signedOut = !facade || !manager;
    // A lookup that finds nothing without saying why gets the general failure, so an answer
    // carries either a conversation or an error.
    if (!found && !error) error = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
    plat::DispatchQueue::main()->async([underWay, key, found, error, signedOut] {
      // Finishing comes before the sign-out test, so the key and its waiting answers are cleared
      // in both cases; after a sign-out the answers are destroyed uncalled. It also comes before
      // the answers run, so one that asks for the same key again starts a fresh lookup and does
      // not join a finished one. Asks that arrive before this step still join and are answered
      // here.
      const auto answers = underWay->finish(key);
      if (signedOut) return;
      for (const auto& waiting : answers)
        waiting(found, error);
    });
  });
}
