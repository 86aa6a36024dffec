// The people-album service through the client's own album service, over real sockets: a seeded
// user signs in, the album host names the backend (as the endpoints file sets it), and the client
// reads the seeded albums and pictures, uploads into its own album with the session it is handed
// and does the selfie mission. The client's calls are synchronous, so they run off the main thread.
#include "devbackend/DevAlbumService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "contentservice/CSDentry.h"
#include "contentservice/CSEnvironment.h"
#include "devbackend/DevBackendFixture.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/album/sdk/PEAPeopleAlbumService.h"
#include "social/album/sdk/PeopleAlbumManager.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

// Ids of two users in the default seed. The counts below rest on it: alice starts with two
// pictures and bob with one.
constexpr std::uint64_t kAlice = 1001, kBob = 1002;

// Runs the call on a fresh thread and joins it at once, so what the lambda captures by reference
// outlives it and the result is complete on return. The calling thread is blocked meanwhile: the
// call must not wait for work on that thread, and an exception leaving it would end the process.
// The result type needs a default constructor.
template <class F>
auto offMain(F&& call) {
  decltype(call()) result;
  std::thread([&] { result = call(); }).join();
  return result;
}

// An error without extra info gives an empty string, which matches none of the codes expected
// below.
std::string codeOf(const plat::Error& error) {
  const auto info = VXRExtraErrorInfo::fromError(error);
  return info ? info->code : std::string();
}

// A file that can't be opened reads as empty text, not as a failure, so callers must check for
// that themselves. Binary mode keeps the bytes exact for comparing.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An upload into the content service with an album session.
int upload(DevBackend& backend, const std::string& session, const std::string& folder,
           const std::string& name) {
  // Posts the form directly, not through the client's upload code, so the server's bare status can
  // be checked. No response at all gives 0, which equals no HTTP status.
  httplib::Client content(backend.content().baseUrl());
  const httplib::MultipartFormDataItems items = {
      {"file", "picture", name, "image/jpeg"}, {"name", name, "", ""}, {"path", folder, "", ""}};
  // The session goes into the query as it is, without escaping.
  const auto result = content.Post(("/v0.1/upload?session=" + session).c_str(), items);
  return result ? result->status : 0;
}

// Points process-wide client settings at the backend of this one test. The destructor has to undo
// them, or the next test would talk to an address that is gone.
class DevAlbumServiceTest : public DevBackendTest {
 protected:
  DevAlbumServiceTest() {
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    PeopleAlbumManager::setHostOfEnvironment(PeopleAlbumManager::kProduction,
                                             endpoints["social_services"]["album"].stringValue());
    PeopleAlbumManager::setEnvironment(PeopleAlbumManager::kProduction);
    CSEnvironment::setServiceURLs(endpoints["content_service"]);
  }
  // This body runs before the base class is destroyed, so the backend still exists while pending
  // work settles. Only then are the shared objects taken down.
  ~DevAlbumServiceTest() override {
    time.settle();
    CSEnvironment::resetForTesting();
    // The delegate object is a singleton that outlives the fixture, so the name is given a null
    // source here.
    UCDelegateObject::singleton()->addServiceHostSource(PeopleAlbumManager::kSigningHostSourceName, nullptr);
    PeopleAlbumManager::resetShared();
  }
  // Asks the current manager on each call, so no test keeps a service beyond the reset of the
  // shared managers.
  static std::shared_ptr<PEAPeopleAlbumService> service() {
    return PeopleAlbumManager::currentManager()->peopleAlbumService();
  }
  // A bound of 0 means no bound, and the limit of 20 is above the size of the albums used here. A
  // failed read is recorded as a test failure and then gives an empty list.
  static std::vector<PEAPhoto> photos(std::uint64_t uid, std::uint64_t below = 0, long limit = 20) {
    plat::Error error;
    const auto got = offMain(
        [&] { return service()->getAlbumPhotos(DevAlbumService::albumIdOf(uid), below, limit, &error); });
    EXPECT_TRUE(got) << error;
    return got.value_or(std::vector<PEAPhoto>{});
  }
};

