// The cached upload sessions and the picture, voice and video uploads, against a fake content
// service on 127.0.0.1 and a microblog user service that hands out queued sessions.

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "platform/files/KeyedArchive.h"
#include "rest/NSError+VXRHelper.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogModelFixture.h"
#include "social/microblog/common/MicroblogUIImageSession.h"
#include "social/microblog/common/MicroblogVideo.h"
#include "social/microblog/common/UIImageMicroblog.h"

namespace {

using plat::Value;
using Session = std::shared_ptr<MicroblogUIImageSession>;

// Four by six pixels at scale 2, which is two by three points, with four bytes a pixel all set to
// the shade. A new shade gives a new digest, so the content service does not hold the picture yet
// and a full upload is needed.
plat::Image picture(std::uint8_t shade = 10) {
  return plat::Image::fromPixels(4, 6, plat::Data(4 * 6 * 4, shade), 2);
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// that follows.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A mono 16-bit WAV at 8 kHz of `samples` samples of a tone.
void writeWav(const std::string& path, std::size_t samples) {
  std::string data;
  for (std::size_t i = 0; i < samples; ++i) {
    const auto sample = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.3));
    // WAV samples are little-endian, so the low byte goes first.
    data += static_cast<char>(sample & 0xFF);
    data += static_cast<char>((sample >> 8) & 0xFF);
  }
  const auto le32 = [](std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  const auto le16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  };
  // The RIFF size counts what follows its own field: 36 header bytes plus the samples. For 8000
  // samples that is 36 + 16000 = 16036. The format part says PCM, one channel, 8000 samples and
  // 16000 bytes a second, 2 bytes a frame, 16 bits.
  writeFile(path, "RIFF" + le32(static_cast<std::uint32_t>(36 + data.size())) + "WAVEfmt " + le32(16) +
                      le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16) + "data" +
                      le32(static_cast<std::uint32_t>(data.size())) + data);
}

class MicroblogUploadsTest : public MicroblogModelTest {
 protected:
  MicroblogUploadsTest() {
    // The cache lies in the signed-in user's folder, so the user is set before a test asks for its
    // path.
    signIn(7);
    setNow(2026, 3, 1, 10, 0, 0);
  }

  // Runs the lookup off the main thread and waits for its result, so the caller's error can be
  // written through the pointer. It goes to the cache first and to the server only when nothing
  // usable is there.
  Session fetch(std::uint64_t uid, plat::Error* error = nullptr) {
    return offMain([=] {
      return std::make_shared<MicroblogUIImageSession>()->getImageSessionWithUid(uid, 3, 4, error);
    });
  }
  // Looks in the cache alone and never asks the server, so a test can see what was stored without
  // using up a queued session.
  Session cached(std::uint64_t uid) { return MicroblogUIImageSession().getImageSessionWithKey(uid); }
  static std::string cachePath() { return MicroblogUIImageSession().getImageSessionPath(); }

  // A session of user 7 from the server.
  Session startSession(const std::string& session = "s-1", const std::string& path = "/mb/7") {
    // Each queued session answers one request, so a test queues as many as it expects the code to
    // fetch.
    sessions->queue(7, session, path);
    return fetch(7);
  }

  // "quick <session>" or "upload <session> <name>" for each content-service upload request.
  std::vector<std::string> calls() const {
    // Keeps the order of arrival and skips other requests, so the list reads as the upload's
    // course: a quick attempt, then perhaps a full one.
    std::vector<std::string> out;
    for (const auto& request : cs.requests()) {
      if (request.path == "/v0.1/dentries/actions/quick") out.push_back("quick " + request.param("session"));
      if (request.path == "/v0.1/upload")
        out.push_back("upload " + request.param("session") + " " + field(request, "name"));
    }
    return out;
  }
  // Gives an empty string when the request has no such part, so a field left out fails a
  // comparison with a real value.
  static std::string field(const LoopbackHttpRequest& request, const std::string& name) {
    for (const auto& part : request.parts)
      if (part.name == name) return part.content;
    return {};
  }
  std::vector<LoopbackHttpRequest> uploads() const { return cs.requests("POST", "/v0.1/upload"); }
  static Value meta(const LoopbackHttpRequest& request) {
    return Value::fromJSON(field(request, "metaJson"));
  }

