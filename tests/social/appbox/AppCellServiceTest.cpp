// Opening the items of the app list by tapping their icons: web apps (with the authorization
// filled in), component pages and events, modules and separate apps with their dialogs,
// downloads and install watch.

#include "AppBoxFixture.h"
#include "foundation/categories/ZXUDataCodec.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "support/LogCapture.h"
#include "support/PlainLoopbackCredentials.h"

namespace {

// Signs every request with a known value, as the user centre's handler would.
class KnownSigner : public ZXUHTTPRequestHandleDelegate {
 public:
  // The method and address are recorded before the header is set, so a test can check which
  // address was signed as well as how many signings took place.
  void HandleBeforeRequest(plat::URLRequest& request) override {
    signedFor.push_back(request.httpMethod + " " + request.url);
    request.setValue(kValue, "Authorization");
  }
  // The quotes, commas, slash and plus sign matter: they tell the raw value from its URL-encoded
  // form, and the tests expect the encoded one in filled addresses. The id "acc-1" is also
  // searched for on its own in the log test.
  static constexpr const char* kValue = R"(MAC id="acc-1",nonce="1767600000000:ab12cd34",mac="q+/w=")";
  std::vector<std::string> signedFor;
};

class AppCellServiceTest : public AppBoxTest {
 protected:
  // The pool is shared by the whole process, so a signer left in it would go on signing requests
  // in later tests. Removal runs for every test, including those that never called useSigner().
  void TearDown() override { ZXUHTTPRequestHandlePool::sharedPool().removeHandler(signer); }

  // The catalogue has to be on the server before the container starts and the list opens, since
  // the page loads it from there. The wait ends once the page holds entries, so callers can tap at
  // once. Returns null when the page on top is not the app list.
  std::shared_ptr<AppListViewController> show(const std::vector<std::string>& items,
                                              const std::string& properties = "[]") {
    serveCatalogue(catalogue({{"Apps", items}}));
    start(properties);
    page = openList();
    if (!page) return nullptr;
    settleUntil([&] { return !page->appInfoArray().empty(); });
    return page;
  }
  // Items sit in the single category that show() serves, so the index is the item's position in
  // section 0. Null when no cell of the expected class is there.
  std::shared_ptr<AppCollectionCell> cell(long index) {
    return std::dynamic_pointer_cast<AppCollectionCell>(
        page->contentCollectionView()->cellForItem(plat::IndexPath::forItem(index, 0)));
  }
  // The cell is looked up again on each call rather than kept by the caller. False means there was
  // no cell or the tap did not land. Settling before the return lets tests check the results
  // straight away.
  bool tapIcon(long index) {
    auto c = cell(index);
    if (!c) return false;
    const bool tapped = ui.tap(c->appImageButton());
    settle();
    return tapped;
  }
  std::vector<std::string> shownNotices() { return notices(page->view()); }
  // Moves the manual clock far enough for shown HUDs to go away. The same clock drives the page's
  // install watch, so these three seconds count there too.
  void clearNotices() {
    time.advance(std::chrono::seconds(3));
    settle();
  }
  // Signing is opt-in: without a handler in the pool the placeholders in an address stay unfilled,
  // which one test relies on.
  void useSigner() { ZXUHTTPRequestHandlePool::sharedPool().addHandler(signer); }

