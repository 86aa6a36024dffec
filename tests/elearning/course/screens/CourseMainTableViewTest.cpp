// The course catalogue page as a learner meets it: loading from the cache and the server, the
// rows of chapters and sub-chapters, the empty and failure states, collapsing, taps and download
// presses reaching the course home, and the resource rows following the learner's progress and
// the download tasks.

#include <gtest/gtest.h>

#include "elearning/course/screens/CourseMainTableView.h"
#include "elearning/course/screens/CourseScreensFixture.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/downloads/JWDownload/JWDownloadRecord.h"
#include "elearning/support/ShippedElearningTexts.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SharedInstance.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"

namespace {

using plat::IndexPath;
using plat::Value;

// The numbers 12 and 9 in both paths are the target and course ids that open() uses by default. A
// test that opens another pair must answer on its own path, as the course 10 case does.
constexpr const char* kCataloguePath = "/main/v6/P1/12/9/catalog/catalogall";
constexpr const char* kProgressPath = "/main/v3/P1/12/9/catalog/usercataloglist";

// Chapter 1 holds a video, a document and two sub-chapters (one with an exercise, one empty);
// chapter 4 holds nothing.
constexpr const char* kCatalogue = R"([
  {"catalog_id": 1, "title": "Basics", "unit_id": 30,
   "resources": [{"id": 7, "type": 1, "title": "Welcome", "duration": 3725, "size": 99, "status": 1},
                 {"id": 8, "type": 2, "title": "Notes", "duration": 12, "size": 4096, "status": 2}],
   "children": [{"catalog_id": 2, "title": "Drill", "resources": [{"id": 9, "type": 4, "title": "Quiz", "size": 5}]},
                {"catalog_id": 3, "title": "Extra", "resources": []}]},
  {"catalog_id": 4, "title": "Empty", "unit_id": 31}])";

// Stands in for the course home and records what the table reports. The one flag "answers" drives
// all three answers... checks, so clearing it makes the host decline taps, downloads and the
// loaded chapters together.
class TableHost : public CourseMainTableViewDelegate {
 public:
  bool answersShowResource() const override { return answers; }
  void showResource(std::int64_t type, std::int64_t id, const Value& dict) override {
    shown.push_back({type, id, dict});
  }
  bool answersDownload() const override { return answers; }
  // Here the id comes before the type, while showResource gets the type first. Both are stored as
  // type, id, dict. Since both are 64-bit integers, a swap would compile without a word.
  void download(std::int64_t id, std::int64_t type, const Value& dict) override {
    downloads.push_back({type, id, dict});
  }
  bool answersLoadedCourseData() const override { return answers; }
  void loadedCourseData(const Value& chapters) override {
    loaded.push_back(chapters);
    // Reads the row count during the call itself, because afterwards the rows exist and the order
    // could no longer be seen.
    if (table) rowsWhenLoaded = table->rowsOf(0).size();
  }
  struct Call {
    std::int64_t type;
    std::int64_t id;
    Value dict;
  };
  bool answers = true;
  std::vector<Call> shown;
  std::vector<Call> downloads;
  std::vector<Value> loaded;
  std::shared_ptr<CourseMainTableView> table;
  // Starts at a count that the catalogues here never reach. An expected 0 therefore proves that
  // the callback ran; with 0 as the start it would pass without any call.
  std::size_t rowsWhenLoaded = 99;
};

class CourseMainTableViewTest : public CourseScreensTest {
 protected:
  CourseMainTableViewTest() {
    signIn();
    courseScreensStartup();
    // Fixed texts keep the expected words independent of the shipped ones. The two tests that
    // check the shipped wording call writeTexts again before they open the table.
    writeTexts(
        "\"ls_chapter_info\" = \"Chapter %@ %@\";\n"
        "\"ls_no_chapter\" = \"No chapters\";\n"
        "\"ls_no_chapters_reload\" = \"Tap to reload\";\n"
        "\"ls_chapters_failed_try_again\" = \"Failed, tap\";\n"
        "\"ls_chapters_failed_check_network\" = \"Check network\";\n"
        "\"ls_course_error_try_again\" = \"Course error\";\n");
    root = std::make_shared<plat::ViewController>();
    ui.show(root);
  }
  ~CourseMainTableViewTest() override {
    // Reaches only the table opened last, since open() overwrites the pointer. A test that opens a
    // second table therefore calls removeModelObserver on the first one itself.
    if (table) table->removeModelObserver();
    plat::ClassFactory::shared().unregisterClass(CourseMainTableView::kClassName);
  }

