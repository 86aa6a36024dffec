/*
 * Sets up process-wide state for each Me page test, starts the container and hands control of the
 * service's answers to the test. The constructor points addresses at the loopback server and
 * registers the component classes, and start() then writes the declarations that name those
 * classes, initialises the container and installs the service double. Call start() before open(),
 * since the page's requests must reach the double. They wait there until answerPage() or
 * answerHeader() runs one of their callbacks, while pages and events sent to other components end
 * up in the MeHeard record. The destructor clears the record, the window's root controller and the
 * signed-in user, so nothing of these reaches the next test.
 */
#pragma once
// The Me component started by a fresh container beside stand-ins of the components its pages
// reach (the QR-code component, the IM component, the settings, web page and login pages, and a
// receiver of item events), a my-page service double whose calls the test answers one by one,
// and every address of the user centre and the content service on a loopback server. A visible
// window on the manual clock shows the pages, driven by `ui`.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPContentPages.h"
#include "container/KQPPageUri.h"
#include "container/KQPWendel.h"
#include "contentservice/CSEnvironment.h"
#include "platform/base/ClassFactory.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/me/sdk/MeProtocols.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/me/ui/MeComponent.h"
#include "social/me/ui/MeViewController.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// What the stand-in components heard.
struct MeHeard {
  struct Opened {
    std::string page;  // the address without parameters
    plat::Value param;
  };
  // Filled by goPage(), in the order the pages were opened.
  std::vector<Opened> opened;
  std::vector<std::pair<std::string, plat::Value>> events;  // name, parameter
  // Grows together with `events`, so callers[i] is the caller of events[i].
  std::vector<plat::Value> callers;
  // The parameters of QR encoding requests. They are kept apart, so a test that counts `events`
  // does not see them.
  std::vector<plat::Value> encodeAsks;

  // The container creates the components from their class name, so a test has no pointer to them.
  // This one static record is where both sides meet.
  static MeHeard& shared() {
    static MeHeard heard;
    return heard;
  }
  std::vector<std::string> pages() const {
    std::vector<std::string> names;
    for (const auto& o : opened)
      names.push_back(o.page);
    return names;
  }
};

// One class plays every component around Me. Which of its methods an instance answers with is
// settled by the event handlers that start() declares for that component.
class MeStandIn : public KQPComponentBase {
 public:
  // The keys carry the ending ":param:", while the handler names in start() are the bare method
  // names, such as "encode". A new handler needs an entry in both places. The base class's table
  // is passed in so that its selectors stay reachable.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<MeStandIn>(&KQPComponentBase::classSelectors(),
                                                                 {{"encode:param:", &MeStandIn::encode},
                                                                  {"forward:param:", &MeStandIn::forward},
                                                                  {"allowed:param:", &MeStandIn::allowed},
                                                                  {"unlisted:param:", &MeStandIn::unlisted},
                                                                  {"avatar:param:", &MeStandIn::avatar},
                                                                  {"header:param:", &MeStandIn::header}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Both events are offered here, but the default Me properties name just t_allowed, so a test can
  // tell a listed event from an unlisted one.
  std::vector<std::string> outsideEvents() const override { return {"t_allowed", "t_unlisted"}; }

  // Records the page and shows nothing. An address that cannot be given without parameters is
  // recorded as an empty string.
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    MeHeard::shared().opened.push_back({uri->getUrlWithoutParameters().value_or(""), uri->getParam()});
  }
  // Returns an image of exactly the size asked for, with every byte 0xff, so a test can recognise
  // it by its size: 280 by 280 takes 280 * 280 * 4 = 313600 bytes. The content to encode is
  // recorded, not drawn.
  plat::Value encode(const plat::Value&, const plat::Value& param) {
    MeHeard::shared().encodeAsks.push_back(param);
    const int width = static_cast<int>(param["width"].doubleValue());
    const int height = static_cast<int>(param["height"].doubleValue());
    plat::Data pixels(static_cast<std::size_t>(width * height * 4), 0xff);
    return plat::Value::dictionary(
        {{"result", true},
         {"image", plat::ImageObject::value(plat::Image::fromPixels(width, height, pixels))}});
  }
  // Like the three methods below, records the name of the event, not of the method, because tests
  // compare event names.
  plat::Value forward(const plat::Value& caller, const plat::Value& param) {
    return heard("event_ims_message_forward", caller, param);
  }
  plat::Value allowed(const plat::Value& caller, const plat::Value& param) {
    return heard("t_allowed", caller, param);
  }
  plat::Value unlisted(const plat::Value& caller, const plat::Value& param) {
    return heard("t_unlisted", caller, param);
  }
  plat::Value avatar(const plat::Value& caller, const plat::Value& param) {
    return heard("me_onClickPersonAvatar", caller, param);
  }
  plat::Value header(const plat::Value& caller, const plat::Value& param) {
    return heard("me_onClickHeaderView", caller, param);
  }

