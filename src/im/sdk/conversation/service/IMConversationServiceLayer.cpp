/*
 * Joins one signed-in user's message database, conversation manager and conversations to the
 * service manager that drives them. The constructor opens the database and points the table
 * objects at it; setUpServices then builds the conversation manager on top, fills the shared
 * message context and registers the core observers. Events from the service manager are turned
 * into a conversation by id and handed to that conversation, which updates its state or tells its
 * observers. Until setUpServices has run there is no conversation manager, and the calls that need
 * one answer null, false or an empty list, or do nothing.
 */
#include "im/sdk/conversation/service/IMConversationServiceLayer.h"

#include <chrono>
#include <future>

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/conversation/service/IMConversationManager.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/manager/IMConfiguration.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMServiceManager.h"
#include "im/sdk/core/manager/IMSynchroInboxManager.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/IMInboxDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentDao.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"

void IMConversationServiceLayer::install(DirectoryFactory directoryFactory,
                                         std::set<std::string> allowedEventNames) {
  IMServiceLayer::setFactory([directoryFactory, allowedEventNames](IMServiceManager& serviceManager) {
    auto directory = directoryFactory ? directoryFactory(serviceManager) : nullptr;
    // With no factory, or one that returns null, a plain directory object is used, so a layer
    // built through install() always has a directory to give its conversation manager.
    if (!directory) directory = std::make_shared<IMConversationDirectory>();
    return std::make_shared<IMConversationServiceLayer>(serviceManager, directory, allowedEventNames);
  });
}

void IMConversationServiceLayer::uninstall() {
  IMServiceLayer::setFactory(nullptr);
}

// mutes_ is built from docPath_, which works because the header declares docPath_ first and
// members are initialised in declaration order; moving it below mutes_ would read an unconstructed
// string.
IMConversationServiceLayer::IMConversationServiceLayer(IMServiceManager& serviceManager,
                                                       std::shared_ptr<IMConversationDirectory> directory,
                                                       std::set<std::string> allowedEventNames)
    : docPath_(serviceManager.defaultConfiguration()->sandBox.docPath()),
      directory_(std::move(directory)),
      allowedEventNames_(std::move(allowedEventNames)),
      database_(std::make_shared<IMMsgDataBaseManager>()),
      messages_(std::make_shared<IMChatMsgDao>()),
      recent_(std::make_shared<IMRecentDao>()),
      inbox_(std::make_shared<IMInboxDao>()),
      mutes_(std::make_shared<IMConvMuteDB>(docPath_)) {
  if (!database_->setupDatabase(docPath_))
    IM_CORE_LOG_ERROR("the message database of {} did not open, or its tables or upgrade did not finish",
                      docPath_);
  // What the damaged file held comes again from the server, as on a new device: the inbox
  // catch-up starts without its cursor.
  if (database_->recoveredAtSetup())
    ZXU_LOG_IF_UNWRITTEN(plat::UserDefaults::standard()->removeObject(
        IMSynchroInboxManager::cursorKey(serviceManager.defaultConfiguration()->uid)));
  // The three table objects share the one database manager. They get it here rather than in
  // setUpServices, so inboxDB() can hand out a connected inbox before the conversation manager
  // exists.
  messages_->setDatabaseSource(database_);
  recent_->setDatabaseSource(database_);
  inbox_->setDatabaseSource(database_);
}

// The layer ends with its user's IM service: what it installed for the message model must not
// outlive the sign-out.
IMConversationServiceLayer::~IMConversationServiceLayer() {
  IMSConversationContext::clearInstalledBy(this);
}

void IMConversationServiceLayer::setUpServices(const std::shared_ptr<IMServiceManager>& serviceManager) {
  const auto& configuration = serviceManager->defaultConfiguration();
  IMConversationManager::Services services;
  services.uid = configuration->uid;
  services.docPath = docPath_;
  services.sessionHost = configuration->sessionUrl.host;
  services.groupSessionHost = configuration->groupSessionUrl.host;
  // The dispatcher, core sender and inbox manager go in as weak pointers, so the conversation
  // manager does not keep them alive; the table objects and the directory are shared with this
  // layer.
  services.dispatcher = serviceManager;
  services.coreSender = serviceManager->coreManager();
  services.synchroInboxManager = serviceManager->synchroInboxManager();
  services.db = messages_;
  services.recentDB = recent_;
  services.inboxDb = inbox_;
  services.muteDB = mutes_;
  services.directory = directory_;
  conversationManager_ = IMConversationManager::managerWithServices(std::move(services));
  // The allowed names are set before the handle is registered as a core observer below, so no core
  // message comes through that registration while the list is still empty.
  conversationManager_->messageHandle()->allowedEventNames = allowedEventNames_;
  // What the message model asks of the signed-in user: the id, the folders, the smiley catalogue
  // and the kind of a conversation its attachments belong to.
  auto& context = IMSConversationContext::current();
  context.installer = this;
  context.uid = configuration->uid;
  context.userFolder = docPath_;
  context.temporaryFolder = configuration->sandBox.tmpPath();
  context.smileyLookup = IMSConversationContext::smileyCatalogue();
  // The context is reached through a static accessor, so a strong pointer in the lambda would keep
  // the manager and its conversations alive for as long as the lookup stays installed.
  std::weak_ptr<IMConversationManager> weak = conversationManager_;
  context.conversationLookup = [weak](const std::string& id) -> std::optional<IMSConversationFacts> {
    auto manager = weak.lock();
    // Reads the cache only, so asking about an attachment's conversation never creates or resolves
    // one. An id not cached yet gives nullopt, as does a manager that is gone.
    auto conversation = manager ? manager->getCacheConversation(id) : nullptr;
    if (!conversation) return std::nullopt;
    return IMSConversationFacts{conversation->entityGroupType(), std::to_string(conversation->groupId())};
  };
  if (auto core = serviceManager->coreManager()) {
    core->addObserver(conversationManager_->messageHandle());
    core->addObserver(conversationManager_);
  }
}

