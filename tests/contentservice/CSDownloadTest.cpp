/*
 * Runs CSDentry downloads against a fake content service and checks both ends: the request the
 * server saw, and the file, error or failure record left on the client. The fixture serves one
 * 16-byte file as d1, and the byte counts expected for it follow from that length. A download
 * reports through an Outcome, whose block() is handed over first and whose wait() then runs the
 * main loop until the callback arrives. Tests of resuming put a partial file at the path derived
 * from the identifier before the download starts.
 */
#include <map>

#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSTestSupport.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/URLError.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/FileText.h"
#include "support/GzipBomb.h"
#include "support/RunMainUntil.h"

using plat::Value;

namespace {

using Query = std::multimap<std::string, std::string>;

// The outcome of one download callback.
struct Outcome {
  bool called = false;
  bool success = false;
  plat::Error error;

  CSDentry::CallBackBlock block() {
    // The block captures this, so the Outcome has to stay alive and in place until the callback
    // has run; copying it would leave the callback writing to the first one.
    return [this](bool ok, const plat::Error& e) {
      called = true;
      success = ok;
      error = e;
    };
  }
  bool wait() {
    // Returns as soon as the callback has run. Progress blocks may still be queued then, which is
    // why tests that check progress run the loop until idle afterwards.
    return support::runMainUntil([this] { return called; });
  }
};

class CSDownloadTest : public CSTest {
 protected:
  CSDownloadTest() {
    cs.addFile(
        FakeContentService::makeFile("d1", "/docs/a.txt", "a.txt", "0123456789abcdef", "", "text/plain"));
  }
  std::string target(const std::string& name) { return sandbox.path(name); }
};

TEST_F(CSDownloadTest, EntryDownloadsSendTheirQuery) {
  struct Case {
    std::string name;
    std::function<void(CSDentry::CallBackBlock)> start;
    Query query;
  };
  const std::string local = target("out.txt");
  // An id wins over a path when both are given, and size 0 or an empty session leaves its
  // parameter out. Extension 9 is unknown and still sends an empty "ext", while kNoExt sends no
  // "ext" at all.
  const Case cases[] = {
      {"by id with size and session",
       [&](auto cb) { CSDentry::download("s", local, "d1", "/docs/a.txt", 80, std::move(cb)); },
       {{"dentryId", "d1"}, {"size", "80"}, {"session", "s"}}},
      {"by path without size or session",
       [&](auto cb) { CSDentry::download("", local, "", "/docs/a.txt", 0, std::move(cb)); },
       {{"path", "/docs/a.txt"}}},
      {"with an image extension",
       [&](auto cb) { CSDentry::download("s", local, "d1", "", 160, 1, std::move(cb)); },
       {{"dentryId", "d1"}, {"size", "160"}, {"session", "s"}, {"ext", "png"}}},
      {"an unknown extension is sent empty",
       [&](auto cb) { CSDentry::download("s", local, "d1", "", 0, 9, std::move(cb)); },
       {{"dentryId", "d1"}, {"session", "s"}, {"ext", ""}}},
      {"no extension",
       [&](auto cb) { CSDentry::download("s", local, "d1", "", 0, CSDentry::kNoExt, std::move(cb)); },
       {{"dentryId", "d1"}, {"session", "s"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cs.server().clearRequests();
    // The cases share one target, so a file left by the case before would let a download that
    // wrote nothing pass.
    std::filesystem::remove(local);
    Outcome outcome;
    c.start(outcome.block());
    ASSERT_TRUE(outcome.wait());
    EXPECT_TRUE(outcome.success) << outcome.error;
    EXPECT_EQ(support::fileText(local), "0123456789abcdef");
    const auto requests = cs.requests("GET", "/v0.1/download");
    ASSERT_EQ(requests.size(), 1u);
    // Both sides are multimaps, so the order in the address doesn't matter, but a missing, extra
    // or repeated parameter fails.
    EXPECT_EQ(requests[0].params, c.query);
    EXPECT_FALSE(requests[0].hasHeader("Range"));
  }
}

TEST_F(CSDownloadTest, ProgressAndReplacingAnExistingFile) {
  const std::string local = target("sub/out.txt");
  std::filesystem::create_directories(sandbox.path("sub"));
  // The old text has 28 bytes and the new file 16, so writing over it without truncating would
  // leave 12 old bytes at the end.
  std::ofstream(local) << "old contents that are longer";
  std::int64_t read = 0;
  Outcome outcome;
  auto operation = CSDentry::download(
      "s", local, "d1", "", 0, [&](std::int64_t, std::int64_t total, std::int64_t) { read = total; },
      outcome.block());
  ASSERT_TRUE(operation);
  ASSERT_TRUE(outcome.wait());
  ASSERT_TRUE(outcome.success) << outcome.error;
  // Lets progress blocks still waiting on the main loop run, so that read holds the last total.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(read, 16);
  EXPECT_EQ(support::fileText(local), "0123456789abcdef");
}

TEST_F(CSDownloadTest, FailureCarriesTheServerBodyAndIsRecorded) {
  // The server now refuses other sessions with 403 and a JSON body, which the error has to carry
  // to the caller.
  cs.requireSession("right");
  const std::string local = target("out.txt");
  Outcome outcome;
  CSDentry::download("wrong-session", local, "d1", "", 0, outcome.block());
  ASSERT_TRUE(outcome.wait());
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.error.domain, plat::kURLResponseSerializationErrorDomain);
  auto info = VXRExtraErrorInfo::fromError(outcome.error);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, "CS/SESSION_NOT_FOUND");
  EXPECT_FALSE(std::filesystem::exists(local));

  const auto written = records();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["response"]["status_code"], Value(403));
  // The record keeps the session parameter but blanks its value; the next check makes sure that
  // the recorded URL doesn't give the session away either.
  EXPECT_EQ(written[0]["parameters"]["session"], Value(""));
  EXPECT_EQ(written[0]["request"]["url"].stringValue().find("wrong-session"), std::string::npos);
}

TEST_F(CSDownloadTest, ResumedDownloadContinuesThePartialFile) {
  const auto url = plat::URL::parse(cs.baseUrl() + "/v0.1/download?dentryId=d1");
  ASSERT_TRUE(url);
  const std::string identifier = "file-d1";
  const std::string partial = plat::DownloadRequestOperation::partialPathForIdentifier(identifier);
  std::filesystem::create_directories(std::filesystem::path(partial).parent_path());
  // Seven bytes are kept, so the request has to ask for "bytes=7-" and the server sends the
  // remaining nine.
  std::ofstream(partial, std::ios::binary) << "0123456";

  const std::string local = target("resumed.txt");
  std::int64_t fileRead = 0, fileExpected = 0;
  Outcome outcome;
  auto operation = CSDentry::download(
      *url, local, identifier, /*shouldAutoStart=*/false,
      [&](const auto&, std::int64_t, std::int64_t, std::int64_t, std::int64_t read, std::int64_t expected) {
        fileRead = read;
        fileExpected = expected;
      },
      outcome.block());
  ASSERT_TRUE(operation);
  // With shouldAutoStart false the operation is only created; no request goes out before start().
  EXPECT_TRUE(cs.requests().empty());
  operation->start();
  ASSERT_TRUE(outcome.wait());
  ASSERT_TRUE(outcome.success) << outcome.error;
  plat::RunLoop::runUntilIdle();

  const auto requests = cs.requests("GET", "/v0.1/download");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Range"), "bytes=7-");
  EXPECT_EQ(support::fileText(local), "0123456789abcdef");
  // Progress counts the whole file, not just this transfer: 7 bytes kept plus 9 received make 16.
  EXPECT_EQ(fileRead, 16);
  EXPECT_EQ(fileExpected, 16);
  // After success the partial file must be gone, or a later run with this identifier would try to
  // resume a finished download.
  EXPECT_FALSE(std::filesystem::exists(partial));
}

TEST_F(CSDownloadTest, UnsatisfiableRangeDropsThePartialFileAndTheNextRunStartsOver) {
  cs.server().respond("GET", "/whole", 200, "WHOLE", "application/octet-stream");
  const std::string partial = plat::DownloadRequestOperation::partialPathForIdentifier("w");
  std::filesystem::create_directories(std::filesystem::path(partial).parent_path());
  // These 16 bytes exceed the 5 of "WHOLE", so the range asked for starts at 16, past the end, and
  // the server answers 416.
  std::ofstream(partial, std::ios::binary) << "stale and longer";
  const auto url = *plat::URL::parse(cs.baseUrl() + "/whole");

  Outcome refused;
  CSDentry::download(url, target("w.txt"), "w", true, nullptr, refused.block());
  ASSERT_TRUE(refused.wait());
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.error.userInfo[plat::kURLResponseStatusCodeKey], Value(416));
  // If the partial file stayed, each retry would ask for the same range and get 416 again.
  EXPECT_FALSE(std::filesystem::exists(partial));