  // The table as the course detail page makes it: by class name, then keys and "loadData:".
  void open(std::int64_t targetId = 12, std::int64_t courseId = 9, double width = 320) {
    table = std::dynamic_pointer_cast<CourseMainTableView>(
        plat::ClassFactory::shared().create(CourseMainTableView::kClassName));
    ASSERT_TRUE(table);
    table->setFrame({{0, 0}, {width, 460}});
    root->view()->addSubview(table);
    // Must be set before "loadData:", because loadedCourseData looks at the rows through this
    // pointer and skips the count while it is null.
    host->table = table;
    table->setValueForKey(Value(targetId), "targetId");
    // The key is given a plain object, then the next line assigns the host directly. In this order
    // the host is the delegate the table ends up with.
    table->setValueForKey(Value(std::static_pointer_cast<plat::Object>(hostObject)), "cellDelegate");
    table->cellDelegate = host;
    // The target id has to be in place by now: the catalogue request needs both ids, and with
    // target 0 it is not sent at all.
    table->performSelector("loadData:", Value(), Value(courseId));
    idle();
    table->layoutIfNeeded();
  }
  // Flattens a section into one list of numbers so that order and kind can be compared at once. A
  // row with cellType "0" is a sub-chapter heading and gives its CatalogId negated; any other row
  // gives its resource Id. Sub-chapter 2 with exercise 9 thus reads as -2, 9.
  std::vector<std::int64_t> idsOf(long section) const {
    std::vector<std::int64_t> ids;
    for (const auto& row : table->rowsOf(section))
      ids.push_back(row->value("cellType").stringValue() == "0" ? -row->value("CatalogId").integerValue()
                                                                : row->value("Id").integerValue());
    return ids;
  }
  // Lays the table out first so that the cell asked for reflects the current rows. The result is
  // null when there is no cell at the path or when it is of another class, so callers assert it
  // before use where that matters.
  std::shared_ptr<CourseMainResourseCell> resourceCell(IndexPath path) {
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<CourseMainResourseCell>(table->cellForRow(path));
  }

  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<TableHost> host = std::make_shared<TableHost>();
  std::shared_ptr<plat::Object> hostObject = std::make_shared<plat::Object>();
  std::shared_ptr<CourseMainTableView> table;
};

