/*
 * Puts a component under test between two recorders: the SDK double journals the calls the
 * component makes, and the listener stores the events the container delivers to it. A test calls
 * `start` or one of its variants, which writes the declarations as JSON, initializes the container
 * and hands back the component; the test then drives pages or events and reads the journal, the
 * sent messages or the received events. Anything that shapes the start has to be set before that
 * call, and the answers and errors the double gives before the action that asks for them. The
 * listener's records are static and so outlive a test, which is why the fixture clears them on
 * both sides of each one. Much of the work ends on the main queue or a serial queue, so the
 * fixture's waits pump the main queue until a condition holds.
 */
#pragma once
// The IM component's tests: the shell's resources, signed-in user and manual clock, a window,
// the real container started from declarations of the IM component and of a listener component
// that records the events it is sent, and a double of the IM SDK that records what the component
// asks of it. Screens not built yet are the placeholders of IMScreens.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPHtmlPageManager.h"
#include "container/KQPPerformance.h"
#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/ShellTestSupport.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"

// One thing the component asked of the SDK, or sent.
struct SentMessage {
  std::string convId;
  std::shared_ptr<IMSMessage> message;
  // Label of the dispatch queue `sendMessage` was called on, so a test can check where the
  // component sends from.
  std::string queue;
};

// Calls arrive from more than one queue, so `mutex` guards the journal, the sent messages, the
// conversations, the groups and the held lookups. It is not recursive: a method that calls `note`,
// `getConversation` or `getGroupByGid` must not hold it at that moment. The plain public fields
// are read without it, so set them before the action that reads them.
class FakeIMSDK : public IMSComponentSDK {
 public:
  void setIMManager(std::uint64_t uid) override { note("setIMManager " + std::to_string(uid)); }
  bool startIM() override { return note("startIM"), true; }
  bool stopIM() override { return note("stopIM"), true; }
  void addObserver(const std::shared_ptr<IMSObserver>&) override { note("addObserver"); }
  void setSyncUnreadTotalToServer() override { note("setSyncUnreadTotalToServer"); }
  void setAPNSToken(const std::string& token) override { note("setAPNSToken " + token); }
  Folders sandboxFolders() const override { return folders; }
  void updateAppMenu() override { note("updateAppMenu"); }
  void setFileTransferUser(std::uint64_t uid) override { note("setFileTransferUser " + std::to_string(uid)); }

