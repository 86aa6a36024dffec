// The send manager end to end: uploads against the fake content service, votes, posts and
// forwards against the loopback microblog service, and what the lists are told.

#include <set>

#include "PublishFixture.h"
#include "contentservice/CSDentry.h"
#include "platform/base/Text.h"
#include "platform/dispatch/RunLoop.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/timeline/MicroblogCircleViewController.h"
#include "support/Gate.h"
#include "support/LogCapture.h"

namespace {

using plat::Value;
using Post = std::shared_ptr<UIMicroblogInfo>;

// Runs the send manager against local services and checks what is uploaded, created, queued and
// announced. attach() drives the uploads alone and returns their outcome, while send() starts a
// whole post whose progress shows in the notices, the queue and the recorded requests. Most work
// ends after the call returns, so tests pump the main loop until a condition holds before they
// look. Posts and notices carry type 1 while sending, 0 once sent and 2 after a failure. The last
// tests change the signed-in person to check that a queue stays with its writer.
struct Attached {
  bool done = false;
  Value ids, meta;
  std::vector<std::string> failures;
};

class MicroblogSendManagerTest : public PublishTest {
 protected:
  Attached attach(const std::vector<MicroblogLocalAttachment>& list) {
    // Shared and captured by value, so a callback arriving after this method has returned still
    // has somewhere to write.
    auto result = std::make_shared<Attached>();
    manager->sendAttaches(
        list,
        [result](const Value& ids, const Value& meta) {
          result->done = true;
          result->ids = ids;
          result->meta = meta;
        },
        [result](const std::string& message) { result->failures.push_back(message); });
    // Stops at success or at the first failure. The loop is drained afterwards so that a second
    // report, if there were one, is in the returned copy.
    EXPECT_TRUE(support::runMainUntil([&] { return result->done || !result->failures.empty(); }));
    plat::RunLoop::runUntilIdle();
    return *result;
  }
  // Edit state 0 makes a new post. Without circles it is a single post of scope "0"; with circles
  // it becomes a batch with one post for each.
  void send(const std::string& text, const std::vector<MicroblogLocalAttachment>& attaches = {},
            const std::optional<MicroblogVoteInfo>& vote = std::nullopt,
            const std::vector<MicroblogServiceInfo>& circles = {}) {
    manager->sendWeiboWithEditorState(0, text, std::nullopt, attaches, vote, "", 0, circles, nullptr);
  }
  // A server post P, a forward F1 of P and a forward F2 of F1, as the lists hold them.
  Post chain() {
    MicroblogInfo p;
    p.microBlogID = "P";
    p.userID = 11;
    p.content = "root text";
    auto f1 = UIMicroblogInfo::create();
    f1->microblog.microBlogID = "F1";
    f1->microblog.rootMicroBlogStatus = 1;
    f1->uiRootMicroblog = UIMicroblogInfo::create();
    f1->uiRootMicroblog->microblog = p;
    auto f2 = UIMicroblogInfo::create();
    f2->microblog.microBlogID = "F2";
    f2->microblog.rootMicroBlogStatus = 1;
    // F2 points to F1 and F1 to P, so finding the root takes two steps; a forward that stopped
    // after one would show F1.
    f2->uiRootMicroblog = f1;
    MicroblogVoteInfoAndResult vote;
    vote.voteInfo = textVote();
    // The vote sits on F2 alone, which lets a test tell whether a forward took its vote from F2 or
    // from the root.
    vote.voteInfo->vote_id = "vote-of-F2";
    f2->voteInfoAndResult = vote;
    return f2;
  }
};

TEST_F(MicroblogSendManagerTest, PicturesAndARecordingGiveJoinedIdsMetaAndIdNamedFiles) {
  // One session has to serve all three files; a second fetch would find none queued and fail.
  queueSessions(1);
  auto audio = recording();
  // Copied now because sending changes audio->filePath to the name made from the entry id.
  const std::string wav = audio->filePath;
  const auto result = attach({picture(10), picture(20), audio});
  ASSERT_TRUE(result.done) << (result.failures.empty() ? "" : result.failures.front());
  ASSERT_EQ(cs.files().size(), 3u);
  const std::string audioId = result.ids["audio"].stringValue();
  const auto images = result.ids["images"].stringValue();
  // The picture ids are joined with a comma in one text, so it is split to look each id up in the
  // meta.
  const auto comma = images.find(',');
  ASSERT_NE(comma, std::string::npos);
  const std::string first = images.substr(0, comma), second = images.substr(comma + 1);
  EXPECT_FALSE(result.ids.contains("video"));
  EXPECT_EQ(result.meta[first], Value("jpg"));
  EXPECT_EQ(result.meta[second], Value("jpg"));
  EXPECT_TRUE(result.meta.contains("audio"));
  EXPECT_EQ(result.meta["imageSize"].size(), 2u);
  // Sizes are stored under the entry id, so they stay with their picture whatever the order of the
  // list.
  EXPECT_EQ(result.meta["imageSize"][first], Value::dictionary({{"height", 3.0}, {"width", 2.0}}));
  // The AMR copy goes; the WAV is kept under the id, and the clip plays from there.
  EXPECT_FALSE(std::filesystem::exists(wav + ".amr"));
  EXPECT_FALSE(std::filesystem::exists(wav));
  EXPECT_EQ(audio->filePath, *MicroBlogComponentHelper::wavFilePathByName(audioId));
  EXPECT_TRUE(std::filesystem::exists(audio->filePath));
}

TEST_F(MicroblogSendManagerTest, ARecordingAloneHasNoPicturesAndAVideoMovesToItsId) {
  // One session for each of the two lists below.
  queueSessions(2);
  const auto alone = attach({recording()});
  ASSERT_TRUE(alone.done);
  // Without pictures the "images" entry is an empty text and "imageSize" an empty dictionary,
  // while a missing video has no "video" entry at all.
  EXPECT_EQ(alone.ids["images"], Value(""));
  EXPECT_EQ(alone.meta["imageSize"], Value::dictionary());

  auto video = std::make_shared<MicroblogVideo>();
  video->video.filePath = MicroBlogComponentHelper::videoDirectoryPath() + "/take.mp4";
  video->video.previewImage = picture(30);
  video->video.duration = 2;
  writeFile(video->video.filePath, "mp4 bytes");
  const auto filmed = attach({video});
  ASSERT_TRUE(filmed.done);
  const std::string id = filmed.ids["video"].stringValue();
  EXPECT_EQ(video->video.filePath, *MicroBlogComponentHelper::videoPathByName(id));
  EXPECT_TRUE(std::filesystem::exists(video->video.filePath));
}

TEST_F(MicroblogSendManagerTest, AFailingAttachmentEndsTheListAndFailsOnce) {
  queueSessions(1);
  auto noPreview = std::make_shared<MicroblogVideo>();  // a video without preview never goes up
  const auto result = attach({picture(10), noPreview, picture(20)});
  // A further drain, to catch a late second failure or a late success.
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(result.done);
  // One message for the whole list, not one for each attachment left.
  EXPECT_EQ(result.failures, std::vector<std::string>{"MicroBlogEditDecorator.sendAttaches"});
  EXPECT_EQ(cs.files().size(), 1u);  // the third is never tried
}

TEST_F(MicroblogSendManagerTest, AnEmptyListSucceedsAtOnceAndNoSessionMeansFailure) {
  bool called = false;
  // Capturing by reference works here because the callback runs before the call returns. An empty
  // list gives null ids and null meta, unlike the empty texts of a list without pictures.
  manager->sendAttaches(
      {}, [&](const Value& ids, const Value& meta) { called = ids.isNull() && meta.isNull(); }, nullptr);
  EXPECT_TRUE(called);  // on the caller's thread, before any queue runs
  EXPECT_EQ(sessions->requests(), 0u);

  const auto refused = attach({picture()});  // no session queued: the fetch fails
  EXPECT_EQ(refused.failures.size(), 1u);
  EXPECT_TRUE(cs.files().empty());
}

TEST_F(MicroblogSendManagerTest, ARefusedSessionIsRenewedOnceAndServesTheRestOfTheList) {
  sessions->queue(7, "s-1", "/mb/7");
  sessions->queue(7, "s-2", "/mb/7");
  // Only s-2 is accepted. The first picture is refused with s-1, s-2 is fetched and the upload
  // repeated, and the other two pictures go on with s-2: three files, two session requests.
  cs.requireSession("s-2");
  const auto result = attach({picture(1), picture(2), picture(3)});
  ASSERT_TRUE(result.done);
  EXPECT_EQ(cs.files().size(), 3u);
  EXPECT_EQ(sessions->requests(), 2u);
}

TEST_F(MicroblogSendManagerTest, VotesUploadOnlyMissingPicturesAndReportEachFailure) {
  // A text vote is one creation.
  std::optional<MicroblogVoteInfo> created;
  manager->sendVoteInfo(
      textVote(), [&](const auto& vote) { created = vote; }, nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return created.has_value(); }));
  EXPECT_EQ(created->vote_id, std::optional<std::string>("vote-1"));
  ASSERT_EQ(requestsTo("/v0.1/votes").size(), 1u);

  // A picture vote already stored creates without uploading.
  MicroblogVoteInfo pictures = textVote();
  pictures.item_type = 1;
  pictures.items[0].dentry_id = "d1";
  pictures.items[1].dentry_id = "d2";
  // Cleared so that the next wait cannot end on the previous vote.
  created.reset();
  manager->sendVoteInfo(
      pictures, [&](const auto& vote) { created = vote; }, nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return created.has_value(); }));
  // Both options already have a dentry_id, so the content service is not contacted.
  EXPECT_TRUE(cs.requests().empty());
  EXPECT_EQ(Value::fromJSON(requestsTo("/v0.1/votes").back().body)["vote_items"][1]["dentry_id"],
            Value("d2"));

  // Two pictures without a session fail twice, and the vote is never created.
  pictures.items[0].dentry_id.reset();
  // With the ids gone and images set in their place, both options need an upload again.
  pictures.items[1].dentry_id.reset();
  pictures.items[0].image = std::make_shared<const plat::Image>(picture(1));
  pictures.items[1].image = std::make_shared<const plat::Image>(picture(2));
  std::vector<std::string> failures;
  manager->sendVoteInfo(
      pictures, [&](const auto&) { ADD_FAILURE() << "created"; },
      [&](const std::string& message) { failures.push_back(message); });
  // Votes report one failure for each picture, where an attachment list stops at its first.
  ASSERT_TRUE(support::runMainUntil([&] { return failures.size() == 2; }));
  EXPECT_EQ(failures[0], "MicroBlogEditDecorator.sendAttaches");
  // Still the two creations from before: the text vote and the stored picture vote.
  EXPECT_EQ(requestsTo("/v0.1/votes").size(), 2u);

  // Two pictures upload in parallel and fill the options the vote is created with.
  queueSessions(2);
  created.reset();
  manager->sendVoteInfo(
      pictures, [&](const auto& vote) { created = vote; }, nullptr);
  ASSERT_TRUE(support::runMainUntil([&] { return created.has_value(); }));
  const auto sent = Value::fromJSON(requestsTo("/v0.1/votes").back().body)["vote_items"];
  EXPECT_FALSE(sent[0]["dentry_id"].stringValue().empty());
  EXPECT_FALSE(sent[1]["dentry_id"].stringValue().empty());

  // A refused creation comes as the user text of the error.
  server.respond("POST", "/v0.1/votes", 400, R"({"code": "MBLOG/VOTE_BAD", "message": "bad vote"})");
  // Emptied first, or the two messages from the pictures would end the wait at once.
  failures.clear();
  manager->sendVoteInfo(textVote(), nullptr,
                        [&](const std::string& message) { failures.push_back(message); });
  ASSERT_TRUE(support::runMainUntil([&] { return !failures.empty(); }));
  EXPECT_NE(failures.front(), "");
  // The refusal must not be reported with the attachment message, since nothing was uploaded for
  // this vote.
  EXPECT_NE(failures.front(), "MicroBlogEditDecorator.sendAttaches");
}