TEST_F(CourseMainTableViewTest, BuildsChapterRowsAndAsksForProgressAfterTheCatalogue) {
  answer("POST", kCataloguePath, kCatalogue);
  answer("POST", kProgressPath, R"([{"id": 7, "status": 2}, {"id": 7, "status": 3}])");
  open();

  ASSERT_EQ(table->numberOfSections(*table), 2);
  // Own resources first, then each sub-chapter heading (negative here) with its resources.
  EXPECT_EQ(idsOf(0), (std::vector<std::int64_t>{7, 8, -2, 9, -3}));
  EXPECT_TRUE(idsOf(1).empty());
  const auto& rows = table->rowsOf(0);
  // A resource inside a sub-chapter keeps the top chapter's id in CatalogId and its own
  // sub-chapter in CatalogIdSub. Exercise 9 therefore has 1 and 2, while video 7, directly under
  // the chapter, has no CatalogIdSub.
  EXPECT_EQ(rows[3]->value("CatalogId"), Value(1));
  EXPECT_EQ(rows[3]->value("CatalogIdSub"), Value(2));
  EXPECT_TRUE(rows[0]->value("CatalogIdSub").isNull());
  // dicResource is looked up by chapter id and arrChapter by position, so index 1 is chapter 4.
  // The five entries are three resources and two headings; the heading of the empty sub-chapter 3
  // counts too.
  EXPECT_EQ(table->valueForKey("dicResource")["1"].size(), 5u);
  EXPECT_EQ(table->valueForKey("arrChapter")[1]["Title"], Value("Empty"));

  // The host hears the chapters before the rows exist.
  ASSERT_EQ(host->loaded.size(), 1u);
  EXPECT_EQ(host->rowsWhenLoaded, 0u);

  // The progress call follows the catalogue with every chapter's id; the last entry wins.
  ASSERT_EQ(requestsTo(kProgressPath).size(), 1u);
  // Chapter 4 is asked for although it has no resources, while sub-chapters 2 and 3 are left out:
  // the query names top-level chapters only.
  EXPECT_EQ(requestsTo(kProgressPath)[0].target, std::string(kProgressPath) + "?catalogIds=1&catalogIds=4");
  const auto video = resourceCell({0, 0});
  ASSERT_TRUE(video);
  EXPECT_EQ(video->stateImage(), "course_main_time_finish");
  // The figure depends on the type. The video shows its duration as minutes and seconds without
  // hours (3725 = 62 * 60 + 5), the document its plain duration, and the exercise its size. The
  // video's size of 99 appears nowhere here.
  EXPECT_EQ(video->btnResources()->currentTitle(), "62:05");
  EXPECT_EQ(resourceCell({0, 1})->btnResources()->currentTitle(), "12");
  EXPECT_EQ(resourceCell({0, 3})->btnResources()->currentTitle(), "5");
  EXPECT_TRUE(resourceCell({0, 3})->btnDownload()->isHidden());
  EXPECT_FALSE(video->btnDownload()->isHidden());

  EXPECT_EQ(table->heightForRow(*table, {0, 0}), 57);
  EXPECT_EQ(table->heightForHeader(*table, 0), 38);
  EXPECT_EQ(table->chapterTitle(0).find("Chapter "), 0u);

  // A later progress change asks again, without the catalogue.
  plat::NotificationCenter::defaultCenter()->post(CourseMainTableView::kProgressChange);
  idle();
  EXPECT_EQ(requestsTo(kProgressPath).size(), 2u);
  EXPECT_EQ(requestsTo(kCataloguePath).size(), 1u);
}

TEST_F(CourseMainTableViewTest, TheCachedCatalogueShowsFirstAndNoTargetSendsNothing) {
  answer("POST", kCataloguePath, kCatalogue);
  answer("POST", kProgressPath, "[]");
  // This first opening fills the cache that the offline one reads. The requests are cleared
  // afterwards so that the later checks count only what the later tables send.
  open();
  table->removeModelObserver();
  table->removeFromSuperview();
  server.clearRequests();

  // Offline: the rows come from the cache alone.
  setOnline(false);
  open();
  EXPECT_EQ(idsOf(0), (std::vector<std::int64_t>{7, 8, -2, 9, -3}));
  EXPECT_TRUE(table->courseEmptyView()->isHidden());
  EXPECT_TRUE(requestsTo(kCataloguePath).empty());

  // Online without a study target the catalogue is not asked for either.
  setOnline(true);
  table->removeModelObserver();
  open(0, 9);
  // Looks at every request, not just the catalogue's, so it also shows that no progress call went
  // out since the requests were cleared.
  EXPECT_TRUE(server.requests().empty());

  // Course 0 says so and loads nothing.
  table->performSelector("loadData:", Value(), Value(0));
  EXPECT_EQ(tipText(), "Course error");
  EXPECT_EQ(tipKind(), appfw::TipKind::Failure);
}

