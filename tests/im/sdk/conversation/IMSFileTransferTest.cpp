// Attachment transfers against a loopback content service: uploads (by data and by MD5), the
// session answers they use, downloads by entry, voice in AMR, and the statuses and progress they
// post.

#include "foundation/audio/ZXUAudioUtility.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTransferFixture.h"

using namespace transfer_test;

namespace {

// Follows one upload from the local file to the stored entry, the rewritten message body and the
// posts in between.
TEST_F(IMSFileTransfer, UploadSendsTheFileIntoTheSessionFolderAndRewritesTheBody) {
  auto message = prepare(std::make_shared<IMSFileMessage>());
  auto& file = *message->file;
  file.name = "report.pdf";
  file.localPath = sandbox.path("report.pdf");
  writeText(file.localPath, std::string(3000, 'r'));
  // The body starts without a src attribute. The entry id is known only after the service has
  // stored the file, so the upload has to add it afterwards.
  message->content = "Content-Type:file/xml\r\n\r\n<file name=\"report.pdf\" size=\"3000\"/>";

  ASSERT_TRUE(file.upload());

  const auto stored = cs.files();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].data, std::string(3000, 'r'));
  EXPECT_EQ(stored[0].name, "report.pdf");
  const auto uploads = cs.requests("POST", "/v0.1/upload");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].param("session"), "s-1");
  EXPECT_EQ(file.transmitStatus(), IMSFileTransferStateDone);
  EXPECT_EQ(file.transmitProgress(), 1.0);
  EXPECT_EQ(file.dentryId, stored[0].dentryId);
  EXPECT_NE(file.url.find("dentryId=" + stored[0].dentryId), std::string::npos);
  EXPECT_NE(message->content.find("src=\"" + stored[0].dentryId + "\""), std::string::npos);

  // Running first, progress below 1 until the end, done last.
  const auto posts = dispatcher->posts();
  // At least two posts are needed, or the first and the last checked below would be the same one.
  ASSERT_GE(posts.size(), 2u);
  EXPECT_EQ(posts.front().status, IMSFileTransferStateRunning);
  EXPECT_EQ(posts.front().progress, 0.0);
  for (std::size_t i = 0; i + 1 < posts.size(); ++i) {
    EXPECT_EQ(posts[i].status, IMSFileTransferStateRunning);
    // Even when all bytes are sent, progress stays at 0.99 until the service has answered. A
    // progress of 1 therefore comes only together with the done status.
    EXPECT_LE(posts[i].progress, 0.99);
  }
  EXPECT_EQ(posts.back().status, IMSFileTransferStateDone);
  EXPECT_EQ(posts.back().progress, 1.0);
}

// One file object runs one transfer at a time, and its status is what guards this.
TEST_F(IMSFileTransfer, ASecondTransferIsRefusedWhileOneRuns) {
  auto message = prepare(std::make_shared<IMSFileMessage>());
  auto file = message->file;
  file->name = "a.txt";
  // With an entry id and a local copy both set, neither nested call lacks anything it needs. The
  // refusal can only come from the transfer already running.
  file->dentryId = "known";
  file->localPath = sandbox.path("a.txt");
  writeText(file->localPath, "abc");
  std::vector<bool> nested;
  // The hook is called while the outer upload is still in progress, which is what makes the calls
  // inside it overlap. It acts on the first running post only; later progress posts find the
  // vector filled and return, so it ends with exactly two answers.
  dispatcher->onPost = [&](const std::shared_ptr<IMSFile>& posted) {
    if (posted->transmitStatus() != IMSFileTransferStateRunning || !nested.empty()) return;
    nested.push_back(posted->upload());
    // The local copy is there, yet the running upload keeps the status.
    nested.push_back(posted->download());
  };
  ASSERT_TRUE(file->upload());
  EXPECT_EQ(nested, (std::vector<bool>{false, false}));
  // One request shows that the nested upload was turned away before it reached the service.
  EXPECT_EQ(cs.requests("POST", "/v0.1/upload").size(), 1u);

  // Refused without a post.
  dispatcher->onPost = nullptr;
  // Setting the status by hand, with no transfer behind it, is enough to block an upload.
  file->setTransmitStatus(IMSFileTransferStateRunning);
  // Clears the list so that whatever is posted from here on comes from the refused call.
  dispatcher->clear();
  EXPECT_FALSE(file->upload());
  EXPECT_TRUE(dispatcher->posts().empty());
}

