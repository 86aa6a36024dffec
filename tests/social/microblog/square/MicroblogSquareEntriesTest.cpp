// The square's entries (models, stored forms, message addresses, buttons) and its pinned hot
// items (row views and their cell).
#include <gtest/gtest.h>

#include "MicroblogSquareFixture.h"
#include "container/KQPWendel.h"
#include "platform/ui/Layer.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/square/MicroblogFourInOneItemView.h"
#include "social/microblog/square/MicroblogHotTopCell.h"
#include "social/microblog/square/MicroblogSquareCategoryInfo.h"

namespace {

using plat::Value;

// Type, version and jump status are all non-zero, so a field lost on conversion or storage differs
// from the default and shows up in a comparison.
MeMypageItemInfo meEntry(const std::string& id, const std::string& address,
                         const std::string& addition = "") {
  MeMypageItemInfo item;
  item.uuid = id;
  item.itemName = "entry " + id;
  item.adressString = address;
  item.iconPath = "icon-" + id;
  item.addition = addition;
  item.type = 2;
  item.version = 4;
  item.jumpStatu = 1;
  item.remarkString = "remark " + id;
  return item;
}

class MicroblogEntriesTest : public MicroblogSquareTest {
 protected:
  // The stand-in component answers `event` with {"max_data": maxData}; the test counts the calls.
  void answerMaxData(const std::string& event, const char* method, const plat::Value& maxData) {
    container->registerEvent(event, "t.favorites", method, true);
    std::lock_guard lock(componentRecord().mutex);
    // A null maxData makes the whole answer null rather than a dictionary holding a null.
    const plat::Value answer = maxData.isNull() ? Value() : Value::dictionary({{"max_data", maxData}});
    // The record has one answer per method, so two events routed to the same method would share
    // it. Other method names are registered but get no answer here.
    if (std::string(method) == "save") componentRecord().saveAnswer = answer;
    if (std::string(method) == "batch") componentRecord().batchAnswer = answer;
  }
};

TEST_F(MicroblogEntriesTest, OwnComponentAndAddresslessEntriesAreDropped) {
  MeCategoryInfo category;
  category.meCategoryName = "Square";
  // Entry 1 names the microblog component itself and entry 2 has no address. The other two stay,
  // in their original order.
  category.items = {meEntry("1", "cmp://rar.od.irodov.weibo/weiboPublic"), meEntry("2", ""),
                    meEntry("3", "cmp://rar.od.irodov.forum/forumHome"), meEntry("4", "https://web.test/a")};
  const MicroblogSquareCategoryInfo info(category);
  EXPECT_EQ(info.squareCategoryName, "Square");
  // The array is optional, and no array is a different state from an empty one, so its presence is
  // asserted before it is read.
  ASSERT_TRUE(info.squareItemArray);
  std::vector<std::string> ids;
  for (const auto& item : *info.squareItemArray)
    ids.push_back(item.uuid);
  EXPECT_EQ(ids, (std::vector<std::string>{"3", "4"}));

  // Stored and read back: the category keeps its entries; an empty form gives none.
  const auto back = MicroblogSquareCategoryInfo::squareCategoryInfoWithDic(
      MicroblogSquareCategoryInfo::dictionaryWithCategoryInfo(info));
  ASSERT_TRUE(back.squareItemArray);
  ASSERT_EQ(back.squareItemArray->size(), 2u);
  EXPECT_EQ((*back.squareItemArray)[1].squareAdressString, "https://web.test/a");
  // A null form gives no array at all, while an empty dictionary gives an array without entries.
  // Callers can tell the two apart.
  EXPECT_FALSE(MicroblogSquareCategoryInfo::squareCategoryInfoWithDic(Value()).squareItemArray);
  EXPECT_TRUE(
      MicroblogSquareCategoryInfo::squareCategoryInfoWithDic(Value::dictionary()).squareItemArray->empty());
}

TEST_F(MicroblogEntriesTest, OnlyTheNumberZeroLiftsLogin) {
  // Login is the default: a missing key, unreadable text or an array instead of a dictionary all
  // require it. The string "0" does too, since it is not a number, while JSON false counts as
  // zero.
  const std::vector<std::pair<std::string, bool>> cases = {{R"({"need_login": 0})", false},
                                                           {R"({"need_login": 1})", true},
                                                           {R"({"need_login": "0"})", true},
                                                           {R"({"need_login": "no"})", true},
                                                           {R"({})", true},
                                                           {"", true},
                                                           {"not json", true},
                                                           {R"([0])", true},
                                                           {R"({"need_login": false})", false}};
  for (const auto& [addition, expected] : cases)
    EXPECT_EQ(MicroblogSquareCategoryItemInfo::isNeedLoginWith(addition), expected) << addition;
}

TEST_F(MicroblogEntriesTest, AMessageAddressMustBeHttpOrHttps) {
  // The scheme is compared without regard to case, and the address is returned as it was written.
  // It must match as a whole: httpx begins with http and is still refused. A number instead of a
  // string gives nothing.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {R"({"msg_url": "HTTPS://msg.test/n"})", "HTTPS://msg.test/n"},
      {R"({"msg_url": "http://msg.test/n"})", "http://msg.test/n"},
      {R"({"msg_url": "httpx://msg.test/n"})", std::nullopt},
      {R"({"msg_url": "ftp://msg.test/n"})", std::nullopt},
      {R"({"msg_url": "/relative"})", std::nullopt},
      {R"({"msg_url": 5})", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [addition, expected] : cases)
    EXPECT_EQ(MicroblogSquareCategoryItemInfo::getRequestUrlString(addition), expected) << addition;
}

TEST_F(MicroblogEntriesTest, PlaceholdersAreFilledByTheirAllowedEventsInOrder) {
  // The value holds & and = on purpose. Put in unescaped, it would end parameter a early and add a
  // parameter x; escaped, it becomes 9%26x%3D1.
  answerMaxData("microblog_get_max_data", "batch", Value("9&x=1"));
  answerMaxData("forum_get_max_data", "save", Value());  // answered, but without "max_data"
  // This event has a registered component, so its empty result below comes from the refusal of its
  // name and not from a missing listener.
  container->registerEvent("account_logout", "t.favorites", "analytics", true);

  const auto url = MicroblogSquareCategoryItemInfo::getRequestUrlString(
      R"({"msg_url": "https://msg.test/n?a=${microblog_get_max_data}&b=${forum_get_max_data}&c=${microblog_get_max_data}&d=${account_logout}&e=${nobody_get_max_data}"})");
  // Blank placeholders do not spoil the address: it is still returned, with empty parameters.
  ASSERT_TRUE(url);
  // The value is one query value; the repeated placeholder is filled everywhere at its first
  // match; an unanswered or refused one becomes empty.
  EXPECT_EQ(*url, "https://msg.test/n?a=9%26x%3D1&b=&c=9%26x%3D1&d=&e=");
  // One event per match of an allowed name, in order; the refused name raised nothing.
  std::vector<std::string> heard;
  {
    std::lock_guard lock(componentRecord().mutex);
    for (const auto& event : componentRecord().events)
      heard.push_back(event.first);
  }
  // The third match raises "batch" again, although its text was already filled at the first match.
  // The refused event would have shown up as "analytics".
  EXPECT_EQ(heard, (std::vector<std::string>{"batch", "save", "batch"}));
}

TEST_F(MicroblogEntriesTest, StoredEntriesRoundTripExceptTheJumpStatus) {
  // The answer must be in place before the entry is built, because the constructor already
  // resolves the message address.
  answerMaxData("microblog_get_max_data", "batch", Value("77"));
  MicroblogSquareCategoryItemInfo entry(
      meEntry("5", "cmp://rar.od.irodov.news/home",
              R"({"need_login": 0, "msg_url": "https://msg.test/?m=${microblog_get_max_data}"})"));
  // These fields do not come from the source item, so they are set by hand to give the round trip
  // something to lose.
  entry.hasTip = 1;
  entry.count = 4;
  // The largest unsigned 64-bit value: a signed integer or a double on the way through storage
  // would change it.
  entry.msgUserID = 18446744073709551615ull;
  entry.msgUserName = "Li";
  entry.lastMsgString = "last";
  EXPECT_FALSE(entry.isNeedLogin);
  EXPECT_EQ(entry.requestUrlString, "https://msg.test/?m=77");
  EXPECT_EQ(entry.jumpStatu, 1);

  // Through a property list, as the store keeps it.
  const auto stored = Value::fromPropertyList(
      MicroblogSquareCategoryItemInfo::dictionaryWithItemInfo(entry).toPropertyList());
  const auto back = MicroblogSquareCategoryItemInfo::itemInfoWithDic(stored);
  MicroblogSquareCategoryItemInfo expected = entry;
  // The entry has status 1 and the stored form leaves it out, so the value read back is the
  // default 0. All other fields must be equal.
  expected.jumpStatu = 0;
  EXPECT_EQ(back, expected);
  // A null form gives a default entry, not a failure.
  EXPECT_EQ(MicroblogSquareCategoryItemInfo::itemInfoWithDic(Value()), MicroblogSquareCategoryItemInfo());

  // A page keeps its categories through the stored form; a page without categories has none.
  MeCategoryItemList page;
  page.pageName = "squarepage";
  page.categoryArray.push_back(MeCategoryInfo{"c", {meEntry("6", "https://web.test/6")}});
  const auto list = MicroblogSquareCategoryInfo::listWithMeCategoryItemList(page);
  const auto read =
      MicroblogSquareCategoryList::categoryListWithDic(MicroblogSquareCategoryList::dictionaryWith(list));
  // Reading the stored form gives an optional, so a rejected form stops the test here instead of
  // being dereferenced below.
  ASSERT_TRUE(read);
  const auto categories = MicroblogSquareCategoryInfo::categoriesOf(*read);
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ((*categories[0].squareItemArray)[0].uuid, "6");
  EXPECT_TRUE(MicroblogSquareCategoryInfo::categoriesOf(
                  MicroblogSquareCategoryInfo::listWithMeCategoryItemList(MeCategoryItemList{}))
                  .empty());
}

TEST_F(MicroblogEntriesTest, TheTipShowsForNewsAndTheIconFallsBackByHost) {
  struct Case {
    std::int64_t hasTip, count;
    bool tip;
  };
  auto button = std::make_shared<MicroblogFourInOneItemView>(plat::Rect{0, 0, 125, 100});
  window->addSubview(button);
  // The tip needs a positive count or a hasTip of exactly 1; a hasTip of 2 alone is not enough.
  // One button is reused and the expected result alternates, so a draw that failed to clear the
  // previous tip would be caught.
  for (const Case c : {Case{0, 3, true}, Case{2, 0, false}, Case{1, 0, true}, Case{0, 0, false}}) {
    MicroblogSquareCategoryItemInfo entry;
    entry.hasTip = c.hasTip;
    entry.count = c.count;
    button->refreshItemView(entry);
    EXPECT_EQ(!button->tipImageView()->image().name().empty(), c.tip) << c.hasTip << "/" << c.count;
  }

  // The icon depends on the host part of the address; the path after it plays no role.
  EXPECT_EQ(MicroblogFourInOneItemView::fallbackIconName("cmp://rar.od.irodov.news/x"),
            "social_system_icon_news");
  EXPECT_EQ(MicroblogFourInOneItemView::fallbackIconName("cmp://rar.od.irodov.activity/x"),
            "social_system_icon_action");
  EXPECT_EQ(MicroblogFourInOneItemView::fallbackIconName(""), "microblog_image_default");
  for (const auto& [address, icon] : std::vector<std::pair<std::string, std::string>>{
           {"cmp://rar.od.irodov.forum/forumHotSectionList?page=2", "social_system_icon_bbs"},
           {"http://web.test/page", "microblog_image_default"}}) {
    auto entry = MicroblogSquareCategoryItemInfo(meEntry("9", address));
    entry.squareIconPath = "missing-" + icon;  // the loopback content service has no such file
    button->drawFourInOneItemViewWithItemInfo(entry);
    EXPECT_EQ(button->itemNameLabel()->text(), "entry 9");
    // The fallback appears only once the load of the missing picture has failed, so the main loop
    // must run until then.
    EXPECT_TRUE(support::runMainUntil([&] { return button->itemImageView()->image().name() == icon; }))
        << address << " shows " << button->itemImageView()->image().name();
    EXPECT_EQ(button->pageItemInfo()->uuid, "9");
  }
  // A built-in entry names the icon the app ships for its place: shown at once, nothing asked.
  auto builtIn =
      MicroblogSquareCategoryItemInfo(meEntry("1", "cmp://rar.od.irodov.forum/forumHotSectionList?page=2"));
  // Replaces the path that came from the source item with the name of a shipped image.
  builtIn.squareIconPath = "social_system_icon_bbs";
  button->drawFourInOneItemViewWithItemInfo(builtIn);
  EXPECT_EQ(button->itemImageView()->image().name(), "social_system_icon_bbs");
  // The view's image address does not mention the name, which shows that it was not turned into a
  // download.
  EXPECT_EQ(plat::imageURL(*button->itemImageView()).find("social_system_icon_bbs"), std::string::npos);
}

TEST_F(MicroblogEntriesTest, TheIconGrowsWithTheFontStep) {
  // The font step must be set before the view is built, since the frames are read straight after
  // construction.
  setFONT_LEVEL_INDEX(1);
  const MicroblogFourInOneItemView button(plat::Rect{0, 0, 125, 100});
  // The icon is centred across the button: (125 - 51) / 2 = 37. The corner radius is half of 51,
  // cut to the whole number 25.
  EXPECT_EQ(button.itemImageView()->frame(), (plat::Rect{37, 12, 51, 51}));
  EXPECT_EQ(button.itemImageView()->layer().cornerRadius(), 25);
  EXPECT_EQ(button.tipImageView()->frame(), (plat::Rect{74, 12, 20, 20}));
  // The font step is shared state, so it is set back for later tests.
  setFONT_LEVEL_INDEX(0);
}

MicroblogHotInfo hot(const std::string& id, std::int64_t topType, const std::string& title,
                     const std::string& content) {
  MicroblogHotInfo info;
  info.top_id = id;
  info.top_type = topType;
  info.title = title;
  info.content = content;
  info.glance_num = 12;
  return info;
}

struct RecordingHotDelegate : MicroblogHotTopCellDelegate {
  void clickListWithHotInfo(const MicroblogHotInfo& info) override { taps.push_back(info.top_id); }
  std::vector<std::string> taps;
};

TEST_F(MicroblogEntriesTest, ThePinnedCellStacksItsRowsAndRebuildsThemOnEveryDraw) {
  // The gap of 10 above the rows counts even when there are none.
  EXPECT_EQ(MicroblogHotTopCell::calculateTopCellHeightWithArray({}), 10);
  const std::vector<MicroblogHotInfo> first = {hot("a", 1, "Hot of the day", "text"),
                                               hot("b", 0, "", "a much longer content line")};
  // The row heights come from the row view itself, so this test checks the stacking and not the
  // measuring of text.
  const double ha = MicroblogHotTopView::calculateViewHeightWithHotInfo(first[0]);
  const double hb = MicroblogHotTopView::calculateViewHeightWithHotInfo(first[1]);
  EXPECT_EQ(MicroblogHotTopCell::calculateTopCellHeightWithArray(first), 10 + ha + hb);

  const auto cell = std::make_shared<MicroblogHotTopCell>();
  const auto delegate = std::make_shared<RecordingHotDelegate>();
  cell->setTopCellDelegate(delegate);
  // The cell gets its calculated height, a window and a layout pass before the draw, so the rows
  // are placed in a cell of its final size and can be tapped.
  cell->setFrame({0, 0, 375, MicroblogHotTopCell::calculateTopCellHeightWithArray(first)});
  window->addSubview(cell);
  cell->layoutIfNeeded();
  cell->drawMicroblogHotTopCellWithArray(first);
  ASSERT_EQ(cell->topviewArray().size(), 2u);
  EXPECT_EQ(cell->bgView()->frame().origin.y, 10);
  // Rows are placed relative to bgView, which already starts below the gap. The second row
  // therefore begins at ha and not at 10 + ha.
  EXPECT_EQ(cell->topviewArray()[1]->frame().origin.y, ha);
  EXPECT_FALSE(cell->topviewArray()[0]->lineImageView()->isHidden());
  // The line separates a row from the next one, so the last row hides it.
  EXPECT_TRUE(cell->topviewArray()[1]->lineImageView()->isHidden());

  ASSERT_TRUE(ui.tap(cell->topviewArray()[1]));
  EXPECT_EQ(delegate->taps, (std::vector<std::string>{"b"}));

  // Drawing again with fewer items must drop the old rows from the array and from the view tree. A
  // leftover row would raise one of the counts below.
  cell->drawMicroblogHotTopCellWithArray({hot("c", 0, "", "only")});
  ASSERT_EQ(cell->topviewArray().size(), 1u);
  EXPECT_EQ(cell->bgView()->subviews().size(), 1u);
  EXPECT_EQ(cell->bgImageView()->subviews().size(), 1u);
  EXPECT_EQ(cell->topviewArray()[0]->hotInfo()->top_id, "c");
  // A single row is also the last one, so it has no line.
  EXPECT_TRUE(cell->topviewArray()[0]->lineImageView()->isHidden());
}

}  // namespace
