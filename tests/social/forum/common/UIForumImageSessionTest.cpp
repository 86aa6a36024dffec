// The per-user store of upload sessions on the manual clock.

#include <filesystem>

#include "platform/files/AtomicFile.h"
#include "platform/files/Keychain.h"
#include "social/forum/common/ForumCommonFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace std::chrono_literals;

// Drives the per-user session store from both ends: what a caller is answered, and what is left on
// disk, in the keychain and in the log. A lookup goes to the stored entry first and to the service
// when that entry is missing, expired or without a session, and the count of session requests
// tells which of the two answered. The clock is manual, so the lifetime is tested by moving it to
// its last second and then one further. The session itself belongs in the keychain and the rest of
// the entry in a property list file.
class UIForumImageSessionTest : public ForumCommonTest {
 protected:
  // A new object serves each lookup, so a session found again cannot come from a member of the one
  // that fetched it. The lookup runs off the main thread, and `error` may stay null when a test
  // does not look at it.
  std::shared_ptr<UIForumImageSession> get(std::uint64_t uid, plat::Error* error = nullptr) {
    return offMain(
        [&] { return std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(uid, error); });
  }
  // Parses the file anew at each call, so a comparison sees what is on disk at that moment.
  plat::Value store() { return plat::Value::fromPropertyList(fileText(storePath())); }
};

TEST_F(UIForumImageSessionTest, UidZeroNeverReadsFetchesOrStores) {
  plat::Error error;
  EXPECT_FALSE(get(0, &error));
  EXPECT_EQ(error.code, ForumBaseService::kErrorInvalidArgument);
  EXPECT_FALSE(offMain([] { return UIForumImageSession().getUIForumImageSessionFromNetWithUid(0); }));
  EXPECT_FALSE(UIForumImageSession().getImageSessionWithKey(0));
  // No request at all shows that uid 0 is turned away before the network, not refused by the
  // service.
  EXPECT_EQ(sessionRequests(), 0u);
  EXPECT_FALSE(std::filesystem::exists(storePath()));
}

TEST_F(UIForumImageSessionTest, AFetchedSessionIsStoredFor26DaysWithoutItsSessionInTheFile) {
  const auto fetched = get(7);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->session, kSession);
  EXPECT_EQ(fetched->path, "/forum/7");
  // 2026-01-05 08:00:00 UTC on the manual clock, 16:00 in the device's zone (Asia/Shanghai).
  EXPECT_EQ(fetched->passTime, "2026-01-31 16:00:00");

  EXPECT_NE(storePath().find("/rar.od.irodov.forum/7/plist/forumImageSession.plist"), std::string::npos)
      << storePath();
  // The whole dictionary is compared, so an extra key such as "session", or an entry for another
  // user, fails the test. The uid is text as the key of the entry but a number inside it.
  EXPECT_EQ(store(),
            plat::Value::dictionary(
                {{"7", plat::Value::dictionary(
                           {{"uid", 7}, {"path", "/forum/7"}, {"pass_time", "2026-01-31 16:00:00"}})}}));
  // Searching the raw text also finds the session under some other key.
  EXPECT_EQ(fileText(storePath()).find(kSession), std::string::npos);
  EXPECT_EQ(plat::Keychain::shared()->getString(UIForumImageSession::kKeychainService, "7"), kSession);

  // Until the last second of its time the stored session is answered without a request.
  time.advance(std::chrono::seconds(UIForumImageSession::kLifetimeSeconds));
  // The clock now stands exactly at the pass time, and the entry still counts: the end of the
  // lifetime is inclusive.
  const auto stored = get(7);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->session, kSession);
  EXPECT_EQ(sessionRequests(), 1u);

  // One second past it the store goes and a new session is fetched.
  time.advance(1s);
  // This read is what clears the expired entry, the file as well as the keychain item, so it has
  // to come before the next two checks.
  EXPECT_FALSE(UIForumImageSession().getImageSessionWithKey(7));
  EXPECT_FALSE(std::filesystem::exists(storePath()));
  EXPECT_FALSE(plat::Keychain::shared()->getString(UIForumImageSession::kKeychainService, "7"));
  // A different session from here on lets the renewed one be told from the first.
  answerSession("s-secret-2");
  const auto renewed = get(7);
  ASSERT_TRUE(renewed);
  EXPECT_EQ(renewed->session, "s-secret-2");
  // The 26 days run from the new fetch: 2026-01-31 16:00:01 plus 26 days is 2026-02-26 16:00:01.
  EXPECT_EQ(renewed->passTime, "2026-02-26 16:00:01");
  EXPECT_EQ(sessionRequests(), 2u);
}

