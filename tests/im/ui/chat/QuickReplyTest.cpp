// Quick replies: the pop-up above the chat input, the recent-photo offer and the page on which
// the user edits the list; and the album's pictures leaving in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ChatInputTestSupport.h"
#include "im/ui/chat/QuickReplyViewController.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Screen.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVCommon.h"
#include "uikit/media/MediaFixtures.h"

namespace {

using namespace std::chrono_literals;

std::string t(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Fixture for the pop-up and photo-offer tests: it gives each test a photo library below its own
// folder and keeps the reply list in config/quickreply.plist below the services' document folder.
// A test shapes the input through openQuick, the stored list through writeReplies and the album
// through photoTaken, then reads the results back from the strategy's call log, the table rows or
// the file.
class QuickReplyTest : public ChatInputTest {
 protected:
  void SetUp() override {
    ChatInputTest::SetUp();
    // The root path is static state of the library, so a picture counts as recent only if the test
    // itself put it below this folder.
    plat::AssetsLibrary::setRootPath((folder / "photos").string());
  }
  void TearDown() override {
    // Reset the static library while this fixture still exists; otherwise the next test would
    // start with a root in a folder that belonged to this one.
    plat::AssetsLibrary::reset();
    ChatInputTest::TearDown();
  }
  // The more button's own part (the library is asked on the main queue).
  void tapMore(ChatInputDecorator& input) {
    input.onClickMoreFunctionButtonExtraAction();
    ui->settle();
  }
  // The more panel's quick-reply item.
  void tapQuickReplies(ChatInputDecorator& input) {
    // The item is found by its localized title and not by a fixed position, so the panel may gain
    // or reorder items without breaking the tests.
    const auto& titles = input.inputToolBarTitleArray();
    const auto at = std::find(titles.begin(), titles.end(), t("chat_quick_reply"));
    // An ASSERT in a void helper leaves only the helper. The calling test runs on with no pop-up
    // open, which is why callers check popTipView() themselves before they use the table.
    ASSERT_NE(at, titles.end());
    input.onClickMoreFunctionButtonWithIndex(at - titles.begin());
    ui->settle();
  }
  // With the default argument the value has size 0, so isCustomQuickReply stays untouched and the
  // list comes from the stored file or the defaults. A non-empty value switches the input to the
  // custom list.
  std::shared_ptr<ChatInputDecorator> openQuick(const plat::Value& custom = {}) {
    return openInput<ChatInputDecorator>(person(), [custom](ChatInputDecorator& input) {
      input.isQuickReply = true;
      if (custom.size()) {
        input.isCustomQuickReply = true;
        input.customQuickReplyList = custom;
      }
    });
  }
  // Replaces the stored list with exactly these replies; an empty vector writes an empty array,
  // which is not the same as having no file. The stream is a temporary, so the file is flushed and
  // closed when the statement ends and can be read straight away.
  void writeReplies(const std::vector<std::string>& replies) {
    plat::Value array = plat::Value::array();
    for (const auto& reply : replies)
      array.push_back(reply);
    std::filesystem::create_directories(services->doc + "/config");
    std::ofstream(services->doc + "/config/quickreply.plist") << array.toPropertyList();
  }
  // Reads the file itself rather than the page's memory, so an expectation on it proves that a
  // change was saved. The two marker strings keep a missing or malformed file apart from an empty
  // list, which comes back as {}.
  std::vector<std::string> storedReplies() const {
    std::ifstream in(services->doc + "/config/quickreply.plist");
    if (!in) return {"<no file>"};
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> list;
    const auto value = plat::Value::fromPropertyList(xml);
    if (!value.asArray()) return {"<not a list>"};
    for (const auto& item : *value.asArray())
      list.push_back(item.stringValue());
    return list;
  }
  // Asks the table for its cells as a screen would; a row without a cell gives "?", so the
  // comparison fails on that row instead of crashing.
  std::vector<std::string> rows(const std::shared_ptr<plat::TableView>& table) {
    std::vector<std::string> texts;
    for (long row = 0; row < table->numberOfRows(0); ++row) {
      const auto cell = table->cellForRow(plat::IndexPath::forRow(row, 0));
      texts.push_back(cell ? cell->textLabel()->text() : "?");
    }
    return texts;
  }
  // The four built-in replies in the order shown. Tests rely on the count: rows 0 to 3 are
  // replies, so the settings row of the default list is row 4.
  static std::vector<std::string> defaults() {
    return {t("chat_quickreply_areyouthere"), t("chat_quickreply_recivedthx"), t("chat_quickreply_sure"),
            t("chat_quickreply_cometohere")};
  }
  // A photo in the saved-photos album written `age` ago.
  void photoTaken(std::chrono::seconds age, const std::string& name = "IMG_1.png", int width = 40,
                  int height = 30) {
    const auto path = media_test::addToAlbum(plat::AssetsLibrary::kSavedPhotosFolder, name, width, height);
    // The age is carried by the file's modification time, which must be set after the picture is
    // written because writing stamps it with the present.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
  }
};

TEST_F(QuickReplyTest, WithoutAFileTheListIsTheDefaultsAndTheSettingsRow) {
  start();
  const auto input = openQuick();
  tapQuickReplies(*input);
  ui->settle();
  ASSERT_TRUE(input->popTipView());
  auto expected = defaults();
  expected.push_back(t("chat_quick_reply_set"));
  EXPECT_EQ(rows(input->quickReplyTable()), expected);
  // Row 4 is the fifth and last row, after four defaults; the separator under the last row has to
  // be hidden.
  const auto last = input->quickReplyTable()->cellForRow(plat::IndexPath::forRow(4, 0));
  EXPECT_TRUE(last->contentView()->viewWithTag(ChatInputDecorator::kQuickReplyLineTag)->isHidden());

  ASSERT_TRUE(ui->selectRow(input->quickReplyTable(), 0, 1)) << ui->lastFailure();
  // Row 1 is the second default. Choosing it sends the reply at once as a text and closes the
  // pop-up, without passing through the input field.
  EXPECT_EQ(strategy->of("text"), (std::vector<std::string>{"text " + defaults()[1]}));
  EXPECT_FALSE(input->popTipView());

  // A tap on the bubble beside the list closes it as the user's dismissal.
  tapQuickReplies(*input);
  ASSERT_TRUE(input->popTipView());
  // Hold the bubble before the tap: the input lets go of it on dismissal, and the check that it
  // also left its superview needs the object.
  const auto bubble = input->popTipView();
  ASSERT_TRUE(ui->tap(bubble->customView()));
  EXPECT_FALSE(input->popTipView());
  EXPECT_FALSE(bubble->superview());

  // The more button closes the list again; the settings row opens the page.
  tapQuickReplies(*input);
  tapMore(*input);
  EXPECT_FALSE(input->popTipView());
  tapQuickReplies(*input);
  ui->settle();
  ASSERT_TRUE(ui->selectRow(input->quickReplyTable(), 0, 4));
  // The page is pushed with an animation, so the navigation stack is read only after that has run.
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController()->className(), "QuickReplyViewController");
}

// Thirty rows need more room than there is, so the height must stop at the space between the top
// bar and the input panel, less a margin of 25. A short list could not show the cap.
TEST_F(QuickReplyTest, TheListIsCappedAboveTheInputBar) {
  start();
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i)
    many.push_back("reply " + std::to_string(i));
  writeReplies(many);
  const auto input = openQuick();
  tapQuickReplies(*input);
  ui->settle();
  ASSERT_TRUE(input->popTipView());
  const double screen = plat::Screen::main().bounds().size.height;
  EXPECT_DOUBLE_EQ(input->popTipView()->customView()->frame().size.height,
                   screen - kUIScreen_TopBarHeight - input->inputPanel()->frame().size.height - 25);
  // An empty list on disk is the user's choice and does not bring the defaults back: only the
  // settings row remains. viewWillAppear makes the open input read the file again, as on the
  // return from the settings page.
  writeReplies({});
  input->viewWillAppear(false);
  EXPECT_EQ(input->quickReply(), (std::vector<std::string>{t("chat_quick_reply_set")}));
}

