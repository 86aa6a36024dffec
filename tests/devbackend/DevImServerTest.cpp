#include "devbackend/DevImServer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "RawImClient.h"
#include "support/TempSandbox.h"

namespace {

using Wire = DevImWire;

constexpr std::uint64_t kAlice = 1001, kBob = 1002, kCarol = 1003, kDave = 1004;

// The shipped seed without its history, so inboxes start empty.
DevSeed quietSeed() {
  auto seed = *DevSeed::load(DevSeed::defaultPath());
  seed.history.clear();
  return seed;
}

class DevImServerTest : public ::testing::Test {
 protected:
  // Signs a new client in as `uid` and waits for the answer.
  std::unique_ptr<RawImClient> signedIn(std::uint64_t uid) { return signedIn(server, uid); }
  std::unique_ptr<RawImClient> signedIn(DevImServer& to, std::uint64_t uid) {
    auto client = std::make_unique<RawImClient>(to.port());
    const auto answer =
        client->answer(client->signIn(uid, RawImClient::credentials(sessions.issue(uid), now())));
    EXPECT_TRUE(answer && answer->errCode == 0) << uid;
    return client;
  }
  static std::chrono::system_clock::time_point now() { return std::chrono::system_clock::now(); }
  static std::string text(const std::string& entry) {
    const auto content = Wire::bytesField(entry, 11).value_or("");
    return content.substr(content.rfind('\n') + 1);
  }

  DevSeed seed = quietSeed();
  DevSessions sessions{[] { return std::chrono::system_clock::now(); }};
  DevDirectory directory{seed};
  DevImServer server{seed, directory, sessions};
};

TEST_F(DevImServerTest, DeliversMessagesInOrderAndAnswersWithServerIds) {
  auto alice = signedIn(kAlice);
  auto bob = signedIn(kBob);
  std::vector<std::uint64_t> ids;
  for (int i = 0; i < 3; ++i) {
    const auto answer = alice->answer(alice->send("c-alice-bob", "hi " + std::to_string(i), 100 + i));
    ASSERT_TRUE(answer && answer->errCode == 0);
    ids.push_back(Wire::numberField(answer->payload, 1).value_or(0));
  }
  EXPECT_TRUE(ids[0] < ids[1] && ids[1] < ids[2]);

  const auto arrived = bob->notices(Wire::kInboxNoticeMethod, 3);
  ASSERT_EQ(arrived.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(text(arrived[i]), "hi " + std::to_string(i));
    EXPECT_EQ(Wire::numberField(arrived[i], 2), i + 1);  // bob's inbox ids
    EXPECT_EQ(Wire::numberField(arrived[i], 3), ids[i]);
    EXPECT_EQ(Wire::bytesField(arrived[i], 9), "c-alice-bob");
  }
  // The sender's own inbox keeps its messages too, for its other points and later installs.
  const auto own = alice->notices(Wire::kInboxNoticeMethod, 3);
  ASSERT_EQ(own.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(text(own[i]), "hi " + std::to_string(i));
    EXPECT_EQ(Wire::numberField(own[i], 3), ids[i]);
  }
  ASSERT_EQ(server.history("c-alice-bob").size(), 3u);
  EXPECT_EQ(server.history("c-alice-bob")[2].senderUid, kAlice);
}

TEST_F(DevImServerTest, ARepeatedSendIsAnsweredAgainAndDeliveredOnce) {
  auto alice = signedIn(kAlice);
  auto bob = signedIn(kBob);
  const auto first = alice->answer(alice->send("c-alice-bob", "once", 7));
  const auto again = alice->answer(alice->send("c-alice-bob", "once", 7));
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->payload, again->payload);
  ASSERT_TRUE(alice->answer(alice->send("c-alice-bob", "after", 8)));
  const auto arrived = bob->notices(Wire::kInboxNoticeMethod, 2);
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(text(arrived[1]), "after");
  EXPECT_EQ(server.history("c-alice-bob").size(), 2u);
}

