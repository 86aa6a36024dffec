// The rows of the post detail page as the reader sees them: the origin row, the post's content
// row with its header, tags, text and pictures, the praise strip with its button, and the praise
// list page.

#include <gtest/gtest.h>

#include <chrono>

#include "DetailFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/detail/PostDetailContentCell.h"
#include "social/forum/detail/PostDetailContentCellHandler.h"
#include "social/forum/detail/PostPraiseCell.h"
#include "social/forum/detail/PostPraiseCellHandler.h"
#include "social/forum/detail/PostPraiseListCell.h"
#include "social/forum/detail/PostPraiseListViewController.h"
#include "social/forum/detail/PostTopicFromCell.h"
#include "social/forum/detail/PostTopicFromCellHandler.h"
#include "support/RunMainUntil.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

using namespace std::chrono_literals;

// The app's wiring of the two praise events: records which came, with their parameters.
class PraiseListener : public KQPComponentBase {
 public:
  // The handler names "praised" and "cancelled" in the declarations of wirePraiseEvents stand for
  // these selectors, so a change on one side needs the same change on the other. The base class's
  // table is passed on, which keeps its selectors available.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<PraiseListener>(
        &KQPComponentBase::classSelectors(),
        {{"praised:param:", &PraiseListener::praised}, {"cancelled:param:", &PraiseListener::cancelled}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Both handlers append to events and params together, so params[i] always belongs to events[i].
  plat::Value praised(const plat::Value&, const plat::Value& param) {
    events.push_back("praise");
    params.push_back(param);
    return {};
  }
  plat::Value cancelled(const plat::Value&, const plat::Value& param) {
    events.push_back("cancel");
    params.push_back(param);
    return {};
  }
  std::vector<std::string> events;
  std::vector<plat::Value> params;
};

namespace {

// Builds the post straight from a model, without the server. Passing nullopt for the section name
// or id gives a post that lacks it, which the origin row tests need.
std::shared_ptr<UIForumPostInfo> detailPost(const std::string& images = "", std::uint32_t flag = 0,
                                            std::optional<std::string> sectionName = "Section one",
                                            std::optional<std::string> sectionId = "s1") {
  ForumPostInfo model;
  model.uuid = "p1";
  model.uid = 1002;
  model.article = "hello forum";
  model.flag = flag;
  // An empty string leaves imageList unset, so the post has no picture list at all.
  if (!images.empty()) model.imageList = images;
  ForumSectionSummary summary;
  summary.uuid = sectionId;
  summary.name = sectionName;
  model.forumSummary = summary;
  // This way of making the post also gives it its document, which the height and link tests read.
  return UIForumPostInfo::initUIForumPostInfoOnDetaiPage(model);
}

// Joins the names with commas: 3 gives "d0,d1,d2" and 0 gives an empty string, which detailPost
// takes as no pictures.
std::string pictures(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i)
    out += (i ? "," : "") + std::string("d") + std::to_string(i);
  return out;
}

}  // namespace

// Brings up the component container with one listener for both praise events. The class is
// registered and the files are written before the container starts, because the declarations refer
// to the listener by its class name. Returns null when the start-up queue does not finish or the
// component is of another type, so callers assert the result first.
std::shared_ptr<PraiseListener> PostDetailTest::wirePraiseEvents() {
  plat::ClassFactory::shared().registerClass<PraiseListener>("TestPraiseListener");
  f.writeConfig(R"({"stage": "release"})");
  // The first list names the component and its class; the second ties each event to one of its
  // handlers. The component "t.praise" is both the owner of the events and their handler.
  f.writeDeclarations(R"([{"component": {"namespace": "t", "name": "praise"}, "ios": "TestPraiseListener"}])",
                      R"([{"component": {"namespace": "t", "name": "praise"}, "event": [
            {"name": "forum_praise_post", "handlers": [
               {"component": {"namespace": "t", "name": "praise"}, "handler": "praised", "sync": 1}]},
            {"name": "forum_cancelPraise_post", "handlers": [
               {"component": {"namespace": "t", "name": "praise"}, "handler": "cancelled", "sync": 1}]}]}])");
  const auto container = KQPWendel::instance();
  container->initialize();
  auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
  // The component is fetched only once the queue has finished.
  if (!support::runUntilFinished(manager->initializeQueue())) return nullptr;
  return std::dynamic_pointer_cast<PraiseListener>(container->getComponent("t.praise"));
}

// --- origin row ---