// A file with a known MD5 is first offered by digest alone, so the service can link content it
// already holds without receiving the bytes.
TEST_F(IMSFileTransfer, QuickUploadByMd5SendsNoDataAndFailsWhenTheServiceLacksTheContent) {
  // The service holds this content under kMd5 in another folder. The message has no local path, so
  // the upload can succeed only through the digest.
  cs.addFile(FakeContentService::makeFile("orig", "/elsewhere/x.jpg", "x.jpg", "bytes", kMd5));
  auto message = prepare(std::make_shared<IMSFileMessage>());
  auto& file = *message->file;
  file.md5 = kMd5;
  file.mimeType = "jpg";
  ASSERT_TRUE(file.upload());
  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());
  // An empty name becomes the MD5 with the type word, and stays.
  EXPECT_EQ(file.name, kMd5 + ".jpg");
  // The quick request names the conversation's own folder, so the new entry belongs there and not
  // in the folder of the original.
  const auto quick = cs.requests("POST", "/v0.1/dentries/actions/quick");
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_EQ(plat::Value::fromJSON(quick[0].body)["path"].stringValue(), "/im/c1/files");
  EXPECT_EQ(file.transmitStatus(), IMSFileTransferStateDone);

  // Here the local file exists and could be sent, but the service does not know the digest. The
  // upload must fail instead of falling back to sending the data.
  auto unknown = prepare(std::make_shared<IMSFileMessage>());
  unknown->file->md5 = "ffffffffffffffffffffffffffffffff";
  unknown->file->localPath = sandbox.path("present.txt");
  writeText(unknown->file->localPath, "would be sent without quick upload");
  EXPECT_FALSE(unknown->file->upload());
  EXPECT_EQ(unknown->file->transmitStatus(), IMSFileTransferStateFailed);
  EXPECT_EQ(unknown->file->transmitProgress(), 0.0);
  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());
}

TEST_F(IMSFileTransfer, UploadFailures) {
  // The path is set but the file is never written, so the transfer fails on the local side.
  auto missing = prepare(std::make_shared<IMSFileMessage>());
  missing->file->name = "gone.txt";
  missing->file->localPath = sandbox.path("gone.txt");
  EXPECT_FALSE(missing->file->upload());
  EXPECT_EQ(missing->file->transmitStatus(), IMSFileTransferStateFailed);

  cs.failUploads(500, FakeContentService::errorBody("CS/OUT_OF_SERVICE"));
  auto refused = prepare(std::make_shared<IMSFileMessage>());
  refused->file->name = "a.txt";
  refused->file->localPath = sandbox.path("a.txt");
  writeText(refused->file->localPath, "a");
  // Assigned to both so the body can be compared after the failure: a src attribute may appear
  // only once an entry exists.
  const std::string before = refused->content = "Content-Type:file/xml\r\n\r\n<file name=\"a.txt\"/>";
  EXPECT_FALSE(refused->file->upload());
  EXPECT_EQ(refused->file->transmitStatus(), IMSFileTransferStateFailed);
  EXPECT_EQ(refused->content, before);
  EXPECT_EQ(dispatcher->posts().back().status, IMSFileTransferStateFailed);
}

// A session can be refused by the service before the client knows it is invalid. The client then
// asks for a new one and repeats the whole upload.
TEST_F(IMSFileTransfer, ARefusedSessionIsAskedAgainOnce) {
  cs.requireSession("s-2");
  setSessions({"s-1", "s-2"});
  auto message = prepare(std::make_shared<IMSFileMessage>());
  message->file->name = "a.txt";
  message->file->localPath = sandbox.path("a.txt");
  writeText(message->file->localPath, "a");
  ASSERT_TRUE(message->file->upload());
  // Two session requests and two uploads: the first pair is for the refused "s-1", the second for
  // "s-2".
  EXPECT_EQ(sessionRequests(), 2u);
  const auto uploads = cs.requests("POST", "/v0.1/upload");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1].param("session"), "s-2");
}