std::shared_ptr<IMInboxDB> IMConversationServiceLayer::inboxDB() const {
  return inbox_;
}

std::shared_ptr<IMInboxFetchHandle> IMConversationServiceLayer::inboxFetchHandle() const {
  return conversationManager_ ? conversationManager_->messageHandle() : nullptr;
}

// getConversation makes the conversation on first use, so an event for an id not seen before can
// still find its target. A null message, or a call before setUpServices, gives null.
IMServiceLayer::Conversation IMConversationServiceLayer::conversationOf(const Message& message) {
  return message && conversationManager_ ? conversationManager_->getConversation(message->conversationId)
                                         : nullptr;
}

void IMConversationServiceLayer::messageSent(const Message& message) {
  if (auto conversation = conversationOf(message)) conversation->postMessageSend(message);
}

void IMConversationServiceLayer::messageReceived(const Message& message, Delivery delivery) {
  auto conversation = conversationOf(message);
  if (!conversation) return;
  // The service layer and the conversation each have their own Delivery type, so the value is
  // translated case by case.
  switch (delivery) {
    case Delivery::Single:
      conversation->deliverReceived(message, IMSConversation::Delivery::Single);
      break;
    case Delivery::Batch:
      conversation->deliverReceived(message, IMSConversation::Delivery::Batch);
      break;
    case Delivery::Inbox:
      conversation->deliverReceived(message, IMSConversation::Delivery::Inbox);
      break;
  }
}

void IMConversationServiceLayer::batchCompleted() {
  if (conversationManager_) conversationManager_->sendConvReadCursorBatchRequest();
}

void IMConversationServiceLayer::messageRecalled(const Message& message) {
  if (auto conversation = conversationOf(message)) conversation->postRecallMessage(message);
}

// The messages are marked before observers are told, so an observer that looks at latestMessage()
// finds it already read. No read mark is sent to the server from here.
void IMConversationServiceLayer::conversationRead(const std::string& conversationId) {
  auto conversation = conversationManager_ ? conversationManager_->getConversation(conversationId) : nullptr;
  if (!conversation) return;
  conversation->setAllMessagesReadWithoutAck();
  conversation->postMessageRead(conversation->latestMessage());
}

IMServiceLayer::Message IMConversationServiceLayer::latestMessage(const std::string& conversationId) {
  auto conversation =
      conversationManager_ ? conversationManager_->getCacheConversation(conversationId) : nullptr;
  return conversation ? conversation->latestMessage() : nullptr;
}

void IMConversationServiceLayer::unreadAmountChanged(const Conversation& conversation) {
  if (conversation) conversation->postMessageUnreadAmountChange(conversation);
}

void IMConversationServiceLayer::fileStatusChanged(const std::shared_ptr<IMSFile>& file,
                                                   const Message& owner) {
  if (auto conversation = conversationOf(owner)) conversation->postFileStatusChange(file, owner);
}

IMServiceLayer::Conversation IMConversationServiceLayer::getConversation(const std::string& conversationId) {
  return conversationManager_ ? conversationManager_->getConversation(conversationId) : nullptr;
}

bool IMConversationServiceLayer::updateConversationConfig(const Conversation& conversation) {
  return conversationManager_ && conversationManager_->updateConversationConfig(conversation);
}

bool IMConversationServiceLayer::removeConversation(const std::string& conversationId) {
  return conversationManager_ && conversationManager_->removeConversation(conversationId);
}

std::vector<IMServiceLayer::Conversation> IMConversationServiceLayer::getAllConversations() {
  return conversationManager_ ? conversationManager_->getAllConversations() : std::vector<Conversation>{};
}

void IMConversationServiceLayer::sendUnreadTotalToServer() {
  if (conversationManager_) conversationManager_->sendUnreadTotalToServer();
}

bool IMConversationServiceLayer::setAPNSSettings(const plat::Value& settings) {
  if (!conversationManager_) return false;
  const auto& handle = conversationManager_->messageHandle();
  // A wait on the main queue or the service queue would hold up whatever else is queued there for
  // up to 20 seconds. On those the request goes out without a callback, and false then means only
  // that the outcome is unknown.
  const bool mayWait = !plat::DispatchQueue::main()->isCurrent() &&
                       plat::DispatchQueue::currentLabel() != IMCoreContext::kServiceQueueLabel;
  if (!mayWait) {
    IM_CORE_LOG_WARN("push settings sent without waiting: called on {}", plat::DispatchQueue::currentLabel());
    handle->sendSetUserConfig(settings, nullptr);
    return false;
  }
  // The promise is shared with the callback because the answer may come after this function has
  // returned: an answer after 25 seconds finds the caller gone with false at 20, yet still has a
  // live promise to set.
  auto answered = std::make_shared<std::promise<bool>>();
  auto result = answered->get_future();
  handle->sendSetUserConfig(settings, [answered](bool ok) { answered->set_value(ok); });
  return result.wait_for(std::chrono::seconds(20)) == std::future_status::ready && result.get();
}
