#include "tour/PictureLedger.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempSandbox.h"

namespace {

void overwrite(const std::filesystem::path& file, const plat::Data& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(PictureLedger, APictureIsItsOwnStopsAndNoOtherRunOrStopWritesOverIt) {
  TempSandbox sandbox;
  PictureLedger ledger;
  const std::filesystem::path file = sandbox.path("tour/000.png");
  const plat::Data chats{1, 2, 3, 4}, search{5, 6, 7};
  ASSERT_FALSE(ledger.write(file, "ScreenTour.All", "Chats tab", chats));
  EXPECT_FALSE(ledger.notOwn(file, "ScreenTour.All", "Chats tab"));

  // Another run, or another stop of the same run, is refused and leaves the picture as it was.
  const auto byRules = ledger.write(file, "TourRulesOnScreens.Each", "Add a friend", search);
  ASSERT_TRUE(byRules);
  EXPECT_NE(byRules->find("\"Chats tab\""), std::string::npos) << *byRules;
  EXPECT_TRUE(ledger.write(file, "ScreenTour.All", "Chats: the + menu", search));
  EXPECT_FALSE(ledger.notOwn(file, "ScreenTour.All", "Chats tab"));
  // The stop itself takes its picture again.
  EXPECT_FALSE(ledger.write(file, "ScreenTour.All", "Chats tab", chats));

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
  overwrite(file, {1, 2, 3, 5});
  EXPECT_TRUE(ledger.notOwn(file, "ScreenTour.All", "Chats tab"));
}
