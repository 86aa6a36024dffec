/*
 * Runs the shared contact file model against a scripted content service and checks both what it
 * answers and what it asked for. A test queues replies, calls the model, pumps the main loop until
 * the callback has run, then compares the result with the recorded requests and session fetches.
 * Those records grow through a test, so later expectations are running totals and not counts for
 * one call. The notify center at the end needs neither fixture nor loop: its clients count their
 * own calls.
 */
#include <stdexcept>

#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/IMContactFileModel.h"
#include "im/ui/chatsettings/IMContactFileViewModel.h"

namespace {

// done separates an answered failure from no answer yet. files is empty as an optional when the
// list failed, while a successful list of nothing would be an empty vector.
struct ListResult {
  bool done = false;
  std::optional<std::vector<IMContactFile>> files;
  plat::Error error;
};

class IMContactFileModelTest : public ChatSettingsTest {
 protected:
  // Turns the asynchronous list into a plain call. The callback fills the local result through a
  // reference and sets done last, which ends the pump.
  ListResult list(bool refresh) {
    ListResult result;
    IMContactFileModel::sharedInstance().getContactFileListWithConversationId(
        kConv, refresh, [&](std::optional<std::vector<IMContactFile>> files, const plat::Error& error) {
          result.files = std::move(files);
          result.error = error;
          result.done = true;
        });
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return result.done; }));
    return result;
  }
  std::size_t listRequests() const { return requestCount("GET", "/v0.1/dentries"); }
};

TEST(IMContactFileWrapper, SizeTextsCarryTwoDecimalsFromOneKilobyteOn) {
  // The pairs sit on the edge of each unit: 1023 stays in bytes without decimals, 1024 becomes
  // 1.00KB, and 1572864 / 1048576 gives 1.50MB.
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {0, "0B"},           {1023, "1023B"},     {1024, "1.00KB"},       {1536, "1.50KB"},
      {1048576, "1.00MB"}, {1572864, "1.50MB"}, {1073741824, "1.00GB"}, {1610612736, "1.50GB"}};
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(IMContactFileWrapper::convertByteToString(bytes), text) << bytes;
}

TEST_F(IMContactFileModelTest, ListsFilesInTheServerOrderWithoutDirectoriesAndWithTheirTexts) {
  // 2016-03-01 12:00 in Asia/Shanghai.
  const auto updated = static_cast<std::uint64_t>(date(2016, 3, 1, 12, 0).secondsSince1970 * 1000) + 999;
  // The directory stands between two files, so one reply shows both that it is dropped and that d2
  // stays before d1. The time is in milliseconds; the extra 999 stays within the same second and
  // must not change the day.
  answerList({entry("d2", "new.txt", 1536, kMd5A, 7, "1", updated), entry("dir", "folder", 0, "", kMe, "0"),
              entry("d1", "old.pdf", 10, kMd5B)});
  const auto result = list(false);
  ASSERT_TRUE(result.files) << result.error.localizedDescription();
  ASSERT_EQ(result.files->size(), 2u);
  const auto& first = (*result.files)[0];
  EXPECT_EQ(first.dentryId, "d2");
  EXPECT_EQ(first.ext, "txt");
  EXPECT_EQ(first.ownUserId, 7u);
  EXPECT_EQ(first.descString, "1.50KB    2016-03-01");
  // The stored name is the MD5 plus the extension, not new.txt, so files that share a name but not
  // their content get different paths.
  EXPECT_EQ(first.localPath, folder() + "/" + kMd5A + ".txt");
  EXPECT_EQ((*result.files)[1].dentryId, "d1");
  // The conversation's folder, newest change first, at most 1000.
  const auto request = cs.requests().back();
  EXPECT_EQ(request.param("path"), kFolderPath);
  EXPECT_EQ(request.param("$orderby"), "updateAt desc");
  EXPECT_EQ(request.param("$limit"), "1000");
  EXPECT_EQ(request.param("session"), "s-1");
}

