// The note screens as the learner meets them: the list under its tab, the detail pushed from a
// row, the editor presented from the detail, and the add-note screen presented by a reader.

#include "QAScreenFixture.h"

#include <functional>

#include <fmt/format.h>

#include "appframework/TipCenter.h"
#include "elearning/catalogue/model/TrainListModel.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/AddNoteView.h"
#include "elearning/qa/screens/NoteDetailView.h"
#include "elearning/qa/screens/NoteEditView.h"
#include "elearning/qa/screens/NoteTableviewCtrl.h"
#include "platform/app/Application.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace {

// The 5 is the target: cacheTrain stores a train with TargetId 5, and the delete, create and edit
// addresses below carry the same number. The list asks under 0 when no target is set, and for the
// notes of open courses under 2.
constexpr const char* kList = "/main/v3/P1/5/note/list";

// Tests script the server's answers first and then call openList, which sends the first requests;
// headers and rowIds read through list, so they need openList to have run.
class NoteScreensTest : public QAScreenTest {
 protected:
  NoteScreensTest() {
    // Notices posted under these names gather in notices in the order they come, and the tests
    // compare that record as a whole. A name left out here would go unseen, and a test expecting
    // its absence would prove nothing.
    recordNotices({NoteTableviewCtrl::kNoteListNeedToUpdate, NoteDetailView::kNoteDetailNeedToUpdate,
                   qa::kSetlistNeedToUpdate, qa::kRemoveNoteAndQAView});
    // The offline queue is one instance shared by the process. Records left by an earlier test
    // would spoil the count of 1 expected after a note is sent without network.
    OfflineDataManage::resetSharedInstance();
  }

  // Saves a train list of one train as the cached model. Tests call it before openList, so that
  // the cache is there when the list is built; those showing just a detail or an editor do without
  // it.
  static void cacheTrain() {
    auto model = appfw::Model::create<TrainListModel>();
    model->setContentArray({appfw::ActiveObject::fromDictionaryAs<EntityTrainList2>(
        plat::Value::dictionary({{"TargetId", plat::Value(5)}, {"Name", plat::Value("T")}}))});
    model->saveCache();
  }
  // The content goes into the JSON unescaped, so it must hold no quote, backslash or newline. The
  // time is given as "yyyy-MM-dd HH:mm", which decides the note's month and its place in it.
  static std::string note(int id, const std::string& time, const std::string& content = "n") {
    return R"({"id": )" + std::to_string(id) +
           R"(, "course_id": 9, "course_title": "Safety", "catalog_name": "Part",
               "content": ")" +
           content + R"(", "pub_time": ")" + time + "\"}";
  }
  // total_count stays 9 however many items are given, even none, so a test that wants an empty
  // list gets it from the empty items and not from the total.
  static std::string notes(std::initializer_list<std::string> items) {
    std::string out;
    for (const auto& item : items)
      out += (out.empty() ? "" : ",") + item;
    return R"({"total_count": 9, "items": [)" + out + "]}";
  }
  // Speaks of the message queue alone: true once nothing is queued. Work that waits on a delay has
  // to be set going with advance first, and a request about to be sent has to be waited for by
  // itself, or this may hold too early.
  bool settled() {
    return settle([&] { return appfw::Message::queuedMessages().empty(); });
  }
  // Lets the push animation, the first loading and the layout finish in that order, so that cells
  // and row heights can be read on return.
  std::shared_ptr<NoteTableviewCtrl> openList() {
    list = std::make_shared<NoteTableviewCtrl>();
    nav = ui.showInNavigation(list);
    ui.runAnimations();
    // A gtest ASSERT returns without a value, which a function returning a pointer cannot do, so a
    // failure here is recorded and the test runs on.
    EXPECT_TRUE(settled());
    ui.settle();
    return list;
  }
  // Looks at the direct subviews of a section's header, one entry for each label found, so a title
  // nested deeper would be missed and a second label would add an entry.
  std::vector<std::string> headers() {
    std::vector<std::string> out;
    const auto& table = list->tableView();
    for (long s = 0; s < table->numberOfSections(); ++s)
      for (const auto& sub : table->headerView(s)->subviews())
        if (const auto label = std::dynamic_pointer_cast<plat::Label>(sub)) out.push_back(label->text());
    return out;
  }
  // Asks the table for the cell of each row, on show or not, and expects it to be a
  // NoteTableViewCell. It is therefore not for use between two readings of the table's cell
  // counts.
  std::vector<long long> rowIds() {
    std::vector<long long> out;
    const auto& table = list->tableView();
    for (long s = 0; s < table->numberOfSections(); ++s)
      for (long r = 0; r < table->numberOfRows(s); ++r)
        out.push_back(
            std::dynamic_pointer_cast<NoteTableViewCell>(table->cellForRow({s, r}))->noteId.integerValue());
    return out;
  }
  // Compares the whole path, leading slash included, and counts by adding each comparison as 0 or
  // 1.
  std::size_t requestsTo(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& request : server.requests())
      n += request.path == path;
    return n;
  }

  // Null in the tests that show a detail or an editor without the list.
  std::shared_ptr<NoteTableviewCtrl> list;
  // Set by openList, by the editors' present, or by the test itself; the detail is pushed on it
  // and the editors are presented from it.
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(NoteScreensTest, ALearnerInNoTrainFindsTheNotesHeWroteInOpenCourses) {
  // With no target the list asks under 0, the one address answered here, so note 7 can show only
  // if that request was made.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value());
  server.respond("POST", "/main/v3/P1/0/note/list", 200, notes({note(7, "2015-03-02 09:00")}));
  openList();
  EXPECT_TRUE(list->notApplyTrainTipView()->isHidden());
  EXPECT_EQ(rowIds(), (std::vector<long long>{7}));
}

