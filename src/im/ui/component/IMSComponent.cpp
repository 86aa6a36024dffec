/*
 * Ties the IM module to the rest of the application: it answers named events, follows login and
 * logout, and passes received messages on as events or notifications. afterInit binds event names
 * to handler names and classSelectors binds handler names to methods, so an event reaches its
 * method only if both agree. Login starts IM and plans a delayed organisation synchronisation,
 * whose operation is kept so that logout can cancel it. The handlers that send messages queue
 * their work on the IM UI serial queue and return before anything is sent.
 */
#include "im/ui/component/IMSComponent.h"

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/component/MessageForwardWrapper.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"

namespace {

// The events of the handler table with their handler names, in registration order.
struct EventBinding {
  // The name under which the event is triggered through KQPWendel.
  const char* event;
  // The bare method name; classSelectors lists the same name with ":param:" after it.
  const char* handler;
};
// Event and handler names are not always spelt alike: send_customBoxIMMessage goes to
// receive_event_send_customBoxImMessage. Neither can be derived from the other, so a rename has to
// be made here and in classSelectors.
constexpr EventBinding kFirstEvents[] = {
    {"handler_badge_will_disappear_event", "receive_event_badge_will_disappear"},
    {"handler_badge_should_disappear_event", "receive_event_badge_should_disappear"},
    {"event_sendflower_chat_askmessage_view_start_play_audio",
     "receive_event_sendFlowerChatAskMessageViewStartPlayAudio"},
    {"send_customIMMessage", "receive_event_send_customIMMessage"},
    {"send_customTelIMMessage", "receive_event_send_customTelIMMessage"},
    {"send_customBoxIMMessage", "receive_event_send_customBoxImMessage"},
    {"event_ims_message_forward", "messageForward"},
    {"erp_send_return_user_phone_number_event", "phoneNum"},
};
constexpr EventBinding kQREvents[] = {
    {"qrcode_processcontent", "receive_event_qrcontent"},
    {"qrcode_processimage", "receive_event_qrimage"},
    {"event_appsettting_get_cache_info", "receive_event_appsettting_get_cache_info"},
};

// Unlike stringValue(), this takes text only. A number or a null gives an empty text, which
// callers treat as missing.
std::string textOf(const plat::Value& value) {
  const auto* text = value.asString();
  return text ? *text : std::string();
}

// Made on first use and then shared by all instances of the component.
plat::OperationQueue& mainOperationQueue() {
  static plat::OperationQueue queue("IMSComponent.organisation", 1);
  return queue;
}

// Queues a job on the IM UI serial queue that finds the person's conversation and sends what
// `make` builds.
void sendToPerson(const plat::Value& param,
                  std::function<std::shared_ptr<IMSMessage>(const plat::Value&)> make) {
  // The job runs after the handler has returned, so it owns its copies of the parameters and of
  // `make`. It ends without a word when there is no uid, no conversation or no message; `make`
  // returns null to turn down content of the wrong kind.
  IMExtentionManager::currentManager().im_serial_queue()->async([param, make = std::move(make)] {
    if (!param.contains("uid")) return;
    const auto sdk = IMSComponentSDK::shared();
    const auto conversation = sdk->getConversationByEntity(param["uid"].stringValue());
    if (!conversation) return;
    if (const auto message = make(param["msg"])) sdk->sendMessage(conversation, message);
  });
}

}  // namespace