  // Quick uploads with `stale` are refused as an expired session; others answer as usual.
  void expireOnQuick(const std::string& stale) {
    // The two refusals lead different ways: 403 for the stale session makes the client renew it,
    // while 404 means the content is unknown and leads to a full upload. With this handler no
    // quick upload succeeds.
    cs.server().post("/v0.1/dentries/actions/quick", [stale](const LoopbackHttpRequest& request,
                                                             LoopbackHttpResponse& response) {
      response.contentType = "application/json";
      const bool old = request.param("session") == stale;
      response.status = old ? 403 : 404;
      response.body = FakeContentService::errorBody(old ? "CS/SESSION_EXPIRED" : "CS/DENTRY_NOT_FOUND");
    });
  }
};

TEST_F(MicroblogUploadsTest, UidZeroHasNoSessionAndAsksNobody) {
  plat::Error error;
  EXPECT_FALSE(fetch(0, &error));
  // Uid zero is answered with no session and no error, so a caller cannot rely on the error to
  // notice it.
  EXPECT_FALSE(error);
  EXPECT_FALSE(offMain([] { return MicroblogUIImageSession().getImageSessionWithUidFromNet(0, 0, 0); }));
  EXPECT_FALSE(cached(0));
  EXPECT_EQ(sessions->requests(), 0u);
  EXPECT_FALSE(std::filesystem::exists(cachePath()));
}

TEST_F(MicroblogUploadsTest, AFetchedSessionIsStampedCachedOwnerOnlyAndReused) {
  const auto session = startSession();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->session, "s-1");
  EXPECT_EQ(session->path, "/mb/7");
  EXPECT_EQ(session->passTime, "2026-03-27 10:00:00");  // 26 days on, in the device's time zone
  EXPECT_EQ(sessions->scopes, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{3, 4}}));

  struct stat info {};
  ASSERT_EQ(::stat(cachePath().c_str(), &info), 0);
  // The mask leaves out the file type bits, so just the permissions are compared: read and write
  // for the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_EQ(cachePath(), userFolder(7) + "/plist/microblogImagesession.plist");
  const auto archive = plat::KeyedArchiver::unarchiveObjectWithFile(cachePath());
  ASSERT_TRUE(archive);
  // Entries are keyed by the uid as a string, while the uid inside is a number; the pass time is
  // stored under "time".
  EXPECT_EQ((*archive)["7"],
            Value::dictionary(
                {{"session", "s-1"}, {"path", "/mb/7"}, {"uid", 7}, {"time", "2026-03-27 10:00:00"}}));

  // The cached one serves the next call.
  const auto again = fetch(7);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->session, "s-1");
  // Still one request after two fetches, so the second session came from the file.
  EXPECT_EQ(sessions->requests(), 1u);
}

TEST_F(MicroblogUploadsTest, ASessionIsUsedUpToItsSecondAndItsExpiryDropsEveryUsersSession) {
  const auto stamped = [](std::uint64_t uid, const std::string& session) {
    auto s = std::make_shared<MicroblogUIImageSession>();
    s->uid = uid;
    s->session = session;
    s->path = "/mb/" + std::to_string(uid);
    s->passTime = "2026-03-27 10:00:00";
    return s;
  };
  MicroblogUIImageSession store;
  store.saveImageSessionWithImageSession(stamped(7, "s-7"), 7);
  store.saveImageSessionWithImageSession(stamped(8, "s-8"), 8);

  // Exactly the stamped second: the session still counts as valid, so the comparison with the pass
  // time is inclusive.
  setNow(2026, 3, 27, 10, 0, 0);
  ASSERT_TRUE(cached(7));
  EXPECT_EQ(cached(7)->session, "s-7");
  ASSERT_TRUE(cached(8));
  EXPECT_EQ(cached(8)->session, "s-8");

  setNow(2026, 3, 27, 10, 0, 1);
  // This read does the deleting: finding the entry expired, it removes the whole file. That is why
  // user 8's session is gone as well when it is asked for next.
  EXPECT_FALSE(cached(7));
  EXPECT_FALSE(std::filesystem::exists(cachePath()));
  EXPECT_FALSE(cached(8));

  // A time that does not read counts as expired.
  auto unreadable = stamped(7, "s-7");
  unreadable->passTime = "soon";
  store.saveImageSessionWithImageSession(unreadable, 7);
  EXPECT_FALSE(cached(7));
}