TEST_F(PostDetailTest, TheOriginRowNamesTheSectionAndOpensItsHome) {
  answerAll();
  open(std::make_shared<PostDetailViewController>(detailPost(), false));
  ASSERT_TRUE(loaded());
  ui.settle();
  ui.runAnimations();  // the loading HUD fades out
  auto& table = *page->contentTableView();
  EXPECT_EQ(table.rectForRow({0, 0}).height(), PostTopicFromCell::kHeight);
  const auto cell = std::dynamic_pointer_cast<PostTopicFromCell>(table.cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->label()->text(),
            plat::formatText(text(PostTopicFromCellHandler::kTipKey), {"Section one"}));
  // A missing section name is shown as a single blank, so the tip keeps its form.
  EXPECT_EQ(PostTopicFromCellHandler::originText(*detailPost("", 0, std::nullopt)),
            plat::formatText(text(PostTopicFromCellHandler::kTipKey), {" "}));

  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  // Selecting the row once has to open one screen; the section id it carries comes from the post's
  // own summary.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "SectionHomePageViewController");
  EXPECT_EQ(opened[0]->arguments["sectionId"].stringValue(), "s1");
}

TEST_F(PostDetailTest, TheOriginRowOfAPostWithoutSectionIdIsInertAndCanBeHidden) {
  // Without a network the given post is not replaced by a fetched one, so it keeps its missing
  // section id.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open(std::make_shared<PostDetailViewController>(detailPost("", 0, "S", std::nullopt), false));
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_TRUE(opened.empty());

  // The settings are shared beyond this test, so a copy is changed and set, and the defaults are
  // put back at the end.
  auto settings = ForumComponentSettings::current();
  settings.PostListForumInfoHide = true;
  ForumComponentSettings::set(settings);
  page->contentTableView()->reloadData();
  // Hiding sets the height to 0 and keeps the row. The section numbers therefore stay as they are,
  // and the content is still found in section 1.
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 1);
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(), 0);
  ForumComponentSettings::reset();
}

// --- content row ---

class ContentCellTest : public PostListTest {
 protected:
  static std::string text(const std::string& key) { return ForumComponentHelper::localizedString(key); }
  // gtest builds a new fixture object for each test, so no test sees the texts or frames another
  // one left in the cell.
  std::shared_ptr<PostDetailContentCell> cell = PostBaseCell::create<PostDetailContentCell>();
};

TEST_F(ContentCellTest, TheHeightIsHeaderTextAndGrid) {
  struct Case {
    double width;
    std::size_t pictures;
    double grid;
  };
  // At width 320 a tile is 90 high and rows are 10 apart: 4 or 5 pictures take two rows, 2 * 90 +
  // 10 = 190, and 10 pictures take four rows, 4 * 90 + 3 * 10 = 390.
  for (const Case c : {Case{320, 0, 0}, Case{320, 1, 90}, Case{414, 1, 120}, Case{320, 4, 190},
                       Case{320, 5, 190}, Case{320, 10, 390}}) {
    // Set before the post is built and measured, so text, grid and cell all work with the same
    // width.
    setScreen(c.width);
    const auto post = detailPost(pictures(c.pictures));
    const double height = PostDetailContentCell::cellHeightForPostCell(*post);
    const double text = post->document->size().height;
    EXPECT_GT(text, 0);
    // The header takes 52, the gap 12, then the text, the grid with 8 above it, and 20 at the
    // foot. A text of 18 with four pictures at width 320 gives 52 + 12 + 18 + 198 + 20 = 300.
    // Without pictures the 8 goes as well.
    const double expected = 52 + 12 + text + (c.pictures ? c.grid + 8 : 0) + 20;
    EXPECT_NEAR(height, expected, 1e-9) << c.width << " " << c.pictures;
    // Drawing returns the height without the 20 at the foot. It has to agree with the height
    // computed beforehand, or the row would be too short or too tall for what is drawn in it.
    EXPECT_NEAR(cell->drawCellWithData(plat::Value(post)) + 20, expected, 1e-9);
    if (c.pictures) {
      EXPECT_RECT(cell->multiPicView()->frame(), (plat::Rect{15, 52 + 12 + text + 8, c.width - 30, c.grid}));
    }
  }
}

TEST_F(ContentCellTest, TheTagsAndTheCommentButtonFollowTheFlag) {
  const double w = plat::TextMetrics::width(cell->typeOfPosts()->text(), cell->typeOfPosts()->font());
  // The place of the top tag when it stands alone: its text ends 15 before the right edge.
  const double topX = kWidth - w - 15;
  struct Case {
    std::uint32_t flag;
    bool top, fine;
    double topTagX;
  };
  const double fineX = cell->typeOfPosts_honour()->frame().x();
  // Bit 1 of the flag shows the top tag and bit 2 the fine tag; bit 4 changes nothing here, so 5
  // looks like 1 and 6 like 2. With both set, the top tag moves left of the fine tag by its text
  // width and 10.
  for (const Case c :
       {Case{0, false, false, topX}, Case{1, true, false, topX}, Case{2, false, true, topX},
        Case{3, true, true, fineX - w - 10}, Case{5, true, false, topX}, Case{6, false, true, topX}}) {
    cell->changeByFlagStatus(c.flag);
    EXPECT_EQ(!cell->typeOfPosts()->isHidden(), c.top) << c.flag;
    EXPECT_EQ(!cell->typeOfPosts_honour()->isHidden(), c.fine) << c.flag;
    // The frame is checked for hidden tags too, because the comment button is placed from it: 40
    // to the left of the top tag, whether that is visible or not.
    EXPECT_RECT(cell->typeOfPosts()->frame(), (plat::Rect{c.topTagX, 15, w + 5, 15}));
    EXPECT_RECT(cell->commentButton()->frame(), (plat::Rect{c.topTagX - 40, 10, 30, 30}));
  }
}