TEST_F(CourseMainTableViewTest, EmptyAndFailedCataloguesShowTheirStates) {
  answer("POST", kCataloguePath, "[]");
  open();
  EXPECT_FALSE(table->courseEmptyView()->isHidden());
  EXPECT_EQ(table->courseEmptyView()->textLab()->text(), "No chapters");
  // An empty course is a valid answer, so there is nothing to retry and the view takes no touches.
  // After a failure the same view accepts them, as its tap is the retry.
  EXPECT_FALSE(table->courseEmptyView()->isUserInteractionEnabled());

  table->removeModelObserver();
  table->removeFromSuperview();
  // Course 10 has not been opened before, so there is no cached catalogue whose rows could hide
  // the failure.
  answer("POST", "/main/v6/P1/12/10/catalog/catalogall", "{}", 500);
  open(12, 10);
  EXPECT_EQ(table->courseEmptyView()->textLab()->text(), "Failed, tap");
  EXPECT_TRUE(table->courseEmptyView()->isUserInteractionEnabled());
  EXPECT_EQ(tipText(), "Check network");
  // One request means that the failed call is not repeated by itself; the second comes only from
  // the tap made online below.
  EXPECT_EQ(requestsTo("/main/v6/P1/12/10/catalog/catalogall").size(), 1u);

  // A tap retries only online.
  setOnline(false);
  table->emptyViewTap();
  idle();
  EXPECT_EQ(requestsTo("/main/v6/P1/12/10/catalog/catalogall").size(), 1u);
  setOnline(true);
  table->emptyViewTap();
  idle();
  EXPECT_EQ(requestsTo("/main/v6/P1/12/10/catalog/catalogall").size(), 2u);
}

// A course never opened, opened offline: its catalogue did not load, and says so in the words the
// app ships, not as a course without chapters; a tap asks nothing while offline, and the
// network's return loads it by itself.
TEST_F(CourseMainTableViewTest, ACatalogueNeverKeptOpenedOfflineSaysItDidNotLoadAndLoadsOnceBack) {
  writeTexts(campus::test::shippedElearningTexts());
  answer("POST", kCataloguePath, kCatalogue);
  answer("POST", kProgressPath, "[]");
  setOnline(false);
  open();
  EXPECT_FALSE(table->courseEmptyView()->isHidden());
  EXPECT_EQ(table->courseEmptyView()->textLab()->text(), "章节加载失败，轻触重试");
  EXPECT_EQ(tipText(), "章节加载失败，请检查网络");
  EXPECT_TRUE(requestsTo(kCataloguePath).empty());

  table->emptyViewTap();
  idle();
  EXPECT_TRUE(requestsTo(kCataloguePath).empty());
  setOnline(true);
  idle();
  // Exactly one request: neither the offline opening nor the offline tap was queued to be sent
  // once the network came back.
  EXPECT_EQ(requestsTo(kCataloguePath).size(), 1u);
  EXPECT_EQ(idsOf(0), (std::vector<std::int64_t>{7, 8, -2, 9, -3}));
  EXPECT_TRUE(table->courseEmptyView()->isHidden());
}

// The list is given its width after it is made (a page wider than the made one): the failure's
// words stand in the middle of the list on show.
TEST_F(CourseMainTableViewTest, TheFailureStandsInTheMiddleOfTheListAsWideAsItIsGiven) {
  writeTexts(campus::test::shippedElearningTexts());
  setOnline(false);
  open(12, 9, 375);
  const auto words = table->courseEmptyView()->textLab();
  ASSERT_EQ(words->text(), "章节加载失败，轻触重试");
  // The label's frame is relative to its own parent, so it is converted to the table's coordinates
  // before its middle is compared. At 375 wide the middle is 187.5; a label still centred for a
  // width of 320 would sit at 160 and fail.
  const plat::Rect shown = words->convertRectTo(words->bounds(), table.get());
  EXPECT_NEAR(shown.origin.x + shown.size.width / 2, 375.0 / 2, 0.5);
}

