// The user centre's avatars over real sockets, through the client's own avatar calls: the
// addresses the avatar manager builds, the image manager's downloads (with the redirect of the
// signed-in user's own avatar) and the avatar upload with its content session, against the
// backend on 127.0.0.1 with a data folder, so restarts and --reset can be seen.
#include <gtest/gtest.h>

#include <httplib.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "datalayer/VXRMemberWrapper.h"
#include "devbackend/DevAvatars.h"
#include "devbackend/DevBackend.h"
#include "devbackend/DevDirectory.h"
#include "devbackend/RawImClient.h"
#include "devbackend/SignedRequest.h"
#include "platform/net/URLCache.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/AvatarOperationHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCTestSupport.h"

namespace {

constexpr std::uint64_t kAlice = 1001;
constexpr std::uint64_t kBob = 1002;
constexpr std::uint64_t kFrank = 1006;  // seeded without an avatar

// A picture of one colour, which JPEG keeps nearly exactly.
plat::Image solid(int side, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  plat::Data rgba;
  for (int i = 0; i < side * side; ++i)
    rgba.insert(rgba.end(), {r, g, b, 255});
  return plat::Image::fromPixels(side, side, std::move(rgba));
}

bool near(std::array<std::uint8_t, 4> pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 4; };
  return close(pixel[0], r) && close(pixel[1], g) && close(pixel[2], b);
}

class DevAvatarTest : public UserCenterTest {
 protected:
  DevAvatarTest() {
    UCManager::resetForTesting();
    plat::NotificationCenter::resetDefaultCenter();
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    freshImageClient();
    start(false);
    UCManager::start();
  }
  ~DevAvatarTest() override {
    time.settle();
    freshImageClient();
    UCManager::resetForTesting();
    VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
    plat::Reachability::resetShared();
  }

  // (Re)starts the backend on the test's data folder and points the user centre at it, as the
  // app does with the endpoints file.
  void start(bool reset) {
    backend.reset();
    DevBackend::Options options;
    options.dataFolder = sandbox.path("devbackend-data");
    options.reset = reset;
    backend.emplace(seed, options);
    UCEnvironment::setServiceURLs(plat::Value::fromJSON(backend->endpoints())["user_center"]);
  }

  // What another copy of the app starts with: no cached image, redirect or failed address.
  static void freshImageClient() {
    UCE302ResponseDatabase::resetSharedForTesting();
    UCEImageCache::resetSharedForTesting();
    UCEWebImageDownloader::resetSharedForTesting();
    UCEWebImageManager::resetSharedForTesting();
    UCEUserAvtarManager::resetForTesting();
    plat::URLCache::sharedURLCache()->removeAllCachedResponses();
  }