  std::shared_ptr<AppListViewController> page;
  std::shared_ptr<KnownSigner> signer = std::make_shared<KnownSigner>();
};

TEST_F(AppCellServiceTest, EachTypeGetsItsServiceAndAnUnknownTypeOpensAsAWebAppAfterAnErrorLine) {
  LogCapture log;
  ASSERT_TRUE(
      show({item("Web", 1, "https://web.example/a b"), item("Cmp", 2, "cmp://t.pages/page"),
            item("Mod", 3, "module://x"), item("Sep", 4, ""), item("Odd", 7, "https://odd.example/")}));
  const std::vector<std::string> kinds = {"WebAppCellService", "ComponentAppCellService",
                                          "ModuleAppCellService", "ThirdPartyAppCellService",
                                          "WebAppCellService"};
  for (long i = 0; i < 5; ++i)
    EXPECT_EQ(cell(i)->service->className(), kinds[static_cast<std::size_t>(i)]);
  // Checked before any tap, so the line about type 7 must come from building the list, not from
  // opening the item.
  EXPECT_NE(log.all().find("获取到不合法的应用类型 7,可能会引起无法处理的操作"), std::string::npos);

  // The unknown type is tapped before the plain web app, which fixes the order of the two recorded
  // addresses below.
  ASSERT_TRUE(tapIcon(4));
  ASSERT_TRUE(tapIcon(0));
  // Opened unchanged apart from the trimming and escaping.
  EXPECT_EQ(web->opened, (std::vector<std::string>{"https://odd.example/", "https://web.example/a%20b"}));
  ASSERT_TRUE(tapIcon(2));
  // The module item opens nothing here; its tap ends in a HUD with no main text and the
  // configuration error as details.
  EXPECT_EQ(shownNotices(), (std::vector<std::string>{"|" + text("ConfigError")}));
}

TEST_F(AppCellServiceTest, AWebAppWithoutNetworkSaysSoAndAnOutsidePageHostsIt) {
  ASSERT_TRUE(show({item("Web", 1, "https://web.example/x?a=1")}));
  // The network goes down only after the list has loaded, so the tap is what meets the missing
  // connection.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(tapIcon(0));
  EXPECT_TRUE(web->opened.empty());
  EXPECT_EQ(shownNotices(), (std::vector<std::string>{"|" + text("NetworkBroken")}));

  // With an outside page the address goes to it, joined with "?" or "&", whatever the network.
  for (const std::string outside : {"cmp://t.pages/page?x=1", "cmp://t.pages/page"}) {
    setABExternWebViewPage(outside);
    clearNotices();
    // Emptied in each round so that the count of one below belongs to this round's tap alone.
    pages()->opened.clear();
    ASSERT_TRUE(tapIcon(0));
    ASSERT_EQ(pages()->opened.size(), 1u) << outside;
    // The first outside page already has a query, so "&" follows it; the second has none and gets
    // "?". The web address is encoded as a whole, which keeps its own "?a=1" inside the appurl
    // value instead of adding a parameter to the outer address.
    EXPECT_EQ(pages()->opened[0], outside + (outside.find('?') == std::string::npos ? "?" : "&") +
                                      "appurl=" + zxu_URLEncodedString("https://web.example/x?a=1"));
  }
}

TEST_F(AppCellServiceTest, AuthorizationIsFilledIntoHttpsAddressesOnlyAndNeverLogged) {
  useSigner();
  LogCapture log;
  WebAppCellService service;
  const std::string encoded = zxu_URLEncodedString(KnownSigner::kValue);
  // The leading blank and the trailing tab are trimmed, and ${auth} gives way to the encoded
  // header value.
  EXPECT_EQ(service.generateAuthStr(" https://web.example:8443/p?auth=${auth}\t"),
            "https://web.example:8443/p?auth=" + encoded);
  // What gets signed is a GET of the site's root, with the port kept but the page's path and query
  // left out.
  EXPECT_EQ(signer->signedFor, (std::vector<std::string>{"GET https://web.example:8443/"}));

  // The text behind #uckey#: the encoded authorization plus the request address and host it was
  // signed for. They match the signed root, "/" on web.example:8443; the filled address carries
  // this text in base64.
  const std::string key = "Authorization:" + encoded + R"(,request_uri="/",host="web.example:8443")";
  EXPECT_EQ(service.generateAuthStr("https://web.example:8443/p#uckey#?a=${auth}"),
            "https://web.example:8443/p" + zxu_base64EncodedString(std::string_view(key)) + "?a=" + encoded);
  // Plain http keeps its placeholders, and asks no handler.
  EXPECT_EQ(service.generateAuthStr("http://web.example/p?auth=${auth}"),
            "http://web.example/p?auth=$%7Bauth%7D");
  // Two https addresses gave two signings. The second address has two placeholders but was signed
  // once, and the http address added none.
  EXPECT_EQ(signer->signedFor.size(), 2u);

  // Opening one: the filled address goes to the web page and into no log line.
  ASSERT_TRUE(show({item("Web", 1, "https://web.example/p?auth=${auth}")}));
  ASSERT_TRUE(tapIcon(0));
  ASSERT_EQ(web->opened.size(), 1u);
  EXPECT_NE(web->opened[0].find(encoded), std::string::npos);
  const std::string logged = log.all();
  // Two searches are needed: the first would miss the value logged in raw form, the second catches
  // the token's id whichever form was written.
  EXPECT_EQ(logged.find(encoded), std::string::npos);
  EXPECT_EQ(logged.find("acc-1"), std::string::npos);
}

TEST_F(AppCellServiceTest, WithoutASignerTheAddressOpensUnfilled) {
  WebAppCellService service;
  // With no handler in the pool there is no value to fill in, so the placeholder remains and its
  // braces are escaped like other characters: { becomes %7B and } becomes %7D.
  EXPECT_EQ(service.generateAuthStr("https://web.example/p?auth=${auth}"),
            "https://web.example/p?auth=$%7Bauth%7D");
}

TEST_F(AppCellServiceTest, AComponentItemFillsTheUserOnceOpensItsPageOrSaysItCannot) {
  signIn(42);
  ASSERT_TRUE(show(
      {item("Cmp", 2, "  cmp://t.pages/page?u=#uid#&v={uid}"), item("None", 2, "cmp://t.pages/nothing")}));
  ASSERT_TRUE(tapIcon(0));
  EXPECT_EQ(pages()->opened, (std::vector<std::string>{"cmp://t.pages/page?u=42&v=42"}));
  // The user id is written back into the item's stored address, whose leading blanks remain; they
  // are dropped only on opening. Because both placeholders are now gone, signing in as user 7 does
  // not change what the next tap opens.
  EXPECT_EQ(cell(0)->appInfo()->address, "  cmp://t.pages/page?u=42&v=42");
  signIn(7);
  ASSERT_TRUE(tapIcon(0));  // nothing left to fill
  EXPECT_EQ(pages()->opened.back(), "cmp://t.pages/page?u=42&v=42");

  // PagesComponent returns no page for the name "nothing", which leads to the configuration error.
  ASSERT_TRUE(tapIcon(1));
  EXPECT_EQ(shownNotices(), (std::vector<std::string>{"|" + text("ConfigError")}));
}

TEST_F(AppCellServiceTest, EventLinksParseAsATable) {
  struct Case {
    std::string address;
    std::string name;
    plat::Value params;
  };
  // The name ends at the first "?". The rest is split at "&", and a piece counts only if it has
  // exactly one "=": "flag" has none and "x=1=2" has two, so just k=v remains of the first case.
  // In the last case "q=1?r=2" is one piece with two "=" and drops out, leaving s=3. A repeated
  // key keeps its last value, and values are not decoded, so %20 stays.
  const std::vector<Case> cases = {
      {"event://a/b?k=v&flag&x=1=2", "a/b", plat::Value::dictionary({{"k", "v"}})},
      {"event://rar.od.irodov.x/page?", "rar.od.irodov.x/page", plat::Value::dictionary()},
      {"event://rar.od.irodov.x/page?a=1&a=2&b=%20", "rar.od.irodov.x/page",
       plat::Value::dictionary({{"a", "2"}, {"b", "%20"}})},
      {"event://a/b", "a/b", plat::Value::dictionary()},
      {"event://a/b?q=1?r=2&s=3", "a/b", plat::Value::dictionary({{"s", "3"}})},
  };
  for (const Case& c : cases) {
    ComponentAppCellService service;
    service.appInfo = std::make_shared<ABCategoryItem>();
    service.appInfo->address = c.address;
    EXPECT_EQ(service.getEventName(), c.name) << c.address;
    EXPECT_EQ(service.getEventParam(), c.params) << c.address;
  }
}

TEST_F(AppCellServiceTest, AnEventItemRaisesOnlyEventsAComponentLetsOutsideContentRaise) {
  LogCapture log;
  ASSERT_TRUE(
      show({item("Ev", 2, "event://t.pages/open?k=v&flag&x=1=2"), item("Out", 2, "event://uc_on_logout?")}));
  ASSERT_TRUE(tapIcon(0));
  // The tap reaches this journal through the declarations in start(), which bind "t.pages/open" to
  // the component's "heard" handler. outsideEvents() names the same event, and that lets a
  // catalogue item raise it.
  ASSERT_EQ(pages()->params.size(), 1u);
  EXPECT_EQ(pages()->params[0], plat::Value::dictionary({{"k", "v"}}));
  // The page travels as the event's source controller, so a handler knows where to show something.
  EXPECT_EQ(pages()->callers[0]["KEY_CMP_SRC_CONTROLLER"].as<AppListViewController>(), page);
  EXPECT_NE(log.all().find("event t.pages/open from the catalogue"), std::string::npos);
  ASSERT_TRUE(tapIcon(1));
  EXPECT_EQ(pages()->params.size(), 1u);
}

// ---- separate apps

class SeparateAppTest : public AppCellServiceTest {
 protected:
  // Builds a type 4 item with release number 12. "NOTE" is a marker that showApp() swaps for the
  // server's address; the braces after it are left for the app to fill in. An empty verName stands
  // for an item that names no release.
  static std::string separate(const std::string& verName, int force,
                              const std::string& realAddr = "https://dl.example/app.plist") {
    return item("Campus Card", 4, "https://dl.example/fallback",
                R"(, "version": 12, "real_addr": ")" + realAddr +
                    R"(", "plat_cfg": {"packet_name": "com.example.card", "packet_param": "cardapp"},
                    "ver_info": {"ver_name": ")" +
                    verName + R"(", "is_force": )" + std::to_string(force) +
                    R"(, "note_url": "NOTE/v{version}/{platform}/{locale}"})");
  }
  // Read from the cell on each call; null if the first item has another kind of service.
  std::shared_ptr<ThirdPartyAppCellService> service() {
    return std::dynamic_pointer_cast<ThirdPartyAppCellService>(cell(0)->service);
  }
  // The scheme matches packet_param and the application id matches packet_name in separate(). Both
  // have to agree with that item, or the app would not be found installed. Calling it again with
  // another version replaces the old one.
  void install(const std::string& version) {
    plat::Application::shared().setCanOpenScheme("cardapp", true);
    plat::Application::shared().setInstalledApplication("com.example.card", version);
  }
  // The path holds the filled-in note_url: version 12, platform IOS and, through the pattern,
  // whatever locale is in use.
  std::string noteAddress(const std::string& json) {
    server.respond("GET", "/note/v12/IOS/.*", 200, json);
    return server.baseUrl() + "/note";
  }
  void showApp(const std::string& verName, int force,
               const std::string& realAddr = "https://dl.example/app.plist",
               const std::string& noteJSON = R"({"version": 12, "note": "Faster top-ups"})") {
    std::string entry = separate(verName, force, realAddr);
    const std::string base = noteAddress(noteJSON);
    // The search is case-sensitive, so it skips the key "note_url" and finds the marker in its
    // value.
    entry.replace(entry.find("NOTE"), 4, base);
    ASSERT_TRUE(show({entry}));
  }
  // The version is fixed at 2.0, so this fits only items shown with that release name.
  std::string message(const std::string& note) {
    return text("Version") + ":2.0\n\r" + text("NewContent") + ":" + note;
  }
};