  Outcome again;
  // With nothing kept under the identifier, the same call now fetches the file from its first
  // byte.
  CSDentry::download(url, target("w.txt"), "w", true, nullptr, again.block());
  ASSERT_TRUE(again.wait());
  ASSERT_TRUE(again.success) << again.error;
  EXPECT_EQ(support::fileText(target("w.txt")), "WHOLE");
}

TEST_F(CSDownloadTest, FailedResumableDownloadKeepsItsPartialFile) {
  cs.server().respond("GET", "/gone", 404, FakeContentService::errorBody("CS/DENTRY_NOT_FOUND"));
  const std::string partial = plat::DownloadRequestOperation::partialPathForIdentifier("g");
  std::filesystem::create_directories(std::filesystem::path(partial).parent_path());
  std::ofstream(partial, std::ios::binary) << "kept";
  Outcome outcome;
  CSDentry::download(*plat::URL::parse(cs.baseUrl() + "/gone"), target("g.txt"), "g", true, nullptr,
                     outcome.block());
  ASSERT_TRUE(outcome.wait());
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.error.userInfo[plat::kURLResponseStatusCodeKey], Value(404));
  // A 404 says nothing against the bytes already kept, unlike the 416 above, so they stay for a
  // later resume, and the error body must not be appended to them.
  EXPECT_EQ(support::fileText(partial), "kept");
  // No failure record is expected here, whereas the 403 on an entry download above leaves one.
  EXPECT_TRUE(records().empty());
}

