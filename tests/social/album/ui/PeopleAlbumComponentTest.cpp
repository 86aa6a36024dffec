// The album component in a started container: the environment it selects, its page and the
// cache it reports.
#include <gtest/gtest.h>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "platform/webimage/WebImageManager.h"
#include "social/album/ui/AlbumFixture.h"

using plat::Value;

namespace {

// Each test starts the container through the fixture's start(), whose number is the container's
// environment, and then looks at what the component did with it.
class PeopleAlbumComponentTest : public AlbumTest {};

TEST_F(PeopleAlbumComponentTest, AnAlbumEnvironmentMovesTheServiceAddress) {
  start(2);
  EXPECT_EQ(PeopleAlbum_API_HOST(), PeopleAlbumManager::hostOfEnvironment(2));
}

TEST_F(PeopleAlbumComponentTest, OtherEnvironmentsKeepProduction) {
  start(6);
  // Environment 6 selects no album host, so the address stays the one of the fixture's own server.
  EXPECT_EQ(PeopleAlbum_API_HOST(), albums.baseUrl());
}

TEST_F(PeopleAlbumComponentTest, TheDefaultPageIsTheAlbumOfTheGivenUser) {
  start();
  struct Case {
    std::string url;
    // Empty when the address must not lead to an album page at all, which is different from an
    // album with user 0.
    std::optional<std::uint64_t> uid;
    std::optional<std::string> name;
  };
  // The first id is the largest 64-bit unsigned number, which a signed parse could not hold.
  // "12ab" gives 0 and not 12, so an id that is only partly a number is dropped whole, just like a
  // missing one.
  for (const auto& c : {Case{"cmp://rar.od.irodov.album/default?uid=18446744073709551615&username=Li",
                             18446744073709551615ull, "Li"},
                        Case{"cmp://rar.od.irodov.album/default", 0, std::nullopt},
                        Case{"cmp://rar.od.irodov.album/default?uid=12ab", 0, std::nullopt},
                        Case{"cmp://rar.od.irodov.album/other?uid=5", std::nullopt, std::nullopt}}) {
    const auto wrapper = container->getPage(KQPPageUri::pageURIWithURL(c.url));
    const auto album =
        wrapper ? std::dynamic_pointer_cast<PEAPeopleAlbumController>(wrapper->getController()) : nullptr;
    // Page and expected id must be present or absent together, which is what makes *c.uid below
    // valid once the rows without a page have been skipped.
    ASSERT_EQ(album != nullptr, c.uid.has_value()) << c.url;
    if (!album) continue;
    EXPECT_EQ(album->pr_userID(), *c.uid) << c.url;
    EXPECT_EQ(album->pr_userName(), c.name) << c.url;
  }
}

TEST_F(PeopleAlbumComponentTest, GoPagePushesTheAlbumOverTheSourcePage) {
  start();
  const auto source = std::make_shared<plat::ViewController>();
  // The source page has to sit in a navigation stack, since the album is pushed onto that same
  // stack.
  navigation = ui.showInNavigation(source);
  container->goPage(Value::dictionary({{PeopleAlbumComponent::kSourceControllerKey, Value(source)}}),
                    "cmp://rar.od.irodov.album/default?uid=30");
  // The push is animated, so animations and queued work are run before the top page is read.
  ui.runAnimations();
  ui.settle();
  const auto pushed = std::dynamic_pointer_cast<PEAPeopleAlbumController>(navigation->topViewController());
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->pr_userID(), 30u);
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
}

TEST_F(PeopleAlbumComponentTest, TheSettingsPageLearnsThePictureCache) {
  start();
  const Value answer = container->triggerEventSync(Value(), PeopleAlbumComponent::kCacheInfoEvent, Value());
  const Value expected = Value::dictionary(
      {{"cache_info",
        Value::array({Value::dictionary(
            {{"type", 2}, {"paths", Value::array({plat::WebImageManager::diskCacheFolder()})}})})}});
  // Several components may answer; the album's entry is among them.
  bool found = answer == expected;
  for (const auto& each : answer.arrayItems())
    found = found || each == expected;
  EXPECT_TRUE(found) << answer.toJSON();
}

}  // namespace