TEST_F(MicroblogUploadsTest, TwoUsersKeepTheirOwnEntriesKeyedByTheUidTheyWereFetchedFor) {
  ASSERT_TRUE(startSession("s-7", "/mb/7"));
  // A background upload of user 9 fetches while 7 is signed in: its session is filed under 9.
  sessions->queue(9, "s-9", "/mb/9");
  // The uid passed in is the key, not the signed-in user; otherwise this session would overwrite
  // user 7's.
  ASSERT_TRUE(fetch(9));
  ASSERT_TRUE(cached(7));
  EXPECT_EQ(cached(7)->session, "s-7");
  ASSERT_TRUE(cached(9));
  EXPECT_EQ(cached(9)->session, "s-9");
  EXPECT_EQ(sessions->requests(), 2u);
  const auto archive = plat::KeyedArchiver::unarchiveObjectWithFile(cachePath());
  ASSERT_TRUE(archive);
  // Both entries share the signed-in user's file, so saving one has to keep the entries already
  // there.
  EXPECT_EQ(archive->dictionaryItems().size(), 2u);
}

TEST_F(MicroblogUploadsTest, AFailedFetchAnswersTheServicesError) {
  sessions->queueFailure(plat::Error("test.session", 503));
  plat::Error error;
  EXPECT_FALSE(fetch(7, &error));
  EXPECT_EQ(error.code, 503);
  // A failed fetch writes nothing, so the next call asks the server again.
  EXPECT_FALSE(std::filesystem::exists(cachePath()));

  // An unreadable cache file is an empty cache, written anew by the next fetch.
  writeFile(cachePath(), "not a property list");
  EXPECT_FALSE(cached(7));
  ASSERT_TRUE(startSession("s-5"));
  ASSERT_TRUE(cached(7));
  EXPECT_EQ(cached(7)->session, "s-5");
}

TEST_F(MicroblogUploadsTest, APictureTheServiceHoldsGoesByQuickUploadAndOthersFallBackToOneFullUpload) {
  auto session = startSession();
  const plat::Image image = picture();
  // The upload's name is the digest of the JPEG at full quality plus the extension, so equal
  // pictures get equal names.
  const std::string md5 = zxu_md5String(image.encodeJPEG(1.0));
  plat::Error error;
  const auto first =
      offMain([&] { return upLoadImageWithImagesession(image, session, "jpg", 3, 4, &error); });
  ASSERT_TRUE(first) << error.localizedDescription();
  EXPECT_EQ(calls(), (std::vector<std::string>{"quick s-1", "upload s-1 " + md5 + ".jpg"}));
  const auto sent = uploads().back();
  EXPECT_EQ(field(sent, "scope"), "1");
  EXPECT_EQ(field(sent, "path"), "/mb/7");
  // The size is sent in points, not pixels: 6 / 2 = 3 high and 4 / 2 = 2 wide.
  EXPECT_EQ(meta(sent), Value::dictionary({{"height", 3}, {"width", 2}}));

  // The same picture again: the quick upload alone makes the entry, no bytes go out.
  const auto second = offMain([&] { return upLoadImageWithImagesession(image, session, "jpg", 3, 4); });
  ASSERT_TRUE(second);
  // Two calls from the first upload and one quick call now; a full upload would have made four.
  EXPECT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls().back(), "quick s-1");
  EXPECT_EQ(uploads().size(), 1u);
  EXPECT_EQ(sessions->requests(), 1u);

  // Only "png" encodes PNG.
  ASSERT_TRUE(offMain([&] { return upLoadImageWithImagesession(picture(3), session, "png", 3, 4); }));
  const std::string bytes = field(uploads().back(), "file");
  EXPECT_EQ(plat::Image::detectFormat(plat::Data(bytes.begin(), bytes.end())), plat::Image::Format::PNG);
}

