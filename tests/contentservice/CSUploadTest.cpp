/*
 * Checks what CSDentry sends to the content service for an upload and what it makes of the answer.
 * Each test makes a call and then reads the newest upload kept by the loopback service, split by
 * the fixture into text fields and the file part. Other tests cover arguments refused before
 * sending, answers that become errors and exception records, uploads matched by MD5, and packing
 * on the server.
 */
#include <map>

#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSTestSupport.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "rest/VXRExtraErrorInfo.h"

using plat::Value;

namespace {

using Fields = std::map<std::string, std::string>;

plat::Data bytes(const std::string& text) {
  return plat::Data(text.begin(), text.end());
}

class CSUploadTest : public CSTest {
 protected:
  // The text fields of the one upload received.
  Fields sentFields() {
    // Held in a map, so the order of the parts does not matter in comparisons; a repeated name
    // would keep its last content.
    Fields fields;
    for (const auto& part : lastUpload().parts) {
      if (part.name != "file") fields[part.name] = part.content;
    }
    return fields;
  }
  LoopbackHttpPart sentFile() {
    for (const auto& part : lastUpload().parts) {
      if (part.name == "file") return part;
    }
    // With no file part, an empty one is returned, so a test fails on its comparison instead of on
    // a missing object.
    return {};
  }
  LoopbackHttpRequest lastUpload() {
    const auto uploads = cs.requests("POST", "/v0.1/upload");
    // The newest upload is the one wanted, because several tests upload more than once to the same
    // server. No upload gives an empty request.
    return uploads.empty() ? LoopbackHttpRequest() : uploads.back();
  }
};

TEST_F(CSUploadTest, FormFieldsFollowTheEntryAndTheExtraData) {
  struct Case {
    std::string name;
    std::function<void(CSDentry&)> entry;
    std::optional<CSExtendUploadData> extend;
    Fields fields;
  };
  CSExtendUploadData chunked;
  chunked.chunks = 3;
  chunked.chunk = 0;  // zero values are not sent
  chunked.chunkSize = 1024;
  chunked.pos = 2048;
  chunked.expireDays = 9;
  chunked.infoJson = Value::dictionary();  // empty: not sent
  chunked.metaJson = Value::dictionary({{"w", 2}});
  CSExtendUploadData toPath;
  toPath.filePath = "/logs/a.zip";
  toPath.infoJson = Value::dictionary({{"k", "v"}});

  // The expected fields are the complete set, so a field sent needlessly fails as surely as a
  // missing one. An id suppresses the name, the extra data's file path suppresses parent and name,
  // and a parent id suppresses the path. Scope goes out even as 0, unlike the zero values of the
  // extra data.
  const Case cases[] = {
      {"an existing entry by id",
       [](CSDentry& d) {
         d.dentryId = "d9";
         d.name = "ignored";
         d.scope = 1;
       },
       std::nullopt, Fields{{"dentryId", "d9"}, {"scope", "1"}}},
      {"a file path instead of parent and name",
       [](CSDentry& d) {
         d.parentId = "p";
         d.name = "n";
         d.scope = 1;
       },
       toPath,
       Fields{{"filePath", "/logs/a.zip"},
              {"infoJson", zxu_jsonRepresentation(Value::dictionary({{"k", "v"}}))},
              {"scope", "1"}}},
      {"a parent id wins over the path",
       [](CSDentry& d) {
         d.parentId = "p";
         d.path = "/x";
         d.name = "n.txt";
         d.otherName = "N";
         d.inode = CSInode();
         // Neither this hash nor the size is worked out from the uploaded bytes: "m5" must arrive
         // exactly as set.
         d.inode->md5 = "m5";
         d.inode->mime = "text/plain";
         d.inode->size = 5;
       },
       chunked,
       Fields{{"parentId", "p"},
              {"name", "n.txt"},
              {"otherName", "N"},
              {"md5", "m5"},
              {"metaJson", zxu_jsonRepresentation(Value::dictionary({{"w", 2}}))},
              {"scope", "0"},
              {"mime", "text/plain"},
              {"size", "5"},
              {"chunks", "3"},
              {"chunkSize", "1024"},
              {"pos", "2048"},
              {"expireDays", "9"}}},
      {"a path and a name, no inode",
       [](CSDentry& d) {
         d.path = "/x";
         d.name = "n";
       },
       std::nullopt, Fields{{"path", "/x"}, {"name", "n"}, {"scope", "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSDentry entry;
    c.entry(entry);
    plat::Error error;
    // Rows without extra data pass a null pointer; the others point into the row itself, which
    // outlives the call.
    const auto stored = entry.uploadWithData(bytes("hello"), c.extend ? &*c.extend : nullptr, "s", &error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(sentFields(), c.fields);
    EXPECT_EQ(sentFile().content, "hello");
  }
}

TEST_F(CSUploadTest, FilePartTakesTheInodeTypeOrJpeg) {
  CSDentry entry;
  entry.path = "/p";
  entry.name = "voice.amr";
  entry.inode = CSInode();
  entry.inode->mime = "audio/amr";
  ASSERT_TRUE(entry.uploadWithData(bytes("x"), nullptr, "s"));
  EXPECT_EQ(sentFile().filename, "voice.amr");
  EXPECT_EQ(sentFile().contentType, "audio/amr");

  // The file path serves as the destination, since this entry has no id, parent, path or name.
  // Name and type then take the defaults "fileName" and "image/jpeg", whatever the bytes are.
  CSExtendUploadData extend;
  extend.filePath = "/p/q";
  CSDentry unnamed;
  ASSERT_TRUE(unnamed.uploadWithData(bytes("x"), &extend, "s"));
  EXPECT_EQ(sentFile().filename, "fileName");
  EXPECT_EQ(sentFile().contentType, "image/jpeg");
}

TEST_F(CSUploadTest, UploadAnswersTheServersEntryAndEscapesTheSession) {
  // A raw "&" would end the parameter early and the server would see a different session, so the
  // upload succeeds only if the value is escaped.
  cs.requireSession("a b&c");
  const std::string path = sandbox.path("note.txt");
  std::ofstream(path) << "file body";
  CSDentry entry;
  entry.path = "/notes";
  entry.name = "note.txt";
  entry.scope = 1;
  std::int64_t lastTotal = 0;
  plat::Error error;
  const auto stored = entry.upload(
      path, nullptr, "a b&c", [&](std::int64_t, std::int64_t total, std::int64_t) { lastTotal = total; },
      &error);
  ASSERT_TRUE(stored) << error;
  // Progress reports are delivered through the main queue, so it has to run before lastTotal is
  // read.
  plat::RunLoop::runUntilIdle();
  EXPECT_GT(lastTotal, 0);
  const auto kept = cs.file(stored->dentryId);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->data, "file body");
  EXPECT_EQ(stored->name, "note.txt");
  // "file body" is 9 bytes long, so the size in the server's entry matches what was sent.
  EXPECT_EQ(stored->inode->size, 9u);
  EXPECT_EQ(lastUpload().params.count("session"), 1u);
  EXPECT_FALSE(lastUpload().header("Accept-Language").empty());
}

TEST_F(CSUploadTest, RefusedOrIncompleteAnswersAreErrors) {
  CSDentry entry;
  entry.path = "/p";
  entry.name = "n";

  cs.requireSession("right");
  plat::Error refused;
  EXPECT_EQ(entry.uploadWithData(bytes("x"), nullptr, "wrong", &refused), nullptr);
  auto info = VXRExtraErrorInfo::fromError(refused);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, "CS/SESSION_NOT_FOUND");

  cs.requireSession("");
  // 202 is in the success range, but it does not mean a stored entry, so the upload must return
  // null and an error carrying the status.
  cs.failUploads(202, "");
  plat::Error accepted;
  EXPECT_EQ(entry.uploadWithData(bytes("x"), nullptr, "s", &accepted), nullptr);
  EXPECT_FALSE(accepted.empty());
  EXPECT_EQ(accepted.userInfo[plat::kURLResponseStatusCodeKey], Value(202));

  // The status is fine here and only the body is unreadable; that too must be an error and not an
  // empty entry.
  cs.failUploads(200, "not json");
  plat::Error garbled;
  EXPECT_EQ(entry.uploadWithData(bytes("x"), nullptr, "s", &garbled), nullptr);
  EXPECT_FALSE(garbled.empty());

  // The refusal and the 202 were recorded, without the file's bytes.
  const auto written = records();
  // Three failures but two records: the unreadable 200 answer is reported to the caller only.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0]["response"]["status_code"], Value(403));
  EXPECT_TRUE(written[0]["request"]["body"].isNull());
  EXPECT_EQ(written[0]["request_model"]["name"], Value("n"));
  // The session that was refused must not appear in the logged URL.
  EXPECT_EQ(written[0]["request"]["url"].stringValue().find("wrong"), std::string::npos);
}

TEST_F(CSUploadTest, InvalidUploadsSendNothing) {
  // Each row has one thing wrong and the rest acceptable. An id alone is a valid target, for
  // example, so the rows with no bytes, no session or an unreadable file fail for just that
  // reason.
  const std::vector<std::pair<std::string, std::function<std::shared_ptr<CSDentry>(plat::Error*)>>> refused =
      {
          {"an id with scope 2",
           [](plat::Error* e) {
             CSDentry d;
             d.dentryId = "d";
             d.scope = 2;
             return d.uploadWithData(bytes("x"), nullptr, "s", e);
           }},
          {"a path without a name",
           [](plat::Error* e) {
             CSDentry d;
             d.path = "/p";
             return d.uploadWithData(bytes("x"), nullptr, "s", e);
           }},
          {"no bytes",
           [](plat::Error* e) {
             CSDentry d;
             d.dentryId = "d";
             return d.uploadWithData({}, nullptr, "s", e);
           }},
          {"no session",
           [](plat::Error* e) {
             CSDentry d;
             d.dentryId = "d";
             return d.uploadWithData(bytes("x"), nullptr, "", e);
           }},
          {"an unreadable file",
           [](plat::Error* e) {
             CSDentry d;
             d.dentryId = "d";
             return d.upload("/nonexistent/file", nullptr, "s", e);
           }},
      };
  for (const auto& [name, call] : refused) {
    SCOPED_TRACE(name);
    plat::Error error;
    EXPECT_EQ(call(&error), nullptr);
    // All rows share one argument error. The empty request list after the loop shows that the
    // checks come before any traffic.
    EXPECT_EQ(error, cs_argumentError());
  }
  EXPECT_TRUE(cs.requests().empty());
}

TEST_F(CSUploadTest, QuickUploadFindsStoredContentByItsMd5) {
  // The stored hash has to be the MD5 of "hello", because the call below sends no bytes and can
  // match only by hash.
  cs.addFile(FakeContentService::makeFile("orig", "/pics/a.jpg", "a.jpg", "hello",
                                          "5d41402abc4b2a76b9719d911017c592"));
  CSDentry entry;
  entry.path = "/pics";
  entry.name = "copy.jpg";
  entry.scope = 1;
  plat::Error error;
  const auto stored = entry.quickUploadWithData(bytes("hello"), "s", 0, &error);
  ASSERT_TRUE(stored) << error;
  // The content is shared but the new entry keeps its own name, not "a.jpg".
  EXPECT_EQ(stored->name, "copy.jpg");
  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());

  // No stored file matches these bytes, so the caller gets the server's not-found code and can go
  // on to a full upload.
  plat::Error missing;
  EXPECT_EQ(entry.quickUploadWithData(bytes("other"), "s", 0, &missing), nullptr);
  EXPECT_EQ(VXRExtraErrorInfo::fromError(missing)->code, "CS/DENTRY_NOT_FOUND");
}

TEST_F(CSUploadTest, AsynchronousPackAndProgressReportRealErrors) {
  // The path is a pattern, so the dot in "v0.1" is escaped to match only a dot.
  cs.server().respond("POST", "/v0\\.1/dentries/actions/asynpack", 201, R"({"queued": true})");
  cs.server().respond("GET", "/v0\\.1/dentries/actions/pack/process", 200,
                      R"({"process": 0.25, "message": "m"})");
  CSDentry entry;
  entry.dentryId = "d";
  plat::Error error;
  // Only 200 counts as success for packing: a 201 with a readable body must give a null value, an
  // error with that status, and one record.
  EXPECT_TRUE(entry.asynPack("s", false, Value::dictionary({{"a", "1"}}), Value(), "", 0, &error).isNull());
  EXPECT_EQ(error.userInfo[plat::kURLResponseStatusCodeKey], Value(201));
  EXPECT_EQ(records().size(), 1u);

  // Replaces the 201 answer for the same path, so the same call now succeeds and returns the body.
  cs.server().respond("POST", "/v0\\.1/dentries/actions/asynpack", 200, R"({"queued": true})");
  EXPECT_EQ(entry.asynPack("s", false, Value::dictionary({{"a", "1"}}), Value(), "", 0)["queued"],
            Value(true));

  const auto progress = entry.packProcess("s", "d", "");
  ASSERT_TRUE(progress);
  EXPECT_DOUBLE_EQ(progress->process, 0.25);
  EXPECT_EQ(progress->message, "m");

  cs.server().respond("GET", "/v0\\.1/dentries/actions/pack/process", 503, "");
  plat::Error unreachable;
  EXPECT_FALSE(entry.packProcess("s", "d", "", &unreachable));
  EXPECT_FALSE(unreachable.empty());
  // The 201 and the 503 make two records; the successful calls in between must add none.
  EXPECT_EQ(records().size(), 2u);
}

}  // namespace