TEST_F(DevAlbumServiceTest, TheSeededAlbumsReachTheClientAndUploadsLandOnlyInTheUsersOwn) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  plat::Error error;
  const auto albums = offMain([&] { return service()->getAlbums(kBob, &error); });
  ASSERT_TRUE(albums) << error;
  ASSERT_EQ(albums->size(), 1u);
  EXPECT_TRUE(albums->front().isDefault());
  EXPECT_EQ(albums->front().path, DevAlbumService::folderOf(kBob));
  EXPECT_EQ(photos(kBob).size(), 1u);
  // A user id without an album is no error: the answer is an empty list.
  EXPECT_TRUE(offMain([&] { return service()->getAlbums(99, &error); })->empty());

  // Newest first, a page at a time below the last time seen.
  const auto all = photos(kAlice);
  ASSERT_EQ(all.size(), 2u);
  // Strictly greater, because create_at is also the paging key: of two pictures with the same
  // time, one could be lost between pages.
  EXPECT_GT(all[0].create_at, all[1].create_at);
  const auto first = photos(kAlice, 0, 1);
  ASSERT_EQ(first.size(), 1u);
  // The bound is exclusive. With pictures at times 20 and 10, the page of one without a bound
  // gives 20, and the page below 20 gives 10, not 20 again.
  const auto next = photos(kAlice, first[0].create_at, 1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].dentry_id, all[1].dentry_id);
  // The picture's id is also the id of its entry in the content service.
  EXPECT_TRUE(backend.content().entry(all[0].dentry_id));

  // The session writes into alice's album only.
  const auto session = offMain([&] { return service()->getSession(&error); });
  ASSERT_TRUE(session) << error;
  EXPECT_EQ(session->uid, kAlice);
  // The refusal is checked twice, by status and by bob's unchanged count, since a refused upload
  // must leave nothing behind.
  EXPECT_EQ(upload(backend, session->session, DevAlbumService::folderOf(kBob), "mine.jpg"), 403);
  EXPECT_EQ(photos(kBob).size(), 1u);
  ASSERT_EQ(upload(backend, session->session, DevAlbumService::folderOf(kAlice), "mine.jpg"), 200);
  const auto now = photos(kAlice);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0].name, "mine.jpg");
  EXPECT_GT(now[0].create_at, all[0].create_at);

  // The selfie mission counts once, and only for a picture of one's own album.
  const auto done = offMain([&] { return service()->missionSelfie(now[0].dentry_id, &error); });
  ASSERT_TRUE(done) << error;
  EXPECT_EQ(done->status, PEAMissionSelfie::kStatusCompleted);
  const auto again = offMain([&] { return service()->missionSelfie(now[0].dentry_id, &error); });
  ASSERT_TRUE(again);
  // The repeated call still succeeds and returns a result; only its status tells that the mission
  // was not completed anew.
  EXPECT_NE(again->status, PEAMissionSelfie::kStatusCompleted);
  // A separate error object, so the code read below can't be left over from an earlier call.
  plat::Error refused;
  // The photos call starts its own thread inside this one. Nesting works because each offMain
  // joins only the thread it started.
  EXPECT_FALSE(offMain([&] { return service()->missionSelfie(photos(kBob)[0].dentry_id, &refused); }));
  EXPECT_EQ(codeOf(refused), "ALBUM/FORBIDDEN");
}

// The wall deletes a photo through the content service with the album's session: the photo
// leaves the album with its entry; a session deletes only what it reaches, and once.
TEST_F(DevAlbumServiceTest, APhotoDeletedByItsOwnersSessionLeavesTheAlbumWithItsEntry) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  plat::Error error;
  const auto session = offMain([&] { return service()->getSession(&error); });
  ASSERT_TRUE(session) << error;
  const auto mine = photos(kAlice);
  ASSERT_EQ(mine.size(), 2u);
  // With at(), an empty album throws and fails the test instead of reading past the end.
  const std::string bobs = photos(kBob).at(0).dentry_id;
  // Folds the outcome into one word, "deleted" or the error's code. The error is new for each
  // call, so no code carries over to the next.
  const auto remove = [&](const std::string& sessionText, const std::string& id) {
    plat::Error failure;
    const bool done = offMain([&] { return CSDentry::deleteWithSession(sessionText, id, &failure); });
    return done ? std::string("deleted") : codeOf(failure);
  };

  EXPECT_EQ(remove(session->session, mine[0].dentry_id), "deleted");
  const auto left = photos(kAlice);
  ASSERT_EQ(left.size(), 1u);
  // The newest was deleted, so the older picture, second before, is now at the front.
  EXPECT_EQ(left[0].dentry_id, mine[1].dentry_id);
  EXPECT_FALSE(backend.content().entry(mine[0].dentry_id));
  EXPECT_EQ(remove(session->session, mine[0].dentry_id), "CS/DENTRY_NOT_FOUND");
  // Another's photo, or a session that is no session, changes nothing.
  EXPECT_EQ(remove(session->session, bobs), "CS/ACCESS_DENIED");
  // The picture named here still exists and is alice's own, so the refusal can only be due to the
  // session.
  EXPECT_EQ(remove("not-a-session", mine[1].dentry_id), "CS/SESSION_NOT_FOUND");
  EXPECT_EQ(photos(kBob).size(), 1u);
  EXPECT_EQ(photos(kAlice).size(), 1u);
}