  // An unknown id gives null and adds nothing to the map. A known one gives the stored object
  // itself, so changes the component makes to it are visible to the test that added it.
  std::shared_ptr<IMSConversation> getConversation(const std::string& id) override {
    std::lock_guard lock(mutex);
    const auto found = conversations.find(id);
    return found == conversations.end() ? nullptr : found->second;
  }
  // Stores and journals nothing; only the result matters. It is false for a null conversation or
  // while `refuseConfig` is set.
  bool updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) override {
    return conversation && !refuseConfig;
  }
  // The store refuses every settings write (as a full disk does).
  std::atomic<bool> refuseConfig{false};
  // People and groups share one map, told apart by a prefix on the id: uid "42" is looked up as
  // "f42", while a group with gid "42" is "g42".
  std::shared_ptr<IMSConversation> getConversationByEntity(const std::string& uid) override {
    note("byEntity " + uid);
    return getConversation("f" + uid);
  }
  std::shared_ptr<IMSConversation> getConversationByGroup(const std::string& gid) override {
    note("byGroup " + gid);
    return getConversation("g" + gid);
  }
  // The lookups a chat opens on: answered from the conversations above (none, with the request's
  // failure), at once, or while `holdLookups` only at letLookupsGo(), as a slow server answers.
  void findConversationByEntity(const std::string& uid, ConversationAnswer answer) override {
    answerLookup([this, uid] { return getConversationByEntity(uid); }, std::move(answer));
  }
  void findConversationByGroup(const std::string& gid, ConversationAnswer answer) override {
    answerLookup([this, gid] { return getConversationByGroup(gid); }, std::move(answer));
  }
  // Both lookups come through here, differing only in `find`. `find` runs when the reply does, not
  // when the lookup is asked, so a conversation added while a lookup is held is still found, and
  // its "byEntity" or "byGroup" entry enters the journal only then.
  void answerLookup(std::function<std::shared_ptr<IMSConversation>()> find, ConversationAnswer answer) {
    auto reply = [find = std::move(find), answer = std::move(answer)] {
      const auto found = find();
      // The caller gets either a conversation with an empty error, or null with the request
      // failure.
      answer(found, found ? plat::Error() : HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL"));
    };
    // Replies before taking the lock, since `find` locks `mutex` itself and would deadlock under
    // it.
    if (!holdLookups) return reply();
    std::lock_guard lock(mutex);
    heldLookups.push_back(std::move(reply));
  }
  // Releases the held lookups in the order they were asked and ends the holding, so later ones are
  // answered at once.
  void letLookupsGo() {
    std::vector<std::function<void()>> held;
    {
      std::lock_guard lock(mutex);
      // Swapping takes the whole list in one step under the lock; posting the replies then needs
      // no lock.
      held.swap(heldLookups);
    }
    holdLookups = false;
    // Each reply is a separate block on the main queue, so nothing is answered before this returns
    // to a caller on the main thread; the test has to pump the queue to see the results.
    for (const auto& reply : held)
      plat::DispatchQueue::main()->async(reply);
  }
  std::atomic<bool> holdLookups{false};
  std::vector<std::function<void()>> heldLookups;
  // Only records: no delivery or status change follows. The conversation must not be null, as its
  // id is read here.
  void sendMessage(const std::shared_ptr<IMSConversation>& conversation,
                   const std::shared_ptr<IMSMessage>& message) override {
    std::lock_guard lock(mutex);
    sent.push_back({conversation->conversationID(), message, plat::DispatchQueue::currentLabel()});
  }
  std::shared_ptr<IMSGroupObject> getGroupByGid(std::uint64_t gid) override {
    std::lock_guard lock(mutex);
    const auto found = groups.find(gid);
    return found == groups.end() ? nullptr : found->second;
  }
  // The answer comes later on the main queue, as failure if `dismissError` is set, else as
  // success. The group stays in `groups` either way, so `getGroupByGid` still finds it afterwards.
  void dismissGroup(std::uint64_t gid, std::function<void()> success,
                    std::function<void(const plat::Error&)> failure) override {
    note("dismissGroup " + std::to_string(gid));
    // Copied now, so the block answers with the error as it stood at the call, even if the test
    // changes the field before the main queue runs it. The other delayed answers below copy their
    // fields for the same reason.
    const auto error = dismissError;
    plat::DispatchQueue::main()->async([=] {
      if (error)
        failure(*error);
      else
        success();
    });
  }
  void userDisplayName(std::uint64_t uid, std::function<void(const std::string&)> complete) override {
    // Completes before returning, with an empty string for a uid without a name. The `count` check
    // keeps a lookup from adding an empty entry to `names`.
    complete(names.count(uid) ? names[uid] : "");
  }
  bool isOrganizationFirstIncrementFinished() override { return organizationFinished; }

  // Friends, groups and official accounts for the QR assistant: local answers at once, service
  // answers on the main queue.
  void getFriendList(std::function<void(const std::vector<IMSFriend>&)> success, Failure failure) override {
    note("friendList");
    if (friendListError)
      failure(*friendListError);
    else
      success(friends);
  }
  void getGroup(std::uint64_t gid, std::function<void(const IMSGroup&)> success, Failure failure) override {
    // Journaled before the lookup because `note` and `getGroupByGid` each take the lock for
    // themselves.
    note("getGroup " + std::to_string(gid));
    if (const auto group = getGroupByGid(gid))
      success(group->group());
    else
      failure(HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NOT_FOUND"));
  }
  // The text, condition and page only reach the journal: searching "abc" with condition 1, start 0
  // and size 20 is noted as "searchGroup abc 1 0 20". The answer is the whole of `searchItems`
  // whatever was asked, so a test of paging has to change that field between requests.
  void searchGroup(const std::string& text, int condition, std::uint32_t start, std::uint32_t size,
                   std::function<void(const plat::Value&)> success, Failure failure) override {
    note("searchGroup " + text + " " + std::to_string(condition) + " " + std::to_string(start) + " " +
         std::to_string(size));
    const auto error = searchError;
    const auto items = searchItems;
    plat::DispatchQueue::main()->async([=] { error ? failure(*error) : success(items); });
  }
  void getOfficialAccount(std::uint64_t pspId, std::function<void(const IMSOfficialAccount&)> success,
                          Failure failure) override {
    note("getOfficialAccount " + std::to_string(pspId));
    // Matches by id among `followedAccounts` only; the accounts in `serviceAccounts` are not
    // consulted, so one missing here is reported as not found even if the service list has it.
    for (const auto& account : followedAccounts)
      if (account.pspId == pspId) return success(account);
    failure(HTTPOperationHelper::errorWithCode("IMSDK/OFFICIAL_ACCOUNT_NOT_FOUND"));
  }
  void getOfficialAccounts(const std::vector<std::uint64_t>& ids,
                           std::function<void(const std::vector<IMSOfficialAccount>&)> success,
                           Failure failure) override {
    // The id is journaled only when a single one is asked for: {7} gives "getOfficialAccounts 7",
    // while {7, 8} and an empty list both give "getOfficialAccounts 0". The answer does not depend
    // on the ids; it is all of `serviceAccounts`.
    note("getOfficialAccounts " + std::to_string(ids.size() == 1 ? ids[0] : 0));
    const auto accounts = serviceAccounts;
    plat::DispatchQueue::main()->async([=] { success(accounts); });
    (void)failure;
  }
  void startQRCodeLogin(const std::string& channelId,
                        std::function<void(const std::string&, const std::string&)> success,
                        Failure failure) override {
    // Noted before the choice below, so the journal shows the call whether the double or the real
    // service answers it.
    note("startQRCodeLogin " + channelId);
    // The qualified call runs the base class's own implementation instead of dispatching back to
    // this override.
    if (realQRLogin)
      return IMSComponentSDK::startQRCodeLogin(channelId, std::move(success), std::move(failure));
    const auto error = loginError;
    const auto icon = loginIcon;
    plat::DispatchQueue::main()->async([=] { error ? failure(*error) : success(icon, "Campus Desk"); });
  }
  void confirmQRCodeLogin(const std::string& channelId,
                          std::function<void(const std::optional<plat::Error>&)> completion) override {
    note("confirmQRCodeLogin " + channelId);
    if (realQRLogin) return IMSComponentSDK::confirmQRCodeLogin(channelId, std::move(completion));
    // An empty `confirmError` is passed on as an empty optional, which is how the completion hears
    // of success.
    const auto error = confirmError;
    plat::DispatchQueue::main()->async([=] { completion(error); });
  }
  void triggerOrganizationSynchronize() override { ++organizationSyncs; }

  // A person's conversation "f<uid>" (entity group type 0).
  std::shared_ptr<IMSConversation> addPerson(std::uint64_t uid, std::int64_t type = 0) {
    return addConversation("f" + std::to_string(uid), type);
  }
  // An id added twice keeps the later object; anyone holding the earlier one no longer shares it
  // with the lookups. The type is set before the conversation enters the map, so no other queue
  // sees it without one.
  std::shared_ptr<IMSConversation> addConversation(const std::string& id, std::int64_t type) {
    auto conversation = std::make_shared<IMSConversation>(id);
    conversation->setEntityGroupType(type);
    std::lock_guard lock(mutex);
    conversations[id] = conversation;
    return conversation;
  }
  // A group with its conversation "g<gid>".
  std::shared_ptr<IMSGroupObject> addGroup(std::uint64_t gid, const std::string& name, std::int64_t tag = 0,
                                           std::int64_t role = 2) {
    IMSGroup group;
    group.groupId = gid;
    group.name = name;
    group.tag = tag;
    group.role = role;
    group.convId = "g" + std::to_string(gid);
    // Done before the lock below is taken, because `addConversation` locks the same mutex. For gid
    // 9 the conversation is "g9", the id `getConversationByGroup` builds from "9".
    addConversation(group.convId, 1)->setGroupId(gid);
    auto object = IMSGroupObject::create(group, kMe, nullptr, nullptr);
    std::lock_guard lock(mutex);
    groups[gid] = object;
    return object;
  }

  // Returns a copy, so a test can walk it while other queues go on adding entries. Entries are in
  // call order.
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex);
    return journal;
  }
  std::vector<SentMessage> sentMessages() {
    std::lock_guard lock(mutex);
    return sent;
  }
  // Takes the lock itself, so it must be called without holding it.
  void note(const std::string& what) {
    std::lock_guard lock(mutex);
    journal.push_back(what);
  }

  Folders folders;
  std::map<std::uint64_t, std::string> names;
  std::vector<IMSFriend> friends;
  std::optional<plat::Error> friendListError;
  // Starts as an empty array, so a search that was not set up succeeds with no results.
  plat::Value searchItems = plat::Value::array();
  std::optional<plat::Error> searchError;
  std::vector<IMSOfficialAccount> followedAccounts;
  std::vector<IMSOfficialAccount> serviceAccounts;
  std::string loginIcon;
  std::optional<plat::Error> loginError;
  std::optional<plat::Error> confirmError;
  // The QR login goes to the real service (whose servers a test points at loopback ones).
  bool realQRLogin = false;
  std::optional<plat::Error> dismissError;
  std::atomic<bool> organizationFinished{false};
  std::atomic<int> organizationSyncs{0};

 private:
  std::mutex mutex;
  std::vector<std::string> journal;
  std::vector<SentMessage> sent;
  std::map<std::string, std::shared_ptr<IMSConversation>> conversations;
  std::map<std::uint64_t, std::shared_ptr<IMSGroupObject>> groups;
};