TEST_F(MicroblogSendManagerTest, LocalPostsCutLongTextsAndNameTheirScopeAndKinds) {
  // One text exactly at the limit of 190 and one a single character over it, to fix the boundary
  // from both sides.
  const std::string exact(190, 'a'), longer(191, 'b');
  const auto kept = manager->newMicroblogWithContent(exact, std::nullopt, {}, std::nullopt, false, "", 0, "0",
                                                     "0", nullptr);
  EXPECT_EQ(kept->microblog.content, exact);
  EXPECT_FALSE(kept->microblog.isTruncated);
  const auto cut = manager->newMicroblogWithContent(longer, std::nullopt, {}, std::nullopt, false, "", 0, "2",
                                                    "c9", nullptr);
  EXPECT_EQ(cut->microblog.content, longer.substr(0, 190));
  EXPECT_TRUE(cut->microblog.isTruncated);
  // The whole text stays in `article`, while `content` holds the first 190 characters.
  EXPECT_EQ(cut->microblog.article, longer);
  // A cut never splits a character of two units.
  const std::string emoji = std::string(189, 'c') + "\xF0\x9F\x98\x80" + "d";
  const auto pair = manager->newMicroblogWithContent(emoji, std::nullopt, {}, std::nullopt, false, "", 0, "0",
                                                     "0", nullptr);
  // The emoji takes two UTF-16 units, 190 and 191. Keeping half of it would break the text, so the
  // cut falls back to 189.
  EXPECT_EQ(pair->microblog.content, std::string(189, 'c'));

  // The local id is the post time followed by the scope id, here "c9". Posts of one batch
  // therefore differ in their ids even if they share a time.
  EXPECT_EQ(cut->microblog.microBlogID, cut->postTime + "c9");
  EXPECT_NE(cut->postTime.find('.'), std::string::npos);
  EXPECT_EQ(cut->microblog.source, "MicroBlogEditDecorator.preSendMicroBlog");
  EXPECT_EQ(cut->microblog.userID, 7u);
  EXPECT_EQ(cut->type, 1);
  EXPECT_EQ(cut->orgId, 3u);
  EXPECT_EQ(cut->vOrgId, 4u);

  const auto kinds = manager->newMicroblogWithContent(
      "x", std::nullopt, {std::make_shared<MicroblogVideo>(), picture(), std::make_shared<MicroblogAudio>()},
      textVote(), false, "", 0, "0", "0", nullptr);
  // A picture adds no word of its own to the category, though it stays in the attachment list.
  EXPECT_EQ(kinds->microblog.category, "text,video,audio,vote");
  EXPECT_EQ(kinds->localAttachArray.size(), 3u);

  // The server always gets the whole text.
  send(longer);
  ASSERT_TRUE(waitForStates(0, 1));
  EXPECT_EQ(Value::fromJSON(requestsTo("/v0.1/microblogs").front().body)["content"], Value(longer));
}

