/*
 * Runs each test against a private copy of the shipped resources and puts the process-wide state
 * back afterwards. SetUp fixes the device facts, lets ForumCommonTest prepare its sandbox, copies
 * two bundles there, adds a small smiley catalogue and points the main bundle at the result, and
 * then opens the window and its driver. Tests act through `ui` and `keyboard`, while RecordingHost
 * keeps what reached the host in call order. A derived fixture must call EditorTest::SetUp before
 * it uses `window` or `ui`, and EditorTest::TearDown after its own cleanup.
 */
#pragma once
// The forum's writing screens on a 320-point-wide screen of a chosen height (600 unless a test
// says otherwise): the forum client over its loopback service and the fake content service with
// the signed-in user 7 (ForumCommonTest), the shipped forum texts and skin, a smiley catalogue
// whose known tips are "微笑" and "大哭" with the listed emoji "😀", and a key window driven by `ui`.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/Window.h"
#include "social/forum/common/ForumCommonFixture.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/editor/ForumChatInputViewDelegate.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"

// The path is read once, on the first call, and then kept. That call must come before the main
// bundle is redirected, or the sandbox copy would be taken for the shipped folder.
inline const std::string& shippedResources() {
  static const std::string path = plat::Bundle::main().resourcePath();
  return path;
}

// A host that writes down what the panel and the bars tell it.
struct RecordingHost : ForumChatInputViewDelegate {
  void chatInputViewTopChange(double d) override { moves.push_back(d); }
  void chatInputViewSendMsg(const std::string& text) override { sent.push_back(text); }
  // One switch covers every method, so a test can turn off the whole host but not a single call.
  // The recording methods don't look at it; asking first is up to the caller.
  bool answers(Method m) const override {
    return answering;
    (void)m;
  }
  void chatInputViewPickPic() override { events.push_back("pick"); }
  void chatInputViewTakePic() override { events.push_back("take"); }
  void chatInputViewAtFriend() override { events.push_back("at"); }
  void chatInputViewSmiley() override { events.push_back("smiley"); }

  std::vector<double> moves;
  std::vector<std::string> sent;
  std::vector<std::string> events;
  bool answering = true;
};

class EditorTest : public ForumCommonTest {
 protected:
  static constexpr double kWidth = 320;

  // Read during SetUp, so a fixture for another height has to override it; changing a member in
  // the test body would come too late.
  virtual double screenHeight() const { return 600; }

  void SetUp() override {
    (void)shippedResources();
    resetUIState();
    auto facts = plat::Device::current();
    facts.screenWidth = kWidth;
    facts.screenHeight = screenHeight();
    facts.preferredLanguages = {"en"};
    plat::Device::set(facts);
    ForumCommonTest::SetUp();
    // The smiley files are written beside copies, so the shipped folder stays untouched.
    const std::string bundle = sandbox.path("bundle");
    std::filesystem::create_directories(bundle);
    for (const char* name : {"ForumComponentBundle.bundle", "rar.od.irodov.forum_skin.bundle"})
      std::filesystem::copy(std::filesystem::path(shippedResources()) / name,
                            std::filesystem::path(bundle) / name, std::filesystem::copy_options::recursive);
    writeSmileys(bundle);
    plat::Bundle::main().setResourcePath(bundle);
    // Texts cached and singletons made under the previous resource path must go before anything
    // reads from the new one.
    plat::LocalizedStrings::clearCache();
    QYVSmileyManager::resetInstance();
    QYVToastHud::resetInstance();
    window = std::make_shared<plat::Window>();
    window->makeKeyAndVisible();
    ui = std::make_unique<UIDriver>(window);
  }
  void TearDown() override {
    // Pending animations finish and the root controller is let go while the window and driver
    // still exist; the driver was built on the window, so it is dropped first.
    ui->runAnimations();
    window->setRootViewController(nullptr);
    ui->settle();
    ui.reset();
    window.reset();
    QYVSmileyManager::resetInstance();
    QYVToastHud::resetInstance();
    resetUIState();
    plat::Bundle::main().setResourcePath(shippedResources());
    plat::LocalizedStrings::clearCache();
    ForumCommonTest::TearDown();
  }

  // Each tip has the same wording in all its language fields, so a code such as [微笑] doesn't
  // depend on the language chosen.
  static void writeSmileys(const std::string& bundle) {
    const auto tip = [](const char* def) {
      return std::string("<tip><def>") + def + "</def><cn>" + def + "</cn><tw>" + def + "</tw><en>" + def +
             "</en><ID>" + def + "</ID></tip>";
    };
    const std::filesystem::path folder = std::filesystem::path(bundle) / "QYVSmileyBundle.bundle";
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const std::string& text) {
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the catalogue is read.
      std::ofstream(folder / name) << text;
    };
    write("QYV_sys_smiley.xml", R"(<root><group id="sys" ext="png"><smiley id="1" filename="smile">)" +
                                    tip("微笑") + R"(</smiley><smiley id="2" filename="cry">)" + tip("大哭") +
                                    "</smiley></group></root>");
    write("QYV_cos_smiley.xml", "<root/>");
    write("QYV_cat_smiley.xml", "<root/>");
    write(
        "QYV_EmojiList.plist",
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array><string>😀</string></array></plist>)");
  }

  static std::string text(const std::string& key) { return ForumComponentHelper::localizedString(key); }

  // Posts a keyboard frame change from top `from` to top `to` (screen coordinates).
  void keyboard(double from, double to, double height = 216) const {
    // Only posts the notification; a test that needs the resulting movement finished must still
    // run `ui`. On the 600-point screen, keyboard(600, 384) brings a 216-point keyboard fully into
    // view, as 600 - 216 = 384.
    plat::NotificationCenter::defaultCenter()->post(
        plat::kKeyboardWillChangeFrameNotification, {},
        plat::Value::dictionary(
            {{plat::kKeyboardFrameBeginUserInfoKey, plat::toValue(plat::Rect{0, from, kWidth, height})},
             {plat::kKeyboardFrameEndUserInfoKey, plat::toValue(plat::Rect{0, to, kWidth, height})},
             {plat::kKeyboardAnimationDurationUserInfoKey, 0.25},
             {plat::kKeyboardAnimationCurveUserInfoKey, 7}}));
  }

  std::shared_ptr<plat::Window> window;
  std::unique_ptr<UIDriver> ui;
};