// A component that records every event declared for it (its handler names are the event names)
// and answers what `answers` holds for the name.
class EventListener : public KQPComponentBase {
 public:
  // One delivery as it arrived: `name` is the event name, because the selectors below pass it on
  // as the method name.
  struct Event {
    std::string name;
    plat::Value caller;
    plat::Value param;
  };
  using KQPComponentBase::receiveEvent;
  // It answers every event it is declared for, as a component with those handlers does: the
  // container logs an error for an event whose handler a component lacks.
  const plat::SelectorTable* selectorTable() const override;
  // Records first, then runs the hook on the delivering thread before the sender gets its answer,
  // so a test can act in the middle of an event.
  plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                           const plat::Value& param) override {
    plat::Value answer;
    std::function<void()> hook;
    {
      std::lock_guard lock(mutex());
      events().push_back({methodName, caller, param});
      // Read before the hook runs, so an answer the hook sets applies from the next event on.
      answer = answers()[methodName];
      if (hooks().count(methodName)) hook = hooks()[methodName];
    }
    // Called on a copy and outside the lock, so a hook may itself call `received`, `answer` or
    // `onEvent`, all of which lock.
    if (hook) hook();
    return answer;
  }
  // Copies the matching events in order of arrival; an empty result means the event has not been
  // heard since the last `clear`.
  static std::vector<Event> received(const std::string& name) {
    std::lock_guard lock(mutex());
    std::vector<Event> found;
    for (const auto& event : events())
      if (event.name == name) found.push_back(event);
    return found;
  }
  static void clear() {
    std::lock_guard lock(mutex());
    events().clear();
    answers() = plat::Value::dictionary();
    hooks().clear();
  }
  static void answer(const std::string& name, plat::Value value) {
    std::lock_guard lock(mutex());
    answers().set(name, std::move(value));
  }
  // One hook per name: a second one replaces the first. It stays for later deliveries until
  // `clear`.
  static void onEvent(const std::string& name, std::function<void()> hook) {
    std::lock_guard lock(mutex());
    hooks()[name] = std::move(hook);
  }

 private:
  // The state lives in function-local statics, shared by every listener instance. A test can thus
  // set answers before the container creates its listener and read events without having the
  // object.
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<Event>& events() {
    static std::vector<Event> e;
    return e;
  }
  static plat::Value& answers() {
    static plat::Value a = plat::Value::dictionary();
    return a;
  }
  static std::map<std::string, std::function<void()>>& hooks() {
    static std::map<std::string, std::function<void()>> h;
    return h;
  }
};