TEST_F(DevImServerTest, AUserSigningInLaterCatchesUpThroughTheInbox) {
  auto alice = signedIn(kAlice);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(alice->answer(alice->send("c-alice-bob", "m" + std::to_string(i), 1 + i)));

  auto bob = signedIn(kBob);
  const auto batch = bob->notices(Wire::kInboxBatchMethod, 1);
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(Wire::numberField(batch[0], 2).value_or(99), 0u);  // remain 0: the catch-up may start
  EXPECT_EQ(Wire::numberField(batch[0], 3), 3u);

  std::string fetch;
  Wire::appendNumber(fetch, 1, 3);
  Wire::appendNumber(fetch, 2, 2);
  const auto page = bob->answer(bob->request(Wire::kGetInboxMethod, fetch));
  ASSERT_TRUE(page && page->errCode == 0);
  std::vector<std::string> texts;
  Wire::forEachField(page->payload, [&](int field, std::uint64_t, const std::string* data) {
    if (field == 1 && data) texts.push_back(text(*data));
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"m2", "m1"}));  // counting down, at most the limit

  std::string ack;
  Wire::appendNumber(ack, 1, 3);
  ASSERT_TRUE(bob->answer(bob->request(Wire::kAckInboxMethod, ack)));
  EXPECT_EQ(server.acknowledged(kBob), 3u);
  // Acknowledged entries are not pushed again at the next sign-in.
  auto bobAgain = signedIn(kBob);
  const auto next = bobAgain->notices(Wire::kInboxBatchMethod, 1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_FALSE(Wire::bytesField(next[0], 1));
  EXPECT_EQ(Wire::numberField(next[0], 3), 3u);
}

TEST_F(DevImServerTest, RefusesSignInsWhoseCredentialsDoNotHold) {
  const auto token = sessions.issue(kAlice);
  struct Case {
    const char* name;
    std::uint64_t uid;
    DevMacCredentials mac;
    std::int32_t code;
  };
  auto wrongMac = RawImClient::credentials(token, now());
  wrongMac.mac[0] = wrongMac.mac[0] == 'A' ? 'B' : 'A';
  const Case cases[] = {
      {"another user's id", kBob, RawImClient::credentials(token, now()), DevImServer::kErrorTokenVerdict},
      {"a wrong mac", kAlice, wrongMac, DevImServer::kErrorTokenVerdict},
      {"a clock ten minutes off", kAlice, RawImClient::credentials(token, now() - std::chrono::minutes(10)),
       DevImServer::kErrorTokenVerdict},
  };
  for (const auto& c : cases) {
    RawImClient client(server.port());
    const auto answer = client.answer(client.signIn(c.uid, c.mac));
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->errCode, c.code) << c.name;
    // Still signed out: a send is refused and reaches nobody.
    const auto send = client.answer(client.send("c-alice-bob", "x", 1));
    ASSERT_TRUE(send) << c.name;
    EXPECT_NE(send->errCode, 0) << c.name;
  }
  sessions.setExpiry(token.accessToken, now() - std::chrono::seconds(1));
  RawImClient expired(server.port());
  const auto answer = expired.answer(expired.signIn(kAlice, RawImClient::credentials(token, now())));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->errCode, DevImServer::kErrorUnauthorized);  // the client renews its token
  EXPECT_NE(answer->errMsg.find("UC/AUTH_TOKEN_EXPIRED"), std::string::npos);
  EXPECT_TRUE(server.history("c-alice-bob").empty());
}

TEST_F(DevImServerTest, RefusesSendsOutsideTheSendersConversations) {
  auto carol = signedIn(kCarol);
  auto bob = signedIn(kBob);
  for (const char* conversation : {"c-alice-bob", "no-such-conversation"}) {
    const auto answer = carol->answer(carol->send(conversation, "intrude", 1));
    ASSERT_TRUE(answer) << conversation;
    EXPECT_NE(answer->errCode, 0) << conversation;
  }
  EXPECT_TRUE(bob->notices(Wire::kInboxNoticeMethod, 0, std::chrono::milliseconds(0)).empty());
  EXPECT_TRUE(server.history("c-alice-bob").empty());
}

