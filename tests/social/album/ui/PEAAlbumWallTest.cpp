// The album wall as its owner and its visitors use it: the default album, paging, the grid, the
// browser with its delete, save and open-in-browser actions.
#include <gtest/gtest.h>

#include "platform/ui/ProgressHUD.h"

#include <chrono>

#include "platform/app/Application.h"
#include "platform/ui/Screen.h"
#include "social/album/ui/AlbumFixture.h"
#include "support/Gate.h"
#include "support/StopOnExit.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVMessageHud.h"

using plat::Value;

namespace {

class PEAAlbumWallTest : public AlbumTest {
 protected:
  std::vector<std::string> photoIds() const {
    std::vector<std::string> ids;
    for (const auto& photo : wall()->photoInfoArray())
      ids.push_back(photo.dentry_id);
    return ids;
  }
  // Null when the table gives no cell for the row or one of another type.
  std::shared_ptr<PEAAlbumWallCell> row(long r) const {
    return std::dynamic_pointer_cast<PEAAlbumWallCell>(wall()->contentTableView()->cellForRow({0, r}));
  }
  // Opens the browser by tapping the tile of photo `index`.
  std::shared_ptr<QYVMultiPhotoController> tapPhoto(long index) {
    // Rows hold four tiles, so photo 6 is tile 2 of row 1.
    const auto cell = row(index / 4);
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    EXPECT_TRUE(ui.tap(cell->photoViewArray()[static_cast<std::size_t>(index % 4)])) << ui.lastFailure();
    ui.runAnimations();
    ui.settle();
    // Null if the tap opened no browser, so callers assert on it before use.
    return wall()->multiPhotoController();
  }
};

TEST_F(PEAAlbumWallTest, TheFirstAlbumMarkedDefaultIsShownAfterAFreshSession) {
  // B and C are both marked, so the result shows that the first marked album wins and not merely
  // the first or last in the list.
  setAlbums(Value::array({album("A", Value::dictionary({{"default", 0}})),
                          album("B", Value::dictionary({{"default", 1}})),
                          album("C", Value::dictionary({{"default", 1}}))}));
  setPage("", photoRows(1, 2));
  open(kOwner);
  ASSERT_TRUE(wall()->album());
  EXPECT_EQ(wall()->album()->dentry_id, "B");
  EXPECT_EQ(photoIds(), (std::vector<std::string>{"p1", "p2"}));
  const auto requests = albums.requests();
  // Guards the three indexed reads below, which fix the order: session, album list, then the
  // photos of the chosen album.
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "/v0.1/sessions");
  EXPECT_EQ(requests[1].path, "/v0.1/albums/7");
  EXPECT_EQ(requests[2].path, "/v0.1/albums/B/photos");

  // The album is looked up once; a later refresh goes straight to the photos.
  wall()->beginRefreshing();
  ASSERT_TRUE(until([&] { return requestsTo("/v0.1/albums/B/photos") == 2 && !refreshing(); }));
  EXPECT_EQ(requestsTo("/v0.1/albums/7"), 1u);
}

TEST_F(PEAAlbumWallTest, WithoutADefaultAlbumTheWallStaysEmptyAndSaysNothing) {
  // B carries the mark as text, which does not count, so neither album qualifies.
  setAlbums(
      Value::array({album("A", Value::dictionary()), album("B", Value::dictionary({{"default", "1"}}))}));
  open(kOwner);
  EXPECT_FALSE(wall()->album());
  EXPECT_EQ(wall()->contentTableView()->numberOfRows(0), 0);
  // With no album chosen, no photos of A may be requested.
  EXPECT_EQ(requestsTo("/v0.1/albums/A"), 0u);
  EXPECT_TRUE(toasts(wall()->view()).empty());
}

