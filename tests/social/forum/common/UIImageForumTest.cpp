// Uploading forum pictures to the fake content service with the user's upload session.

#include "foundation/categories/ZXUDataEncrypt.h"
#include "social/forum/common/ForumCommonFixture.h"
#include "social/forum/common/UIImageForum.h"

namespace {

// A picture of 4 × 6 pixels at scale 2: 2 × 3 points. `shade` makes pictures differ.
plat::Image picture(std::uint8_t shade = 10) {
  // Four bytes for each of the 24 pixels, 96 in all and all equal to `shade`; the final 2 is the
  // scale.
  return plat::Image::fromPixels(4, 6, plat::Data(4 * 6 * 4, shade), 2);
}

// Keeps the session as a member because an upload can replace it: the upload function is handed
// this very pointer and changes it after a renewal, so the next upload of a test starts with the
// new session.
class UIImageForumTest : public ForumCommonTest {
 protected:
  // The base class sets up first, since the session fetched here comes from the server it
  // prepares. This fetch is request number one in the tests that count them.
  void SetUp() override {
    ForumCommonTest::SetUp();
    session =
        offMain([] { return std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(7); });
    ASSERT_TRUE(session);
  }
  std::shared_ptr<CSDentry> upload(const plat::Image& image, const std::string& type,
                                   plat::Error* error = nullptr) {
    // `session` is captured by reference, so a renewal during the upload is seen by the test
    // afterwards.
    return offMain([&] { return upLoadImageWithImagesession(image, session, type, error); });
  }
  // "quick" or "upload" for each content-service request of an upload, in order.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& request : cs.requests()) {
      if (request.path == "/v0.1/dentries/actions/quick") out.push_back("quick " + request.param("session"));
      if (request.path == "/v0.1/upload") out.push_back("upload " + request.param("session"));
    }
    return out;
  }
  // Judges by the bytes that were sent, not by the file name, so the two can be checked apart.
  static plat::Image::Format format(const LoopbackHttpRequest& request) {
    const std::string bytes = field(request, "file");
    return plat::Image::detectFormat(plat::Data(bytes.begin(), bytes.end()));
  }
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    // A part that was not sent reads as empty text, the same as one sent empty.
    return {};
  }
  // Needs at least one full upload before it; a quick upload alone leaves nothing to take the last
  // of.
  LoopbackHttpRequest lastUpload() const { return cs.requests("POST", "/v0.1/upload").back(); }

  std::shared_ptr<UIForumImageSession> session;
};

TEST_F(UIImageForumTest, APictureIsNamedByItsDigestAndAQuickUploadComesFirst) {
  const plat::Image image = picture();
  // The digest is taken over the JPEG encoded at quality 1.0, so the expected name has to be made
  // from the same encoding.
  const std::string md5 = zxu_md5String(image.encodeJPEG(1.0));
  plat::Error error;
  const auto created = upload(image, "jpg", &error);
  ASSERT_TRUE(created) << error.localizedDescription();
  // The service holds no such content yet: the quick upload is refused and the bytes follow.
  EXPECT_EQ(calls(), (std::vector<std::string>{"quick s-secret-1", "upload s-secret-1"}));
  const auto sent = lastUpload();
  EXPECT_EQ(field(sent, "name"), md5 + ".jpg");
  EXPECT_EQ(field(sent, "scope"), "1");
  EXPECT_EQ(field(sent, "path"), "/forum/7");
  EXPECT_EQ(field(sent, "md5"), md5);
  // The size is given in points: 4 × 6 pixels at scale 2 are 2 wide and 3 high.
  EXPECT_EQ(plat::Value::fromJSON(field(sent, "metaJson")),
            plat::Value::dictionary({{"height", 3}, {"width", 2}}));
  EXPECT_EQ(created->name, md5 + ".jpg");

  // The same picture again: the quick upload alone makes the entry.
  ASSERT_TRUE(upload(image, "jpg"));
  // Two calls from the first upload and one now, so no bytes were sent again.
  EXPECT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls().back(), "quick s-secret-1");
}

