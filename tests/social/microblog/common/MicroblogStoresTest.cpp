/*
 * Checks the stores that keep the circle list, the menu list and the square list in property list
 * files under the signed-in user's folder. The stores are called through static functions, so what
 * lasts between calls is the files, the component settings and the menu filter's allowed list.
 * signIn chooses whose file a call uses, and setNow drives the circle list's expiry. Most tests
 * write through a store, change the user, the time or the settings, and read back.
 */
#include <fstream>

#include "platform/files/AtomicFile.h"
#include "platform/files/KeyedArchive.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/MicroblogMenuListStoreManager.h"
#include "social/microblog/common/MicroblogSquareStorageManager.h"

namespace {

using plat::Value;
using Circles = MicroblogCircleListStoreManager;
using Menus = MicroblogMenuListStoreManager;

// One circle whose uuid comes from its name, so circles("math") is found under "uuid-math". The
// pass time stays unset because the store stamps it when it writes.
MicroblogServiceInfoList circles(const std::string& name) {
  MicroblogServiceInfoList list;
  list.count = 1;
  MicroblogServiceInfo circle;
  circle.serviceId = 11;
  circle.serviceName = name;
  circle.serviceType = "2";
  circle.serviceUUid = "uuid-" + name;
  list.items.push_back(circle);
  return list;
}

MeMypageItemInfo menuItem(const std::string& name, const std::string& address) {
  MeMypageItemInfo item;
  item.itemName = name;
  item.adressString = address;
  item.uuid = "id-" + name;
  return item;
}

// Keeps the order of the items, so comparing the result checks the menu's order as well as its
// content.
std::vector<std::string> addresses(const std::vector<MeMypageItemInfo>& items) {
  std::vector<std::string> out;
  for (const auto& item : items)
    out.push_back(item.adressString);
  return out;
}

using MicroblogStoresTest = MicroblogCommonTest;

TEST_F(MicroblogStoresTest, ACircleListIsServedUntilAnHourBeforeItPassesAndPerUser) {
  signIn(10);
  setNow(2026, 4, 1, 10, 0);
  EXPECT_FALSE(Circles::readCirCleListCode());
  // Writing stamps the list to pass one day later: from 10:00 on 1 April to "2026-04-02 10:00:00".
  Circles::writeCicleListCodeWithCircleList(circles("math"));
  EXPECT_EQ(Circles::getCircleFilePath(), userFolder(10) + "/plist/microblogUserCircleList.plist");

  // Ninety minutes are left, more than the hour the store wants, so the list is still served.
  setNow(2026, 4, 2, 8, 30);
  const auto read = Circles::readCirCleListCode();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 1);
  ASSERT_EQ(read->items.size(), 1u);
  EXPECT_EQ(read->items[0].serviceName, "math");
  EXPECT_EQ(read->items[0].serviceId, 11u);
  EXPECT_EQ(read->passTime, "2026-04-02 10:00:00");
  EXPECT_EQ(Circles::getCircleNameWithCircleId("uuid-math"), "math");
  EXPECT_FALSE(Circles::getCircleNameWithCircleId("uuid-other"));

  // Another user has none of the first user's circles.
  signIn(20);
  // The file is chosen by the signed-in user at the time of the call, so switching users is enough
  // to hide the list.
  EXPECT_FALSE(Circles::readCirCleListCode());
  EXPECT_FALSE(Circles::getCircleNameWithCircleId("uuid-math"));

  signIn(10);
  // Thirty minutes are left: the list has not passed yet, but it is already refused.
  setNow(2026, 4, 2, 9, 30);
  EXPECT_FALSE(Circles::readCirCleListCode()) << "less than an hour left";

  // An empty id is answered without reading: even a file that cannot be read does not matter.
  std::filesystem::remove(Circles::getCircleFilePath());
  // A directory takes the file's place, so an attempt to read a list there could not succeed. The
  // file is removed first because a directory cannot be made over it.
  std::filesystem::create_directories(Circles::getCircleFilePath());
  EXPECT_FALSE(Circles::getCircleNameWithCircleId(""));
  EXPECT_EQ(Circles::getLastTimeLineFilePath(), userFolder(10) + "/plist/squareTitle.plist");
}