TEST_F(DevImServerTest, ABadFrameEndsOnlyItsOwnConnection) {
  auto bob = signedIn(kBob);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"a wrong magic", Wire::frame(Wire::kOpRequest, "abc", 0x1234)},
      {"an over-long length", Wire::header(Wire::kOpRequest, DevImServer::kMaxBody + 1)},
  };
  for (const auto& c : cases) {
    RawImClient bad(server.port());
    bad.write(c.bytes);
    EXPECT_TRUE(bad.waitForClose()) << c.name;
  }
  // A malformed body is dropped without an answer; the connection and the server go on.
  RawImClient garbled(server.port());
  garbled.write(Wire::frame(Wire::kOpRequest, "\xff\xff\xff"));
  auto alice = signedIn(kAlice);
  ASSERT_TRUE(alice->answer(alice->send("c-alice-bob", "still here", 1)));
  EXPECT_EQ(bob->notices(Wire::kInboxNoticeMethod, 1).size(), 1u);
}

TEST_F(DevImServerTest, AGroupMessageReachesEveryOtherMemberOnceAndLaterMembersThroughTheInbox) {
  auto alice = signedIn(kAlice);
  auto bob = signedIn(kBob);
  auto carol = signedIn(kCarol);
  ASSERT_TRUE(carol->answer(carol->send("c-alice-carol", "before", 1)));  // alice's inbox id 1
  const auto answer = alice->answer(alice->send("g-class-1a", "to the class", 1));
  ASSERT_TRUE(answer && answer->errCode == 0);
  // Each member's own inbox id: carol's first one holds her own "before".
  for (const auto& [member, inboxId] : {std::pair{bob.get(), 1u}, std::pair{carol.get(), 2u}}) {
    const auto arrived = member->notices(Wire::kInboxNoticeMethod, inboxId);
    ASSERT_EQ(arrived.size(), inboxId);
    EXPECT_EQ(text(arrived.back()), "to the class");
    EXPECT_EQ(Wire::numberField(arrived.back(), 2), inboxId);
    EXPECT_EQ(Wire::numberField(arrived.back(), 5), 1u);  // a group conversation
    EXPECT_EQ(Wire::bytesField(arrived.back(), 9), "g-class-1a");
  }
  // The sender heard carol's message and its own, once each.
  const auto heard = alice->notices(Wire::kInboxNoticeMethod, 2);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(text(heard[0]), "before");
  EXPECT_EQ(text(heard[1]), "to the class");

  // Dave was away: the sign-in batch carries it.
  auto dave = signedIn(kDave);
  const auto batch = dave->notices(Wire::kInboxBatchMethod, 1);
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(Wire::numberField(batch[0], 3), 1u);
  const auto entry = Wire::bytesField(batch[0], 1);
  ASSERT_TRUE(entry);
  EXPECT_EQ(text(*entry), "to the class");

  // Erin is in no such group.
  auto erin = signedIn(1005);
  const auto refused = erin->answer(erin->send("g-class-1a", "hello?", 1));
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->errCode, 0);
  EXPECT_EQ(server.history("g-class-1a").size(), 1u);
}

// An official account's conversation is shared by its followers: what a follower writes there
// reaches the account, and what the account writes reaches every follower at once. (That a
// follower's words and the answer to her menu tap reach no other follower is walked in two
// running copies, down to the history page.)
TEST_F(DevImServerTest, AFollowersMessageReachesTheAccountAndTheAccountsReachesEveryFollower) {
  constexpr std::uint64_t kAccount = 281474976720100ULL;
  const std::string conversation = "900001";
  auto alice = signedIn(kAlice);
  auto bob = signedIn(kBob);
  auto account = signedIn(kAccount);
  ASSERT_TRUE(alice->answer(alice->send(conversation, "When is sports day?", 1)));
  const auto accountHeard = account->notices(Wire::kInboxNoticeMethod, 1);
  ASSERT_EQ(accountHeard.size(), 1u);
  EXPECT_EQ(text(accountHeard[0]), "When is sports day?");

  // Bob taps the menu's "This week" and has his answer; what the account writes after it is for
  // everyone again.
  std::string tap;
  Wire::appendBytes(
      tap, 1,
      "Content-Type:event/xml\r\n\r\n<event><name>click</name><eventkey>this_week</eventkey></event>");
  Wire::appendNumber(tap, 2, 0);
  ASSERT_TRUE(
      bob->answer(bob->request(Wire::kSendConvMsgMethod, tap, Wire::conversationAddress(conversation))));
  // His own tap first, for his other points.
  const auto answered = bob->notices(Wire::kInboxNoticeMethod, 2);
  ASSERT_EQ(answered.size(), 2u);
  EXPECT_NE(text(answered.back()).find("This week:"), std::string::npos) << text(answered.back());
  ASSERT_TRUE(account->answer(account->send(conversation, "On Saturday.", 1)));
  for (auto* follower : {alice.get(), bob.get()}) {
    // Alice's own question came back to her first.
    const std::size_t before = follower == bob.get() ? 2 : 1;
    const auto heard = follower->notices(Wire::kInboxNoticeMethod, before + 1);
    ASSERT_EQ(heard.size(), before + 1);
    EXPECT_EQ(text(heard.back()), "On Saturday.");
  }
  // One who does not follow it writes there as one outside any conversation: refused.
  EXPECT_EQ(directory.recipients(conversation, 999), directory.members(conversation));
}

