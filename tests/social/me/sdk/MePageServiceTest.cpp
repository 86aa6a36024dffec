// The my-page service: base addresses per environment, pages and headers through the cache and
// straight from the server, and the per-item message.

#include "social/me/sdk/MeSdkFixture.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// "addition" is JSON inside a JSON text, so its inner quotes stay escaped. The name is "mypage"
// whatever address serves the body, which the direct page test relies on.
constexpr const char* kPage = R"({"name": "mypage", "title": "Me", "locale": "en",
    "categories": [{"category_name": "Tools", "items": [
      {"id": "i1", "name": "Album", "address": "cmp://rar.od.irodov.album/default", "icon": "d1",
       "addition": "{\"msg_url\": \"https://x/count\"}", "type": 1, "version": 3, "jump": 2,
       "remark": "new"}]}]})";

// Five numbers have hosts of their own; 0, 6, 7, 8 and 9 stand for those that fall back to
// production.
TEST(MeEnvironmentTest, EveryNumberSelectsItsHostOrProductionAndResetsTheHeaderAddress) {
  struct Case {
    std::int64_t number;
    const char* host;
  };
  for (const Case& c : {Case{1, "https://mypage.dev.vqj.jw"}, Case{2, "https://mypage.debug.vqj.jw"},
                        Case{5, "https://mypage.beta.vqj.jw"}, Case{10, "https://mypage.aws.vqj.jw"},
                        Case{16, "https://mypage.party.vqj.jw"}, Case{0, "https://mypage.vqj.jw"},
                        Case{6, "https://mypage.vqj.jw"}, Case{7, "https://mypage.vqj.jw"},
                        Case{8, "https://mypage.vqj.jw"}, Case{9, "https://mypage.vqj.jw"}}) {
    // A header address is set before each change so that the reset shows. Without it the check
    // below would pass even if the old address were kept.
    MeServiceManager::changePageHeaderURL("https://headers.example/h/");
    MeServiceManager::changeEnvironment(c.number);
    EXPECT_EQ(MeServiceManager::meApiHost(), std::string(c.host) + "/v0.1/") << c.number;
    // Choosing an environment drops a header address set before.
    EXPECT_EQ(MeServiceManager::mePageHeadersUrl(), std::string(c.host) + "/v0.1/pages/page_headers/")
        << c.number;
  }
  // A missing or empty address is ignored and does not clear the one in force. The setting is
  // static, but the fixture's SetUp chooses an environment again, which drops it for the tests
  // that use the fixture.
  MeServiceManager::changePageHeaderURL("https://headers.example/h/");
  MeServiceManager::changePageHeaderURL(std::nullopt);
  MeServiceManager::changePageHeaderURL("");
  EXPECT_EQ(MeServiceManager::mePageHeadersUrl(), "https://headers.example/h/");
}

class MePageServiceTest : public MeSdkTest {};