TEST_F(ContentCellTest, TheHeaderPutsTheAuthorTagBesideAShortNameAndCutsALongOne) {
  const auto post = detailPost();
  for (const std::string& name : {std::string("Ann"), std::string(40, 'W')}) {
    people->names[kAuthor] = name;
    // Both caches are emptied so that the second name is looked up afresh and the first one is not
    // shown again.
    UCEUserInfoCache::resetSharedForTesting();
    UCUserInterface::resetForTesting();
    // The first draw starts the name's look-up, which answers later; the second draw lays the
    // header out with the name that has come.
    cell->drawCellWithData(plat::Value(post));
    ASSERT_TRUE(until([&] { return cell->nameLabel()->text() == name; }));
    cell->drawCellWithData(plat::Value(post));
    const double tag = plat::TextMetrics::width(cell->landlord()->text(), cell->landlord()->font());
    const double nameWidth = plat::TextMetrics::width(name, plat::Font::systemFont(15));
    const double avatarRight = 58;
    const double buttonX = cell->commentButton()->frame().x();
    EXPECT_EQ(cell->landlord()->text(), text(PostDetailContentCell::kLandlordKey));
    // The name and the tag fit when they leave more than 20 between the avatar and the button.
    // Then the name gets its full width and the tag follows 3 behind it.
    if (tag + nameWidth < buttonX - avatarRight - 20) {
      EXPECT_RECT(cell->nameLabel()->frame(), (plat::Rect{68, 18, nameWidth, 16}));
      EXPECT_RECT(cell->landlord()->frame(), (plat::Rect{68 + nameWidth + 3, 18, tag + 5, 15}));
    } else {
      // Guards the test itself: only the 40-letter name may end up in this branch.
      EXPECT_EQ(name.size(), 40u);
      EXPECT_RECT(cell->landlord()->frame(), (plat::Rect{buttonX - tag - 7, 18, tag + 5, 15}));
      // The tag is placed first, next to the button, and the name gets what is left, up to 3
      // before the tag. With the button at 270 and a tag width of 20, the tag starts at 243 and
      // the name is 243 - 3 - 68 = 172 wide.
      EXPECT_RECT(cell->nameLabel()->frame(), (plat::Rect{68, 18, buttonX - tag - 7 - 3 - 68, 15}));
    }
    EXPECT_EQ(cell->timeLabel()->frame().y(), cell->nameLabel()->frame().maxY() + 8);
  }
}

TEST_F(ContentCellTest, PicturesCarryTheirAddressesAndFileTypesAndAreBounded) {
  // The second argument is a JSON object from picture address to file type. A value that is not a
  // string, like the 3 for "b", counts as no type.
  const auto list = PostDetailContentCell::imageUrlsToWeiboV2Images({"a", "b"}, R"({"a": "gif", "b": 3})");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].image_ext, "gif");
  EXPECT_EQ(list[1].image_ext, "");
  EXPECT_NE(list[0].image_big, list[0].image_small);
  EXPECT_NE(list[0].image_big.find("a"), std::string::npos);
  // Three tiles share the width that remains after 50 for margins and gaps.
  EXPECT_EQ(list[0].image_width, (kWidth - 50) / 3);
  // Text that is not JSON costs only the file type; the picture stays in the list.
  EXPECT_TRUE(PostDetailContentCell::imageUrlsToWeiboV2Images({"a"}, "not json")[0].image_ext.empty());
  // 500 pictures are cut to kMaxPictures, whatever the post claims to hold.
  std::vector<std::string> many(500, "x");
  EXPECT_EQ(PostDetailContentCell::imageUrlsToWeiboV2Images(many, std::nullopt).size(),
            PostDetailContentCell::kMaxPictures);
}

TEST_F(PostDetailTest, TheCommentButtonOpensTheInputOrSaysRepliesAreForbidden) {
  answerAll();
  open(std::make_shared<PostDetailViewController>(detailPost(), false));
  // Whether replies are allowed is read from the section, so the section has to have come before
  // the button is tapped.
  ASSERT_TRUE(until([&] { return page->sectionInfo().role == 3; }));
  auto content =
      std::dynamic_pointer_cast<PostDetailContentCell>(page->contentTableView()->cellForRow({1, 0}));
  ASSERT_TRUE(content);
  ASSERT_TRUE(ui.tap(content->commentButton())) << ui.lastFailure();
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(page->currentPostId(), "p1");
  EXPECT_TRUE(page->isFirstComment());

  auto section = page->sectionInfo();
  section.forbidOperArray = {"thread_add"};
  page->setSectionInfo(section);
  // The first tap set this to true. Cleared here, it shows by staying false that the refused tap
  // opened no input.
  page->setIsFirstComment(false);
  content->onclickCommentButton();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, text(PostDetailContentCellHandler::kForbiddenKey));
  EXPECT_FALSE(page->isFirstComment());
  ui.pressAlertButton(0);
}