TEST_F(MicroblogSendManagerTest, ATextPostIsAnnouncedSentAndAnnouncedAgainWithTheServerPost) {
  send("hello #topic#");
  ASSERT_EQ(notices.size(), 1u);  // at once, while queued
  EXPECT_EQ(notices[0].type, 1);
  const std::string localId = notices[0].id;
  // A post without circles has the scope id "0", which ends its local id.
  EXPECT_EQ(localId.back(), '0');
  EXPECT_EQ(manager->sendArray().size(), 1u);

  ASSERT_TRUE(waitForStates(0, 1));
  // The same object is announced twice. Its id changes from the local one to the server's, so a
  // list has to match by object or by the id it kept.
  EXPECT_EQ(notices[1].post, notices[0].post);
  EXPECT_EQ(notices[1].id, "m1");
  EXPECT_TRUE(manager->sendArray().empty());
  EXPECT_EQ(hudText(), "MicroBlogEditDecorator.sendMicroBlog2");
  const auto hud = QYVMessageHud::instance()->findHud();
  time.advance(std::chrono::milliseconds(1400));
  plat::RunLoop::runUntilIdle();
  // The message is still up after 1.4 s, its time has run out by 2.5 s, and the extra second lets
  // the fade end.
  EXPECT_TRUE(hud->isShown());
  time.advance(std::chrono::milliseconds(1100));
  plat::RunLoop::runUntilIdle();
  time.advance(std::chrono::seconds(1));  // the fade
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(hud->isShown());

  const auto body = Value::fromJSON(requestsTo("/v0.1/microblogs").front().body);
  EXPECT_EQ(body["content"], Value("hello #topic#"));
  EXPECT_EQ(body["scope_type"], Value("0"));
  EXPECT_EQ(body["category"], Value("text"));
  for (const char* absent : {"image_list", "vcr_id", "audio_id", "vote_id"})
    EXPECT_TRUE(body[absent].isNull()) << absent;
  // The addition is JSON text inside the JSON body, so it is parsed a second time; with nothing to
  // add it is an empty dictionary.
  EXPECT_EQ(Value::fromJSON(body["addition"].stringValue()), Value::dictionary());
  EXPECT_EQ(requestsTo("/v0.1/microblogs").front().param("vorgId"), "4");
}

