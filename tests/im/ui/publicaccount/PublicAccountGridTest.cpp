// The grid tiles of public accounts and their edit mode: one tile shakes at a time, a tap on the
// grid ends it, a reused tile of the editing account resumes, and the delete goes to the host.
#include <gtest/gtest.h>

#include "PublicAccountPagesTestSupport.h"
#include "im/ui/publicaccount/PublicAccountCell.h"
#include "im/ui/publicaccount/PublicAccountInfoHandler.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"

namespace {

// Stands in for the page that hosts the tiles. It owns the accounts and passes cells and
// selections on to the handler, which keeps the edit state; deletes come back to it through
// deleteInCell().
class Grid : public plat::ViewController,
             public plat::CollectionViewDataSource,
             public plat::CollectionViewDelegate,
             public PublicAccountCellDelegate {
 public:
  std::vector<IPublicAccountInfoPtr> accounts;
  std::shared_ptr<plat::CollectionView> collection;
  std::shared_ptr<PublicAccountInfoHandler> handler;
  std::vector<std::uint64_t> deleted;

  // The order counts: the handler needs the finished collection view, and the collection view gets
  // its data source last, once there is a handler to make cells. shared_from_this() needs an
  // object already owned by a shared_ptr, which make_shared in the fixture provides.
  void viewDidLoad() override {
    auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
    layout->itemSize = {70, 90};
    // Below the navigation bar, where a finger can reach the tiles.
    const plat::Rect b = view()->bounds();
    collection =
        std::make_shared<plat::CollectionView>(plat::Rect{{0, 64}, {b.width(), b.height() - 64}}, layout);
    view()->addSubview(collection);
    handler = PublicAccountInfoHandler::initWithController(
        std::static_pointer_cast<Grid>(plat::ViewController::shared_from_this()), collection);
    // The interfaces are separate bases of Grid, unrelated to ViewController, so reaching them
    // from a ViewController pointer takes a dynamic cast.
    handler->setDelegate(
        std::dynamic_pointer_cast<PublicAccountCellDelegate>(plat::ViewController::shared_from_this()));
    collection->setDataSource(
        std::dynamic_pointer_cast<plat::CollectionViewDataSource>(plat::ViewController::shared_from_this()));
    collection->setDelegate(
        std::dynamic_pointer_cast<plat::CollectionViewDelegate>(plat::ViewController::shared_from_this()));
  }
  long numberOfItems(plat::CollectionView&, long) override { return static_cast<long>(accounts.size()); }
  // The row is built from accounts anew each time, so changing that list and reloading is all a
  // test has to do. The index is not checked and must be below numberOfItems().
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override {
    return handler->cellForItemAtIndexPath(
        view, indexPath, publicAccountRow(accounts[static_cast<std::size_t>(indexPath.item())]));
  }
  void didSelectItem(plat::CollectionView& view, plat::IndexPath indexPath) override {
    handler->didSelectItemAtIndexPath(view, indexPath,
                                      publicAccountRow(accounts[static_cast<std::size_t>(indexPath.item())]));
  }
  // Only notes the id and leaves accounts as it is, so the tile stays and edit mode can still be
  // examined after a delete.
  void deleteInCell(PublicAccountCell&, const IPublicAccountInfoPtr& info) override {
    deleted.push_back(info->publicId().value_or(0));
  }
};

class PublicAccountGridTest : public PublicAccountPagesTest {
 protected:
  PublicAccountGridTest() {
    grid = std::make_shared<Grid>();
    // Filled before the grid is shown, so that the first layout already has three items to make
    // tiles for.
    for (std::uint64_t id = 1; id <= 3; ++id)
      grid->accounts.push_back(infoOf(officialAccount(id)));
    navc = ui.showInNavigation(grid);
    grid->collection->layoutIfNeeded();
  }
  // Gives null when the collection view has no tile for that item, hence the check before the
  // first use.
  std::shared_ptr<PublicAccountCell> tile(long item) {
    return std::dynamic_pointer_cast<PublicAccountCell>(
        grid->collection->cellForItem(plat::IndexPath::forItem(item, 0)));
  }

  std::shared_ptr<Grid> grid;
  std::shared_ptr<plat::NavigationController> navc;
};

TEST_F(PublicAccountGridTest, OneTileEditsAtATimeAndATapOnTheGridEndsIt) {
  ASSERT_TRUE(tile(0) && tile(1));
  EXPECT_EQ(tile(0)->nameLabel()->text(), "account 1");
  ASSERT_TRUE(ui.longPress(tile(0))) << ui.lastFailure();
  EXPECT_TRUE(tile(0)->isEditing());
  EXPECT_FALSE(tile(0)->deleteButton()->isHidden());
  // The shake sits on the content view's layer under a fixed key. It has to repeat and reverse
  // without end, because only leaving edit mode may stop it.
  const auto* shake = tile(0)->contentView()->layer().animationForKey(PublicAccountCell::kShakeAnimationKey);
  ASSERT_TRUE(shake);
  EXPECT_TRUE(shake->repeatsForever());
  EXPECT_TRUE(shake->autoreverses);

  ASSERT_TRUE(ui.longPress(tile(1)));
  EXPECT_FALSE(tile(0)->isEditing());
  EXPECT_TRUE(tile(1)->isEditing());
  // Item 1 holds account 2; the handler remembers the account as well as the place.
  EXPECT_EQ(grid->handler->editingAccountInfo()->publicId(), std::optional<std::uint64_t>(2));

  ui.tap(tile(1)->deleteButton());
  EXPECT_EQ(grid->deleted, std::vector<std::uint64_t>{2});

  // Tapping the delete button must not count as a tap on the grid: edit mode is still on, and only
  // the next tap ends it.
  ASSERT_TRUE(grid->handler->isEditing());
  ASSERT_TRUE(ui.tap(grid->collection)) << ui.lastFailure();
  EXPECT_FALSE(grid->handler->isEditing());
  EXPECT_TRUE(tile(1)->deleteButton()->isHidden());
  EXPECT_FALSE(tile(1)->isEditing());
}

TEST_F(PublicAccountGridTest, AReusedTileOfTheEditingAccountResumesAndATapOpensTheChat) {
  // Item 2 is account 3. After the swap below the order is 3, 2, 1, so the same account sits at
  // item 0.
  ASSERT_TRUE(ui.longPress(tile(2)));
  // The tiles are made again, in another order: the editing account's tile still shakes.
  std::swap(grid->accounts[0], grid->accounts[2]);
  grid->collection->reloadData();
  grid->collection->layoutIfNeeded();
  EXPECT_TRUE(tile(0)->isEditing());
  EXPECT_FALSE(tile(2)->isEditing());
  // The handler's index has moved from 2 to 0 with the account. Had it kept the place instead,
  // account 1 would now be the one shaking.
  EXPECT_EQ(grid->handler->editingIndexPath(), plat::IndexPath::forItem(0, 0));

  // The middle item was not part of the swap and is still account 2. Selecting it ends the editing
  // of another tile and opens the chat in one step.
  grid->didSelectItem(*grid->collection, plat::IndexPath::forItem(1, 0));
  ui.runAnimations();
  EXPECT_FALSE(grid->handler->isEditing());
  EXPECT_EQ(PublicAccountCoordinatingController::conversationOfChatPage(navc->topViewController()), "a2");
}

}  // namespace
