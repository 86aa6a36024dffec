/*
 * Taps through the browser in pick mode, with four library pictures, and checks the selection, its
 * limit and the sending. Browser and test share one selection list, so what a tap or a send
 * changes can be read from the fixture. A picture counts as chosen when it is in that list and its
 * asset is marked; an entry without the mark is a leftover that does not count. The tests page
 * first and tap afterwards, since the select button acts on the page shown.
 */
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVHexColors.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"
#include "uikit/media/picker/QYVAssetAdditions.h"

namespace {

using AssetList = QYVMultiPhotoController::AssetList;

class Picker : public QYVMultiPhotoControllerForPickDelegate {
 public:
  // Keeps the argument even when it is null, as the send test expects; the chosen pictures are
  // read from the shared list instead.
  void dealCompleteWithAlaset(const std::shared_ptr<plat::Asset>& asset) override {
    completions.push_back(asset);
  }
  std::vector<std::shared_ptr<plat::Asset>> completions;
};

class PickModeTest : public ScreenTest {
 protected:
  PickModeTest() {
    for (int i = 0; i < 4; ++i) {
      const auto file = "p" + std::to_string(i) + ".png";
      media_test::addToAlbum("Camera Roll", file);
      library.push_back(asset(file));
    }
  }
  // Makes a new object at each call, so two assets for one file have the same address but are not
  // the same pointer.
  static std::shared_ptr<plat::Asset> asset(const std::string& file) {
    return std::make_shared<plat::Asset>(plat::AssetType::Photo,
                                         plat::AssetsLibrary::assetURLFor("Camera Roll", file),
                                         plat::AssetsLibrary::rootPath() + "/Camera Roll/" + file);
  }
  std::shared_ptr<QYVMultiPhotoController> open(unsigned limit, long index = 0) {
    std::vector<plat::Value> list(library.begin(), library.end());
    auto browser = QYVMultiPhotoController::initWithImage(list, list);
    browser->setPhotoIndex(index);
    browser->pickDelegate = picker;
    browser->assets = library;
    // Hands over the shared pointer, not a copy of the list: the browser edits the very list the
    // tests look at.
    browser->selectedAssets = selection;
    browser->maximumSelection = limit;
    browser->setNavigationBarHidden(false, true);
    nav = ui.showInNavigation(browser);
    ui.runAnimations();
    return browser;
  }
  void page(const std::shared_ptr<QYVMultiPhotoController>& browser, long index) {
    browser->pagingScrollView()->setContentOffset(
        {browser->pagingScrollView()->bounds().width() * static_cast<double>(index), 0});
    ui.settle();
  }
  // True says the tap was delivered, not that the picture got selected: a tap refused by the limit
  // returns true as well.
  bool tapSelect(const std::shared_ptr<QYVMultiPhotoController>& browser) {
    return ui.tap(browser->rightBtn());
  }
  std::vector<std::string> toasts() {
    ui.settle();
    std::vector<std::string> texts;
    for (const auto& view : window->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view); hud && !hud->isHidden())
        texts.push_back(hud->labelText());
    return texts;
  }
  static std::string text(const char* key) { return QYVMultiPhotoLogic::localizedString(key); }

