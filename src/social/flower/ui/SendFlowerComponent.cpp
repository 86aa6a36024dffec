/*
 * Connects the flower feature to the component container: it answers container events, builds the
 * feature's pages and opens them from links or method names. afterInit has to run before any event
 * can arrive, because it ties each event to a selector string that classSelectors maps to a
 * receive_ method. The page-opening method names in receiveEvent only build a link and hand it to
 * the container on the main queue; goPage turns a link into a pushed or presented page with the
 * help of getPage. Changes reach the views as notifications, while addFlower and reduceFlower act
 * on the shared atomic SFFlowerLeftCount.
 */
#include "social/flower/ui/SendFlowerComponent.h"

#include <cctype>
#include <limits>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/SFChatMessageView.h"
#include "social/flower/ui/SFFlowerManageViewController.h"
#include "social/flower/ui/SFSendFlowerButtonView.h"
#include "social/flower/ui/SFSendFlowerTaskViewController.h"
#include "social/flower/ui/SFSendFlowerViewController.h"
#include "social/flower/ui/SFThankController.h"
#include "social/flower/ui/SFUtil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// The platform's integer value of a number or text: leading blanks, a sign and the digits that
// follow; 0 when none follow.
long long integerValue(const Value& value) {
  // A Boolean is kept out of the number branch and, not being text either, ends up as 0.
  if (value.isNumber() && !value.isBool()) return value.integerValue();
  const std::string* text = value.asString();
  if (!text) return 0;
  std::size_t i = 0;
  while (i < text->size() && std::isspace(static_cast<unsigned char>((*text)[i])))
    ++i;
  bool negative = false;
  // One sign at most is taken: "-12abc" gives -12, while "--5" stops at the second dash and gives
  // 0.
  if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+')) negative = (*text)[i++] == '-';
  long long number = 0;
  for (; i < text->size() && std::isdigit(static_cast<unsigned char>((*text)[i])); ++i) {
    // Stops before the next step could overflow. The largest number let through is
    // 922337203685477579, and ten times that plus 9 is 9223372036854775799, still within long
    // long.
    if (number > (std::numeric_limits<long long>::max() - 9) / 10) break;
    number = number * 10 + ((*text)[i] - '0');
  }
  return negative ? -number : number;
}

// A missing uid becomes 0, so 0 stands for "no user" in the calls that take this result.
std::uint64_t uidOf(const Value& param) {
  const auto text = zxu_safeStringObjectForKey(param, "uid");
  return text ? zxu_unsignedLongLongValue(*text) : 0;
}

// The controller a request came from travels in the caller's dictionary. The result can be null,
// which is why goPage and showSendPage test it before use.
std::shared_ptr<plat::ViewController> sourceOf(const Value& context) {
  return zxu_safeObjectForKey(context, SendFlowerComponent::kSourceControllerKey).as<plat::ViewController>();
}

// The lambda holds its own copies of name and param, since it runs after this call has returned
// and the caller's references may be gone by then.
void postOnMain(const std::string& name, const Value& param) {
  ZXUOperationManager::dispatchAsyncMainQueue(
      [name, param] { plat::NotificationCenter::defaultCenter()->post(name, param); });
}

}  // namespace

// Built once, on the first call, and linked to the base class's table so that inherited selectors
// still resolve. The strings have to match those passed to registerEvent in afterInit letter for
// letter: a handler is found by its text, so the compiler can't catch a mismatch. A new event
// needs an entry in both places.
const plat::SelectorTable& SendFlowerComponent::classSelectors() {
  using C = SendFlowerComponent;
  static const auto table = plat::SelectorTable::of<C>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_personhome_getFlowerButtonView:param:", &C::receive_personhome_getFlowerButtonView},
          {"receive_personhome_refreshFlowerButtonTitle:param:",
           &C::receive_personhome_refreshFlowerButtonTitle},
          {"receive_send_flower_success:param:", &C::receive_send_flower_success},
          {"receive_sended_flower_status:param:", &C::receive_sended_flower_status},
          {"receive_chat_askmessage_view:param:", &C::receive_chat_askmessage_view},
          {"receive_chat_stop_play_audio:param:", &C::receive_chat_stop_play_audio},
          {"receive_get_cache_info:param:", &C::receive_get_cache_info},
      });
  return table;
}

