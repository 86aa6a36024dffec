/*
 * Turns a chat message into an entry for the collection component, and turns entries picked there
 * back into messages that are sent. A save leaves as an event from a background queue and its
 * answer returns on the main queue; a pick opens a page whose callback leads into
 * sendCollectionResult. Nothing is stored between calls, so whatever a callback needs travels in
 * its captures.
 */
#include "im/ui/component/CollectionModuleTransfer.h"

#include "container/KQPWendel.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/ui/component/MessageParts.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "uikit/QYVToastHud.h"

plat::Value CollectionModuleTransfer::collectionItem(const IMSMessage& message, const std::string& title,
                                                     const std::string& icon) {
  plat::Value item = MessageParser::transformNSDictionary(message);
  item.set("title", title);
  item.set("icon", icon);
  item.set("source_id", "zad.av.uvariz.ed_" + message.conversationId + "_" + std::to_string(message.msgId));
  return item;
}

void CollectionModuleTransfer::addMessageToCollection(const std::shared_ptr<IMSMessage>& message,
                                                      const std::string& title, const std::string& icon,
                                                      std::function<void(bool)> completion) {
  // A null message is answered before this method returns, on the caller's own thread, unlike the
  // later answer of a real save.
  if (!message) {
    if (completion) completion(false);
    return;
  }
  // The entry is built before the change of queue, so the background block carries a finished
  // value and never touches the message.
  const plat::Value item = collectionItem(*message, title, icon);
  plat::DispatchQueue::global()->async([item, completion = std::move(completion)] {
    const plat::Value answers = KQPWendel::instance()->triggerEventSync(plat::Value(), kSaveEvent, item);
    // An array is read at its first element; any other value is taken as the answer itself.
    const plat::Value& first = answers.isArray() ? answers[0] : answers;
    const bool saved = first["result"].boolValue();
    plat::DispatchQueue::main()->async([completion, saved] {
      if (completion) completion(saved);
    });
  });
}

void CollectionModuleTransfer::selectCollection(const plat::ViewControllerPtr& controller,
                                                const std::string& convId) {
  selectCollection(controller, convId, true);
}

void CollectionModuleTransfer::selectCollection(const plat::ViewControllerPtr& controller,
                                                const std::string& convId, bool fileSend) {
  // The page's callback holds the screen weakly and may find it gone; sendCollectionResult accepts
  // a null controller for that case.
  const std::weak_ptr<plat::ViewController> weak = controller;
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(controller)}}), kSendPage,
      [weak, convId, fileSend](const plat::Value& result) {
        sendCollectionResult(weak.lock(), result, convId, fileSend);
      });
}

void CollectionModuleTransfer::sendCollectionResult(const plat::ViewControllerPtr& controller,
                                                    const plat::Value& result, const std::string& convId,
                                                    bool fileSend) {
  for (const auto& message : MessageParser::transformIMSMessage(result["result"])) {
    // Only the toast needs a live controller; the skip happens either way. Picking text, file,
    // text with fileSend false sends the two texts.
    if (!fileSend && dynamic_cast<const IMSFileMessage*>(message.get())) {
      if (controller)
        QYVToastHud::instance()->show(
            true, IMBundleManager::localizedText("CollectionSendFileMessage_DeptGroup_Deny"),
            controller->view());
      continue;
    }
    MessageSender::sendMessage(message, convId);
  }
}