TEST_F(CourseMainTableViewTest, TapsReachTheHostOncePerBurstWithTheChapterData) {
  answer("POST", kCataloguePath, kCatalogue);
  answer("POST", kProgressPath, "[]");
  open();

  ASSERT_TRUE(ui.tap(resourceCell({0, 0}))) << ui.lastFailure();
  // For 0.3 s the table takes no touches.
  EXPECT_FALSE(ui.tap(resourceCell({0, 1})));
  // The second tap fell inside the pause, so it was dropped and not kept for later.
  ASSERT_EQ(host->shown.size(), 1u);
  EXPECT_EQ(host->shown[0].type, 1);
  EXPECT_EQ(host->shown[0].id, 7);
  // For a video the Size handed to the host is its duration, 3725, and not the catalogue's size
  // field, 99.
  EXPECT_EQ(host->shown[0].dict["Size"], Value(3725));
  EXPECT_EQ(host->shown[0].dict["UnitId"], Value(30));
  EXPECT_EQ(host->shown[0].dict["CatalogTitle"], Value("Basics"));

  time.advance(std::chrono::milliseconds(300));
  ui.settle();
  ASSERT_TRUE(ui.tap(resourceCell({0, 3})));
  ASSERT_EQ(host->shown.size(), 2u);
  // A sub-chapter's exercise carries its Size and the top chapter's data.
  EXPECT_EQ(host->shown[1].dict["Size"], Value(5));
  // The exercise sits in sub-chapter 2, yet the host is given chapter 1 and its unit 30, since the
  // sub-chapter itself has no unit in the catalogue.
  EXPECT_EQ(host->shown[1].dict["CatalogId"], Value(1));
  EXPECT_EQ(host->shown[1].dict["UnitId"], Value(30));

  // The kind and its figure only show what the row holds: a finger on them opens the row.
  time.advance(std::chrono::milliseconds(300));
  ui.settle();
  const auto cell = resourceCell({0, 0});
  ASSERT_TRUE(ui.press(cell, cell->btnResources()->center()));
  ui.lift();
  ASSERT_EQ(host->shown.size(), 3u);
  EXPECT_EQ(host->shown[2].id, 7);

  // A host that does not answer gets nothing.
  host->answers = false;
  // The pause after the previous tap must be over first. Otherwise the tap would be swallowed by
  // it, and the unchanged count would say nothing about the host's answer.
  time.advance(std::chrono::milliseconds(300));
  ui.settle();
  ui.tap(resourceCell({0, 1}));
  EXPECT_EQ(host->shown.size(), 3u);
}

TEST_F(CourseMainTableViewTest, CollapsedChaptersHideRowsAndAreNotSelectedAsLastStudied) {
  answer("POST", kCataloguePath, kCatalogue);
  answer("POST", kProgressPath, "[]");
  open();

  // Exercise 9 is at row 3 and not 2, because the heading of its sub-chapter takes a row of its
  // own.
  table->setLastStudyResourseId(9);
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));

  table->hideOrShowSectionWithSection(0);
  table->reloadData();
  EXPECT_EQ(table->numberOfRows(*table, 0), 0);
  // Clears the selection made before the collapse, so that the last check can only see what the
  // second call selects. With no rows in the section, that is nothing.
  table->deselectRow({0, 3}, false);
  table->setLastStudyResourseId(9);
  EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(CourseMainTableViewTest, LongChapterTitlesTakeTheSmallMultiLineType) {
  answer(
      "POST", kCataloguePath,
      R"([{"catalog_id": 1, "title": "A very long chapter title that cannot fit on one line of the header"}])");
  open();
  const auto header = table->viewForHeader(*table, 0);
  const auto title = std::dynamic_pointer_cast<plat::Label>(header->viewWithTag(10001));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->font().pointSize(), 12);
  // Zero lines means no limit, so the title wraps as far as it needs. At the default width of 320
  // its right edge may reach 260 at most.
  EXPECT_EQ(title->numberOfLines(), 0);
  EXPECT_GE(title->frame().origin.x, 15) << "the title keeps off the screen's edge";
  EXPECT_LE(title->frame().maxX(), table->frame().size.width - 60) << "and clear of the arrow";
}

// ---- Resource cell ---------------------------------------------------------------------------