// An album without photos says so, until photos come.
TEST_F(PEAAlbumWallTest, AnAlbumWithoutPhotosSaysSo) {
  setPage("", photoRows(0, 0));
  open(kOwner);
  ui.settle();
  // The quotes belong to the search, so only a label with exactly this text matches.
  EXPECT_NE(ui.describe().find("\"暂无照片\""), std::string::npos) << ui.describe();
  setPage("", photoRows(1, 2));
  wall()->beginRefreshing();
  ASSERT_TRUE(until([&] { return wall()->photoInfoArray().size() == 2u && !refreshing(); }));
  ui.settle();
  EXPECT_EQ(ui.describe().find("\"暂无照片\""), std::string::npos) << ui.describe();
}

// Photos that could not load are not taken for an empty album: the wall says so in place of
// "暂无照片", and its button loads them again.
TEST_F(PEAAlbumWallTest, PhotosThatCouldNotLoadSaySoAndTheButtonLoadsThemAgain) {
  {
    // The lock is held for the assignment alone; keeping it during open() would block every
    // handler.
    std::lock_guard lock(mutex);
    photosStatus = 500;
  }
  open(kOwner);
  const auto table = wall()->contentTableView();
  // open() waits only for the refresh to end, so the failure view gets a wait of its own.
  ASSERT_TRUE(until([&] { return QYVLoadFailureView::shownIn(*table) != nullptr; })) << ui.describe();
  ui.settle();
  EXPECT_EQ(ui.describe().find("\"暂无照片\""), std::string::npos) << ui.describe();
  // Said once: no toast over the wall repeats what its list says.
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(wall()->view()))
    EXPECT_TRUE(hud->isHidden() || hud->detailsLabelText().empty()) << hud->detailsLabelText();
  {
    std::lock_guard lock(mutex);
    photosStatus = 200;
  }
  setPage("", photoRows(1, 2));
  // The service answers normally again before the tap, so one press must be enough to fill the
  // wall.
  ASSERT_TRUE(ui.tap(QYVLoadFailureView::shownIn(*table)->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(until([&] { return wall()->photoInfoArray().size() == 2u && !refreshing(); }));
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*table));
}

TEST_F(PEAAlbumWallTest, AFullPageOffersMoreAndAShortPageEndsTheList) {
  // A page is 44 photos. This one is p0 to p43, whose last create_at is 99957, and that number is
  // the key under which the next page is stored.
  setPage("", photoRows(0, 44));
  setPage(std::to_string(100000 - 43), photoRows(44, 43));
  open(kOwner);
  EXPECT_EQ(wall()->photoInfoArray().size(), 44u);
  EXPECT_EQ(loadMoreFlag(), 0);
  // 44 photos in rows of four make 11 rows.
  EXPECT_EQ(wall()->contentTableView()->numberOfRows(0), 11);

  QYV_beginLoadMore(*wall()->contentTableView());
  ASSERT_TRUE(until([&] { return wall()->photoInfoArray().size() == 87u; }));
  const auto requests = albums.requests();
  EXPECT_EQ(requests.back().param("timestamp"), std::to_string(100000 - 43)) << "the last photo's create_at";
  // The second page brought 43 photos, one short of full, so the end is known without another
  // request.
  EXPECT_EQ(loadMoreFlag(), 1);

  // A refresh replaces the list instead of adding to it: 87 photos become 43, and this short first
  // page ends the list as well.
  setPage("", photoRows(0, 43));
  wall()->beginRefreshing();
  ASSERT_TRUE(until([&] { return wall()->photoInfoArray().size() == 43u && !refreshing(); }));
  EXPECT_EQ(loadMoreFlag(), 1);
}