TEST_F(SeparateAppTest, NotInstalledOffersTheDownloadWhoseNoteArrivesAndStartsTheInstallWatch) {
  showApp("2.0", 0);
  EXPECT_EQ(service()->appDwonLoadStatus, ThirdPartyAppCellService::kNotInstalled);
  ASSERT_TRUE(tapIcon(0));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, text("Tips"));
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{text("Cancle"), text("Download")}));
  // The note replaces the default text once it has arrived.
  settleUntil([&] { return ui.currentAlert()->message.find("Faster top-ups") != std::string::npos; });
  EXPECT_EQ(ui.currentAlert()->message, message("Faster top-ups"));

  ASSERT_TRUE(ui.pressAlertButton(text("Download")));
  // The status turns to downloading only after the download address has been opened, which happens
  // later than the button press, hence the wait.
  settleUntil([&] { return service()->appDwonLoadStatus == ThirdPartyAppCellService::kDownloading; });
  EXPECT_EQ(plat::Application::shared().openedURLs(),
            (std::vector<std::string>{"https://dl.example/app.plist"}));
  EXPECT_EQ(page->installWatchCount(), 1u);

  ASSERT_TRUE(tapIcon(0));
  EXPECT_EQ(shownNotices(), (std::vector<std::string>{text("Downloading") + "|"}));
  clearNotices();
  // Together with clearNotices() eight seconds have passed with the app still absent, and the
  // watch must neither give up nor report success.
  time.advance(std::chrono::seconds(5));
  EXPECT_EQ(service()->appDwonLoadStatus, ThirdPartyAppCellService::kDownloading);

  install("2.0");
  // The page's watch finds the installed version on its next look.
  ASSERT_TRUE(support::runMainUntilTimersDue(
      [&] { return service()->appDwonLoadStatus == ThirdPartyAppCellService::kCurrent; }));
  settle();
  EXPECT_EQ(service()->appDwonLoadStatus, ThirdPartyAppCellService::kCurrent);
  EXPECT_EQ(shownNotices(), (std::vector<std::string>{"Campus Card" + text("InstallFinish") + "|"}));
  EXPECT_EQ(page->installWatchCount(), 0u);
}

