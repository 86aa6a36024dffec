// The content service over real sockets: alice, signed in through the user centre, sends a file
// in a chat as the client's IM attachment code does (a session from the IM service, the upload,
// the entry rewritten into the message) and the file comes back whole and by range; the service
// refuses what it must without keeping anything, and its files outlive a restart.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "DevBackendFixture.h"
#include "contentservice/CSEnvironment.h"
#include "devbackend/DevHttp.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/base/Base64.h"
#include "platform/image/Image.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLRequest.h"
#include "support/FileText.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

namespace fs = std::filesystem;

class DevContentServiceTest : public DevBackendTest {
 protected:
  DevContentServiceTest() {
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    CSEnvironment::setServiceURLs(endpoints["content_service"]);
    const std::string tools = endpoints["im_services"]["core_tool"].stringValue();
    // The app's IM layer registers its REST hosts with the signer; here only this one is used.
    UCDelegateObject::singleton()->addServiceHostSource("im-core-tool",
                                                        [tools] { return std::vector{tools}; });
    sessionManager = std::make_shared<ZXUHttpRequestOperationManager>(tools + "/v0.2/api/");
    IMSConversationContext::resetForTesting();
    auto& context = IMSConversationContext::current();
    context.userFolder = sandbox.path("im/user");
    context.temporaryFolder = sandbox.path("tmp/user");
    context.conversationLookup = [](const std::string&) { return IMSConversationFacts{0, ""}; };
  }
  ~DevContentServiceTest() override {
    IMSConversationContext::resetForTesting();
    CSEnvironment::resetForTesting();
  }

  std::shared_ptr<IMSFileMessage> fileMessage(const std::string& conversation, const std::string& name,
                                              const std::string& bytes) {
    auto message = std::make_shared<IMSFileMessage>();
    message->conversationId = conversation;
    message->transfer().zxuSessionRequestManager = sessionManager;
    message->transfer().zxuShareSessionRequestManager = sessionManager;
    message->file->name = name;
    message->file->localPath = sandbox.path("out/" + name);
    fs::create_directories(sandbox.path("out"));
    std::ofstream(message->file->localPath, std::ios::binary) << bytes;
    message->content = "Content-Type:file/xml\r\n\r\n<file name=\"" + name + "\"/>";
    return message;
  }

  httplib::Client client() {
    httplib::Client c(backend.content().baseUrl());
    c.set_keep_alive(false);
    return c;
  }

  std::shared_ptr<ZXUHttpRequestOperationManager> sessionManager;
};

TEST_F(DevContentServiceTest, AFileSentInAChatIsKeptAndComesBackWholeAndByRange) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const std::string bytes = "0123456789 a small report";
  auto message = fileMessage("c-alice-bob", "report.txt", bytes);
  std::thread([&] { EXPECT_TRUE(message->file->upload()); }).join();
  const std::string id = message->file->dentryId;
  ASSERT_FALSE(id.empty());
  const auto entry = backend.content().entry(id);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->path, "/im/c-alice-bob/files");
  EXPECT_EQ(entry->name, "report.txt");
  EXPECT_EQ(entry->size, bytes.size());
  EXPECT_EQ(backend.content().contents(id), bytes);
  EXPECT_NE(message->content.find("src=\"" + id + "\""), std::string::npos);

  // The receiver's download needs no session; a range gives the rest of the file.
  auto http = client();
  const auto whole = http.Get("/v0.1/download?dentryId=" + id);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, bytes);
  const auto rest = http.Get("/v0.1/download?dentryId=" + id, {{"Range", "bytes=11-"}});
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->status, 206);
  EXPECT_EQ(rest->body, bytes.substr(11));
  const auto middle = http.Get("/v0.1/download?dentryId=" + id, {{"Range", "bytes=2-4"}});
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->body, "234");
  const auto beyond = http.Get("/v0.1/download?dentryId=" + id, {{"Range", "bytes=999-"}});
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->status, 416);

  // The same content again is a quick upload: a new entry, no bytes sent.
  auto copy = fileMessage("c-alice-bob", "again.txt", bytes);
  copy->file->md5 = entry->md5;
  copy->file->mimeType = "txt";
  std::thread([&] { EXPECT_TRUE(copy->file->upload()); }).join();
  ASSERT_NE(copy->file->dentryId, id);
  EXPECT_EQ(backend.content().contents(copy->file->dentryId), bytes);
}