  void signInAs(const std::string& name) {
    // The previous user's work after its sign-in finishes before the next user signs in.
    time.settle();
    bool done = false;
    plat::Error failure;
    UCManager::login(
        name, name + "-pass", [&](const auto&) { done = true; },
        [&](const plat::Error& error) { failure = error, done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
    ASSERT_FALSE(failure) << name << ": " << failure.localizedDescription();
  }

  // The image the client's image manager loads from an address; nothing when it finds none.
  std::optional<plat::Image> load(const std::optional<std::string>& url) {
    EXPECT_TRUE(url);
    if (!url) return std::nullopt;
    bool done = false;
    std::optional<plat::Image> image;
    UCEWebImageManager::sharedManager()->loadImageWithURL(
        *url, UCEWebImageRetryFailed,
        [&](const std::optional<plat::Image>& answer, const plat::Error&, UCEImageCacheType,
            const std::string&) { image = answer, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return image;
  }

  // The signed-in user's new avatar through the avatar manager; the failure's error.
  bool upload(const plat::Image& image, plat::Error* failure = nullptr) {
    bool done = false, uploaded = false;
    UCEUserAvtarManager::uploadUserAvtarWithImage(
        image, [&](const plat::Image&) { uploaded = done = true; },
        [&](const plat::Error& error) {
          if (failure) *failure = error;
          done = true;
        });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return uploaded;
  }

  plat::Image seededPicture(std::uint64_t uid) const {
    for (const auto& avatar : seed.avatars)
      if (avatar.uid == uid) {
        const std::string png = DevAvatars::picture(avatar);
        return plat::Image::decode(plat::Data(png.begin(), png.end()));
      }
    return {};
  }

  std::optional<DevContentService::Entry> kept(std::uint64_t uid) {
    return backend->content().entryAt(DevAvatars::folderOf(uid) + "/" + DevAvatars::fileNameOf(uid));
  }

  // The Authorization of a request signed with the signed-in user's key (or a wrong one), as
  // the client signs it, on the backend's clock.
  std::string authorization(const std::string& method, const std::string& target, bool wrongKey = false) {
    const auto token = *backend->sessions().byAccessToken(UCKeyChain::lastLoginMacToken()->accessToken());
    const std::string base = backend->content().baseUrl();
    return devAuthorization(backend->sessions(), token,
                            static_cast<std::uint16_t>(std::stoi(base.substr(base.rfind(':') + 1))), method,
                            target, wrongKey ? Signing::WrongKey : Signing::Signed);
  }

  httplib::Client http() {
    httplib::Client client(backend->content().baseUrl());
    client.set_keep_alive(false);
    return client;
  }

  const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
  std::optional<DevBackend> backend;
  ManualClockScope time;
};

TEST_F(DevAvatarTest, SeededAvatarsComeAtTheSizesAskedAndAUserWithoutOneGetsNone) {
  ASSERT_NO_FATAL_FAILURE(signInAs("bob"));
  // Another user's avatar through the static address, as kept and scaled to the size asked.
  const auto whole = load(UCEUserAvtarManager::getAvatarURLWithUid(kAlice, 0));
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->samePixels(seededPicture(kAlice)));
  const struct {
    std::uint64_t size;
    int side;
  } sizes[] = {{80, 80}, {320, 320}, {UCEUserAvtarManager::kAvatarSizes[8], DevAvatars::kPictureSide}};
  for (const auto& c : sizes) {
    const auto sized = load(UCEUserAvtarManager::getAvatarURLWithUid(kAlice, c.size));
    ASSERT_TRUE(sized) << c.size;
    EXPECT_EQ(sized->pixelWidth(), c.side) << c.size;
    EXPECT_EQ(sized->pixelHeight(), c.side) << c.size;
  }

  // The signed-in user's own avatar through the redirect, which the client remembers.
  const auto ownURL = UCEUserAvtarManager::getAvatarURLWithUid(kBob, 0);
  ASSERT_NE(ownURL->find("/realUrl?"), std::string::npos);
  const auto own = load(ownURL);
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->samePixels(seededPicture(kBob)));
  const auto row = UCE302ResponseDatabase::shareDatabase()->modelFromRequest(*ownURL);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->redirectURL, backend->content().baseUrl() + "/v0.1/static/cscommon/avatar/1002/1002.jpg");

  // Frank has no avatar: both forms answer no picture, and no redirect is remembered.
  EXPECT_FALSE(load(UCEUserAvtarManager::getAvatarURLWithUid(kFrank, 80)));
  const auto frankReal = AvatarOperationHelper::getAvatarRealURLWithUid(kFrank, 80, std::nullopt);
  EXPECT_FALSE(load(frankReal));
  EXPECT_FALSE(UCE302ResponseDatabase::shareDatabase()->modelFromRequest(*frankReal));
}

// The file assistant's face, where the IM screens ask for an agent's, is a picture of its own.
TEST_F(DevAvatarTest, TheFileAssistantHasAPictureOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(signInAs("bob"));
  const auto face = load(backend->content().baseUrl() + "/v0.1/static" +
                         DevAvatars::accountPicturePath(std::to_string(DevDirectory::kFileAssistantUid)));
  ASSERT_TRUE(face);
  EXPECT_GT(face->pixelWidth(), 0);
}

TEST_F(DevAvatarTest, AliceChangesHerAvatarAndEveryoneSeesTheNewOne) {
  ASSERT_NO_FATAL_FAILURE(signInAs("alice"));
  const auto ownURL = UCEUserAvtarManager::getAvatarURLWithUid(kAlice, 0);
  ASSERT_TRUE(load(ownURL));  // the seeded one, remembered
  const auto entries = backend->content().entryCount();

  plat::Error error;
  ASSERT_TRUE(upload(solid(120, 20, 160, 60), &error)) << error.localizedDescription();
  // The new picture took the old one's place.
  EXPECT_EQ(backend->content().entryCount(), entries);
  ASSERT_TRUE(kept(kAlice));
  EXPECT_EQ(kept(kAlice)->mime, "image/jpeg");
  const auto mine = load(ownURL);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->pixelWidth(), 120);
  EXPECT_TRUE(near(mine->pixelAt(60, 60), 20, 160, 60));
  const auto thumb = load(UCEUserAvtarManager::getAvatarURLWithUid(kAlice, 80));
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->pixelWidth(), 80);

  // Bob, in his own copy of the app, sees it through the static address.
  freshImageClient();
  ASSERT_NO_FATAL_FAILURE(signInAs("bob"));
  const auto seen = load(UCEUserAvtarManager::getAvatarURLWithUid(kAlice, 0));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->pixelWidth(), 120);
  EXPECT_TRUE(near(seen->pixelAt(10, 100), 20, 160, 60));
}