 private:
  // Adds to both lists in one place, which keeps their indexes in step, and answers with an empty
  // value.
  static plat::Value heard(const std::string& event, const plat::Value& caller, const plat::Value& param) {
    MeHeard::shared().callers.push_back(caller);
    MeHeard::shared().events.emplace_back(event, param);
    return {};
  }
};

// The my-page service: every call waits for the test to answer it.
class FakeMyPageService : public MeMyPageItemsProtocol {
 public:
  // The arguments of one request with its two callbacks, kept so that the test chooses when and
  // how it is answered.
  struct PageCall {
    std::string pageName;
    bool force = false;
    PageSuccess success;
    MeFailure failure;
  };
  struct HeaderCall {
    std::uint64_t uid = 0;
    bool force = false;
    HeaderSuccess success;
    MeFailure failure;
  };
  struct MessageCall {
    std::string url;
    MessageSuccess success;
    MeFailure failure;
  };

  // Returns without running either callback, so the page stays in its waiting state until the test
  // answers.
  void getMeMyPageItemsListWithPageName(const std::string& pageName, bool isForceRequest, PageSuccess success,
                                        MeFailure failure) override {
    pages.push_back({pageName, isForceRequest, std::move(success), std::move(failure)});
  }
  // Drops the call: neither callback runs and nothing is recorded.
  void getMeMyPageListWithPageName(const std::string&, PagesSuccess, MeFailure) override {}
  void getMeMyPageHeaderListFromCacheWithUid(std::uint64_t uid, bool isForceRequest, HeaderSuccess success,
                                             MeFailure failure) override {
    headers.push_back({uid, isForceRequest, std::move(success), std::move(failure)});
  }
  void getMeMyPageHeaderListWithUid(std::uint64_t, DirectHeaderSuccess, MeFailure) override {}
  void getAddittonMessageWithURL(const std::string& url, MessageSuccess success, MeFailure failure) override {
    messages.push_back({url, std::move(success), std::move(failure)});
  }

  // Requests in the order they came. Answering one does not remove it, so the first is index 0 for
  // the whole test and a reload's request is found at index 1.
  std::vector<PageCall> pages;
  std::vector<HeaderCall> headers;
  std::vector<MessageCall> messages;
};

// The error the answer helpers pass to the failure callback when the test gives no list.
inline plat::Error serverError() {
  return plat::Error("NSURLErrorDomain", -1004);
}

class MePageTest : public ::testing::Test {
 protected:
  MePageTest() {
    // The record outlives each test, so it is emptied before anything can be added to it.
    MeHeard::shared() = MeHeard();
    // The Me texts and the user centre's access-object definitions, as shipped.
    if (const char* shipped = std::getenv("CAMPUS_RESOURCES")) {
      for (const char* bundle : {"MeComponentBundle.bundle", "UCSDKBundle.bundle"})
        std::filesystem::copy(std::filesystem::path(shipped) / bundle,
                              std::filesystem::path(f.resources()) / bundle,
                              std::filesystem::copy_options::recursive);
      // Bundle paths may have been looked up and remembered before the copies existed. Forgetting
      // them makes the next lookup find the copied bundles.
      plat::Bundle::forgetSubBundlePaths();
    }
    auto& factory = plat::ClassFactory::shared();
    // These names must match the "ios" values that start() writes, as that is how the container
    // finds the classes.
    factory.registerClass<MeComponent>("MeComponent");
    factory.registerClass<MeStandIn>("TestMeStandIn");
    // A separate path for each service tells their requests apart on the one server.
    UCEnvironment::setServiceURLs(plat::Value::dictionary({
        {UCEnvironment::kCustomUserCenterServerURLKey, server.baseUrl() + "/uc"},
        {UCEnvironment::kCustomCSsessionServerURLKey, server.baseUrl() + "/cs"},
        {UCEnvironment::kCustomAvatarServerURLKey, server.baseUrl() + "/avatar"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, server.baseUrl() + "/cdn"},
        {UCEnvironment::kCustomAvatarInstanceKey, "inst"},
    }));
    // All the addresses get the same value, so whichever environment is selected, the content
    // service stays on the loopback server.
    CSServerURLs cs;
    for (std::string* url :
         {&cs.CSServerDevelopURLKey, &cs.CSServerDebugURLKey, &cs.CSServerReleaseURLKey,
          &cs.CSServerDownReleaseURLKey, &cs.CSServerPreDebugURLKey, &cs.CSServerBetaURLKey,
          &cs.CSServerDownBetaURLKey, &cs.CSServerAWSURLKey, &cs.CSServerDownAWSURLKey,
          &cs.CSServerReserveURLKey, &cs.CSServerDownReserveURLKey})
      *url = server.baseUrl() + "/cs";
    CSEnvironment::setConfiguredURLs(cs);
    // The stand-in pages the items name may be opened from content.
    auto pages = KQPContentPages::defaultPages();
    // Covers the component that start() declares with namespace "t" and name "pages". Starting
    // from the defaults and not from the current list keeps the entry from piling up over many
    // tests.
    pages.push_back("t.pages/*");
    KQPContentPages::setAllowedPages(pages);
  }
  ~MePageTest() override {
    // The pages the stand-ins heard of go with the test.
    MeHeard::shared() = MeHeard();
    // Queued work runs while the page, service and container still exist: members are destroyed
    // only after this body ends. The second settle takes care of what removing the root controller
    // queues.
    ui.settle();
    window->setRootViewController(nullptr);
    ui.settle();
    // The current user is shared by the whole process, and tests of the signed-out state rely on
    // starting without one.
    UCManager::setCurrentUser(nullptr);
  }

