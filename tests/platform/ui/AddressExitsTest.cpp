// Every way the platform hands an address out of the app (the pasteboard, another app, the
// compose and activity sheets) takes it without what signs someone in, whoever asks.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ShareSheet.h"

namespace {

TEST(AddressExits, EveryExitHandsOnTheAddressWithoutItsCredentials) {
  const std::pair<const char*, const char*> links[] = {
      {"https://h.example/p?access_token=abc&x=1", "https://h.example/p?x=1"},
      {"https://h.example/#/x?token=abc&id=1", "https://h.example/#/x?id=1"},
      {"https://h.example/p#access_token=abc", "https://h.example/p"},
  };
  plat::Pasteboard::reset();
  plat::Application::resetShared();
  plat::ComposeViewController compose(plat::ComposeViewController::kServiceTypeSinaWeibo);
  for (const auto& [link, left] : links) {
    SCOPED_TRACE(link);
    plat::Pasteboard::general().setURL(link);
    EXPECT_EQ(plat::Pasteboard::general().url(), left);
    EXPECT_EQ(plat::Pasteboard::general().string(), left);
    EXPECT_TRUE(plat::Application::shared().openURL(link));
    EXPECT_EQ(plat::Application::shared().openedURLs().back(), left);
    ASSERT_TRUE(compose.addURL(link));
    EXPECT_EQ(compose.urls().back(), left);
    // The sheet's text stays as written; only an address is an address.
    const plat::ActivityViewController sheet({plat::Value("Is this it? token=abc"), plat::Value(link)}, {});
    EXPECT_EQ(sheet.activityItems(),
              (std::vector<plat::Value>{plat::Value("Is this it? token=abc"), plat::Value(left)}));
  }
  // Another app's own address keeps what is not a credential.
  EXPECT_TRUE(plat::Application::shared().openURL("tel:10086"));
  EXPECT_EQ(plat::Application::shared().openedURLs().back(), "tel:10086");
  plat::Pasteboard::reset();
  plat::Application::resetShared();
}

// A session handed to a partner app on purpose leaves whole, whatever its payload reads as: a
// base64 text may hold a credential's word by chance.
TEST(AddressExits, ASessionHandedOverLeavesWhole) {
  plat::Application::resetShared();
  plat::Application::shared().setCanOpenScheme("cardapp", true);
  const std::string handOff = "cardapp://partner?eyJ1aWQiOiI0MiJ9SignKeyQ=";
  EXPECT_TRUE(plat::Application::shared().openURL(handOff));
  EXPECT_EQ(plat::Application::shared().openedURLs().back(), "cardapp://partner");
  EXPECT_TRUE(plat::Application::shared().openURLHandingOverSession(handOff));
  EXPECT_EQ(plat::Application::shared().openedURLs().back(), handOff);
  plat::Application::resetShared();
}

}  // namespace