// A recall reaches every copy: the other member's and the sender's other point get the command in
// their inboxes, a later fetch reads the entry as recalled, and only the sender may recall.
TEST_F(DevImServerTest, ARecallReachesEveryMembersCopiesAndMarksTheEntry) {
  auto alice = signedIn(kAlice);
  auto alicesPhone = signedIn(kAlice);
  auto bob = signedIn(kBob);
  const auto sent = alice->answer(alice->send("c-alice-bob", "oops", 1));
  ASSERT_TRUE(sent && sent->errCode == 0);
  const auto msgTime = Wire::numberField(sent->payload, 2).value_or(0);
  const auto recall = [&](RawImClient& who, std::uint64_t time) {
    std::string payload;
    Wire::appendNumber(payload, 1, time);
    return who.answer(who.request(Wire::kRecallMethod, payload, Wire::conversationAddress("c-alice-bob")));
  };
  // Not bob's to take back, nor a time no message has.
  EXPECT_NE(recall(*bob, msgTime)->errCode, 0);
  EXPECT_NE(recall(*alice, msgTime + 1)->errCode, 0);
  const auto answer = recall(*alice, msgTime);
  ASSERT_TRUE(answer && answer->errCode == 0);
  EXPECT_EQ(Wire::numberField(answer->payload, 1), msgTime);

  const std::string command = Wire::recallContent("c-alice-bob", msgTime);
  for (auto* copy : {bob.get(), alicesPhone.get()}) {
    const auto arrived = copy->notices(Wire::kInboxNoticeMethod, 2);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(Wire::bytesField(arrived[1], 11), command);
  }
  EXPECT_TRUE(server.history("c-alice-bob")[0].recalled);
  // Bob's fresh install reads the line itself as recalled.
  std::string fetch;
  Wire::appendNumber(fetch, 1, 2);
  Wire::appendNumber(fetch, 2, 2);
  const auto page = bob->answer(bob->request(Wire::kGetInboxMethod, fetch));
  ASSERT_TRUE(page);
  std::vector<bool> recalled;
  Wire::forEachField(page->payload, [&](int field, std::uint64_t, const std::string* data) {
    if (field == 1 && data) recalled.push_back(Wire::numberField(*data, 12).value_or(0) == 1);
  });
  EXPECT_EQ(recalled, (std::vector<bool>{false, true}));  // the command, then the line
  // Recalled twice, it is told once.
  ASSERT_EQ(recall(*alice, msgTime)->errCode, 0);
  EXPECT_EQ(bob->notices(Wire::kInboxNoticeMethod, 3, std::chrono::milliseconds(300)).size(), 2u);
}