// Built once, on the first call, on top of the base class's table, so inherited handlers stay
// reachable. A new event handler needs an entry here as well as a registration in afterInit.
const plat::SelectorTable& IMSComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<IMSComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"app_register_remote_notification:param:", &IMSComponent::app_register_remote_notification},
          {"receive_event_badge_will_disappear:param:", &IMSComponent::receive_event_badge_will_disappear},
          {"receive_event_badge_should_disappear:param:",
           &IMSComponent::receive_event_badge_should_disappear},
          {"receive_event_sendFlowerChatAskMessageViewStartPlayAudio:param:",
           &IMSComponent::receive_event_sendFlowerChatAskMessageViewStartPlayAudio},
          {"receive_event_send_customIMMessage:param:", &IMSComponent::receive_event_send_customIMMessage},
          {"receive_event_send_customTelIMMessage:param:",
           &IMSComponent::receive_event_send_customTelIMMessage},
          {"receive_event_send_customBoxImMessage:param:",
           &IMSComponent::receive_event_send_customBoxImMessage},
          {"messageForward:param:", &IMSComponent::messageForward},
          {"phoneNum:param:", &IMSComponent::phoneNum},
          {"receive_event_qrcontent:param:", &IMSComponent::receive_event_qrcontent},
          {"receive_event_qrimage:param:", &IMSComponent::receive_event_qrimage},
          {"receive_event_appsettting_get_cache_info:param:",
           &IMSComponent::receive_event_appsettting_get_cache_info},
          {"shareToContacts:param:", &IMSComponent::shareToContacts},
      });
  return table;
}