TEST_F(CSDownloadTest, StaticResourcesWithAndWithoutALeadingSegment) {
  cs.addResource("icons/a.png", "PNG");
  // Routes are patterns, hence the escaped dots.
  cs.server().respond("GET", "/v0\\.1/skin/static/icons/a\\.png", 200, "SKIN", "image/png");
  struct Case {
    std::string leading;
    std::string path;
    std::string contents;
    Query query;
  };
  const Case cases[] = {{"", "icons/a.png", "PNG", {}}, {"skin", "icons/a.png", "SKIN", {{"size", "80"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leading);
    cs.server().clearRequests();
    Outcome outcome;
    // The expected query also picks the size: an empty one passes 0, which sends no parameter, the
    // other passes 80.
    CSDentry::resource(c.leading, target("r.png"), c.path, c.query.empty() ? 0 : 80, outcome.block());
    ASSERT_TRUE(outcome.wait());
    ASSERT_TRUE(outcome.success) << outcome.error;
    EXPECT_EQ(support::fileText(target("r.png")), c.contents);
    ASSERT_EQ(cs.requests().size(), 1u);
    EXPECT_EQ(cs.requests()[0].params, c.query);
  }
}

TEST_F(CSDownloadTest, EveryDownloadStopsAtItsBoundOnTheDecodedBytes) {
  // 80 MiB of zeros in some 80 KB of gzip: past a picture's bound, a voice's and a known size.
  const std::string bomb = support::gzipOfZeros(80);
  // Both the entry and the static route give the same answer, so each case meets the oversized
  // body whichever address it builds.
  for (const char* route : {"/v0\\.1/download", "/v0\\.1/static/.*"}) {
    cs.server().get(route, [bomb](const auto&, auto& response) {
      response.body = bomb;
      response.contentType = "application/octet-stream";
      response.headers.emplace("Content-Encoding", "gzip");
    });
  }
  const auto url = plat::URL::parse(cs.baseUrl() + "/v0.1/download?dentryId=d1");
  ASSERT_TRUE(url);
  const std::string local = target("bomb.bin");
  struct Case {
    const char* name;
    std::function<void(CSDentry::CallBackBlock)> start;
  };
  // The picture cases pass no limit and rely on the one that their size or extension brings; the
  // voice and known-size cases pass theirs as last argument. The address case expects 1 MiB: the
  // 80 KB on the wire would fit, the 80 MiB after decoding don't, so the limit has to count
  // decoded bytes.
  const Case cases[] = {
      {"a picture of a size asked",
       [&](auto cb) { CSDentry::download("s", local, "d1", "", 80, std::move(cb)); }},
      {"a picture by its extension",
       [&](auto cb) { CSDentry::download("s", local, "d1", "", 0, 1, std::move(cb)); }},
      {"a voice",
       [&](auto cb) {
         CSDentry::download("", local, "d1", "", 0, std::move(cb), CSDentry::kMaximumVoiceFileBytes);
       }},
      {"a file of a size known",
       [&](auto cb) {
         CSDentry::download("s", local, "d1", "", 0, std::move(cb), plat::URLRequest::fileLengthBound(16));
       }},
      {"a static picture", [&](auto cb) { CSDentry::resource("", local, "icons/a.png", 80, std::move(cb)); }},
      {"an address with the size expected",
       [&](auto cb) { CSDentry::download(*url, local, "bomb", true, nullptr, std::move(cb), 1024 * 1024); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome;
    c.start(outcome.block());
    ASSERT_TRUE(outcome.wait());
    EXPECT_FALSE(outcome.success);
    // The code tells a stop at the bound from a failed decode or a lost connection, which would
    // also end without success.
    EXPECT_EQ(outcome.error.code, plat::kURLErrorDataLengthExceedsMaximum) << outcome.error;
    EXPECT_FALSE(std::filesystem::exists(local));
  }
  // The address case is the one that names an identifier, so its partial path is the one to check.
  EXPECT_FALSE(std::filesystem::exists(plat::DownloadRequestOperation::partialPathForIdentifier("bomb")))
      << "bytes past the bound are not continued";
}

TEST_F(CSDownloadTest, InvalidDownloadsFailAtOnceWithoutARequest) {
  // The last two paths would leave the static directory or the host if they were resolved against
  // the base address, so they are refused like a missing argument.
  const std::vector<std::pair<std::string, std::function<void(CSDentry::CallBackBlock)>>> refused = {
      {"no local path", [](auto cb) { CSDentry::download("s", "", "d1", "", 0, std::move(cb)); }},
      {"neither id nor path",
       [&](auto cb) { CSDentry::download("s", target("x"), "", "", 0, std::move(cb)); }},
      {"extension form without local path",
       [](auto cb) { CSDentry::download("s", "", "d1", "", 0, 1, std::move(cb)); }},
      {"address without local path",
       [&](auto cb) {
         CSDentry::download(*plat::URL::parse(cs.baseUrl() + "/x"), "", "i", true, nullptr, std::move(cb));
       }},
      {"resource without path", [&](auto cb) { CSDentry::resource("", target("x"), "", 0, std::move(cb)); }},
      {"resource climbing out",
       [&](auto cb) { CSDentry::resource("", target("x"), "../../etc/passwd", 0, std::move(cb)); }},
      {"resource naming a host",
       [&](auto cb) { CSDentry::resource("", target("x"), "//evil.test/x", 0, std::move(cb)); }},
  };
  for (const auto& [name, start] : refused) {
    SCOPED_TRACE(name);
    Outcome outcome;
    // There is no wait() on purpose: the refusal has to call back inside the call itself, and
    // running the loop would hide a late callback.
    start(outcome.block());
    EXPECT_TRUE(outcome.called);  // before the call returned
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.error, cs_argumentError());
  }
  // With neither a progress block nor a callback, the refusal shows only in the null operation,
  // and the missing callback must not be called.
  EXPECT_EQ(CSDentry::download("s", "", "d1", "", 0, nullptr, nullptr), nullptr);
  // Gives queued work a chance to run first, so the empty request list isn't just read too early.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(cs.requests().empty());
}

// The expected texts list parameters by name, as in dentryId, ext, session, size, so the builders
// need a fixed order. With an id given, the path "/p" is dropped. Without an id or a path there is
// no address, and the result is nullopt, not a URL with an empty query.
TEST_F(CSDownloadTest, AddressBuilders) {
  const std::string down = cs.baseUrl() + "/v0.1";
  EXPECT_EQ(CSDentry::getDownURLWithSession("s", "d1", "/p", 0), down + "/download?dentryId=d1&session=s");
  // As a query value the path is escaped whole: the slash becomes %2F and the space %20.
  EXPECT_EQ(CSDentry::getDownURLWithSession("", "", "/a b", 80), down + "/download?path=%2Fa%20b&size=80");
  EXPECT_EQ(CSDentry::getDownURLWithSession("s", "", "", 0), std::nullopt);
  // Here the path is part of the address and keeps its slash, while the "&" in the session becomes
  // %26; unescaped it would start a new parameter.
  EXPECT_EQ(CSDentry::getResourceURLWithSession("s&t", "icons/a.png", 0),
            down + "/static/icons/a.png?session=s%26t");
  EXPECT_EQ(CSDentry::getResourceURLWithSession("s", "", 0), std::nullopt);
  EXPECT_EQ(CSDentry::getRealURLWithSession("s", "d1", "", 80, "jpg"),
            down + "/realUrl?dentryId=d1&ext=jpg&session=s&size=80");
  EXPECT_EQ(CSDentry::getRealURLWithSession("s", "", "", 0, ""), std::nullopt);
}

}  // namespace