TEST_F(MicroblogSendManagerTest, APostWithAttachmentsAndAVoteCarriesTheirIds) {
  queueSessions(1);
  MicroblogGeographyInfo geo;
  geo.city = "Fuzhou";
  geo.latitude = "26.1";
  // Edit state 4 sends a new post just as state 0 does.
  manager->sendWeiboWithEditorState(4, "with pictures", geo, {picture(1), recording()}, textVote(), "", 0, {},
                                    nullptr);
  ASSERT_TRUE(waitForStates(0, 1));
  const auto body = Value::fromJSON(requestsTo("/v0.1/microblogs").front().body);
  EXPECT_EQ(body["vote_id"], Value("vote-1"));
  EXPECT_FALSE(body["image_list"].stringValue().empty());
  EXPECT_FALSE(body["audio_id"].stringValue().empty());
  EXPECT_EQ(body["category"], Value("text,audio,vote"));
  EXPECT_EQ(body["city"], Value("Fuzhou"));
  const auto addition = Value::fromJSON(body["addition"].stringValue());
  // Only the picture has a size entry; the recording is listed under "audio".
  EXPECT_EQ(addition["imageSize"].size(), 1u);
  EXPECT_TRUE(addition.contains("audio"));
  EXPECT_FALSE(addition.contains("share"));
}

TEST_F(MicroblogSendManagerTest, EachFailingStepLeavesThePostFailedInOrOutOfTheQueue) {
  // Attachments: failed and out of the queue.
  send("a", {picture()});
  ASSERT_TRUE(waitForStates(2, 1));
  EXPECT_TRUE(manager->sendArray().empty());
  EXPECT_EQ(hudText(), "MicroblogSendManager.SendWeiboFailed");

  // The vote: failed, still queued, with the vote's own message.
  server.respond("POST", "/v0.1/votes", 400, R"({"code": "MBLOG/VOTE_BAD", "message": "bad vote"})");
  send("b", {}, textVote());
  // The counts run on through the test: this is the second failure, after the one from the
  // attachments.
  ASSERT_TRUE(waitForStates(2, 2));
  // A failed vote keeps the post queued for a resend, while the failed attachments above took
  // theirs out.
  EXPECT_EQ(manager->sendArray().size(), 1u);
  EXPECT_TRUE(requestsTo("/v0.1/microblogs").empty());

  // The creation: failed, still queued.
  answerCreates({1});
  // Posts "a" and "b" failed before reaching the creation request, so this is the first creation
  // the server sees, the one set to fail.
  send("c");
  ASSERT_TRUE(waitForStates(2, 3));
  // "b" and "c" are queued; "a" left when its upload failed.
  EXPECT_EQ(manager->sendArray().size(), 2u);
  EXPECT_FALSE(hudText().empty());
}

