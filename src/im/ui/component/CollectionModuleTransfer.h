#pragma once
// The bridge to the collection component ("rar.od.irodov.collection", outside this app): saves a
// chat message there and sends items picked there into a conversation. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class IMSMessage;

class CollectionModuleTransfer {
 public:
  static constexpr const char* kSaveEvent = "collection_save_event";
  static constexpr const char* kSendPage = "cmp://rar.od.irodov.collection/collection_send_page";

  // The message's entry with "title", "icon" and "source_id"
  // ("zad.av.uvariz.ed_<conversation id>_<message id>").
  static plat::Value collectionItem(const IMSMessage& message, const std::string& title,
                                    const std::string& icon);
  // Triggers the save event on a background queue; the completion gets, on the main queue, the
  // "result" of the first answer (NO without one).
  static void addMessageToCollection(const std::shared_ptr<IMSMessage>& message, const std::string& title,
                                     const std::string& icon, std::function<void(bool saved)> completion);
  static void selectCollection(const plat::ViewControllerPtr& controller, const std::string& convId);
  // Sends the picked items in order; without file sending a file message shows the refusal toast
  // and is skipped, and the others still go.
  static void selectCollection(const plat::ViewControllerPtr& controller, const std::string& convId,
                               bool fileSend);
  // What the page's result leads to (also the path the page's callback takes).
  static void sendCollectionResult(const plat::ViewControllerPtr& controller, const plat::Value& result,
                                   const std::string& convId, bool fileSend);
};