// A member who left the group may no longer take a line back: the refusal marks nothing, in the
// history, in anyone's inbox, or in the state file a restart reads.
TEST_F(DevImServerTest, AFormerMembersRecallIsRefusedAndChangesNothing) {
  TempSandbox sandbox;
  const std::filesystem::path state = sandbox.path("im-state.json");
  std::uint64_t msgTime = 0;
  {
    DevImServer first(seed, directory, sessions, 0, DevImServer::kDefaultSigningHost, state);
    auto bob = signedIn(first, kBob);
    const auto sent = bob->answer(bob->send("g-class-1a", "before I go", 1));
    ASSERT_TRUE(sent && sent->errCode == 0);
    msgTime = Wire::numberField(sent->payload, 2).value_or(0);
    ASSERT_FALSE(directory.quit(kBob, 5001));
    std::string payload;
    Wire::appendNumber(payload, 1, msgTime);
    const auto refused =
        bob->answer(bob->request(Wire::kRecallMethod, payload, Wire::conversationAddress("g-class-1a")));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->errCode, 0);
    EXPECT_FALSE(first.history("g-class-1a")[0].recalled);
    // Whatever is written next writes the state file whole.
    auto carol = signedIn(first, kCarol);
    ASSERT_TRUE(carol->answer(carol->send("g-class-1a", "still here", 1)));
  }
  DevImServer second(seed, directory, sessions, 0, DevImServer::kDefaultSigningHost, state);
  const auto history = second.history("g-class-1a");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].msgTime, msgTime);
  EXPECT_FALSE(history[0].recalled);
  // Carol's inbox holds the line unrecalled and no recall command.
  auto carol = signedIn(second, kCarol);
  const auto batch = carol->notices(Wire::kInboxBatchMethod, 1);
  ASSERT_EQ(batch.size(), 1u);
  const auto newest = Wire::numberField(batch[0], 3).value_or(0);
  std::string fetch;
  Wire::appendNumber(fetch, 1, newest);
  Wire::appendNumber(fetch, 2, newest);
  const auto page = carol->answer(carol->request(Wire::kGetInboxMethod, fetch));
  ASSERT_TRUE(page && page->errCode == 0);
  const std::string command = Wire::recallContent("g-class-1a", msgTime);
  std::size_t entries = 0;
  Wire::forEachField(page->payload, [&](int field, std::uint64_t, const std::string* data) {
    if (field != 1 || !data) return;
    ++entries;
    EXPECT_EQ(Wire::numberField(*data, 12).value_or(0), 0u);
    EXPECT_NE(Wire::bytesField(*data, 11), command);
  });
  EXPECT_EQ(entries, newest);
}