TEST_F(MicroblogSendManagerTest, ThreeCirclesShareOneUploadAndOneVoteAndAreCreatedInOrder) {
  queueSessions(1);
  const std::vector<MicroblogServiceInfo> circles{circle(1, "c1", "One"), circle(2, "c2", "Two"),
                                                  circle(3, "c3", "Three")};
  send("to three", {picture()}, textVote(), circles);
  // All three posts are queued before the shared upload ends, in the order of the circles.
  const auto queued = manager->sendArray();
  ASSERT_EQ(queued.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& post = queued[i];
    EXPECT_TRUE(post->microblog.microBlogID.ends_with(circles[i].serviceUUid));
    EXPECT_EQ(post->scopeName, circles[i].serviceName);
  }
  ASSERT_TRUE(waitForStates(0, 3));
  EXPECT_TRUE(manager->sendArray().empty());
  // The upload and the vote are made once, and their ids go into each of the three creations.
  EXPECT_EQ(cs.files().size(), 1u);
  EXPECT_EQ(requestsTo("/v0.1/votes").size(), 1u);
  const auto creations = requestsTo("/v0.1/microblogs");
  ASSERT_EQ(creations.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto body = Value::fromJSON(creations[i].body);
    EXPECT_EQ(body["scope_id"], Value(circles[i].serviceUUid));
    EXPECT_EQ(body["vote_id"], Value("vote-1"));
  }
  // No two creations were under way at once, which is what keeps them in the circles' order.
  EXPECT_EQ(maxCreating.load(), 1);
}

TEST_F(MicroblogSendManagerTest, ABatchStopsAtAFailingFirstCreationButGoesOnAfterALaterOne) {
  const std::vector<MicroblogServiceInfo> circles{circle(1, "c1", "One"), circle(2, "c2", "Two"),
                                                  circle(3, "c3", "Three")};
  // The numbers name the creation requests that fail, counted from 1.
  answerCreates({1});
  send("first fails", {}, std::nullopt, circles);
  // One refused request fails all three posts: the two not yet created are marked failed without
  // being tried.
  ASSERT_TRUE(waitForStates(2, 3));
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(requestsTo("/v0.1/microblogs").size(), 1u);
  EXPECT_EQ(manager->sendArray().size(), 3u);

  server.clearRequests();
  // The counter starts again, so that 2 means the second creation of this batch and not of the
  // whole test.
  creates = 0;
  answerCreates({2});
  notices.clear();
  send("second fails", {}, std::nullopt, circles);
  // Three notices for queueing and then three results. The results come at indexes 3 to 5 as sent,
  // failed, sent.
  ASSERT_TRUE(support::runMainUntil([&] { return noticed(mb_notification::kAddNewMicroBlog).size() == 6; }));
  const auto all = noticed(mb_notification::kAddNewMicroBlog);
  EXPECT_EQ(all[3].type, 0);
  EXPECT_EQ(all[4].type, 2);
  EXPECT_EQ(all[5].type, 0);
  EXPECT_EQ(requestsTo("/v0.1/microblogs").size(), 3u);
  EXPECT_EQ(manager->sendArray().size(), 4u);  // three from before, the second of this batch
}

TEST_F(MicroblogSendManagerTest, ForwardsWrapTheChainsRootAndRepostTheRightPost) {
  const auto forwarded = chain();
  LogCapture log;
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey("微博-转发微博");
  // Gives the time record a span of three seconds to log when the forward ends.
  time.advance(std::chrono::seconds(3));
  manager->sendWeiboWithEditorState(1, "fw", std::nullopt, {}, std::nullopt, "", 0, {}, forwarded);
  ASSERT_TRUE(support::runMainUntil([&] { return noticed(mb_notification::kAddNewForward).size() == 2; }));
  const auto single = noticed(mb_notification::kAddNewForward);
  EXPECT_EQ(single[0].type, 1);
  // The notice names F2, the post that was forwarded, while the new post shows P, the root of the
  // chain, below it.
  EXPECT_EQ(single[0].rootBlogId, "F2");
  EXPECT_EQ(single[1].type, 0);
  const auto forward = single[0].post;
  ASSERT_TRUE(forward->uiRootMicroblog);
  EXPECT_EQ(forward->uiRootMicroblog->microblog.microBlogID, "P");
  // The vote comes from F2, even though the post shown is P.
  EXPECT_EQ(forward->voteInfoAndResult->voteInfo->vote_id, std::optional<std::string>("vote-of-F2"));
  EXPECT_EQ(forward->microblog.rootMicroBlogStatus, 1u);
  EXPECT_FALSE(names->askedOnMain);  // the root's author is looked up off the main thread
  // A single forward reposts the post it was made from, F2.
  EXPECT_EQ(Value::fromJSON(requestsTo("/v0.1/reposts").front().body)["id"], Value("F2"));
  EXPECT_EQ(hudText(), "MicroBlogEditDecorator.forwardMicroBlog");
  EXPECT_NE(log.all().find("微博-转发微博"), std::string::npos);
  EXPECT_TRUE(manager->sendArray().empty());

  // A batch reposts the root and leaves the time record alone.
  notices.clear();
  // Started again, so that a missing log line below means the batch left it alone, not that no
  // record was running.
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey("微博-转发微博");
  time.advance(std::chrono::seconds(3));
  LogCapture batchLog;
  manager->sendWeiboWithEditorState(1, "fw", std::nullopt, {}, std::nullopt, "", 0,
                                    {circle(1, "c1", "One"), circle(2, "c2", "Two")}, forwarded);
  ASSERT_TRUE(support::runMainUntil([&] { return noticed(mb_notification::kAddNewForward).size() == 4; }));
  for (const auto& n : noticed(mb_notification::kAddNewForward))
    EXPECT_EQ(n.rootBlogId, "F2");
  const auto reposts = requestsTo("/v0.1/reposts");
  // One repost from the single forward and two from the batch, so the batch is at indexes 1 and 2.
  ASSERT_EQ(reposts.size(), 3u);
  EXPECT_EQ(Value::fromJSON(reposts[1].body)["id"], Value("P"));
  EXPECT_EQ(Value::fromJSON(reposts[2].body)["scope_id"], Value("c2"));
  EXPECT_EQ(batchLog.all().find("微博-转发微博"), std::string::npos);
}

