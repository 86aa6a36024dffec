// The Me page's header card and header item strip on their own: the frames signed in and signed
// out, when the QR button shows, where the signature comes from, and how wide the strip's items
// are.

#include <gtest/gtest.h>

#include "social/me/ui/MeBottonView.h"
#include "social/me/ui/MeComponentCommon.h"
#include "social/me/ui/MeHeadMenuView.h"
#include "social/me/ui/MeHeaderView.h"
#include "social/me/ui/MePageFixture.h"

namespace {

// One cell serves a whole test, so what an earlier refresh left on the card is still there when
// the next one runs.
class MeHeaderTest : public MePageTest {
 protected:
  // The first call makes the 375 by 130 cell, and later calls refresh that same object, so a
  // pointer from an earlier call shows the new state too. Layout and queued work are done before
  // it returns, so frames and texts can be read at once. Leaving out the list passes std::nullopt,
  // not an empty list.
  std::shared_ptr<MeHeaderView> header(std::uint64_t uid, const std::optional<MeHeaderItemsList>& list = {}) {
    if (!cell) {
      cell = std::make_shared<MeHeaderView>();
      cell->setFrame({0, 0, 375, 130});
    }
    cell->refreshMeHeaderViewWithUserId(uid, list);
    cell->layoutIfNeeded();
    ui.settle();
    return cell;
  }
  // With `show` false the card displays `text` as given and the realm plays no part. With `show`
  // true the text is looked up in the person's extra info under the realm.
  static MeHeaderItemsList signature(bool show, const std::string& realm, const std::string& text = "") {
    MeHeaderItemsList list;
    list.isShowSignature = show;
    list.signaturalRealm = realm;
    list.signatureString = text;
    return list;
  }
  std::shared_ptr<MeHeaderView> cell;
};

TEST_F(MeHeaderTest, SignedInTheCardShowsThePersonAndTheQRButton) {
  start({});
  signIn(42, "Alice");
  const auto view = header(42);
  EXPECT_EQ(view->backgroundImageView()->frame(), (plat::Rect{4, 10, 367, 120}));
  // Tip and button share the centre line y = 60: 52.5 + 7.5 and 40 + 20.
  EXPECT_EQ(view->tipImageView()->frame(), (plat::Rect{342, 52.5, 11, 15}));
  EXPECT_EQ(view->qrcodeButton()->frame(), (plat::Rect{297, 40, 65, 40}));
  EXPECT_FALSE(view->qrcodeButton()->isHidden());
  EXPECT_FALSE(view->tipImageView()->isHidden());
  EXPECT_EQ(view->avatarView()->frame(), (plat::Rect{15, 20, 80, 80}));
  // The name is 375 - 95 - 75 = 205 points wide, and so is the signature. The signature's origin
  // adds up as 110 + 1 + 4 and 40 + 22 + 5 + 10, where 4 and 10 are the background's origin.
  EXPECT_EQ(view->nameLabel()->frame(), (plat::Rect{110, 40, 375 - 95 - 75, 22}));
  // In the cell, 1 point right of the name and 5 below it.
  EXPECT_EQ(view->sigintureLable()->frame(), (plat::Rect{115, 77, 375 - 95 - 75, 16}));
  EXPECT_EQ(view->nameLabel()->text(), "Alice");
  EXPECT_EQ(view->userID(), 42u);
}

// Nobody is signed in, so the 42 passed in is not kept and userID() answers 0. The name label, now
// asking to sign in, grows from 205 to 367 - 95 - 25 = 247 points.
TEST_F(MeHeaderTest, SignedOutTheCardAsksToSignInWithoutAQRButton) {
  start({});
  const auto view = header(42);
  EXPECT_TRUE(view->qrcodeButton()->isHidden());
  EXPECT_EQ(view->qrcodeButton()->frame(), plat::Rect{});
  EXPECT_EQ(view->tipImageView()->frame(), plat::Rect{});
  EXPECT_EQ(view->nameLabel()->frame(), (plat::Rect{105, 50, 367 - 95 - 25, 20}));
  EXPECT_EQ(view->nameLabel()->text(), MeComponentCommon::localizedString("MeComponent_Click_To_Load"));
  // Only a part of the image name is compared, so a folder or extension around it does not matter.
  EXPECT_NE(view->avatarView()->image().name().find("me_default_avatar"), std::string::npos);
  EXPECT_EQ(view->userID(), 0u);
}

// The label frame depends on being signed in, not on the button: the name stays 205 points wide
// although nothing is shown beside it.
TEST_F(MeHeaderTest, WithoutTheQRComponentNoQRButtonButTheSignedInFrames) {
  start({.qr = false});
  signIn(42, "Alice");
  const auto view = header(42);
  EXPECT_TRUE(view->qrcodeButton()->isHidden());
  EXPECT_TRUE(view->tipImageView()->isHidden());
  EXPECT_EQ(view->qrcodeButton()->frame(), plat::Rect{});
  EXPECT_EQ(view->nameLabel()->frame(), (plat::Rect{110, 40, 375 - 95 - 75, 22}));
}

TEST_F(MeHeaderTest, TheQRButtonAndAvatarTellTheDelegateTheUid) {
  // Each callback writes its own word, so the exact comparison at the end also proves that a tap
  // on the button or the avatar is not reported as a tap on the head view as well.
  struct Delegate : MeHeaderViewDelegate {
    std::vector<std::string> heard;
    void onclickAvatarView(std::uint64_t uid) override { heard.push_back("avatar " + std::to_string(uid)); }
    void onclickQRCode(std::uint64_t uid) override { heard.push_back("qr " + std::to_string(uid)); }
    void onclickHeadView(std::uint64_t uid) override { heard.push_back("head " + std::to_string(uid)); }
  };
  start({});
  signIn(42, "Alice");
  auto delegate = std::make_shared<Delegate>();
  // The cell goes into the view of a shown controller because the taps are driven through the
  // window.
  auto holder = std::make_shared<plat::ViewController>();
  ui.show(holder);
  const auto view = header(42);
  view->setDelegate(delegate);
  holder->view()->addSubview(view);
  ui.settle();
  ASSERT_TRUE(ui.tap(view->qrcodeButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(view->avatarView())) << ui.lastFailure();
  EXPECT_EQ(delegate->heard, (std::vector<std::string>{"qr 42", "avatar 42"}));
}

// The person's extra info holds one entry per realm, keyed as the realm followed by ".signature".
// The steps share one cell, so each starts from the text the previous one left.
TEST_F(MeHeaderTest, TheSignatureFollowsTheHeaderAnswer) {
  start({});
  signIn(42, "Alice");
  knowUser(
      7, "Bob",
      plat::Value::dictionary({{"uc.vqj.jw.signature", "from the user centre"}, {"r.signature", "from r"}}));
  EXPECT_EQ(header(7, signature(false, "r", "own text"))->sigintureLable()->text(), "own text");
  EXPECT_EQ(header(7, signature(false, "r", ""))->sigintureLable()->text(), "");
  EXPECT_EQ(header(7, std::nullopt)->sigintureLable()->text(), "");
  // This realm is answered within the refresh: the label is right as soon as header() returns,
  // without waiting.
  EXPECT_EQ(header(7, signature(true, "uc.vqj.jw"))->sigintureLable()->text(), "from the user centre");
  // Puts another text on the label first. Without it the next check would pass on the text still
  // there from the step before, even if an empty realm were ignored.
  header(7, signature(false, "", "reset"));
  EXPECT_EQ(header(7, signature(true, ""))->sigintureLable()->text(), "from the user centre");

  // Another realm is read on a worker; its answer arrives on the main queue.
  header(7, signature(true, "r"));
  ASSERT_TRUE(support::runMainUntil([&] { return cell->sigintureLable()->text() == "from r"; }))
      << cell->sigintureLable()->text();
  // Somebody the user centre does not know: an empty label.
  header(9, signature(false, "", "before"));
  // The label holds "before" at this point, so the wait below ends only when the refresh has
  // really emptied it.
  header(9, signature(true, "r"));
  ASSERT_TRUE(support::runMainUntil([&] { return cell->sigintureLable()->text().empty(); }));
}

// The first refresh has to happen while signed in, to give the label a text that the signed-out
// refresh can leave alone.
TEST_F(MeHeaderTest, SignedOutTheSignatureStaysAsItWas) {
  start({});
  signIn(42, "Alice");
  header(42, signature(false, "", "kept"));
  UCManager::setCurrentUser(nullptr);
  EXPECT_EQ(header(42, signature(false, "", "other"))->sigintureLable()->text(), "kept");
}

// ---- the strip

std::vector<MeHeaderItemInfo> headerItems(std::size_t n, const std::string& icon = "") {
  std::vector<MeHeaderItemInfo> items;
  // Item i is named "item" plus i and has the value i * 10, so item 1 reads "item1" and "10" and a
  // swap of texts or order shows up.
  for (std::size_t i = 0; i < n; ++i) {
    MeHeaderItemInfo info;
    info.itemName = "item" + std::to_string(i);
    info.valueString = std::to_string(i * 10);
    info.iconDentryid = icon;
    items.push_back(info);
  }
  return items;
}

// One strip layout: what goes in and the widths expected. `itemWidth` leaves out the 2 points that
// follow each item.
struct StripCase {
  std::size_t items;
  bool icons;
  double stripWidth;
  double itemWidth;
  double contentWidth;
};

class MeStripTest : public MePageTest, public ::testing::WithParamInterface<StripCase> {};

// Item i starts at i * (itemWidth + 2). The content width counts the 2 points after the last item
// too, so it is items * (itemWidth + 2), and the strip scrolls when that exceeds its own width.
TEST_P(MeStripTest, ItemsShareTheStripOrScroll) {
  const StripCase& c = GetParam();
  auto strip = std::make_shared<MeHeadMenuView>(plat::Rect{0, 0, c.stripWidth, 48});
  strip->createMenuItemsWIthDataArray(headerItems(c.items, c.icons ? "dentry" : ""), c.icons);
  ASSERT_EQ(strip->items().size(), c.items);
  EXPECT_EQ(strip->itemCount(), static_cast<std::int64_t>(c.items));
  for (std::size_t i = 0; i < c.items; ++i) {
    EXPECT_EQ(strip->items()[i]->frame(),
              (plat::Rect{static_cast<double>(i) * (c.itemWidth + 2), 0, c.itemWidth, 48}))
        << i;
    // The tag is the item's index in the list.
    EXPECT_EQ(strip->items()[i]->tag(), static_cast<long>(i));
  }
  EXPECT_EQ(strip->contentSize(), (plat::Size{c.contentWidth, 48}));
}

// Three plain items share 312 points: 312 / 3 - 2 = 102. Six would get 50 each, so they stay at 60
// and the content grows to 6 * 62 = 372. Items with icons are 100 wide whether the strip has 312
// or 500 points, giving 2 * 102 = 204.
INSTANTIATE_TEST_SUITE_P(Widths, MeStripTest,
                         ::testing::Values(StripCase{3, false, 312, 102, 312},
                                           StripCase{6, false, 312, 60, 372},
                                           StripCase{2, true, 312, 100, 204},
                                           StripCase{2, true, 500, 100, 204}));

TEST_F(MePageTest, AStripItemShowsValueAboveNameOrUnderItsIcon) {
  auto strip = std::make_shared<MeHeadMenuView>(plat::Rect{0, 0, 312, 48});
  strip->createMenuItemsWIthDataArray(headerItems(3), false);
  const auto& plain = strip->items()[1];
  // The item is 102 wide, so 2 points stay free on both sides of the 98-point labels.
  EXPECT_EQ(plain->valueLabel()->frame(), (plat::Rect{2, 6, 98, 15}));
  EXPECT_EQ(plain->nameLabel()->frame(), (plat::Rect{2, 24, 98, 15}));
  EXPECT_EQ(plain->nameLabel()->text(), "item1");
  EXPECT_EQ(plain->valueLabel()->text(), "10");

  // A second strip, so that the first still holds its three items for the empty-list check at the
  // end.
  auto icons = std::make_shared<MeHeadMenuView>(plat::Rect{0, 0, 312, 88});
  icons->createMenuItemsWIthDataArray(headerItems(2, "dentry"), true);
  const auto& withIcon = icons->items()[0];
  EXPECT_EQ(withIcon->itemIcon()->frame(), (plat::Rect{5, 4, 90, 60}));
  // Below the icon, name and value split its 90 points into halves of 45, the name on the left.
  EXPECT_EQ(withIcon->nameLabel()->frame(), (plat::Rect{5, 65, 45, 26}));
  EXPECT_EQ(withIcon->valueLabel()->frame(), (plat::Rect{50, 65, 45, 26}));

  // An empty list keeps what the strip shows.
  strip->createMenuItemsWIthDataArray({}, false);
  EXPECT_EQ(strip->items().size(), 3u);
  // Three subviews, not six or none: the items were neither added again nor taken off the strip.
  EXPECT_EQ(strip->subviews().size(), 3u);
}

}  // namespace

namespace {

TEST_F(MePageTest, TheBottomBarsButtonsSayTheFunctionIsBeingBuilt) {
  auto holder = std::make_shared<plat::ViewController>();
  ui.show(holder);
  auto bar = MeBottonView::initWithFrame({0, 0, 320, 49});
  holder->view()->addSubview(bar);
  ui.settle();
  // On a 320-point bar the left button stops at 159 and the right one starts at 160, where the
  // 1-point line is drawn as well.
  EXPECT_EQ(bar->addFriendButton()->frame(), (plat::Rect{0, 0, 159, 49}));
  EXPECT_EQ(bar->chatButton()->frame(), (plat::Rect{160, 0, 160, 49}));
  EXPECT_EQ(bar->verticalLine()->frame(), (plat::Rect{160, 0, 1, 49}));
  EXPECT_EQ(bar->horizontalLine()->frame(), (plat::Rect{0, 0, 320, 1}));
  for (const auto& button : {bar->addFriendButton(), bar->chatButton()}) {
    ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
    const auto alert = ui.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->message, MeComponentCommon::localizedString("Me_Common_Building"));
    EXPECT_EQ(alert->buttons,
              (std::vector<std::string>{MeComponentCommon::localizedString("Me_Common_YES")}));
    // Closes this alert before the next round, so the alert read there belongs to the second
    // button.
    ASSERT_TRUE(ui.pressAlertButton(0));
  }
}

}  // namespace