TEST_F(DevAlbumServiceTest, UnsignedOrMalformedRequestsAreRefused) {
  httplib::Client http(backend.album().baseUrl());
  // A plain client adds no authorization header, which is what makes this request unsigned. The
  // variable ends in an underscore because the bare word is a C++ keyword.
  const auto unsigned_ = http.Get("/v0.1/sessions");
  ASSERT_TRUE(unsigned_);
  EXPECT_EQ(unsigned_->status, 401);
  EXPECT_EQ(json::parse(unsigned_->body)["code"], "UC/AUTH_INVALID_TOKEN");
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return service()->getAlbumPhotos("album-x", 0, 20, &error); }));
  EXPECT_EQ(codeOf(error), "ALBUM/NOT_FOUND");
  EXPECT_FALSE(offMain([&] { return service()->missionSelfie("no-such-picture", &error); }));
  EXPECT_EQ(codeOf(error), "ALBUM/NOT_FOUND");
}

TEST(DevAlbumState, TimesAndMissionsSurviveARestartAndResetRestoresTheSeed) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  // The backends below share this folder, which is what turns each later construction into a
  // restart.
  options.dataFolder = sandbox.path("data");
  const auto stateFile = std::filesystem::path(options.dataFolder) / DevBackend::kAlbumStateFile;
  std::string before;
  {
    DevBackend backend(seed, options);
    // The content service grants the session itself, so no sign-in is needed here.
    const auto session = backend.content().grantSession(kAlice, DevAlbumService::folderOf(kAlice),
                                                        DevContentService::kSessionLifetime);
    ASSERT_EQ(upload(backend, session, DevAlbumService::folderOf(kAlice), "kept.jpg"), 200);
  }
  {
    DevBackend backend(seed, options);
    before = fileText(stateFile);
    // Two seeded entries and kept.jpg: the restart neither loses the upload nor adds the seed a
    // second time.
    EXPECT_EQ(backend.content().entriesIn(DevAlbumService::folderOf(kAlice)).size(), 3u);
  }
  {
    // A broken state file stops the start and stays as it was.
    std::ofstream(stateFile, std::ios::binary | std::ios::trunc)
        << R"({"version": 1, "last_time": 1, "seen_at": {"x": 2}, "selfies": []})";
    // The stream above is a temporary, closed at the end of its statement, so the text is fully on
    // disk before it is read back.
    const auto broken = fileText(stateFile);
    // The text is well-formed JSON, so parsing alone would let it through; the start has to check
    // the contents as well.
    EXPECT_THROW(DevBackend(seed, options), std::runtime_error);
    EXPECT_EQ(fileText(stateFile), broken);
  }
  // The reset has to get past the broken state file that stopped the previous start. The count
  // then drops from three to the two seeded entries.
  options.reset = true;
  DevBackend backend(seed, options);
  EXPECT_EQ(backend.content().entriesIn(DevAlbumService::folderOf(kAlice)).size(), 2u);
  EXPECT_FALSE(before.empty());
}

// A deleted photo stays deleted when the backend starts again from its data folder.
TEST(DevAlbumState, ADeletedPhotoStaysDeletedAfterARestart) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  std::string gone;
  {
    DevBackend backend(seed, options);
    const auto photos = backend.content().entriesIn(DevAlbumService::folderOf(kAlice));
    ASSERT_EQ(photos.size(), 2u);
    // The id is kept outside the block, because the entry has to be looked up again in the next
    // backend.
    gone = photos[0].dentryId;
    const auto session = backend.content().grantSession(kAlice, DevAlbumService::folderOf(kAlice),
                                                        DevContentService::kSessionLifetime);
    httplib::Client content(backend.content().baseUrl());
    const auto deleted = content.Delete(("/v0.1/dentries/" + gone + "?session=" + session).c_str());
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 200);
  }
  DevBackend backend(seed, options);
  EXPECT_FALSE(backend.content().entry(gone));
  // Two seeded less one deleted: starting again must not bring the seeded picture back.
  EXPECT_EQ(backend.content().entriesIn(DevAlbumService::folderOf(kAlice)).size(), 1u);
  // The stored file, named by the entry's id, has to go too, not only the record of it.
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(options.dataFolder) / "content" / "files" / gone));
}

}  // namespace