// Alice changes her avatar while bob's and frank's copies run: the service tells everyone who
// shares a friendship (bob) or a group (frank) with her, and her own points, by a notice naming
// her; the static address answers with a validator and asks to be revalidated, so a copy that
// asks whether the picture changed gets 304 before and the new picture after.
TEST_F(DevAvatarTest, ANewAvatarIsToldToWhoeverSharesAChatOrAGroupAndItsValidatorChanges) {
  // The static address, as other users' copies read her avatar.
  ASSERT_NO_FATAL_FAILURE(signInAs("bob"));
  const auto address = UCEUserAvtarManager::getAvatarURLWithUid(kAlice, 80);
  ASSERT_TRUE(address);
  const std::string target = address->substr(backend->content().baseUrl().size());
  auto client = http();
  const auto first = client.Get(target);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");
  const std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());
  const auto same = client.Get(target, {{"If-None-Match", tag}});
  ASSERT_TRUE(same);
  EXPECT_EQ(same->status, 304);
  EXPECT_TRUE(same->body.empty());

  std::map<std::uint64_t, std::unique_ptr<RawImClient>> points;
  for (const auto uid : {kAlice, kBob, kFrank}) {
    points[uid] = std::make_unique<RawImClient>(backend->im().port());
    const auto answer = points[uid]->answer(points[uid]->signIn(
        uid, RawImClient::credentials(backend->sessions().issue(uid), backend->sessions().now())));
    ASSERT_TRUE(answer && answer->errCode == 0) << uid;
  }
  const auto told = [&](std::uint64_t uid, std::size_t wanted, std::chrono::milliseconds bound) {
    std::size_t count = 0;
    for (const auto& notice : points[uid]->notices(DevImWire::kInboxNoticeMethod, wanted, bound))
      count += notice.find(DevDirectory::kAvatarChangedCommand) != std::string::npos &&
               notice.find("1001") != std::string::npos;
    return count;
  };
  // A file that is no avatar is no news.
  EXPECT_FALSE(DevAvatars::ownerOf(DevAvatars::folderOf(kAlice), "other.jpg"));
  EXPECT_FALSE(DevAvatars::ownerOf("/im/c-alice-bob/pics", DevAvatars::fileNameOf(kAlice)));
  EXPECT_EQ(DevAvatars::ownerOf(DevAvatars::folderOf(kAlice) + "/uc.vqj.jw", DevAvatars::fileNameOf(kAlice)),
            kAlice);

  ASSERT_NO_FATAL_FAILURE(signInAs("alice"));
  plat::Error error;
  ASSERT_TRUE(upload(solid(120, 20, 160, 60), &error)) << error.localizedDescription();
  for (const auto uid : {kAlice, kBob, kFrank})
    EXPECT_EQ(told(uid, 1, std::chrono::seconds(30)), 1u) << uid << " was not told of alice's new avatar";
  const auto changed = client.Get(target, {{"If-None-Match", tag}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_NE(changed->get_header_value("ETag"), tag);
}

TEST_F(DevAvatarTest, NobodyChangesAnotherUsersAvatarAndBadRequestsChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(signInAs("bob"));
  const auto before = *kept(kAlice);
  const auto entries = backend->content().entryCount();

  // The client's own upload for alice's uid, signed in as bob: his session reaches only his
  // folder, and his folder takes only his own file.
  plat::Error error;
  bool uploaded = true;
  const plat::Data jpeg = solid(8, 0, 0, 255).encodeJPEG(1);
  std::thread([&] {
    uploaded = AvatarOperationHelper::uploadUserAvtarWithUid(kAlice, jpeg, std::nullopt, &error);
  }).join();
  EXPECT_FALSE(uploaded);

  auto client = http();
  const std::string sessionPath = "/v0.1/csession/avatar";
  EXPECT_EQ(client.Get(sessionPath)->status, 401);
  const auto wrong = client.Get(sessionPath, {{"Authorization", authorization("GET", sessionPath, true)}});
  EXPECT_EQ(wrong->status, 401);
  EXPECT_NE(wrong->body.find("UC/MAC_SIGN_INVALID"), std::string::npos);
  const auto granted = client.Get(sessionPath, {{"Authorization", authorization("GET", sessionPath)}});
  ASSERT_EQ(granted->status, 200);
  const auto answer = nlohmann::json::parse(granted->body);
  EXPECT_EQ(answer.at("path"), "/cscommon/avatar/1002");
  const std::string target = "/v0.1/upload?session=" + answer.at("session").get<std::string>();

  const struct {
    const char* name;
    std::string filePath;
    bool sign;
    int status;
  } uploads[] = {
      {"alice's place", "/cscommon/avatar/1001/1001.jpg", true, 403},
      {"alice's file in bob's folder", "/cscommon/avatar/1002/1001.jpg", true, 403},
      {"a way up", "/cscommon/avatar/1002/../1001/1001.jpg", true, 400},
      {"bob's own place, unsigned", "/cscommon/avatar/1002/1002.jpg", false, 401},
  };
  for (const auto& u : uploads) {
    const httplib::MultipartFormDataItems items = {{"file", "not a picture", "fileName", "image/jpeg"},
                                                   {"filePath", u.filePath, "", ""},
                                                   {"scope", "1", "", ""}};
    httplib::Headers headers;
    if (u.sign) headers.emplace("Authorization", authorization("POST", target));
    const auto result = client.Post(target.c_str(), headers, items);
    ASSERT_TRUE(result) << u.name;
    EXPECT_EQ(result->status, u.status) << u.name << ": " << result->body;
  }
  // A body over the limit is refused before anything is read into an entry.
  const std::string huge(DevContentService::kMaxUpload + 1, 'x');
  const auto oversized = client.Post(target.c_str(), {{"Authorization", authorization("POST", target)}}, huge,
                                     "multipart/form-data; boundary=x");
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);

  // Reads that cannot be answered.
  const struct {
    const char* target;
    int status;
  } reads[] = {
      {"/v0.1/static/cscommon/avatar/1001/1001.jpg?size=big", 400},
      {"/v0.1/static/cscommon/avatar/1001/../1001/1001.jpg", 400},
      {"/v0.1/realUrl?path=/cscommon/avatar/1001/1001.jpg&size=-1", 400},
      {"/v0.1/realUrl", 404},
      {"/v0.1/static/cscommon/avatar/1006/1006.jpg", 404},
  };
  for (const auto& r : reads)
    EXPECT_EQ(client.Get(r.target)->status, r.status) << r.target;

  // A thumbnail address ("<file>!f<w>x<h>.jpg") answers the kept picture's middle in the frame's
  // proportions, scaled to fit it: a square avatar asked for a wide frame loses its top and bottom,
  // so filling the frame squashes nothing.
  const auto thumbnail = client.Get("/v0.1/static/cscommon/avatar/1001/1001.jpg!f48x30.jpg");
  ASSERT_TRUE(thumbnail);
  ASSERT_EQ(thumbnail->status, 200);
  const plat::Image small = plat::Image::decode(plat::Data(thumbnail->body.begin(), thumbnail->body.end()));
  EXPECT_EQ(small.pixelWidth(), 48);
  EXPECT_EQ(small.pixelHeight(), 30);
  const auto tall = client.Get("/v0.1/static/cscommon/avatar/1001/1001.jpg!f20x40.jpg");
  ASSERT_TRUE(tall);
  const plat::Image narrow = plat::Image::decode(plat::Data(tall->body.begin(), tall->body.end()));
  EXPECT_EQ(narrow.pixelWidth(), 20);
  EXPECT_EQ(narrow.pixelHeight(), 40);
  // Each frame is its own copy to validate.
  EXPECT_NE(thumbnail->get_header_value("ETag"), tall->get_header_value("ETag"));
  EXPECT_EQ(client.Get("/v0.1/static/cscommon/avatar/1006/1006.jpg!f48x30.jpg")->status, 404);

  const auto after = kept(kAlice);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->dentryId, before.dentryId);
  EXPECT_EQ(backend->content().contents(after->dentryId), backend->content().contents(before.dentryId));
  EXPECT_EQ(after->md5, before.md5);
  EXPECT_EQ(backend->content().entryCount(), entries);
}