// With a train chosen, the notes written in open courses follow the train's, page by page; the
// detail of one writes under the open courses' target.
TEST_F(NoteScreensTest, TheOpenCoursesNotesStandBesideTheChosenTrains) {
  cacheTrain();
  server.respond("POST", kList, 200, notes({note(1, "2015-03-02 09:00")}));
  server.respond("POST", "/main/v3/P1/2/note/list", 200, notes({note(8, "2015-05-01 08:00")}));
  openList();
  // The order goes by date and not by source: note 8 of the open courses is from May and stands
  // before the train's note 1 from March, though its page is asked for after.
  EXPECT_EQ(rowIds(), (std::vector<long long>{8, 1}));
  EXPECT_EQ(requestsTo("/main/v3/P1/2/note/list"), 1u);
  // Row {0, 0} is note 8, which came from target 2, so the detail must carry 2 and not the chosen
  // train's 5.
  ASSERT_TRUE(ui.selectRow(list->tableView(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  const auto detail = std::dynamic_pointer_cast<NoteDetailView>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->targetId, "2");
}

TEST_F(NoteScreensTest, NotesAreGroupedByMonthNewestFirstAndARepeatedNoteShowsOnce) {
  cacheTrain();
  // Five items, note 2 twice, leave four rows: May holds 3 (the 20th), 4 (the 3rd) and 2 (the
  // 1st), then March holds 1. The items are not sent in that order, so the list has to sort them.
  server.respond("POST", kList, 200,
                 notes({note(1, "2015-03-02 09:00"), note(2, "2015-05-01 08:00"), note(3, "2015-05-20 10:00"),
                        note(2, "2015-05-01 08:00"), note(4, "2015-05-03 08:00", std::string(400, 'x'))}));
  openList();
  EXPECT_TRUE(list->notApplyTrainTipView()->isHidden());
  EXPECT_EQ(list->navigationView()->m_titleLabel()->text(), "全部课程");
  EXPECT_EQ(headers(), (std::vector<std::string>{"2015-5月", "2015-3月"}));
  EXPECT_EQ(rowIds(), (std::vector<long long>{3, 4, 2, 1}));
  const auto& table = list->tableView();
  // Row 1 of May is note 4 with its 400 letters. A long note is cut to a row 129 high with 63 for
  // the text and shows its "more" label; the one-letter note 3 above it stays lower and hides the
  // label.
  const auto longRow = std::dynamic_pointer_cast<NoteTableViewCell>(table->cellForRow({0, 1}));
  EXPECT_FALSE(longRow->lookMoreLab->isHidden());
  EXPECT_EQ(table->rectForRow({0, 1}).size.height, 129);
  EXPECT_EQ(longRow->contentWebview->frame().size.height, 63);
  const auto shortRow = std::dynamic_pointer_cast<NoteTableViewCell>(table->cellForRow({0, 0}));
  EXPECT_TRUE(shortRow->lookMoreLab->isHidden());
  EXPECT_LT(table->rectForRow({0, 0}).size.height, 129);
  // The last row of May is followed by March: no separator; the last row of all has one.
  EXPECT_TRUE(
      std::dynamic_pointer_cast<NoteTableViewCell>(table->cellForRow({0, 2}))->separatorView->isHidden());
  EXPECT_FALSE(
      std::dynamic_pointer_cast<NoteTableViewCell>(table->cellForRow({1, 0}))->separatorView->isHidden());

  // A pull-up after a short page asks the same page again; nothing shows twice.
  list->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settled());
  EXPECT_EQ(part(server.requests().back(), "pageIndex"), "0");
  // The second answer holds the same five items, so the four rows stand only if repeats are
  // dropped between answers as well as within one.
  EXPECT_EQ(rowIds(), (std::vector<long long>{3, 4, 2, 1}));
}

// Twenty pages of ten, each beginning with the last note of the page before, pulled up at the
// end of the list each time: a page lays out its own new notes alone, asks for no cell of a row
// already on show, and the months hold every note once, newest first.
TEST_F(NoteScreensTest, APageAddsItsRowsAndLaysOutItsOwnNotesAlone) {
  cacheTrain();
  // The open courses answer with nothing, so the notes counted below come from kList alone.
  server.respond("POST", "/main/v3/P1/2/note/list", 200, notes({}));
  // Note i (from 0) is a day older than note i-1, from 2015-12-28 back.
  const auto noteNumber = [](int i) {
    // Months are taken as 28 days long, so no date is invalid. Note 0 falls on 12-28, note 27 on
    // 12-01, note 28 on 11-28, and the last one, 180, on 06-16 (180 / 28 is 6, 180 % 28 is 12).
    const int month = 12 - i / 28;
    const int day = 28 - i % 28;
    return note(1000 + i, fmt::format("2015-{:02d}-{:02d} 09:00", month, day),
                i % 7 == 0 ? std::string(400, 'x') : "n");
  };
  server.post(kList, [&](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    const std::string asked = part(request, "pageIndex");
    // A missing or empty index stands for the first page; std::stoi would throw on either.
    const int page = asked == "<absent>" || asked.empty() ? 0 : std::stoi(asked);
    std::string items;
    for (int k = 0; k < 10; ++k) {
      // Page 0 holds notes 0 to 9, page 1 notes 9 to 18, page 2 notes 18 to 27. A later page thus
      // brings ten items of which nine are new.
      const int i = page == 0 ? k : page * 9 + k;  // from the second page on, one overlaps
      items += (items.empty() ? "" : ",") + noteNumber(i);
    }
    response.contentType = "application/json";
    response.body = R"({"total_count": 999, "items": [)" + items + "]}";
  });
  openList();
  const auto& table = list->tableView();
  ASSERT_EQ(list->notesMeasured(), 10u);
  constexpr int kPages = 20;
  for (int page = 1; page < kPages; ++page) {
    SCOPED_TRACE(page);
    const long lastSection = table->numberOfSections() - 1;
    // Puts the end of the list on show, where a learner pulls up, so that the new rows are added
    // next to visible ones.
    table->scrollToRow({lastSection, table->numberOfRows(lastSection) - 1},
                       plat::TableView::ScrollPosition::Bottom, false);
    ui.settle();
    // The counters are read after the scroll has settled, so the cells it asked for are not
    // charged to the page about to load.
    const auto measured = list->notesMeasured();
    const auto cells = table->cellRequests();
    const auto configured = list->cellsConfigured();
    list->JWTableViewDelegate_beginLoadData_Footer();
    ASSERT_TRUE(settled());
    ui.settle();
    EXPECT_EQ(list->notesMeasured() - measured, 9u) << "the page's new notes alone";
    // The table is expected to insert rows rather than reload: a reload would ask again for the
    // cells on show and go past the bound.
    EXPECT_LE(table->cellRequests() - cells, 1u) << "the rows on show keep their cells";
    EXPECT_LE(list->cellsConfigured() - configured, 1u) << "no cell is filled to tell a height";
  }
  std::vector<long long> shown;
  long rows = 0;
  // The ids are read from the list's own months, the row count from the table; comparing both with
  // expected shows that the data is complete and that the table agrees with it.
  for (const auto& month : list->arryOfMonths())
    for (const auto& note : list->dicNote().at(month))
      shown.push_back(note->Id().integerValue());
  for (long s = 0; s < table->numberOfSections(); ++s)
    rows += table->numberOfRows(s);
  std::vector<long long> expected;
  // 10 + 9 * 19 gives 181 notes, ids 1000 to 1180. A higher number is an older note, so rising ids
  // are the newest-first order.
  for (int i = 0; i < 10 + 9 * (kPages - 1); ++i)
    expected.push_back(1000 + i);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(rows, static_cast<long>(expected.size()));
  EXPECT_EQ(list->arryOfMonths().front(), "2015-12");
  // Note 180 falls in month 12 - 180 / 28 = 6. The month keys are written without a leading zero,
  // unlike the dates sent.
  EXPECT_EQ(list->arryOfMonths().back(), "2015-6");
  // The rows on show are those of the notes at their places, at their heights; the last of a
  // month before the next has no separator, whichever page brought the next.
  for (const auto& path : table->indexPathsForVisibleRows()) {
    const auto cell = std::dynamic_pointer_cast<NoteTableViewCell>(table->cellForRow(path));
    ASSERT_TRUE(cell);
    const auto& month = list->dicNote().at(list->arryOfMonths()[static_cast<std::size_t>(path.section)]);
    EXPECT_EQ(cell->noteId.integerValue(), month[static_cast<std::size_t>(path.row)]->Id().integerValue());
    // A row that was the last of the list had a separator; it has to lose it when a later page
    // puts a new month below, even though its cell is kept.
    const bool lastBeforeNext =
        path.row == static_cast<long>(month.size()) - 1 && path.section + 1 < table->numberOfSections();
    EXPECT_EQ(cell->separatorView->isHidden(), lastBeforeNext) << path.section << "," << path.row;
    // Repeats the rule by which noteNumber makes a note long, so the two must change together.
    const bool isLong = (month[static_cast<std::size_t>(path.row)]->Id().integerValue() - 1000) % 7 == 0;
    if (isLong) {
      EXPECT_EQ(table->rectForRow(path).size.height, 129);
    }
  }
  // A pull-down starts the list again: the first page alone, measured anew.
  const auto measured = list->notesMeasured();
  list->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settled());
  // The ten notes were measured before, yet they are measured again: a pull-down keeps no earlier
  // measurement.
  EXPECT_EQ(list->notesMeasured() - measured, 10u);
  // December held 28 notes (0 to 27) before the pull-down; ten shows that those of the later pages
  // are gone.
  EXPECT_EQ(list->dicNote().at("2015-12").size(), 10u);
}