TEST_F(MicroblogStoresTest, TwoUsersKeepTheirListsInOneFileEach) {
  setNow(2026, 4, 1, 10, 0);
  signIn(1);
  Circles::writeCicleListCodeWithCircleList(circles("one"));
  signIn(2);
  Circles::writeCicleListCodeWithCircleList(circles("two"));
  // Both lists are written before either is read; with a shared file the second write would have
  // replaced the first user's circles.
  EXPECT_EQ(Circles::readCirCleListCode()->items[0].serviceName, "two");
  signIn(1);
  EXPECT_EQ(Circles::readCirCleListCode()->items[0].serviceName, "one");
}

TEST_F(MicroblogStoresTest, TheEarlierLayoutFileIsReadOnceAndAlwaysDeleted) {
  signIn(10);
  setNow(2026, 4, 1, 10, 0);
  MicroblogServiceInfoList legacy = circles("old");
  // Stamped by hand, since this archive is made without the store's write. The time lies a day
  // ahead, so expiry does not decide the outcome.
  legacy.passTime = "2026-04-02 10:00:00";
  const std::string path = documents() + "/com.jw.socail.weibo.circleList";
  // The earlier layout holds a dictionary keyed by the uid as a string, with one user's archived
  // list under each key.
  ASSERT_TRUE(plat::KeyedArchiver::archiveRootObject(Value::dictionary({{"10", legacy.archive()}}), path));
  // Both files now exist. The first read takes the earlier one and deletes it; the second finds
  // only the current file and gives "current".
  Circles::writeCicleListCodeWithCircleList(circles("current"));

  const auto first = Circles::readCirCleListCode();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->items[0].serviceName, "old");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Circles::readCirCleListCode()->items[0].serviceName, "current");

  // A damaged file reads as nothing and is deleted too.
  std::ofstream(path) << "<plist><dict><key>10</key>";
  // The current list is still on disk, yet this read answers nothing: while an earlier file is
  // there it decides the answer, even when it cannot be read.
  EXPECT_FALSE(Circles::readCirCleListCode());
  EXPECT_FALSE(std::filesystem::exists(path));
  // So is one far larger than any list this app writes.
  std::ofstream(path) << std::string(Circles::kMaxArchiveBytes + 1, ' ');
  EXPECT_FALSE(Circles::readCirCleListCode());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(MicroblogStoresTest, TheDefaultMenuFollowsTheSettings) {
  MicroBlogComponentSettings::setPublicMicroblogTitle("");
  EXPECT_EQ(Menus::publicMicroblogMenu().itemName, "广场");
  EXPECT_EQ(Menus::publicMicroblogMenu().adressString, Menus::kPublicAddress);
  MicroBlogComponentSettings::setPublicMicroblogTitle("Square");
  const auto all = Menus::defaultMenuList();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].itemName, "Square");
  EXPECT_EQ(all[1].itemName, "关注");
  EXPECT_EQ(all[2].itemName, "热门");
  EXPECT_EQ(addresses(all), (std::vector<std::string>{Menus::kPublicAddress, Menus::kMyFollowAddress,
                                                      Menus::kHotPageAddress}));

  MicroBlogComponentSettings::setHotWeiboHide(true);
  // Hiding the hot page removes the third entry and naming an organisation adds the one for
  // switching, so the list is again three long with a different last item.
  MicroBlogComponentSettings::setCurrentVirtualOrgName("Org B");
  EXPECT_EQ(addresses(Menus::defaultMenuList()),
            (std::vector<std::string>{Menus::kPublicAddress, Menus::kMyFollowAddress,
                                      Menus::kVirtualOrgSelectAddress}));
  EXPECT_EQ(Menus::defaultMenuList()[2].itemName, "切换组织");
}

