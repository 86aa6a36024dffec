/*
 * Exercises the web component from address to page: it cleans addresses, builds controllers with
 * their decorators, registers menu items and script modules, runs the menu actions and forwards
 * app events. The fixture puts its own protocol manager on the shared KQPWendel and initialises a
 * component; its destructor restores the former manager and clears shared registrations. Tests
 * call the component directly, or go through `goPage` to see where a page is shown. Registrations
 * have to come before the page that should carry them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "container/KQPHtmlPageManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUBundlePaths.h"
#include "platform/app/Application.h"
#include "platform/files/Bundle.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "web/component/KQPPureWebViewController.h"
#include "web/component/KQPWebComponent.h"
#include "web/component/KQPWebComponentUtils.h"
#include "web/decorators/KQPNavigationBarDecorator.h"
#include "web/decorators/KQPWebViewContentDecorator.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPWebTrust.h"
#include "web/kit/KQPWebViewContainer.h"

namespace {

using Strings = std::vector<std::string>;

class WebComponentTest : public ScreenTest {
 protected:
  WebComponentTest() {
    // Kept before the replacement below, since the instance is shared and the destructor has to
    // put this manager back.
    previous_ = KQPWendel::instance()->protocolManager();
    auto manager = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    manager->addProtocol(std::make_shared<KQPHtmlPageManager>(), "html");
    KQPWendel::instance()->setProtocolManager(manager);
    component->setId(KQPWebComponentID);
    component->afterInit();
  }
  // Undoes what a test may have left in shared state: the page event list, the protocol manager,
  // the page manager agent, the injection bridges and the event centres.
  ~WebComponentTest() override {
    KQPWebComponent::setPageEvents(std::nullopt);
    KQPWendel::instance()->setProtocolManager(previous_);
    KQPHtmlPageManagerAgent::resetSharedAgent();
    KQPWebViewContainer::resetInjectionBridges();
    KQPJsEventCenterManager::sharedManager().reset();
  }
  // Null means either that the component built no page for the address or that the page's
  // controller is of another type.
  std::shared_ptr<KQPPureWebViewController> page(const std::string& url) {
    auto wrapper = component->getPage(KQPPageUri::pageURIWithURL(url));
    return wrapper ? std::dynamic_pointer_cast<KQPPureWebViewController>(wrapper->getController()) : nullptr;
  }
  // Walks the chain from the controller's own decorator, which must be the content decorator, to
  // the one before it. Null when either has another type, so asserting on the result also checks
  // the order of the chain.
  static std::shared_ptr<KQPNavigationBarDecorator> barOf(
      const std::shared_ptr<KQPPureWebViewController>& c) {
    auto content = std::dynamic_pointer_cast<KQPWebViewContentDecorator>(c->decoratorController());
    return content ? std::dynamic_pointer_cast<KQPNavigationBarDecorator>(content->previousDecorator())
                   : nullptr;
  }
  void registerMenu(plat::Value param) { component->receive_event_regist_menuitem(plat::Value(), param); }

  // Declared before the component, so the sandbox exists when the component is built and outlives
  // it.
  TempSandbox sandbox;
  std::shared_ptr<KQPWebComponent> component = std::make_shared<KQPWebComponent>();

 private:
  std::shared_ptr<KQPProtocolManager> previous_;
};

TEST_F(WebComponentTest, AddressesAreCleanedOfTheirPageParameters) {
  const std::string bundle = KQPWebComponentUtils::getMainBundlePath();
  const std::string documents = KQPWebComponentUtils::getDownloadPath();
  // Only parameters whose names start with "_oqx_" are dropped, and the separators are repaired:
  // "?_oqx_left_button=none&b=2#top" becomes "?b=2#top". "x_oqxy", "_oqx" and a path containing
  // "_oqxdir" do not match. The hosts "bundle" and "local" are mapped to folders on disk; a ".."
  // that climbs out of the folder, or a blank address, gives no result.
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"https://a.example/p?a=1&_oqx_menu_ids=none", "https://a.example/p?a=1"},
           {"https://a.example/p?_oqx_menu_ids=none", "https://a.example/p"},
           {"https://a.example/p?_oqx_left_button=none&b=2#top", "https://a.example/p?b=2#top"},
           {"https://a.example/p?x_oqxy=1&_oqx=2", "https://a.example/p?x_oqxy=1&_oqx=2"},
           {"https://a.example/_oqxdir/p", "https://a.example/_oqxdir/p"},
           {"http://bundle/web/index.html", bundle + "/web/index.html"},
           {"http://local/page.html?_oqx_webview_title=T", documents + "/page.html"},
           {"http://local/../secrets.txt", std::nullopt},
           {"http://bundle/web/../../etc/passwd", std::nullopt},
           {"  ", std::nullopt}}) {
    EXPECT_EQ(KQPWebComponentUtils::getWebURL(in), out) << in;
  }
}

TEST_F(WebComponentTest, LocalAddressesThroughLinksOutOfTheFolderAreRefused) {
  const std::string documents = KQPWebComponentUtils::getDownloadPath();
  std::filesystem::create_directories(sandbox.path("beside"));
  // The temporary stream closes at the end of the statement, so the file is complete before a link
  // points to it.
  std::ofstream(sandbox.path("beside/secret.txt")) << "secret";
  // One link to a folder and one straight to a file, because both can lead outside while the
  // address text itself looks harmless.
  std::filesystem::create_directory_symlink(sandbox.path("beside"), documents + "/link");
  std::filesystem::create_symlink(sandbox.path("beside/secret.txt"), documents + "/secret.lnk");
  std::filesystem::create_directories(documents + "/pages");
  // Links are resolved even when the final file is missing, as "not-there.txt" shows, and a query
  // or fragment does not hide the path from the check. A missing file inside the folder is still
  // accepted. The result keeps the path as written: "pages/x/../new.html" is judged to be inside
  // but is not shortened.
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"http://local/link/secret.txt", std::nullopt},
           {"http://local/link/not-there.txt?a=1", std::nullopt},
           {"http://local/secret.lnk#top", std::nullopt},
           {"http://local/pages/../link/secret.txt", std::nullopt},
           {"http://local/pages/new.html?a=1", documents + "/pages/new.html?a=1"},
           {"http://local/pages/x/../new.html", documents + "/pages/x/../new.html"}}) {
    EXPECT_EQ(KQPWebComponentUtils::getWebURL(in), out) << in;
  }
}

TEST_F(WebComponentTest, PageParametersDressThePage) {
  component->applyDefaultMenuItems();
  auto x = std::make_shared<KQPMenuItem>();
  // Registered before the first page is built, so it joins the three default entries and makes the
  // four counted below.
  registerMenu(plat::Value::dictionary({{"key_menu_id", "x.fav"}, {"key_menu_name", "Fav"}}));

  // Both spellings of the button parameter are present. Only the prefixed ones are removed from
  // the address; the bare "left_button=back" stays in it as the page's own parameter.
  auto plain = page("https://a.example/p?left_button=back&_oqx_left_button=none&_oqx_webview_title=Hello");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->url(), "https://a.example/p?left_button=back");
  EXPECT_EQ(plain->initialTitle(), "Hello");
  const auto bar = barOf(plain);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->backButtonMode(), 0);  // the "_oqx_" form wins
  EXPECT_TRUE(bar->showActionButton());
  EXPECT_TRUE(bar->menuIds().empty());  // every entry
  EXPECT_EQ(plain->menuItems().size(), 4u);

  struct Case {
    std::string query;
    long mode;
    bool action;
    Strings menuIds;
  };
  // Without a button parameter the mode is 2. The older style "menuItem:copyUrl" is turned into
  // "oqx.copyUrl", the prefixed "none" beats the bare "all" and takes the action button away, and
  // "all" is spelled out as the registered ids, including the "x.fav" added above.
  for (const auto& c : std::vector<Case>{
           {"left_button=back", 1, true, {}},
           {"menu_ids=menuItem:copyUrl,oqx.refresh", 2, true, {"oqx.copyUrl", "oqx.refresh"}},
           {"_oqx_menu_ids=none&menu_ids=all", 2, false, {}},
           {"menu_ids=all", 2, true, {"oqx.copyUrl", "oqx.openWithBrowser", "oqx.refresh", "x.fav"}},
       }) {
    SCOPED_TRACE(c.query);
    // Only the bar decorator is kept; the shared pointer holds it even if the page's controller is
    // released at the end of this statement.
    auto b = barOf(page("https://a.example/p?" + c.query));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->backButtonMode(), c.mode);
    EXPECT_EQ(b->showActionButton(), c.action);
    EXPECT_EQ(b->menuIds(), c.menuIds);
  }

  // The component's own page address loads "wantLoadURL"; without it there is no page.
  auto own = page(std::string(KQPWebComponentWebPageURI) + "?wantLoadURL=https%3A%2F%2Fa.example%2Fq");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->url(), "https://a.example/q");
  EXPECT_EQ(page(KQPWebComponentWebPageURI), nullptr);
  // A local address that leaves its folder has no cleaned form, so no controller is built for it.
  EXPECT_EQ(page("http://local/../x"), nullptr);

  // Registrations made later reach only pages built later.
  registerMenu(plat::Value::dictionary({{"key_menu_id", "y.late"}, {"key_menu_title", "Late"}}));
  EXPECT_EQ(plain->menuItems().count("y.late"), 0u);
  EXPECT_EQ(page("https://a.example/p")->menuItems().count("y.late"), 1u);
}

TEST_F(WebComponentTest, OpeningAPagePushesOrPresentsFromTheSource) {
  LoopbackHttpServer server;  // the pages shown load from here
  // One pattern answers the addresses used below, "/p" and "/m" among them, with the same page.
  server.get("/.*", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    response.contentType = "text/html";
    response.body = "<title>Served</title><p>page</p>";
  });
  auto source = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(source);
  ui.settle();
  // The source sits in a navigation controller, so the page is pushed on that stack, which grows
  // from one to two.
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", source}}),
                                server.baseUrl() + "/p?_oqx_webview_title=Pushed");
  ui.runAnimations();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  auto pushed = std::dynamic_pointer_cast<KQPPureWebViewController>(navigation->topViewController());
  ASSERT_TRUE(pushed);
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
  EXPECT_EQ(pushed->initialTitle(), "Pushed");

  // No source: the page is built but nothing shows it.
  KQPWendel::instance()->goPage(plat::Value::dictionary(), server.baseUrl() + "/none");
  EXPECT_EQ(navigation->viewControllers().size(), 2u);

  // This source has no navigation controller, so the page has to be presented on it instead.
  auto lone = std::make_shared<plat::ViewController>();
  window->setRootViewController(lone);
  ui.settle();
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", lone}}),
                                server.baseUrl() + "/m");
  ui.runAnimations();
  auto presented = std::dynamic_pointer_cast<KQPPureWebViewController>(lone->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_EQ(presented->webView()->request().url, server.baseUrl() + "/m");
  // Waits for both pages, not just the presented one: `pushed` is still held here and loads from
  // the same local server, which goes away when the test returns.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    plat::RunLoop::runUntilIdle();
    return !presented->webView()->isLoading() && !pushed->webView()->isLoading();
  }));
  EXPECT_EQ(presented->currentWebpageTitle(), "Served");
}

TEST_F(WebComponentTest, MenuRegistrationsNeedAnIdentityAndATitleOrIcon) {
  // This call and the next two leave nothing behind: no data, no id, and an id with neither title
  // nor icon. Six registrations therefore end as three items.
  registerMenu(plat::Value());
  registerMenu(plat::Value::dictionary({{"key_menu_name", "No id"}}));
  registerMenu(plat::Value::dictionary({{"key_menu_id", "no.title"}}));
  registerMenu(plat::Value::dictionary({{"key_menu_id", "a"},
                                        {"key_menu_name", "Name"},
                                        {"key_menu_title", "Title"},
                                        {"key_menu_type", "share"},
                                        {"key_menu_click_event_name", "a.click"}}));
  // The presence of an icon value is enough to register the entry, even though it is not an image;
  // the item then has an empty title and an icon without a name.
  registerMenu(plat::Value::dictionary({{"key_menu_id", "b"}, {"key_menu_icon", "not an image"}}));
  registerMenu(plat::Value::dictionary(
      {{"key_menu_id", "c"},
       {"key_menu_icon", plat::ImageObject::value(plat::Image::named("star"))},
       {"key_menu_handler",
        plat::Value(std::make_shared<KQPMenuItemHandlerBlock>([](const std::string&) { return true; }))}}));
  const auto items = component->manager()->allMenuItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items.at("a")->title, "Name");  // the name before the title
  // The type "share" is stored as category 1.
  EXPECT_EQ(items.at("a")->category, 1);
  EXPECT_EQ(items.at("a")->clickEventName, "a.click");
  EXPECT_EQ(items.at("b")->title, "");
  EXPECT_TRUE(items.at("b")->icon.name().empty());
  EXPECT_EQ(items.at("c")->icon.name(), "star");
  ASSERT_TRUE(items.at("c")->handler);
  EXPECT_TRUE(items.at("c")->handler("https://a.example/"));

  // A module registered twice keeps the second object.
  auto first = std::make_shared<plat::Object>();
  auto second = std::make_shared<plat::Object>();
  component->receive_event_regist_jsbridge(
      {}, plat::Value::dictionary({{"key_js_name", "M"}, {"key_js_object", first}}));
  component->receive_event_regist_jsbridge(
      {}, plat::Value::dictionary({{"key_js_name", "M"}, {"key_js_object", second}}));
  // Without an object the registration is ignored, so "N" does not appear and one module remains.
  component->receive_event_regist_jsbridge({}, plat::Value::dictionary({{"key_js_name", "N"}}));
  const auto modules = component->manager()->allJsBridges();
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules.at("M"), second);
}

TEST_F(WebComponentTest, DefaultMenuActionsAnswerWhetherTheyDidSomething) {
  component->applyDefaultMenuItems();
  const auto items = component->manager()->allMenuItems();
  EXPECT_EQ(items.size(), 3u);  // no entry offers the font size
  EXPECT_EQ(items.count("oqx.setFont"), 0u);
  EXPECT_EQ(items.at("oqx.copyUrl")->clickEventName, "oqx.copyUrl");

  const auto url = plat::Value::dictionary({{"key_current_url", "https://a.example/p"}});
  // The action reports success through "result" in the returned dictionary; the pasteboard is read
  // as well to prove that the copy took place.
  EXPECT_TRUE(component->receive_copy_link_event({}, url)["result"].boolValue());
  EXPECT_EQ(plat::Pasteboard::general().url(), "https://a.example/p");
  // A copied link and one opened in the browser leave what signs the page in behind, in the
  // query and in the fragment.
  for (const auto& [signed_, left] : std::vector<std::pair<std::string, std::string>>{
           {"https://a.example/p?access_token=t&x=1", "https://a.example/p?x=1"},
           {"https://a.example/#/x?token=abc&id=1", "https://a.example/#/x?id=1"},
           {"https://a.example/p#access_token=abc", "https://a.example/p"},
       }) {
    SCOPED_TRACE(signed_);
    const auto signedURL = plat::Value::dictionary({{"key_current_url", signed_}});
    EXPECT_TRUE(component->receive_copy_link_event({}, signedURL)["result"].boolValue());
    EXPECT_EQ(plat::Pasteboard::general().url(), left);
    EXPECT_TRUE(component->receive_open_with_safari_event({}, signedURL)["result"].boolValue());
    EXPECT_EQ(plat::Application::shared().openedURLs().back(), left);
  }
  // Text that does not form a usable address is answered with false.
  EXPECT_FALSE(
      component->receive_copy_link_event({}, plat::Value::dictionary({{"key_current_url", "::"}}))["result"]
          .boolValue());
  EXPECT_TRUE(component->receive_open_with_safari_event({}, url)["result"].boolValue());
  EXPECT_EQ(plat::Application::shared().openedURLs().back(), "https://a.example/p");
  // The font event still answers true, although no default menu entry leads to it.
  EXPECT_TRUE(component->receive_open_set_font_event({}, {})["result"].boolValue());
  // Reloading needs the page's controller in the source dictionary; an empty one gives false.
  EXPECT_FALSE(component->receive_reload_event(plat::Value::dictionary(), {})["result"].boolValue());
  // With the page's controller the page loads again.
  std::filesystem::create_directories(KQPWebComponentUtils::getDownloadPath());
  std::ofstream(KQPWebComponentUtils::getDownloadPath() + "/saved.html") << "<p>saved</p>";
  auto controller = page("http://local/saved.html");
  ui.show(controller);
  // The first load must be over; otherwise the later check that the view is loading could not tell
  // the reload from the opening.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    plat::RunLoop::runUntilIdle();
    return !controller->webView()->isLoading();
  }));
  EXPECT_EQ(controller->webView()->request().url,
            "file://" + KQPWebComponentUtils::getDownloadPath() + "/saved.html");
  EXPECT_TRUE(component
                  ->receive_reload_event(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", controller}}),
                                         {})["result"]
                  .boolValue());
  EXPECT_TRUE(controller->webView()->isLoading());
  // Lets the load just started run on while the controller is still alive.
  plat::RunLoop::runUntilIdle();
}

// Records the scripts a page's event centre evaluates.
class RecordingPage : public KQPWebViewProtocol {
 public:
  void setDelegateViews(std::weak_ptr<plat::WebViewDelegate>) override {}
  void loadRequestFromString(const std::string&) override {}
  // The completion callback is never called, so the record holds scripts only and a caller waiting
  // for a result hears nothing.
  void evaluateJavaScript(const std::string& script,
                          std::function<void(const std::string&, const plat::Error&)>) override {
    scripts.push_back(script);
  }
  // Both ways of evaluating write to the same list, so the test sees a script whichever one the
  // event centre takes.
  std::string evaluateScript(const std::string& script) override {
    scripts.push_back(script);
    return "";
  }
  void registerContext(const std::shared_ptr<plat::Object>&, const std::string&) override {}
  std::shared_ptr<plat::ScriptContext> currentJSContent() override { return nullptr; }
  // The host of this address is the one the event test puts on the trusted list.
  std::string getCachedUrl() override { return url; }
  std::shared_ptr<plat::View> view() override { return nullptr; }
  Strings scripts;
  std::string url = "https://trusted.example/";
};

TEST_F(WebComponentTest, PagesHearOnlyTheAppEventsNamedForThem) {
  KQPWebTrust::setTrustedHosts(Strings{"trusted.example"});
  auto page = std::make_shared<RecordingPage>();
  auto centre = KQPJsEventCenter::jsEventCenterWithWebview(page);
  // "==param==" marks where the event's data goes as JSON: {"n": 1} turns the listener into
  // onNews({"n":1}).
  centre->registerListener("news.updated", "onNews(==param==)");
  centre->registerListener("uc_on_logout", "onLogout(==param==)");
  KQPJsEventCenterManager::sharedManager().registerEventCenter(centre);
  // Both events have a listener, but only this one is on the list, so a missing logout script can
  // be put down to the list.
  KQPWebComponent::setPageEvents(Strings{"news.updated"});
  component->triggerEvent({}, "news.updated", plat::Value::dictionary({{"n", 1}}));
  // The unlisted event is sent by the asynchronous and the synchronous route, so that neither gets
  // round the list; the synchronous one answers null.
  component->triggerEventAsync({}, "uc_on_logout", plat::Value::dictionary({{"uid", 7}}));
  EXPECT_TRUE(component->triggerEventSync({}, "uc_on_logout", {}).isNull());
  // Drains the run loop before checking, so that a late asynchronous delivery would show up in the
  // list.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(page->scripts, (Strings{R"(onNews({"n":1}))"}));
  // Restored here because the fixture's destructor does not reset the trusted hosts. The checks
  // above use EXPECT, which does not return early, so a failed one still reaches this line.
  KQPWebTrust::setTrustedHosts(std::nullopt);
}

}  // namespace