TEST(CourseMainResourseCellRules, StateIconFromCatalogueThenProgress) {
  struct Case {
    std::int64_t catalog, progress;
    const char* image;
  };
  // The icon takes both numbers into account. Catalogue 1 stays unfinished with progress 0 or 1
  // but becomes finished with progress 3. Progress 2 shows learning even when the catalogue gives
  // 0, and without progress the catalogue decides: 2 is learning and 5 is finished.
  for (const auto& c : {Case{1, 0, "course_main_time_unfinish"}, Case{1, 1, "course_main_time_unfinish"},
                        Case{1, 3, "course_main_time_finish"}, Case{0, 2, "course_main_time_learning"},
                        Case{2, 0, "course_main_time_learning"}, Case{5, 0, "course_main_time_finish"}})
    EXPECT_EQ(CourseMainResourseCell::stateImageName(c.catalog, c.progress), c.image)
        << c.catalog << c.progress;
}

class CourseMainResourseCellTest : public CourseMainTableViewTest {
 protected:
  // A paused task of the signed-in user, read by the next manager made.
  void storeTask(const std::string& resource, int status, std::int64_t fileSize) {
    JWDownloadRecord record;
    // The key is built from the signed-in user and the resource id, the same way the polling test
    // looks the task up. A record stored under the bare id would not match that lookup.
    record.key = Value(JWDownloadManage::keyWithUserId(resource));
    record.fileName = Value(resource + ".mp4");
    record.urls = Value("[\"" + server.baseUrl() + "/files/" + resource + "\"]");
    record.status = Value(status);
    record.fileSize = Value(fileSize);
    record.downSize = Value(fileSize / 2);
    ASSERT_TRUE(record.save());
    // Drops the manager in use so that the next shareInstance() call makes a new one, which reads
    // the record just saved.
    plat::SharedInstance<JWDownloadManage>::reset();
  }
};

TEST_F(CourseMainResourseCellTest, DownloadControlFollowsTheStatus) {
  auto cell = std::make_shared<CourseMainResourseCell>();
  // Type 1 is a video in the catalogue above. The type matters because an exercise row, type 4,
  // keeps its download button hidden.
  cell->type = 1;
  struct Case {
    int status;
    bool button, size, progress;
  };
  // One cell goes through all the statuses, so each must also undo the one before: 2 has to hide
  // the progress bar that 1 showed. Status 2 alone shows the size, 1 alone the progress, and
  // values such as -1 and 9 fall back to the plain button.
  for (const auto& c : {Case{-1, true, false, false}, Case{0, true, false, false}, Case{1, true, false, true},
                        Case{2, false, true, false}, Case{3, true, false, false}, Case{4, true, false, false},
                        Case{5, true, false, false}, Case{9, true, false, false}}) {
    cell->setDownloadStatus(c.status);
    EXPECT_EQ(!cell->btnDownload()->isHidden(), c.button) << c.status;
    EXPECT_EQ(!cell->btnSize()->isHidden(), c.size) << c.status;
    EXPECT_EQ(!cell->progressView()->isHidden(), c.progress) << c.status;
  }
  // Half progress fills half the width of the background bar, and the fill starts one point inside
  // its left edge.
  cell->setDownloadProgess(0.5);
  EXPECT_DOUBLE_EQ(cell->imageViewProgress()->frame().size.width,
                   cell->imageViewProgressBg()->frame().size.width * 0.5);
  EXPECT_DOUBLE_EQ(cell->imageViewProgress()->frame().origin.x,
                   cell->imageViewProgressBg()->frame().origin.x + 1);
}

TEST_F(CourseMainResourseCellTest, TheControlsAndTheLineKeepToTheEndOfAWiderRow) {
  auto cell = std::make_shared<CourseMainResourseCell>();
  const std::vector<plat::ViewPtr> ends{cell->btnDownload(), cell->btnSize(), cell->progressView(),
                                        cell->viewSeparateLine()};
  std::vector<double> before;
  for (const auto& end : ends)
    before.push_back(end->frame().maxX());
  const double widthBefore = cell->frame().size.width;
  cell->setFrame({{0, 0}, {widthBefore + 55, cell->frame().size.height}});
  // Compares right edges, which holds both for a control that moves and for a line that grows:
  // each must end 55 further along.
  for (std::size_t i = 0; i < ends.size(); ++i)
    EXPECT_DOUBLE_EQ(ends[i]->frame().maxX(), before[i] + 55) << i;
}