TEST_F(MicroblogStoresTest, TheFilterKeepsOnlyAllowedAddressesAndIsRemadeAfterCleaning) {
  // The names play no part in the filter; the address alone decides. The order differs from the
  // default menu's, which shows that the server's order is kept.
  const std::vector<MeMypageItemInfo> server{
      menuItem("hot", Menus::kHotPageAddress),          menuItem("pick", Menus::kHandpickAddress),
      menuItem("evil", "event://uc_on_logout"),         menuItem("web", "https://elsewhere.example.com/"),
      menuItem("org", Menus::kVirtualOrgSelectAddress), menuItem("square", Menus::kPublicAddress)};
  EXPECT_EQ(
      addresses(Menus::filterMenuList(server)),
      (std::vector<std::string>{Menus::kHotPageAddress, Menus::kHandpickAddress, Menus::kPublicAddress}));

  // The allowed list keeps the settings it was made with until it is cleaned.
  MicroBlogComponentSettings::setHotWeiboHide(true);
  MicroBlogComponentSettings::setCurrentVirtualOrgName("Org B");
  // Still three items, because the filter uses the allowed list built by the first call: hot stays
  // in and the organisation stays out despite the new settings.
  EXPECT_EQ(Menus::filterMenuList(server).size(), 3u);
  // Needed after a change of settings: it drops the allowed list, and the next filter call builds
  // it again from the current values.
  Menus::cleanMicroblogMenuUriArray();
  EXPECT_EQ(addresses(Menus::filterMenuList(server)),
            (std::vector<std::string>{Menus::kHandpickAddress, Menus::kVirtualOrgSelectAddress,
                                      Menus::kPublicAddress}));

  // True although the hot page is hidden at this point, so the answer depends on the address and
  // not on the filter's settings.
  EXPECT_TRUE(Menus::goPageEnableForMenu(Menus::kHotPageAddress));
  EXPECT_TRUE(Menus::goPageEnableForMenu(Menus::kVirtualOrgSelectAddress));
  EXPECT_FALSE(Menus::goPageEnableForMenu(Menus::kPublicAddress));
  EXPECT_FALSE(Menus::goPageEnableForMenu(Menus::kMyFollowAddress));
}

TEST_F(MicroblogStoresTest, MenuAndSquareListsRoundTripPerUser) {
  signIn(1);
  EXPECT_FALSE(Menus::menuList());
  // Saving no list leaves the disk alone, so a later read still finds nothing and not an empty
  // menu.
  Menus::saveMenuList(std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Menus::menuListFilePath()));
  const std::vector<MeMypageItemInfo> items{menuItem("square", Menus::kPublicAddress),
                                            menuItem("follow", Menus::kMyFollowAddress)};
  Menus::saveMenuList(items);
  EXPECT_EQ(Menus::menuList(), items);
  EXPECT_EQ(Menus::menuListFilePath(), userFolder(1) + "/plist/microblogMenuList.plist");

  EXPECT_FALSE(MicroblogSquareStorageManager::getMicroblogSquareList());
  MicroblogSquareCategoryList square;
  square.pageName = "square";
  square.pageTitle = "广场";
  square.updateAt = "2026-04-01";
  // Nested arrays and dictionaries, with a number among the strings, must come back equal, so the
  // archive has to keep structure and value types.
  square.categoryArray = Value::array(
      {Value::dictionary({{"category_name", "apps"},
                          {"items", Value::array({Value::dictionary({{"id", "e1"}, {"type", 1}})})}})});
  MicroblogSquareStorageManager::saveMicroblogSquareList(square);
  EXPECT_EQ(MicroblogSquareStorageManager::getMicroblogSquareList(), square);
  EXPECT_EQ(MicroblogSquareStorageManager::getCacheFilePath(),
            userFolder(1) + "/plist/microblog_square.plist");

  signIn(2);
  EXPECT_FALSE(Menus::menuList());
  EXPECT_FALSE(MicroblogSquareStorageManager::getMicroblogSquareList());
  square.pageName = "second";
  MicroblogSquareStorageManager::saveMicroblogSquareList(square);
  signIn(1);
  // The second user's save went to another file, so the first user's list still has its own page
  // name.
  EXPECT_EQ(MicroblogSquareStorageManager::getMicroblogSquareList()->pageName, "square");
  EXPECT_EQ(Menus::menuList(), items);
}

}  // namespace