// A time told as a span before now is green and a day grey, whatever the words say "ago" with:
// the table here has none of the words one language marks it by.
TEST_F(NoteScreensTest, ARecentTimeIsGreenInAnyLanguageAndADayIsGrey) {
  // The times are told against this clock, so it is set before the list opens. At 14:00, 13:55 is
  // 5 minutes ago and 11:00 is 3 hours ago, both spans and green; 01:00, thirteen hours back, is
  // told as "today" and is grey.
  setLocalNow(2024, 5, 10, 14, 0, 0);
  cacheTrain();
  server.respond("POST", kList, 200,
                 notes({note(1, "2024-05-10 13:55"), note(2, "2024-05-10 11:00"), note(3, "2024-05-10 01:00"),
                        note(4, "2024-04-02 09:00")}));
  openList();
  ASSERT_EQ(rowIds(), (std::vector<long long>{1, 2, 3, 4}));
  const struct {
    long section, row;
    const char* shown;
  } rows[] = {{0, 0, "<span style=\"color:#54a138\">5 min</span>"},
              {0, 1, "<span style=\"color:#54a138\">3 h</span>"},
              {0, 2, "<span style=\"color:#8f8f8f\">today</span>"},
              {1, 0, "<span style=\"color:#8f8f8f\">2024-04-02</span>"}};
  for (const auto& r : rows) {
    const auto cell =
        std::dynamic_pointer_cast<NoteTableViewCell>(list->tableView()->cellForRow({r.section, r.row}));
    ASSERT_TRUE(cell);
    EXPECT_NE(cell->contentWebview->html().find(r.shown), std::string::npos) << cell->contentWebview->html();
  }
}

