/*
 * Checks the helpers that turn names from outside into path components, either by reducing a name
 * to a usable part or by refusing it.
 */
#include "im/sdk/conversation/IMSAttachmentName.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(IMSAttachmentName, HostileNamesNeverLeaveTheFolder) {
  // The NUL cut comes before the separator split: "ok\0/../../etc/passwd" gives "ok", where the
  // opposite order would give "passwd". Leading dots go last, so ".." leaves nothing.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"report.pdf", "report.pdf"},
      {"../x", "x"},
      {"/abs/x", "x"},
      {"a/b", "b"},
      {"a\\..\\b", "b"},
      {"..", std::nullopt},
      {"...hidden", "hidden"},
      {"", std::nullopt},
      {"/", std::nullopt},
      {"ok\0/../../etc/passwd"s, "ok"},
      {"\0x"s, std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(IMSAttachmentName::safeComponent(name), expected);
    const auto path = IMSAttachmentName::pathInside("/u/file", name);
    // pathInside does not repair a name: it joins it unchanged or returns nothing.
    if (path) {
      EXPECT_EQ(*path, "/u/file/" + name);
    }
  }
  EXPECT_FALSE(IMSAttachmentName::pathInside("/u/file", "../x"));
}

TEST(IMSAttachmentName, Md5AndExtensionShapes) {
  EXPECT_TRUE(IMSAttachmentName::isValidMD5("0123456789abcdefABCDEF0123456789"));
  // Covers 31 and 33 characters as well as a non-hex letter.
  for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdeg",
                          "../23456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef0"}) {
    EXPECT_FALSE(IMSAttachmentName::isValidMD5(bad)) << bad;
  }
  EXPECT_TRUE(IMSAttachmentName::isValidExtension("jpg"));
  // Ten characters is the longest extension accepted; eleven are refused below.
  EXPECT_TRUE(IMSAttachmentName::isValidExtension("abcdefghij"));
  for (const char* bad : {"", "abcdefghijk", "j/g", ".jpg", "j g"}) {
    EXPECT_FALSE(IMSAttachmentName::isValidExtension(bad)) << bad;
  }
}

}  // namespace