// --- praise strip ---

TEST_F(ContentCellTest, TheStripNamesUpToThreePraisersAndThenTheCount) {
  people->names = {{1, "Ann"}, {2, "Bob"}, {3, "Cat"}, {4, "Dan"}, {5, "Evangeline Montgomery"}};
  // The entries and the count are given separately, because the service may report more praises
  // than it sends entries.
  const auto praisers = [](std::vector<std::uint64_t> uids, std::uint64_t count) {
    CmtIrtInterActionList list;
    list.count = count;
    for (const auto uid : uids) {
      CmtIrtInterAction entry;
      entry.userID = uid;
      list.interactionList.push_back(entry);
    }
    return list;
  };
  const double label = kWidth - 50;
  const std::string praised = text(PostPraiseCell::kPraisedKey);
  const std::string some =
      plat::formatText(text(PostPraiseCell::kSomePraisedKey), {ForumPostProgress::countConversion(4)});
  struct Case {
    CmtIrtInterActionList list;
    std::string shown;
  };
  // Up to three names are joined and followed by the praised text; the case with four shows three
  // names and then the count. A long name is cut after six letters, and uid 99, which has no name,
  // is shown as its number.
  const std::vector<Case> cases = {
      {praisers({}, 0), text(PostPraiseCell::kNoPraiseKey)},
      {praisers({1, 2, 3}, 3), "Ann、Bob、Cat" + praised},
      {praisers({1}, 3), "Ann" + praised},  // only the entries held are named
      {praisers({5, 99}, 2), "Evange...、99" + praised},
      {praisers({1, 2, 3, 4}, 4), "Ann、Bob、Cat" + some},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    // Joining at once makes the names complete before the next line reads them.
    std::thread([&] { names = PostPraiseCell::praiserNames(c.list); }).join();  // the look-ups block
    EXPECT_EQ(PostPraiseCell::praiseText(c.list, names, label), c.shown);
  }
}

TEST_F(PostDetailTest, APraiseTapTogglesAtOnceSendsOnceAndFollowsUpTheLastTap) {
  answerAll();
  // Only the POST is held at the gate; the DELETE is answered at once. The second tap therefore
  // falls while the praise is still under way.
  answer("POST interactions", std::vector<Answer>{{200, R"({"irt_id": 1, "uid": 1001})", true}});
  answer("DELETE interactions/PRAISE/FORUM/OBJECT/p1", R"({"irt_id": 1})");
  answer(
      kPraises,
      R"({"count": 1, "items": [{"irt_id": 9, "uid": 1002}], "object_counter": {"id": "p1", "praise": 1}})");
  const auto listener = wirePraiseEvents();
  ASSERT_TRUE(listener);
  auto& events = listener->events;
  int announced = 0;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      PostPraiseCellHandler::kPraiseOrCancel, [&](const plat::Notification&) { ++announced; });
  openById();
  ASSERT_TRUE(until([&] { return page->uiForumPostInfo() && page->uiForumPostInfo()->praiseNum == 1; }));
  // Closed only after the page has loaded, so the held praise is the one request that waits.
  closeGate();
  auto strip = std::dynamic_pointer_cast<PostPraiseCell>(page->contentTableView()->cellForRow({2, 0}));
  ASSERT_TRUE(strip);
  ASSERT_TRUE(ui.tap(strip->praiseTap())) << ui.lastFailure();
  // Refers to the post object the page holds, so every later check reads its present state.
  const auto& post = *page->uiForumPostInfo();
  EXPECT_TRUE(post.isPraised);
  EXPECT_EQ(post.praiseNum, 2u);
  // The reader joins the one praiser already held and stands at the front. Flag, number, entries
  // and list count change together, before any answer has come.
  ASSERT_EQ(page->postPraiseList()->list.interactionList.size(), 2u);
  EXPECT_EQ(page->postPraiseList()->list.interactionList[0].userID, kReader);
  EXPECT_EQ(page->postPraiseList()->list.count, 2u);
  EXPECT_TRUE(strip->praiseTap()->isHighlighted());

  // A second tap while the praise is in flight: shown at once, no second request.
  strip = std::dynamic_pointer_cast<PostPraiseCell>(page->contentTableView()->cellForRow({2, 0}));
  ASSERT_TRUE(ui.tap(strip->praiseTap())) << ui.lastFailure();
  EXPECT_FALSE(post.isPraised);
  EXPECT_EQ(post.praiseNum, 1u);
  EXPECT_EQ(page->postPraiseList()->list.interactionList.size(), 1u);
  // Each tap is announced, although only one request has gone out.
  EXPECT_EQ(announced, 2);
  ASSERT_TRUE(until([&] { return requestsOf("POST interactions").size() == 1; }));
  // The withdrawal waits for the answer to the praise, so two requests for the same post are never
  // under way together.
  EXPECT_EQ(requestsOf("DELETE interactions/PRAISE/FORUM/OBJECT/p1").size(), 0u);
  const auto body = plat::Value::fromJSON(requestsOf("POST interactions")[0].body);
  EXPECT_EQ(body["object_id"].stringValue(), "p1");

  // The praise is confirmed; the follow-up withdraws it, as the strip shows.
  openGate();
  // Both events come only with confirmed requests: none was recorded by the taps alone.
  ASSERT_TRUE(until([&] { return events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"praise", "cancel"}));
  EXPECT_EQ(requestsOf("DELETE interactions/PRAISE/FORUM/OBJECT/p1").size(), 1u);
  EXPECT_FALSE(post.isPraised);
  EXPECT_EQ(listener->params[0]["id"].stringValue(), "p1");
  // In the event's parameters uid is the reader who praised and puid the author of the post.
  EXPECT_EQ(listener->params[0]["uid"].unsignedLongLongValue(), kReader);
  EXPECT_EQ(listener->params[0]["puid"].unsignedLongLongValue(), kAuthor);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(PostDetailTest, AFailedPraisePutsTheStripBack) {
  answerAll();
  // The failure is held, so the praised state can be seen before it is taken back.
  answer("POST interactions", std::vector<Answer>{{500, R"({"code": "INTERACTION/SERVER_BUSY"})", true}});
  openById();
  ASSERT_TRUE(loaded());
  closeGate();
  const auto strip = std::dynamic_pointer_cast<PostPraiseCell>(page->contentTableView()->cellForRow({2, 0}));
  ASSERT_TRUE(ui.tap(strip->praiseTap())) << ui.lastFailure();
  EXPECT_TRUE(page->uiForumPostInfo()->isPraised);
  EXPECT_EQ(page->uiForumPostInfo()->praiseNum, 1u);
  openGate();
  // The failure undoes all that the tap changed: the flag, the number, the reader's entry and the
  // list count.
  ASSERT_TRUE(until([&] { return !page->uiForumPostInfo()->isPraised; }));
  EXPECT_EQ(page->uiForumPostInfo()->praiseNum, 0u);
  EXPECT_TRUE(page->postPraiseList()->list.interactionList.empty());
  EXPECT_EQ(page->postPraiseList()->list.count, 0u);
  // The strip going back is the only sign of the failure; no text is shown.
  EXPECT_TRUE(hudTexts().empty());
}

