/*
 * Checks the seed that a development backend starts from, first as data and then through running
 * backends. The parsing tests load the shipped seed and feed the parser small seeds that
 * contradict themselves; the later tests start DevBackend more than once over one sandbox folder
 * and compare what each start serves. A backend lives in its own scope or loop round, so it is
 * destroyed before the next one opens the same folder. Expectations use ids of the shipped seed,
 * such as c-alice-bob and 1001, so a change to that seed may need a change here.
 */
#include "devbackend/DevSeed.h"

#include <gtest/gtest.h>

#include "RawImClient.h"
#include "devbackend/DevBackend.h"
#include "support/TempSandbox.h"

namespace {

TEST(DevSeedTest, TheShippedSeedHoldsTheSchoolItsUsersAndTheirConversations) {
  std::string error;
  const auto seed = DevSeed::load(DevSeed::defaultPath(), &error);
  ASSERT_TRUE(seed) << error;
  EXPECT_FALSE(seed->orgName.empty());
  ASSERT_TRUE(seed->userByLogin("alice") && seed->userByLogin("bob"));
  const auto* chat = seed->conversation("c-alice-bob");
  ASSERT_TRUE(chat);
  // The pair is compared in order, alice first and bob second, so swapping the two names in the
  // seed fails here even though the friendship is the same.
  EXPECT_EQ(chat->first, seed->userByLogin("alice")->uid);
  EXPECT_EQ(chat->second, seed->userByLogin("bob")->uid);
  const auto* group = seed->group("g-class-1a");
  ASSERT_TRUE(group);
  // A group's conversation id must lead members() to the group's own list, with the same people in
  // the same order.
  EXPECT_EQ(seed->members("g-class-1a"), group->members);
  EXPECT_GE(group->members.size(), 3u);
  EXPECT_FALSE(seed->history.empty());
  ASSERT_FALSE(seed->officialAccounts.empty());
  EXPECT_FALSE(seed->officialAccounts[0].followers.empty());
}

// A case joins fragments into one seed with a single contradiction, so the refusal can be put down
// to that part.
TEST(DevSeedTest, RefusesASeedThatDoesNotHoldTogether) {
  // These fragments carry no outer braces; the cases add them, and the commas between the parts.
  const std::string org = R"("organization": {"org_id": 1, "org_name": "s"})";
  // Only the logins a and b exist here, which is what makes zed a stranger in the cases below.
  const std::string users =
      R"("users": [{"user_id": 1, "login_name": "a", "password": "p"},
                   {"user_id": 2, "login_name": "b", "password": "q"}])";
  struct Case {
    const char* name;
    std::string text;
  };
  // Values sit close to the rule they break: the voice is 61 seconds against a limit of a minute,
  // and the last history line names conversation c while the only one defined is g.
  const Case cases[] = {
      {"not JSON", "{"},
      {"no organisation", "{" + users + "}"},
      {"a user without a password", "{" + org + R"(, "users": [{"user_id": 1, "login_name": "a"}]})"},
      {"a repeated login name", "{" + org + R"(, "users": [{"user_id": 1, "login_name": "a", "password": "p"},
                                  {"user_id": 2, "login_name": "a", "password": "q"}]})"},
      {"a repeated mobile number", "{" + org + R"(, "users": [
                                  {"user_id": 1, "login_name": "a", "password": "p", "mobile": "138"},
                                  {"user_id": 2, "login_name": "b", "password": "q", "mobile": "138"}]})"},
      {"a friendship with a stranger",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "zed"], "conversation_id": "c"}]})"},
      {"a repeated conversation", "{" + org + "," + users +
                                      R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"},
                                {"users": ["b", "a"], "conversation_id": "c"}]})"},
      {"a group with a stranger",
       "{" + org + "," + users + R"(, "groups": [{"group_id": 9, "name": "g", "conversation_id": "g",
                                  "members": ["a", "zed"]}]})"},
      {"a group on a friendship's conversation",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"}],
                                  "groups": [{"group_id": 9, "name": "g", "conversation_id": "c",
                                  "members": ["a", "b"]}]})"},
      {"an official account whose uri is no number",
       "{" + org + "," + users + R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n", "uri": "x1",
                                  "conv_id": "9"}]})"},
      {"an official account at a person's address",
       "{" + org + "," + users + R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n", "uri": "700100",
                                  "conv_id": "9"}]})"},
      {"an official account at a system agent's address",
       "{" + org + "," + users + R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n",
                                  "uri": "281474976720002", "conv_id": "9"}]})"},
      {"an official account followed by a stranger",
       "{" + org + "," + users +
           R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n", "uri": "281474976720100",
                                  "conv_id": "9", "followers": ["zed"]}]})"},
      {"a history message that is both a text and a picture",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"}],
                                  "history": [{"conversation_id": "c", "from": "a", "text": "?",
                                  "picture": "tree"}]})"},
      {"a history voice longer than a minute",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"}],
                                  "history": [{"conversation_id": "c", "from": "a", "voice": 61}]})"},
      {"a history file that reaches out of its folder",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"}],
                                  "history": [{"conversation_id": "c", "from": "a",
                                  "file": {"name": "../x.txt", "text": "?"}}]})"},
      {"a history file whose name breaks its markup",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"}],
                                  "history": [{"conversation_id": "c", "from": "a",
                                  "file": {"name": "a\"b.txt", "text": "?"}}]})"},
      {"a history line from outside",
       "{" + org + "," + users + R"(, "groups": [{"group_id": 9, "name": "g", "conversation_id": "g",
                                  "members": ["a", "b"]}], "history": [{"conversation_id": "c",
                                  "from": "a", "text": "?"}]})"},
  };
  // A refusal must also give a reason, so an empty error fails the case even when the seed was
  // turned down. The case name is printed because the line number is the same for all of them.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DevSeed::parse(c.text, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The control: the shared fragments parse on their own, so the refusals above come from what the
  // cases add or change.
  EXPECT_TRUE(DevSeed::parse("{" + org + "," + users + "}"));
}