// Type 0 and a missing type send "extend" as text; type 1 sends a stored voice and needs md5, size
// and duration. "Voice" has no duration, so its row closes the pop-up and sends nothing. Four taps
// therefore leave three calls, the voice logged as md5, duration, size: "cd 3 200". A custom list
// also has no settings row.
TEST_F(QuickReplyTest, CustomRepliesSendTextOrCompleteStoredVoiceOnly) {
  start();
  const auto custom = plat::Value::fromJSON(R"([
      {"title": "Thanks", "type": 0, "extend": "thank you"},
      {"title": "Voice", "type": 1, "extend": {"md5": "ab", "size": 100}},
      {"title": "Voice 2", "type": 1, "extend": {"md5": "cd", "size": 200, "duration": 3}},
      {"title": "Untyped", "extend": "plain"}])");
  const auto input = openQuick(custom);
  ASSERT_TRUE(input->isCustomQuickReply) << custom.size();
  tapQuickReplies(*input);
  ASSERT_TRUE(input->popTipView());
  ASSERT_TRUE(input->quickReplyTable());
  EXPECT_EQ(rows(input->quickReplyTable()),
            (std::vector<std::string>{"Thanks", "Voice", "Voice 2", "Untyped"}));
  input->dismissQuickReplayPopView();
  // Each selection closes the pop-up, so it is opened anew for every row, including the row that
  // sends nothing.
  for (long row = 0; row < 4; ++row) {
    tapQuickReplies(*input);
    ASSERT_TRUE(input->popTipView());
    input->didSelectRow(*input->quickReplyTable(), plat::IndexPath::forRow(row, 0));
    EXPECT_FALSE(input->popTipView());
  }
  EXPECT_EQ(strategy->calls,
            (std::vector<std::string>{"text thank you", "stored audio cd 3 200", "text plain"}));
}

