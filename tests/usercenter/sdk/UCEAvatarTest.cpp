// Avatar addresses, the avatar upload, the redirect cache and the downloads that use it, against
// a loopback avatar server and content service.
#include <gtest/gtest.h>

#include <filesystem>

#include "UCAvatarTestSupport.h"
#include "support/BadAnswers.h"
#include "support/PlainLoopbackCredentials.h"
#include "usercenter/sdk/AvatarOperationHelper.h"
#include "usercenter/sdk/UCE302CacheModel.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCEUserSignatureManager.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"
#include "usercenter/sdk/UCEWebImageDownloaderOperation.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// One opaque pixel, given as four bytes: red, green, blue and alpha.
plat::Image redPixel() {
  return plat::Image::fromPixels(1, 1, plat::Data{255, 0, 0, 255});
}

// Returned as a string because that is what a response body takes. Building it from the iterators
// keeps the zero bytes, which a C string would stop at.
std::string pngBytes() {
  const plat::Data png = redPixel().encodePNG();
  return std::string(png.begin(), png.end());
}

// Builds a redirect answer by hand, so the cache can be tested without a download. An empty
// cacheControl leaves the header out altogether, which is not the same as sending it empty.
plat::HTTPURLResponse redirect(int status, const std::string& location, const std::string& cacheControl) {
  plat::HTTPURLResponse response;
  response.statusCode = status;
  response.headers["Location"] = location;
  if (!cacheControl.empty()) response.headers["Cache-Control"] = cacheControl;
  return response;
}

// Indexes the form by part name; a repeated name keeps the last part. Callers read it with
// operator[], so a missing part shows up as an empty one and fails the comparison.
std::map<std::string, LoopbackHttpPart> partsOf(const LoopbackHttpRequest& request) {
  std::map<std::string, LoopbackHttpPart> parts;
  for (const auto& part : request.parts)
    parts[part.name] = part;
  return parts;
}