TEST_F(MePageServiceTest, ACachedPageAnswersFromTheServerThenTheCacheAloneThenBothOnceExpired) {
  server.respond("GET", "/v0.1/pages/mypage", 200, kPage);
  // The flag beside the page says where it came from: true for the server, false for the cache.
  Outcome<MeCategoryItemList, bool> first;
  pages()->getMeMyPageItemsListWithPageName("mypage", false, first.success(), first.failure());
  ASSERT_TRUE(first.wait());
  // The next read expects to find the page in the cache, so the stored layer is dealt with before
  // it starts.
  storedLayer(pages()->mePageCacheDao()->listDataLayer());
  ASSERT_EQ(first.successes.size(), 1u);
  EXPECT_TRUE(std::get<1>(first.successes[0]));
  const MeCategoryItemList& page = std::get<0>(first.successes[0]);
  EXPECT_EQ(page.pageTitle, "Me");
  ASSERT_EQ(page.categoryArray.size(), 1u);
  ASSERT_EQ(page.categoryArray[0].items.size(), 1u);
  const MeMypageItemInfo& item = page.categoryArray[0].items[0];
  EXPECT_EQ(item.adressString, "cmp://rar.od.irodov.album/default");
  // "jump" fills jumpStatu and "remark" fills remarkString; the misspelt field names are the SDK's
  // own.
  EXPECT_EQ(item.jumpStatu, 2);
  EXPECT_EQ(item.remarkString, "new");
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(lastTarget(), "/v0.1/pages/mypage");
  // The SDK's host is signed.
  EXPECT_TRUE(requests().back().hasHeader("Authorization"));

  Outcome<MeCategoryItemList, bool> cached;
  pages()->getMeMyPageItemsListWithPageName("mypage", false, cached.success(), cached.failure());
  ASSERT_TRUE(cached.wait());
  // One answer is already in. Running the loop until idle gives a second, unwanted one the chance
  // to arrive before the count is checked.
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(cached.successes.size(), 1u);
  EXPECT_FALSE(std::get<1>(cached.successes[0]));
  // The reference points into the first outcome, which receives nothing more, so it is still valid
  // here.
  EXPECT_EQ(std::get<0>(cached.successes[0]), page);
  EXPECT_EQ(server.requestCount(), 1u);

  // Goes one minute past the page's lifetime on the manual clock, so no real waiting is needed.
  time.advance(std::chrono::seconds(MePageCacheDao::kExpire + 60));
  server.respond("GET", "/v0.1/pages/mypage", 200, R"({"name": "mypage", "title": "Mine"})");
  Outcome<MeCategoryItemList, bool> stale;
  pages()->getMeMyPageItemsListWithPageName("mypage", false, stale.success(), stale.failure());
  // An expired page brings two answers, the old copy first and then the server's. Waiting for one
  // would check too early.
  ASSERT_TRUE(stale.wait(2));
  ASSERT_EQ(stale.successes.size(), 2u);
  EXPECT_EQ(std::get<0>(stale.successes[0]).pageTitle, "Me");
  EXPECT_FALSE(std::get<1>(stale.successes[0]));
  EXPECT_EQ(std::get<0>(stale.successes[1]).pageTitle, "Mine");
  EXPECT_TRUE(std::get<1>(stale.successes[1]));
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(MePageServiceTest, APageNameStaysOneSegmentAndAnAnswerThatDoesNotMapFails) {
  // The pattern takes whatever path is asked for, so a wrongly built address still gets this
  // answer and shows up in the target check. "categories" is a number where a list belongs.
  server.respond("GET", ".*", 200, R"({"name": "x", "categories": 5})");
  Outcome<MeCategoryItemList, bool> outcome;
  // Pasted in as it stands, this name would climb out of pages/ and reach the ad address.
  pages()->getMeMyPageItemsListWithPageName("../ads/a b", true, outcome.success(), outcome.failure());
  ASSERT_TRUE(outcome.wait());
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(outcome.successes.empty());
  ASSERT_EQ(outcome.failures.size(), 1u);
  // The domain tells a mapping failure from a refusal by the server: the status here was 200.
  EXPECT_EQ(outcome.failures[0].domain, me_json::kErrorDomain);
  // Each slash becomes %2F and the space %20. The dots stay, but ".." is harmless when it is only
  // part of a longer segment.
  EXPECT_EQ(lastTarget(), "/v0.1/pages/..%2Fads%2Fa%20b");

  server.respond("GET", ".*", 503, R"({"code": "MYPAGE/OUT_OF_SERVICE", "message": "down"})");
  Outcome<MeCategoryItemList, bool> down;
  pages()->getMeMyPageItemsListWithPageName("mypage", true, down.success(), down.failure());
  ASSERT_TRUE(down.wait());
  EXPECT_EQ(down.failures.size(), 1u);
}

TEST_F(MePageServiceTest, TheHeaderMapsThroughTheCacheAndDirectlyAtTheHeaderAddress) {
  server.respond("GET", "/v0.1/pages/page_headers/42", 200, R"({"sign_flag": true, "items": []})");
  Outcome<MeHeaderItemsList, bool> cached;
  // The uid goes straight after the header address, which for this environment ends in
  // pages/page_headers/.
  pages()->getMeMyPageHeaderListFromCacheWithUid(42, false, cached.success(), cached.failure());
  ASSERT_TRUE(cached.wait());
  ASSERT_EQ(cached.successes.size(), 1u);
  EXPECT_TRUE(std::get<0>(cached.successes[0]).isShowSignature);
  EXPECT_TRUE(std::get<0>(cached.successes[0]).items.empty());
  EXPECT_TRUE(std::get<1>(cached.successes[0]));
  EXPECT_EQ(lastTarget(), "/v0.1/pages/page_headers/42");

  // The direct call has no origin flag, as it does not use the cache, but its header is optional.
  Outcome<std::optional<MeHeaderItemsList>> direct;
  pages()->getMeMyPageHeaderListWithUid(42, direct.success(), direct.failure());
  ASSERT_TRUE(direct.wait());
  ASSERT_EQ(direct.successes.size(), 1u);
  ASSERT_TRUE(std::get<0>(direct.successes[0]));
  EXPECT_TRUE(std::get<0>(direct.successes[0])->isShowSignature);
  // The header for 42 had just been fetched through the cache, yet the direct call went to the
  // server again.
  EXPECT_EQ(server.requestCount(), 2u);

  // The component's header address takes the uid right after it.
  MeServiceManager::changePageHeaderURL(server.baseUrl() + "/heads/");
  // "yes" is text where the field table wants a boolean.
  server.respond("GET", "/heads/7", 200, R"({"sign_flag": "yes"})");
  Outcome<std::optional<MeHeaderItemsList>> unmapped;
  pages()->getMeMyPageHeaderListWithUid(7, unmapped.success(), unmapped.failure());
  ASSERT_TRUE(unmapped.wait());
  // An answer the header's field table does not read is refused before the service sees it.
  EXPECT_TRUE(unmapped.successes.empty());
  EXPECT_EQ(unmapped.failures.size(), 1u);
  // The configured address replaces the whole base, the version segment included: "/heads/" plus
  // 7.
  EXPECT_EQ(lastTarget(), "/heads/7");
  // The new address still lies on the SDK's host, so the request is signed as before.
  EXPECT_TRUE(requests().back().hasHeader("Authorization"));
}

TEST_F(MePageServiceTest, TheDirectPageMapsAnObjectToOneListAndFailuresReachFailure) {
  server.respond("GET", "/v0.1/pages/squarepage", 200, kPage);
  Outcome<std::vector<MeCategoryItemList>> direct;
  pages()->getMeMyPageListWithPageName("squarepage", direct.success(), direct.failure());
  ASSERT_TRUE(direct.wait());
  ASSERT_EQ(direct.successes.size(), 1u);
  ASSERT_EQ(std::get<0>(direct.successes[0]).size(), 1u);
  // The page's name is taken from the body and not from the address asked for, which was
  // "squarepage".
  EXPECT_EQ(std::get<0>(direct.successes[0])[0].pageName, "mypage");

  server.respond("GET", "/v0.1/pages/gone", 404, R"({"code": "MYPAGE/ITEM_NOT_FOUND", "message": "no"})");
  Outcome<std::vector<MeCategoryItemList>> missing;
  pages()->getMeMyPageListWithPageName("gone", missing.success(), missing.failure());
  ASSERT_TRUE(missing.wait());
  EXPECT_EQ(missing.failures.size(), 1u);
}

TEST_F(MePageServiceTest, TheItemMessageIsForwardedAndSignedOnlyForTheServiceHost) {
  // A second loopback server differs from the SDK's host by its port alone, and that is enough to
  // make it foreign to the signer.
  LoopbackHttpServer other;
  other.respond("GET", "/count", 200, R"({"msg_count": 3, "has_tip": 1})");
  server.respond("GET", "/v0.1/count", 200, R"({"msg_count": 5})");

  Outcome<Value> foreign;
  // The whole address is passed on as given, so the query must arrive too.
  pages()->getAddittonMessageWithURL(other.baseUrl() + "/count?k=1", foreign.success(), foreign.failure());
  ASSERT_TRUE(foreign.wait());
  ASSERT_EQ(foreign.successes.size(), 1u);
  EXPECT_EQ(std::get<0>(foreign.successes[0])["msg_count"].intValue(), 3);
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_EQ(other.requests()[0].target, "/count?k=1");
  EXPECT_FALSE(other.requests()[0].hasHeader("Authorization"));

  Outcome<Value> own;
  // The host setting already ends in "/v0.1/", so the rest is added without a slash.
  pages()->getAddittonMessageWithURL(MeServiceManager::meApiHost() + "count", own.success(), own.failure());
  ASSERT_TRUE(own.wait());
  // at() throws on an empty list, so a missing success fails this test cleanly instead of reading
  // past the end.
  EXPECT_EQ(std::get<0>(own.successes.at(0))["msg_count"].intValue(), 5);
  EXPECT_TRUE(requests().back().hasHeader("Authorization"));
}

TEST_F(MePageServiceTest, TwoCachedReadsEachKeepTheirAccessObjectAndTheServiceRemembersTheSecond) {
  server.respond("GET", ".*", 200, kPage);
  Outcome<MeCategoryItemList, bool> first;
  Outcome<MeCategoryItemList, bool> second;
  // The second read starts before the first has finished, so the service's access object is
  // replaced while the old one is still at work.
  pages()->getMeMyPageItemsListWithPageName("mypage", true, first.success(), first.failure());
  // A weak pointer, because a strong one held here would keep the object alive and the last check
  // could never pass.
  std::weak_ptr<MePageCacheDao> firstDao = pages()->mePageCacheDao();
  pages()->getMeMyPageItemsListWithPageName("otherpage", true, second.success(), second.failure());
  EXPECT_NE(pages()->mePageCacheDao(), firstDao.lock());
  ASSERT_TRUE(first.wait());
  ASSERT_TRUE(second.wait());
  EXPECT_EQ(first.successes.size(), 1u);
  EXPECT_EQ(second.successes.size(), 1u);
  storedLayer(pages()->mePageCacheDao()->listDataLayer());
  // Once its retrieval is done the replaced access object is let go.
  EXPECT_TRUE(support::runMainUntil([&] { return firstDao.expired(); }));
}

TEST_F(MePageServiceTest, TheManagerKeepsItsServicesUntilReplaced) {
  const auto first = manager->meADService();
  EXPECT_EQ(manager->meADService(), first);
  EXPECT_EQ(manager->userService(), manager->userService());
  // Setting null does not leave the manager without a service: the next call supplies one.
  manager->setMyPageItemsService(nullptr);
  EXPECT_NE(manager->myPageItemsService(), nullptr);
}

}  // namespace
