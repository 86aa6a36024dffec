// Gathering the components' cache paths, measuring and clearing them, and the "ClearCache" row.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "platform/files/Sandbox.h"
#include "social/appsetting/AppSettingCacheHelper.h"
#include "social/appsetting/AppSettingFixture.h"

namespace {

using plat::Value;
namespace fs = std::filesystem;

// Builds one group of a component's answer. In these tests paths of types 2, 3 and 4 are counted
// and cleared, while those of types 1 and 5 are left alone.
Value group(int type, std::vector<std::string> paths) {
  Value list = Value::array();
  for (auto& p : paths)
    list.push_back(p);
  return Value::dictionary({{"type", type}, {"paths", list}});
}
// Wraps the groups under "cache_info", the shape in which a component answers the gathering event.
Value answer(std::vector<Value> groups) {
  Value list = Value::array();
  for (auto& g : groups)
    list.push_back(g);
  return Value::dictionary({{"cache_info", list}});
}
// Writes a file of exactly that many bytes, creating its folders first and replacing a file
// already there. The stream is a temporary, closed at the end of its statement, so the size is
// right when the path is returned.
std::string sized(const std::string& path, std::size_t bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  return path;
}
void answerFor(const std::string& id, Value value) {
  std::lock_guard lock(Heard::shared().mutex);
  Heard::shared().cacheAnswers[id] = std::move(value);
}

// A folder of the machine outside the app's sandbox.
class OutsideFolder {
 public:
  // mkdtemp writes the real name over the X's in `pattern`, so the same string is the folder's
  // path afterwards. On failure root_ stays empty and the destructor removes nothing.
  OutsideFolder() {
    std::string pattern = (fs::temp_directory_path() / "campus-outside-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~OutsideFolder() {
    // With an error code remove_all reports a file system failure there instead of throwing out of
    // the destructor.
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  std::string path(const std::string& name) const { return root_ + "/" + name; }

 private:
  std::string root_;
};

class Caches : public AppSettingTest {
 protected:
  OutsideFolder outsideFolder;
  // Turns a path relative to the sandbox into a full one; a relative path is refused for deletion.
  std::string in(const std::string& relative) { return plat::Sandbox::root() + "/" + relative; }
};

TEST_F(Caches, GatheringCountsAndDeletesEachPathOnceAndOnlyWhatItMay) {
  start();
  const std::string images = in("Library/Caches/default/images");
  sized(images + "/a.png", 1000);
  sized(images + "/sub/b.png", 24);
  const std::string database = sized(in("Documents/0/db/basic.db"), 5000);
  const std::string record = sized(in("Documents/rar.od.irodov.flower/record.plist"), 300);
  const std::string audio = in("Library/Caches/audio");
  sized(audio + "/v.amr", 76);
  const std::string ignored = sized(in("Library/Caches/type5/x.bin"), 7000);
  const std::string outside = sized(outsideFolder.path("keep.bin"), 9000);
  // Every one of the nine components reports the image folder and the database.
  for (int i = 1; i <= kCacheComponents; ++i)
    answerFor("t.cache" + std::to_string(i), answer({group(1, {database}), group(2, {images})}));
  // Replaces the first component's answer with one that also holds an empty path, a type 5 file, a
  // file outside the sandbox, the whole Documents and Library/Caches folders, and a path that
  // climbs out with "..". None of these may be counted or deleted.
  answerFor(
      "t.cache1",
      answer({group(1, {database}), group(2, {images}), group(3, {record}), group(4, {audio, ""}),
              group(5, {ignored}),
              group(4, {outside, in("Documents"), in("Library/Caches/"), in("Library/Caches/../../../x")})}));
  // Two malformed answers, one of the wrong kind and one with a text as its type and no paths.
  // They must be passed over without stopping the others.
  answerFor("t.cache2", Value("not a dictionary"));
  answerFor("t.cache3",
            Value::dictionary({{"cache_info", Value::array({Value::dictionary({{"type", "two"}})})}}));

  // The sum is 1400. The image folder counts once although seven components still report it, and
  // the database's 5000, the type 5 file's 7000 and the outside file's 9000 are left out.
  EXPECT_EQ(AppSettingCacheHelper::getCacheSize(), 1000u + 24 + 300 + 76);
  auto paths = AppSettingCacheHelper::getCachePaths();
  // Both lists are sorted, so the test does not depend on the order in which the paths were
  // gathered.
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> expected{images, record, audio};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(paths, expected);

  AppSettingCacheHelper::clearCache();
  EXPECT_FALSE(fs::exists(images));
  EXPECT_FALSE(fs::exists(record));
  EXPECT_FALSE(fs::exists(audio));
  // The two folders themselves must survive, not just the files that were refused.
  for (const auto& kept : {database, ignored, outside, in("Documents"), in("Library/Caches")})
    EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_EQ(AppSettingCacheHelper::getCacheSize(), 0u);

  // The component's own answer says the same.
  sized(images + "/c.png", 10);
  // The image folder is back with 10 bytes, while the record and audio paths no longer exist. They
  // stay among the three gathered paths and add nothing to the size.
  const Value own = container->triggerEventSync(Value(), "handle_appsettting_get_cache_info", Value());
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[std::size_t{0}]["settingCacheSize"].unsignedLongLongValue(), 10u);
  EXPECT_EQ(own[std::size_t{0}]["pathsSet"].size(), 3u);
}

TEST_F(Caches, LinksInsideTheSandboxDoNotLeadTheClearingOutOfIt) {
  start();
  const std::string victim = sized(outsideFolder.path("victim.bin"), 50);
  const std::string kept = sized(in("Library/Caches/own/kept.bin"), 5);
  fs::create_directories(in("Library/Caches"));
  // Three links are set up: to a folder outside, to a file outside, and to Documents, which lies
  // inside the sandbox but may not be cleared.
  fs::create_directory_symlink(fs::path(victim).parent_path(), in("Library/Caches/link"));
  fs::create_symlink(victim, in("Library/Caches/victim.lnk"));
  fs::create_directory_symlink(in("Documents"), in("Library/Caches/docs"));
  // A path is judged by where it leads, not by how it is spelled. A file that does not exist yet
  // is still allowed, and a relative path is refused.
  const struct {
    std::string path;
    bool deletable;
  } cases[] = {
      {in("Library/Caches/own/kept.bin"), true},
      {in("Library/Caches/own/not-yet.bin"), true},
      {in("Library/Caches/link/victim.bin"), false},
      {in("Library/Caches/link"), false},
      {in("Library/Caches/victim.lnk"), false},
      {in("Library/Caches/docs"), false},  // the Documents folder itself, by another name
      {in("Library/Caches/own/../../../../x"), false},
      {"Library/Caches/own/kept.bin", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AppSettingCacheHelper::isDeletablePath(c.path), c.deletable) << c.path;

  answerFor("t.cache1",
            answer({group(4, {in("Library/Caches/link/victim.bin"), in("Library/Caches/docs")})}));
  // The same rule must hold in the real clearing: the outside file, reported through a link, and
  // Documents are both still there afterwards.
  AppSettingCacheHelper::clearCache();
  EXPECT_TRUE(fs::exists(victim));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(fs::exists(in("Documents")));
}

TEST_F(Caches, ASignInGathersAgain) {
  start();
  const std::string first = sized(in("Library/Caches/im/alice/pic.png"), 100);
  answerFor("t.cache1", answer({group(2, {fs::path(first).parent_path().string()})}));
  EXPECT_EQ(AppSettingCacheHelper::getCacheSize(), 100u);
  const std::string second = sized(in("Library/Caches/im/bob/pic.png"), 7);
  // The component now names another folder, but the paths gathered first stay in use, so the size
  // is still 100. The sign-in drops them, and the next question finds only the 7 bytes of the
  // second folder.
  answerFor("t.cache1", answer({group(2, {fs::path(second).parent_path().string()})}));
  EXPECT_EQ(AppSettingCacheHelper::getCacheSize(), 100u) << "kept until a sign-in";
  component->logInEvent(Value::dictionary());
  EXPECT_EQ(AppSettingCacheHelper::getCacheSize(), 7u);
}

TEST(AppSettingCacheSizeText, MegabytesWithOneDecimalThenGigabytes) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  };
  // Any size above zero shows at least 0.1: 50 KB is about 0.05 M, and one byte is far less. The
  // unit is chosen before rounding, so 1023.96 M becomes "1024.0 M" and not a value in G. 1572864
  // divided by 1048576 gives 1.5.
  for (const Case& c :
       {Case{0, "0 M"}, Case{50 * 1024, "0.1 M"}, Case{1, "0.1 M"}, Case{1572864, "1.5 M"},
        Case{static_cast<std::uint64_t>(1023.96 * 1048576), "1024.0 M"}, Case{2048ull * 1048576, "2.0 G"}})
    EXPECT_EQ(AppSettingViewController::cacheSizeText(c.bytes), c.text) << c.bytes;
}

TEST_F(Caches, TheRowShowsTheSizeAndClearsTheCaches) {
  start();
  const std::string images = in("Library/Caches/default/images");
  sized(images + "/a.png", 1572864);
  answerFor("t.cache1", answer({group(2, {images})}));
  // The first measurement is held in the components' answers.
  Heard::shared().holdCacheAnswers();
  // The answers are held before the page opens, so its first measurement cannot finish before the
  // checks below.
  auto page = openPage();
  const auto at = find(*page, "ClearCache");
  ASSERT_TRUE(at);
  EXPECT_TRUE(page->isGetCaching());
  EXPECT_FALSE(cell(*page, at->section, at->row)->loadingView()->isHidden()) << "the spinner turns";
  EXPECT_EQ(cell(*page, at->section, at->row)->rightLabel()->text(), "");
  // A tap while measuring brings a notice and must not start the clearing.
  ASSERT_TRUE(ui.selectRow(page->tableView(), at->section, at->row)) << ui.lastFailure();
  EXPECT_EQ(notice(*page), "GetCaching");
  Heard::shared().releaseCacheAnswers();
  ASSERT_TRUE(
      support::runMainUntil([&] { return page->cacheSize() == std::optional<std::string>("1.5 M"); }));
  ui.settle();
  EXPECT_TRUE(fs::exists(images)) << "nothing was deleted while measuring";
  // Taken off here so that a later check cannot read this notice by mistake.
  letNoticeGo(*page);
  auto row = cell(*page, at->section, at->row);
  EXPECT_EQ(row->rightLabel()->text(), "1.5 M");
  EXPECT_TRUE(row->loadingView()->isHidden());

  // A sign-in drops the gathered paths, so the clearing asks again, and is held there.
  component->logInEvent(Value::dictionary());
  Heard::shared().holdCacheAnswers();
  // Read before the tap. Once the count goes past it, a component has been asked and is waiting at
  // the gate, so the clearing is surely under way.
  const int asked = Heard::shared().read(&Heard::cacheAsked);
  ASSERT_TRUE(ui.selectRow(page->tableView(), at->section, at->row)) << ui.lastFailure();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return Heard::shared().read(&Heard::cacheAsked) > asked; }));
  EXPECT_TRUE(page->isClearCaching());
  EXPECT_FALSE(cell(*page, at->section, at->row)->loadingView()->isHidden());
  letNoticeGo(*page);
  // A second tap during the clearing only tells that it is running.
  ASSERT_TRUE(ui.selectRow(page->tableView(), at->section, at->row)) << ui.lastFailure();
  EXPECT_EQ(notice(*page), "ClearCaching");
  Heard::shared().releaseCacheAnswers();
  ASSERT_TRUE(support::runMainUntil([&] { return !page->isClearCaching(); }));
  ui.settle();
  EXPECT_EQ(notice(*page), "ClearCacheComplete");
  EXPECT_FALSE(fs::exists(images));
  // The row tells what is left at once, not an empty value.
  ASSERT_TRUE(support::runMainUntil([&] { return page->cacheSize() == std::optional<std::string>("0 M"); }));
  ui.settle();
  EXPECT_EQ(cell(*page, at->section, at->row)->rightLabel()->text(), "0 M");
  // The notice only tells: a tap on the next row while it reads opens that row's page.
  ASSERT_TRUE(tapRow(*page, "VersionHistory")) << ui.lastFailure();
  EXPECT_NE(navigation->topViewController(), page);
  EXPECT_EQ(notice(*page), "ClearCacheComplete");
  // Coming back to the page measures again (the file is there before the page shows, so no
  // measure can run ahead of it).
  sized(images + "/b.png", 3 * 1048576);
  navigation->popViewController(false);
  ui.settle();
  page->viewDidAppear(false);
  ASSERT_TRUE(
      support::runMainUntil([&] { return page->cacheSize() == std::optional<std::string>("3.0 M"); }));
}

}  // namespace