// The observers hold the component weakly and would do nothing after its end; removing them keeps
// dead entries from staying in the notification centre.
IMSComponent::~IMSComponent() {
  for (const auto& token : observations_)
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// ---- life cycle

void IMSComponent::afterInit() {
  const auto wendel = KQPWendel::instance();
  // One id serves all registrations below, with kComponentId standing in when the component was
  // given none.
  const std::string id = getId().empty() ? kComponentId : getId();
  wendel->registerEvent("app_register_remote_notification", id, "app_register_remote_notification");
  for (const auto& binding : kFirstEvents)
    wendel->registerEvent(binding.event, id, binding.handler, true);

  // shared_from_this works only once a shared pointer owns the component, so this part cannot move
  // into the constructor.
  const std::weak_ptr<IMSComponent> weak = std::static_pointer_cast<IMSComponent>(shared_from_this());
  auto center = plat::NotificationCenter::defaultCenter();
  // A strong reference in the observer would keep the component alive, and the destructor that
  // removes the observer would never run. The token is stored for that removal.
  observations_.push_back(center->addObserver(plat::kApplicationWillEnterForegroundNotification,
                                              [weak](const plat::Notification&) {
                                                if (const auto self = weak.lock())
                                                  self->applicationWillEnterForeground();
                                              }));
  observations_.push_back(center->addObserver(plat::kApplicationDidEnterBackgroundNotification,
                                              [weak](const plat::Notification&) {
                                                if (const auto self = weak.lock())
                                                  self->applicationDidEnterBackground();
                                              }));

  for (const auto& binding : kQREvents)
    wendel->registerEvent(binding.event, id, binding.handler, true);

  const plat::Image icon = IMBundleManager::imageNamed("general_weibo_button_tofriends_ios.png");
  // The menu entry carries the name of an event, not a callback. A tap on it comes back as
  // "shareToContacts", which is registered right after this. An icon that cannot be loaded is sent
  // as an empty text, so the key is present either way.
  wendel->triggerEvent(
      plat::Value(), "event_register_wendel_menu",
      plat::Value::dictionary(
          {{"key_menu_id", "com.vqj.jw.webcomponent.shareToContacts"},
           {"key_menu_type", "share"},
           {"key_menu_name", IMBundleManager::localizedText("IMSComponent_Share_ShareType_to_Contacts")},
           {"key_menu_icon", icon.isEmpty() ? plat::Value("") : plat::ImageObject::value(icon)},
           {"key_menu_click_event_name", "shareToContacts"}}));
  wendel->registerEvent("shareToContacts", id, "shareToContacts", true);
}

// The order matters: the user is set before IM starts. The component adds itself as an observer so
// that onMessageReceived is called. The organisation synchronisation and the preload only plan
// work for later and do not hold up the login.
void IMSComponent::logInEvent(const plat::Value& param) {
  const std::uint64_t uid = param[kLoginUserKey].unsignedLongLongValue();
  // The parameter may carry more than the uid: only the uid is logged.
  ZXU_LOG_INFO("login uid {}", uid);
  const auto sdk = IMSComponentSDK::shared();
  sdk->setIMManager(uid);
  sdk->startIM();
  sdk->addObserver(std::static_pointer_cast<IMSComponent>(shared_from_this()));
  startOrganizationSynchronize();
  sdk->updateAppMenu();
  sdk->setFileTransferUser(uid);
  preLoadPlistRelatedData();
}

// The unread total is dealt with before IM is stopped. The badge is cleared so that the last
// user's count does not stay on the icon, and the pending synchronisation is dropped so that its
// timer finds nothing to run.
void IMSComponent::logOutEvent(const plat::Value&) {
  const auto sdk = IMSComponentSDK::shared();
  sdk->setSyncUnreadTotalToServer();
  sdk->stopIM();
  plat::Application::shared().setApplicationIconBadgeNumber(0);
  cancelOrganizationSynchronize();
}

void IMSComponent::applicationWillEnterForeground() {
  auto& application = plat::Application::shared();
  ZXU_LOG_INFO("foreground {}", application.applicationIconBadgeNumber());
  application.setApplicationIconBadgeNumber(0);
}

void IMSComponent::applicationDidEnterBackground() {
  auto& application = plat::Application::shared();
  const long long badge = application.applicationIconBadgeNumber();
  ZXU_LOG_INFO("background {}", badge);
  application.setApplicationIconBadgeNumber(badge);
}

// ---- organisation synchronisation

bool IMSComponent::enableFetchOrganizationAutomatically() {
  // Asks the component registered under kComponentId, which need not be this instance. Without
  // that component or without the property, the answer is false and no synchronisation is planned.
  const auto component = KQPWendel::instance()->getComponent(kComponentId);
  return component && component->getPropertyBool("im_org_increment_enable", false);
}

// Returns a shared pointer by value, so the operation stays alive for the caller even if
// setOperation replaces it in the meantime.
std::shared_ptr<plat::Operation> IMSComponent::operation() const {
  return operation_.get();
}

void IMSComponent::setOperation(std::shared_ptr<plat::Operation> operation) {
  operation_.set(std::move(operation));
}

// Stores an operation now and lets a timer on the main queue start it after
// kOrganizationSyncDelay. The operation's body only passes the work to a global queue, so the
// operation counts as finished before the synchronisation itself is. Cancelling it therefore
// matters while it is still waiting to start.
void IMSComponent::startOrganizationSynchronize() {
  if (!enableFetchOrganizationAutomatically()) return;
  const std::weak_ptr<IMSComponent> weak = std::static_pointer_cast<IMSComponent>(shared_from_this());
  // The body refers to its own operation only weakly.
  const auto self = std::make_shared<std::weak_ptr<plat::Operation>>();
  // The operation does not exist yet while its own body is being written, so the body captures an
  // empty holder that is filled once the operation has been made.
  auto operation = std::make_shared<plat::Operation>([weak, self] {
    plat::DispatchQueue::global()->async([weak, self] {
      const auto sdk = IMSComponentSDK::shared();
      // Without WiFi, only the first synchronisation is held back: once the first increment is
      // finished, later ones go ahead on other connections too.
      if (!plat::Reachability::shared()->isReachableViaWiFi() && !sdk->isOrganizationFirstIncrementFinished())
        return;
      sdk->triggerOrganizationSynchronize();
      // `operation` belongs to the main thread; a newer synchronisation is left in place.
      plat::DispatchQueue::main()->async([weak, self] {
        const auto component = weak.lock();
        // After a logout and a new login, operation() is the newer one and differs from this one,
        // so it stays. If this operation has already been destroyed, lock() gives null, which
        // equals only an empty slot.
        if (component && component->operation() == self->lock()) component->setOperation(nullptr);
      });
    });
  });
  *self = operation;
  setOperation(operation);
  // The cast drops any fraction of a second: a delay of 2.9 would wait 2 seconds.
  plat::DispatchQueue::main()->after(std::chrono::seconds(static_cast<int>(kOrganizationSyncDelay)), [weak] {
    const auto self = weak.lock();
    const auto pending = self ? self->operation() : nullptr;
    // The timer itself is not cancelled at logout, so it looks at the stored operation when it
    // fires. Nothing is queued if the slot is empty or the operation is finished or cancelled.
    if (pending && !pending->isFinished() && !pending->isCancelled())
      mainOperationQueue().addOperation(pending);
  });
}

void IMSComponent::cancelOrganizationSynchronize() {
  // Cancelled before it is let go, so that code still holding the operation sees that it should
  // not run.
  if (const auto pending = operation()) pending->cancel();
  setOperation(nullptr);
}

void IMSComponent::preLoadPlistRelatedData() {
  // The preload is an optional hook; when set, it runs at low priority away from the calling
  // thread, so login does not wait for it.
  const auto preload = IMScreens::shared().preloadKeywordDetection;
  if (!preload) return;
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async(preload);
}

// ---- received messages

void IMSComponent::onMessageReceived(const Message& message) {
  // A message is passed on only if its conversation can be found; otherwise it is dropped here
  // without an event.
  if (!message) return;
  const auto conversation = IMSComponentSDK::shared()->getConversation(message->conversationId);
  if (!conversation) return;
  const auto wendel = KQPWendel::instance();
  // Null for other kinds of message. The pointer is borrowed from `message` and must not be kept
  // after this call.
  const auto* custom = dynamic_cast<const IMSCustomMessage*>(message.get());
  // Type 2 passes on custom and system messages, type 0 only custom messages of one content type.
  // Messages in conversations of other types cause no event here.
  switch (conversation->entityGroupType()) {
    case 2:
      if (custom) {
        const plat::Value content = zxu_jsonValue(custom->customContent.value_or(""));
        // The event goes out first and for any content, whatever its command. The two file
        // commands then add a notification with the same content, so a listener to both hears of
        // such a message twice.
        wendel->triggerEvent(plat::Value(), "receive_customIMMessage", content);
        const std::string command = textOf(content["cmd"]);
        if (command == "addfiles_notify")
          plat::NotificationCenter::defaultCenter()->post("DocSyncJson_AddFiles_Notify", content);
        else if (command == "delfiles_notify")
          plat::NotificationCenter::defaultCenter()->post("DocSyncJson_DelFiles_Notify", content);
      } else if (const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get())) {
        // System messages share the event name with custom ones, so a listener has to tell them
        // apart by their content.
        wendel->triggerEvent(plat::Value(), "receive_customIMMessage", notice->sysInfoDictionary());
      }
      break;
    case 0:
      // The match is exact, and it is the content type that receive_event_send_customTelIMMessage
      // gives to what it sends.
      if (custom && custom->contentType() == "tel/json")
        wendel->triggerEvent(plat::Value(), "receive_customTelIMMessage",
                             zxu_jsonValue(custom->customContent.value_or("")));
      break;
    default:
      break;
  }
}

