#include "tour/PictureLedger.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempSandbox.h"

namespace {

void overwrite(const std::filesystem::path& file, const plat::Data& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A frame of one colour, as a stop's picture.
plat::Image frameOf(std::uint8_t grey) {
  return plat::Image::fromPixels(2, 2, plat::Data(2 * 2 * 4, grey));
}

}  // namespace

TEST(PictureLedger, APictureIsItsOwnStopsAndNoOtherRunOrStopWritesOverIt) {
  TempSandbox sandbox;
  PictureLedger ledger;
  const std::filesystem::path file = sandbox.path("tour/000.png");
  const plat::Image chatsFrame = frameOf(10), searchFrame = frameOf(200);
  const plat::Data chats = chatsFrame.encodePNG(), search = searchFrame.encodePNG();
  ASSERT_FALSE(ledger.write(file, "ScreenTour.All", "Chats tab", chats, chatsFrame));
  EXPECT_FALSE(ledger.notOwn(file, "ScreenTour.All", "Chats tab"));

  // Another run, or another stop of the same run, is refused and leaves the picture as it was.
  const auto byRules = ledger.write(file, "TourRulesOnScreens.Each", "Add a friend", search, searchFrame);
  ASSERT_TRUE(byRules);
  EXPECT_NE(byRules->find("\"Chats tab\""), std::string::npos) << *byRules;
  EXPECT_TRUE(ledger.write(file, "ScreenTour.All", "Chats: the + menu", search, searchFrame));
  EXPECT_FALSE(ledger.notOwn(file, "ScreenTour.All", "Chats tab"));
  // The stop itself takes its picture again.
  EXPECT_FALSE(ledger.write(file, "ScreenTour.All", "Chats tab", chats, chatsFrame));

  // Nor is the picture another's stop's, nor one no stop wrote.
  EXPECT_TRUE(ledger.notOwn(file, "ScreenTour.All", "Chats: the + menu"));
  EXPECT_TRUE(ledger.notOwn(sandbox.path("tour/001.png"), "ScreenTour.All", "Chats: the + menu"));

  // Written over by whatever since: the sheet refuses it, then and once every run is done.
  ledger.shownOnSheet(file);
  EXPECT_TRUE(ledger.sheetPicturesNotOwn().empty());
  overwrite(file, search);
  const auto since = ledger.notOwn(file, "ScreenTour.All", "Chats tab");
  ASSERT_TRUE(since);
  EXPECT_NE(since->find("written over"), std::string::npos) << *since;
  EXPECT_EQ(ledger.sheetPicturesNotOwn().size(), 1u);
  // The same length, other bytes.
  plat::Data changed = chats;
  changed.back() ^= 1;
  overwrite(file, changed);
  EXPECT_TRUE(ledger.notOwn(file, "ScreenTour.All", "Chats tab"));
}

// A stop's picture shows the frame the stop judged, not another it happened to draw (the screen
// before it, still on show when it was taken): such a picture is refused as it is written.
TEST(PictureLedger, APictureThatIsNotTheFrameItsStopJudgedIsRefused) {
  TempSandbox sandbox;
  PictureLedger ledger;
  const std::filesystem::path file = sandbox.path("tour/000.png");
  const plat::Image groupChat = frameOf(10), settings = frameOf(200);
  const auto refused =
      ledger.write(file, "ScreenTour.All", "Group chat settings", groupChat.encodePNG(), settings);
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("would not show the frame the stop \"Group chat settings\" judged"),
            std::string::npos)
      << *refused;
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(ledger.write(file, "ScreenTour.All", "Group chat settings", settings.encodePNG(), settings));
  EXPECT_FALSE(ledger.notOwn(file, "ScreenTour.All", "Group chat settings"));
  // The frame its inspector judged holds over the one its writer hands over as judged.
  ledger.judged("ScreenTour.All", "Group chat settings", settings);
  const auto handed =
      ledger.write(file, "ScreenTour.All", "Group chat settings", groupChat.encodePNG(), groupChat);
  ASSERT_TRUE(handed);
  EXPECT_NE(handed->find("would not show the frame the stop \"Group chat settings\" judged"),
            std::string::npos)
      << *handed;
  EXPECT_FALSE(ledger.write(file, "ScreenTour.All", "Group chat settings", settings.encodePNG(), settings));
}