TEST(DevBackendDataTest, MessagesOutliveARestartAndResetGoesBackToTheSeed) {
  TempSandbox sandbox;
  DevBackend::Options options;
  options.dataFolder = sandbox.path("devbackend/data");
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  // Taken from the seed itself, so the expected total after the reset follows the seed when its
  // history grows.
  const auto seeded = seed.history.size();
  {
    DevBackend backend(seed, options);
    RawImClient alice(backend.im().port());
    // The token comes straight from the session store, so this test needs no sign-in through the
    // user centre.
    const auto token = backend.sessions().issue(1001);
    ASSERT_TRUE(alice.answer(alice.signIn(1001, RawImClient::credentials(token, backend.sessions().now()))));
    // The send must be answered before the scope ends, so the message has been accepted by the
    // time this backend is destroyed.
    ASSERT_TRUE(alice.answer(alice.send("c-alice-bob", "kept", 1)));
  }
  {
    // Five seeded messages and the one sent make six. Seeding again over the kept data would give
    // eleven.
    DevBackend backend(seed, options);
    // Bob's line, picture, voice and file, alice's answer and the line she sent.
    EXPECT_EQ(backend.im().history("c-alice-bob").size(), 6u);
    EXPECT_EQ(backend.im().history("c-alice-bob").back().content, DevImWire::textContent("kept"));
  }
  // The folder still holds the sent message; only this flag differs from the start before.
  options.reset = true;
  DevBackend backend(seed, options);
  // The sum equals the seed's history only while these three conversations hold all of it. A
  // seeded message in a fourth conversation needs its id added to the loop. A surviving "kept"
  // would make the total one too high.
  std::size_t total = 0;
  for (const char* id : {"c-alice-bob", "g-class-1a", "900001"})
    total += backend.im().history(id).size();
  EXPECT_EQ(total, seeded);
}

