#pragma once
// The composer's input pieces over the microblog's shared fixture: a key window driven like a
// person would, texts that show their keys, and a host page.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "support/ReadingTimeSteps.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"

class ComposeInputTest : public MicroblogCommonTest {
 protected:
  ComposeInputTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    QYVToastHud::resetInstance();
    // The skin pictures whose sizes the screens lay out by.
    for (const char* name :
         {"social_weibo_icon_advertisement_close_normal.png", "social_publish_button_voice_normal.png",
          "social_publish_button_voice_pressed.png", "social_publish_button_play_normal.png"})
      writeSkinImage(name, name == std::string("social_weibo_icon_advertisement_close_normal.png") ? 20 : 80);
  }
  ~ComposeInputTest() override {
    window->setRootViewController(nullptr);
    plat::RunLoop::runUntilIdle();
    resetUIState();
  }

  // The details text of the text HUD in a view ("" when none).
  static std::string hudText(const plat::ViewPtr& view) {
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      if (!hud->detailsLabelText().empty()) return hud->detailsLabelText();
    return "";
  }
  // Lets a text HUD hide itself, as a person waits for it to go.
  // Past the longest notice, however long its text.
  void waitForHUD() {
    time.advance(support::seconds(support::kPastAnyNotice));
    ui.settle();
    ui.runAnimations();
  }
  // A square picture of `side` points in the microblog skin.
  void writeSkinImage(const std::string& name, int side) {
    const plat::Data png =
        plat::Image::fromPixels(side, side, plat::Data(static_cast<std::size_t>(side * side * 4), 200))
            .encodePNG();
    f.write("rar.od.irodov.weibo_skin.bundle/" + name, std::string(png.begin(), png.end()));
  }
  // Posts a keyboard frame change as the system would.
  static void postKeyboardChange(plat::Rect begin, plat::Rect end) {
    plat::Value info = plat::Value::dictionary();
    info.set(plat::kKeyboardFrameBeginUserInfoKey, plat::toValue(begin));
    info.set(plat::kKeyboardFrameEndUserInfoKey, plat::toValue(end));
    info.set(plat::kKeyboardAnimationDurationUserInfoKey, plat::Value(0.25));
    info.set(plat::kKeyboardAnimationCurveUserInfoKey, plat::Value(7));
    plat::NotificationCenter::defaultCenter()->post(plat::kKeyboardWillChangeFrameNotification, {}, info);
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
};
