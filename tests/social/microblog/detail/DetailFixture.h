/*
 * Puts one test's post pages on a small screen and undoes the process-wide changes afterwards. The
 * constructor fixes device size, window, fonts, component settings and service hosts in turn, and
 * the destructor resets the shared state so the next test starts from defaults. Posts deleted
 * anywhere in the app code arrive through a notification observer and pile up in `deleted`. The
 * protected helpers change settings or fonts later and build models without a server.
 */
#pragma once
// The microblog fixture with a 320-point screen, a key window driven by `ui`, skin fonts of known
// sizes (name 15, second line 12, tabs 14), the post service pointed at a loopback server, and
// posts and comments built in place.

#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/UICommentInfo.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

class DetailTest : public MicroblogCommonTest {
 protected:
  static constexpr double kWidth = 320;

  // The comma expression makes resetUIState() run before the window exists, so the new window is
  // not swept away with old state. `window` is declared before `ui`, so the driver receives a
  // finished window.
  DetailTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    auto facts = plat::Device::current();
    facts.screenWidth = kWidth;
    facts.screenHeight = 568;
    plat::Device::set(facts);
    window->setFrame({0, 0, kWidth, 568});
    window->makeKeyAndVisible();
    setFonts(15, 12);
    MicroBlogComponentSettings::reset();
    setOPTIONRIGH(1);
    MicroblogServiceHosts hosts;
    // All seven hosts get the same local address, so no choice of environment can send a request
    // out of the process.
    hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
        hosts.production = server.baseUrl() + "/";
    MicroblogServiceManager::setServiceHosts(hosts);
    token = plat::NotificationCenter::defaultCenter()->addObserver(
        mb_notification::kDeleteMicroBlog, [this](const plat::Notification& n) {
          // A notification without the expected object still adds an empty string, so the size of
          // `deleted` counts announcements.
          const auto change = n.object.as<MicroblogNotificationObject>();
          deleted.push_back(change ? change->microblogID : "");
        });
  }
  ~DetailTest() override {
    // The observer's lambda holds `this`, so it must go before `deleted` is destroyed.
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
    MicroblogServiceManager::resetShared();
    MicroBlogComponentSettings::reset();
    setFONT_LEVEL_INDEX(0);
    setOPTIONRIGH(0);
    resetUIState();
  }

  // Name ("character_4") and second-line ("character_6") sizes; the tabs' fonts are 14.
  void setFonts(int name, int second) {
    std::string fonts;
    const auto entry = [&](const char* key, int size) {
      fonts += std::string("<key>") + key + "</key><integer>" + std::to_string(size) + "</integer>";
    };
    // The whole plist is rewritten on each call, so the fixed entries are repeated here; leaving
    // them out would drop those sizes when a test changes the other two.
    entry("character_4", name);
    entry("character_6", second);
    entry("character_5", 14);
    entry("character_13", 14);
    entry("character_3", 15);
    f.write("rar.od.irodov.weibo_skin.bundle/font.plist", plist("<dict>" + fonts + "</dict>"));
  }
  template <class Change>
  void settings(Change change) {
    // Works on a copy of the current values and stores it whole, so settings the callback leaves
    // alone keep their value.
    auto values = MicroBlogComponentSettings::current();
    change(values);
    MicroBlogComponentSettings::set(values);
  }

  static std::shared_ptr<QYVDocument> document(const std::string& text) {
    auto doc = std::make_shared<QYVDocument>();
    doc->childElements = std::vector<QYVElementPtr>();
    // An empty text gives a document with an empty element list, not one holding an empty text
    // element.
    if (!text.empty()) doc->addElement(QYVTextElement::elementWithText(text));
    return doc;
  }
  static std::shared_ptr<UIMicroblogInfo> post(const std::string& id, std::uint64_t author,
                                               std::int64_t type = 0) {
    auto p = UIMicroblogInfo::create();
    p->type = type;
    p->microblog.microBlogID = id;
    p->microblog.userID = author;
    p->microblog.source = "iPhone";
    p->document = document("post " + id);
    return p;
  }
  static std::shared_ptr<UICommentInfo> comment(std::uint64_t author, const std::string& text) {
    CmtIrtComment record;
    record.userID = author;
    auto c = UICommentInfo::initWithCommentInfo(record);
    c->document = document(text);
    return c;
  }
  // The text of the last toast shown in the view.
  static std::string toast(const plat::ViewPtr& view) {
    const auto huds = plat::ProgressHUD::allHUDsForView(view);
    if (huds.empty()) return "";
    const auto& hud = huds.back();
    // The details text wins over the label when both are set.
    return hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText();
  }

  // Declared first, so it is already listening when the constructor body asks for its address, and
  // it is destroyed after the window and the driver.
  LoopbackHttpServer server;
  std::shared_ptr<plat::Window> window;
  UIDriver ui;
  std::vector<std::string> deleted;
  plat::NotificationCenter::Token token{};
};