// ---- event handlers

plat::Value IMSComponent::app_register_remote_notification(const plat::Value&, const plat::Value& param) {
  // A missing or empty token would clear the registration the server holds.
  const std::string token = textOf(param["token"]);
  if (!token.empty()) IMSComponentSDK::shared()->setAPNSToken(token);
  return {};
}

// A navigation controller counts if the recent list is anywhere in its stack, not just on top; any
// other controller is tested itself.
bool IMSComponent::needHandleBadgeViewDisappearEventForController(const plat::ViewControllerPtr& controller) {
  if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(controller)) {
    for (const auto& child : navigation->viewControllers())
      if (IMScreens::isRecentViewController(child)) return true;
    return false;
  }
  return IMScreens::isRecentViewController(controller);
}

// This one acts, by posting the all-read notification, while receive_event_badge_should_disappear
// only answers whether the badge may go. Both use the same test of the controller.
plat::Value IMSComponent::receive_event_badge_will_disappear(const plat::Value&, const plat::Value& param) {
  if (needHandleBadgeViewDisappearEventForController(param[kBadgeControllerKey].as<plat::ViewController>()))
    plat::NotificationCenter::defaultCenter()->post(
        UiNotification::nameForCode(UiNotification::UI_NOTIFY_ALL_READ));
  return {};
}