// As drawn, with the words the app ships: "N分钟前" in green, a day in grey, the catalogue in blue
// and the note in its grey.
// The page's pixels are read, not its markup.
TEST_F(NoteScreensTest, TheTimesAreDrawnGreenWhenRecentAndGreyAsADay) {
  // Replaces the fixture's short words before the list is built, as the rows take their words from
  // the table of texts.
  useShippedTexts();
  setLocalNow(2024, 5, 10, 14, 0, 0);
  cacheTrain();
  // 13:54 is 6 minutes before the clock. 03:30 is ten and a half hours before it and reads as 10
  // hours, so hours are rounded down.
  server.respond(
      "POST", kList, 200,
      notes({note(1, "2024-05-10 13:54"), note(2, "2024-05-10 03:30"), note(4, "2024-04-02 09:00")}));
  openList();
  ASSERT_EQ(rowIds(), (std::vector<long long>{1, 2, 4}));
  const plat::Color green = plat::Color::rgb255(0x54, 0xa1, 0x38),
                    grey = plat::Color::rgb255(0x8f, 0x8f, 0x8f),
                    blue = plat::Color::rgb255(0x28, 0x92, 0xd7),
                    words = plat::Color::rgb255(0x77, 0x77, 0x77);
  // Counts nearly opaque pixels whose red, green and blue each lie within 10 of the ink's; the
  // ink's parts run from 0 to 1 and are scaled to bytes. The closest two inks, 0x77 and 0x8f, are
  // 24 apart, more than twice the tolerance, so no pixel counts for both.
  const auto inked = [](const plat::Image& image, const plat::Color& ink) {
    const auto near = [](std::uint8_t a, double b) { return std::abs(a - b * 255) <= 10; };
    int count = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
      for (int x = 0; x < image.pixelWidth(); ++x) {
        const auto p = image.pixelAt(x, y);
        count += p[3] > 200 && near(p[0], ink.red()) && near(p[1], ink.green()) && near(p[2], ink.blue());
      }
    return count;
  };
  const struct {
    long section, row;
    const char* words;
    // The colour the time must have, and the one of which no pixel may be found in the row.
    plat::Color time, other;
  } rows[] = {{0, 0, "6分钟前 [", green, grey},
              {0, 1, "10小时前 [", green, grey},
              {1, 0, "2024-04-02 [", grey, green}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.words);
    const auto cell =
        std::dynamic_pointer_cast<NoteTableViewCell>(list->tableView()->cellForRow({r.section, r.row}));
    ASSERT_TRUE(cell);
    std::string shown;
    // Gathers the words of the labels that are not hidden, in the order of the view tree. It is a
    // std::function because a lambda cannot call itself by name.
    std::function<void(const plat::View&)> find = [&](const plat::View& view) {
      if (const auto* label = dynamic_cast<const plat::Label*>(&view); label && !label->isHidden())
        shown += label->text();
      for (const auto& sub : view.subviews())
        find(*sub);
    };
    find(*cell->contentWebview);
    // Finding the words at place 0 means that the text begins with them; the bracket at their end
    // shows that nothing comes between the time and the catalogue.
    EXPECT_EQ(shown.rfind(r.words, 0), 0u) << shown;
    const auto drawn = plat::ScreenRenderer::renderView(*cell->contentWebview, 2);
    EXPECT_GT(inked(drawn, r.time), 20) << "the time is not drawn in its colour";
    EXPECT_EQ(inked(drawn, r.other), 0);
    EXPECT_GT(inked(drawn, blue), 20) << "the catalogue is not drawn blue";
    EXPECT_GT(inked(drawn, words), 0) << "the note's words";
  }
}

