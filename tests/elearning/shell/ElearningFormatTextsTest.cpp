// Every text that an e-learning screen fills as a format ships with the placeholders the screen
// fills, in each language: a text without them drops what the screen puts in (a chapter header
// that reads only "章节"), one with more shows a bare "%@".
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "elearning/shell/ElearningFormatTexts.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/LocalizedStrings.h"
#include "support/ShippedTexts.h"

namespace {

const std::string kBundle = "elearning2Bundle.bundle";
const std::string kTable = "elearning2";

std::map<std::string, std::string> shippedTable(const std::string& language) {
  const std::string path =
      campus::test::shippedResources() + "/" + kBundle + "/" + language + ".lproj/" + kTable + ".strings";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  plat::Error error;
  auto entries = plat::LocalizedStrings::parse(text.str(), &error);
  EXPECT_TRUE(error.empty()) << path;
  return entries;
}

}  // namespace

TEST(ElearningFormatTexts, EveryFormatTextShipsWithThePlaceholdersItsScreenFills) {
  const auto& formats = campus::test::elearningFormats();
  std::vector<std::string> keys;
  for (const auto& [key, placeholders] : formats)
    keys.push_back(key);
  campus::test::expectShippedTexts(kBundle, keys, formats, kTable);
}

// A text that carries a placeholder and is not filled as a format would show it as it stands.
TEST(ElearningFormatTexts, NoOtherShippedTextCarriesAPlaceholder) {
  for (const std::string& language : campus::test::shippedLanguages()) {
    for (const auto& [key, text] : shippedTable(language)) {
      if (campus::test::elearningFormats().contains(key)) continue;
      EXPECT_TRUE(campus::test::formatPlaceholders(text).empty())
          << language << ": \"" << key << "\" = \"" << text << "\"";
    }
  }
}

// The chapter header names the chapter's numeral and title, in each language.
TEST(ElearningFormatTexts, ChapterHeaderNamesTheNumeralAndTitle) {
  EXPECT_EQ(shippedTable("zh-Hans")["ls_chapter_info"], "第%@章 %@");
  EXPECT_EQ(plat::formatText(shippedTable("en")["ls_chapter_info"], {"2", "Basics"}), "Chapter 2 Basics");
}

// The Chinese texts punctuate as Chinese: a Latin "!", ":", ";", "?" or "," right after a Chinese
// character reads as a slip ("及格线:60分"). The in-video quiz's own tips and answer labels keep
// the marks they were given, and so do the document's reading reminder and the certifications'
// summary.
TEST(ElearningFormatTexts, ChineseTextsTakeChinesePunctuation) {
  const std::set<std::string> given = {"ls_video_quiz_last",
                                       "ls_video_quiz_first_question",
                                       "ls_video_quiz_answer_to_go_on",
                                       "ls_video_quiz_right_answer",
                                       "ls_video_quiz_answered_wrong_a",
                                       "ls_doc_minutes_to_hours",
                                       "ls_platform_certs_have_a_missing_b"};
  for (const auto& [key, text] : shippedTable("zh-Hans")) {
    if (given.contains(key)) continue;
    // The last code point before each mark, read from its UTF-8 bytes.
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
      const auto byte = static_cast<unsigned char>(text[i]);
      const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      char32_t point = length == 1 ? byte : byte & (0xFF >> (length + 1));
      for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      const bool chinese = previous >= 0x4E00 && previous <= 0x9FFF;
      EXPECT_FALSE(chinese && length == 1 &&
                   std::string_view("!:;?,").find(text[i]) != std::string_view::npos)
          << "\"" << key << "\" = \"" << text << "\"";
      previous = point;
      i += length;
    }
  }
}
