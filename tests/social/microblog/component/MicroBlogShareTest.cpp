// The web page menu's share item against loopback servers (the page's icon host, the upload
// sessions and the content service), and the microblog font step following the IM font size.

#include "platform/files/UserDefaults.h"
#include "platform/image/Image.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/component/MicroBlogComponentFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using plat::Value;

// Encodes a real 3 by 2 picture, so the client has something it can decode. The pixel buffer is
// width times height times four bytes, here 3 * 2 * 4 = 24. The string is built from a byte range,
// which keeps the zero bytes a PNG contains.
std::string pngBytes() {
  const auto image = plat::Image::fromPixels(3, 2, plat::Data(3 * 2 * 4, 0x80));
  const plat::Data bytes = image.encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// The constructor sets up the icon routes before a test starts anything, so a test only picks
// which address to share. The usual order in a test is start(), signIn(), share() and then
// composer(), which waits for the result.
class MicroBlogShareTest : public MicroBlogComponentTest {
 protected:
  MicroBlogShareTest() {
    icons.respond("GET", "/missing.png", 404, "gone");
    icons.get("/icon.png", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "image/png";
      response.body = pngBytes();
    });
    icons.get("/huge.png", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "image/png";
      // The file still begins with a valid PNG, and 2,097,152 zero bytes follow it. What sets it
      // apart from /icon.png is therefore its size and not a broken picture.
      response.body = pngBytes() + std::string(2 * 1024 * 1024, '\0');
    });
  }

  // The share item's event as the web page raises it, with the icon addresses as the keys of
  // "key_current_favicon".
  void share(const std::string& pageAddress, const std::vector<std::string>& iconAddresses) {
    Value favicon = Value::dictionary();
    for (const auto& address : iconAddresses)
      favicon.set(address, Value::dictionary());
    // The call returns before the icon is fetched, so a null answer says nothing about the
    // outcome. Tests learn that from composer() or from the servers' request logs.
    const Value answer = container->triggerEventSync(source.caller(), "share_weibo_event",
                                                     Value::dictionary({{"key_current_title", "News"},
                                                                        {"key_current_url", pageAddress},
                                                                        {"key_current_favicon", favicon}}));
    EXPECT_TRUE(answer.isNull()) << "the handler answers nothing at once";
  }
  std::shared_ptr<WeiboScreenDouble> composer() {
    // Two controllers means the source page plus the pushed composer. EXPECT is used because a
    // gtest ASSERT cannot stand in a function that returns a value, so callers check the pointer
    // themselves.
    EXPECT_TRUE(support::runMainUntil([&] { return source.navigation->viewControllers().size() == 2; }));
    return source.top();
  }
  std::vector<LoopbackHttpRequest> uploads() const { return cs.requests("POST", "/v0.1/upload"); }

  LoopbackHttpServer icons;
  Source source;
};

TEST_F(MicroBlogShareTest, APageThatIsNotOnTheWebOpensNothingAndFetchesNothing) {
  start();
  signIn(7);
  // Both calls carry an icon that would download, so the zero counts below come from the page
  // address alone: one has another scheme, the other is empty.
  share("ftp://files.example/a", {icons.baseUrl() + "/icon.png"});
  share("", {icons.baseUrl() + "/icon.png"});
  // Queued work gets its chance to run first; otherwise the checks for nothing happening would
  // pass too early.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(source.navigation->viewControllers().size(), 1u);
  EXPECT_EQ(icons.requestCount(), 0u);
  EXPECT_EQ(sessions->requests(), 0u);
}

TEST_F(MicroBlogShareTest, AnIconThatFailsToDownloadOpensTheComposerWithoutAnImage) {
  start();
  signIn(7);
  share("https://news.example/story", {icons.baseUrl() + "/missing.png"});
  const auto screen = composer();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->className(), MicroBlogComponent::kShareEditScreen);
  // The whole dictionary is compared, so an added or dropped argument fails the test. Without a
  // picture imageId is present as an empty string.
  EXPECT_EQ(screen->arguments, Value::dictionary({{"source", ""},
                                                  {"title", "News"},
                                                  {"imageId", ""},
                                                  {"webUrl", "https://news.example/story"},
                                                  {"cmpUrl", ""}}));
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  EXPECT_EQ(icons.requestCount(), 1u);
  EXPECT_EQ(sessions->requests(), 0u) << "no picture, no upload session";
}

TEST_F(MicroBlogShareTest, AWorkingIconIsUploadedAsPngWithoutOrganisationAndItsIdPassedOn) {
  start();
  signIn(7);
  // The session answer for user 7 has to be queued before the share, because the upload starts
  // from the event.
  sessions->queue(7, "s-7", "/mb/7");
  // The last key of the icon list, lowercased, is the icon's address.
  share("https://news.example/story", {"HTTP://first.example/a.png", icons.baseUrl() + "/ICON.png"});
  const auto screen = composer();
  ASSERT_TRUE(screen);
  ASSERT_EQ(uploads().size(), 1u);
  const auto stored = cs.files();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored[0].name.ends_with(".png")) << stored[0].name;
  EXPECT_EQ(screen->arguments["imageId"].stringValue(), stored[0].dentryId);
  // Two empty ids would also compare equal above, and an empty id is what a share without a
  // picture passes on.
  EXPECT_FALSE(stored[0].dentryId.empty());
  EXPECT_EQ(sessions->scopes, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{0, 0}}));
  // The page's icon host gets nothing of the user's.
  ASSERT_EQ(icons.requests().size(), 1u);
  // The address was given as /ICON.png, so this path shows the lowercasing took place before the
  // request.
  EXPECT_EQ(icons.requests()[0].path, "/icon.png");
  EXPECT_FALSE(icons.requests()[0].hasHeader("Authorization"));
  EXPECT_FALSE(icons.requests()[0].hasHeader("vorg"));
}

TEST_F(MicroBlogShareTest, AnIconAboveTheSizeCapIsNotDecodedNorUploaded) {
  start();
  signIn(7);
  // With a session ready, the absence of an upload cannot be put down to a session that was
  // refused.
  sessions->queue(7, "s-7", "/mb/7");
  share("https://news.example/story", {icons.baseUrl() + "/huge.png"});
  const auto screen = composer();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->arguments["imageId"].stringValue(), "");
  EXPECT_TRUE(uploads().empty());
}

TEST_F(MicroBlogShareTest, TheIMFontSizeBecomesTheMicroblogFontStepOnTheMainQueue) {
  start();
  EXPECT_EQ(FONT_LEVEL_INDEX(), 0);
  // The value is stored before the notification is posted, since the post carries no size itself.
  // A stored size of 3 gives step 2.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(Value(3), "IM_FONT_SIZE_KEY"));
  plat::NotificationCenter::defaultCenter()->post("IM_FONT_SIZE_NOTIFICATION");
  ASSERT_TRUE(support::runMainUntil([] { return FONT_LEVEL_INDEX() == 2; }));
  EXPECT_EQ(MicroBlogComponentHelper::getFontIndex(), 2);

  // The stored step is the one a later start takes.
  setFONT_LEVEL_INDEX(0);
  // The live step was just put back to 0, so the 2 read afterwards must come from what was stored.
  weibo->setFontIndex();
  EXPECT_EQ(FONT_LEVEL_INDEX(), 2);
}

}  // namespace