TEST_F(SeparateAppTest, TheInstallWatchEndsWithThePage) {
  showApp("2.0", 0);
  ASSERT_TRUE(tapIcon(0));
  ASSERT_TRUE(ui.pressAlertButton(text("Download")));
  settleUntil([&] { return page->installWatchCount() == 1u; });
  // The page has two owners to let go of: the fixture's own pointer and the navigation stack. The
  // service is held separately so that its status can still be read once the page is gone.
  std::weak_ptr<AppListViewController> weak = page;
  auto watched = service();
  page.reset();
  navigation->popViewController(false);
  settle();
  EXPECT_FALSE(weak.lock());
  install("2.0");
  time.advance(std::chrono::seconds(10));
  settle();
  // The app is installed and ten seconds have passed, yet the status has not moved: no watch
  // outlived the page to look.
  EXPECT_EQ(watched->appDwonLoadStatus, ThirdPartyAppCellService::kDownloading);
}

TEST_F(SeparateAppTest, AnInstalledAppOpensOrOffersItsUpdateAndAForcedOneHasNoGo) {
  signIn(42, "alice", "acc-1");
  install("1.0");
  showApp("2.0", 0);
  // Showing the list does not compare versions: 1.0 is installed against release 2.0 and the
  // status is still kCurrent. The tap makes the comparison and turns it to kDiffers.
  EXPECT_EQ(service()->appDwonLoadStatus, ThirdPartyAppCellService::kCurrent);
  ASSERT_TRUE(tapIcon(0));
  EXPECT_EQ(service()->appDwonLoadStatus, ThirdPartyAppCellService::kDiffers);
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "Campus Card" + text("UpdateAvilable"));
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{text("Cancle"), text("Go"), text("UpdateRightNow")}));
  ASSERT_TRUE(ui.pressAlertButton(text("Go")));
  settle();
  const auto opened = plat::Application::shared().openedURLs();
  ASSERT_EQ(opened.size(), 1u);
  const std::string prefix = std::string("cardapp://") + ThirdPartyAppCellService::kPartnerPath + "?";
  ASSERT_TRUE(opened[0].starts_with(prefix)) << opened[0];
  // The part after "?" is the session as JSON in base64. If decoding fails the text is empty and
  // the field checks below report it.
  const auto session =
      plat::Value::fromJSON(zxu_base64DecodedString(opened[0].substr(prefix.size())).value_or(""));
  EXPECT_EQ(session["funcname"].stringValue(), "com.example.card");
  EXPECT_EQ(session["token"].stringValue(), "acc-1");
  EXPECT_EQ(session["username"].stringValue(), "alice");
  EXPECT_EQ(session["uid"].stringValue(), "42");

  // The installed version is the release: it opens directly.
  install("2.0");
  ASSERT_TRUE(tapIcon(0));
  EXPECT_EQ(service()->appDwonLoadStatus, ThirdPartyAppCellService::kCurrent);
  // One address came from the Go button and one from this tap, which raised no dialog because 2.0
  // equals the release.
  EXPECT_EQ(plat::Application::shared().openedURLs().size(), 2u);
}