TEST_F(DevAvatarTest, ANewAvatarOutlivesARestartAndResetBringsTheSeededOneBack) {
  ASSERT_NO_FATAL_FAILURE(signInAs("alice"));
  ASSERT_TRUE(upload(solid(64, 200, 40, 40)));

  // Sign-ins do not outlive a restart: alice signs in again.
  start(false);
  freshImageClient();
  ASSERT_NO_FATAL_FAILURE(signInAs("alice"));
  const auto kept = load(UCEUserAvtarManager::getAvatarURLWithUid(kAlice, 0));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pixelWidth(), 64);
  EXPECT_TRUE(near(kept->pixelAt(32, 32), 200, 40, 40));

  start(true);
  freshImageClient();
  ASSERT_NO_FATAL_FAILURE(signInAs("alice"));
  const auto seeded = load(UCEUserAvtarManager::getAvatarURLWithUid(kAlice, 0));
  ASSERT_TRUE(seeded);
  EXPECT_TRUE(seeded->samePixels(seededPicture(kAlice)));
}

}  // namespace

namespace {

TEST(DevAvatarSeedTest, TheSeedNamesEachAvatarOnceWithItsColour) {
  const auto seedWith = [](const std::string& avatars, std::string* error) {
    return DevSeed::parse(R"({"organization": {"org_id": 1, "org_name": "o"},
                              "users": [{"user_id": 7, "login_name": "ann", "password": "p"}],
                              "avatars": )" +
                              avatars + "}",
                          error);
  };
  std::string error;
  const auto seed = seedWith(R"([{"user": "ann", "color": "#0A0b0c"}])", &error);
  ASSERT_TRUE(seed) << error;
  ASSERT_EQ(seed->avatars.size(), 1u);
  EXPECT_EQ(seed->avatars[0].uid, 7u);
  EXPECT_EQ(seed->avatars[0].rgb, 0x0a0b0cu);
  for (const char* bad : {R"([{"user": "bob", "color": "#000000"}])",
                          R"([{"user": "ann", "color": "#000000"}, {"user": "ann", "color": "#ffffff"}])",
                          R"([{"user": "ann", "color": "red"}])", R"([{"user": "ann", "color": "#12345"}])",
                          R"([{"user": "ann"}])"}) {
    EXPECT_FALSE(seedWith(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