  TempSandbox sandbox;
  AssetList library;
  std::shared_ptr<AssetList> selection = std::make_shared<AssetList>();
  std::shared_ptr<Picker> picker = std::make_shared<Picker>();
  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(PickModeTest, SelectingEditsThePickersListAndTheSendLabelCountsMarkedPictures) {
  auto browser = open(9);
  EXPECT_TRUE(browser->isPickMode());
  EXPECT_FALSE(browser->rightBtn()->isSelected());
  EXPECT_EQ(browser->rightSendLabel()->text(), text("QYVMultiPhotoController_Send_Complete"));
  EXPECT_EQ(browser->rightSendLabel()->textColor(), *qyv_colorWithHexString("cccccc"));

  ASSERT_TRUE(tapSelect(browser)) << ui.lastFailure();
  ASSERT_TRUE(tapSelect(browser));  // deselect
  ASSERT_TRUE(tapSelect(browser));  // and select again
  EXPECT_EQ(*selection, AssetList{library[0]});
  EXPECT_TRUE(qyv_selected(*library[0]));
  page(browser, 2);
  EXPECT_FALSE(browser->rightBtn()->isSelected());
  ASSERT_TRUE(tapSelect(browser));
  EXPECT_EQ(browser->selectedAlasetCount(), 2u);
  // The label counts marked pictures, here 0 and 2; with none marked it stands without brackets
  // and in cccccc.
  EXPECT_EQ(browser->rightSendLabel()->text(), text("QYVMultiPhotoController_Send_Complete") + "(2)");
  EXPECT_EQ(browser->rightSendLabel()->textColor(), *qyv_colorWithHexString("ffffff"));
  page(browser, 0);
  EXPECT_TRUE(browser->rightBtn()->isSelected());  // the button follows the page

  // A different object for a selected picture is found by its address.
  EXPECT_EQ(browser->indexOfAssetInSelectedAssets(asset("p2.png")), 2);
}

TEST_F(PickModeTest, TheLimitCountsOnlyMarkedEntriesAndNamesItself) {
  struct Case {
    unsigned limit;
    const char* key;
    std::string number;
  };
  for (const auto& c : {Case{1, "QYVMultiImagePickerController_MaxOneSelectNumTip", "1"},
                        Case{2, "QYVMultiImagePickerController_MaxSelectNumTip", "2"}}) {
    // Both cases use the fixture's list and assets, so entries and marks of the first turn are
    // cleared before the second.
    selection->clear();
    for (const auto& a : library)
      setQyv_selected(*a, false);
    // A deselected entry left over in the list does not count.
    setQyv_selected(*library[3], false);
    // A limit check on the list's size would count this entry too; with a limit of 1 it would
    // already refuse the first tap.
    selection->push_back(library[3]);
    auto browser = open(c.limit);
    // Fills the limit from page 0 on: for 2 that takes pages 0 and 1, then page 2 is refused and
    // picture 3 stays the leftover.
    for (unsigned i = 0; i < c.limit; ++i) {
      page(browser, i);
      ASSERT_TRUE(tapSelect(browser));
    }
    page(browser, c.limit);
    ASSERT_TRUE(tapSelect(browser));
    EXPECT_FALSE(browser->rightBtn()->isSelected());
    EXPECT_EQ(browser->selectedAlasetCount(), c.limit);
    auto shown = toasts();
    std::string expected = text(c.key);
    expected.replace(expected.find("%@"), 2, c.number);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), expected), 1) << c.limit;
    // On a selected picture the button still deselects.
    page(browser, 0);
    ASSERT_TRUE(tapSelect(browser));
    EXPECT_EQ(browser->selectedAlasetCount(), c.limit - 1);
    time.advance(std::chrono::seconds(3));
  }
}

TEST_F(PickModeTest, SendingDropsDeselectedEntriesAndTellsThePickerOrToastsWhenNothingIsLeft) {
  // The mark and the list entry go together. The comma joins both calls into one statement, so
  // both belong to the loop without braces.
  for (int i : {0, 1})
    setQyv_selected(*library[static_cast<std::size_t>(i)], true),
        selection->push_back(library[static_cast<std::size_t>(i)]);
  auto browser = open(9);
  EXPECT_EQ(browser->selectedAlasetCount(), 2u);
  ASSERT_TRUE(tapSelect(browser));  // deselect picture 0
  ASSERT_TRUE(ui.tap(browser->rightSendBtn())) << ui.lastFailure();
  EXPECT_EQ(*selection, AssetList{library[1]});
  ASSERT_EQ(picker->completions.size(), 1u);
  EXPECT_EQ(picker->completions[0], nullptr);

  page(browser, 1);
  // Takes the mark from the last chosen picture. The send then empties the list, shows the tip and
  // makes no second call to the picker.
  ASSERT_TRUE(tapSelect(browser));
  ASSERT_TRUE(ui.tap(browser->rightSendBtn()));
  EXPECT_TRUE(selection->empty());
  EXPECT_EQ(picker->completions.size(), 1u);
  const auto shown = toasts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), text("QYVMultiPhotoController_NoSelectPhotoTip")), 1);
}

}  // namespace