TEST_F(MicroblogSendManagerTest, AFailedSingleForwardIsDroppedAndABatchForwardIsResentAsAForward) {
  server.respond("POST", "/v0.1/reposts", 400, R"({"code": "MBLOG/REFUSED", "message": "no"})");
  manager->sendWeiboWithEditorState(1, "fw", std::nullopt, {}, std::nullopt, "", 0, {}, chain());
  // A single forward that fails leaves the queue and is announced as deleted, under the local id
  // it was added with.
  ASSERT_TRUE(support::runMainUntil([&] { return !noticed(mb_notification::kDeleteMicroBlog).empty(); }));
  const std::string localId = noticed(mb_notification::kAddNewForward).front().id;
  EXPECT_EQ(noticed(mb_notification::kDeleteMicroBlog).front().id, localId);
  EXPECT_TRUE(manager->sendArray().empty());

  notices.clear();
  // One circle is enough to make it a batch, and a failed batch forward stays as a failed post
  // instead of being deleted.
  manager->sendWeiboWithEditorState(1, "fw", std::nullopt, {}, std::nullopt, "", 0, {circle(1, "c1", "One")},
                                    chain());
  ASSERT_TRUE(support::runMainUntil([&] { return noticed(mb_notification::kAddNewForward).size() == 2; }));
  const auto failed = noticed(mb_notification::kAddNewForward)[1];
  EXPECT_EQ(failed.type, 2);
  EXPECT_TRUE(noticed(mb_notification::kDeleteMicroBlog).empty());

  // The resend is a forward of the root again, never a plain post.
  server.post("/v0.1/reposts", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    response.contentType = "application/json";
    response.body = R"({"id": "fw-ok", "root_status": 1})";
  });
  notices.clear();
  manager->resendWeiboWithUIMicroblog(failed.post);
  ASSERT_TRUE(support::runMainUntil([&] { return noticed(mb_notification::kAddNewForward).size() == 2; }));
  EXPECT_EQ(noticed(mb_notification::kAddNewForward)[1].type, 0);
  // The resend names the root P, as the batch did, and not F2.
  EXPECT_EQ(Value::fromJSON(requestsTo("/v0.1/reposts").back().body)["id"], Value("P"));
  EXPECT_TRUE(requestsTo("/v0.1/microblogs").empty());
}

TEST_F(MicroblogSendManagerTest, ASharePostsItsTextCommentAndShareEntry) {
  manager->sendWeiboWithShareType("S", "T", "icon-1", "W", "", "  ", {}, std::nullopt);
  ASSERT_TRUE(waitForStates(0, 1));
  const auto post = notices.front().post;
  EXPECT_EQ(post->microblogType, 1);
  // The comment is only blanks, so the default text takes its place.
  EXPECT_EQ(post->shareInputContent, "MicroBlogShareEditViewController.inputContentDefaut");
  const auto body = Value::fromJSON(requestsTo("/v0.1/microblogs").front().body);
  // The text is built as content, address, sender. The comment is not part of it and travels in
  // the share entry.
  EXPECT_EQ(body["content"], Value("T W S"));
  EXPECT_EQ(Value::fromJSON(body["addition"].stringValue())["share"],
            Value::dictionary({{"url", "W"},
                               {"content", "T"},
                               {"icon", "icon-1"},
                               {"from", "S"},
                               {"input_content", "MicroBlogShareEditViewController.inputContentDefaut"},
                               {"cmp_url", ""}}));

  // The in-app address goes into the text, but without a web address there is no share entry.
  server.clearRequests();
  notices.clear();
  manager->sendWeiboWithShareType("", "", "", "", "cmp://x/page", "mine", {}, std::nullopt);
  ASSERT_TRUE(waitForStates(0, 1));
  const auto second = Value::fromJSON(requestsTo("/v0.1/microblogs").front().body);
  // The empty content is replaced by the default text, the in-app address stands where the web
  // address would, and an empty sender adds nothing. The comment "mine" does not appear.
  EXPECT_EQ(second["content"], Value("MicroBlogShareEditViewController.inputContentDefaut cmp://x/page"));
  EXPECT_FALSE(Value::fromJSON(second["addition"].stringValue()).contains("share"));
}

