/*
 * Gives the player-screen tests their common ground: the MovieTest constructor prepares window,
 * configuration, components, services and scripted answers, and the destructor takes them down.
 * make() fills a screen without showing it; open() pushes it on a navigation stack and keeps it in
 * the fixture. AnalyticsListener and FakeQuizView only record what they are told. The listener is
 * registered for every test, while the quiz overlay is used only if a test registers it with the
 * class factory.
 */
#pragma once
// The player screen over a fresh e-learning core (main service on the loopback server, project
// "P1", account "ann", Wi-Fi), movies scripted by address on the stand-in player, a key window on
// the core's manual clock (a 568 × 320 screen, as the landscape-only player stands); playback
// problems are recorded, not reported and a container listener
// that hears the analytics events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/View/VideoViewStartup.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "platform/app/Device.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/video/URLAsset.h"
#include "support/ui/UIDriver.h"

class AnalyticsListener : public KQPComponentBase {
 public:
  static const plat::SelectorTable& classSelectors() {
    // Events arrive by selector, so this name has to match the one given to registerEvent(). The
    // base table is passed along to keep the inherited selectors.
    static const auto table = plat::SelectorTable::of<AnalyticsListener>(
        &KQPComponentBase::classSelectors(), {{"heard:param:", &AnalyticsListener::heard}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value heard(const plat::Value&, const plat::Value& param) {
    // One event adds one entry to each list, so equal indexes belong together unless a test clears
    // only one of them.
    events.push_back(param["operate_name"].stringValue());
    params.push_back(param["operate_param"]);
    return {};
  }
  std::vector<std::string> events;
  std::vector<plat::Value> params;
};

// The quiz overlay as the player sees it, recording what it is told.
class FakeQuizView : public VideoQuizOverlay {
 public:
  void setQuestionIdArr(const std::vector<std::string>& questionIds, AnswerList answers,
                        long long questionMode) override {
    ids = questionIds;
    list = std::move(answers);
    mode = questionMode;
  }
  void showQuestionAtIndex(long long index) override { shown = index; }
  void refreshLayout(bool portrait) override { portraitLayout = portrait; }
  void unloadData() override { ++unloads; }
  std::vector<std::string> ids;
  AnswerList list;
  long long mode = 0;
  // Starts at -1 so that a call with index 0 can be told from no call.
  long long shown = -1;
  bool portraitLayout = false;
  // A count rather than a flag, so that a test can see the overlay was unloaded exactly once.
  int unloads = 0;
};

class MovieTest : public ElearningCoreTest {
 protected:
  // The comma expression resets the UI state and sets the 568 × 320 screen before the Window is
  // made. Done in the body, both would come after the window already exists.
  MovieTest()
      : window((resetUIState(), landscapeScreen(568, 320), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    // The "/main" added here is why scripted and expected request paths begin with it.
    writeConfig("<key>HTTP_Url_Base</key><string>" + server.baseUrl() + "/main</string>");
    auto component = std::make_shared<KQPComponentBase>();
    component->setId(AppConfig::kComponentId);
    // The appid is the "P1" found in request paths such as /main/v6/P1/3/9.
    component->setJson(plat::Value::fromJSON(R"({"appid": "P1", "clientid": "C1", "appclient": "S3cr3t"})"));
    auto components = std::make_shared<KQPComponentManager>();
    components->registerComponent(component, AppConfig::kComponentId);
    // The id must be the same as the target named in registerEvent() below, or the listener hears
    // nothing.
    components->registerComponent(listener, "test.listener");
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    KQPWendel::instance()->registerEvent(MovieViewCtrl::kAnalyticsEvent, "test.listener",
                                         "heard:param:", true);
    ElearningQuestionService::start();
    ElearningVideoService::start();
    elearningVideoViewStartup();
    setAccount("ann");
    setOnline(true);
    // The address must equal mirror + "/" + FileName, here kMirror1 + "/" + "v/a.mp4" from make().
    // Scripting both mirrors lets the movie play from either.
    plat::NetworkMovies::script(kMirror1 + std::string("/v/a.mp4"), {600, {"vide", "soun"}, ""});
    plat::NetworkMovies::script(kMirror2 + std::string("/v/a.mp4"), {600, {"vide", "soun"}, ""});
    server.respond("GET", "/main/v6/P1/3/9/Course/GetVideoUseStatList", 200, R"({"Data": []})",
                   "application/json");
    // Playback problems stay here: the reporter would probe outside addresses.
    MediaPlayerController::setErrorReporter(
        [this](const std::string& url, const std::string&, const std::string&, const std::string& message) {
          errorReports.push_back(url + "|" + message);
        });
  }
  ~MovieTest() override {
    // screen is null when a test never opened one or has let it go.
    if (screen) screen->dismissNotification();
    // Requests are cancelled and the queues settled while the screen, window and core are still
    // there. Only then is the view tree released; the base class is destroyed after this body.
    ApiRoutine::cancel_ByClassName(std::nullopt);
    settle();
    window->setRootViewController(nullptr);
    resetUIState();
    KQPWendel::resetInstance();
  }

  static constexpr const char* kMirror1 = "http://127.0.0.1:9/m1";
  static constexpr const char* kMirror2 = "http://127.0.0.1:9/m2";

  // Online means Wi-Fi here. A mobile connection is a separate status, which a test sets on
  // Reachability itself.
  static void setOnline(bool online) {
    const auto reachability = plat::Reachability::shared();
    reachability->startMonitoring();
    reachability->setStatus(online ? plat::Reachability::Status::ReachableViaWiFi
                                   : plat::Reachability::Status::NotReachable);
  }
  static plat::Value file(const char* type, int quality, const std::string& name,
                          std::vector<std::string> urls = {kMirror1, kMirror2}) {
    plat::Value mirrors = plat::Value::array();
    for (const auto& url : urls)
      mirrors.push_back(plat::Value(url));
    auto entry = plat::Value::dictionary(
        {{"Quality", plat::Value(quality)}, {"FileName", plat::Value(name)}, {"Urls", mirrors}});
    // A null type leaves the key out altogether, so a test can build an entry without VideoType.
    if (type) entry.set("VideoType", plat::Value(type));
    return entry;
  }
  // A screen filled as the course home fills it.
  std::shared_ptr<MovieViewCtrl> make(plat::Value files = plat::Value::array({file("mp4", 2, "v/a.mp4")})) {
    auto player = std::make_shared<MovieViewCtrl>();
    player->setFileTitle("第一讲");
    // Tests meet this id again as resource_id 77 in the use statistics and as the key of the
    // download task.
    player->setVideoId("77");
    // Target 3 and course 9 are part of request paths like /main/v6/P1/3/9, so a change here needs
    // the scripted answers changed too.
    player->setTargetId(plat::Value(3));
    player->setCourseId(plat::Value(9));
    player->setCatalogId(plat::Value(5));
    player->setUnitId(plat::Value(4));
    player->setParentType(2);
    player->setMovieFileArray(files);
    return player;
  }
  // Pushed over a plain root, loaded and the first clock turns run.
  std::shared_ptr<MovieViewCtrl> open(std::shared_ptr<MovieViewCtrl> player = nullptr) {
    // Quiz points or landscape mode are set on the result of make() and passed in, so they are in
    // place before the screen loads.
    screen = player ? std::move(player) : make();
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->pushViewController(screen, false);
    ui.settle();
    return screen;
  }
  // The player's screen stands in landscape.
  static void landscapeScreen(double width, double height) {
    // Starts from the current facts, so only the screen size changes.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    facts.screenHeight = height;
    plat::Device::set(facts);
  }

  // Declared before ui, which is built from it; members are initialised in this order.
  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::shared_ptr<plat::NavigationController> nav;
  // Created here so that it exists when the constructor body registers it.
  std::shared_ptr<AnalyticsListener> listener = std::make_shared<AnalyticsListener>();
  // Shares ownership of the open screen, so a test that checks its release has to reset this
  // first.
  std::shared_ptr<MovieViewCtrl> screen;
  std::vector<std::string> errorReports;
};