TEST_F(SeparateAppTest, AForcedUpdateKeepsItsCancelButtonAndAMissingNoteSaysSo) {
  install("1.0");
  showApp("2.0", 1, "https://dl.example/app.plist", "not json");
  ASSERT_TRUE(tapIcon(0));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "Campus Card" + text("ForceUpdate"));
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{text("Cancle"), text("UpdateRightNow")}));
  // The result of the wait is not asserted here; the comparison after it fails with both texts
  // shown if the fallback note never arrives.
  support::runMainUntil(support::Pump::Settle,
                        [&] { return ui.currentAlert()->message == message(text("VersionResumeFailed")); });
  EXPECT_EQ(ui.currentAlert()->message, message(text("VersionResumeFailed")));
  ASSERT_TRUE(ui.pressAlertButton(text("UpdateRightNow")));
  settleUntil([&] { return !plat::Application::shared().openedURLs().empty(); });
  EXPECT_EQ(plat::Application::shared().openedURLs(),
            (std::vector<std::string>{"https://dl.example/app.plist"}));
  // The old version is still installed: the first look of the watch already ends it.
  EXPECT_EQ(service()->appDwonLoadStatus, ThirdPartyAppCellService::kCurrent);
  EXPECT_EQ(page->installWatchCount(), 0u);
}