TEST_F(NoteScreensTest, ACourseChoiceWithoutAnIdSendsZeroAndDeletingTheOnlyNoteEmptiesTheList) {
  cacheTrain();
  server.respond("POST", kList, 200, notes({note(1, "2015-03-02 09:00")}));
  openList();
  // "All courses" comes without an id and has to be sent as "0". The choice is kept: the reload
  // after the delete sends "0" again.
  list->changeNoteCoueseTitle("全部课程", plat::Value());
  ASSERT_TRUE(settled());
  EXPECT_EQ(part(server.requests().back(), "CourseId"), "0");

  server.respond("POST", "/main/v3/P1/5/note/delete", 200, R"({"result": 1})");
  // The empty answer is put in place before the delete is committed, because the list asks again
  // by itself once the delete is answered.
  server.respond("POST", kList, 200, notes({}));
  list->commitEditingStyle(*list->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 0});
  // Waits for the delete to arrive before waiting for the queue to empty, since the queue may be
  // empty before the delete has gone out.
  ASSERT_TRUE(settle([&] { return requestsTo("/main/v3/P1/5/note/delete") == 1; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(part(server.requests().back(), "CourseId"), "0");
  EXPECT_EQ(list->tableView()->numberOfSections(), 0);
  EXPECT_FALSE(list->noteEmptyView()->isHidden());

  // The tip depends on the network state and not on the answer alone: the same 500 while online
  // gives "获取笔记列表失败", as a later test shows.
  setOnline(false);
  server.respond("POST", kList, 500, "{}");
  list->loadData();
  ASSERT_TRUE(settled());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "笔记需联网情况下查看");
}

// The note list first opened offline, no note ever loaded: it says it could not load, with the tip
// that notes need the network, not that the learner has none; the network's return asks for the
// list again by itself, and it lists.
TEST_F(NoteScreensTest, AListFirstOpenedOfflineSaysItCouldNotLoadAndListsOnceBack) {
  useShippedTexts();
  cacheTrain();
  setOnline(false);
  server.respond("POST", kList, 500, "{}");
  openList();
  // One view serves two states, and its words tell them apart: "笔记未能加载" after a failed load,
  // "暂无笔记内容" after an answer without notes.
  EXPECT_FALSE(list->noteEmptyView()->isHidden());
  EXPECT_EQ(list->noteEmptyView()->textLab()->text(), "笔记未能加载");
  EXPECT_EQ(list->noteEmptyView()->subTextLab()->text(), "");
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "笔记需联网情况下查看");

  // Both the count and the new answer come before setOnline, since that call is what makes the
  // list ask again.
  const auto asked = server.requestCount();
  server.respond("POST", kList, 200, notes({note(1, "2015-03-02 09:00")}));
  setOnline(true);
  // The queue is already empty here, so waiting for that alone would end at once; the request
  // count must have grown as well.
  ASSERT_TRUE(
      settle([&] { return server.requestCount() > asked && appfw::Message::queuedMessages().empty(); }));
  ui.settle();
  EXPECT_TRUE(list->noteEmptyView()->isHidden());
  EXPECT_EQ(rowIds(), (std::vector<long long>{1}));

  server.respond("POST", kList, 200, notes({}));
  list->loadData();
  ASSERT_TRUE(settled());
  EXPECT_FALSE(list->noteEmptyView()->isHidden());
  EXPECT_EQ(list->noteEmptyView()->textLab()->text(), "暂无笔记内容");
}

// Online, a note list that could not load says so in the learner's words, and the title of
// every course is in them too.
TEST_F(NoteScreensTest, AListThatFailsOnlineSaysSoInTheLearnersWords) {
  useShippedTexts();
  cacheTrain();
  server.respond("POST", kList, 500, "{}");
  openList();
  EXPECT_EQ(list->navigationView()->m_titleLabel()->text(), "全部课程");
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "获取笔记列表失败");
}

// The right edge, in the window, of the text a page shows (0 when it shows none).
double pageTextRight(plat::WebView& page) {
  double right = 0;
  std::function<void(const std::shared_ptr<plat::View>&)> walk =
      [&](const std::shared_ptr<plat::View>& view) {
        // A label without text does not count, however wide it is. For one with text the edge of
        // the label's box is measured, not that of its last letter.
        if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && !label->text().empty())
          right = std::max(right, label->convertRectTo(label->bounds(), nullptr).maxX());
        for (const auto& sub : view->subviews())
          walk(sub);
      };
  walk(page.scrollView());
  return right;
}