TEST_F(PostDetailTest, TheStripOpensThePraiseListOnlyWhenSomeonePraised) {
  answerAll();
  openById();
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 2, 0));
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);

  CmtIrtInterAction one;
  one.userID = kAuthor;
  // The entry is put straight into the list the page holds, so the row's check finds a praiser
  // without a new request.
  page->postPraiseList()->list.interactionList = {one};
  page->postPraiseList()->list.count = 1;
  answer(kPraises, R"({"count": 1, "items": [{"irt_id": 9, "uid": 1002}]})");
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 2, 0));
  ui.runAnimations();
  const auto list = std::dynamic_pointer_cast<PostPraiseListViewController>(navigation->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->postID(), "p1");
  EXPECT_TRUE(list->hidesBottomBarWhenPushed());
}

// The strip's words as the reader sees them now.
static std::string stripText(PostDetailViewController& page) {
  // Asks the table for the cell each time, so repeated calls inside until see later changes. The
  // text for a missing strip keeps a failed comparison readable.
  const auto strip = std::dynamic_pointer_cast<PostPraiseCell>(page.contentTableView()->cellForRow({2, 0}));
  return strip ? strip->praiseNameLabel()->text() : "<no strip>";
}

// A post shown from the start with its two praises, opened without a network: the strip says its
// praisers could not be loaded, not that nobody praised, its row opens nothing and its button
// keeps its offline way; the network's return asks for the praisers and the replies, which show.
TEST_F(PostDetailTest, PraisersNotLoadedOfflineSaySoAndFillInWhenTheNetworkReturns) {
  // Only Bob has to be added; Ann, the name of uid 1002, is already known to the fixture.
  people->names[1003] = "Bob";
  answerAll();
  answer(kPraises, R"({"count": 2, "items": [{"irt_id": 9, "uid": 1002}, {"irt_id": 8, "uid": 1003}],
                       "object_counter": {"id": "p1", "praise": 2}})");
  switchNetwork(false);
  auto given = post("p1", "the science fair");
  // A number above 0 without any praisers is what sets "not loaded" apart from "nobody praised".
  given->praiseNum = 2;
  open(std::make_shared<PostDetailViewController>(given, false));
  ASSERT_EQ(server.requestCount(), 0u);
  // The words of the device's language, English here.
  EXPECT_EQ(stripText(*page), "The likes could not be loaded");
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 2, 0));
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
  const auto strip = std::dynamic_pointer_cast<PostPraiseCell>(page->contentTableView()->cellForRow({2, 0}));
  ASSERT_TRUE(ui.tap(strip->praiseTap())) << ui.lastFailure();
  // Without a network the tap is not shown first and taken back later: flag and number simply
  // stay.
  EXPECT_FALSE(page->uiForumPostInfo()->isPraised);
  EXPECT_EQ(page->uiForumPostInfo()->praiseNum, 2u);
  EXPECT_EQ(stripText(*page), "The likes could not be loaded");

  switchNetwork(true);
  // The names need the praisers' answer and then their own look-up, so the finished text is waited
  // for.
  ASSERT_TRUE(until([&] { return stripText(*page) == "Ann、Bob liked this"; })) << stripText(*page);
  ASSERT_TRUE(until([&] { return threadIds().size() == 2; }));
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 2, 0));
  ui.runAnimations();
  EXPECT_TRUE(std::dynamic_pointer_cast<PostPraiseListViewController>(navigation->topViewController()));
}