plat::Value IMSComponent::receive_event_badge_should_disappear(const plat::Value&, const plat::Value& param) {
  if (!needHandleBadgeViewDisappearEventForController(param[kBadgeControllerKey].as<plat::ViewController>()))
    return {};
  // The answer is a copy of the question with the flag added, so the sender gets its own keys
  // back. For a controller that does not concern IM the answer is a null value, not a false flag.
  plat::Value answer = param;
  answer.set(kBadgeShouldDisappearKey, true);
  return answer;
}

plat::Value IMSComponent::receive_event_sendFlowerChatAskMessageViewStartPlayAudio(const plat::Value&,
                                                                                   const plat::Value&) {
  plat::NotificationCenter::defaultCenter()->post("VIEW_NOTIFY_ASKMESSAGEVIEW_START_PLAY_AUDIO");
  return {};
}

// Differs from sendToPerson in two ways: the conversation is found by its own id in "convid", and
// the whole parameter becomes the content, not just its "msg" part.
plat::Value IMSComponent::receive_event_send_customIMMessage(const plat::Value&, const plat::Value& param) {
  IMExtentionManager::currentManager().im_serial_queue()->async([param] {
    const auto message = IMSCustomMessage::messageWithContentType("docsync/json", param);
    const auto sdk = IMSComponentSDK::shared();
    const auto conversation = sdk->getConversation(param["convid"].stringValue());
    if (conversation && message) sdk->sendMessage(conversation, message);
  });
  return {};
}

plat::Value IMSComponent::receive_event_send_customTelIMMessage(const plat::Value&,
                                                                const plat::Value& param) {
  // Only a dictionary is accepted as content; anything else becomes null, and sendToPerson then
  // sends nothing.
  sendToPerson(param, [](const plat::Value& msg) -> std::shared_ptr<IMSMessage> {
    return msg.isDictionary() ? IMSCustomMessage::messageWithContentType("tel/json", msg) : nullptr;
  });
  return {};
}

plat::Value IMSComponent::receive_event_send_customBoxImMessage(const plat::Value&,
                                                                const plat::Value& param) {
  // The box message is built from plain text. The isString test comes first because the pointer
  // from asString is dereferenced at once.
  sendToPerson(param, [](const plat::Value& msg) -> std::shared_ptr<IMSMessage> {
    return msg.isString() ? IMSBoxMessage::messageWithText(*msg.asString()) : nullptr;
  });
  return {};
}

plat::Value IMSComponent::messageForward(const plat::Value& caller, const plat::Value& param) {
  MessageForwardWrapper::messageForward(caller, param);
  return {};
}

plat::Value IMSComponent::phoneNum(const plat::Value&, const plat::Value& param) {
  // The number may come as a non-empty text or as a numeric value. The whole parameter is posted
  // unchanged, so listeners have to cope with both forms.
  if (!textOf(param["phone"]).empty() || (param["phone"].isNumber()))
    plat::NotificationCenter::defaultCenter()->post("ChatMsgDecoratorSetPhoneNum", param);
  return {};
}

plat::Value IMSComponent::receive_event_qrcontent(const plat::Value& caller, const plat::Value& param) {
  return IMQRAssistant::shared()->qrcodeEventProcess(caller, param);
}

plat::Value IMSComponent::receive_event_qrimage(const plat::Value&, const plat::Value& param) {
  // With no parameter there is no image to process. Unlike the handler for text content, this one
  // passes no caller on and does not return what the assistant gives.
  if (param.isNull()) return {};
  IMQRAssistant::shared()->qrcodeEventProcessImage(plat::Value(), param);
  return {};
}