TEST_F(QuickReplyTest, APhotoOfTheLastThirtySecondsIsOfferedOnceAndTheOfferClosesItself) {
  start();
  // One second past the limit of thirty, to pin the boundary from the outside.
  photoTaken(31s, "IMG_0.png");
  const auto input = openQuick();
  // An older photo is not offered, and the more button raises nothing beside its panel.
  tapMore(*input);
  EXPECT_FALSE(input->popTipView());

  photoTaken(10s, "IMG_1.png");
  tapMore(*input);
  ASSERT_TRUE(input->popTipView());
  EXPECT_EQ(input->popTipView()->customView()->frame().size.height, 135);
  ASSERT_TRUE(input->quickSendImage());
  // The offer lives for 15 seconds: still there after 14, gone after one more.
  time.advance(14s);
  ui->settle();
  EXPECT_TRUE(input->popTipView());
  time.advance(1s);
  ui->settle();
  EXPECT_FALSE(input->popTipView());

  // Offered once: the next tap opens the panel alone.
  tapMore(*input);
  // The photo was 10 seconds old, and 15 more make 25, still below thirty. Its age alone would not
  // rule it out, so the missing offer comes from its having been shown already.
  EXPECT_FALSE(input->popTipView());
}

TEST_F(QuickReplyTest, TheOfferedPhotoIsPreviewedAndSentOnce) {
  start();
  photoTaken(5s, "IMG_1.png", 640, 480);
  const auto input = openQuick();
  tapMore(*input);
  ASSERT_TRUE(input->popTipView());
  // Tag 1 is the button in the bubble that carries the photo.
  const auto photo = input->popTipView()->viewWithTag(1);
  // A camera's photo is shown within its button, not spread over the chat.
  const auto button = std::dynamic_pointer_cast<plat::Button>(photo);
  ASSERT_TRUE(button);
  // Frames are valid only after layout; without this the image view could still have an empty
  // frame and the size checks would say nothing.
  button->layoutIfNeeded();
  const auto shown = button->imageView()->frame();
  EXPECT_GT(shown.width(), 0);
  EXPECT_LE(shown.width(), button->bounds().width());
  EXPECT_LE(shown.height(), button->bounds().height());
  ASSERT_TRUE(input->quickSendImage());
  // The source is 640 wide. A width above 80 shows that the input keeps more than a thumbnail for
  // sending, even though the button draws it small.
  EXPECT_GT(input->quickSendImage()->width(), 80) << "the photo offered is not the whole photo";
  ASSERT_TRUE(ui->tap(photo)) << ui->lastFailure();
  ui->runAnimations();
  ASSERT_EQ(navigation->topViewController(), input->multiPhotoController());
  // actionButton decides by the sender's tag, so a bare button with tag 2 is enough to stand for
  // the preview's send button.
  plat::Button send;
  send.setTag(2);
  input->actionButton(send);
  ui->runAnimations();
  EXPECT_EQ(strategy->of("picture").size(), 1u);
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(QuickReplyTest, AlbumPicturesLeaveInOrderAndTheTwoMebibyteRuleChoosesTheImage) {
  start();
  const auto input = openInput(person());
  QYVAssetList assets;
  for (int i = 0; i < 9; ++i) {
    // Widths run from 10 to 18, one per picture. The strategy logs "picture <width>", so the log
    // identifies each picture and gives its place: "picture 10" first, "picture 18" last.
    const auto path = media_test::addToAlbum("Album", "p" + std::to_string(i) + ".png", 10 + i, 10);
    assets.push_back(std::make_shared<plat::Asset>(plat::AssetType::Photo, "u" + std::to_string(i), path));
  }
  input->chatInputViewPickPic();
  ui->runAnimations();
  // Hands over the finished choice as the picker would; the pictures leave asynchronously, hence
  // the wait for nine log entries before the order is compared.
  input->didCompleteAssets(nullptr, assets);
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::Settle, [&] { return strategy->of("picture").size() == 9; }));
  ui->runAnimations();
  std::vector<std::string> expected;
  for (int i = 0; i < 9; ++i)
    expected.push_back("picture " + std::to_string(10 + i));
  EXPECT_EQ(strategy->of("picture"), expected);
  EXPECT_EQ(navigation->topViewController(), page);

  // An asset of exactly 2 MiB is taken at screen size, one byte less at full resolution.
  const auto big = media_test::addToAlbum("Album", "big.png", 20, 20);
  // A 20 by 20 PNG is far smaller than the limit, so this only lengthens the file to exactly the
  // limit; the length, not the picture's dimensions, drives the choice of image.
  std::filesystem::resize_file(big, ChatInputDecorator::kFullResolutionLimit);
  plat::Asset asset(plat::AssetType::Photo, "big", big);
  const auto& representation = asset.defaultRepresentation();
  EXPECT_EQ(ChatInputDecorator::chatImageOfAsset(asset).pixelWidth(),
            representation.fullScreenImage().pixelWidth());
}