TEST_F(UIImageForumTest, AnExpiredSessionIsRenewedOnceAndTheBatchGoesOnWithTheNewOne) {
  // The content service no longer knows the first session.
  cs.server().post("/v0.1/dentries/actions/quick",
                   [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
                     response.contentType = "application/json";
                     // The first session is refused as expired. Any other gets "not found", which
                     // is the ordinary reason to go on to the full upload.
                     response.status = request.param("session") == kSession ? 403 : 404;
                     response.body = FakeContentService::errorBody(
                         request.param("session") == kSession ? "CS/SESSION_EXPIRED" : "CS/DENTRY_NOT_FOUND");
                   });
  answerSession("s-secret-2", "/forum/7b");
  // A second pointer to the old session keeps that object alive, so the later comparison is
  // between two distinct objects.
  const auto held = session;
  plat::Error error;
  ASSERT_TRUE(upload(picture(1), "jpg", &error)) << error.localizedDescription();
  // After the renewal the upload goes straight on with the bytes; the quick request is not
  // repeated with the new session.
  EXPECT_EQ(calls(), (std::vector<std::string>{"quick s-secret-1", "upload s-secret-2"}));
  EXPECT_NE(session, held);
  EXPECT_EQ(session->session, "s-secret-2");
  EXPECT_EQ(field(lastUpload(), "path"), "/forum/7b");
  // One request from SetUp() and one for the renewal.
  EXPECT_EQ(sessionRequests(), 2u);

  ASSERT_TRUE(upload(picture(2), "jpg"));
  // The second picture starts with the new session at once, so the refusal and the renewal happen
  // once per batch and not once per picture.
  EXPECT_EQ(calls(), (std::vector<std::string>{"quick s-secret-1", "upload s-secret-2", "quick s-secret-2",
                                               "upload s-secret-2"}));
  EXPECT_EQ(sessionRequests(), 2u);
  // The renewed session is the stored one now.
  EXPECT_EQ(UIForumImageSession().getImageSessionWithKey(7)->session, "s-secret-2");
}

TEST_F(UIImageForumTest, ARenewalThatFailsAnswersTheSessionRequestsErrorAndAFullUploadsFailureIsReported) {
  cs.requireSession("s-other");  // every request of ours is refused as an unknown session
  server.respond("GET", "/v0.2/images/sessions", 503,
                 R"({"code": "FORUM/OUT_OF_SERVICE", "message": "down"})");
  plat::Error error;
  EXPECT_FALSE(upload(picture(), "jpg", &error));
  // The code is that of the failed session request, not the content service's refusal that led to
  // it.
  EXPECT_EQ(vxr_VQJErrorInfo(error)->code, "FORUM/OUT_OF_SERVICE");
  EXPECT_EQ(calls(), std::vector<std::string>{"quick s-secret-1"});
  // A failed renewal leaves the caller's session as it was instead of clearing it.
  EXPECT_EQ(session->session, kSession);

  cs.requireSession("");
  cs.failUploads(500, FakeContentService::errorBody("CS/INTERNAL"));
  // A fresh error, so the code left by the first failure cannot pass for this one.
  plat::Error failed;
  EXPECT_FALSE(upload(picture(), "jpg", &failed));
  EXPECT_EQ(vxr_VQJErrorInfo(failed)->code, "CS/INTERNAL");
}

TEST_F(UIImageForumTest, OnlyTheTypePngInSmallLettersEncodesPng) {
  // "PNG" does not match the exact "png", so the bytes are JPEG, while the name keeps the type as
  // it was given. Each upload here uses a shade of its own: content the service already holds
  // would be settled by the quick request and leave no full upload to look at.
  ASSERT_TRUE(upload(picture(3), "PNG"));
  auto sent = lastUpload();
  EXPECT_TRUE(field(sent, "name").ends_with(".PNG")) << field(sent, "name");
  EXPECT_EQ(format(sent), plat::Image::Format::JPEG);

  ASSERT_TRUE(upload(picture(4), "png"));
  sent = lastUpload();
  EXPECT_TRUE(field(sent, "name").ends_with(".png"));
  EXPECT_EQ(format(sent), plat::Image::Format::PNG);
}

}  // namespace