TEST_F(IMContactFileModelTest, AnExpiredSessionIsRenewedOnceOnlyWhenTheCachesWereAllowed) {
  answerListError("CS/SESSION_EXPIRED");
  answerList({entry("d1", "a.txt", 1)});
  auto result = list(false);
  ASSERT_TRUE(result.files);
  EXPECT_EQ(result.files->size(), 1u);
  // Each pair is the conversation and whether a new session was demanded. The first fetch may use
  // a cached session; the repeat after the expiry may not.
  EXPECT_EQ(sessions(), (std::vector<std::pair<std::string, bool>>{{kConv, false}, {kConv, true}}));
  EXPECT_EQ(listRequests(), 2u);

  // Expired twice: the second failure is the answer.
  listAnswers.clear();
  // This one queued error answers the request and its repeat, taking the total from 2 to 4, and is
  // served again to the refreshing call below.
  answerListError("CS/SESSION_EXPIRED");
  result = list(false);
  EXPECT_FALSE(result.files);
  EXPECT_TRUE(IMContactFileModel::isSessionExpiredError(result.error));
  EXPECT_EQ(listRequests(), 4u);

  // Asked with a new session from the start: no repeat.
  result = list(true);
  EXPECT_FALSE(result.files);
  EXPECT_EQ(listRequests(), 5u);

  // Any other refusal is not repeated either.
  listAnswers.clear();
  answerListError("CS/SESSION_NOT_FOUND");
  result = list(false);
  EXPECT_FALSE(result.files);
  EXPECT_EQ(listRequests(), 6u);
}

TEST_F(IMContactFileModelTest, ASessionFailureGoesStraightToTheCaller) {
  sessionError = plat::Error::withDescription("IMSDK", 5, "no session");
  const auto result = list(false);
  EXPECT_FALSE(result.files);
  EXPECT_EQ(result.error.domain, "IMSDK");
  // One fetch although the caches were allowed: the repeat belongs to an expired session, not to a
  // failed session fetch. Without a session no list request goes out.
  EXPECT_EQ(sessions().size(), 1u);
  EXPECT_EQ(listRequests(), 0u);
}

TEST_F(IMContactFileModelTest, UploadAlwaysFetchesANewSessionAndAnswersTheStoredFile) {
  const std::string local = sandbox.path("up/notes.txt");
  writeFile(local, "hello");
  bool done = false;
  std::optional<IMContactFile> stored;
  IMContactFileModel::sharedInstance().uploadContactFile(
      kConv, local, "", "notes.txt", "Notes", false,
      [&](std::optional<IMContactFile> file, const plat::Error&) {
        stored = file;
        done = true;
      });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done; }));
  // The single fetch already demands a new session, where list(false) starts with one that may be
  // cached.
  EXPECT_EQ(sessions(), (std::vector<std::pair<std::string, bool>>{{kConv, true}}));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, "notes.txt");
  // The answer describes the file on the service; the path it was uploaded from is not carried
  // over.
  EXPECT_TRUE(stored->localPath.empty());
  const auto files = cs.files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].data, "hello");
  EXPECT_EQ(files[0].path, kFolderPath);
}

TEST_F(IMContactFileModelTest, DeleteRenewsAnExpiredSessionAndDownloadOfAPresentFileAsksNothing) {
  // The first reply refuses with an expired session and the second accepts, so the caller should
  // see just the success while two DELETE requests are counted.
  deleteAnswers = {{403, FakeContentService::errorBody("CS/SESSION_EXPIRED")}, {200, "{}"}};
  bool done = false;
  plat::Error failure;
  IMContactFileModel::sharedInstance().deleteContactFile(kConv, "d1", false, [&](const plat::Error& error) {
    failure = error;
    done = true;
  });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done; }));
  EXPECT_FALSE(failure) << failure.localizedDescription();
  EXPECT_EQ(requestCount("DELETE", "/v0.1/dentries/d1"), 2u);

  // This is the path the list gives an entry with this MD5 and extension. Writing the file first
  // makes the download find it in place.
  const std::string present = folder() + "/" + kMd5A + ".txt";
  writeFile(present, "kept");
  bool answered = false, success = false;
  IMContactFileModel::sharedInstance().downloadContactFile(kConv, "d1", present, false,
                                                           [&](bool ok, const plat::Error&) {
                                                             answered = true;
                                                             success = ok;
                                                           });
  EXPECT_TRUE(answered);  // at once, on the caller's thread
  EXPECT_TRUE(success);
  EXPECT_EQ(sessions().size(), 2u);  // only the delete's two
}

TEST_F(IMContactFileModelTest, DownloadKeepsTheFileAsTheServiceSentIt) {
  // GB 18030 bytes that are not UTF-8: the stored copy is named by its MD5 and must stay exact.
  const std::string gb = "\xc4\xe3\xba\xc3";
  cs.addFile(FakeContentService::makeFile("d1", "/x", "a.txt", gb));
  const std::string target = folder() + "/" + kMd5A + ".txt";
  bool done = false, success = false;
  IMContactFileModel::sharedInstance().downloadContactFile(kConv, "d1", target, false,
                                                           [&](bool ok, const plat::Error&) {
                                                             success = ok;
                                                             done = true;
                                                           });
  // The target does not exist yet here, so the answer comes through the loop and not at once as
  // for a file already present.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done; }));
  EXPECT_TRUE(success);
  EXPECT_EQ(readFile(target), gb);
}