// --- the page ---

class QuickReplyPageTest : public QuickReplyTest {
 protected:
  // Pushes the page on top of a source page. Its replies are loaded from the file, or are the
  // defaults when there is none, so a test that wants other replies must write them first.
  std::shared_ptr<QuickReplyViewController> openPage() {
    showSource();
    auto replies = std::make_shared<QuickReplyViewController>();
    navigation->pushViewController(replies, false);
    ui->runAnimations();
    return replies;
  }
};

// The limit is 50 characters: 50 are accepted, 51 refused. The first addition writes the whole
// list, defaults included, so the file goes from absent to five entries. Both refusals leave it
// unchanged.
TEST_F(QuickReplyPageTest, AddingChecksLengthAndDuplicatesAndSavesAtOnce) {
  start();
  const auto replies = openPage();
  EXPECT_EQ(replies->arrMessage(), defaults());
  ASSERT_TRUE(ui->type(replies->textView(), std::string(50, 'x')));
  ASSERT_TRUE(ui->tap(replies->addButton()));
  auto expected = defaults();
  expected.push_back(std::string(50, 'x'));
  EXPECT_EQ(storedReplies(), expected);

  ASSERT_TRUE(ui->type(replies->textView(), std::string(51, 'y')));
  ASSERT_TRUE(ui->tap(replies->addButton()));
  EXPECT_EQ(hudTexts(replies->view()), (std::vector<std::string>{t("chat_quick_reply_failed_too_long")}));
  // A refused text is cleared from the field as well, so the user has to type it again.
  EXPECT_EQ(replies->textView()->text(), "");
  time.advance(support::seconds(plat::ReadingTime::kCap));  // the notice has gone, however long its text
  ui->runAnimations();

  ASSERT_TRUE(ui->type(replies->textView(), defaults()[0]));
  ASSERT_TRUE(ui->tap(replies->addButton()));
  EXPECT_EQ(hudTexts(replies->view()), (std::vector<std::string>{t("chat_quick_reply_failed_repeat")}));
  EXPECT_EQ(storedReplies(), expected);
  time.advance(support::seconds(plat::ReadingTime::kCap));  // the notice has gone, however long its text
  ui->runAnimations();
  // A trailing blank makes it another reply.
  ASSERT_TRUE(ui->type(replies->textView(), defaults()[0] + " "));
  ASSERT_TRUE(ui->tap(replies->addButton()));
  // Four defaults, the fifty x's and the reply with the blank make six; the duplicate check
  // compares the text without trimming it.
  EXPECT_EQ(storedReplies().size(), 6u);
}