// The id becomes part of a URL path, so its own separators must be encoded, or the request would
// reach a different route.
TEST_F(IMSFileTransfer, AConversationIdFromTheWireIsOnePathSegmentOfTheSessionRequest) {
  auto message = prepare(std::make_shared<IMSFileMessage>(), "../../admin?x=1");
  message->file->name = "a.txt";
  message->file->localPath = sandbox.path("a.txt");
  writeText(message->file->localPath, "a");
  // The result is ignored, since only the session request sent on the way matters.
  message->file->upload();
  std::vector<std::string> targets;
  for (const auto& request : cs.requests())
    if (request.method == "POST" && request.path.find("content/session") != std::string::npos)
      targets.push_back(request.target);
  // Compared through the raw target, in which escapes are still visible. "/" becomes %2F, "?"
  // becomes %3F and "=" becomes %3D, while the dots may stay because they no longer stand alone
  // between slashes.
  EXPECT_EQ(targets, std::vector<std::string>{"/conversations/..%2F..%2Fadmin%3Fx%3D1/content/session"});
}

TEST_F(IMSFileTransfer, ProgressIsCappedAndMeasuredAgainstTheSizeWithoutAnExpectation) {
  // Makes reportProgress callable from the test, so exact byte counts can be fed in without a real
  // transfer.
  struct Probe : IMSFile {
    using IMSFile::reportProgress;
  };
  struct Case {
    std::int64_t done, expected;
    std::uint32_t size;
    double progress;
  };
  // The expected count is used when there is one: 50 of 100 gives 0.5, and 100 of 100 is capped at
  // 0.99. Otherwise the file's size is the measure: 10 of 40 gives 0.25, and 80 of 40 would be 2
  // and is capped too. With neither the result is 0, which avoids a division by zero.
  const Case cases[] = {
      {50, 100, 0, 0.5}, {100, 100, 0, 0.99}, {10, 0, 40, 0.25}, {10, 0, 0, 0.0}, {80, 0, 40, 0.99},
  };
  for (const auto& c : cases) {
    auto probe = std::make_shared<Probe>();
    probe->size = c.size;
    probe->setTransmitStatus(IMSFileTransferStateRunning);
    probe->reportProgress(c.done, c.expected);
    EXPECT_DOUBLE_EQ(probe->transmitProgress(), c.progress)
        << c.done << "/" << c.expected << " size " << c.size;
  }
}

// A download outlives the call that starts it, so something must keep the message alive until the
// end. The cache does this under the key "c1_1".
TEST_F(IMSFileTransfer, DownloadByEntryKeepsTheMessageLiveUntilItSettles) {
  cs.addFile(FakeContentService::makeFile("d9", "/im/c1/files/r.pdf", "r.pdf", "pdf bytes", kMd5));
  auto message = received<IMSFileMessage>(
      "file/xml", "<file src=\"d9\" name=\"r.pdf\" size=\"9\" md5=\"" + kMd5 + "\"/>");
  ASSERT_NE(message, nullptr);
  auto file = message->file;
  ASSERT_EQ(file->transmitStatus(), IMSFileTransferStateWaiting);
  // True means only that the download has started. Its outcome is known after settled() has waited
  // for it.
  ASSERT_TRUE(file->download());
  EXPECT_EQ(cache->objectForKey("c1_1"), message);
  ASSERT_TRUE(settled(*file));
  // The cache may let go slightly later than the status changes, so this is waited for separately,
  // with the main loop running.
  ASSERT_TRUE(support::runMainUntil([&] { return cache->count() == 0; }));
  EXPECT_EQ(file->transmitStatus(), IMSFileTransferStateDone);
  EXPECT_EQ(support::fileText(folder("file/" + kMd5 + ".pdf")), "pdf bytes");
  // A person conversation's download carries no session.
  const auto downloads = cs.requests("GET", "/v0.1/download");
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_FALSE(downloads[0].params.contains("session"));
  EXPECT_FALSE(downloads[0].params.contains("size"));

  // Present now: answered at once, without the network.
  cs.server().clearRequests();
  // Both records are emptied so that the checks below see only the second call. It still posts the
  // done status, because a listener needs an answer even when nothing is fetched.
  dispatcher->clear();
  EXPECT_TRUE(file->download());
  EXPECT_EQ(dispatcher->posts().back().status, IMSFileTransferStateDone);
  EXPECT_TRUE(cs.requests().empty());
}

