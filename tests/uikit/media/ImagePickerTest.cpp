/*
 * Drives the photo picker over albums that the fixture writes to disk, and checks selection,
 * limits, camera and the hand-over to the delegate. open() makes a new Recorder with a chosen set
 * of answered methods, pushes a picker and waits for the album to load. The tests then mark cells
 * by item number, send or take a photo, and read the Recorder's calls, the toasts and the
 * navigation stack. Item 0 of the grid is the camera tile, so photos start at item 1, newest
 * first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/picker/QYVAssetAdditions.h"
#include "uikit/media/picker/QYVImagePickerController.h"
#include "uikit/media/picker/QYVImagePickerLogic.h"

namespace {

using Method = QYVImagePickerControllerDelegate::Method;

// Writes down which delegate method was called and with what. The number in a recorded name is the
// method's parameter count, so complete4 and complete2 are the two didCompleteAssets overloads.
// The list's size is copied at the call, so later changes to the selection do not alter it.
class Recorder : public QYVImagePickerControllerDelegate {
 public:
  explicit Recorder(std::set<Method> answered) : answered_(std::move(answered)) {}
  // Decides which of the competing completion methods the picker may choose. Cancelling and a
  // failed load are recorded by these tests even when they are not in the set.
  bool answers(Method m) const override { return answered_.count(m) > 0; }
  // Stores no picker, so a null picker in a cancel entry says nothing about the argument.
  void imagePickerControllerDidCancelPick(QYVImagePickerController&) override { calls.push_back({"cancel"}); }
  void didCompleteAssets(QYVImagePickerController* p, QYVAssetList& a, bool taking, bool) override {
    calls.push_back({"complete4", p, a.size(), taking});
  }
  void didCompleteAssets(QYVImagePickerController* p, QYVAssetList& a) override {
    calls.push_back({"complete2", p, a.size()});
  }
  void didSelectAssets(QYVImagePickerController* p, QYVAssetList& a, bool taking) override {
    calls.push_back({"select3", p, a.size(), taking});
  }
  void didSelectAssets(QYVImagePickerController* p, QYVAssetList& a) override {
    calls.push_back({"select2", p, a.size()});
  }
  void failedSelectAssetWithError(QYVImagePickerController* p, const plat::Error& error) override {
    calls.push_back({"failed", p});
    failure = error;
  }
  void didFinishTakingPhoto(QYVImagePickerController* p, const plat::Image& image) override {
    calls.push_back({"photo", p, 0, true});
    photo = image;
  }
  struct Call {
    std::string name;
    // Null either when the method was called with null or when the entry did not record it, as for
    // cancel.
    QYVImagePickerController* picker = nullptr;
    std::size_t count = 0;
    bool taking = false;
  };
  std::vector<Call> calls;
  plat::Image photo;
  plat::Error failure;

 private:
  std::set<Method> answered_;
};

class ImagePickerTest : public ScreenTest {
 protected:
  // Writes IMG_00 to IMG_11 in order, so IMG_11 is the newest. With the camera tile at item 0,
  // item n shows number 12 minus n: item 4 is IMG_08 and item 5 is IMG_07. The two photos in Trips
  // give the album list a second entry.
  ImagePickerTest() {
    for (int i = 0; i < 12; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "IMG_%02d.png", i);
      media_test::addToAlbum("Camera Roll", name, 40 + i, 30);
    }
    media_test::addToAlbum("Trips", "a.png");
    media_test::addToAlbum("Trips", "b.png");
    opener = std::make_shared<plat::ViewController>();
    nav = ui.showInNavigation(opener);
    ui.runAnimations();
  }
  // Replaces the recorder, so its calls start out empty for each opened picker. The limit and the
  // preselected assets are set before the push. The wait is for exactly 12 photos, so a test that
  // changes the album builds its picker by hand.
  std::shared_ptr<QYVImagePickerController> open(std::set<Method> answered, unsigned limit = 9,
                                                 const QYVAssetList& preselected = {}) {
    recorder = std::make_shared<Recorder>(std::move(answered));
    auto picker = QYVImagePickerController::initWithDelegate(recorder);
    picker->setMaximumSelection(limit);
    if (!preselected.empty()) picker->setSelectedAssets(preselected);
    nav->pushViewController(picker, true);
    ui.runAnimations();
    // Not an ASSERT, because GoogleTest's fatal assertions need a function that returns void.
    EXPECT_TRUE(support::runMainUntil([&] { return picker->assets().size() == 12; }));
    ui.settle();
    return picker;
  }
  // Gives null when the grid has no cell for the item or the cell is of another type.
  std::shared_ptr<QYVImagePickerCell> cell(const std::shared_ptr<QYVImagePickerController>& picker,
                                           long item) {
    return std::dynamic_pointer_cast<QYVImagePickerCell>(
        picker->collectionView()->cellForItem(plat::IndexPath::forItem(item, 0)));
  }
  // Taps the circle, which turns the mark on or off. The result tells whether the tap landed, not
  // whether the photo is now selected: a tap refused by the limit still returns true.
  bool mark(const std::shared_ptr<QYVImagePickerController>& picker, long item) {
    auto c = cell(picker, item);
    return c && ui.tap(c->circleButton());
  }
  long shown(const std::string& message) {
    ui.settle();
    long n = 0;
    for (const auto& view : window->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view);
          hud && !hud->isHidden() && hud->labelText() == message)
        ++n;
    return n;
  }
  static std::string text(const char* key) { return QYVImagePickerLogic::localizedString(key); }
  // Puts the value in place of the first two-character %@, so "at most %@" with "3" becomes "at
  // most 3". The format has to contain the placeholder; without it replace() throws
  // std::out_of_range.
  static std::string fill(std::string format, const std::string& value) {
    return format.replace(format.find("%@"), 2, value);
  }

  TempSandbox sandbox;
  std::shared_ptr<plat::ViewController> opener;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<Recorder> recorder;
};

TEST_F(ImagePickerTest, ALibraryThatCannotBeReadReachesTheDelegateAsAFailure) {
  // Set before the picker exists, so its first attempt to read the library is already refused.
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Denied);
  // Answers no optional method, and the failure is still expected to arrive.
  recorder = std::make_shared<Recorder>(std::set<Method>{});
  auto picker = QYVImagePickerController::initWithDelegate(recorder);
  nav->pushViewController(picker, true);
  ui.runAnimations();
  ASSERT_TRUE(support::runMainUntil([&] { return !recorder->calls.empty(); }));
  // The failure has to be reported once, not repeated for each album or retry.
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "failed");
  EXPECT_EQ(recorder->calls[0].picker, picker.get());
  EXPECT_EQ(recorder->failure.domain, plat::AssetsLibrary::kErrorDomain);
  EXPECT_EQ(recorder->failure.code, plat::AssetsLibrary::kAccessUserDeniedError);
  EXPECT_TRUE(picker->assets().empty());
}

TEST_F(ImagePickerTest, AnEmptyRollSaysSoUnderTheCameraTileAndAFullOneDoesNot) {
  const auto full = open({Method::DidCompleteAssets});
  // Both outcomes are fine with photos present: the label was never created, or it was created and
  // is hidden.
  EXPECT_TRUE(!full->emptyLabel() || full->emptyLabel()->isHidden());
  nav->popViewController(false);
  ui.runAnimations();

  // Deletes the album folders from disk, so the next picker finds nothing. It is built by hand,
  // since open() would wait for 12 photos.
  std::filesystem::remove_all(plat::AssetsLibrary::rootPath());
  auto picker = QYVImagePickerController::initWithDelegate(recorder);
  nav->pushViewController(picker, true);
  ui.runAnimations();
  // The label appears after the load has come back empty, so its creation is what the test waits
  // for.
  ASSERT_TRUE(support::runMainUntil([&] { return picker->emptyLabel() != nullptr; }));
  EXPECT_FALSE(picker->emptyLabel()->isHidden());
  EXPECT_EQ(picker->emptyLabel()->text(), text(QYVImagePickerController::kNoPhotoKey));
}

// The album is listed newest first by when each photo came, whatever its name: one copied in
// long ago lies behind the camera's.
TEST_F(ImagePickerTest, TheNewestPhotoComesFirstWhateverItsName) {
  // The names are chosen against the dates: sorted by name in either direction, these two would
  // not land where their times put them relative to the IMG files, newest at the front and oldest
  // at the back.
  const auto old = media_test::addToAlbum("Camera Roll", "a_holiday.png");
  std::filesystem::last_write_time(old,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const auto fresh = media_test::addToAlbum("Camera Roll", "0_fresh.png");
  // One second ahead puts it clearly after the fixture's files, which were written just before and
  // may have nearly equal times.
  std::filesystem::last_write_time(fresh,
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(1));
  recorder = std::make_shared<Recorder>(std::set<Method>{Method::DidCompleteAssets});
  auto picker = QYVImagePickerController::initWithDelegate(recorder);
  nav->pushViewController(picker, true);
  ui.runAnimations();
  // The fixture's 12 photos plus the two added here; the camera tile is not counted in assets().
  ASSERT_TRUE(support::runMainUntil([&] { return picker->assets().size() == 14; }));
  ui.settle();
  const auto url = [&](long item) { return cell(picker, item)->asset()->defaultRepresentation().url(); };
  EXPECT_EQ(url(1), plat::AssetsLibrary::assetURLFor("Camera Roll", "0_fresh.png"));
  EXPECT_EQ(url(2), plat::AssetsLibrary::assetURLFor("Camera Roll", "IMG_11.png"));
  // assets() holds no camera tile, so its last element is the oldest photo.
  EXPECT_EQ(picker->assets().back()->defaultRepresentation().url(),
            plat::AssetsLibrary::assetURLFor("Camera Roll", "a_holiday.png"));
}

TEST_F(ImagePickerTest, MarksAreNumberedInOrderUpToTheLimit) {
  auto picker = open({Method::DidCompleteAssets}, 3);
  EXPECT_EQ(picker->titleLable()->text(), "相机胶卷");
  // Confirms the item numbering that the rest of the test relies on: tile, IMG_11, IMG_10, IMG_09,
  // then IMG_08 at item 4.
  EXPECT_EQ(cell(picker, 4)->asset()->defaultRepresentation().url(),
            plat::AssetsLibrary::assetURLFor("Camera Roll", "IMG_08.png"));
  EXPECT_FALSE(picker->rightSendBtn()->isEnabled());
  EXPECT_FALSE(picker->leftPreviewBtn()->isEnabled());
  for (long item : {4, 5, 6})
    ASSERT_TRUE(mark(picker, item)) << ui.lastFailure();
  EXPECT_TRUE(picker->rightSendBtn()->isEnabled());
  EXPECT_EQ(picker->rightSendBtn()->titleForState(plat::kStateNormal),
            text("QYVImagePickerController_Send_Complete") + "(3)");
  // The tap lands, but three are already marked, so the selection stays at three and a toast names
  // the limit.
  ASSERT_TRUE(mark(picker, 7));
  EXPECT_EQ(picker->selectedAssets().size(), 3u);
  EXPECT_FALSE(cell(picker, 7)->choosed());
  EXPECT_EQ(shown(fill(text("QYVImagePickerController_MaxSelectNumTip"), "3")), 1);
  picker->openCamera();  // the camera is refused too
  EXPECT_EQ(picker->cameraPicker(), nullptr);

  // Items 4, 5 and 6 carried the numbers 1, 2 and 3. Taking out the second closes the gap, so item
  // 6 moves from 3 to 2.
  ASSERT_TRUE(mark(picker, 5));  // unmark the middle one
  EXPECT_EQ(picker->selectedAssets().size(), 2u);
  EXPECT_EQ(cell(picker, 4)->index(), 1u);
  EXPECT_EQ(cell(picker, 6)->index(), 2u);

  ASSERT_TRUE(ui.tap(picker->rightSendBtn()));
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "complete2");
  EXPECT_EQ(recorder->calls[0].count, 2u);
  EXPECT_EQ(nav->topViewController(), picker);  // the delegate closes it
}

// The two limits use different texts: 0 takes the general one filled with 0, while 1 has a text of
// its own. With a limit of 1 the second mark is refused; it does not replace the first.
TEST_F(ImagePickerTest, LimitsOfZeroAndOneRefuseWithTheirTexts) {
  auto none = open({Method::DidCompleteAssets}, 0);
  ASSERT_TRUE(mark(none, 4));
  EXPECT_TRUE(none->selectedAssets().empty());
  EXPECT_EQ(shown(fill(text("QYVImagePickerController_MaxSelectNumTip"), "0")), 1);
  time.advance(std::chrono::seconds(3));
  nav->popViewController(false);
  ui.runAnimations();

  auto one = open({Method::DidCompleteAssets}, 1);
  ASSERT_TRUE(mark(one, 4));
  ASSERT_TRUE(mark(one, 5));
  EXPECT_EQ(one->selectedAssets().size(), 1u);
  EXPECT_EQ(shown(fill(text("QYVImagePickerController_MaxOneSelectNumTip"), "1")), 1);
}

TEST_F(ImagePickerTest, PreselectedAssetsShowMarkedAndSurviveAnAlbumSwitch) {
  // A separate object built from the URL, not one taken from the picker. The cell can therefore be
  // marked only if assets are matched by what they contain instead of by pointer.
  auto preselected = std::make_shared<plat::Asset>(
      plat::AssetType::Photo, plat::AssetsLibrary::assetURLFor("Camera Roll", "IMG_07.png"), "");
  auto picker = open({Method::DidCompleteAssets}, 9, {preselected});
  EXPECT_TRUE(cell(picker, 5)->choosed());  // IMG_07 is the fifth newest
  EXPECT_EQ(cell(picker, 5)->index(), 1u);
  EXPECT_TRUE(picker->rightSendBtn()->isEnabled());

  picker->openAlbumList();
  ASSERT_TRUE(picker->dropDownList());
  // Row 1 is Trips, because the camera roll comes first at index 0.
  ASSERT_TRUE(ui.selectRow(picker->dropDownList()->tableView(), 0, 1)) << ui.lastFailure();
  ui.settle();
  EXPECT_EQ(picker->currentAlbumIndex(), 1);
  EXPECT_EQ(picker->assets().size(), 2u);
  EXPECT_EQ(picker->titleLable()->text(), "Trips");
  // The new album starts at its top, which lies above zero by the inset: with a top inset of 64
  // the offset would be -64.
  EXPECT_EQ(picker->collectionView()->contentOffset().y, -picker->collectionView()->contentInset().top);
  // The selected photo is not in Trips, so the selection is kept apart from the list on display.
  EXPECT_EQ(picker->selectedAssets().size(), 1u);
}

// Sends from the browser that the preview button opens, and compares what is left on the stack.
// With the complete method the picker has been taken out from under the browser and is still
// passed along. In the two select cases the delegate gets null for the picker, and the stack is
// either left alone or cut back to the opener.
TEST_F(ImagePickerTest, CompletingInTheBrowserLeavesTheStacksItsDelegateExpects) {
  struct Case {
    const char* name;
    std::set<Method> answered;
    bool underRoot;  // [root, opener, picker, browser] instead of [opener, picker, browser]
    std::string call;
    bool withPicker;
    std::vector<std::string> stack;  // what remains, by name
  };
  const Case cases[] = {
      {"complete, removed first",
       {Method::DidCompleteAssets},
       false,
       "complete2",
       true,
       {"opener", "browser"}},
      {"select, nothing popped",
       {Method::DidSelectAssetsTakingPhoto},
       false,
       "select3",
       false,
       {"opener", "picker", "browser"}},
      {"select, popped to opener", {Method::DidSelectAssets}, true, "select2", false, {"root", "opener"}},
  };
  for (const auto& c : cases) {
    auto root = std::make_shared<plat::ViewController>();
    // Each case gets its own navigation controller. The member is reassigned because open() pushes
    // onto it.
    nav = ui.showInNavigation(root);
    if (c.underRoot) {
      nav->pushViewController(opener, false);
    } else {
      // Replaces the whole stack, so root is gone and the opener is the bottom controller.
      nav->setViewControllers({opener}, false);
    }
    ui.runAnimations();
    auto picker = open(c.answered);
    ASSERT_TRUE(mark(picker, 4));
    ASSERT_TRUE(ui.tap(picker->leftPreviewBtn())) << ui.lastFailure();
    ui.runAnimations();
    auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(nav->topViewController());
    ASSERT_TRUE(browser) << c.name;
    ASSERT_TRUE(ui.tap(browser->rightSendBtn())) << ui.lastFailure();
    ui.runAnimations();
    ASSERT_EQ(recorder->calls.size(), 1u) << c.name;
    EXPECT_EQ(recorder->calls[0].name, c.call) << c.name;
    EXPECT_EQ(recorder->calls[0].picker != nullptr, c.withPicker) << c.name;
    std::vector<std::string> names;
    // Names controllers by pointer; whatever is not root, opener or picker counts as the browser.
    for (const auto& controller : nav->viewControllers())
      names.push_back(controller == root     ? "root"
                      : controller == opener ? "opener"
                      : controller == picker ? "picker"
                                             : "browser");
    EXPECT_EQ(names, c.stack) << c.name;
    // The mark is stored on the asset, not in the picker, so it is cleared before the next case
    // opens another picker and taps the same item.
    for (const auto& a : picker->selectedAssets())
      setQyv_selected(*a, false);
  }
}

// Covers both ways a taken photo can go. A delegate that answers only DidFinishTakingPhoto gets
// the image at its full 3000 pixels and nothing is written or selected. A completing delegate gets
// it as a saved asset behind the photos already marked.
TEST_F(ImagePickerTest, ACameraPhotoIsSavedAndAddedOrHandedOverAsTaken) {
  // Only the photo itself: nothing saved or selected.
  auto picker = open({Method::DidFinishTakingPhoto});
  picker->openCamera();
  ASSERT_TRUE(picker->cameraPicker());
  const auto photo = media_test::solidImage(3000, 2000);
  picker->cameraPicker()->finishPicking(photo);
  ui.runAnimations();
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "photo");
  EXPECT_EQ(recorder->photo.pixelWidth(), 3000);
  EXPECT_EQ(plat::AssetsLibrary::writeRequestCount(), 1);  // the shared library's first request only
  EXPECT_TRUE(picker->selectedAssets().empty());
  nav->popViewController(false);
  ui.runAnimations();

  // A completing delegate gets the saved photo appended; requests meanwhile are ignored.
  auto saving = open({Method::DidCompleteAssetsTakingPhotoOriginal});
  ASSERT_TRUE(mark(saving, 4));
  saving->openCamera();
  saving->cameraPicker()->finishPicking(photo);
  // Checked before the main loop runs again, while the write is still under way.
  EXPECT_TRUE(saving->photoSaving());
  // Neither sending nor completing may reach the delegate during the save; otherwise it would get
  // a selection without the new photo, followed by a second call.
  saving->toSendPicture();
  saving->dealCompleteWithAlaset(nullptr);
  EXPECT_TRUE(recorder->calls.empty());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !recorder->calls.empty(); }));
  EXPECT_FALSE(saving->photoSaving());
  EXPECT_EQ(recorder->calls[0].name, "complete4");
  EXPECT_TRUE(recorder->calls[0].taking);
  // One photo marked by hand plus the one just taken. The new one is appended, so it is found at
  // the back.
  EXPECT_EQ(recorder->calls[0].count, 2u);
  const auto saved = saving->selectedAssets().back();
  EXPECT_LT(saved->defaultRepresentation().fullResolutionImage().pixelWidth(), 3000);  // the scaled copy
}

// Each row with two answered methods shows which one wins: complete4 over complete2, complete2
// over select2, and select3 over select2. A delegate that answers only DidFinishTakingPhoto gets
// no call on sending.
TEST_F(ImagePickerTest, SendingCallsTheFirstAnsweredCompletionAndAPresentedPickerStaysPut) {
  struct Case {
    std::set<Method> answered;
    std::string call;
  };
  const Case cases[] = {
      {{Method::DidCompleteAssetsTakingPhotoOriginal, Method::DidCompleteAssets}, "complete4"},
      {{Method::DidCompleteAssets, Method::DidSelectAssets}, "complete2"},
      {{Method::DidSelectAssetsTakingPhoto, Method::DidSelectAssets}, "select3"},
      {{Method::DidSelectAssets}, "select2"},
      {{Method::DidFinishTakingPhoto}, ""}};
  for (const auto& c : cases) {
    auto picker = open(c.answered);
    ASSERT_TRUE(mark(picker, 4));
    ASSERT_TRUE(ui.tap(picker->rightSendBtn()));
    EXPECT_EQ(recorder->calls.empty() ? "" : recorder->calls[0].name, c.call);
    // Guards against calling a second method after the preferred one.
    EXPECT_LE(recorder->calls.size(), 1u);
    if (!recorder->calls.empty()) {
      EXPECT_EQ(recorder->calls[0].picker, picker.get());
      EXPECT_FALSE(recorder->calls[0].taking);
    }
    // Clears the mark kept on the asset itself, so the next round's tap on item 4 marks it instead
    // of removing a leftover mark.
    setQyv_selected(*picker->selectedAssets().front(), false);
    nav->popViewController(false);
    ui.runAnimations();
  }

  // Presented in its own navigation controller: the browser's completion reaches the delegate
  // with the picker, and nothing is closed.
  recorder = std::make_shared<Recorder>(std::set<Method>{Method::DidSelectAssetsTakingPhoto});
  auto picker = QYVImagePickerController::initWithDelegate(recorder);
  // The picker is the root of its own stack here, so open(), which pushes onto nav, cannot be used
  // and its waiting is repeated below.
  auto modal = std::make_shared<plat::NavigationController>(picker);
  opener->presentViewController(modal, false);
  ui.runAnimations();
  ASSERT_TRUE(support::runMainUntil([&] { return picker->assets().size() == 12; }));
  ui.settle();
  EXPECT_TRUE(picker->beingPresentedModally());
  ASSERT_TRUE(mark(picker, 4)) << ui.lastFailure();
  // Calls the completion directly, without opening a browser. Unlike the pushed select cases,
  // which pass null, the delegate gets the picker here, and the modal controller stays presented
  // for the opener to dismiss.
  picker->dealCompleteWithAlaset(nullptr);
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "select3");
  EXPECT_EQ(recorder->calls[0].picker, picker.get());
  EXPECT_EQ(opener->presentedViewController(), modal);
}

TEST_F(ImagePickerTest, TheBackButtonAsksTheDelegateAndAnEmptySendToasts) {
  auto picker = open({Method::DidCompleteAssets});
  // The picker only reports the cancel and stays usable, which is why the test can go on with the
  // same one.
  picker->navigationItem().leftBarButtonItem()->trigger();
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "cancel");
  // Nothing is marked, so a toast is shown and the call count stays at the one cancel.
  picker->toSendPicture();
  EXPECT_EQ(shown(text("QYVImagePickerController_NoSelectPhotoTip")), 1);
  EXPECT_EQ(recorder->calls.size(), 1u);
}

}  // namespace