TEST_F(MicroblogUploadsTest, ARefusedSessionIsRenewedOnceAndASecondRefusalIsAnError) {
  auto session = startSession();
  // Holds on to the first session object. The upload takes the session by reference, and a renewal
  // puts a new object into the caller's variable without changing this one.
  const auto held = session;
  expireOnQuick("s-1");
  sessions->queue(7, "s-2", "/mb/7b");
  plat::Error error;
  ASSERT_TRUE(offMain([&] { return upLoadImageWithImagesession(picture(1), session, "jpg", 3, 4, &error); }))
      << error.localizedDescription();
  EXPECT_NE(session, held);
  EXPECT_EQ(session->session, "s-2");
  // A quick call with s-1, then a full upload with s-2: after the renewal the quick attempt is not
  // repeated.
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[1].rfind("upload s-2 ", 0), 0u) << calls()[1];
  EXPECT_EQ(field(uploads().back(), "path"), "/mb/7b");
  EXPECT_EQ(cached(7)->session, "s-2");

  // Refused again, and the renewed session too: one renewal, then the refusal is the answer.
  expireOnQuick("s-2");
  // Quick refuses s-2, the renewal brings s-3, and the full upload refuses that as well since it
  // accepts only "s-other". The second refusal ends the attempt.
  cs.requireSession("s-other");
  sessions->queue(7, "s-3", "/mb/7c");
  plat::Error refused;
  EXPECT_FALSE(
      offMain([&] { return upLoadImageWithImagesession(picture(2), session, "jpg", 3, 4, &refused); }));
  EXPECT_EQ(vxr_VQJErrorInfo(refused)->code, "CS/SESSION_NOT_FOUND");
  // One fetch each for s-1, s-2 and s-3.
  EXPECT_EQ(sessions->requests(), 3u);
  // The caller keeps the renewed session even though the upload failed.
  EXPECT_EQ(session->session, "s-3");

  // A renewal that fails answers the fetch's error.
  expireOnQuick("s-3");
  // The quick call refuses s-3 and the renewal itself fails, so the caller gets the fetch's error
  // and not the content service's refusal.
  sessions->queueFailure(plat::Error("test.session", 500));
  plat::Error fetchError;
  EXPECT_FALSE(
      offMain([&] { return upLoadImageWithImagesession(picture(4), session, "jpg", 3, 4, &fetchError); }));
  EXPECT_EQ(fetchError.domain, "test.session");
}

TEST_F(MicroblogUploadsTest, TheVoiceClipIsConvertedOnlyWhenNoAmrFileExists) {
  auto session = startSession();
  auto audio = std::make_shared<MicroblogAudio>();
  audio->filePath = MicroBlogComponentHelper::audioDirectoryPath() + "/clip.wav";
  audio->duration = 4500;
  // One second of sound beside a duration of 4500: the metadata must carry the clip's field, not a
  // length worked out from the file.
  writeWav(audio->filePath, 8000);
  plat::Error error;
  const auto stored =
      offMain([&] { return audio->uploadMicroblogAudioWithImageSession(session, 3, 4, &error); });
  ASSERT_TRUE(stored) << error.localizedDescription();
  const std::string amr = readFile(audio->filePath + ".amr");
  ASSERT_TRUE(amr.starts_with("#!AMR\n"));
  // Converting sets the clip's size to the AMR file's, and the metadata below must carry that same
  // number.
  EXPECT_EQ(audio->size, amr.size());
  auto sent = uploads().back();
  EXPECT_EQ(field(sent, "file"), amr);
  EXPECT_TRUE(field(sent, "name").ends_with(".amr")) << field(sent, "name");
  EXPECT_EQ(field(sent, "path"), "/mb/7");
  EXPECT_EQ(meta(sent), Value::dictionary({{"duration", 4500}, {"size", amr.size()}}));

  // An AMR file from an earlier attempt is sent as it is and keeps the clip's size.
  writeFile(audio->filePath + ".amr", "#!AMR\nearlier");
  // The file holds 13 bytes, so seeing 1234 in the metadata proves that the size was neither
  // measured nor changed.
  audio->size = 1234;
  ASSERT_TRUE(offMain([&] { return audio->uploadMicroblogAudioWithImageSession(session, 3, 4); }));
  sent = uploads().back();
  EXPECT_EQ(field(sent, "file"), "#!AMR\nearlier");
  EXPECT_EQ(audio->size, 1234u);
  EXPECT_EQ(meta(sent)["size"].integerValue(), 1234);

  // Another refusal is answered at once.
  cs.failUploads(500, FakeContentService::errorBody("CS/INTERNAL"));
  plat::Error failed;
  EXPECT_FALSE(offMain([&] { return audio->uploadMicroblogAudioWithImageSession(session, 3, 4, &failed); }));
  EXPECT_EQ(vxr_VQJErrorInfo(failed)->code, "CS/INTERNAL");
  EXPECT_EQ(sessions->requests(), 1u);
}