// The events the listener hears.
inline const std::vector<std::string> kListenedEvents = {
    "event_register_wendel_menu", "event_ims_message_forward", "receive_customIMMessage",
    "receive_customTelIMMessage", "event_ims_select_result",   "event_ims_select_virtual_org_result",
    "im_click_portrait",          "collection_save_event",     "handler_badget_change_event",
    "syncMessageSelectFile"};

// Defined after the class because it needs `kListenedEvents`. The same list feeds the declarations
// in `startWithAll`, so a name added there is both declared and answered.
inline const plat::SelectorTable* EventListener::selectorTable() const {
  static const plat::SelectorTable table = [] {
    // Built once, on top of the base class's selectors, so that what the base component answers
    // stays available.
    plat::SelectorTable listened(&KQPComponentBase::classSelectors());
    for (const auto& name : kListenedEvents) {
      // The key is the selector name the base class derives from the event name, not the bare
      // event name.
      listened.add(responeMethodNameWithMethodName(name),
                   [name](plat::Object& self, const plat::Value& caller, const plat::Value& param) {
                     // The cast relies on the table being handed out by `EventListener` alone, so
                     // `self` is one. Passing `name` makes the recorded event carry the declared
                     // name.
                     return static_cast<EventListener&>(self).receiveEvent(caller, name, param);
                   });
    }
    return listened;
  }();
  return &table;
}

