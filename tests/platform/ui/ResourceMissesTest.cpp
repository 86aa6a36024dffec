// What a lookup does not find is recorded once, with where it looked and the screen that asked;
// what it finds records nothing.
#include "platform/base/ResourceMisses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/image/Image.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/SystemColors.h"

namespace {

using plat::ResourceMisses;
using Kind = ResourceMisses::Kind;

// Gives each test an empty record and a folder holding one picture, here.png, and one English
// table with the single key "shown", so any other name is sure to be a miss.
class ResourceMissesTest : public ::testing::Test {
 protected:
  ResourceMissesTest() {
    // The record is static and outlives a test, so it is emptied before and after; count() could
    // not be expected to start at 0 otherwise.
    ResourceMisses::reset();
    std::filesystem::create_directories(folder / "en.lproj");
    const plat::Data png = plat::Image::fromPixels(1, 1, plat::Data(4, 255)).encodePNG();
    // The stream is a temporary that closes at the end of the statement, so the picture is
    // complete on disk before a lookup reads it.
    std::ofstream(folder / "here.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(folder / "en.lproj" / "Localizable.strings") << "\"shown\" = \"Shown\";\n";
    plat::LocalizedStrings::clearCache();
  }
  ~ResourceMissesTest() override {
    ResourceMisses::reset();
    plat::LocalizedStrings::clearCache();
    std::filesystem::remove_all(folder);
  }
  // Being a member, the path is set before the constructor's body uses it. The process id keeps
  // test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("misses-" + std::to_string(::getpid()));
};

TEST_F(ResourceMissesTest, EachLookupThatFindsNothingIsRecordedOnceWithTheScreenThatAsked) {
  std::string screen = "FirstScreen";
  // The source is asked when a miss happens. It captures screen by reference, so the assignment
  // further down changes the name that later misses carry.
  ResourceMisses::setScreenSource([&] { return screen; });
  const std::string dir = folder.string();
  EXPECT_FALSE(plat::Image::named("here", dir).isEmpty());
  EXPECT_EQ(plat::LocalizedStrings::lookup("shown", "Localizable", dir), "Shown");
  // A lookup that brings its own fallback text counts as answered, although the table lacks the
  // key.
  EXPECT_EQ(plat::LocalizedStrings::lookup("given", "Localizable", dir, "Given"), "Given");
  EXPECT_EQ(ResourceMisses::count(), 0u);

  // Asked twice (the second from the image's own cache of misses): recorded once.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(plat::Image::named("absent", dir).isEmpty());
  EXPECT_EQ(plat::LocalizedStrings::lookup("unshipped", "Localizable", dir), "unshipped");
  // The picture lookup repeats a miss already recorded for this screen and adds nothing. The
  // colour made from the empty picture is a miss of its own kind, with the picture's name and no
  // place.
  plat::colorWithPatternImage(plat::Image::named("absent", dir));
  screen = "SecondScreen";
  EXPECT_TRUE(plat::Image::named("absent", dir).isEmpty());

  const std::vector<ResourceMisses::Miss> expected = {
      {Kind::Picture, "absent", dir, "FirstScreen"},
      {Kind::Text, "unshipped", dir + "/Localizable.strings", "FirstScreen"},
      {Kind::PatternColor, "absent", "", "FirstScreen"},
      {Kind::Picture, "absent", dir, "SecondScreen"},
  };
  EXPECT_EQ(ResourceMisses::all(), expected);
  // since(3) leaves out the first three entries, so of four only the last remains.
  EXPECT_EQ(ResourceMisses::since(3), std::vector<ResourceMisses::Miss>{expected[3]});
  EXPECT_NE(ResourceMisses::text().find("picture absent in " + dir + ", asked by FirstScreen\n"),
            std::string::npos);
}

TEST_F(ResourceMissesTest, ALookupOverSeveralPlacesIsOneMissWithEveryPlaceOrNoneWhenALaterOneHasIt) {
  const std::string dir = folder.string();
  {
    // While a Lookup is alive, a failed search inside it is not recorded by itself. This one ends
    // without a call to missed(), so the failure in /nowhere leaves no trace.
    ResourceMisses::Lookup lookup;
    EXPECT_TRUE(plat::Image::named("here", "/nowhere").isEmpty());
    EXPECT_FALSE(plat::Image::named("here", dir).isEmpty());
  }
  EXPECT_EQ(ResourceMisses::count(), 0u);
  {
    ResourceMisses::Lookup lookup;
    {
      ResourceMisses::Lookup inner;
      EXPECT_TRUE(plat::Image::named("absent", "/nowhere").isEmpty());
      // Inside another Lookup even missed() records nothing yet: the place searched goes to the
      // outer one, which joins "/nowhere" and the folder into one entry.
      inner.missed(Kind::Picture, "absent");
    }
    EXPECT_TRUE(plat::Image::named("absent", dir).isEmpty());
    lookup.missed(Kind::Picture, "absent");
  }
  const std::vector<ResourceMisses::Miss> expected = {{Kind::Picture, "absent", "/nowhere, " + dir, ""}};
  EXPECT_EQ(ResourceMisses::all(), expected);
}

}  // namespace