TEST_F(MicroblogUploadsTest, AVoiceClipRefusedForItsSessionGoesUpOnceMoreWithAFreshOne) {
  auto session = startSession();
  auto audio = std::make_shared<MicroblogAudio>();
  audio->filePath = MicroBlogComponentHelper::audioDirectoryPath() + "/clip.wav";
  writeWav(audio->filePath, 4000);
  cs.requireSession("s-2");  // s-1 is refused as unknown
  sessions->queue(7, "s-2", "/mb/7b");
  plat::Error error;
  ASSERT_TRUE(offMain([&] { return audio->uploadMicroblogAudioWithImageSession(session, 3, 4, &error); }))
      << error.localizedDescription();
  const auto sent = uploads();
  // The refused try and the repeat, both full uploads; the repeat also moves to the path that came
  // with the new session.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].param("session"), "s-1");
  EXPECT_EQ(sent[1].param("session"), "s-2");
  EXPECT_EQ(field(sent[1], "path"), "/mb/7b");
  EXPECT_EQ(session->session, "s-2");

  // Refused with the fresh one as well: that refusal is the answer, with no third try.
  cs.requireSession("s-other");
  sessions->queue(7, "s-3", "/mb/7c");
  plat::Error refused;
  EXPECT_FALSE(offMain([&] { return audio->uploadMicroblogAudioWithImageSession(session, 3, 4, &refused); }));
  EXPECT_EQ(vxr_VQJErrorInfo(refused)->code, "CS/SESSION_NOT_FOUND");
  // Two more uploads, with s-2 and with s-3, on top of the two before. A third try would have made
  // five.
  EXPECT_EQ(uploads().size(), 4u);
  EXPECT_EQ(sessions->requests(), 3u);
}

TEST_F(MicroblogUploadsTest, AVideoGoesUpAfterItsPreviewWithTheRefreshedSessionAndPath) {
  auto session = startSession();
  expireOnQuick("s-1");
  sessions->queue(7, "s-2", "/mb/7b");
  auto video = std::make_shared<MicroblogVideo>();
  video->video.filePath = MicroBlogComponentHelper::videoDirectoryPath() + "/take.mp4";
  // The fraction is dropped before the change to thousandths: 12.7 becomes 12 and then 12000, not
  // 12700.
  video->video.duration = 12.7;
  // The file written below has 9 bytes, so the 4096 in the metadata must come from this field.
  video->video.size = 4096;
  video->video.previewImage = picture(5);
  writeFile(video->video.filePath, "mp4 bytes");
  plat::Error error;
  const auto stored =
      offMain([&] { return video->upLoadMicroblogVideoWithImageSession(session, 3, 4, &error); });
  ASSERT_TRUE(stored) << error.localizedDescription();

  const auto sent = uploads();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(field(sent[0], "name").ends_with(".jpg"));
  EXPECT_EQ(field(sent[1], "file"), "mp4 bytes");
  EXPECT_TRUE(field(sent[1], "name").ends_with(".mp4")) << field(sent[1], "name");
  EXPECT_EQ(sent[1].param("session"), "s-2");
  EXPECT_EQ(field(sent[1], "path"), "/mb/7b");
  const Value m = meta(sent[1]);
  EXPECT_EQ(m["duration"].integerValue(), 12000);
  EXPECT_EQ(m["size"].integerValue(), 4096);
  const auto files = cs.files();
  const auto preview =
      std::find_if(files.begin(), files.end(), [](const auto& f) { return f.name.ends_with(".jpg"); });
  ASSERT_NE(preview, files.end());
  // The video's metadata names the stored preview by its entry id, which exists only once the
  // preview is up; the two uploads cannot change places.
  EXPECT_EQ(m["image"]["imageid"].stringValue(), preview->dentryId);
  // One fetch at the start and one renewal for the preview; the video needed none.
  EXPECT_EQ(sessions->requests(), 2u);
}

TEST_F(MicroblogUploadsTest, AVideoWithoutAPreviewIsNeverUploaded) {
  auto session = startSession();
  auto video = std::make_shared<MicroblogVideo>();
  video->video.filePath = MicroBlogComponentHelper::videoDirectoryPath() + "/take.mp4";
  writeFile(video->video.filePath, "mp4 bytes");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return video->upLoadMicroblogVideoWithImageSession(session, 3, 4, &error); }));
  // With no preview the call must fail with an error set, before any request to the content
  // service, so no video is stored without its picture.
  EXPECT_TRUE(error);
  EXPECT_TRUE(cs.requests().empty());
}

TEST_F(MicroblogUploadsTest, TheFavouriteCardPictureUploadAnswersTheStoredDigest) {
  const auto upload = microblog_upload::favoriteIconUpload();
  // Only queued, not fetched: the returned function takes a uid and gets the session itself.
  sessions->queue(7, "s-1", "/mb/7");
  const plat::Image icon = picture(9);
  plat::Error error;
  const auto md5 = offMain([&] { return upload(icon, 7, 3, 4, &error); });
  ASSERT_TRUE(md5) << error.localizedDescription();
  // The digest is that of the PNG bytes, unlike the pictures above sent as "jpg", so the icon must
  // be encoded the same way to match.
  EXPECT_EQ(*md5, zxu_md5String(icon.encodePNG()));
}

}  // namespace