// A long note uses the width the screen has, in the list and in the detail, not a narrow
// phone's.
TEST_F(NoteScreensTest, ANotesLinesRunAcrossTheWholeScreen) {
  const double screen = plat::Screen::main().bounds().size.width;
  // On a screen 320 wide, a text laid out for a narrow phone would pass as well and the test would
  // prove nothing.
  ASSERT_GT(screen, 320);
  const std::string text(400, 'x');
  cacheTrain();
  server.respond("POST", kList, 200, notes({note(1, "2015-03-02 09:00", text)}));
  server.respond("POST", "/main/v3/P1/2/note/list", 200, notes({}));
  openList();
  ASSERT_EQ(rowIds(), (std::vector<long long>{1}));
  const auto row = std::dynamic_pointer_cast<NoteTableViewCell>(list->tableView()->cellForRow({0, 0}));
  ASSERT_TRUE(row);
  ui.settle();
  EXPECT_GE(pageTextRight(*row->contentWebview), screen - 24) << ui.describe();
  // The width is written into the page as whole pixels: the screen less 32 in a row and less 24 in
  // the detail, so 343 and 351 on a screen 375 wide.
  EXPECT_NE(row->contentWebview->html().find("width:" + std::to_string(static_cast<int>(screen) - 32) + "px"),
            std::string::npos)
      << row->contentWebview->html();

  auto detail = std::make_shared<NoteDetailView>();
  detail->contentLabelText = text;
  nav->pushViewController(detail, false);
  ui.settle();
  EXPECT_GE(pageTextRight(*detail->contentWebview()), screen - 24) << ui.describe();
  EXPECT_NE(
      detail->contentWebview()->html().find("width:" + std::to_string(static_cast<int>(screen) - 24) + "px"),
      std::string::npos);
}

TEST_F(NoteScreensTest, TheDetailDeletesAfterItsConfirmationAndTakesAnEditedText) {
  // A plain controller lies beneath, so that the test can see the host's bar go when the detail is
  // pushed and come back when it is popped.
  nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  auto detail = std::make_shared<NoteDetailView>();
  detail->noteId = plat::Value(4);
  detail->courseId = "9";
  detail->courseLabelText = "Safety";
  detail->contentLabelText = "line one\n<script>x</script>";
  detail->timeLableText = "2015-03-02";
  nav->pushViewController(detail, false);
  ui.settle();
  EXPECT_TRUE(nav->isNavigationBarHidden()) << "the detail's own bar is not covered by the host's";
  EXPECT_FALSE(detail->navigationView()->isHidden());
  // The line break becomes <br/> and the angle brackets are escaped, so markup typed into a note
  // is shown as text and not run by the page.
  EXPECT_NE(detail->contentWebview()->html().find("line one<br/>&lt;script&gt;"), std::string::npos);
  EXPECT_LE(detail->contentWebview()->frame().size.height, detail->contentView()->frame().size.height - 110);

  ASSERT_TRUE(ui.tap(detail->deleteButton())) << ui.lastFailure();
  auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "确定删除这条笔记吗");
  ASSERT_TRUE(ui.pressAlertButton("取消"));
  // A whole second is longer than the delay before a confirmed delete is sent, so no request by
  // now means that the cancel held.
  advance(1);
  ASSERT_TRUE(settled());
  EXPECT_EQ(server.requestCount(), 0u);

  // Posts what the editor posts after a successful edit: the new text under "noteContent".
  plat::NotificationCenter::defaultCenter()->post(
      NoteDetailView::kNoteDetailNeedToUpdate, plat::Value(),
      plat::Value::dictionary({{"noteContent", plat::Value("edited")}}));
  EXPECT_EQ(detail->contentLabelText, "edited");
  // A minute ago in the table's words (the fixture's "%@ min").
  EXPECT_EQ(detail->timeLable()->text(), "1 min");
  // The notice just posted was recorded too; left there, it would end the wait for the delete's
  // notice at once.
  notices.clear();

  server.respond("POST", "/main/v3/P1/5/note/delete", 200, R"({"result": 1})");
  ASSERT_TRUE(ui.tap(detail->deleteButton()));
  ASSERT_TRUE(ui.pressAlertButton("删除"));
  advance(0.4);
  ASSERT_TRUE(settled());
  // The delete goes out about half a second after it is confirmed: not yet at 0.4 s, but by 0.6 s.
  EXPECT_EQ(server.requestCount(), 0u);
  advance(0.2);
  ASSERT_TRUE(settle([&] { return !notices.empty(); }));
  EXPECT_EQ(part(server.requests().at(0), "noteId"), "4");
  EXPECT_EQ(notices, (std::vector<std::string>{NoteTableviewCtrl::kNoteListNeedToUpdate}));
  ui.runAnimations();
  ui.settle();
  EXPECT_NE(nav->topViewController(), detail);
  EXPECT_FALSE(nav->isNavigationBarHidden()) << "the host's bar is back after the detail";
}