// Whether a session is sent depends on both the conversation and the kind of attachment, so a file
// and a picture are fetched from the same group.
TEST_F(IMSFileTransfer, GroupFileDownloadsCarryTheGroupSessionPicturesNone) {
  cs.addFile(FakeContentService::makeFile("d1", "/groups/g/a.txt", "a.txt", "group file"));
  cs.addFile(FakeContentService::makeFile("p1", "/im/pics/p.jpg", "p.jpg", "picture"));
  auto file = received<IMSFileMessage>("file/xml", "<file src=\"d1\" name=\"a.txt\" md5=\"" + kMd5 + "\"/>",
                                       "group-conv");
  auto picture =
      received<IMSPictureMessage>("img/xml", "<img src=\"p1\" md5=\"" + kMd5 + "\"/>", "group-conv");
  ASSERT_TRUE(file && picture);
  ASSERT_TRUE(file->file->download());
  // Each download is waited for before the next starts, which fixes the order of the recorded
  // requests that are indexed below.
  ASSERT_TRUE(settled(*file->file));
  ASSERT_TRUE(picture->pictureCoupleFile->thumbPicture->download());
  ASSERT_TRUE(settled(*picture->pictureCoupleFile->thumbPicture));
  ASSERT_TRUE(picture->pictureCoupleFile->originPicture->download());
  ASSERT_TRUE(settled(*picture->pictureCoupleFile->originPicture));

  const auto downloads = cs.requests("GET", "/v0.1/download");
  ASSERT_EQ(downloads.size(), 3u);
  EXPECT_EQ(downloads[0].param("dentryId"), "d1");
  EXPECT_EQ(downloads[0].param("session"), "group-session");
  // The group id travels as one path segment.
  EXPECT_EQ(cs.requests("POST", "/groups/g 1/content/session").size(), 1u);
  // Only the thumbnail asks for a scaled size; the original is requested without one.
  EXPECT_EQ(downloads[1].param("size"), "160");
  EXPECT_FALSE(downloads[1].params.contains("session"));
  EXPECT_FALSE(downloads[2].params.contains("size"));
  // Both files hold the same bytes, so it is the two paths that show the thumbnail and the
  // original were stored separately.
  EXPECT_EQ(support::fileText(folder("pic/thumb/" + kMd5 + ".jpg")), "picture");
  EXPECT_EQ(support::fileText(folder("pic/" + kMd5 + ".jpg")), "picture");
}

