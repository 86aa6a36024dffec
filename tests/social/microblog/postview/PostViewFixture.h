#pragma once
// The microblog fixture with a window of a 320-point-wide screen driven by `ui`, a fresh picture
// cache for the grid, and posts built in place.

#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/postview/MicroPrivateClass.h"
#include "social/microblog/postview/MicroblogVoteParts.h"
#include "support/ui/UIDriver.h"
#include "uikit/richtext/QYVDocument.h"

class PostViewTest : public MicroblogCommonTest {
 protected:
  static constexpr double kWidth = 320;

  PostViewTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    auto facts = plat::Device::current();
    facts.screenWidth = kWidth;
    facts.screenHeight = 568;
    plat::Device::set(facts);
    window->setFrame({0, 0, kWidth, 568});
    window->makeKeyAndVisible();
    MicroPrivateClass::reset();
    MicroblogVoteParts::reset();
  }
  ~PostViewTest() override {
    MicroPrivateClass::reset();
    MicroblogVoteParts::reset();
    resetUIState();
  }

  // A server post with the text, the pictures' entry ids ("a,b") and the addition.
  static std::shared_ptr<UIMicroblogInfo> serverPost(const std::string& text, const std::string& images = "",
                                                     const std::string& addition = "") {
    auto post = UIMicroblogInfo::create();
    post->type = 0;
    post->document = std::make_shared<QYVDocument>();
    post->document->childElements = std::vector<QYVElementPtr>();
    if (!text.empty()) post->document->addElement(QYVTextElement::elementWithText(text));
    post->microblog.imageList = images;
    post->microblog.addition = addition;
    return post;
  }

  std::shared_ptr<plat::Window> window;
  UIDriver ui;
};
