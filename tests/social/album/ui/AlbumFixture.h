/*
 * Puts the people album page in a test window and lets a test steer the services behind it through
 * plain members. The loopback handlers read those members (album list, pages, status codes,
 * session text) under one mutex at each request, so a change made in the middle of a test shows
 * from the next request on. A test normally fills the members, calls open(), which shows the page
 * and waits for its first refresh, and then drives it with until(). Tests that need the component
 * container call start() as well. The signed-in user, the service addresses and the recorded
 * callers are reached through static calls, so the constructor sets them again for each test.
 */
#pragma once
// The people album started by a fresh container beside a stand-in that handles the selfie
// mission's completion event, a loopback album service whose answers the test sets, a loopback
// content service for uploads, downloads and deletes, and a visible window on the manual clock.
// User 7 is signed in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "contentservice/CSEnvironment.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/Bundle.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "social/album/ui/PEAAlbumWallController.h"
#include "social/album/ui/PEALogic.h"
#include "social/album/ui/PEAPeopleAlbumController.h"
#include "social/album/ui/PeopleAlbumComponent.h"
#include "support/FakeContentService.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

struct AlbumHeard {
  std::vector<plat::Value> callers;
  static AlbumHeard& shared() {
    static AlbumHeard heard;
    return heard;
  }
};

class AlbumStandIn : public KQPComponentBase {
 public:
  // Built once and chained to the base class's table, so the inherited selectors stay reachable
  // beside the added one.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<AlbumStandIn>(
        &KQPComponentBase::classSelectors(), {{"points:param:", &AlbumStandIn::points}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Keeps the first argument for the test to inspect and answers with an empty value.
  plat::Value points(const plat::Value& caller, const plat::Value&) {
    AlbumHeard::shared().callers.push_back(caller);
    return {};
  }
};

// Fills every address slot with the same base, so whichever slot the chosen environment reads, the
// traffic ends at the loopback server.
inline CSServerURLs allURLsAt(const std::string& base) {
  CSServerURLs u;
  u.CSServerDevelopURLKey = u.CSServerDebugURLKey = u.CSServerReleaseURLKey = u.CSServerDownReleaseURLKey =
      u.CSServerPreDebugURLKey = u.CSServerBetaURLKey = u.CSServerDownBetaURLKey = u.CSServerAWSURLKey =
          u.CSServerDownAWSURLKey = u.CSServerReserveURLKey = u.CSServerDownReserveURLKey = base;
  return u;
}

// Photos p<first>..p<first + count - 1>, newest first (create_at counts down).
inline plat::Value photoRows(int first, int count, unsigned scope = 1) {
  // For example photoRows(44, 43) gives p44 to p86 with create_at from 99956 down to 99914. A
  // count of 0 gives an empty array, which is an album without photos.
  plat::Value rows = plat::Value::array();
  for (int i = first; i < first + count; ++i)
    rows.push_back(plat::Value::dictionary({{"name", "p" + std::to_string(i) + ".jpg"},
                                            {"path", "/album/p" + std::to_string(i) + ".jpg"},
                                            {"info", plat::Value::dictionary()},
                                            {"scope", scope},
                                            {"uid", 7},
                                            {"create_at", 100000 - i},
                                            {"dentry_id", "p" + std::to_string(i)}}));
  return rows;
}

// The id also serves as the name. Whether the wall picks the album depends on the "default" entry
// that the caller puts in info.
inline plat::Value album(const std::string& id, plat::Value info, const std::string& path = "/album") {
  return plat::Value::dictionary(
      {{"name", id}, {"path", path}, {"info", std::move(info)}, {"scope", 1}, {"uid", 7}, {"dentry_id", id}});
}

class AlbumTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kOwner = 7;