// GoogleTest builds a new fixture object for each test, so `sdk` starts with an empty journal and
// default answers each time; only static state needs clearing by hand.
class ComponentTest : public ShellTest {
 protected:
  void SetUp() override {
    // The sandbox made the container and the UI fresh.
    ShellTest::SetUp();
    EventListener::clear();
    // The double has to be in place before a test starts the container, so that the component
    // finds it from its first call on.
    IMSComponentSDK::setShared(sdk);
    auto& factory = plat::ClassFactory::shared();
    // The declarations name their classes as text, so both must be registered under the names
    // written into announce.json before the container starts.
    factory.registerClass<IMSComponent>("IMSComponent");
    factory.registerClass<EventListener>("TestEventListener");
    window = std::make_shared<plat::Window>();
    window->makeKeyAndVisible();
    ui = std::make_unique<UIDriver>(window);
    QYVToastHud::resetInstance();
  }
  void TearDown() override {
    QYVToastHud::resetInstance();
    EventListener::clear();
    // Drops the container so that the next test's `start` reads its own declarations instead of
    // reusing this one's components.
    KQPWendel::resetInstance();
    KQPWendel::resetConfiguration();
    ui.reset();
    window.reset();
    resetUIState();
    ShellTest::TearDown();
  }

  // Writes the declarations (the IM component with `properties`, a JSON array) and starts the
  // container; answers the IM component.
  std::shared_ptr<IMSComponent> start(const std::string& properties = "[]") {
    return startWith("", "", properties);
  }
  // The same with one more component: `extraComponent` its {"namespace", "name"}, `entryClass` its class.
  std::shared_ptr<IMSComponent> startWith(const std::string& extraComponent, const std::string& entryClass,
                                          const std::string& properties = "[]") {
    // An empty `extraComponent` means no extra at all, which is how `start` gets the plain set-up.
    if (extraComponent.empty()) return startWithAll({}, properties);
    return startWithAll({{extraComponent, entryClass}}, properties);
  }
  // The same with several more components, each {its {"namespace", "name"}, its class}.
  std::shared_ptr<IMSComponent> startWithAll(const std::vector<std::pair<std::string, std::string>>& extras,
                                             const std::string& properties = "[]") {
    std::string extraAnnounce, extraBuild;
    for (const auto& [component, entryClass] : extras) {
      // Each piece starts with a comma because it follows the listener's entry; with no extras the
      // strings stay empty and the arrays still parse.
      extraAnnounce += R"(,{"component": )" + component + R"(, "ios": ")" + entryClass + "\"}";
      extraBuild += R"(,{"component": )" + component + R"(, "properties": [], "event": []})";
    }
    std::string listened;
    for (const auto& name : kListenedEvents) {
      // Commas go only between entries, since JSON allows none at the end. For a name "a" the
      // entry declares event "a" with the listener as its component and "a" again as its handler.
      if (!listened.empty()) listened += ",";
      listened += R"({"name": ")" + name +
                  R"(", "handlers": [{"component": {"namespace": "t", "name": "listener"}, "handler": ")" +
                  name + R"(", "sync": 1}]})";
    }
    // Must name the component that `IMSComponent::kComponentId` stands for, as the lookup below
    // uses that id; otherwise `start` answers null.
    const std::string im = R"({"namespace": "zad.av.uvariz", "name": "ed"})";
    const std::string imHandlers = R"([{"name": "im_go_chat_page", "handlers": [{"component": )" + im +
                                   R"(, "handler": "goChatPage", "sync": 1}]},
            {"name": "im_go_contact_page", "handlers": [{"component": )" +
                                   im +
                                   R"(, "handler": "goContactPage", "sync": 1}]},
            {"name": "im_set_all_message_read", "handlers": [{"component": )" +
                                   im + R"(, "handler": "setAllMessageRead", "sync": 1}]}])";
    // All three files have to be written before `initialize`, which starts the container from
    // them.
    write("wendel/zh-CN/app/config.json", R"({"stage": "release", "env": 8})");
    write("wendel/zh-CN/components/announce.json", R"([{"component": )" + im + R"(, "ios": "IMSComponent"},
              {"component": {"namespace": "t", "name": "listener"}, "ios": "TestEventListener"})" +
                                                       extraAnnounce + "]");
    write("wendel/zh-CN/components/build.json", R"([{"component": )" + im + R"(, "properties": )" +
                                                    properties + R"(, "event": )" + imHandlers +
                                                    R"(},
              {"component": {"namespace": "t", "name": "listener"}, "properties": [], "event": [)" +
                                                    listened + "]}" + extraBuild + "]");
    auto container = KQPWendel::instance();
    container->initialize();
    auto component =
        std::dynamic_pointer_cast<IMSComponent>(container->getComponent(IMSComponent::kComponentId));
    // EXPECT rather than ASSERT, because an ASSERT can only be used in a function returning void.
    // A failed start is reported but the test goes on, possibly with a null component.
    EXPECT_TRUE(component);
    // No declaration above mentions `shareToContacts`, so the manager knows it only once running
    // code has registered it. Waiting for it keeps a test from sending events before that
    // registration is done.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle,
                                      [&] { return !manager()->events("shareToContacts").empty(); }));
    return component;
  }
  void write(const std::string& relative, const std::string& text) const {
    const auto path = std::filesystem::path(resources) / relative;
    std::filesystem::create_directories(path.parent_path());
    // An existing file is replaced. The temporary stream closes at the end of this statement, so
    // the text is written out before the function returns.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::shared_ptr<KQPComponentManager> manager() {
    return std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp"));
  }
  static std::shared_ptr<KQPSystemEventCom> systemEvents() {
    return std::dynamic_pointer_cast<KQPSystemEventCom>(
        KQPWendel::instance()->getComponent(KQPWendel::kSystemEventComponentId));
  }
  // The `caller` value of an event sent from a page: a dictionary holding that page under the key
  // for the source controller.
  static plat::Value caller(const plat::ViewControllerPtr& source) {
    return plat::Value::dictionary({{IMSComponent::kSourceControllerKey, plat::Value(source)}});
  }
  // A navigation stack [home, source] on the window; answers the source page.
  plat::ViewControllerPtr showSource() {
    home = std::make_shared<plat::ViewController>();
    home->setTitle("home");
    source = std::make_shared<plat::ViewController>();
    source->setTitle("source");
    navigation = ui->showInNavigation(home);
    // Pushed without animation, then settled, so the stack is already [home, source] when a test
    // sends its first event.
    navigation->pushViewController(source, false);
    ui->settle();
    return source;
  }
  // Names each page by its title, or by its class if it has none, from the bottom up. Right after
  // `showSource` that is {"home", "source"}; an untitled page pushed on top adds its class name.
  std::vector<std::string> stackClasses() const {
    std::vector<std::string> names;
    for (const auto& controller : navigation->viewControllers())
      names.push_back(controller->title().empty() ? controller->className() : controller->title());
    return names;
  }
  // The texts of the HUDs shown in a view (label, else details).
  static std::vector<std::string> hudTexts(const plat::ViewPtr& view) {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      if (hud->isShown())
        texts.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
    return texts;
  }
  // Waits (bounded) until `count` messages were sent.
  bool sentCount(std::size_t count) {
    // True from `count` messages upwards, so three sent messages satisfy a wait for two. To prove
    // that no more were sent, compare the size of `sentMessages` as well.
    return support::runMainUntil(support::Pump::Settle, [&] { return sdk->sentMessages().size() >= count; });
  }
  // Lets the IM UI serial queue run what it holds.
  void drainSerialQueue() {
    std::atomic<bool> done = false;
    // A serial queue runs its blocks in order, so when this marker runs, everything queued before
    // it has finished. Blocks queued after it are not waited for.
    IMExtentionManager::currentManager().im_serial_queue()->async([&] { done = true; });
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done.load(); }));
  }

  std::shared_ptr<FakeIMSDK> sdk = std::make_shared<FakeIMSDK>();
  std::shared_ptr<plat::Window> window;
  std::unique_ptr<UIDriver> ui;
  plat::ViewControllerPtr home;
  plat::ViewControllerPtr source;
  std::shared_ptr<plat::NavigationController> navigation;
};
