#pragma once
// What a user's service manager asks of the layers built on the connection core: the
// conversation manager, the databases and the contact facades. The layers install a factory at
// start-up; without one a service manager has no conversations and its facade getters answer
// nothing, while the connection, the observers and the push token still work.
//
// The delivery operations update the layer's data on the calling thread (an IM queue) before the
// service manager tells its observers; every operation has a default that does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMInboxDB;
class IMInboxFetchHandle;
class IMServiceManager;
class IMSConversation;
class IMSFile;
class IMSMessage;
class IMSMyFriends;
class IMSMyGroups;
class IMSMyOfficialAccounts;
class IMSQRCode;
class IMSURI;

class IMServiceLayer {
 public:
  using Message = std::shared_ptr<IMSMessage>;
  using Conversation = std::shared_ptr<IMSConversation>;

  // How a received message reached the client: alone, inside a batch of newest messages, or
  // fetched by the inbox catch-up. Every message takes its conversation's whole download
  // context whichever way it came, so a video, rich or link message in a batch can still fetch
  // its files.
  enum class Delivery { Single, Batch, Inbox };

  // Makes the user's layer with its databases; runs while the service manager is set up, before
  // its core manager exists.
  using Factory = std::function<std::shared_ptr<IMServiceLayer>(IMServiceManager& serviceManager)>;
  static void setFactory(Factory factory);
  static Factory factory();

  virtual ~IMServiceLayer() = default;

  // The second half of the set-up, once the core manager exists: the contact facades and the
  // conversation manager, which register their core observers with the service manager's core.
  virtual void setUpServices(const std::shared_ptr<IMServiceManager>& /*serviceManager*/) {}
  virtual std::shared_ptr<IMInboxDB> inboxDB() const { return nullptr; }
  virtual std::shared_ptr<IMInboxFetchHandle> inboxFetchHandle() const { return nullptr; }

  // Deliveries.
  virtual void messageSent(const Message& /*message*/) {}
  // Prepares the message (sender as contact, message key, cached ids, the download context) and
  // hands it to its conversation: the whole message for Single and Batch, only the unread count
  // and latest message for Inbox.
  virtual void messageReceived(const Message& /*message*/, Delivery /*delivery*/) {}
  // The last batch after a sign-in arrived: the read cursors of the conversations are fetched.
  virtual void batchCompleted() {}
  virtual void messageRecalled(const Message& /*message*/) {}
  // Another device read the conversation: mark it read without acknowledging it.
  virtual void conversationRead(const std::string& /*conversationId*/) {}
  // The conversation's latest message at the time of the call.
  virtual Message latestMessage(const std::string& /*conversationId*/) { return nullptr; }
  virtual void unreadAmountChanged(const Conversation& /*conversation*/) {}
  virtual void fileStatusChanged(const std::shared_ptr<IMSFile>& /*file*/, const Message& /*owner*/) {}

  // What the facade hands on.
  virtual Conversation getConversation(const std::string& /*conversationId*/) { return nullptr; }
  virtual Conversation getConversationByEntity(const std::shared_ptr<IMSURI>& /*person*/) { return nullptr; }
  virtual Conversation getConversationByGroup(const std::string& /*groupId*/) { return nullptr; }
  // The same lookups for a caller on the main thread that must not wait for a server: the
  // conversation, or none with the failure to tell. The default answers what the waiting form
  // finds, at once.
  using ConversationAnswer = std::function<void(const Conversation& conversation, const plat::Error& error)>;
  // A stored conversation about to be shown: answered once its partner is classified.
  virtual void findConversation(const std::string& conversationId, ConversationAnswer answer) {
    if (answer) answer(getConversation(conversationId), plat::Error());
  }
  virtual void findConversationByEntity(const std::shared_ptr<IMSURI>& person, ConversationAnswer answer) {
    if (answer) answer(getConversationByEntity(person), plat::Error());
  }
  virtual void findConversationByGroup(const std::string& groupId, ConversationAnswer answer) {
    if (answer) answer(getConversationByGroup(groupId), plat::Error());
  }
  [[nodiscard]] virtual bool updateConversationConfig(const Conversation& /*conversation*/) { return false; }
  [[nodiscard]] virtual bool removeConversation(const std::string& /*conversationId*/) { return false; }
  virtual std::vector<Conversation> getAllConversations() { return {}; }
  virtual void sendUnreadTotalToServer() {}
  virtual bool setAPNSSettings(const plat::Value& /*settings*/) { return false; }
  virtual std::shared_ptr<IMSMyFriends> myFriends() const { return nullptr; }
  virtual std::shared_ptr<IMSMyGroups> myGroups() const { return nullptr; }
  virtual std::shared_ptr<IMSMyOfficialAccounts> myOfficialAccounts() const { return nullptr; }
  virtual std::shared_ptr<IMSQRCode> imSQRCode() const { return nullptr; }
};