// A picture sent in a chat: the receiver's bubble asks for its thumbnail and gets the picture
// scaled down; a size the service does not render (the file downloader sends the file's length)
// gets it as it was sent.
TEST_F(DevContentServiceTest, APictureComesBackAsItsThumbnailOnlyAtARenderedSize) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const plat::Data rgba(std::size_t{320} * 240 * 4, 200);
  const plat::Data png = plat::Image::fromPixels(320, 240, rgba).encodePNG();
  const std::string bytes(png.begin(), png.end());
  auto message = fileMessage("c-alice-bob", "photo.png", bytes);
  std::thread([&] { EXPECT_TRUE(message->file->upload()); }).join();
  const std::string id = message->file->dentryId;
  ASSERT_FALSE(id.empty());

  auto http = client();
  const auto thumbnail = http.Get("/v0.1/download?dentryId=" + id + "&size=160");
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->status, 200);
  const auto small = plat::Image::decode(plat::Data(thumbnail->body.begin(), thumbnail->body.end()));
  EXPECT_EQ(small.pixelWidth(), 160);
  EXPECT_EQ(small.pixelHeight(), 120);
  // Already within the side: as sent.
  EXPECT_EQ(http.Get("/v0.1/download?dentryId=" + id + "&size=960")->body, bytes);
  const auto asLength = http.Get("/v0.1/download?dentryId=" + id + "&size=" + std::to_string(bytes.size()));
  ASSERT_TRUE(asLength);
  EXPECT_EQ(asLength->status, 200);
  EXPECT_EQ(asLength->body, bytes);
  const auto ranged = http.Get("/v0.1/download?dentryId=" + id + "&size=" + std::to_string(bytes.size()),
                               {{"Range", "bytes=8-"}});
  ASSERT_TRUE(ranged);
  EXPECT_EQ(ranged->status, 206);
  EXPECT_EQ(ranged->body, bytes.substr(8));
}

// The client's look-up of its download host finds the service itself, so downloads stay on it.
TEST_F(DevContentServiceTest, TheDownloadHostListNamesTheServiceItself) {
  EXPECT_EQ(CSEnvironment::reqContentServiceDownloadHost(), backend.content().baseUrl());
  EXPECT_EQ(backend.unservedRequests(), std::vector<std::string>{});
  // An address no route serves is told.
  const auto answer = client().Get("/v0.1/nowhere?token=x");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(backend.unservedRequests(), std::vector<std::string>{"GET /v0.1/nowhere"});
}