TEST_F(CourseMainResourseCellTest, PollingPicksUpALaterTaskAndStops) {
  answer("POST", kCataloguePath, kCatalogue);
  answer("POST", kProgressPath, "[]");
  open();
  auto cell = resourceCell({0, 0});
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->isPolling());

  ASSERT_TRUE(ui.tap(cell->btnDownload())) << ui.lastFailure();
  ASSERT_EQ(host->downloads.size(), 1u);
  EXPECT_EQ(host->downloads[0].id, 7);
  EXPECT_EQ(host->downloads[0].type, 1);
  EXPECT_EQ(host->downloads[0].dict["Size"], Value(3725));
  EXPECT_EQ(host->downloads[0].dict["UnitId"], Value(30)) << "the kept play data names the unit";
  // The press starts the polling and blocks the row's touches until a task turns up, so a second
  // press cannot ask for the same download meanwhile.
  EXPECT_TRUE(cell->isPolling());
  EXPECT_FALSE(cell->isUserInteractionEnabled());

  // The host queues the task a moment later; the next tick shows it.
  storeTask("7", 3, 1572864);
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_TRUE(cell->isUserInteractionEnabled());
  EXPECT_FALSE(cell->btnDownload()->isHidden());
  // Status 3 brings the button back and frees the row, but the polling goes on, since the task may
  // still change.
  EXPECT_TRUE(cell->isPolling());

  // Changes the live task directly and tells the cell nothing, so only the next one-second tick
  // can pick it up. Status 2 then ends the polling.
  JWDownloadManage::shareInstance()->getDownloadInfo_Key(JWDownloadManage::keyWithUserId("7"))->status = 2;
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_TRUE(cell->btnDownload()->isHidden());
  EXPECT_FALSE(cell->btnSize()->isHidden());
  // The stored size is 1572864 bytes, and 1572864 / (1024 * 1024) = 1.5.
  EXPECT_EQ(cell->btnSize()->currentTitle(), "1.5M");
  EXPECT_FALSE(cell->isPolling());
}

TEST_F(CourseMainResourseCellTest, APressThatLeadsToNoTaskStopsPollingAndAGoneCellIsNotPolled) {
  auto cell = std::make_shared<CourseMainResourseCell>();
  struct Sink : CourseMainResourseCellDelegate {
    void resourseCellDownloadClick(CourseMainResourseCell&, std::int64_t, std::int64_t) override {
      ++presses;
    }
    int presses = 0;
  };
  auto sink = std::make_shared<Sink>();
  cell->delegate = sink;
  cell->type = 1;
  cell->setDownloadInfo(std::make_shared<JWDownloadInfo>());  // waiting placeholder: polls
  // Called directly, as this cell is in no table and on no screen. The sink only counts the press
  // and creates no task, so the ticks that follow find none.
  cell->downloadClick();
  EXPECT_EQ(sink->presses, 1);
  EXPECT_TRUE(cell->isPolling());
  // Runs two seconds past the limit, so the check does not depend on which tick exactly gives up.
  time.advance(std::chrono::seconds(CourseMainResourseCell::kNoTaskPollLimit + 2));
  EXPECT_FALSE(cell->isPolling());

  cell->resetIdleTimer();
  // The weak pointer watches the cell without keeping it alive. If it has expired after the reset
  // and two more seconds, nothing scheduled was holding the cell, and the ticks due in that time
  // ran without it.
  const std::weak_ptr<CourseMainResourseCell> weak = cell;
  cell.reset();
  time.advance(std::chrono::seconds(2));
  EXPECT_TRUE(weak.expired());
}

}  // namespace
