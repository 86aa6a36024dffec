/*
 * Turns system messages into the text a chat shows and compares it with the expected wording. A
 * message carries its notice number in `ext` and its data as JSON in `content`; the fixture adds a
 * known fallback text to each body, so a result of "fallback" tells that no notice text could be
 * made. The tests go from complete notices to missing data and unknown numbers, then to
 * translations with other placeholder counts, and end with the helper functions.
 */
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/shell/ShellTestSupport.h"
#include "im/ui/shell/SystemMessageDisplayTextUtils.h"

namespace {

class SystemMessageTextTest : public ShellTest {
 protected:
  // Builds the message as the function under test reads it. "text" is set last, so it replaces a
  // "text" the caller may have put into the body.
  std::string shown(std::int64_t type, plat::Value body) {
    IMSSystemMessage message;
    body.set("text", "fallback");
    message.content = body.toJSON();
    message.ext.set("notifyType", type);
    return SystemMessageDisplayTextUtils::displayTextForSystemMessage(message);
  }
  // Replaces one text of the bundle (a translation with another number of placeholders).
  void translate(const std::string& key, const std::string& text) {
    // Appends to the sandbox's copy of the strings file, so the key may stand there more than once
    // and the last entry has to win. The stream is a temporary that closes at the end of this
    // statement, so the text is on disk before resetResources() drops the cached ones.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << "\n\"" << key << "\" = \"" << text << "\";\n";
    resetResources();
  }
  // Makes the JSON arrays for "uriNames" and "uris"; the order of the names is kept and shows in
  // the text.
  static plat::Value names(std::initializer_list<const char*> list) {
    plat::Value array = plat::Value::array();
    for (const char* name : list)
      array.push_back(name);
    return array;
  }
  using D = plat::Value;
};

TEST_F(SystemMessageTextTest, NoticesOfTheTableReadTheirBody) {
  const std::string me = std::to_string(kMe);
  // Rows and expected texts are matched by position, so a row added here needs its text at the
  // same place below. The operator decides the first word: "1001" reads YOU, "281474976720001"
  // reads ASSISTANT, and another id such as "9" reads as the quoted operatorName. For type 17,
  // addType picks the sentence: 1 invited, 2 joined, 0 welcome.
  const std::pair<std::int64_t, plat::Value> rows[] = {
      {6, D::dictionary({{"uriName", "Ann"}, {"message", "hello"}})},
      {6, D::dictionary({{"uriName", "Ann"}})},
      {7, D::dictionary({{"uriName", "Ann"}})},
      {15, D::dictionary({{"operator", me}, {"uriNames", names({"A", "B"})}, {"has_more", 1}})},
      {15, D::dictionary({{"operator", "281474976720001"}, {"uriNames", names({"A"})}})},
      {15, D::dictionary({{"operator", "9"}, {"operatorName", "Bo"}, {"uriNames", names({"A"})}})},
      {16, D::dictionary({{"gname", "G"}})},
      {17, D::dictionary({{"addType", 1},
                          {"operator", "9"},
                          {"operatorName", "Bo"},
                          {"uriNames", names({"A", "B"})},
                          {"has_more", 1}})},
      {17, D::dictionary({{"addType", 2}, {"uriNames", names({"A"})}})},
      {17, D::dictionary({{"addType", 0}, {"gname", "G"}})},
      {19, D::dictionary({{"operator", "281474976720001"},
                          {"operatorName", "Bo"},
                          {"uriNames", names({"A", "B"})},
                          {"has_more", 1}})},
      {19, D::dictionary({{"operator", me}, {"operatorName", "Me"}, {"uriNames", names({"A"})}})},
      {20, D::dictionary({{"uriName", "Ann"}})},
      {21, D::dictionary({{"uriName", "Ann"}, {"gname", "G"}, {"message", "pls"}})},
      {22, D::dictionary({{"uris", names({me.c_str(), "281474976720001", "5"})},
                          {"uriNames", names({"Me", "Bot"})},
                          {"roleLevel", 2}})},
      {22, D::dictionary({{"uris", names({"5"})}, {"uriNames", names({"Ann"})}, {"roleLevel", 5}})},
      {24, D::dictionary({{"operator", "281474976720001"}, {"gname", "G"}})},
      {26, D::dictionary({{"operatorName", "Bo"}, {"gname", "G"}})},
      {28, D::dictionary({{"operatorName", "Bo"}, {"gname", "G"}})},
      {29, D::dictionary({{"operatorName", "Bo"}, {"gname", "G"}})},
      {30, D::dictionary({{"gname", "G"}})},
      {39, D::dictionary({{"uriName", "Ann"}})},
      {42, D::dictionary({{"uriName", "Ann"}})},
  };
  // "has_more" adds dots for types 15 and 17 but not for 19. In the first row of type 22 the own
  // id reads "you", the agent's id reads ASSISTANT, and the third id, which has no name at its
  // position, adds nothing. Role level 5 has no description, so that text ends after "became ".
  const char* expected[] = {
      "Ann asks to be friends, says hello",
      "Ann asks to be friends",
      "Ann declined",
      "YOU invited \"A\",\"B\" ... into GROUP",
      "ASSISTANT invited \"A\" into GROUP",
      "\"Bo\" invited \"A\" into GROUP",
      "GROUP G dissolved",
      "\"Bo\" invited \"A\",\"B\"... into GROUP",
      "\"A\" joined GROUP",
      "welcome to GROUP G",
      "ASSISTANT removed \"A\",\"B\" from GROUP",
      "YOU removed \"A\" from GROUP",
      "\"Ann\" left GROUP",
      "Ann applies for G, says pls",
      "youASSISTANT became manager",
      "\"Ann\" became ",
      "ASSISTANT invites you to GROUP G",
      "Bo declined G",
      "Bo refused G",
      "\"Bo\" removed you from GROUP G",
      "you left GROUP G",
      "Ann is your friend",
      "Ann is your friend",
  };
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(shown(rows[i].first, rows[i].second), expected[i]) << i;
}

TEST_F(SystemMessageTextTest, MissingDataAndUnknownNumbersGiveTheBodysText) {
  // These three numbers are known ones, but a name their sentence needs is missing: the sender for
  // 6, the members for 19 and 22.
  EXPECT_EQ(shown(6, D::dictionary()), "fallback");
  EXPECT_EQ(shown(19, D::dictionary({{"operator", "281474976720001"}})), "fallback");
  EXPECT_EQ(shown(22, D::dictionary({{"uris", names({"5"})}})), "fallback");
  // Numbers without a notice text give the fallback even though a name and a group are there to be
  // used.
  for (std::int64_t type : {0, 1, 4, 5, 8, 12, 18, 23, 25, 27, 31, 33, 41, 43, 45, 99})
    EXPECT_EQ(shown(type, D::dictionary({{"uriName", "Ann"}, {"gname", "G"}})), "fallback") << type;
  // Content that is no JSON has no "text" either, so not even the fallback is left and the answer
  // is empty, although 7 is a known notice.
  IMSSystemMessage noText;
  noText.content = "not json";
  noText.ext.set("notifyType", 7);
  EXPECT_EQ(SystemMessageDisplayTextUtils::displayTextForSystemMessage(noText), "");
}

TEST_F(SystemMessageTextTest, TranslationsChooseTheArgumentsByTheirPlaceholders) {
  translate("MyGroupsCoreMessageHandle_invite_join_to_group", "%@ added %@");
  translate("MyGroupsCoreMessageHandle_join_to_group", "%@ are in");
  const auto bo = D::dictionary({{"operator", "9"}, {"operatorName", "Bo"}, {"uriNames", names({"A"})}});
  // With two placeholders the sentence takes the operator and the invited names and leaves the
  // group out.
  EXPECT_EQ(shown(15, bo), "\"Bo\" added \"A\"");
  EXPECT_EQ(shown(17, D::dictionary({{"addType", 2}, {"uriNames", names({"A"})}})), "\"A\" are in");
  // One placeholder is a count this notice has no arguments for, so the body's text is shown. The
  // joined notice above does accept a single one.
  translate("MyGroupsCoreMessageHandle_invite_join_to_group", "%@ only");
  EXPECT_EQ(shown(15, bo), "fallback");
  // A name that looks like a placeholder stays as it is.
  translate("MyFriendCoreMessageHandle_refuse_your_friend_request", "%@ declined %@ (%%)");
  // The name fills the first placeholder and is not read again as one. Nothing is left for the
  // second, which becomes empty and leaves two blanks in a row, and "%%" is written as "%".
  EXPECT_EQ(shown(7, D::dictionary({{"uriName", "%@"}})), "%@ declined  (%)");
}

TEST_F(SystemMessageTextTest, HelpersAnswerRolesAgentAndPlaceholderCounts) {
  EXPECT_EQ(SystemMessageDisplayTextUtils::getDescriptionFromRole(1), "member");
  EXPECT_EQ(SystemMessageDisplayTextUtils::getDescriptionFromRole(3), "owner");
  // A role without a description gives an empty text and no error.
  EXPECT_EQ(SystemMessageDisplayTextUtils::getDescriptionFromRole(0), "");
  EXPECT_TRUE(SystemMessageDisplayTextUtils::isGroupAgent("281474976720001"));
  // The whole id must match; one that differs in its last digit is an ordinary member.
  EXPECT_FALSE(SystemMessageDisplayTextUtils::isGroupAgent("281474976720002"));
  EXPECT_EQ(SystemMessageDisplayTextUtils::countOfFormatStringForStr("%@ and %@%@"), 3u);
  // The count goes by the characters "%@" alone: the second "%" of "%%" and the "@" after it make
  // one.
  EXPECT_EQ(SystemMessageDisplayTextUtils::countOfFormatStringForStr("100%%@"), 1u);
  EXPECT_EQ(SystemMessageDisplayTextUtils::countOfFormatStringForStr(""), 0u);
}

}  // namespace