  AlbumTest() {
    // Clears what an earlier test recorded, as the record outlives each fixture.
    AlbumHeard::shared() = AlbumHeard();
    // Without the variable the bundle is looked for in "resources" under the working directory;
    // the copy throws if it is not there.
    const char* shipped = std::getenv("CAMPUS_RESOURCES");
    const std::string bundle = std::string(PEALogic::kBundleName) + ".bundle";
    std::filesystem::copy(std::filesystem::path(shipped ? shipped : "resources") / bundle,
                          std::filesystem::path(f.resources()) / bundle,
                          std::filesystem::copy_options::recursive);
    // Bundle paths may be remembered from an earlier fixture, whose resource directory was a
    // different one.
    plat::Bundle::forgetSubBundlePaths();
    plat::Reachability::shared()->startMonitoring();
    // Sets the network state by hand, so the tests do not depend on the machine's connection.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    PeopleAlbumManager::setHostOfEnvironment(PeopleAlbumManager::kProduction, albums.baseUrl());
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    cs.server().del(
        "/v0.1/dentries/(.*)", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
          std::lock_guard lock(mutex);
          // Noted before the status is chosen, so a refused delete is listed here too.
          deleted.push_back(request.matches[1]);
          response.status = deleteStatus;
          response.contentType = "application/json";
          response.body = deleteStatus == 200 ? "{}" : FakeContentService::errorBody("CS/DENTRY_NOT_FOUND");
        });
    // The session text is pasted into the JSON without escaping, so tests must keep quotes and
    // backslashes out of it.
    albums.get("/v0.1/sessions", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      std::lock_guard lock(mutex);
      response.status = sessionStatus;
      response.contentType = "application/json";
      response.body = sessionStatus == 200 ? R"({"uid": 7, "session": ")" + session + R"("})"
                                           : R"({"code": "ALBUM/USER_NOT_LOGIN", "message": "no"})";
    });
    // Answers the same list for any numeric uid; tests tell users apart by the recorded path.
    albums.get("/v0.1/albums/(\\d+)", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      std::lock_guard lock(mutex);
      response.contentType = "application/json";
      response.body = albumList.toJSON();
    });
    albums.get("/v0.1/albums/([^/]+)/photos",
               [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
                 std::lock_guard lock(mutex);
                 response.contentType = "application/json";
                 response.status = photosStatus;
                 if (photosStatus != 200) {
                   response.body = R"({"code": "ALBUM/SERVER_BUSY", "message": "busy"})";
                   return;
                 }
                 // Looked up by timestamp alone, whatever the album id. A timestamp without a page
                 // gets an empty list, so a test need not set a last page.
                 const auto page = pages.find(request.param("timestamp"));
                 response.body = page == pages.end() ? "[]" : page->second.toJSON();
               });
    albums.post("/v0.1/missions/selfie/(.*)",
                [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                  std::lock_guard lock(mutex);
                  response.contentType = "application/json";
                  response.body = missionAnswer;
                });
    // The names registered here must match the "ios" entries that start() writes, since the
    // container finds the classes by them.
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<PeopleAlbumComponent>("PeopleAlbumComponent");
    factory.registerClass<AlbumStandIn>("TestAlbumStandIn");
    signIn(kOwner);
  }
  // Runs while all members are still alive. Pending work finishes with the page in place, then the
  // page is taken off the window and the work that this causes is run too, before the user is
  // signed out.
  ~AlbumTest() override {
    AlbumHeard::shared() = AlbumHeard();
    ui.settle();
    window->setRootViewController(nullptr);
    ui.settle();
    UCManager::setCurrentUser(nullptr);
  }

  // The container with the album component under the configured environment number; with
  // `points`, a component that handles the mission's points.
  void start(int environment = 8, bool points = true) {
    // The configuration and the declarations are written before the container is initialized, as
    // it reads them when it starts.
    f.writeConfig(R"({"stage": "release", "env": )" + std::to_string(environment) + "}");
    const std::string pointsEvent = R"([{"name": "uploadSelfieMissionCompleteEvent",
                        "handlers": [{"component": {"namespace": "t", "name": "points"},
                                      "handler": "points", "sync": 1}]}])";
    // With `points` false the second component is still declared but lists no event, so the
    // mission event finds no handler there.
    f.writeDeclarations(
        R"([{"component": {"namespace": "rar.od.irodov", "name": "album"}, "ios": "PeopleAlbumComponent"},
            {"component": {"namespace": "t", "name": "points"}, "ios": "TestAlbumStandIn"}])",
        R"([{"component": {"namespace": "rar.od.irodov", "name": "album"}, "properties": []},
            {"component": {"namespace": "t", "name": "points"}, "properties": [], "event": )" +
            (points ? pointsEvent : std::string("[]")) + "}]");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // Component setup runs on a queue; returning earlier would let a test send events to
    // components that are not ready. A failed assertion leaves only start(), not the calling test.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
  }

  // May be called again in the middle of a test, for instance to turn the owner of an open page
  // into a visitor.
  static void signIn(std::uint64_t uid) {
    auto who = std::make_shared<UCUser>();
    who->setUid(uid);
    auto user = std::make_shared<UCCurrentUser>();
    user->setUser(who);
    UCManager::setCurrentUser(user);
  }

  void setAlbums(plat::Value list) {
    // The lock is needed because the handler reads the list on a server thread.
    std::lock_guard lock(mutex);
    albumList = std::move(list);
  }
  // The page answered for the timestamp ("" for the first page).
  void setPage(const std::string& timestamp, plat::Value rows) {
    std::lock_guard lock(mutex);
    pages[timestamp] = std::move(rows);
  }

  // Lets the main queue, the animations and the loopback answers run until `done` (bounded).
  bool until(const std::function<bool()>& done) {
    // Each round settles the interface and runs its animations before asking `done`, so the
    // condition sees the finished state.
    return support::runMainUntil(support::Pump::MainQueue, [&] {
      ui.settle();
      ui.runAnimations();
      return done();
    });
  }
  std::size_t requestsTo(const std::string& pathPrefix) const {
    std::size_t count = 0;
    // Matches by prefix, so "/v0.1/albums" counts album lists and photo pages together, and
    // "/v0.1/albums/7" would also count user 77. Requests to the content service are not included.
    for (const auto& request : albums.requests())
      count += request.path.rfind(pathPrefix, 0) == 0 ? 1 : 0;
    return count;
  }
  // False also when the table has no refresh control. The wall must exist, which is why open()
  // tests wall() first.
  bool refreshing() const {
    const auto control = PullToRefresh::refreshControl(*wall()->contentTableView());
    return control && control->isRefreshing();
  }
  long long loadMoreFlag() const {
    const auto control = PullToRefresh::loadMoreControl(*wall()->contentTableView());
    const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView());
    // -1 means that the control shows some other kind of content view; the tests expect 0 while
    // more can be loaded and 1 at the end of the list.
    return content ? content->loadMoreFlag() : -1;
  }

  // The page of `uid` as the root of a navigation controller, after its first refresh.
  void open(std::uint64_t uid, std::optional<std::string> name = std::nullopt) {
    page = PEAPeopleAlbumController::initWithUserID(uid, std::move(name));
    navigation = ui.showInNavigation(page);
    // Not refreshing is also true before the first refresh has begun, so at least one album
    // request is required as proof that it ran.
    ASSERT_TRUE(until(
        [&] { return wall() && wall()->isViewLoaded() && !refreshing() && requestsTo("/v0.1/albums") > 0; }));
    // Goes through at least one more round of settling and makes sure that no refresh is under way
    // afterwards.
    ASSERT_TRUE(until([&] { return !refreshing(); }));
  }
  std::shared_ptr<PEAAlbumWallController> wall() const { return page ? page->wallController() : nullptr; }

  // The detail texts of the text HUDs in the view, oldest first.
  static std::vector<std::string> toasts(const plat::ViewPtr& view) {
    // Progress HUDs in other modes, such as spinners, are left out.
    std::vector<std::string> out;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      if (hud->mode() == plat::ProgressHUD::Mode::Text) out.push_back(hud->detailsLabelText());
    return out;
  }
  static std::string text(const char* key) { return PEALogic::localizedString(key); }

  // Guards the members that the handlers use. It and the values below are declared before the
  // servers, so they are destroyed after them and a late request still finds them alive.
  std::mutex mutex;
  // One default album named A, so a test that only sets pages already gets a wall that shows
  // photos.
  plat::Value albumList = plat::Value::array({album("A", plat::Value::dictionary({{"default", 1}}))});
  // Keyed by the "timestamp" parameter as text, with the empty key for the first page.
  std::map<std::string, plat::Value> pages;
  int sessionStatus = 200;
  int photosStatus = 200;  // the photo pages' answer
  std::string session = "s-1";
  int deleteStatus = 200;
  std::vector<std::string> deleted;
  std::string missionAnswer = R"({"status": 1, "msg": ""})";

  LoopbackHttpServer albums;
  FakeContentService cs;
  ContainerFixture f;
  ManualClockScope time;
  // Made key and visible at once, and declared before the driver, which takes it in its
  // initializer.
  std::shared_ptr<plat::Window> window = [] {
    auto w = std::make_shared<plat::Window>();
    w->makeKeyAndVisible();
    return w;
  }();
  UIDriver ui{window};
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<PEAPeopleAlbumController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};
