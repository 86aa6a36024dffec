/*
 * Lays out two address-book cells without a page around them and compares their texts and frames
 * with sums worked out from a row width of 375.
 */
#include "AddressBookTestSupport.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/addressbook/AddrBookRecentCell.h"
#include "im/ui/addressbook/NewFriendCell.h"
#include "platform/ui/Font.h"

namespace {

using AddressBookCellsTest = AddressBookTest;

// The time label keeps its fitted width and ends at 365. The name starts at 65 and stops 10 before
// the time: with a time 50 wide, starting at 315, the name gets 240.
TEST_F(AddressBookCellsTest, ARecentContactRowFitsTheTimeAndGivesTheNameTheRest) {
  cacheUser(2001, "Amy");
  auto cell = AddrBookRecentCell::create("recent");
  cell->setDataModel({AddrBookRecentModel::kPerson, 2001, nullptr, "See you", "10:30"});
  ui->settle();
  const double W = 375;
  const auto time = cell->timeLable()->frame();
  EXPECT_EQ(cell->nameLable()->text(), "Amy");
  EXPECT_EQ(cell->contentLable()->text(), "See you");
  EXPECT_DOUBLE_EQ(time.maxX(), W - 10);
  // The huge width leaves the measurement unconstrained.
  EXPECT_DOUBLE_EQ(time.width(), cell->timeLable()->sizeThatFits({1e6, time.height()}).width);
  EXPECT_DOUBLE_EQ(cell->nameLable()->frame().width(), time.x() - 65 - 10);
  EXPECT_EQ(cell->headImageView()->frame(), (plat::Rect{{15, 10}, {40, 40}}));

  // The same cell is filled again, so nothing of the person may remain.
  IMSGroup group;
  group.groupId = 88;
  group.name = "Class 3";
  cell->setDataModel({AddrBookRecentModel::kGroup, 0, IMSGroupObject::create(group, kMe, nullptr, nullptr),
                      "Homework", "Yesterday"});
  EXPECT_EQ(cell->nameLable()->text(), "Class 3");
  EXPECT_DOUBLE_EQ(cell->timeLable()->frame().maxX(), W - 10);
}

// Accept spans 275 to 315 and refuse 325 to 365. The name runs from 64 to 265, 10 short of accept,
// which makes it 201 wide.
TEST_F(AddressBookCellsTest, ARequestRowPlacesItsButtonsFromTheRightEdge) {
  cacheUser(5001, "Bob");
  auto cell = NewFriendCell::create();
  cell->setFrame({{0, 0}, {375, 60}});
  cell->setFriendModel(
      std::make_shared<NewFriendModel>(IMSFriendRequest{0, "5001", ""}, NewFriendModel::kPending));
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->avatarView()->frame(), (plat::Rect{{14, 10}, {40, 40}}));
  EXPECT_EQ(cell->refuseBtn()->frame(), (plat::Rect{{375 - 50, 20}, {40, 21}}));
  EXPECT_EQ(cell->acceptBtn()->frame(), (plat::Rect{{375 - 100, 20}, {40, 21}}));
  EXPECT_EQ(cell->nameLabel()->frame(), (plat::Rect{{64, 10}, {375 - 100 - 10 - 64, 40}}));
}

}  // namespace