// The roaming-message page shows a member the conversation's kept messages, for the token the
// client makes of its signature of the page's address; anyone else is refused.
TEST_F(DevContentServiceTest, TheRoamingPageListsAConversationForItsSignedMember) {
  const auto pageOf = [&](const std::string& conversation) {
    const std::string address = backend.content().baseUrl() + "/static/message.html?conv_id=" + conversation;
    plat::URLRequest request(address, "GET");
    ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
    const auto mac = DevSessions::parseAuthorization(request.valueForHTTPHeaderField("Authorization"));
    EXPECT_TRUE(mac);
    const std::string token = mac ? mac->mac + "\r\n" + mac->accessToken + "\r\n" + mac->nonce : "";
    return "/static/message.html?conv_id=" + conversation + "&token=" +
           plat::percentEscapeQueryValue(plat::base64Encode(plat::Data(token.begin(), token.end())));
  };
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto page = client().Get(pageOf("c-alice-bob"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200) << page->body;
  EXPECT_NE(page->body.find("Hi Alice, are you coming to the library?"), std::string::npos) << page->body;
  EXPECT_NE(page->body.find("Yes, in ten minutes."), std::string::npos) << page->body;
  EXPECT_NE(page->body.find("Bob"), std::string::npos) << page->body;  // the writer by name
  EXPECT_EQ(page->body.find("Content-Type"), std::string::npos) << page->body;
  // In an official account's chat a follower reads the account and themself, not other followers.
  backend.content().setRoamingHistory([](const std::string&) {
    return std::vector<DevContentService::RoamedMessage>{
        {281474976720100ULL, "Content-Type:text/plain\r\n\r\nWelcome", 0, "Campus News"},
        {1002, "Content-Type:text/plain\r\n\r\nbob asks", 0, "Bob"},
        {1001, "Content-Type:text/plain\r\n\r\nalice asks", 0, "Alice"},
        {281474976720100ULL, "Content-Type:text/plain\r\n\r\nthe menu answer for bob", 0, "Campus News",
         1002}};
  });
  const auto account = client().Get(pageOf("900001"));
  ASSERT_TRUE(account);
  for (const char* shown : {"Welcome", "alice asks"})
    EXPECT_NE(account->body.find(shown), std::string::npos) << account->body;
  for (const char* hidden : {"bob asks", "the menu answer for bob"})
    EXPECT_EQ(account->body.find(hidden), std::string::npos) << account->body;

  const auto outsider = client().Get(pageOf("g-class-1b"));
  ASSERT_TRUE(outsider);
  EXPECT_EQ(outsider->status, 403);
  // A token made for another conversation does not open this one.
  std::string borrowed = pageOf("c-alice-bob");
  borrowed.replace(borrowed.find("c-alice-bob"), std::string("c-alice-bob").size(), "c-alice-carol");
  const auto forged = client().Get(borrowed);
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 401);
  const auto bare = client().Get("/static/message.html?conv_id=c-alice-bob");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 401);
  EXPECT_EQ(backend.unservedRequests(), std::vector<std::string>{});
}

// A line of the roaming page is headed by its writer's name as her record has it now, as the chat
// page names her: after alice renames herself her lines read "Alice Wong", also the seeded one.
TEST_F(DevContentServiceTest, TheRoamingPageNamesAWriterAsHerRecordDoesNow) {
  const auto alice = signIn("alice", "alice-pass");
  ASSERT_TRUE(alice);
  plat::Error error;
  bool renamed = false;
  std::thread([&] { renamed = alice->updateNickName("Alice Wong", &error); }).join();
  ASSERT_TRUE(renamed) << error.localizedDescription();
  const std::string address = backend.content().baseUrl() + "/static/message.html?conv_id=c-alice-bob";
  plat::URLRequest request(address, "GET");
  ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
  const auto mac = DevSessions::parseAuthorization(request.valueForHTTPHeaderField("Authorization"));
  ASSERT_TRUE(mac);
  const std::string token = mac->mac + "\r\n" + mac->accessToken + "\r\n" + mac->nonce;
  const auto page =
      client().Get("/static/message.html?conv_id=c-alice-bob&token=" +
                   plat::percentEscapeQueryValue(plat::base64Encode(plat::Data(token.begin(), token.end()))));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200) << page->body;
  const auto line = page->body.find("Yes, in ten minutes.");
  ASSERT_NE(line, std::string::npos) << page->body;
  const auto head = page->body.rfind("<h4 class=\"who\">", line);
  ASSERT_NE(head, std::string::npos) << page->body;
  EXPECT_EQ(page->body.substr(head + 16, 11), "Alice Wong ") << page->body.substr(head, line - head);
  EXPECT_NE(page->body.find(">Bob "), std::string::npos) << page->body;  // bob is as he was
}