// Adds a session to the loopback avatar server, along with helpers that turn the environment's
// full addresses into the paths the server is set up with.
class UCEAvatarTest : public UCAvatarServerTest {
 protected:
  // Changes the account on the one shared session object and makes that object the manager's
  // current user. Tests can then watch me to see what was installed.
  void signInAs(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    me->setUser(user);
    UCManager::setCurrentUser(me);
  }
  // Runs the manager's load to its answer.
  std::optional<plat::Image> load(const std::string& url) {
    // Kept apart from image because a failed load also answers, with no image; waiting on the
    // image would then never end.
    bool done = false;
    std::optional<plat::Image> image;
    UCEWebImageManager::sharedManager()->loadImageWithURL(
        url, UCEWebImageRetryFailed,
        [&](const std::optional<plat::Image>& answer, const plat::Error&, UCEImageCacheType,
            const std::string&) { image = answer, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return image;
  }

  // The paths of the environment's addresses on the server ("/avatar/v0.1").
  std::string pathOf(const std::optional<std::string>& url) const {
    // Needs an address that is set and starts with the server's base URL, as it cuts off that many
    // characters without looking.
    return url->substr(server.baseUrl().size());
  }
  std::string cdn() const { return pathOf(UCEnvironment::currentAvatarCDNURL()); }
  std::string avatar() const { return pathOf(UCEnvironment::currentAvatarURL()); }
  std::string session() const { return pathOf(UCEnvironment::currentCSsessionURL()); }

  std::shared_ptr<UCCurrentUser> me = std::make_shared<UCCurrentUser>();
};

TEST_F(UCEAvatarTest, AddressesOfBothForms) {
  const std::string cdnBase = server.baseUrl() + cdn();
  const std::string avatarBase = server.baseUrl() + avatar();
  // A size of 0 drops the size parameter, and a blank realm counts as none. The real form carries
  // the path inside a query value, so its slashes turn into %2F. In the static form the realm's
  // own slashes are escaped, so "../../7" stays a single folder and cannot climb out of
  // /avatar/100.
  const struct {
    std::uint64_t size;
    std::optional<std::string> realm;
    bool real;
    std::string expected;
  } cases[] = {
      {80, std::nullopt, false, cdnBase + "/static/inst/avatar/100/100.jpg?size=80"},
      {80, std::nullopt, true, avatarBase + "/realUrl?path=%2Finst%2Favatar%2F100%2F100.jpg&size=80"},
      {0, std::nullopt, false, cdnBase + "/static/inst/avatar/100/100.jpg"},
      {0, std::string(" "), true, avatarBase + "/realUrl?path=%2Finst%2Favatar%2F100%2F100.jpg"},
      {120, std::string("R"), false, cdnBase + "/static/inst/avatar/100/R/100.jpg?size=120"},
      {120, std::string("R"), true,
       avatarBase + "/realUrl?path=%2Finst%2Favatar%2F100%2FR%2F100.jpg&size=120"},
      // A realm is one folder of the path, whatever it holds.
      {0, std::string("../../7"), false, cdnBase + "/static/inst/avatar/100/..%2F..%2F7/100.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(AvatarOperationHelper::getAvatarURLWithUid(100, c.realm, c.size, c.real), c.expected);
  }
  // The user's and the session's forwards give the same addresses.
  auto user = std::make_shared<UCUser>();
  user->setUid(100);
  // These checks pick rows by position, so a row added to the table must go after them or the
  // indexes have to move along.
  EXPECT_EQ(user->getAvatarWithRealm(std::string("R"), 120), cases[4].expected);
  EXPECT_EQ(UCManager::getAvatarWithUid(100, std::nullopt, 80), cases[0].expected);
  EXPECT_EQ(UCManager::getAvatarRealURLWithUid(100, std::string("R"), 120), cases[5].expected);

  // The signed-in user's own avatar goes through the redirecting form.
  signInAs(100);
  // No size is given, yet the row for 80 is expected: that is the default. Another user's avatar,
  // as for uid 7 below, takes the static form instead.
  EXPECT_EQ(UCEUserAvtarManager::getAvatarURLWithUid(100), cases[1].expected);
  EXPECT_EQ(UCEUserAvtarManager::getAvatarURLWithUid(7, 0), cdnBase + "/static/inst/avatar/7/7.jpg");
  EXPECT_TRUE(UCEWebImageDownloader::sharedDownloader()->hasOperationClass());
}

TEST_F(UCEAvatarTest, TheWriteStatementFollowsTheSortedFields) {
  const auto statement = uce_replaceStatementForModel(UCE302CacheModel::mapping());
  EXPECT_EQ(statement.sql,
            "replace into uce_cache_302response (max_age, redirect_key, request_key, time_stamp) values (?, "
            "?, ?, ?)");
  // Must be in the same order as the columns above, because the nth question mark is filled from
  // the nth field; max_age is thus bound from maxAge, redirect_key from redirectURL.
  EXPECT_EQ(statement.boundFields,
            (std::vector<std::string>{"maxAge", "redirectURL", "requestURL", "timeStamp"}));
}

TEST_F(UCEAvatarTest, MaxAgeIsReadFromTheCacheControlDirectives) {
  // An age of 0 means the redirect may not be reused, and whatever cannot be read as a positive
  // number falls back to it: "abc", -5, or no directive at all. A number too large for 64 bits is
  // capped at the limit instead of wrapping round.
  const struct {
    const char* header;
    std::int64_t age;
  } cases[] = {
      {"max-age=3600", 3600},
      {"public, max-age=3600", 3600},
      {"max-age=\"60\", private", 60},
      {"no-cache", 0},
      {"max-age=0", 0},
      {"max-age=-5", 0},
      {"max-age=abc", 0},
      {"max-age=99999999999999999999999", UCE302ResponseDatabase::kMaxRedirectAge},
      {"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UCE302ResponseDatabase::maxAgeFromCacheControl(c.header), c.age) << c.header;
}

TEST_F(UCEAvatarTest, TheRedirectCacheKeepsA302ForItsMaxAgeAndNothingElse) {
  const auto database = UCE302ResponseDatabase::shareDatabase();
  EXPECT_TRUE(std::filesystem::exists(database->databasePath()));
  EXPECT_NE(database->databasePath().find("/" + plat::Bundle::main().bundleIdentifier() + "/Cache302.db"),
            std::string::npos);
  // An address never stored gives an empty result.
  EXPECT_FALSE(database->modelFromRequest(std::string("http://127.0.0.1/a")));

  // Three answers that differ in one respect each: a 302 with a lifetime, a 301 with the same
  // lifetime, and a 302 that states none.
  database->storeCachedResponse(redirect(302, "http://127.0.0.1/target", "max-age=3600"),
                                "http://127.0.0.1/a");
  database->storeCachedResponse(redirect(301, "http://127.0.0.1/moved", "max-age=3600"),
                                "http://127.0.0.1/b");
  database->storeCachedResponse(redirect(302, "http://127.0.0.1/once", ""), "http://127.0.0.1/c");

  const auto row = database->modelFromRequest(std::string("http://127.0.0.1/a"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->redirectURL, "http://127.0.0.1/target");
  EXPECT_EQ(row->maxAge, 3600);
  EXPECT_FALSE(UCE302ResponseDatabase::requestIsExpired(row));
  EXPECT_FALSE(database->modelFromRequest(std::string("http://127.0.0.1/b")));
  // Asserts that the redirect cannot be reused, without saying whether a row was written for it.
  EXPECT_TRUE(UCE302ResponseDatabase::requestIsExpired(
      database->modelFromRequest(std::string("http://127.0.0.1/c"))));

  // Tests the edge: at 3599 s the row is still good, and one second later, at exactly its max-age
  // of 3600, it has expired.
  time.advance(3599s);
  EXPECT_FALSE(UCE302ResponseDatabase::requestIsExpired(
      database->modelFromRequest(std::string("http://127.0.0.1/a"))));
  time.advance(1s);
  EXPECT_TRUE(UCE302ResponseDatabase::requestIsExpired(
      database->modelFromRequest(std::string("http://127.0.0.1/a"))));

  database->removeCachedResponseForRequest(std::string("http://127.0.0.1/a"));
  EXPECT_FALSE(database->modelFromRequest(std::string("http://127.0.0.1/a")));
}

TEST_F(UCEAvatarTest, ADownloadRemembersTheRedirectAndLaterGoesStraightToItsTarget) {
  // The avatar address answers with a redirect that may be reused for ten minutes; the picture
  // itself sits at another path, so requests to the two can be counted apart.
  server.get(avatar() + "/realUrl", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    response.status = 302;
    response.headers.emplace("Location", server.baseUrl() + "/files/100.png");
    response.headers.emplace("Cache-Control", "max-age=600");
  });
  server.get("/files/100.png", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    response.body = pngBytes();
    response.contentType = "image/png";
  });
  signInAs(100);
  // The signed-in user's own address is used because it is the form that goes through realUrl.
  const auto url = *UCEUserAvtarManager::getAvatarURLWithUid(100);

  ASSERT_TRUE(load(url));
  EXPECT_EQ(requestsTo("GET", avatar() + "/realUrl").size(), 1u);
  // The row is filed under the address first asked for, not under the target it leads to.
  const auto row = UCE302ResponseDatabase::shareDatabase()->modelFromRequest(url);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->redirectURL, server.baseUrl() + "/files/100.png");

  // The picture gone from the caches (memory and disk), not its redirect.
  UCEImageCache::sharedImageCache()->removeImageForKey(url);
  ASSERT_TRUE(load(url));
  // Still 1: the second load took the target from the stored row. The picture was fetched again,
  // which brings its own count to 2.
  EXPECT_EQ(requestsTo("GET", avatar() + "/realUrl").size(), 1u);
  EXPECT_EQ(requestsTo("GET", "/files/100.png").size(), 2u);

  // Once the row has expired it is dropped and the avatar server is asked again.
  time.advance(601s);
  UCEImageCache::sharedImageCache()->removeImageForKey(url);
  ASSERT_TRUE(load(url));
  EXPECT_EQ(requestsTo("GET", avatar() + "/realUrl").size(), 2u);
}

TEST_F(UCEAvatarTest, TheUploadAsksForASessionAndPostsTheMultipartForm) {
  // The space and the ampersand in the session are there to test escaping: put into the query
  // unescaped, the ampersand would start a new parameter and cut the session short.
  server.respond("GET", session() + "/csession/avatar", 200,
                 R"({"path": "/inst/avatar/100", "session": "s 1&x"})");
  server.respond("POST", avatar() + "/upload", 200, "{}");
  const plat::Data jpeg{0xff, 0xd8, 0xff, 0xd9};

  plat::Error error;
  bool uploaded = false;
  // The call returns its result only after both requests have been answered, so it runs on a
  // worker thread and the test joins it before reading uploaded and error.
  std::thread([&] {
    uploaded = AvatarOperationHelper::uploadUserAvtarWithUid(100, jpeg, std::nullopt, &error);
  }).join();
  ASSERT_TRUE(uploaded) << error.localizedDescription();

  const auto posts = requestsTo("POST", avatar() + "/upload");
  ASSERT_EQ(posts.size(), 1u);
  const auto& post = posts[0];
  // "s 1&x" becomes s%201%26x.
  EXPECT_EQ(post.target, avatar() + "/upload?session=s%201%26x");
  EXPECT_FALSE(post.header("Accept-Language").empty());
  auto parts = partsOf(post);
  // The session answer supplies the folder and the uid the file name: "/inst/avatar/100" plus
  // "/100.jpg".
  EXPECT_EQ(parts["filePath"].content, "/inst/avatar/100/100.jpg");
  EXPECT_EQ(parts["scope"].content, "1");
  EXPECT_EQ(parts["file"].filename, "fileName");
  EXPECT_EQ(parts["file"].contentType, "image/jpeg");
  EXPECT_EQ(parts["file"].content, std::string(jpeg.begin(), jpeg.end()));

  // With a realm the realm sits between the session path and the file.
  std::thread([&] {
    AvatarOperationHelper::uploadUserAvtarWithUid(100, jpeg, std::string("R"), &error);
  }).join();
  ASSERT_EQ(requestsTo("POST", avatar() + "/upload").size(), 2u);
  EXPECT_EQ(partsOf(requestsTo("POST", avatar() + "/upload")[1])["filePath"].content,
            "/inst/avatar/100/R/100.jpg");

  // A plain http avatar service is not handed a session: nothing is asked or sent.
  const PlainLoopbackCredentials refused(false);
  // Forgets the earlier requests, so that the count of 0 below covers the refused upload alone.
  server.clearRequests();
  std::thread([&] {
    uploaded = AvatarOperationHelper::uploadUserAvtarWithUid(100, jpeg, std::nullopt, &error);
  }).join();
  EXPECT_FALSE(uploaded);
  EXPECT_EQ(error.code, AvatarOperationHelper::kErrorInsecureService);
  // Not even the session is asked for, so the check on the avatar service comes before the first
  // request.
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UCEAvatarTest, AnUploadAnsweredWithNoRecordIsNoUpload) {
  server.respond("GET", session() + "/csession/avatar", 200,
                 R"({"path": "/inst/avatar/100", "session": "s"})");
  const plat::Data jpeg{0xff, 0xd8, 0xff, 0xd9};
  for (const auto& bad : support::answersThatAreNoRecord()) {
    SCOPED_TRACE(bad.name);
    // The status stays 200 throughout: success depends on the body being a record, not on the
    // status alone.
    server.respond("POST", avatar() + "/upload", 200, bad.body);
    plat::Error error;
    // Starts out true, so the check below fails if the call never assigns a result.
    bool uploaded = true;
    std::thread([&] {
      uploaded = AvatarOperationHelper::uploadUserAvtarWithUid(100, jpeg, std::nullopt, &error);
    }).join();
    EXPECT_FALSE(uploaded);
    EXPECT_TRUE(error);
  }
}

TEST_F(UCEAvatarTest, AUserSetsItsAvatarFromAnImageAsJPEG) {
  server.respond("GET", session() + "/csession/avatar", 200,
                 R"({"path": "/inst/avatar/100", "session": "s"})");
  server.respond("POST", avatar() + "/upload", 200, "{}");
  auto user = std::make_shared<UCUser>();
  user->setUid(100);
  // Two by two pixels at four bytes each makes the 16 bytes.
  const auto image = plat::Image::fromPixels(2, 2, plat::Data(16, 0x80));

  plat::Error error;
  bool uploaded = false;
  std::thread([&] { uploaded = user->setAvatar(image, std::nullopt, &error); }).join();
  ASSERT_TRUE(uploaded) << error.localizedDescription();
  const auto posts = requestsTo("POST", avatar() + "/upload");
  ASSERT_EQ(posts.size(), 1u);
  const std::string jpeg = partsOf(posts[0])["file"].content;
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(jpeg.substr(0, 2), "\xff\xd8") << "JPEG start of image";

  // An image with no pixels cannot be encoded: nothing is sent.
  EXPECT_FALSE(user->setAvatar(plat::Image(), std::nullopt, &error));
  EXPECT_TRUE(error);
  // The one post is that of the successful upload above.
  EXPECT_EQ(requestsTo("POST", avatar() + "/upload").size(), 1u);
}

TEST_F(UCEAvatarTest, UploadFailuresAnswerTheirErrors) {
  plat::Error error;
  // No bytes to upload is an error of the helper's own domain, with its own code.
  EXPECT_FALSE(AvatarOperationHelper::uploadUserAvtarWithUid(100, {}, std::nullopt, &error));
  EXPECT_EQ(error.domain, AvatarOperationHelper::kErrorDomain);
  EXPECT_EQ(error.code, AvatarOperationHelper::kErrorEmptyAvatarData);

  // Fails the first of the two steps; the upload cannot go ahead without the folder and session
  // this answer would have given.
  server.respond("GET", session() + "/csession/avatar", 500, R"({"code": "CS/DOWN"})");
  bool uploaded = true;
  std::thread([&] {
    uploaded = AvatarOperationHelper::uploadUserAvtarWithUid(100, {1}, std::nullopt, &error);
  }).join();
  EXPECT_FALSE(uploaded);
  EXPECT_TRUE(error);
  // No session, so no post was tried.
  EXPECT_TRUE(requestsTo("POST", avatar() + "/upload").empty());

  bool failed = false;
  UCEUserAvtarManager::uploadUserAvtarWithImage(
      std::nullopt, [](const plat::Image&) { ADD_FAILURE(); },
      [&](const plat::Error& e) {
        failed = true;
        EXPECT_EQ(e.domain, "NSInvalidArgumentException");
        EXPECT_EQ(e.localizedDescription(), "头像不能为空");
      });
  // Checked with no wait in between, so a missing image has to be reported before the call
  // returns.
  EXPECT_TRUE(failed);
}

TEST_F(UCEAvatarTest, ASuccessfulUploadDropsEveryCachedCopyOfTheOldAvatar) {
  server.respond("GET", session() + "/csession/avatar", 200,
                 R"({"path": "/inst/avatar/100", "session": "s1"})");
  server.respond("POST", avatar() + "/upload", 200, "{}");
  signInAs(100);
  const auto database = UCE302ResponseDatabase::shareDatabase();
  const auto cache = UCEImageCache::sharedImageCache();
  std::vector<std::string> addresses;
  // Each size has its own address, and with it its own redirect row and its own cached picture. An
  // upload that cleared just the default size would leave the old avatar showing at the others.
  for (const auto size : UCEUserAvtarManager::kAvatarSizes) {
    const auto address = *UCEUserAvtarManager::getAvatarURLWithUid(100, size);
    addresses.push_back(address);
    // The row lasts 60 seconds, so finding it gone afterwards is the work of the upload, not of
    // expiry.
    database->storeCachedResponse(redirect(302, "http://127.0.0.1/t", "max-age=60"), address);
    cache->storeImage(redPixel(), address);
  }

  bool succeeded = false;
  UCEUserAvtarManager::uploadUserAvtarWithImage(
      redPixel(), [&](const plat::Image&) { succeeded = true; },
      [](const plat::Error& e) { ADD_FAILURE() << e.localizedDescription(); });
  // Success arrives through the main loop, so the caches are looked at only after the handler has
  // run.
  ASSERT_TRUE(support::runMainUntil([&] { return succeeded; }));
  for (const auto& address : addresses) {
    EXPECT_FALSE(database->modelFromRequest(address)) << address;
    // Looks at the copy in memory; the copy on disk is not checked here.
    EXPECT_FALSE(cache->imageFromMemoryCacheForKey(address)) << address;
  }
}

TEST_F(UCEAvatarTest, TheImageCacheSettingsAreApplied) {
  UCEUserAvtarManager::load();
  const auto cache = UCEImageCache::sharedImageCache();
  // 10 × 1024 × 1024 bytes, that is 10 MiB; the size limit below is 1024 × 1024 × 1024, or 1 GiB.
  EXPECT_EQ(cache->maxMemoryCost(), 10'485'760u);
  EXPECT_EQ(cache->maxCacheAge(), UCEImageCache::kMaxCacheAgeLimit);
  EXPECT_EQ(cache->maxCacheSize(), 1'073'741'824u);
  const auto downloader = UCEWebImageDownloader::sharedDownloader();
  EXPECT_EQ(downloader->downloadTimeout(), 60);
  EXPECT_EQ(downloader->maxConcurrentDownloads(), 20);
}

TEST_F(UCEAvatarTest, ASignatureUpdateCachesAndInstallsTheAnsweredUser) {
  plat::Error error;
  // A missing signature is refused with an error before anyone has signed in; an account is not
  // needed to get that answer.
  EXPECT_FALSE(UCEUserSignatureManager::updateUserSignature(std::nullopt, &error));
  EXPECT_EQ(error.domain, "NSInvalidArgumentException");
  EXPECT_EQ(error.localizedDescription(), "签名不能为nil");

  signInAs(42);
  // The answer carries the user id along with the signature, because the user built from it
  // replaces the one in the session.
  server.respond("PATCH", apiPath() + "/users/42", 200,
                 R"({"user_id": 42, "realm_exinfo": {"uc.vqj.jw.signature": "hello"}})");
  std::shared_ptr<UCUser> updated;
  std::thread([&] { updated = UCEUserSignatureManager::updateUserSignature(std::string("hello")); }).join();
  ASSERT_TRUE(updated);
  const auto patches = requestsTo("PATCH", apiPath() + "/users/42");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(Value::fromJSON(patches[0].body)["realm_exinfo"]["uc.vqj.jw.signature"].stringValue(), "hello");
  // The worker has finished, but the new user is installed in the session by work left on the main
  // loop; without this run me would still hold the old account.
  plat::RunLoop::runUntilIdle();
  // Compares pointers: the caller, the session and the memory cache share one user object, so a
  // change made through one is seen by the others.
  EXPECT_EQ(me->user(), updated);
  EXPECT_EQ(UCEUserInfoCache::sharedUserInfoCache()->userInfoFromMemoryWithUid(42), updated);
}

}  // namespace