TEST_F(IMContactFileModelTest, FieldsThatWouldLeaveTheFileFolderGiveNoLocalPath) {
  // The faults differ: d2 has slashes in its MD5, d3 gets the extension "x/y", d4 has an MD5 that
  // is too short. All five entries are still listed; a bad field costs an entry its path, not its
  // row. d5 has no extension, so its path ends with the bare MD5.
  answerList({entry("d1", "ok.txt", 1), entry("d2", "bad.txt", 1, "../../../etc/passwd"),
              entry("d3", "bad.x/y", 1), entry("d4", "short.txt", 1, "abc"), entry("d5", "plain", 1, kMd5B)});
  const auto result = list(false);
  ASSERT_TRUE(result.files);
  ASSERT_EQ(result.files->size(), 5u);
  EXPECT_EQ((*result.files)[0].localPath, folder() + "/" + kMd5A + ".txt");
  EXPECT_EQ((*result.files)[1].localPath, "");
  EXPECT_EQ((*result.files)[2].localPath, "");
  EXPECT_EQ((*result.files)[3].localPath, "");
  EXPECT_EQ((*result.files)[4].localPath, folder() + "/" + kMd5B);

  // A copy kept under the entry id counts only for an entry id that is one file name.
  IMContactFileCellViewModel row;
  row.localPath = folder() + "/" + kMd5A + ".txt";
  row.setName("x.txt");
  row.dentryId = "../escaped";
  // The file really exists, so a plain join of folder, "../escaped" and ".txt" would find it.
  // Getting row.localPath back shows that the id was refused and not that the file was absent.
  writeFile(folder() + "/../escaped.txt", "outside");
  IMContactFileViewModel page(kConv);
  EXPECT_EQ(page.getLocalPathForCellModel(row), row.localPath);
  row.dentryId = "d9";
  writeFile(folder() + "/d9.txt", "inside");
  // With the id d9 the copy d9.txt is found and takes precedence over the MD5 path.
  EXPECT_EQ(page.getLocalPathForCellModel(row), folder() + "/d9.txt");
}

// A client that counts its calls. It does not throw by itself: the notifying lambda reads the flag
// and throws on its behalf.
class Client : public IMContactFileModelClient {
 public:
  explicit Client(bool throws) : throws(throws) {}
  bool throws;
  int calls = 0;
};

TEST(IMContactFileModelNotifyCenter, AClientThatThrowsDoesNotStopTheOthers) {
  IMContactFileModelNotifyCenter center;
  auto a = std::make_shared<Client>(false), b = std::make_shared<Client>(true),
       c = std::make_shared<Client>(false);
  // The throwing client goes in the middle, so c shows whether the round goes on after the
  // exception.
  for (const auto& client : {a, b, c})
    center.addClient(client);
  {
    // Its last owner ends with this block, and the count is still 3 afterwards: the center neither
    // keeps clients alive nor counts dead ones.
    auto gone = std::make_shared<Client>(false);
    center.addClient(gone);
  }
  EXPECT_EQ(center.clientCount(), 3u);
  // The null filter selects every client.
  IMContactFileModelNotifyCenter::notifyServiceClient(center, nullptr, [](IMContactFileModelClient& client) {
    auto& me = static_cast<Client&>(client);
    // Counted before the throw, so b's count of 1 proves that it was reached.
    ++me.calls;
    if (me.throws) throw std::runtime_error("boom");
  });
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  EXPECT_EQ(c->calls, 1);
  // Only the clients that answer the call.
  center.notifyServiceClient(
      [](IMContactFileModelClient& client) { return !static_cast<Client&>(client).throws; },
      [](IMContactFileModelClient& client) { ++static_cast<Client&>(client).calls; });
  // The filter leaves out b, whose count stays at 1 while a goes to 2.
  EXPECT_EQ(a->calls, 2);
  EXPECT_EQ(b->calls, 1);
  // Removal goes by address; b and c remain.
  center.removeClient(a.get());
  EXPECT_EQ(center.clientCount(), 2u);
}

}  // namespace