// The seeded picture, voice and file reach a chat as an upload leaves them: the message names a
// file the content service serves (a PNG of the size it says, an AMR of its length, the file's
// text), and a restart keeps naming the same file.
TEST(DevBackendDataTest, TheSeededPictureVoiceAndFileNameFilesTheContentServiceServes) {
  // Declared outside the loop, so the second start finds the files the first one left.
  TempSandbox sandbox;
  DevBackend::Options options;
  options.dataFolder = sandbox.path("devbackend/data");
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  // Reads one attribute out of the markup, or an empty string if it is absent. The leading space
  // keeps a name from matching the tail of a longer one. For src the pattern is six characters,
  // the name's three plus space, equals sign and quote, so the value starts at the match plus
  // name.size() + 3.
  const auto attribute = [](const std::string& content, const std::string& name) {
    const auto at = content.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    const auto start = at + name.size() + 3;
    return content.substr(start, content.find('"', start) - start);
  };
  std::vector<std::string> first;
  for (int start = 0; start < 2; ++start) {
    DevBackend backend(seed, options);
    std::vector<std::string> contents;
    // Dropping the text lines leaves the picture, voice and file in history order, which the
    // indexes below rely on.
    for (const auto& kept : backend.im().history("c-alice-bob"))
      if (!kept.content.starts_with("Content-Type:text/plain")) contents.push_back(kept.content);
    ASSERT_EQ(contents.size(), 3u);
    ASSERT_TRUE(contents[0].starts_with("Content-Type:img/xml\r\n\r\n"));
    ASSERT_TRUE(contents[1].starts_with("Content-Type:audio/xml\r\n\r\n"));
    ASSERT_TRUE(contents[2].starts_with("Content-Type:file/xml\r\n\r\n"));
    for (const auto& content : contents) {
      // The src value is the key to the content service; the md5 and size in the message must
      // agree with the file stored under it.
      const auto entry = backend.content().entry(attribute(content, "src"));
      ASSERT_TRUE(entry) << content;
      EXPECT_EQ(attribute(content, "md5"), entry->md5);
      EXPECT_EQ(attribute(content, "size"), std::to_string(entry->size));
    }
    const auto picture = *backend.content().contents(attribute(contents[0], "src"));
    // A PNG has an 8-byte signature, then 8 bytes of chunk length and type, then the width at 16
    // and the height at 20. More than 24 bytes keeps both reads inside the string.
    ASSERT_GT(picture.size(), 24u);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    // PNG numbers are big-endian: bytes 00 00 01 40 give 320. The cast to uint8_t comes first
    // because a signed char above 127 would otherwise spread its sign over the higher bytes. The
    // result is text, to compare with an attribute.
    const auto bigEndian = [&](std::size_t at) {
      return std::to_string((std::uint32_t(std::uint8_t(picture[at])) << 24) |
                            (std::uint32_t(std::uint8_t(picture[at + 1])) << 16) |
                            (std::uint32_t(std::uint8_t(picture[at + 2])) << 8) |
                            std::uint8_t(picture[at + 3]));
    };
    EXPECT_EQ(bigEndian(16), attribute(contents[0], "width"));
    EXPECT_EQ(bigEndian(20), attribute(contents[0], "height"));
    // AMR at 12.2 kbit/s: the magic, then one 32-byte frame for every 20 ms.
    const auto voice = *backend.content().contents(attribute(contents[1], "src"));
    ASSERT_TRUE(voice.starts_with("#!AMR\n"));
    // The duration is in milliseconds: 1606 bytes less the 6 of the magic make 50 frames, so 1000.
    EXPECT_EQ((voice.size() - 6) / 32 * 20, std::stoul(attribute(contents[1], "dura")));
    // Bob's file: named as the seed names it, its text as the seed gives it.
    EXPECT_EQ(attribute(contents[2], "name"), "trip-checklist.txt");
    const auto file = *backend.content().contents(attribute(contents[2], "src"));
    EXPECT_TRUE(file.starts_with("Spring trip checklist\n"));
    // Whole messages are compared, so a second start that stored the same bytes under a new id
    // would fail on src.
    if (start == 0)
      first = contents;
    else
      EXPECT_EQ(contents, first);
  }
}

}  // namespace