TEST_F(PEAAlbumWallTest, NinePhotosFillRowsOfFourFourAndOneAtTheGridsPositions) {
  setPage("", photoRows(1, 9));
  open(kOwner);
  ASSERT_EQ(wall()->contentTableView()->numberOfRows(0), 3);
  const double width = plat::Screen::main().bounds().width();
  const std::vector<int> shown = {4, 4, 1};
  for (long r = 0; r < 3; ++r) {
    const auto cell = row(r);
    ASSERT_TRUE(cell) << r;
    // A tile of 60 with 7.5 above and below it.
    EXPECT_EQ(cell->frame().height(), 75);
    int visible = 0;
    for (int i = 0; i < 4; ++i) {
      // The expected x spreads four tiles of 60 between side margins of 15. At a width of 375 the
      // gap is (375 - 270) / 3 = 35, so the tiles start at 15, 110, 205 and 300, and the last ends
      // 15 before the edge.
      const auto& tile = cell->photoViewArray()[static_cast<std::size_t>(i)];
      EXPECT_DOUBLE_EQ(tile->frame().x(), 15 + i * ((width - 270) / 3 + 60));
      EXPECT_EQ(tile->frame().y(), 7.5);
      EXPECT_EQ(tile->frame().width(), 60);
      // Unused tiles of the last row keep their place and are only hidden, so positions are
      // checked for all four and photos only for the visible ones.
      if (!tile->isHidden()) {
        ++visible;
        // Photos are numbered from 1: tile 2 of row 1 shows p7.
        EXPECT_EQ(tile->photo()->dentry_id, "p" + std::to_string(r * 4 + i + 1));
      }
    }
    EXPECT_EQ(visible, shown[static_cast<std::size_t>(r)]) << r;
  }
}

TEST_F(PEAAlbumWallTest, TheBrowserOpensAtTheLastPhotoOfTheTappedId) {
  Value rows = photoRows(1, 3);

  // Copied into a value of its own, because the array it comes from is a temporary that ends with
  // this statement.
  Value twin = Value(photoRows(1, 1).arrayItems().front());
  rows.push_back(twin);  // p1 again, fourth
  setPage("", rows);
  open(kOwner);
  const auto browser = tapPhoto(0);
  ASSERT_TRUE(browser);
  // The list is p1, p2, p3, p1. The tap on index 0 is resolved through the id, and the last match
  // is index 3.
  EXPECT_EQ(browser->photoIndex(), 3);
  EXPECT_EQ(navigation->topViewController(), browser);
  EXPECT_EQ(browser->numberOfPhotos(), 4);
  EXPECT_TRUE(browser->hidesBottomBarWhenPushed());
}

TEST_F(PEAAlbumWallTest, TheOwnerMayDeleteAndSaveAVisitorOnlySave) {
  setPage("", photoRows(1, 2));
  open(kOwner);
  auto browser = tapPhoto(1);
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->photoIndex(), 1);
  // Button 0 is delete and button 1 is save; the visitor below gets only the latter.
  EXPECT_EQ(browser->barBtnItemArray(), (std::vector<int>{0, 1}));
  wall()->closeQYVMultiPhotoController(*browser);
  ui.runAnimations();
  EXPECT_FALSE(wall()->multiPhotoController());

  // The page stays open while the user changes, so the buttons have to follow whoever is signed in
  // when the browser opens.
  signIn(99);
  browser = tapPhoto(0);
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->barBtnItemArray(), (std::vector<int>{1}));
}