// The retry must use a newly requested session, since repeating the request with the refused one
// would fail again.
TEST_F(IMSFileTransfer, ADownloadWhoseSessionIsRefusedAsksOnceMore) {
  cs.addFile(FakeContentService::makeFile("d1", "/groups/g/a.txt", "a.txt", "group file"));
  cs.requireSession("fresh");
  setGroupSessions({"stale", "fresh"});
  auto message = received<IMSFileMessage>(
      "file/xml", "<file src=\"d1\" name=\"a.txt\" md5=\"" + kMd5 + "\"/>", "group-conv");
  ASSERT_TRUE(message->file->download());
  ASSERT_TRUE(settled(*message->file));
  EXPECT_EQ(message->file->transmitStatus(), IMSFileTransferStateDone);
  const auto downloads = cs.requests("GET", "/v0.1/download");
  ASSERT_EQ(downloads.size(), 2u);
  EXPECT_EQ(downloads[1].param("session"), "fresh");

  // Refused again: it ends failed instead of asking forever.
  setGroupSessions({"stale"});
  // Uses another digest on purpose. The file under kMd5 was just downloaded, so a message with
  // that digest would be answered from disk without any request.
  auto again = received<IMSFileMessage>(
      "file/xml", "<file src=\"d1\" name=\"b.txt\" md5=\"fedcba9876543210fedcba9876543210\"/>", "group-conv");
  ASSERT_TRUE(again->file->download());
  ASSERT_TRUE(settled(*again->file));
  EXPECT_EQ(again->file->transmitStatus(), IMSFileTransferStateFailed);
  // Two requests from the first message and two from this one: the original attempt and a single
  // retry.
  EXPECT_EQ(cs.requests("GET", "/v0.1/download").size(), 4u);
}

TEST_F(IMSFileTransfer, AFailedDownloadEndsFailed) {
  auto message =
      received<IMSFileMessage>("file/xml", "<file src=\"missing\" name=\"r.pdf\" md5=\"" + kMd5 + "\"/>");
  // The unknown entry is noticed only when the service answers, so the call itself still returns
  // true. The message without a source below is refused right away.
  ASSERT_TRUE(message->file->download());
  ASSERT_TRUE(settled(*message->file));
  EXPECT_EQ(message->file->transmitStatus(), IMSFileTransferStateFailed);
  EXPECT_EQ(message->file->transmitProgress(), 0.0);
  // Nothing to download from: refused.
  auto bare = received<IMSFileMessage>("file/xml", "<file name=\"r.pdf\"/>");
  EXPECT_FALSE(bare->file->download());
}

// Voice is kept as WAV locally and sent as AMR. The test follows it through composing, upload,
// download and a failed conversion.
TEST_F(IMSFileTransfer, VoiceTravelsAsAmrAndComesBackAsWav) {
  const std::string recording = sandbox.path("rec/voice.wav");
  writeWav(recording, 16000);
  auto message = IMSAudioMessage::messageWithPath(recording);
  ASSERT_NE(message, nullptr);
  prepare(message);
  auto file = message->audioFile;
  // 16,000 samples count as 2 seconds, which is 8,000 samples per second.
  EXPECT_EQ(file->duration, 2u);
  EXPECT_TRUE(file->md5.empty());
  // Drops the four characters of ".wav"; the WAV and its AMR share the remaining stem.
  const std::string stem = file->name.substr(0, file->name.size() - 4);
  EXPECT_EQ(file->localPath, folder("audio/" + stem + ".wav"));
  const std::string amrPath = folder("audio/" + stem + ".amr");
  const std::string amr = support::fileText(amrPath);
  EXPECT_EQ(amr.substr(0, 6), "#!AMR\n");
  // The announced size is that of the AMR, because that is what a receiver will download.
  EXPECT_EQ(file->size, amr.size());
  EXPECT_TRUE(fs::exists(recording));
  // The 2 seconds held in the file object are written as 2000 milliseconds.
  EXPECT_NE(message->content.find("name=\"" + stem + ".amr\" dura=\"2000\""), std::string::npos);

  // The same recording again reuses what is there.
  auto again = IMSAudioMessage::messageWithPath(recording);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->content, message->content);

  ASSERT_TRUE(file->upload());
  const auto stored = cs.files();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, stem + ".amr");
  EXPECT_EQ(stored[0].data, amr);
  // The AMR is needed only for sending and is removed once stored, while the WAV stays for
  // playback.
  EXPECT_FALSE(fs::exists(amrPath));
  EXPECT_TRUE(fs::exists(file->localPath));
  EXPECT_EQ(file->transmitStatus(), IMSFileTransferStateDone);

  // A receiver downloads the AMR into its temporary folder and keeps only the WAV.
  cs.addFile(FakeContentService::makeFile("v1", "/im/audio/x.amr", "x.amr", amr, kMd5));
  auto incoming =
      received<IMSAudioMessage>("audio/xml", "<audio src=\"v1\" dura=\"2000\" md5=\"" + kMd5 + "\"/>");
  ASSERT_NE(incoming, nullptr);
  ASSERT_TRUE(incoming->audioFile->download());
  ASSERT_TRUE(settled(*incoming->audioFile));
  EXPECT_EQ(incoming->audioFile->transmitStatus(), IMSFileTransferStateDone);
  // A WAV file begins with "RIFF", so this shows that the download was converted and not just
  // renamed.
  EXPECT_EQ(support::fileText(folder("audio/" + kMd5 + ".wav")).substr(0, 4), "RIFF");
  EXPECT_FALSE(fs::exists(sandbox.path("tmp/user/" + kMd5 + ".amr")));

  // Content that is not AMR fails the conversion.
  cs.addFile(FakeContentService::makeFile("v2", "/im/audio/y.amr", "y.amr", "not amr",
                                          "ffffffffffffffffffffffffffffffff"));
  auto broken =
      received<IMSAudioMessage>("audio/xml", "<audio src=\"v2\" md5=\"ffffffffffffffffffffffffffffffff\"/>");
  // The transfer itself works and delivers the bytes. The status must still be failed, because no
  // playable WAV came out of them.
  ASSERT_TRUE(broken->audioFile->download());
  ASSERT_TRUE(settled(*broken->audioFile));
  EXPECT_EQ(broken->audioFile->transmitStatus(), IMSFileTransferStateFailed);
}