// Here the screen under test is presented over an empty controller and not pushed; nav is replaced
// at each presentation, so one test can open several editors in turn.
class NoteEditorTest : public NoteScreensTest {
 protected:
  template <class Screen>
  std::shared_ptr<Screen> present(std::shared_ptr<Screen> screen) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->presentViewController(screen, true);
    ui.runAnimations();
    ui.settle();
    return screen;
  }
  // The change is reported to the screen by hand, as typing would do, so that the counter and its
  // colour follow the new text.
  static void setText(NoteEditorScreen& screen, const std::string& text) {
    screen.textViewComment()->setText(text);
    screen.textViewDidChange(*screen.textViewComment());
  }
  // Course 9 supplies the 9 in the create address that the tests answer.
  std::shared_ptr<AddNoteView> addNote() {
    auto screen = std::make_shared<AddNoteView>();
    screen->courseId = "9";
    screen->catalogId = plat::Value(3);
    return present(screen);
  }
};

TEST_F(NoteEditorTest, BothEditorsOpenWithTheKeyboardAndTheCounterAboveIt) {
  const auto addNoteScreen = [] {
    auto screen = std::make_shared<AddNoteView>();
    screen->courseId = "9";
    return screen;
  };
  const auto editScreen = [] {
    auto screen = std::make_shared<NoteEditView>();
    screen->contentText = "old";
    return screen;
  };
  // The openings return the common base type, so one loop can check add and edit alike.
  const std::function<std::shared_ptr<NoteEditorScreen>()> opens[] = {
      [&] { return present(addNoteScreen()); },
      [&] { return present(editScreen()); },
      // Built while a player in full screen hides the status bar, shown once it is back.
      [&] {
        plat::Application::shared().setStatusBarHidden(true);
        auto screen = addNoteScreen();
        // Asking for the view builds it now, with the status bar hidden; a layout fixed at this
        // moment would be off once the bar is back.
        screen->view();
        plat::Application::shared().setStatusBarHidden(false);
        return present(screen);
      },
  };
  for (const auto& open : opens) {
    SCOPED_TRACE(&open - opens);
    const std::shared_ptr<NoteEditorScreen> editor = open();
    EXPECT_TRUE(editor->textViewComment()->isFirstResponder());
    ASSERT_TRUE(plat::Keyboard::shared().isVisible());
    // The labels' and the text view's rects are converted to the window before being compared with
    // the keyboard's top edge.
    const double keyboardTop = plat::Keyboard::shared().frame().minY();
    for (const plat::View* label : {editor->labelCount().get(), editor->labelAllowed().get()})
      EXPECT_LE(label->convertRectTo(label->bounds(), nullptr).maxY(), keyboardTop);
    EXPECT_LE(editor->textViewComment()->convertRectTo(editor->textViewComment()->bounds(), nullptr).maxY(),
              keyboardTop);
    editor->cancleTap();
    ui.runAnimations();
    ui.settle();
    EXPECT_FALSE(plat::Keyboard::shared().isVisible());
    // Takes the closed editor's host off the window before the next opening puts up its own.
    window->setRootViewController(nullptr);
  }
}

TEST_F(NoteEditorTest, TwoThousandCharactersAreSentAndOneMoreRaisesTheAlert) {
  server.respond("POST", "/main/v3/P1/5/9/note/create", 200, "[]");
  // One character that takes two units in UTF-16. After 1999 letters it makes 2001 units and is
  // refused, though counted as a single character it would make 2000 and pass.
  const std::string wide = "\xF0\x9F\x98\x80";
  const struct {
    std::string text;
    bool sent;
  } cases[] = {{std::string(2000, 'a'), true},
               {std::string(2001, 'a'), false},
               {std::string(1999, 'a') + wide, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    server.clearRequests();
    const auto screen = addNote();
    EXPECT_FALSE(screen->navigationView()->m_rightBtn()->isUserInteractionEnabled());
    EXPECT_FALSE(screen->navigationView()->m_rightBtn()->isEnabled());
    setText(*screen, c.text);
    EXPECT_EQ(screen->labelCount()->textColor(),
              c.sent ? plat::Color::rgb255(0x00, 0x7A, 0xFF) : plat::Color::rgb255(0xD6, 0x26, 0x26));
    // Calls the submit directly, so the limit is checked by the submit itself and not merely by
    // the state of the button.
    screen->submitTap();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestCount(), c.sent ? 1u : 0u);
    const auto alert = ui.currentAlert();
    EXPECT_EQ(alert.has_value(), !c.sent);
    if (alert) {
      EXPECT_EQ(alert->title, "笔记文字数量超过限制");
      // Dismisses the alert, so that the next case does not find it still showing.
      ui.pressAlertButton(0);
    }
    window->setRootViewController(nullptr);
  }
}