TEST_F(DevContentServiceTest, RefusesWhatItMustAndKeepsNothingThen) {
  ASSERT_TRUE(signIn("carol", "carol-pass"));
  const auto seeded = backend.content().entryCount();  // the seeded avatars
  // Carol is not in alice and bob's chat: no session, nothing stored.
  auto outsider = fileMessage("c-alice-bob", "x.txt", "x");
  std::thread([&] { EXPECT_FALSE(outsider->file->upload()); }).join();

  auto http = client();
  // An unsigned session request.
  EXPECT_EQ(
      http.Post("/v0.2/api/conversations/c-alice-carol/content/session", "", "application/json")->status,
      401);
  // Uploads with no session, or with names and paths that would climb out.
  const auto upload = [&](const std::string& session, const std::string& name, const std::string& path) {
    const httplib::MultipartFormDataItems items = {
        {"file", "data", name, "text/plain"}, {"name", name, "", ""}, {"path", path, "", ""}};
    return http.Post(("/v0.1/upload?session=" + session).c_str(), items)->status;
  };
  EXPECT_EQ(upload("none", "a.txt", "/im/c-alice-carol/files"), 403);
  auto own = fileMessage("c-alice-carol", "ok.txt", "fine");
  std::thread([&] { EXPECT_TRUE(own->file->upload()); }).join();
  const std::string session = own->transfer().authSessionDic.value_or(plat::Value())["session"].stringValue();
  ASSERT_FALSE(session.empty());
  EXPECT_EQ(upload(session, "../../etc/passwd", "/im/c-alice-carol/files"), 400);
  EXPECT_EQ(upload(session, "a.txt", "/im/c-alice-carol/../c-alice-bob/files"), 400);
  EXPECT_EQ(upload(session, "a.txt", "/im/c-alice-bob/files"), 403);
  EXPECT_EQ(
      http.Post(("/v0.1/dentries/actions/quick?session=" + session).c_str(), "{", "application/json")->status,
      400);
  EXPECT_EQ(http.Get("/v0.1/download?dentryId=nothing")->status, 404);
  EXPECT_EQ(backend.content().entryCount(), seeded + 1);
}

TEST(DevContentServiceDataTest, FilesOutliveARestartAndResetForgetsThem) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevDirectory directory(seed);
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  const fs::path folder = sandbox.path("data");
  std::string id;
  {
    DevContentService service(directory, sessions, 0, folder);
    const auto token = sessions.issue(1001);
    // A session asked the way the client signs it.
    httplib::Client http(service.baseUrl());
    const std::string path = "/v0.2/api/conversations/c-alice-bob/content/session";
    const std::string base = service.baseUrl();
    const auto port = static_cast<std::uint16_t>(std::stoi(base.substr(base.rfind(':') + 1)));
    const auto granted =
        http.Post(path.c_str(), {{"Authorization", devAuthorization(sessions, token, port, "POST", path)}},
                  "", "application/json");
    ASSERT_TRUE(granted && granted->status == 200) << (granted ? granted->body : "no answer");
    const auto session = nlohmann::json::parse(granted->body).at("session").get<std::string>();
    const httplib::MultipartFormDataItems items = {
        {"file", "kept bytes", "k.bin", "application/octet-stream"},
        {"path", "/im/c-alice-bob/files", "", ""}};
    const auto stored = http.Post(("/v0.1/upload?session=" + session).c_str(), items);
    ASSERT_TRUE(stored && stored->status == 200);
    id = nlohmann::json::parse(stored->body).at("dentry_id").get<std::string>();
  }
  {
    DevContentService service(directory, sessions, 0, folder);
    EXPECT_EQ(service.contents(id), "kept bytes");
    EXPECT_EQ(service.entry(id)->name, "k.bin");
  }
  // A broken entry list stops the start and stays as it was.
  const std::string list = (folder / "content" / "entries.json").string();
  const std::string before = support::fileText(list);
  fs::remove(folder / "content" / "files" / id);
  EXPECT_THROW(DevContentService(directory, sessions, 0, folder), std::runtime_error);
  EXPECT_EQ(support::fileText(list), before);

  DevBackend::Options options;
  options.dataFolder = folder.string();
  options.reset = true;
  DevBackend backend(seed, options);
  EXPECT_FALSE(backend.content().entry(id));
  // The seeded avatars (of users, groups and official accounts), the seeded posts' pictures,
  // activity photos and album pictures, the icons drawn for the seeded apps and the square's
  // entries, the covers drawn for the seeded courses, trains and jobs and the e-learning
  // banners, the banners of the advertisements, the backpack items', the lucky draw's prizes' and their
  // categories' and the forum sections' pictures, and the backend's own pages (the library's hours, the about
  // page) only.
  const auto elearning = nlohmann::json::parse(seed.elearning);
  const auto personal = nlohmann::json::parse(seed.personal);
  const auto lottery = nlohmann::json::parse(seed.lottery);
  std::size_t drawn = backend.appbox().appCount() + elearning["courses"].size() + elearning["trains"].size() +
                      elearning["jobs"].size() + elearning["banners"].size() + seed.forum.sections.size();
  for (const auto& jackpot : lottery["jackpots"])
    drawn += jackpot["categories"].size() + jackpot["prizes"].size();
  for (const auto& page : personal["pages"])
    if (page["name"] == "squarepage")
      for (const auto& category : page["categories"])
        drawn += category["items"].size();
  for (const auto& slot : personal["ads"])
    drawn += slot["items"].size();
  drawn += personal["item_types"].size();
  // A post's picture is one file; its video two, the movie and its preview.
  std::size_t pictures = 0;
  for (const auto& post : seed.microblog.posts)
    pictures += (post.picture ? 1 : 0) + (post.videoSeconds > 0 ? 2 : 0);
  std::size_t seededPhotos = seed.albumPhotos.size();
  for (const auto& activity : seed.activities)
    seededPhotos += activity.photos.size();
  // The file assistant's face beside the seed's.
  const std::size_t avatars = seed.avatars.size() + seed.groups.size() + seed.officialAccounts.size() + 1;
  const std::size_t pages = 2;
  std::size_t attachments = 0;  // the seeded chat's picture, voice and file
  for (const auto& message : seed.history)
    attachments +=
        message.pictureSubject.empty() && message.voiceSeconds == 0 && message.fileName.empty() ? 0 : 1;
  EXPECT_EQ(backend.content().entryCount(), avatars + pictures + seededPhotos + drawn + pages + attachments);
}