TEST_F(UIForumImageSessionTest, AnEntryWithoutASessionIsNotUsedAndAnOlderEntryInTheClearStillIs) {
  const std::string path = storePath();
  // The pass time lies years ahead of the manual clock, so expiry cannot be why this entry is
  // passed over; the missing session is.
  const plat::Value noSession = plat::Value::dictionary(
      {{"7", plat::Value::dictionary({{"uid", "7"}, {"path", "/p"}, {"pass_time", "2030-01-01 00:00:00"}})}});
  ASSERT_TRUE(plat::AtomicFile::write(path, noSession.toPropertyList()));
  const auto fetched = get(7);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->session, kSession);
  EXPECT_EQ(sessionRequests(), 1u);

  // An entry written before sessions moved to the keychain.
  EXPECT_TRUE(plat::Keychain::shared()->removeAll(UIForumImageSession::kKeychainService));
  // The keychain had to be emptied first: the session fetched above would still be there under "7"
  // and could hide whether the one in the file is read.
  const plat::Value clear = plat::Value::dictionary(
      {{"7", plat::Value::dictionary(
                 {{"uid", 7}, {"session", "s-old"}, {"path", "/p"}, {"pass_time", "2030-01-01 00:00:00"}})}});
  ASSERT_TRUE(plat::AtomicFile::write(path, clear.toPropertyList()));
  const auto old = get(7);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->session, "s-old");
  // The count has not moved since the fetch above, so "s-old" came from the file.
  EXPECT_EQ(sessionRequests(), 1u);

  // An unreadable time counts as expired.
  const plat::Value badTime = plat::Value::dictionary(
      {{"7", plat::Value::dictionary({{"uid", 7}, {"session", "s-old"}, {"pass_time", "soon"}})}});
  ASSERT_TRUE(plat::AtomicFile::write(path, badTime.toPropertyList()));
  // "soon" cannot be read as a time, so the entry is treated like one past its end: no answer, and
  // the file goes.
  EXPECT_FALSE(UIForumImageSession().getImageSessionWithKey(7));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(UIForumImageSessionTest, AStoreThatCannotBeWrittenIsLoggedAndTheSessionStillAnswered) {
  // Has to exist before the lookup, or the message about the failed write would be missed.
  LogCapture log;
  // A folder (not empty, so it cannot be removed) where the store belongs.
  std::filesystem::create_directories(storePath());
  std::ofstream(storePath() + "/keep") << "x";
  const auto fetched = get(7);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->session, kSession);
  EXPECT_NE(log.all().find("论坛组件-缓存ImageSession失败"), std::string::npos) << log.all();
  // The message may tell that storing failed, but must not carry the session into the log.
  EXPECT_EQ(log.all().find(kSession), std::string::npos);
}

TEST_F(UIForumImageSessionTest, AFailedFetchAnswersNothingWithTheServersError) {
  server.respond("GET", "/v0.2/images/sessions", 503,
                 R"({"code": "FORUM/OUT_OF_SERVICE", "message": "down"})");
  plat::Error error;
  EXPECT_FALSE(get(7, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(vxr_VQJErrorInfo(error)->code, "FORUM/OUT_OF_SERVICE");
  // A failure leaves no entry behind that a later lookup could take for a session.
  EXPECT_FALSE(std::filesystem::exists(storePath()));
}

}  // namespace