// The post came again but its praisers' answer failed: the count the page knew stands and the
// strip says the praisers could not be loaded, until the network's return brings them. A post
// known to have no praise still invites one when its praisers could not come.
TEST_F(PostDetailTest, PraisersWhoseAnswerFailedSaySoButNoPraiseStillInvitesOne) {
  answerAll();
  answer(kPraises, R"({"code": "INTERACTION/SERVER_BUSY"})", 500);
  auto given = post("p1", "the science fair");
  given->praiseNum = 2;
  open(std::make_shared<PostDetailViewController>(given, false));
  // Waiting for the threads as well shows that the failed praisers do not hold up the rest of the
  // page.
  ASSERT_TRUE(until([&] { return requestsOf(kPraises).size() == 1 && page->postThreadList().size() == 2; }));
  ASSERT_TRUE(until([&] { return stripText(*page) == "The likes could not be loaded"; })) << stripText(*page);
  EXPECT_EQ(page->uiForumPostInfo()->praiseNum, 2u);
  // A praise tapped meanwhile goes as ever; the others still cannot be named, nor opened.
  answer("POST interactions", R"({"irt_id": 1, "uid": 1001})");
  const auto strip = std::dynamic_pointer_cast<PostPraiseCell>(page->contentTableView()->cellForRow({2, 0}));
  ASSERT_TRUE(ui.tap(strip->praiseTap())) << ui.lastFailure();
  // The reader's own praise raises 2 to 3, yet the other two still have no names, so the text
  // stays and the row opens nothing.
  EXPECT_EQ(page->uiForumPostInfo()->praiseNum, 3u);
  ASSERT_TRUE(until([&] { return requestsOf("POST interactions").size() == 1; }));
  EXPECT_EQ(stripText(*page), "The likes could not be loaded");
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 2, 0));
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);

  answer(
      kPraises,
      R"({"count": 1, "items": [{"irt_id": 9, "uid": 1002}], "object_counter": {"id": "p1", "praise": 1}})");
  // Going off and on again is what makes the page ask anew. The settle in between lets it notice
  // the loss first.
  switchNetwork(false);
  ui.settle();
  switchNetwork(true);
  ASSERT_TRUE(until([&] { return stripText(*page) == "Ann liked this"; })) << stripText(*page);

  // No praise known, opened offline: the invitation the strip gives a post nobody praised.
  switchNetwork(false);
  // A fresh root page, as the old one already belongs to the earlier navigation stack.
  root = std::make_shared<plat::ViewController>();
  open(std::make_shared<PostDetailViewController>(post("p1", "the science fair"), false));
  // With no praise counted, missing praisers do not matter and the strip shows its invitation.
  EXPECT_EQ(stripText(*page), "Be the first to like this");
}

// --- praise list page ---

class PraiseListTest : public PostDetailTest {
 protected:
  // Ids count down from firstId, newest first: 20 entries from 500 give 500 to 481. The count is
  // fixed at 99, so it does not match the entries and cannot be what decides about paging.
  static std::string praisesJSON(std::size_t count, std::uint64_t firstId) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < count; ++i)
      items.push_back(R"({"irt_id": )" + std::to_string(firstId - i) + R"(, "uid": 1002})");
    return R"({"count": 99, "items": [)" + [&] {
      std::string out;
      for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + items[i];
      return out;
    }() + "]}";
  }
  // The list is the root of its own navigation here; the detail page of the base fixture is never
  // opened.
  void openList() {
    list = std::make_shared<PostPraiseListViewController>();
    list->setPostID("p1");
    navigation = ui.showInNavigation(list);
    ui.settle();
  }
  // Does not check for a missing control, unlike loadMoreFlag, so openList has to come first.
  long long flag() {
    const auto control = PullToRefresh::loadMoreControl(*list->contentTableView());
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }
  std::shared_ptr<PostPraiseListViewController> list;
};