// An entry carries the times of its file, in milliseconds: its creation when first put, its update
// when last put; a list and a restart give them back.
TEST(DevContentServiceDataTest, EntriesCarryTheTimesTheirFilesWerePut) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevDirectory directory(seed);
  std::atomic<std::uint64_t> now{1798790400000};  // 2027-01-01 08:00 UTC
  DevSessions sessions(
      [&now] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(now.load())); });
  const fs::path folder = sandbox.path("data");
  const std::string files = "/im/c-alice-bob/files";
  const std::uint64_t first = now;
  const std::uint64_t second = first + 90'000;
  {
    DevContentService service(directory, sessions, 0, folder);
    ASSERT_TRUE(service.put(files, "notes.txt", "text/plain", "one"));
    EXPECT_EQ(service.entryAt(files + "/notes.txt")->createAt, first);
    EXPECT_EQ(service.entryAt(files + "/notes.txt")->updateAt, first);
    now = second;
    ASSERT_TRUE(service.put(files, "notes.txt", "text/plain", "two"));
    const auto again = service.entryAt(files + "/notes.txt");
    EXPECT_EQ(again->createAt, first);
    EXPECT_EQ(again->updateAt, second);

    httplib::Client http(service.baseUrl());
    const std::string session = service.grantSession(1001, "/im/c-alice-bob", std::chrono::hours(1));
    const auto listed = http.Get(
        ("/v0.1/dentries?session=" + session + "&path=" + plat::percentEscapeQueryValue(files)).c_str());
    ASSERT_TRUE(listed && listed->status == 200) << (listed ? listed->body : "no answer");
    const auto list = nlohmann::json::parse(listed->body);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].at("create_at").get<std::uint64_t>(), first);
    EXPECT_EQ(list[0].at("update_at").get<std::uint64_t>(), second);
    EXPECT_EQ(list[0].at("inode").at("create_at").get<std::uint64_t>(), second);
  }
  DevContentService restarted(directory, sessions, 0, folder);
  const auto kept = restarted.entryAt(files + "/notes.txt");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->createAt, first);
  EXPECT_EQ(kept->updateAt, second);
}

}  // namespace