TEST_F(QuickReplyPageTest, DeleteModeRemovesMarkedRowsAndStaysOn) {
  start();
  const auto replies = openPage();
  ASSERT_TRUE(ui->tap(replies->editButton()));
  EXPECT_TRUE(replies->isEditing());
  EXPECT_FALSE(replies->deleteButton()->isHidden());
  EXPECT_TRUE(replies->addButton()->isHidden());
  ASSERT_TRUE(ui->tap(replies->deleteButton()));
  EXPECT_EQ(hudTexts(replies->view()),
            (std::vector<std::string>{t("IMCommon_Delete_Operate_Exception_Text")}));
  // Delete without a marked row only shows the notice. It does not save either, so the file still
  // does not exist.
  EXPECT_EQ(storedReplies(), (std::vector<std::string>{"<no file>"}));
  time.advance(support::seconds(plat::ReadingTime::kCap));  // the notice has gone, however long its text
  ui->runAnimations();

  ASSERT_TRUE(ui->selectRow(replies->tableView(), 0, 0)) << ui->lastFailure();
  ASSERT_TRUE(ui->selectRow(replies->tableView(), 0, 2)) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(replies->deleteButton()));
  // Rows 0 and 2 were marked, so replies 1 and 3 remain. Both marks refer to the list before the
  // deletion; removing row 0 first and then index 2 of the shortened list would drop reply 3
  // instead.
  EXPECT_EQ(storedReplies(), (std::vector<std::string>{defaults()[1], defaults()[3]}));
  EXPECT_EQ(replies->tableView()->numberOfRows(0), 2);
  EXPECT_TRUE(replies->isEditing());
  ASSERT_TRUE(ui->tap(replies->editButton()));
  EXPECT_FALSE(replies->isEditing());
  EXPECT_FALSE(replies->addButton()->isHidden());
}

TEST_F(QuickReplyPageTest, ALongPressReordersAndEveryMoveIsSaved) {
  start();
  const auto replies = openPage();
  const auto cell = replies->tableView()->cellForRow(plat::IndexPath::forRow(0, 0));
  ASSERT_TRUE(ui->longPress(cell, 0.5)) << ui->lastFailure();
  // Two separate states: the table's editing flag means rows can be dragged, the page's own flag
  // means delete mode. A long press turns on the first only.
  EXPECT_TRUE(replies->tableView()->isEditing());
  EXPECT_FALSE(replies->isEditing());
  // Calls the data-source method that ends a drag. Moving row 0 to 3 takes it out and puts it in
  // last, so 0 1 2 3 becomes 1 2 3 0 and is not a swap of two rows.
  replies->moveRow(*replies->tableView(), plat::IndexPath::forRow(0, 0), plat::IndexPath::forRow(3, 0));
  EXPECT_EQ(storedReplies(),
            (std::vector<std::string>{defaults()[1], defaults()[2], defaults()[3], defaults()[0]}));
  ASSERT_TRUE(ui->tap(replies->view()));
  EXPECT_FALSE(replies->tableView()->isEditing());

  // Back in the chat the pop-up lists the new order.
  const auto input = openQuick();
  tapQuickReplies(*input);
  // The new input shares no object with the page; it sees the new order because both use the same
  // file.
  EXPECT_EQ(input->quickReply()[0], defaults()[1]);
}

}  // namespace