// A first page that failed, or was not asked for without a network, says so under the list in
// place of a blank page; the list has no pull, so its button asks again, and the rows take it away.
TEST_F(PraiseListTest, AFailedOrOfflineFirstPageSaysSoAndItsButtonAsksAgain) {
  // Both causes run through the same steps; openList makes a new page each time, so nothing is
  // left over from the first round.
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "server error");
    if (offline)
      switchNetwork(false);
    else
      answer(kPraises, R"({"code": "IRT/ERROR", "message": "Busy"})", 500);
    openList();
    ASSERT_TRUE(until([&] { return loadFailure(*list->contentTableView()) != nullptr; }));
    EXPECT_EQ(list->contentTableView()->numberOfRows(0), 0);

    switchNetwork(true);
    // Set before the tap, because the button sends its request at once.
    answer(kPraises, praisesJSON(2, 500));
    ASSERT_TRUE(ui.tap(loadFailure(*list->contentTableView())->retryButton())) << ui.lastFailure();
    ASSERT_TRUE(until([&] { return list->praiseArray().size() == 2; }));
    ui.settle();
    EXPECT_FALSE(loadFailure(*list->contentTableView()));
  }
}

TEST_F(PraiseListTest, PagesTwentyAtATimeByTheLastInteractionId) {
  answer(kPraises,
         std::vector<Answer>{{200, praisesJSON(20, 500), false}, {200, praisesJSON(19, 480), false}});
  openList();
  ASSERT_TRUE(until([&] { return list->praiseArray().size() == 20; }));
  EXPECT_EQ(flag(), 0);
  EXPECT_EQ(server.requests()[0].param("max_irt_id"), "9223372036854775807");
  EXPECT_EQ(server.requests()[0].param("$limit"), "20");
  list->loadMoreData();
  ASSERT_TRUE(until([&] { return list->praiseArray().size() == 39; }));
  // 481 is the id of the twentieth entry, 500 - 19. The second answer starts at 480, so no praise
  // comes twice.
  EXPECT_EQ(server.requests()[1].param("max_irt_id"), "481");
  // 19 entries are fewer than the 20 asked for, which closes paging.
  EXPECT_EQ(flag(), 1);
  EXPECT_EQ(list->contentTableView()->numberOfRows(0), 39);
  EXPECT_EQ(list->contentTableView()->rectForRow({0, 0}).height(), PostPraiseListCell::kHeight);
}

TEST_F(PraiseListTest, ALoadMoreAfterAFailedFirstLoadStartsFromTheNewest) {
  answer(kPraises, std::vector<Answer>{{500, R"({"code": "INTERACTION/SERVER_BUSY"})", false},
                                       {200, praisesJSON(3, 50), false}});
  openList();
  // The failure shows over the page.
  ASSERT_TRUE(until([&] { return !plat::ProgressHUD::allHUDsForView(list->view()).empty(); }));
  list->loadMoreData();
  ASSERT_TRUE(until([&] { return list->praiseArray().size() == 3; })) << server.requestCount();
  // An empty list has no last id to go on from, so the request starts again at the largest signed
  // 64-bit number, like a first load.
  EXPECT_EQ(server.requests()[1].param("max_irt_id"), "9223372036854775807");
  EXPECT_EQ(flag(), 1);
}

TEST_F(ContentCellTest, APraiseRowKeepsTheNameLeftOfTheTime) {
  const auto row =
      std::make_shared<PostPraiseListCell>(plat::TableViewCell::Style::Default, "PostPraiseListCell");
  CmtIrtInterAction praise;
  praise.userID = kAuthor;
  praise.operationTime = "2026-12-27T10:00:00.000+0800";
  for (const std::string& name : {std::string("Ann"), std::string(60, 'W')}) {
    people->names[kAuthor] = name;
    UCEUserInfoCache::resetSharedForTesting();
    UCUserInterface::resetForTesting();
    row->drawCellWithData(praise, {0, 0});
    ASSERT_TRUE(until([&] { return row->nameLabel()->text() == name; }));
    const double timeWidth = plat::TextMetrics::width(row->timeLabel()->text(), plat::Font::systemFont(10));
    // The time is set against the right edge with 17 to spare, and the name has to adapt to it.
    EXPECT_RECT(row->timeLabel()->frame(), (plat::Rect{kWidth - 17 - timeWidth, 23, timeWidth, 12}));
    // The name starts at 56 and has to end 4 before the time. With a width of 320 and a time 40
    // wide, 320 - 17 - 40 - 4 - 56 leaves 203; a shorter name keeps its own width.
    const double room = (kWidth - 17 - timeWidth - 4) - 50 - 6;
    const double nameWidth = plat::TextMetrics::width(name, plat::Font::systemFont(15));
    EXPECT_RECT(row->nameLabel()->frame(), (plat::Rect{56, 31, std::min(nameWidth, room), 16}));
  }
  EXPECT_RECT(row->avatarImageView()->frame(), (plat::Rect{10, 18, 40, 40}));
}

// --- the bases ---