plat::Value IMSComponent::receive_event_appsettting_get_cache_info(const plat::Value&, const plat::Value&) {
  // The paths are always a list, even for the picture folder that stands alone under type 2; type
  // 4 puts the file and audio folders together.
  const auto folders = IMSComponentSDK::shared()->sandboxFolders();
  return plat::Value::dictionary(
      {{"cache_info",
        plat::Value::array(
            {plat::Value::dictionary({{"type", 2}, {"paths", plat::Value::array({folders.picture})}}),
             plat::Value::dictionary(
                 {{"type", 4}, {"paths", plat::Value::array({folders.file, folders.audio})}})})}});
}

// Wraps the current page's address and title as a list with one link entry, the form in which the
// forward event takes its messages. The address also serves as the web link and the summary. A
// missing address or title becomes an empty text.
plat::Value IMSComponent::shareToContacts(const plat::Value& caller, const plat::Value& param) {
  const std::string url = textOf(param["key_current_url"]);
  const std::string title = textOf(param["key_current_title"]);
  const plat::Value entry = plat::Value::dictionary(
      {{"content_type", "LINK"},
       {"content",
        plat::Value::dictionary({{"link", url}, {"link_web", url}, {"title", title}, {"summary", url}})}});
  // Goes back out through KQPWendel and returns to this component, because afterInit bound this
  // event to messageForward.
  KQPWendel::instance()->triggerEvent(caller, "event_ims_message_forward",
                                      plat::Value::dictionary({{"message", plat::Value::array({entry})}}));
  return plat::Value::dictionary({{"result", true}});
}

// ---- handler names of the component declaration

plat::Value IMSComponent::receiveEvent(const plat::Value& caller, const std::string& methodName,
                                       const plat::Value& param) {
  // The three names below are compared by hand and have no entry in this class's selector table.
  // The page to push from travels in `caller`, not in the parameters.
  const auto source = caller[kSourceControllerKey].as<plat::ViewController>();
  if (methodName == "goChatPage") {
    goChatPage(source, param);
  } else if (methodName == "goContactPage") {
    const auto navigation = source ? source->navigationController() : nullptr;
    if (const auto page = IMScreens::shared().addressBookViewController(); page && navigation) {
      page->setHidesBottomBarWhenPushed(true);
      navigation->pushViewController(page, true);
    }
  } else if (methodName == "setAllMessageRead") {
    plat::NotificationCenter::defaultCenter()->post(
        UiNotification::nameForCode(UiNotification::UI_NOTIFY_ALL_READ));
  }
  // Reached after a match as well, so the base class sees each call, and its answer is what the
  // caller gets.
  return KQPComponentBase::receiveEvent(caller, methodName, param);
}

// Here the type is read as a number, whereas goPage compares it as text; both treat 2 as a group
// and anything else as a person. A missing id is passed on as an empty text.
void IMSComponent::goChatPage(const plat::ViewControllerPtr& source, const plat::Value& param) {
  const std::string id = zxu_safeStringObjectForKey(param, "id").value_or("");
  const plat::Value type = zxu_safeNumberObjectForKey(param, "type");
  pushChat(source, id, type.isNumber() && type.integerValue() == 2,
           zxu_safeObjectForKey(param, "quickreply_list"));
}

// ---- avatar taps

void IMSComponent::triggerAvatarClick(std::uint64_t uid, const plat::ViewControllerPtr& viewController) {
  // A uid of 0 counts as no user. Both values are needed, since the event tells who was tapped and
  // from which page.
  if (uid == 0 || !viewController) {
    ZXU_LOG_ERROR("uid and sourceViewController is nil");
    return;
  }
  // The page goes into the caller part under the same key that receiveEvent reads. The uid is sent
  // as text, so 10001 arrives as "10001" and a listener that needs a number has to convert it.
  KQPWendel::instance()->triggerEvent(
      plat::Value::dictionary({{kSourceControllerKey, plat::Value(viewController)}}), "im_click_portrait",
      plat::Value::dictionary({{"uid", std::to_string(uid)}}));
}
