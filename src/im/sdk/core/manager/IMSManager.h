#pragma once
// The IM SDK's single entry point: the host component switches the IM user, starts and stops
// IM and registers observers here; the IM screens reach the user's conversations, contacts,
// sandbox and the server clock through it. One service manager per live user; every operation
// addresses the current one and does nothing (answering nothing, 0 or false) without it.
//
// The switching operations come from the main thread; the current manager is also read from the
// IM queues, so the facade's state is locked.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMConfiguration;
class IMServiceManager;
class IMSConversation;
class IMSMyFriends;
class IMSMyGroups;
class IMSMyOfficialAccounts;
class IMSObserver;
class IMSQRCode;
class IMSSandBox;
class IMSURI;

class IMSManager {
 public:
  static constexpr const char* kAPNSTokenDefaultsKey = "IMSDK_GLOBAL_APNS_TOKEN";

  static IMSManager& currentManager();
  // Tests: forgets every manager (ending none) and starts from a fresh facade.
  static void resetCurrentManager();

  void setIMManager(std::uint64_t uid);
  void setCurrentConfiguration(std::shared_ptr<IMConfiguration> configuration);
  bool startIM();
  bool stopIM();
  void terminateIM();

  void setAPNSToken(const std::string& token);
  bool setAPNSSettings(const plat::Value& settings);
  std::uint64_t getServerTime() const;
  void setSyncUnreadTotalToServer();

  bool addObserver(const std::shared_ptr<IMSObserver>& observer);
  bool removeObserver(const IMSObserver* observer);
  // An observer of every user's service: added to the current one and to each one made current
  // later (a sign-in after the observer was added). Held weakly; removeObserver ends it too.
  void addLastingObserver(const std::shared_ptr<IMSObserver>& observer);

  // The current configuration's sandbox, also after its manager ended; null before any user.
  std::shared_ptr<const IMSSandBox> getMySandBox() const;
  std::shared_ptr<IMSMyFriends> getMyFriends() const;
  std::shared_ptr<IMSMyGroups> getMyGroups() const;
  std::shared_ptr<IMSMyOfficialAccounts> getMyOfficialAccounts() const;
  std::shared_ptr<IMSQRCode> getIMSQCode() const;
  std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId) const;
  // The person's or the group's conversation. Off the main thread these may wait for the group
  // service; on it they answer only what the device knows.
  std::shared_ptr<IMSConversation> getConversationByEntity(const std::shared_ptr<IMSURI>& person) const;
  std::shared_ptr<IMSConversation> getConversationByGroup(const std::string& groupId) const;
  // The same for the main thread, which never waits: the answer comes at once when the device
  // knows the conversation, otherwise on the main queue once the group service answered (a null
  // conversation with the failure to tell). While one lookup of a person or a group is under
  // way, another of the same is dropped: its answer opens one chat, not two.
  using ConversationAnswer =
      std::function<void(const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error)>;
  void findConversation(const std::string& conversationId, ConversationAnswer answer) const;
  void findConversationByEntity(const std::shared_ptr<IMSURI>& person, ConversationAnswer answer) const;
  void findConversationByGroup(const std::string& groupId, ConversationAnswer answer) const;
  [[nodiscard]] bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) const;
  [[nodiscard]] bool removeConversation(const std::string& conversationId) const;
  std::vector<std::shared_ptr<IMSConversation>> getAllConversations() const;

  // The current manager's connection status as observers see it; 0 without one.
  std::int64_t imstatus() const;
  std::shared_ptr<IMConfiguration> currentConfiguration() const;
  std::shared_ptr<IMServiceManager> currentServiceManager() const;
  std::uint64_t currentUid() const;
  std::size_t managerCount() const;

 private:
  IMSManager() = default;
  void runStatusChanged(IMServiceManager& manager, unsigned newStatus);

  mutable std::recursive_mutex mutex_;
  std::shared_ptr<IMConfiguration> currentConfiguration_;
  std::map<std::uint64_t, std::shared_ptr<IMServiceManager>> managerDictionary_;
  std::shared_ptr<IMServiceManager> currentServiceManager_;
  std::uint64_t currentUid_ = 0;
  std::vector<std::weak_ptr<IMSObserver>> lastingObservers_;
};