void SendFlowerComponent::selectEnvironments(int containerEnvironment) {
  struct Row {
    int container;
    std::int64_t flower;
    std::int64_t backpack;
  };
  // The three numberings differ, so a container number can't be passed straight on: container 5
  // means 4 for flowers but 3 for the backpack, and container 10 means 5 for both. A number
  // without a row leaves both clients as they were.
  static constexpr Row rows[] = {{1, 0, 0}, {2, 1, 1}, {5, 4, 3}, {6, 2, 2}, {10, 5, 5}};
  for (const Row& row : rows) {
    if (row.container != containerEnvironment) continue;
    SendFlowerManager::setEnvironment(row.flower);
    BackpackManager::setEnvironment(row.backpack);
  }
}

void SendFlowerComponent::afterInit() {
  // Comes before the registrations so that no event handler can run against clients that still
  // have their previous environment.
  selectEnvironments(KQPComponentBase::getEnvironmnent());
  auto container = KQPWendel::instance();
  // An id already given to the component wins over the built-in one, so the events are registered
  // under the id the container knows it by.
  const std::string id = getId().empty() ? kComponentId : getId();
  // The last argument tells whether the event is synchronous. It has to stay true for handlers
  // that return a view, a status or paths, because the sender needs that value as the answer to
  // its call.
  container->registerEvent("event_personhome_get_button_view", id,
                           "receive_personhome_getFlowerButtonView:param:", true);
  container->registerEvent("event_personhome_pullrefresh", id,
                           "receive_personhome_refreshFlowerButtonTitle:param:", false);
  container->registerEvent("event_send_flower_success", id, "receive_send_flower_success:param:", false);
  container->registerEvent("event_sendflower_sended_status", id, "receive_sended_flower_status:param:", true);
  container->registerEvent("event_sendflower_chat_askmessage_view", id,
                           "receive_chat_askmessage_view:param:", true);
  container->registerEvent("event_ims_chat_start_play_audio", id,
                           "receive_chat_stop_play_audio:param:", true);
  container->registerEvent("event_appsettting_get_cache_info", id, "receive_get_cache_info:param:", true);
}

void SendFlowerComponent::logInEvent(const Value&) {
  // The lookup runs on a background queue, so login doesn't wait for it and the organisation id
  // may be set only some time after this method returns. With no current user, no user record or
  // no organisation, the id stays unchanged.
  ZXUOperationManager::dispatchAsyncGlobalQueue([] {
    const auto current = UCManager::getCurrentUser();
    const auto user = current ? current->user() : nullptr;
    const auto organisation = user ? user->getOrganization() : nullptr;
    if (organisation) BackpackManager::setOrgId(organisation->orgId);
  });
}

void SendFlowerComponent::logOutEvent(const Value&) {
  // Drops what was held for the account that is leaving, in both the backpack and the flower
  // helper, so the next account doesn't start with its values.
  BackpackManager::currentManager()->cleanCache();
  SFUtil::clearValues();
}

// Builds a page without showing it; goPage and showSendPage do that. A null uri is treated as an
// empty name. For an unknown name, "thank" included, the result is a wrapper around null, not a
// null wrapper, so callers have to check the controller inside as well.
std::shared_ptr<KQPPageWrapper> SendFlowerComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  const std::string name = uri ? uri->getPageName().value_or("") : "";
  const Value param = uri ? uri->getParam() : Value();
  if (name == "sendFlower") {
    auto page = std::make_shared<SFSendFlowerViewController>();
    const auto uid = zxu_safeStringObjectForKey(param, "uid");
    page->sendToId = uid ? zxu_unsignedLongLongValue(*uid) : 0;
    page->sendToName = zxu_safeStringObjectForKey(param, "nickname").value_or("");
    // Link parameters arrive as text, so the counts go through integerValue: "flowercount=3" gives
    // 3, and an absent or non-numeric entry gives 0.
    page->setFlowerCount(integerValue(param["flowercount"]));
    page->setItemTypeId(integerValue(param["itemtype"]));
    return std::make_shared<KQPPageWrapper>(page);
  }
  if (name == "flowerManager") {
    auto page = std::make_shared<SFFlowerManageViewController>();
    const long long tab = integerValue(param["tabIndex"]);
    // A negative index is ignored and the page keeps its own starting tab. An absent tabIndex
    // reads as 0 and does select tab 0.
    if (tab >= 0) page->setCurrentSelectedIndex(tab);
    return std::make_shared<KQPPageWrapper>(page);
  }
  if (name == "sendFlowerTask") {
    auto page = std::make_shared<SFSendFlowerTaskViewController>();
    page->itemTypeId = integerValue(param["itemtype"]);
    page->setFlowerCount(integerValue(param["itemcount"]));
    return std::make_shared<KQPPageWrapper>(page);
  }
  return std::make_shared<KQPPageWrapper>(nullptr);
}

void SendFlowerComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return;
  const std::string name = uri->getPageName().value_or("");
  const auto source = sourceOf(param);
  // Each route below needs the source controller, so a link opened without one does nothing.
  if (!source) return;
  // Handled ahead of getPage, which has no page for this name: the thank flow gets the uid, the
  // item type and the caller's context instead of being pushed.
  if (name == "thank") {
    const Value query = uri->getParam();
    const auto uid = zxu_safeStringObjectForKey(query, "uid");
    SFThankController().setUid(uid ? zxu_unsignedLongLongValue(*uid) : 0, integerValue(query["itemtype"]),
                               param);
    return;
  }
  if (name == "sendFlower") {
    showSendPage(param, uri);
    return;
  }
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  const auto navigation = source->navigationController();
  if (!page || !navigation) return;
  // Set before the push, because the navigation controller looks at this flag while pushing.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

void SendFlowerComponent::showSendPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  // The cast guards against a uri that names another page: getPage would then yield a different
  // controller, and nothing is presented.
  auto page =
      wrapper ? std::dynamic_pointer_cast<SFSendFlowerViewController>(wrapper->getController()) : nullptr;
  const auto source = sourceOf(param);
  if (!page || !source) return;
  page->setParentController(source);
  // Over the current context: the caller's screen stays visible under the dimmed card.
  page->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
  const auto window = plat::Window::keyWindow();
  auto presenter = window ? window->rootViewController() : nullptr;
  if (!presenter) presenter = source;
  // Climbs to the topmost presented controller, since one that is already presenting can't present
  // a second. If the root shows A and A shows B, the page is presented from B. Without a key
  // window or root, the climb starts at the source controller.
  while (auto presented = presenter->presentedViewController())
    presenter = presented;
  presenter->presentViewController(page, false);
}

// Serves the feature's method names and leaves all others to the base class. The page methods
// return an empty value at once, before the page is opened, so the caller can't learn from the
// result whether it appeared.
Value SendFlowerComponent::receiveEvent(const Value& caller, const std::string& methodName,
                                        const Value& param) {
  if (methodName == "goSendFlower") {
    const std::uint64_t uid = uidOf(param);
    const auto nickname = zxu_safeStringObjectForKey(param, "nickname");
    // getPage reads these parameters back by the same key names, so both ends must change
    // together. The nickname is encoded because a raw "&" or "=" in it would split the query and
    // alter the parameters that follow.
    const std::string url =
        "cmp://rar.od.irodov.flower/sendFlower?uid=" + std::to_string(static_cast<long long>(uid)) +
        "&nickname=" + (nickname ? zxu_URLEncodedString(*nickname) : std::string()) +
        "&flowercount=" + std::to_string(integerValue(param["flowercount"])) +
        "&itemtype=" + std::to_string(integerValue(param["itemtype"]));
    ZXUOperationManager::dispatchAsyncMainQueue(
        [caller, url] { KQPWendel::instance()->goPage(caller, url); });
    return {};
  }
  if (methodName == "goSendFlowerTask") {
    ZXUOperationManager::dispatchAsyncMainQueue(
        [caller] { KQPWendel::instance()->goPage(caller, "cmp://rar.od.irodov.flower/sendFlowerTask"); });
    return {};
  }
  if (methodName == "goFlowerManager") {
    const std::string url = "cmp://rar.od.irodov.flower/flowerManager?tabIndex=" +
                            std::to_string(integerValue(param["tabIndex"]));
    ZXUOperationManager::dispatchAsyncMainQueue(
        [caller, url] { KQPWendel::instance()->goPage(caller, url); });
    return {};
  }
  if (methodName == "addFlower" || methodName == "reduceFlower") {
    const long long count = integerValue(param["flowercount"]);
    // Rejects zero and negative amounts; otherwise adding -2 would act as a reduction, and
    // reducing by -2 as an addition.
    if (count < 1) return {};
    const bool adding = methodName == "addFlower";
    // The count may change on another thread between the load and the store. A failed exchange
    // reloads left, so the test and the sum are repeated with the fresh value and no update is
    // lost. With 3 left, adding 2 stores 5, and reducing by 5 stores max(0, -2), which is 0.
    std::int64_t left = SFFlowerLeftCount.load();
    // Nothing while the count is not known; a reduction never goes below 0.
    while (left >= 1 && !SFFlowerLeftCount.compare_exchange_weak(
                            left, adding ? left + count : std::max<std::int64_t>(0, left - count))) {
    }
    return {};
  }
  return KQPComponentBase::receiveEvent(caller, methodName, param);
}

