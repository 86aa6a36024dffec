#pragma once
// The settings component started by a fresh container from its declaration, beside a stand-in
// main tab shell (with its two switches) and stand-ins of the components whose pages the
// settings page opens and whose caches it gathers; all of them record what reaches them. A
// visible window on the manual clock shows the page, driven by `ui`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "components/main/KQPBadgeStatus.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/appsetting/AppSettingComponent.h"
#include "social/appsetting/AppSettingItemCell.h"
#include "social/appsetting/AppSettingViewController.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// What the stand-ins heard, from any thread.
struct Heard {
  // Guards the members below, because handlers may run on another thread than the test. It is not
  // recursive: code that holds it must not call the methods here that lock it.
  std::mutex mutex;
  std::vector<std::string> opened;                  // page addresses
  std::vector<bool> badges;                         // "handler_badget_change_event" for "appsetting"
  int numberRequests = 0;                           // "handler_request_new_table_item_latest_number_event"
  int updateChecks = 0;                             // "handler_app_check_update_event"
  int updateFlows = 0;                              // "handler_app_update_event"
  plat::Value updateAnswer;                         // what the upgrade stand-in answers (null: nothing)
  std::map<std::string, plat::Value> cacheAnswers;  // by component id
  support::Gate cacheGate{true};                    // cache answers wait until it opens
  // Raised before a handler waits at the gate, so a test can tell that the question has arrived
  // while its answer is still held.
  int cacheAsked = 0;

  // Puts a new, closed gate in place. A handler that already copied the earlier gate is not held
  // by this one, so call it before the event that should wait.
  void holdCacheAnswers() {
    std::lock_guard lock(mutex);
    cacheGate = support::Gate();
  }
  // Opens the gate now in place. Handlers wait on copies of it, so this relies on an opening
  // reaching the copies. Release before holding again, or those waiting on the replaced gate are
  // not reached.
  void releaseCacheAnswers() {
    std::lock_guard lock(mutex);
    cacheGate.open();
  }

  static Heard& shared() {
    static Heard heard;
    return heard;
  }
  void clear() {
    std::lock_guard lock(mutex);
    opened.clear();
    badges.clear();
    numberRequests = updateChecks = updateFlows = cacheAsked = 0;
    // Opened and not replaced, so a handler still waiting on it can finish and the next test
    // starts with answers flowing.
    cacheGate.open();
    updateAnswer = plat::Value();
    cacheAnswers.clear();
  }
  // Copies one member under the lock, for example read(&Heard::cacheAsked). The caller gets a
  // value that later handlers cannot change.
  template <class T>
  T read(T Heard::*member) {
    std::lock_guard lock(mutex);
    return this->*member;
  }
};

// One class plays every neighbour, under the single registered name "TestSettingStandIn". Which
// neighbour it is matters just for the cache answers, which are looked up by getId().
class SettingStandIn : public KQPComponentBase {
 public:
  // Ties the handler names in the declarations to methods: start() writes "badge", and the entry
  // here is "badge:param:". A new handler needs both an entry here and a declaration in start().
  // The base class's table is passed along, so its selectors stay reachable.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<SettingStandIn>(
        &KQPComponentBase::classSelectors(), {{"requestNumber:param:", &SettingStandIn::requestNumber},
                                              {"checkUpdate:param:", &SettingStandIn::checkUpdate},
                                              {"appUpdate:param:", &SettingStandIn::appUpdate},
                                              {"badge:param:", &SettingStandIn::badge},
                                              {"cacheInfo:param:", &SettingStandIn::cacheInfo}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    std::lock_guard lock(heard().mutex);
    // A page without an address is recorded as "", so the opening still counts.
    heard().opened.push_back(uri->getPageUrl().value_or(""));
  }
  plat::Value requestNumber(const plat::Value&, const plat::Value&) {
    std::lock_guard lock(heard().mutex);
    ++heard().numberRequests;
    return {};
  }
  // Hands back whatever the test put in updateAnswer; null stands for no answer.
  plat::Value checkUpdate(const plat::Value&, const plat::Value&) {
    std::lock_guard lock(heard().mutex);
    ++heard().updateChecks;
    return heard().updateAnswer;
  }
  plat::Value appUpdate(const plat::Value&, const plat::Value&) {
    std::lock_guard lock(heard().mutex);
    ++heard().updateFlows;
    return {};
  }
  plat::Value badge(const plat::Value&, const plat::Value& param) {
    // A parameter that is not a KQPBadgeStatus gives null here and is not recorded.
    const auto status = param["key_handler_badget_change_event_param"].as<KQPBadgeStatus>();
    std::lock_guard lock(heard().mutex);
    // Other pages and other badge types are left out, so `badges` is the sequence of shown and
    // hidden states for "appsetting" with type 1.
    if (status && param["key_handler_badget_change_event_param_page_name"] == "appsetting" &&
        status->type() == 1)
      heard().badges.push_back(status->visible());
    return {};
  }
  // Works in three steps: count the question and copy the gate under the lock, wait without the
  // lock, then lock again for the answer. Waiting with the lock held would be a deadlock, since
  // releaseCacheAnswers() needs the same mutex to open the gate.
  plat::Value cacheInfo(const plat::Value&, const plat::Value&) {
    support::Gate held{true};
    {
      std::lock_guard lock(heard().mutex);
      ++heard().cacheAsked;
      held = heard().cacheGate;
    }
    held.wait();
    // The answer is read after the wait, so one that is set while the gate is closed still takes
    // effect.
    std::lock_guard lock(heard().mutex);
    const auto it = heard().cacheAnswers.find(getId());
    // A component with no answer set returns null.
    return it == heard().cacheAnswers.end() ? plat::Value() : it->second;
  }