TEST_F(PEAAlbumWallTest, ADeleteTakesAFreshSessionAndRemovesThePhotoByItsId) {
  setPage("", photoRows(1, 3));
  open(kOwner);
  ASSERT_TRUE(tapPhoto(1));
  // The content service holds the delete until the test lets it go.
  const support::Gate held;
  // Answers deletes in place of the fixture's handler and notes the session parameter too, so the
  // entry shows which session the delete carried.
  cs.server().del("/v0.1/dentries/(.*)",
                  [&, held](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
                    // Waits before taking the mutex; holding it here would block setPage() and the
                    // album handlers that the refresh below needs.
                    held.wait();
                    {
                      std::lock_guard l(mutex);
                      deleted.push_back(request.matches[1] + "?" + request.param("session"));
                    }
                    response.contentType = "application/json";
                    response.body = "{}";
                  });
  // Stops the content server when the test is left, also early through a failed assertion, because
  // the handler captures by reference.
  const support::StopOnExit stopFirst(cs.server());
  // Opening the page has already fetched a session, so one more request shows that the delete
  // asked for its own.
  const std::size_t sessionsBefore = requestsTo("/v0.1/sessions");
  std::optional<bool> done;
  // Index 1 is p2 at this moment.
  wall()->removePhotoAsyncForQYVMultiPhotoController(1, [&](bool ok) { done = ok; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue,
                                    [&] { return requestsTo("/v0.1/sessions") == sessionsBefore + 1; }));
  // A refresh while the delete runs puts a new photo first. (The held delete keeps a worker
  // busy, so this wait moves no clock.)
  setPage("", photoRows(0, 4));
  // Afterwards the list is p0 to p3 and index 1 is p1, so a removal by the remembered index would
  // take the wrong photo.
  wall()->loadData();
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] {
    ui.settle();
    return wall()->photoInfoArray().size() == 4u;
  }));
  held.open();
  ASSERT_TRUE(until([&] { return done.has_value(); }));
  EXPECT_TRUE(*done);
  EXPECT_EQ(deleted, (std::vector<std::string>{"p2?s-1"}));
  EXPECT_EQ(photoIds(), (std::vector<std::string>{"p0", "p1", "p3"}));
  // One request comes from open() and one from loadData(); a third would mean that the delete
  // reloaded the photos.
  EXPECT_EQ(requestsTo("/v0.1/albums/A/photos"), 2u) << "the album service is not told";
}

TEST_F(PEAAlbumWallTest, AFailedDeleteKeepsThePhotoAndSaysWhyInTheBrowser) {
  setPage("", photoRows(1, 2));
  open(kOwner);
  const auto browser = tapPhoto(0);
  ASSERT_TRUE(browser);
  // Any status other than 200 makes the fixture's handler answer with an error body.
  deleteStatus = 403;
  std::optional<bool> done;
  wall()->removePhotoAsyncForQYVMultiPhotoController(0, [&](bool ok) { done = ok; });
  ASSERT_TRUE(until([&] { return done.has_value(); }));
  EXPECT_FALSE(*done);
  EXPECT_EQ(photoIds().size(), 2u);
  // The message belongs to the browser's view, which covers the wall at this point.
  EXPECT_EQ(toasts(browser->view()).size(), 1u);

  done.reset();
  // The list still has two photos, so 2 is the first index outside it. The callback must run
  // before the call returns, as nothing is waited for.
  wall()->removePhotoAsyncForQYVMultiPhotoController(2, [&](bool ok) { done = ok; });
  ASSERT_TRUE(done.has_value()) << "an index past the list answers at once";
  EXPECT_FALSE(*done);
}

TEST_F(PEAAlbumWallTest, OnlyAPublicPhotoIsOpenedInTheSystemBrowser) {
  Value rows = photoRows(1, 1);
  // The third argument is the scope: 0 here, against the 1 that p1 gets by default.
  rows.push_back(Value(photoRows(2, 1, 0).arrayItems().front()));  // p2 is not public
  setPage("", rows);
  open(99);
  const auto browser = tapPhoto(0);
  ASSERT_TRUE(browser);

  wall()->longPressForQYVMultiPhotoController(0);
  auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "");
  ASSERT_TRUE(ui.pressAlertButton(text("PEA_OpenSafari"))) << ui.lastFailure();
  const auto opened = plat::Application::shared().openedURLs();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("dentryId=p1"), std::string::npos) << opened[0];
  // A public photo needs no session in its address, so none may appear there.
  EXPECT_EQ(opened[0].find("session"), std::string::npos) << opened[0];

  wall()->longPressForQYVMultiPhotoController(1);
  ASSERT_TRUE(ui.pressAlertButton(text("PEA_OpenSafari"))) << ui.lastFailure();
  // The count is still the 1 from p1, so the second press opened nothing.
  EXPECT_EQ(plat::Application::shared().openedURLs().size(), 1u) << "the album session stays in the app";
  // The refusal is shown through the shared message HUD and not as a toast in the browser's view.
  const auto hud = QYVMessageHud::instance()->findHud();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->labelText(), text("PEA_OpenSafariError"));
}

}  // namespace