TEST_F(MicroblogSendManagerTest, AResendGoesLastWithANewTimeAndRepeatsOnlyTheMissingSteps) {
  queueSessions(1);
  // In order, the creations are "again" (1, fails), "other" (2, sent), "failed later" (3, fails)
  // and the resend (4, sent).
  answerCreates({1, 3});
  send("again", {picture()}, textVote());
  ASSERT_TRUE(waitForStates(2, 1));
  send("other");  // the second creation succeeds and leaves the queue
  ASSERT_TRUE(waitForStates(0, 1));
  const auto failedPost = manager->sendArray().front();
  const std::string firstTime = failedPost->postTime;
  // Moves the clock so that the resend's new post time can be told from the first.
  time.advance(std::chrono::seconds(5));

  send("failed later");
  ASSERT_TRUE(waitForStates(2, 2));
  // Two failed posts are needed to see the order change: "again" is at the front until its resend
  // moves it to the back.
  ASSERT_EQ(manager->sendArray().size(), 2u);
  manager->resendWeiboWithUIMicroblog(failedPost);
  EXPECT_EQ(manager->sendArray().back(), failedPost);
  EXPECT_EQ(failedPost->type, 1);
  EXPECT_EQ(failedPost->microblog.source, "MicroBlogEditDecorator.preSendMicroBlog");
  EXPECT_NE(failedPost->postTime, firstTime);
  ASSERT_TRUE(waitForStates(0, 2));
  // The stored picture and the created vote serve the resend.
  EXPECT_EQ(cs.files().size(), 1u);
  // Still one vote: the resend starts from what the failed try had already stored, and only the
  // creation is repeated.
  EXPECT_EQ(requestsTo("/v0.1/votes").size(), 1u);
  const auto resent = Value::fromJSON(requestsTo("/v0.1/microblogs").back().body);
  EXPECT_EQ(resent["vote_id"], Value("vote-1"));
  EXPECT_FALSE(resent["image_list"].stringValue().empty());
}

TEST_F(MicroblogSendManagerTest, OtherEditStatesSendNothingAndEachScopeHasItsOwnManager) {
  for (std::uint64_t state : {2, 3, 5})
    manager->sendWeiboWithEditorState(state, "x", std::nullopt, {}, std::nullopt, "", 0, {}, chain());
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(manager->sendArray().empty());
  // The state is remembered even when it sends nothing; 5 is the last of the three.
  EXPECT_EQ(manager->editType(), 5u);

  int results = 0;
  manager->setSendResult([&](bool ok, const Value&) { results += ok ? 1 : 0; });
  send("counted");
  // Checked with no loop run in between: success is reported when the post is queued, not when the
  // server has it.
  EXPECT_EQ(results, 1);

  // The same pair of ids gives the same manager, through either class; another virtual
  // organisation gives a different one.
  EXPECT_EQ(MicroblogSendManager::sendMangerWithOrgId(3, 4), manager);
  EXPECT_EQ(MicroblogSendQueue::sendMangerWithOrgId(3, 4), manager);
  const auto other = MicroblogSendManager::sendMangerWithOrgId(3, 9);
  EXPECT_NE(other, manager);
  EXPECT_EQ(other->vOrgId(), 9u);
}

TEST_F(MicroblogSendManagerTest, AnIdThatIsNoFileNameLeavesTheRecordingWhereItIs) {
  queueSessions(1);
  // The service answers with an id that holds path steps. It is passed on unchanged as the audio
  // id but not used to name a file.
  cs.server().respond("POST", "/v0.1/upload", 200,
                      R"({"dentry_id": "../../escape", "path": "/mb/7/a.amr", "name": "a.amr", "scope": 1,
                          "inode": {"md5": "m", "size": 3, "mime": "audio/amr"}})");
  auto audio = recording();
  const std::string wav = audio->filePath;
  const auto result = attach({audio});
  ASSERT_TRUE(result.done);
  EXPECT_EQ(result.ids["audio"], Value("../../escape"));
  EXPECT_EQ(audio->filePath, wav);
  EXPECT_TRUE(std::filesystem::exists(wav));
  // The place such an id would lead to if it were joined to the recordings folder.
  EXPECT_FALSE(std::filesystem::exists(MicroBlogComponentHelper::audioDirectoryPath() + "/../../escape.wav"));
}

TEST_F(MicroblogSendManagerTest, AFailedUploadIsLoggedWithoutItsSession) {
  sessions->queue(7, "s-secret-77", "/mb/7");
  // The error text repeats the session, so logging the service's message unchanged would put it in
  // the log.
  cs.failUploads(500, FakeContentService::errorBody("CS/INTERNAL", "refused for session=s-secret-77"));
  LogCapture log;
  const auto result = attach({picture()});
  EXPECT_EQ(result.failures.size(), 1u);
  bool logged = false;
  // Every line that mentions the manager is checked for the session, while one of them has to
  // report the failure as 1 of 1.
  for (const auto& line : log.lines()) {
    if (line.message.find("MicroblogSendManager") == std::string::npos) continue;
    logged = logged || line.message.find("上传 1/1 个附件失败") != std::string::npos;
    EXPECT_EQ(line.message.find("s-secret-77"), std::string::npos) << line.message;
  }
  EXPECT_TRUE(logged);
}

