// The app's own pictures are committed as the generator (src/tools/pictures) draws them from its
// list: a change of a shape or of the list that is not followed by scripts/pictures leaves the
// shipped files saying one thing and the generator another, and the next run changes screens
// no one looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/image/ImageSlicing.h"
#include "support/FileText.h"
#include "support/ShippedTexts.h"
#include "tools/pictures/PictureList.h"

namespace fs = std::filesystem;

namespace {

plat::Data readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generator's list as the repository holds it beside the resources.
std::optional<std::vector<pictures::ListedPicture>> shippedList(const fs::path& resources,
                                                                std::string& error) {
  std::ifstream list(resources.parent_path() / "src/tools/pictures/pictures.txt");
  if (!list) {
    error = "src/tools/pictures/pictures.txt cannot be read";
    return std::nullopt;
  }
  return pictures::readList(list, error);
}

// The same picture, whatever bytes the encoder wrote: the same pixels, each channel within the
// tolerance (a JPEG's decoder may round differently, and the rasteriser's fast paths for another
// processor may round an antialiased edge by a step).
bool samePicture(const plat::Data& committed, const plat::Data& drawn, int tolerance) {
  if (committed == drawn) return true;
  const auto a = plat::Image::decode(committed), b = plat::Image::decode(drawn);
  if (a.isEmpty() || b.isEmpty() || a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
    return false;
  const auto& p = a.pixels();
  const auto& q = b.pixels();
  return std::equal(p.begin(), p.end(), q.begin(),
                    [&](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; });
}

TEST(ShippedPicturesDrawn, TheListNamesEachPictureAtBothScalesWithItsRoleAndSubject) {
  std::string error;
  std::istringstream list(
      "# a comment\n"
      ". chat_bg.png page plain\n"
      "rar.od.irodov.forum_skin.bundle general_top_icon_man_pressed mark person blue 30x20\n"
      "some.bundle/en.lproj photo@2x.jpg cover picture\n"
      ". tika_undo_click box blank pressed\n"
      ". chat_chatlist_add%20friend_icon_notchose.png radio off\n");
  const auto pictures = pictures::readList(list, error);
  ASSERT_TRUE(pictures) << error;
  ASSERT_EQ(pictures->size(), 5u);
  const auto files = [&](std::size_t i) {
    std::vector<std::string> out;
    for (const auto& file : (*pictures)[i].files)
      out.push_back(file.path.string() + " x" + std::to_string(int(file.scale)));
    return out;
  };
  EXPECT_EQ(files(0), (std::vector<std::string>{"chat_bg.png x1", "chat_bg@2x.png x2"}));
  EXPECT_EQ(files(1), (std::vector<std::string>{
                          "rar.od.irodov.forum_skin.bundle/general_top_icon_man_pressed.png x1",
                          "rar.od.irodov.forum_skin.bundle/general_top_icon_man_pressed@2x.png x2"}));
  EXPECT_EQ(files(2), (std::vector<std::string>{"some.bundle/en.lproj/photo.jpg x1",
                                                "some.bundle/en.lproj/photo@2x.jpg x2"}));
  // A blank the resources put inside a name is written "%20" in the list.
  EXPECT_EQ(files(4), (std::vector<std::string>{"chat_chatlist_add friend_icon_notchose.png x1",
                                                "chat_chatlist_add friend_icon_notchose@2x.png x2"}));
  const auto& mark = (*pictures)[1].drawing;
  EXPECT_EQ(mark.role + " " + mark.subject + " " + mark.colour, "mark person blue");
  ASSERT_TRUE(mark.size);
  EXPECT_EQ(mark.size->width, 30);
  EXPECT_EQ(mark.size->height, 20);
  const auto& box = (*pictures)[3].drawing;
  EXPECT_TRUE(box.pressed);
  EXPECT_FALSE(box.disabled);
  // A picture's own size is its role's where the line gives none.
  EXPECT_EQ(pictures::sizeOf((*pictures)[2].drawing).width, 120);
}

// The subject is what the line says, never guessed from the name: a line without one, or with
// one its role has no drawing for, stops the generator with the line named.
TEST(ShippedPicturesDrawn, TheListRefusesAPictureWithoutADrawingOfItsOwn) {
  const struct {
    const char* line;
    const char* told;
  } cases[] = {
      {". tab_square_normal.png\n", "needs"},           {". tab_square_normal.png mark\n", "needs"},
      {". chat_bg.png wallpaper plain\n", "wallpaper"}, {". tab_square_normal.png mark square\n", "square"},
      {". checkbox_on.png radio maybe\n", "maybe"},     {". chat_bg.png paint 12345\n", "12345"},
      {". back.png mark back purple\n", "purple"},      {". bar.png bar plain blue\n", "colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    std::istringstream list(std::string("# first\n") + c.line);
    EXPECT_FALSE(pictures::readList(list, error));
    EXPECT_NE(error.find(c.told), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// How far a channel may differ: a JPEG's decoder rounds its own way, and a GIF's colour is one of
// a few levels, so an edge rounded by a step may take the next level.
int tolerance(const fs::path& file) {
  if (file.extension() == ".jpg") return 8;
  if (file.extension() == ".gif") return 255 / 5;
  return 2;
}

TEST(ShippedPicturesDrawn, EveryListedPictureIsCommittedAsTheGeneratorDrawsIt) {
  const fs::path resources = campus::test::shippedResources();
  std::string error;
  const auto pictures = shippedList(resources, error);
  ASSERT_TRUE(pictures) << error;
  ASSERT_FALSE(pictures->empty());
  std::vector<std::string> stale;
  for (const auto& picture : *pictures)
    for (const auto& file : picture.files)
      if (!samePicture(readFile(resources / file.path), pictures::drawFile(picture, file),
                       tolerance(file.path)))
        stale.push_back(file.path.string());
  std::ostringstream names;
  for (const auto& name : stale)
    names << "\n  " << name;
  EXPECT_TRUE(stale.empty()) << stale.size()
                             << " shipped pictures differ from what the generator draws (scripts/pictures "
                                "draws them again):"
                             << names.str();
}

// A picture with rounded ends records caps that hold its corners, with a plain middle left to
// stretch; a figure or a plain colour records none (a stretched middle would tear a figure).
TEST(ShippedPicturesDrawn, PicturesWithRoundedEndsRecordTheCapsTheirCornersLieIn) {
  std::string error;
  std::istringstream list(
      "some.bundle box.png panel pale\n"
      "some.bundle pill.png fill tag 60x26\n"
      "some.bundle tiny.png fill gold 4x1\n"
      "some.bundle back.png mark back\n"
      "some.bundle ground.png paint ffffff\n"
      ". commit.png button blue 107x95\n"
      ". commit@2x.png button blue 107x95\n"
      ". chip panel pale\n"
      ". chip mark back\n");
  const auto pictures = pictures::readList(list, error);
  ASSERT_TRUE(pictures) << error;
  const auto files = pictures::slicingFiles(*pictures);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path, fs::path("slicing.txt"));
  EXPECT_EQ(files[1].path, fs::path("some.bundle/slicing.txt"));
  // The line of every scale is the scale-less name's; a name listed twice is drawn by its last line.
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line.front() != '#') out.push_back(line);
    return out;
  };
  EXPECT_EQ(lines(files[0].text), (std::vector<std::string>{"7 7 7 7 commit.png"}));
  EXPECT_EQ(lines(files[1].text),
            (std::vector<std::string>{"7 7 7 7 box.png", "12 13 12 13 pill.png", "0 1 0 1 tiny.png"}));
}

// The slicing files beside the pictures are what the generator writes, and no folder it draws
// into keeps one it would not write.
TEST(ShippedPicturesDrawn, EveryFolderRecordsTheSlicingTheGeneratorWrites) {
  const fs::path resources = campus::test::shippedResources();
  std::string error;
  const auto pictures = shippedList(resources, error);
  ASSERT_TRUE(pictures) << error;
  for (const auto& file : pictures::slicingFiles(*pictures)) {
    SCOPED_TRACE(file.path.string());
    const plat::Data committed = readFile(resources / file.path);
    EXPECT_EQ(fs::exists(resources / file.path), !file.text.empty());
    EXPECT_EQ(std::string(committed.begin(), committed.end()), file.text)
        << "scripts/pictures writes it again";
  }
}

// A sticker group's stickers are as many pictures as it has stickers: each file its own face.
// A muted chat's mark says notifications are off: a bell struck through, ink on the stroke's ends
// at the picture's top right and bottom left, where neither a bell nor a page reaches.
TEST(ShippedPicturesDrawn, TheDoNotDisturbMarkIsABellStruckThrough) {
  const fs::path resources = campus::test::shippedResources();
  std::string error;
  const auto pictures = shippedList(resources, error);
  ASSERT_TRUE(pictures) << error;
  const auto mark = std::find_if(pictures->begin(), pictures->end(), [](const auto& p) {
    return p.name == "chat_list_icon_not.png" &&
           p.files.front().path.parent_path() == "zad.av.uvariz.ed_skin.bundle";
  });
  ASSERT_NE(mark, pictures->end());
  EXPECT_EQ(mark->drawing.subject, "bell-off");
  const auto image =
      plat::Image::decode(readFile(resources / "zad.av.uvariz.ed_skin.bundle/chat_list_icon_not@2x.png"));
  ASSERT_FALSE(image.isEmpty());
  const int w = image.pixelWidth(), h = image.pixelHeight();
  const auto inked = [&](double fx, double fy) {
    return image.pixelAt(static_cast<int>(w * fx), static_cast<int>(h * fy))[3] > 100;
  };
  EXPECT_TRUE(inked(0.82, 0.17) && inked(0.18, 0.83)) << "no stroke across the bell";
}

TEST(ShippedPicturesDrawn, EachStickerOfAGroupIsAPictureOfItsOwn) {
  const fs::path bundle = fs::path(campus::test::shippedResources()) / "QYVSmileyBundle.bundle";
  for (const auto& [group, ext] : {std::pair{"cat", ".gif"}, std::pair{"cos", ".png"}}) {
    SCOPED_TRACE(group);
    const std::string catalogue = support::fileText(bundle / ("QYV_" + std::string(group) + "_smiley.xml"));
    std::vector<plat::Data> seen;
    const std::regex file("filename=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), file);
         it != std::sregex_iterator(); ++it) {
      const auto name = (*it)[1].str() + ext;
      const plat::Data bytes = readFile(bundle / name);
      ASSERT_FALSE(bytes.empty()) << name;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), bytes), 0)
          << name << " is the picture of another sticker";
      seen.push_back(bytes);
    }
    EXPECT_GE(seen.size(), 8u);
  }
}

}  // namespace