// A voice forwarded by digest may never have been played on this device, so its WAV has to be
// fetched after the entry is created.
TEST_F(IMSFileTransfer, AForwardedVoiceWithoutItsWavIsFetchedBackAfterTheQuickUpload) {
  const std::string recording = sandbox.path("rec/voice.wav");
  writeWav(recording, 8000);
  // The stored content must be real AMR, because the download at the end converts it back.
  ASSERT_TRUE(ZXUAudioUtility::convertWavFile(recording, sandbox.path("rec/voice.amr")));
  cs.addFile(FakeContentService::makeFile("a1", "/im/audio/x.amr", "x.amr",
                                          support::fileText(sandbox.path("rec/voice.amr")), kMd5));
  auto message = prepare(IMSAudioMessage::messageWithMd5(kMd5, 1000, 10));
  auto file = message->audioFile;
  ASSERT_TRUE(file->upload());
  // The newest entry is the one made by the quick upload. Its name uses .amr, although the message
  // keeps the voice as .wav locally.
  EXPECT_EQ(cs.files().back().name, kMd5 + ".amr");
  EXPECT_EQ(cs.files().back().path, "/im/audio");
  // upload() returned once the entry existed. The wait covers the download that follows it.
  ASSERT_TRUE(settled(*file));
  EXPECT_EQ(file->transmitStatus(), IMSFileTransferStateDone);
  EXPECT_EQ(support::fileText(folder("audio/" + kMd5 + ".wav")).substr(0, 4), "RIFF");
  // The upload's own settling was not posted: the download's was.
  const auto posts = dispatcher->posts();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().status, IMSFileTransferStateDone);
  // Exactly one done post: a second would mean the voice was announced as ready before its WAV had
  // arrived.
  EXPECT_EQ(std::count_if(posts.begin(), posts.end(),
                          [](const auto& p) { return p.status == IMSFileTransferStateDone; }),
            1);
}

// An empty path, a missing file and a file that is not WAV each give null, so no message exists
// whose voice could not be sent.
TEST_F(IMSFileTransfer, VoiceProcessingRefusesWhatItCannotConvert) {
  EXPECT_EQ(IMSAudioMessage::messageWithPath(""), nullptr);
  EXPECT_EQ(IMSAudioMessage::messageWithPath(sandbox.path("none.wav")), nullptr);
  writeText(sandbox.path("bad.wav"), "not a wav");
  EXPECT_EQ(IMSAudioMessage::messageWithPath(sandbox.path("bad.wav")), nullptr);
}

}  // namespace