TEST_F(MicroblogSendManagerTest, ABatchWhoseUploadFailsKeepsEveryPostFailedInTheQueue) {
  send("no session", {picture()}, std::nullopt, {circle(1, "c1", "One"), circle(2, "c2", "Two")});
  ASSERT_TRUE(waitForStates(2, 2));
  // Unlike a single post, which leaves the queue when its upload fails, each post of a batch stays
  // and can be resent.
  EXPECT_EQ(manager->sendArray().size(), 2u);
  EXPECT_TRUE(requestsTo("/v0.1/microblogs").empty());
  EXPECT_EQ(hudText(), "MicroblogSendManager.SendWeiboFailed");
}

// One phone, two people: what alice queued is hers. Bob, signed in after her on the same device,
// neither sees it in the circle they share nor sends it; she finds it again, failed, when she is
// back, and sends it as herself.
class MicroblogSendQueueOfTwoPeople : public MicroblogSendManagerTest {
 protected:
  static constexpr std::uint64_t kAlice = 1001;
  static constexpr std::uint64_t kBob = 1002;
  // The drafts the circle's timeline lists for the person signed in.
  static std::vector<Post> circleDrafts() {
    // A new page for each call, so the drafts are read for whoever is signed in now. Organisation
    // 3 and virtual organisation 4 are also those of the manager under test.
    auto page = std::make_shared<MicroblogCircleViewController>();
    page->initWithCircleName("Class 1A", "c-1a", 3, 4);
    return page->getDraftMicroblogs();
  }
  const MicroblogServiceInfo classOneA = circle(5, "c-1a", "Class 1A");
};

TEST_F(MicroblogSendQueueOfTwoPeople, AFailedPostIsListedAndResentOnlyInItsWritersSession) {
  signIn(kAlice);
  answerCreates({1});
  send("alice's words", {}, std::nullopt, {classOneA});
  ASSERT_TRUE(waitForStates(2, 1));
  ASSERT_EQ(circleDrafts().size(), 1u);
  const Post hers = circleDrafts().front();
  EXPECT_EQ(hers->senderUid, kAlice);

  signIn(kBob);
  notices.clear();
  EXPECT_TRUE(circleDrafts().empty());
  EXPECT_TRUE(manager->sendArray().empty());
  // Under bob's session neither a resend nor a removal touches her post: no request goes out, its
  // type stays 2, and she finds it again below.
  manager->resendWeiboWithUIMicroblog(hers);
  manager->removeMicroblog(hers);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(requestsTo("/v0.1/microblogs").size(), 1u);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(hers->type, 2);

  signIn(kAlice);
  ASSERT_EQ(circleDrafts(), std::vector<Post>{hers});
  manager->resendWeiboWithUIMicroblog(hers);
  ASSERT_TRUE(waitForStates(0, 1));
  EXPECT_TRUE(circleDrafts().empty());
  const auto creations = requestsTo("/v0.1/microblogs");
  // Her first, failed creation and the resend; nothing was sent while bob was signed in.
  ASSERT_EQ(creations.size(), 2u);
  EXPECT_EQ(Value::fromJSON(creations[1].body)["content"], Value("alice's words"));
}

// Her post waits for its vote when she signs out; the vote comes while bob is signed in. The post
// is not created under his session, nor announced to his lists: it waits for her, failed, with
// the vote it already has.
TEST_F(MicroblogSendQueueOfTwoPeople, AStepStillToComeAtHerSignOutIsNotTakenForTheNextPerson) {
  // Holds back both vote answers until it is opened. The handler has its own copy, which is
  // released by opening this one.
  const support::Gate votes;
  server.post("/v0.1/votes", [votes](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    votes.wait();
    response.contentType = "application/json";
    response.body = R"({"id": "vote-1", "title": "t"})";
  });
  signIn(kAlice);
  send("to the square", {}, textVote());
  send("to the circle", {}, textVote(), {classOneA});
  // Both requests have reached the server, so each post is waiting for its vote when she signs
  // out.
  ASSERT_TRUE(support::runMainUntil([&] { return requestsTo("/v0.1/votes").size() == 2; }));
  const auto queued = manager->sendArray();
  ASSERT_EQ(queued.size(), 2u);

  signIn(kBob);
  notices.clear();
  votes.open();
  // Looks at the posts themselves, because no notice is sent to bob's lists and waiting for one
  // would time out.
  ASSERT_TRUE(support::runMainUntil([&] { return queued[0]->type == 2 && queued[1]->type == 2; }));
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(requestsTo("/v0.1/microblogs").empty());
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(manager->sendArray().empty());

  signIn(kAlice);
  // The same posts in the same order: they were hidden from bob, not removed.
  EXPECT_EQ(manager->sendArray(), queued);
  for (const auto& post : queued)
    manager->resendWeiboWithUIMicroblog(post);
  ASSERT_TRUE(waitForStates(0, 2));
  EXPECT_EQ(requestsTo("/v0.1/microblogs").size(), 2u);
  // No further votes: those answered during bob's session were kept with her posts and serve the
  // resends.
  EXPECT_EQ(requestsTo("/v0.1/votes").size(), 2u);
}

}  // namespace