TEST_F(SeparateAppTest, AnInstalledAppWithoutAReleaseOpensDirectly) {
  install("1.0");
  // With an empty release name there is nothing to compare 1.0 with, so the tap opens the app
  // without a dialog.
  showApp("", 0);
  ASSERT_TRUE(tapIcon(0));
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(plat::Application::shared().openedURLs().size(), 1u);
}

TEST_F(SeparateAppTest, OnlyHttpsDownloadAddressesOpen) {
  struct Case {
    std::optional<std::string> realAddr;
    std::optional<std::string> address;
    std::optional<std::string> opened;
  };
  // real_addr comes first and address is used only when it is empty. An http real_addr fails
  // outright, even though the second address is https.
  const std::vector<Case> cases = {
      {"https://dl.example/a.plist", "https://dl.example/b", "https://dl.example/a.plist"},
      {"", "https://dl.example/b", "https://dl.example/b"},
      {"http://dl.example/a.plist", "https://dl.example/b", std::nullopt},
      {"itms-services://?action=download-manifest", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Starts each case with an empty record of opened addresses.
    plat::Application::resetShared();
    auto item = std::make_shared<ABCategoryItem>();
    item->realAddr = c.realAddr;
    item->address = c.address;
    item->verInfo = ABVerInfo{};
    // A named release is required for either block to be called; the end of this test covers an
    // item without one.
    item->verInfo->verName = "2.0";
    int begun = 0;
    std::optional<long long> failed;
    AppCellUtil::downloadSeparateApp(
        item, [&] { ++begun; }, [&](const plat::Error& e) { failed = e.code; });
    // Ends on either outcome, so a case that takes the wrong branch fails in the checks below and
    // not by running out of time.
    settleUntil([&] { return begun > 0 || failed; });
    if (c.opened) {
      EXPECT_EQ(begun, 1);
      EXPECT_EQ(plat::Application::shared().openedURLs(), (std::vector<std::string>{*c.opened}));
    } else {
      EXPECT_EQ(failed, AppCellUtil::kOpenFailedCode) << c.realAddr.value_or("");
      EXPECT_TRUE(plat::Application::shared().openedURLs().empty());
    }
  }
  // No release named: neither block.
  auto item = std::make_shared<ABCategoryItem>();
  item->realAddr = "https://dl.example/a.plist";
  bool called = false;
  AppCellUtil::downloadSeparateApp(
      item, [&] { called = true; }, [&](const plat::Error&) { called = true; });
  settle();
  EXPECT_FALSE(called);
}

TEST_F(SeparateAppTest, AnUntrustedCatalogueRaisesNoEventHandsNoSessionOverAndOpensNoDownload) {
  // Over plain http (not even loopback allowed) the catalogue may have been changed on its way.
  PlainLoopbackCredentials refused{false};
  signIn(42);
  // The installed version equals the release, so the tap takes the direct opening path and no
  // update dialog comes in between.
  install("2.0");
  showApp("2.0", 0);
  ASSERT_FALSE(AppBoxEnvironment::isTrustedCatalogue());
  ASSERT_TRUE(tapIcon(0));  // installed and current: would hand the session over
  EXPECT_TRUE(plat::Application::shared().openedURLs().empty());

  std::optional<long long> failed;
  AppCellUtil::downloadSeparateApp(
      cell(0)->appInfo(), [] {}, [&](const plat::Error& e) { failed = e.code; });
  // The item's download address is https and would open otherwise; the failure here comes from the
  // catalogue's origin alone.
  settleUntil([&] { return failed.has_value(); });
  EXPECT_EQ(failed, AppCellUtil::kOpenFailedCode);
  EXPECT_TRUE(plat::Application::shared().openedURLs().empty());

  // The service is driven directly, without a cell. Its event is the one that another test raises
  // successfully from the list, so only the catalogue's origin differs.
  ComponentAppCellService event;
  event.appInfo = std::make_shared<ABCategoryItem>();
  event.appInfo->address = "event://t.pages/open?k=v";
  event.openApp();
  EXPECT_TRUE(pages()->params.empty());
}

}  // namespace