TEST_F(ContentCellTest, TheBaseCellDrawsNothingAndAQuestionPastTheChainGetsTheEmptyAnswer) {
  const auto base = PostBaseCell::create<PostBaseCell>();
  EXPECT_EQ(base->drawCellWithData(plat::Value("anything")), 0);
  EXPECT_EQ(base->drawSendingCellWithData(plat::Value()), 0);
  // The base cell creates these views and adds them to itself but gives them no place; the derived
  // cells set the frames.
  for (const auto& view :
       std::vector<plat::ViewPtr>{base->faceImageView(), base->nameLabel(), base->timeLabel(),
                                  base->landlord(), base->typeOfPosts(), base->typeOfPosts_honour()}) {
    ASSERT_TRUE(view);
    EXPECT_EQ(view->superview().get(), base.get());
    EXPECT_RECT(view->frame(), (plat::Rect{}));
  }
  // Each handler answers for its own section and passes other questions to the next one. The page
  // is null here, as these questions do not need it.
  const auto chain = std::make_shared<PostTopicFromCellHandler>(
      nullptr, std::make_shared<PostDetailContentCellHandler>(
                   nullptr, std::make_shared<PostPraiseCellHandler>(nullptr, nullptr)));
  plat::TableView table;
  EXPECT_EQ(chain->numberOfRowsInSection(table, 2, plat::Value()), 1);
  // Section 3 belongs to none of the three, so the question runs off the end of the chain and gets
  // 0 rows and height 0.
  EXPECT_EQ(chain->numberOfRowsInSection(table, 3, plat::Value()), 0);
  EXPECT_EQ(chain->heightForRowAtIndexPath(table, {3, 0}, plat::Value()), 0);
  // Even the empty answer is a real cell and not null.
  EXPECT_TRUE(chain->cellForRowAtIndexPath(table, {3, 0}, plat::Value()));
}

TEST_F(PostDetailTest, MentionsAndLinksInThePostTextOpenTheirPages) {
  // Offline, the page keeps the given text and does not swap it for the server's post.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ForumPostInfo model;
  model.uuid = "p1";
  model.uid = kAuthor;
  // The text holds one mention in its markup and one plain address, which the document turns into
  // an element each.
  model.article = "see <M 2001>@Bob</M> and http://example.org/a";
  open(std::make_shared<PostDetailViewController>(UIForumPostInfo::initUIForumPostInfoOnDetaiPage(model),
                                                  false));
  auto content =
      std::dynamic_pointer_cast<PostDetailContentCell>(page->contentTableView()->cellForRow({1, 0}));
  ASSERT_TRUE(content);
  std::shared_ptr<QYVElement> mention, link;
  for (const auto& element :
       page->uiForumPostInfo()->document->childElements.value_or(std::vector<QYVElementPtr>{})) {
    if (std::dynamic_pointer_cast<QYVAtFriendElement>(element))
      mention = element;
    else if (std::dynamic_pointer_cast<QYVLinkElement>(element))
      link = element;
  }
  ASSERT_TRUE(mention && link);
  const auto linkButton = std::dynamic_pointer_cast<plat::Button>(content->viewForElement(link));
  ASSERT_TRUE(linkButton);
  EXPECT_EQ(linkButton->currentTitle(), text("ForumCommon.URLTip"));
  // An element of the plain base type has no view of its own, so null comes back.
  EXPECT_FALSE(content->viewForElement(std::make_shared<QYVElement>()));

  linkButton->sendActionsForControlEvents(plat::kTouchUpInside);
  ui.runAnimations();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "QYVWebViewController");
  EXPECT_FALSE(page->isNextNavHidden());
}

TEST_F(PostDetailTest, APictureTapOpensTheBrowserAtThatPicture) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open(std::make_shared<PostDetailViewController>(detailPost("d0,d1"), false));
  auto content =
      std::dynamic_pointer_cast<PostDetailContentCell>(page->contentTableView()->cellForRow({1, 0}));
  ASSERT_TRUE(content);
  const auto& tiles = content->multiPicView()->subviews();
  // One tile per picture, in the order of the list.
  ASSERT_EQ(tiles.size(), 2u);
  ASSERT_TRUE(ui.tap(tiles[1])) << ui.lastFailure();
  ui.runAnimations();
  const auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(navigation->topViewController());
  ASSERT_TRUE(browser);
  // The index counts from 0, so the second tile gives 1.
  EXPECT_EQ(browser->photoIndex(), 1);
  EXPECT_FALSE(page->isNextNavHidden());
}

TEST_F(PostDetailTest, TheMenuButtonWaitsForThePost) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  int sheets = 0;
  // Starts from the extensions already set, so the reply rows from SetUp stay in place and only
  // the action sheet is replaced.
  PostDetailExtensions extensions = PostDetailViewController::extensions();
  extensions.openActionSheet = [&](PostDetailViewController&) { ++sheets; };
  PostDetailViewController::setExtensions(extensions);
  openById();
  ASSERT_TRUE(ui.tap(page->navigationItem().rightBarButtonItem())) << ui.lastFailure();
  // Offline and opened by id, the page has no post, so the tap arrives but opens no sheet.
  EXPECT_EQ(sheets, 0);
  EXPECT_EQ(sections(), 0);
}