// A point's mark-read moves the user's cursor, is told to the user's other points (not the one
// that read, nor the other member) and answers a cursor batch; a cursor never moves back.
TEST_F(DevImServerTest, AMarkReadReachesTheUsersOtherPointsAndItsCursorBatch) {
  auto alice = signedIn(kAlice);
  auto alicesPhone = signedIn(kAlice);
  auto bob = signedIn(kBob);
  const auto markRead = [&](std::uint64_t id) {
    std::string payload;
    Wire::appendNumber(payload, 1, id);
    return alice->answer(
        alice->request(Wire::kMarkReadMethod, payload, Wire::conversationAddress("c-alice-bob")));
  };
  ASSERT_EQ(markRead(5)->errCode, 0);
  ASSERT_EQ(markRead(3)->errCode, 0);
  EXPECT_EQ(server.readCursor(kAlice, "c-alice-bob"), 5u);
  const auto told = alicesPhone->notices(Wire::kReadNoticeMethod, 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(Wire::numberField(told[0], 1), 5u);
  EXPECT_TRUE(alice->notices(Wire::kReadNoticeMethod, 1, std::chrono::milliseconds(200)).empty());
  EXPECT_TRUE(bob->notices(Wire::kReadNoticeMethod, 1, std::chrono::milliseconds(200)).empty());

  std::string batch, conversation;
  Wire::appendBytes(conversation, 1, "c-alice-bob");
  Wire::appendBytes(batch, 1, conversation);
  conversation.clear();
  Wire::appendBytes(conversation, 1, "g-class-1a");
  Wire::appendBytes(batch, 1, conversation);
  const auto cursors = alicesPhone->answer(alicesPhone->request(Wire::kReadCursorBatchMethod, batch));
  ASSERT_TRUE(cursors);
  EXPECT_EQ(cursors->payload, Wire::readCursors({{"c-alice-bob", 5}}));
}

TEST_F(DevImServerTest, TheStateFileKeepsMessagesInboxesAndAnswersAcrossARestart) {
  TempSandbox sandbox;
  const std::filesystem::path state = sandbox.path("im-state.json");
  const auto shipped = *DevSeed::load(DevSeed::defaultPath());
  DevDirectory shippedDirectory(shipped);
  std::string firstAnswer;
  {
    DevImServer first(shipped, shippedDirectory, sessions, 0, DevImServer::kDefaultSigningHost, state);
    // Started from nothing: the seed's history is delivered, once.
    ASSERT_EQ(first.history("c-alice-bob").size(), 2u);
    auto alice = signedIn(first, kAlice);
    const auto answer = alice->answer(alice->send("c-alice-bob", "bytes \x01\xff survive", 42));
    ASSERT_TRUE(answer && answer->errCode == 0);
    firstAnswer = answer->payload;
    auto bob = signedIn(first, kBob);
    std::string ack;
    Wire::appendNumber(ack, 1, 1);
    ASSERT_TRUE(bob->answer(bob->request(Wire::kAckInboxMethod, ack)));
  }
  DevImServer second(shipped, shippedDirectory, sessions, 0, DevImServer::kDefaultSigningHost, state);
  const auto history = second.history("c-alice-bob");
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[2].content, Wire::textContent("bytes \x01\xff survive"));
  EXPECT_EQ(second.acknowledged(kBob), 1u);
  auto alice = signedIn(second, kAlice);
  const auto again = alice->answer(alice->send("c-alice-bob", "bytes \x01\xff survive", 42));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->payload, firstAnswer);  // a repeated send is still known
  const auto next = alice->answer(alice->send("c-alice-bob", "next", 43));
  ASSERT_TRUE(next);
  EXPECT_GT(Wire::numberField(next->payload, 1).value_or(0), history[2].convMsgId);
  // Bob's inbox holds both sides of the seeded chat, the class notice, the two lines of the
  // official account he follows and the two sends, the first acknowledged.
  auto bob = signedIn(second, kBob);
  const auto batch = bob->notices(Wire::kInboxBatchMethod, 1);
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(Wire::numberField(batch[0], 3), 7u);
  EXPECT_EQ(second.history("c-alice-bob").size(), 4u);
}

TEST_F(DevImServerTest, AnUnreadableStateFileStopsTheStartAndIsLeftAsItWas) {
  TempSandbox sandbox;
  const std::string state = sandbox.path("im-state.json");
  for (const std::string& broken : {std::string("{not json"), std::string(R"({"version": 1})"),
                                    std::string(R"({"version": 1, "last_msg_id": 1, "histories": {"c":
                                     [{"id": 1, "time": 1, "sender": 1, "content": "#"}]},
                                     "inboxes": {}, "sent": []})")}) {
    std::ofstream(state, std::ios::binary | std::ios::trunc) << broken;
    EXPECT_THROW(DevImServer(seed, directory, sessions, 0, DevImServer::kDefaultSigningHost, state),
                 std::runtime_error)
        << broken;
    std::ifstream in(state, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
  }
}

}  // namespace

namespace {

// What a client tells and asks besides messages is served: a read mark reaches the others'
// read cursors (not the reader's own), and the online query names only who is connected.
TEST_F(DevImServerTest, TheOnlineQueryNamesWhoIsConnected) {
  auto alice = signedIn(kAlice);
  auto bob = signedIn(kBob);
  std::string who;
  Wire::appendBytes(who, 1, std::to_string(kAlice));
  Wire::appendBytes(who, 1, std::to_string(kCarol));
  const auto online = bob->answer(bob->request(20503, who));
  ASSERT_TRUE(online && online->errCode == 0);
  std::vector<std::string> uids;
  std::vector<std::uint64_t> platforms;
  Wire::forEachField(online->payload, [&](int field, std::uint64_t, const std::string* data) {
    if (field != 1 || !data) return;
    uids.push_back(Wire::bytesField(*data, 1).value_or(""));
    platforms.push_back(Wire::numberField(*data, 2).value_or(0));
  });
  EXPECT_EQ(uids, std::vector<std::string>{std::to_string(kAlice)});
  // On the phone app's platform, which its chat title reads as "Mobile", not the desktop's 1.
  EXPECT_EQ(platforms, std::vector<std::uint64_t>{2});
}

}  // namespace