 private:
  static Heard& heard() { return Heard::shared(); }
};

class AppSettingTest : public ::testing::Test {
 protected:
  // start() declares this many cache components, t.cache1 to t.cache9, and tests use the same
  // numbers to set their answers.
  static constexpr int kCacheComponents = 9;

  AppSettingTest() {
    Heard::shared().clear();
    // The declarations name classes by text, so both must be registered before start() lets the
    // container create components from them.
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<AppSettingComponent>("AppSettingComponent");
    factory.registerClass<SettingStandIn>("TestSettingStandIn");
    plat::Reachability::shared()->startMonitoring();
  }
  ~AppSettingTest() override {
    // Comes first, so a handler still held at the gate can finish before the members are
    // destroyed.
    Heard::shared().releaseCacheAnswers();
    if (window) window->setRootViewController(nullptr);
    // The current user is shared by the whole process; without this a sign-in would carry over
    // into the next test.
    UCManager::setCurrentUser(nullptr);
    Heard::shared().clear();
  }

  // Starts the container. `settings` and `shell` are "properties" arrays; without a shell the
  // main tab shell is not declared at all.
  void start(const std::string& settings = "[]", const std::optional<std::string>& shell = "[]") {
    // Two JSON arrays grow side by side: `announce` says which class stands for a component, and
    // `build` gives its properties and events. Both begin with the settings component and stay
    // open until writeDeclarations() adds the closing brackets.
    std::string announce =
        R"([{"component": {"namespace": "rar.od.irodov", "name": "appsetting"}, "ios": "AppSettingComponent"})";
    std::string build =
        R"([{"component": {"namespace": "rar.od.irodov", "name": "appsetting"}, "properties": )" + settings +
        "}";
    // Adds one component to both arrays. `properties` is a whole JSON array, while `events` is the
    // inside of one: handlers joined by commas, or "" for none.
    const auto standIn = [&](const std::string& ns, const std::string& name, const std::string& properties,
                             const std::string& events) {
      announce += R"(, {"component": {"namespace": ")" + ns + R"(", "name": ")" + name +
                  R"("}, "ios": "TestSettingStandIn"})";
      build += R"(, {"component": {"namespace": ")" + ns + R"(", "name": ")" + name +
               R"("}, "properties": )" + properties + R"(, "event": [)" + events + "]}";
    };
    // Declares that a method of the component handles the event, with "sync" set to 1 so that the
    // caller can get its answer.
    const auto handler = [](const std::string& event, const std::string& ns, const std::string& name,
                            const std::string& method) {
      return R"({"name": ")" + event + R"(", "handlers": [{"component": {"namespace": ")" + ns +
             R"(", "name": ")" + name + R"("}, "handler": ")" + method + R"(", "sync": 1}]})";
    };
    // Without a shell its four events have no handler, which is how a test sees the settings page
    // run on its own.
    if (shell) {
      standIn(
          "com.jw.varrok.wendel.demo", "main_component", *shell,
          handler("handler_request_new_table_item_latest_number_event", "com.jw.varrok.wendel.demo",
                  "main_component", "requestNumber") +
              "," +
              handler("handler_app_check_update_event", "com.jw.varrok.wendel.demo", "main_component",
                      "checkUpdate") +
              "," +
              handler("handler_app_update_event", "com.jw.varrok.wendel.demo", "main_component",
                      "appUpdate") +
              "," +
              handler("handler_badget_change_event", "com.jw.varrok.wendel.demo", "main_component", "badge"));
    }
    // These four have no events; they are there to record the pages opened on them.
    standIn("rar.od.irodov", "weibo", "[]", "");
    standIn("zad.av.uvariz", "ed", "[]", "");
    standIn("com.jw.vqj", "uc_component", "[]", "");
    standIn("rar.od.irodov", "appbox", "[]", "");
    for (int i = 1; i <= kCacheComponents; ++i)
      standIn("t", "cache" + std::to_string(i), "[]",
              handler("event_appsettting_get_cache_info", "t", "cache" + std::to_string(i), "cacheInfo"));
    // Configuration and declarations must be written before initialize() is called on the
    // container.
    f.writeConfig(R"({"stage": "release", "env": 8})");
    f.writeDeclarations(announce + "]", build + "]");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // Lets the start-up queue finish first, so the component asked for below has been created.
    EXPECT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    component =
        std::dynamic_pointer_cast<AppSettingComponent>(container->getComponent("rar.od.irodov.appsetting"));
    // An ASSERT returns from the function it stands in, which is why start() returns void and
    // hands the component over as a member.
    ASSERT_TRUE(component);
  }

  // The page as the container gives it, shown in a navigation controller on the window.
  std::shared_ptr<AppSettingViewController> openPage() {
    auto wrapper =
        container->getPage(KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.appsetting/appsetting"));
    auto page =
        std::dynamic_pointer_cast<AppSettingViewController>(wrapper ? wrapper->getController() : nullptr);
    EXPECT_TRUE(page);
    if (!page) return nullptr;
    // Kept as a member so that tests can look at the top page and pop back to this one.
    navigation = std::make_shared<plat::NavigationController>(page);
    ui.show(navigation);
    ui.settle();
    return page;
  }

  // The titles of the rows of every section, as the table shows them.
  static std::vector<std::vector<std::string>> rowTitles(AppSettingViewController& page) {
    // Reads each title through cell(), so the table scrolls along and ends at its last row.
    std::vector<std::vector<std::string>> sections;
    auto table = page.tableView();
    for (long s = 0; s < table->numberOfSections(); ++s) {
      sections.emplace_back();
      for (long r = 0; r < table->numberOfRows(s); ++r)
        sections.back().push_back(cell(page, s, r)->titleLabel()->text());
    }
    return sections;
  }
  static std::shared_ptr<AppSettingItemCell> cell(AppSettingViewController& page, long section, long row) {
    auto table = page.tableView();
    // A table keeps cells just for rows in view, so the row is scrolled in before its cell is
    // asked for. Fetch the cell again after scrolling or an update, since cells are reused.
    table->scrollToRow({section, row}, plat::TableView::ScrollPosition::None, false);
    return std::dynamic_pointer_cast<AppSettingItemCell>(table->cellForRow({section, row}));
  }
  // Where the row of that title is.
  static std::optional<plat::IndexPath> find(AppSettingViewController& page, const std::string& title) {
    // Searches the titles as shown and returns the first match, or nullopt when there is none.
    // With sections {A, B} and {C}, "C" is section 1, row 0. It scrolls the table as a side
    // effect.
    const auto sections = rowTitles(page);
    for (std::size_t s = 0; s < sections.size(); ++s)
      for (std::size_t r = 0; r < sections[s].size(); ++r)
        if (sections[s][r] == title) return plat::IndexPath{static_cast<long>(s), static_cast<long>(r)};
    return std::nullopt;
  }
  // False means either that no row has the title or that the tap failed.
  bool tapRow(AppSettingViewController& page, const std::string& title) {
    const auto at = find(page, title);
    if (!at) return false;
    return ui.selectRow(page.tableView(), at->section, at->row);
  }
  // The text of the notice shown in the page, "" when none.
  static std::string notice(AppSettingViewController& page) {
    const auto huds = plat::ProgressHUD::allHUDsForView(page.view());
    // With several notices up, the last in the list is the one read.
    return huds.empty() ? "" : huds.back()->detailsLabelText();
  }

  // Takes the notice off the page, as its 1.5 s would (moving the clock would wait for the
  // work a test holds on another thread).
  void letNoticeGo(AppSettingViewController& page) {
    // Hides it without animation, so the page has no notice once the interface has settled.
    QYVToastHud::instance()->hide(false, page.view());
    ui.settle();
  }

  // Token and user are put together completely before the user becomes the current one, so no
  // reader of it meets a half-filled account.
  static void signIn(std::uint64_t uid = 42) {
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-1");
    token->setMacKey("mac-key-1");
    auto user = std::make_shared<UCCurrentUser>();
    auto who = std::make_shared<UCUser>();
    who->setUid(uid);
    user->setUser(who);
    user->setMacToken(token);
    UCManager::setCurrentUser(user);
  }

  ContainerFixture f;
  ManualClockScope time;
  // Made key and visible at once, because pages are shown in it and tapped through it. It must
  // stand before `ui`, which is built from it: members are created in the order written.
  std::shared_ptr<plat::Window> window = [] {
    auto w = std::make_shared<plat::Window>();
    w->makeKeyAndVisible();
    return w;
  }();
  UIDriver ui{window};
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<AppSettingComponent> component;
  std::shared_ptr<plat::NavigationController> navigation;
};
