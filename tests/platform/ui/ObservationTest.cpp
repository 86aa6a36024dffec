/*
 * Checks how labels and scroll views report property changes and answer to keys by name, how
 * string tables are searched by language, and how colours and fonts carry resource keys. The
 * string test writes its own tables to a temporary directory and clears the shared cache before
 * its lookups and after the directory is removed.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/files/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/ScrollView.h"

using namespace plat;

namespace {

struct Watcher {
  std::vector<KeyValueChange> changes;
};

TEST(KeyValueObservation, ObserversHearInitialOldAndNewValuesWhileTheyLive) {
  auto label = std::make_shared<Label>(Rect{}, "one");
  auto watcher = std::make_shared<Watcher>();
  label->addObserver(watcher, "text", kObserveNew | kObserveOld | kObserveInitial,
                     [w = watcher.get()](const KeyValueChange& c) { w->changes.push_back(c); });
  label->setText("two");
  label->setText("two");  // no change, no notice
  // One notice on registering, with "one" as its new value, and one for the change to "two".
  ASSERT_EQ(watcher->changes.size(), 2u);
  EXPECT_TRUE(watcher->changes[0].isInitial);
  EXPECT_EQ(watcher->changes[0].newValue, Value("one"));
  EXPECT_EQ(watcher->changes[1].oldValue, Value("one"));
  EXPECT_EQ(watcher->changes[1].newValue, Value("two"));

  Watcher* gone = watcher.get();
  watcher.reset();  // the observation ends with its observer
  label->setText("three");
  (void)gone;
  EXPECT_FALSE(label->hasObservers("text"));

  auto scroll = std::make_shared<ScrollView>(Rect{{0, 0}, {100, 100}});
  // The vector is both the observer and the store. Without kObserveInitial nothing is heard on
  // registering, so the single entry is the later move.
  auto offsets = std::make_shared<std::vector<Point>>();
  scroll->addObserver(offsets, "contentOffset", kObserveNew,
                      [o = offsets.get()](const KeyValueChange& c) { o->push_back(pointValue(c.newValue)); });
  scroll->setContentOffset({0, -50});
  EXPECT_EQ(*offsets, (std::vector<Point>{{0, -50}}));
}

TEST(KeyValueCoding, ReadsAndWritesDeclaredKeysByPath) {
  auto label = std::make_shared<Label>(Rect{{1, 2}, {3, 4}}, "hi");
  EXPECT_EQ(label->valueForKey("text"), Value("hi"));
  // A dotted path steps into the frame, whose size is 3 by 4.
  EXPECT_EQ(label->valueForKeyPath("frame.width"), Value(3.0));
  EXPECT_TRUE(label->setValueForKey(Value(true), "hidden"));
  EXPECT_TRUE(label->isHidden());
  Error error;
  EXPECT_FALSE(label->setValueForKey(Value(1), "nonsense", &error));
  EXPECT_EQ(error.domain, KeyValueObject::kErrorDomain);
  // Reading an unknown key answers null, where writing one returns false and fills the error.
  EXPECT_TRUE(label->valueForKey("nonsense").isNull());
}

TEST(LocalizedStrings, FindsTheTextOfThePreferredLanguageElseAnswersTheKey) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("strings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "zh-Hans.lproj");
  std::filesystem::create_directories(root / "en.lproj");
  // The stream is a temporary, so it is closed, and its text written out, at the end of the
  // statement, before a lookup reads the file.
  std::ofstream(root / "zh-Hans.lproj" / "Main.strings")
      << "/* titles */\n\"ok\" = \"好\";\n\"quote\" = \"a \\\"b\\\"\\n\";\n";
  std::ofstream(root / "en.lproj" / "Main.strings") << "\"ok\" = \"OK\";\n\"only_en\" = \"English\";\n";
  LocalizedStrings::clearCache();
  EXPECT_EQ(LocalizedStrings::lookup("ok", "Main", root.string()), "好");  // the device prefers zh-Hans-CN
  EXPECT_EQ(LocalizedStrings::lookup("quote", "Main", root.string()), "a \"b\"\n");
  // Missing from the zh-Hans table, so the search goes on to en; "ok" is in both, and there the
  // preferred language wins.
  EXPECT_EQ(LocalizedStrings::lookup("only_en", "Main", root.string()), "English");
  EXPECT_EQ(LocalizedStrings::lookup("missing_key", "Main", root.string()), "missing_key");
  EXPECT_EQ(LocalizedStrings::lookup("missing_key", "Main", root.string(), "fallback"), "fallback");
  Error error;
  // The entry before the broken one is kept, so a caller has to look at the error to learn that
  // the table is incomplete.
  EXPECT_EQ(LocalizedStrings::parse("\"a\" = \"b\";\n\"c\" = ", &error).size(), 1u);
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(root);
  LocalizedStrings::clearCache();
}

TEST(Resources, ColoursAndFontsRememberTheirKeys) {
  Label label;
  label.setTextColor(Color::rgb255(51, 51, 51).withKey("color_4"));
  label.setFont(Font::systemFont(14).withKey("character_5"));
  EXPECT_EQ(label.textColor().key(), "color_4");
  // The key takes no part in the comparison: the label's colour has one and the plain colour was
  // given none.
  EXPECT_EQ(label.textColor(), Color::rgb255(51, 51, 51));  // equality by components
  EXPECT_EQ(label.font().key(), "character_5");
  EXPECT_EQ(label.textColor().hexString(), "#333333");
}

}  // namespace
