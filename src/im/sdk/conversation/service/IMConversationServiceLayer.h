#pragma once
// The conversation layer of one signed-in user as the service manager sees it: the message
// database in the user's folder (the tables, the recent rows, the inbox and the mute list), the
// conversation manager with its handle and upload queue registered as core observers, and the
// deliveries handed to the conversations. install() makes every new service manager use it.
//
// The contact facades are reached through IMConversationDirectory; until they are installed
// (setDirectoryFactory) conversations resolve only when the server names their type.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "im/sdk/core/manager/IMServiceLayer.h"

class IMChatMsgDao;
class IMConvMuteDB;
class IMConversationDirectory;
class IMConversationManager;
class IMInboxDao;
class IMMsgDataBaseManager;
class IMRecentDao;

class IMConversationServiceLayer : public IMServiceLayer {
 public:
  using DirectoryFactory =
      std::function<std::shared_ptr<IMConversationDirectory>(IMServiceManager& serviceManager)>;

  // Makes every service manager built from now on use this layer; `nullptr` factories are fine.
  static void install(DirectoryFactory directoryFactory = nullptr,
                      std::set<std::string> allowedEventNames = {});
  static void uninstall();

  IMConversationServiceLayer(IMServiceManager& serviceManager,
                             std::shared_ptr<IMConversationDirectory> directory,
                             std::set<std::string> allowedEventNames);
  ~IMConversationServiceLayer() override;

  const std::shared_ptr<IMConversationManager>& conversationManager() const { return conversationManager_; }
  const std::shared_ptr<IMChatMsgDao>& messageDB() const { return messages_; }
  const std::shared_ptr<IMConvMuteDB>& muteDB() const { return mutes_; }

  void setUpServices(const std::shared_ptr<IMServiceManager>& serviceManager) override;
  std::shared_ptr<IMInboxDB> inboxDB() const override;
  std::shared_ptr<IMInboxFetchHandle> inboxFetchHandle() const override;

  void messageSent(const Message& message) override;
  void messageReceived(const Message& message, Delivery delivery) override;
  void batchCompleted() override;
  void messageRecalled(const Message& message) override;
  void conversationRead(const std::string& conversationId) override;
  Message latestMessage(const std::string& conversationId) override;
  void unreadAmountChanged(const Conversation& conversation) override;
  void fileStatusChanged(const std::shared_ptr<IMSFile>& file, const Message& owner) override;

  Conversation getConversation(const std::string& conversationId) override;
  [[nodiscard]] bool updateConversationConfig(const Conversation& conversation) override;
  [[nodiscard]] bool removeConversation(const std::string& conversationId) override;
  std::vector<Conversation> getAllConversations() override;
  void sendUnreadTotalToServer() override;
  // Never waits on the main queue or the IM service queue: there the settings are sent without
  // waiting and false is answered; elsewhere the answer is awaited for up to 20 seconds.
  bool setAPNSSettings(const plat::Value& settings) override;

 private:
  Conversation conversationOf(const Message& message);

  const std::string docPath_;
  const std::shared_ptr<IMConversationDirectory> directory_;
  const std::set<std::string> allowedEventNames_;
  std::shared_ptr<IMMsgDataBaseManager> database_;
  std::shared_ptr<IMChatMsgDao> messages_;
  std::shared_ptr<IMRecentDao> recent_;
  std::shared_ptr<IMInboxDao> inbox_;
  std::shared_ptr<IMConvMuteDB> mutes_;
  std::shared_ptr<IMConversationManager> conversationManager_;
};
