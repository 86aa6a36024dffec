// Where the tour finds a text's module and the code's own literals: a small source tree.

#include "tour/SourceIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempSandbox.h"

namespace {

void write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

}  // namespace

TEST(SourceIndex, ABundlesReadersAreTheFoldersThatReachItsNamerAndALiteralIsTheAppCodesOwn) {
  TempSandbox sandbox;
  const std::string src = sandbox.path("src");
  // chat/shell names the chat's bundle; chat/list includes its header, chat/menu the list's;
  // learning includes none of them, and only mentions the bundle in a comment.
  write(src + "/chat/shell/ChatTexts.h",
        "#pragma once\nconstexpr const char* kBundle = \"ChatBundle.bundle\";\n");
  write(src + "/chat/list/ChatList.h", "#include \"chat/shell/ChatTexts.h\"\nclass ChatList {};\n");
  write(src + "/chat/menu/Menu.cpp",
        "#include \"chat/list/ChatList.h\"\n"
        "namespace { struct Row { std::string className() const override { return \"MenuRow\"; } }; }\n");
  write(src + "/learning/More.cpp",
        "#include <string>\n// Not \"ChatBundle\": a comment.\n"
        "std::string a = \"Mobile\"; /* \"Tel\" */ auto b = R\"(\"Email\")\"; char q = '\"';\n"
        "std::string c = \"  提示 \";\n");
  write(src + "/devbackend/Seed.cpp", "const char* d = \"Province\";\n");
  const SourceIndex index(src);

  EXPECT_EQ(index.readersOf("ChatBundle"), (std::set<std::string>{"chat/shell", "chat/list", "chat/menu"}));
  EXPECT_EQ(index.readersOf("ChatBundle.bundle"), index.readersOf("ChatBundle"));
  EXPECT_TRUE(index.readersOf("NoSuchBundle").empty());
  EXPECT_EQ(index.foldersOf("ChatList"), (std::set<std::string>{"chat/list"}));
  EXPECT_EQ(index.foldersOf("MenuRow"), (std::set<std::string>{"chat/menu"}));
  EXPECT_TRUE(index.foldersOf("More").empty());

  EXPECT_TRUE(index.isLiteral("Mobile"));
  EXPECT_TRUE(index.isLiteral("提示"));  // as shown: blanks around it aside
  for (const char* none : {"Tel", "Email", "ChatBundle", "Province"})
    EXPECT_FALSE(index.isLiteral(none)) << none;
}