TEST_F(NoteEditorTest, ANoteSentWithoutNetworkIsQueuedOnceAndTheScreenClosesAfterASecond) {
  signIn();
  server.respond("POST", "/main/v3/P1/5/9/note/create", 500, "{}");
  const auto screen = addNote();
  setText(*screen, "offline note");
  setOnline(false);
  screen->submitTap();
  ASSERT_TRUE(settle([&] { return !notices.empty(); }));
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kSetlistNeedToUpdate}));
  ASSERT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
  const auto& record = OfflineDataManage::sharedInstance()->offlineDataArray().at(0);
  EXPECT_EQ(record->requestUrl(), "v3/P1/5/9/note/create");
  // The stored request holds no Authorization value, although the learner is signed in when the
  // note is written.
  EXPECT_TRUE(record->request()->dictHeader()["Authorization"].isNull());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "笔记将在同步学时记录时提交");
  // The screen is still open 0.9 s after the note is queued and has closed by 1.1 s, which leaves
  // time to read the tip.
  advance(0.9);
  EXPECT_FALSE(screen->closed());
  advance(0.2);
  ui.settle();
  EXPECT_TRUE(screen->closed());
  EXPECT_EQ(notices.back(), qa::kRemoveNoteAndQAView);
  // The step count must stand still after the closing; an animation timer left running would raise
  // it during the next second.
  const int steps = screen->animationSteps();
  advance(1);
  EXPECT_EQ(screen->animationSteps(), steps);
  EXPECT_FALSE(screen->animating());
}

TEST_F(NoteEditorTest, AnAddedNoteTellsTheListAndClosesHalfASecondLaterAndAFailureKeepsTheText) {
  server.respond("POST", "/main/v3/P1/5/9/note/create", 500, "{}");
  auto screen = addNote();
  setText(*screen, "kept");
  screen->submitTap();
  ASSERT_TRUE(settled());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "提交失败");
  // After a failure the text stays and the title goes back to "提交笔记", so the same screen can
  // submit again; the text is cleared on success.
  EXPECT_EQ(screen->textViewComment()->text(), "kept");
  EXPECT_FALSE(screen->closed());
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "提交笔记");

  server.respond("POST", "/main/v3/P1/5/9/note/create", 200, "[]");
  screen->submitTap();
  ASSERT_TRUE(settle([&] { return !notices.empty(); }));
  EXPECT_EQ(notices, (std::vector<std::string>{NoteTableviewCtrl::kNoteListNeedToUpdate}));
  EXPECT_EQ(screen->textViewComment()->text(), "");
  EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "提交成功");
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "提交成功");
  advance(0.6);
  ui.settle();
  EXPECT_TRUE(screen->closed());
}

TEST_F(NoteEditorTest, AnEditTellsTheListThenTheDetailAndAFailureShowsItsTexts) {
  auto editor = std::make_shared<NoteEditView>();
  editor->noteId = plat::Value(4);
  editor->courseId = "9";
  editor->contentText = "old";
  present(editor);
  EXPECT_EQ(editor->textViewComment()->text(), "old");
  EXPECT_TRUE(editor->lableTishi()->isHidden());
  // The counter starts from the text handed in, 3 for "old", before a change is reported.
  EXPECT_EQ(editor->labelCount()->text(), "3");

  server.respond("POST", "/main/v3/P1/5/9/note/edit", 500, "{}");
  setText(*editor, "new text");
  editor->submitTap();
  ASSERT_TRUE(settled());
  EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "提交笔记");
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "提交失败");
  EXPECT_FALSE(editor->closed());

  server.respond("POST", "/main/v3/P1/5/9/note/edit", 200, R"({"result": 1})");
  editor->submitTap();
  // Waits for both notices, as their order is checked: the list's first, then the detail's, whose
  // info carries the new text.
  ASSERT_TRUE(settle([&] { return notices.size() == 2; }));
  EXPECT_EQ(notices, (std::vector<std::string>{NoteTableviewCtrl::kNoteListNeedToUpdate,
                                               NoteDetailView::kNoteDetailNeedToUpdate}));
  EXPECT_EQ(noticeInfos[1]["noteContent"].stringValue(), "new text");
  // No time is advanced here: the editor closes at once after a successful edit, whereas an added
  // note leaves its screen up for half a second.
  EXPECT_TRUE(editor->closed());

  // The frame lies at 0, 0, so the labels can find their place only from its height and not from
  // its top edge.
  const auto keyboard = [&](double height) {
    return plat::Notification{plat::kKeyboardDidShowNotification, plat::Value(),
                              plat::Value::dictionary({{plat::kKeyboardFrameEndUserInfoKey,
                                                        plat::toValue(plat::Rect{{0, 0}, {375, height}})}})};
  };
  const double h = editor->contentView()->frame().size.height;
  editor->handleKeyboardDidShow(keyboard(216));
  // The counter's top lies 25 above the keyboard: in a content view 600 high, 600 - 216 - 25 =
  // 359. Once the keyboard is hidden, the other label rests 30 above the bottom, at 570.
  EXPECT_EQ(editor->labelCount()->frame().origin.y, h - 216 - 25);
  editor->handleKeyboardDidHidden();
  EXPECT_EQ(editor->labelAllowed()->frame().origin.y, h - 30);
}

}  // namespace