// Makes a new button on each call and keeps no reference to it, so the sender owns what it gets
// back in the dictionary. The second pair of images is for the state in which flowers have already
// been sent.
Value SendFlowerComponent::receive_personhome_getFlowerButtonView(const Value& caller, const Value& param) {
  auto button = SFSendFlowerButtonView::make({0, 0, 52, 52}, sourceOf(caller), uidOf(param));
  button->setNormalBgImageName("send_flower_home_button_bg_normal.png");
  button->setHighlightedBgImageName("send_flower_home_button_bg_touch.png");
  button->setNormalBgImageNameForSended("send_flower_home_sended_button_bg_normal.png");
  button->setHighlightedBgImageNameForSended("send_flower_home_sended_button_bg_touch.png");
  // The label keeps its default colour when none is defined for this key.
  if (auto color = SFUtil::colorWithKey("send_flower_home_button_count"))
    button->countLabel()->setTextColor(*color);
  return Value::dictionary({{"flowerButtonView", Value(button)}});
}

Value SendFlowerComponent::receive_personhome_refreshFlowerButtonTitle(const Value&, const Value& param) {
  postOnMain(kRefreshButtonNotification, param);
  return {};
}

// Returns at once; observers hear of the success later, on the main queue, where they can touch
// views.
Value SendFlowerComponent::receive_send_flower_success(const Value&, const Value& param) {
  postOnMain(kSendSuccessNotification, param);
  return {};
}

// Answers from SFUtil's record for the current day, so the sender gets the status within the same
// call.
Value SendFlowerComponent::receive_sended_flower_status(const Value&, const Value& param) {
  return Value::dictionary({{"sendFlowerStatus", SFUtil::isSendFlowerCurrentDayWithUid(uidOf(param))}});
}

Value SendFlowerComponent::receive_chat_askmessage_view(const Value& caller, const Value& param) {
  auto strip = SFChatMessageView::make({0, 0, plat::Screen::main().bounds().size.width, 45}, sourceOf(caller),
                                       uidOf(param));
  // Posted directly and not through postOnMain, so observers run before this method returns. The
  // strip already exists by then, and one that observes from its creation on gets this refresh
  // too.
  plat::NotificationCenter::defaultCenter()->post(kRefreshButtonNotification, param);
  return Value::dictionary({{"chatAskMessageView", Value(strip)}});
}

// Playback observers have been told to stop by the time the sender of this synchronous event gets
// control back.
Value SendFlowerComponent::receive_chat_stop_play_audio(const Value&, const Value& param) {
  plat::NotificationCenter::defaultCenter()->post(kStopPlayNotification, param);
  return {};
}

Value SendFlowerComponent::receive_get_cache_info(const Value&, const Value&) {
  const std::string database =
      ZXUSandbox::sharedInstance()->appPath() + "/Documents/0/db/" + VXRDbManager::kDbName;
  // Each type number goes with a list of paths, even though there is a single path here, so the
  // reader of cache_info can treat all entries alike.
  auto entry = [](int type, const std::string& path) {
    return Value::dictionary({{"type", type}, {"paths", Value::array({path})}});
  };
  return Value::dictionary(
      {{"cache_info", Value::array({entry(1, database), entry(2, plat::WebImageManager::diskCacheFolder()),
                                    entry(3, SFUtil::sendFlowerRecordFilePath()),
                                    entry(4, SFUtil::audioDirectoryPath())})}});
}