  // Setting `qr` or `im` to false leaves that component out of the declarations altogether, so it
  // is absent and not just silent.
  struct Options {
    bool qr = true;
    bool im = true;
    // Pasted unchanged into the declarations, so it must be a valid JSON array.
    std::string meProperties = R"([{"name": "me_item_events", "value": ["t_allowed"]}])";
  };

  // Builds two JSON arrays side by side: `announce` says which class implements a component,
  // `build` gives its properties and event handlers. Both stay open while components are added and
  // get their closing bracket when they are written.
  void start(const Options& options) {
    std::string announce =
        R"([{"component": {"namespace": "rar.od.irodov", "name": "me"}, "ios": "MeComponent"})";
    std::string build = R"([{"component": {"namespace": "rar.od.irodov", "name": "me"}, "properties": )" +
                        options.meProperties + "}";
    // Adds one component to both arrays. `events` pairs an event with the method that answers it.
    // Nothing is escaped, so names must be free of quotes and `properties` must already be JSON.
    const auto standIn = [&](const std::string& ns, const std::string& name, const std::string& properties,
                             const std::vector<std::pair<std::string, std::string>>& events) {
      announce += R"(, {"component": {"namespace": ")" + ns + R"(", "name": ")" + name +
                  R"("}, "ios": "TestMeStandIn"})";
      std::string handlers;
      for (const auto& [event, method] : events) {
        if (!handlers.empty()) handlers += ",";
        // Declared with "sync" set to 1, as the encode event's caller needs the returned image.
        handlers += R"({"name": ")" + event + R"(", "handlers": [{"component": {"namespace": ")" + ns +
                    R"(", "name": ")" + name + R"("}, "handler": ")" + method + R"(", "sync": 1}]})";
      }
      build += R"(, {"component": {"namespace": ")" + ns + R"(", "name": ")" + name +
               R"("}, "properties": )" + properties + R"(, "event": [)" + handlers + "]}";
    };
    if (options.qr) standIn("rar.od.irodov", "qr-code", "[]", {{"qrcode_encode_sync", "encode"}});
    if (options.im)
      standIn("zad.av.uvariz", "ed", R"([{"name": "im_qr_short_link_host", "value": "s.test"}])",
              {{"event_ims_message_forward", "forward"}});
    // These three handle no events. They are declared so that pages opened on them arrive in
    // goPage() and are recorded.
    standIn("rar.od.irodov", "appsetting", "[]", {});
    standIn("com.jw.vqj", "webviewcomponent", "[]", {});
    standIn("com.jw.vqj", "uc_component", "[]", {});
    standIn("t", "pages", "[]",
            {{"t_allowed", "allowed"},
             {"t_unlisted", "unlisted"},
             {"me_onClickPersonAvatar", "avatar"},
             {"me_onClickHeaderView", "header"}});
    f.writeConfig(R"({"stage": "release", "env": 8})");
    // Has to come before initialize(), which works from the files written here.
    f.writeDeclarations(announce + "]", build + "]");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // Waits until the components are set up. A failed assertion leaves only start(), not the test
    // that called it.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    // Comes before any page is opened, so that the page's first requests already go to the double.
    MeServiceManager::currentManager()->setMyPageItemsService(service);
  }

  // The page of the uid as the root of a navigation controller on the window.
  std::shared_ptr<MeViewController> open(std::uint64_t uid) {
    // The controllers are kept in members because toast() and refreshing() read `page`; call this
    // before using either. Opening again replaces both.
    page = MeViewController::initWithUid(uid);
    navigation = std::make_shared<plat::NavigationController>(page);
    ui.show(navigation);
    ui.settle();
    return page;
  }

  // Builds the user completely, token included, before making it current. Without a name nothing
  // is put in the user info cache, so the person is signed in but has no cached nickname.
  static void signIn(std::uint64_t uid, const std::string& name = "") {
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-1");
    token->setMacKey("mac-key-1");
    auto user = std::make_shared<UCCurrentUser>();
    auto who = std::make_shared<UCUser>();
    who->setUid(uid);
    user->setUser(who);
    user->setMacToken(token);
    UCManager::setCurrentUser(user);
    if (!name.empty()) knowUser(uid, name);
  }
  // Puts a person into the cache without signing anybody in. Extra info is set only when given, so
  // leaving it out differs from passing an empty dictionary.
  static void knowUser(std::uint64_t uid, const std::string& name, plat::Value realmExInfo = plat::Value()) {
    auto who = std::make_shared<UCUser>();
    who->setUid(uid);
    who->setNickName(name);
    if (!realmExInfo.isNull()) who->setRealmExInfo(std::move(realmExInfo));
    UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(who, uid, false);
  }

  // Answers the oldest open page call (and forgets it).
  void answerPage(const std::optional<MeCategoryItemList>& list, bool fromServer, std::size_t index = 0) {
    ASSERT_LT(index, service->pages.size());
    // A copy, not a reference: the callback may make the page send another request, and the
    // growing vector could then move its elements while the callback is running.
    auto call = service->pages[index];
    // No list means failure, and `fromServer` then has no effect.
    if (list) {
      call.success(*list, fromServer);
    } else {
      call.failure(serverError());
    }
    settle();
  }
  // Works as answerPage() does, on the header requests, which are counted separately.
  void answerHeader(const std::optional<MeHeaderItemsList>& list, bool fromServer, std::size_t index = 0) {
    ASSERT_LT(index, service->headers.size());
    auto call = service->headers[index];
    if (list) {
      call.success(*list, fromServer);
    } else {
      call.failure(serverError());
    }
    settle();
  }

  // Queued work done and animations finished (a pull-to-refresh runs its action once its area
  // has opened).
  void settle() {
    // The first pass lets queued work start its animations, the second handles what their
    // completions have queued.
    ui.settle();
    ui.runAnimations();
    ui.settle();
  }

  // Goes from the back of the list and takes the first HUD in text mode, so a loading indicator on
  // top does not hide the message. With no text HUD the answer is an empty string.
  std::string toast() const {
    const auto huds = plat::ProgressHUD::allHUDsForView(page->view());
    for (auto it = huds.rbegin(); it != huds.rend(); ++it)
      if ((*it)->mode() == plat::ProgressHUD::Mode::Text) return (*it)->detailsLabelText();
    return "";
  }
  bool refreshing() const {
    const auto control = PullToRefresh::refreshControl(*page->tableView());
    // A table without a refresh control counts as not refreshing.
    return control && control->isRefreshing();
  }

  // The order of these members matters: they are built from top to bottom, so the manual clock is
  // in place before the window is made, and the window exists before `ui` takes it.
  LoopbackHttpServer server;
  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = [] {
    auto w = std::make_shared<plat::Window>();
    w->makeKeyAndVisible();
    return w;
  }();
  UIDriver ui{window};
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<FakeMyPageService> service = std::make_shared<FakeMyPageService>();
  std::shared_ptr<MeViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

// Page models in one line each.
inline MeMypageItemInfo item(const std::string& name, const std::string& address = "", std::int64_t type = 1,
                             const std::string& addition = "", std::int64_t jump = 1,
                             const std::string& icon = "") {
  MeMypageItemInfo info;
  info.itemName = name;
  info.adressString = address;
  info.type = type;
  info.addition = addition;
  info.jumpStatu = jump;
  info.iconPath = icon;
  return info;
}
inline MeCategoryItemList pageOf(std::vector<MeCategoryInfo> categories, const std::string& title = "") {
  MeCategoryItemList list;
  list.pageTitle = title;
  list.categoryArray = std::move(categories);
  return list;
}
// Sets the items only; the signature fields keep the defaults of the list type.
inline MeHeaderItemsList headerOf(std::vector<MeHeaderItemInfo> items = {}) {
  MeHeaderItemsList list;
  list.items = std::move(items);
  return list;
}
