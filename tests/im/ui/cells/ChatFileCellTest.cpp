/*
 * Drives ChatFileCell and GroupChatFileCell through the shared cell fixture and checks the texts,
 * progress bar, thumbnail and tap targets they show for a file message. A test builds a message
 * with file(), puts a cell on screen with show(), feeds it download states made by state(), and
 * lets the window settle before it probes a target or taps. Both kinds of cell report to one
 * recorder, whose journal keeps the calls in order, so a whole sequence can be compared at the
 * end. The content service is pointed at a fake server, which answers the thumbnail request.
 */
#include <optional>

#include "CellsTestSupport.h"
#include "contentservice/CSEnvironment.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/ui/cells/ChatFileCell.h"
#include "im/ui/cells/GroupChatFileCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/webimage/WebImageManager.h"
#include "support/FakeContentService.h"

namespace {

// One recorder implements both delegate interfaces. The file cell has separate callbacks for
// opening and downloading, the group cell a single one for its taps; a completed upload is written
// as the same word for both.
class RecordingFileDelegate : public ChatFileCellDelegate, public GroupChatFileCellDelegate {
 public:
  void fileContentDidClick(ChatFileCell& /*cell*/) override { journal.push_back("open"); }
  void fileDownloadDidClick(ChatFileCell& /*cell*/) override { journal.push_back("download"); }
  void fileUploadSucceed(ChatFileCell& /*cell*/) override { journal.push_back("uploaded"); }
  void actionFileLists(GroupChatFileCell& /*cell*/) override { journal.push_back("tap"); }
  void actionFileUploadSucceed(GroupChatFileCell& /*cell*/) override { journal.push_back("uploaded"); }
  std::vector<std::string> journal;
};

// An empty argument gives no info at all, which the cells treat as a state of its own next to
// state 0. The number is cast without a range check, so a test can hand over a value such as 7.
std::optional<CommonFileInfo> state(std::optional<std::uint64_t> downloadState, double progress = 0) {
  if (!downloadState) return std::nullopt;
  CommonFileInfo info;
  // The same entry id that file() gives its message, so the info and the message speak of one
  // file.
  info.dentryId = "d1";
  info.downloadState = static_cast<CommonFileDownloadState>(*downloadState);
  info.downloadProgress = progress;
  return info;
}

// Looks the words up by key at run time, so the expectations do not depend on the language that is
// loaded.
std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

class ChatFileCellTest : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    plat::WebImageManager::reset();
    // Every address set here leads to the fake server, so it does not matter which of them the
    // environment chosen below picks.
    CSServerURLs urls;
    urls.CSServerDevelopURLKey = urls.CSServerDebugURLKey = urls.CSServerReleaseURLKey =
        urls.CSServerDownReleaseURLKey = urls.CSServerPreDebugURLKey = urls.CSServerBetaURLKey =
            urls.CSServerDownBetaURLKey = urls.CSServerAWSURLKey = urls.CSServerDownAWSURLKey =
                urls.CSServerReserveURLKey = urls.CSServerDownReserveURLKey = cs.baseUrl() + "/";
    CSEnvironment::setConfiguredURLs(urls);
    CSEnvironment::setServiceEnvironment(2);
  }
  void TearDown() override {
    // Pending work is drained while the fixture still stands; a late answer would otherwise arrive
    // after the reset or in the next test.
    settleAll();
    plat::WebImageManager::reset();
    CellsTest::TearDown();
  }

  // A file message of the sender; the file is on the device when `onDevice`.
  std::shared_ptr<IMSFileMessage> file(std::uint64_t sender, std::int64_t transfer, bool onDevice,
                                       const std::string& name = "notes.pdf") {
    auto message = from(sender, std::make_shared<IMSFileMessage>());
    message->status = IMSMessageStatusDone;
    // The message holds the file, while the file is handed only a plain pointer back to it, so the
    // message has to outlive its file's use of that pointer.
    message->file = std::make_shared<IMSFile>(message.get());
    message->file->name = name;
    message->file->dentryId = "d1";
    // 1536 bytes are 1.5 × 1024, which the size label prints as "1.5KB".
    message->file->size = 1536;
    // Either a file really written to the sandbox or a path where nothing was put. Own files are
    // judged by this local copy, so the flag decides whether they can be opened.
    message->file->localPath = onDevice ? writePicture("f.bin", 1, 1) : sandbox.path("missing.bin");
    message->file->setTransmitStatus(transfer);
    return message;
  }
  // setDelegate is overloaded on the type of the weak pointer, hence the explicit conversions; the
  // second call is compiled for the group cell alone. The cell gets weak pointers, so the
  // fixture's delegate member is what keeps the recorder alive.
  template <class Cell>
  std::shared_ptr<Cell> show(const std::shared_ptr<IMSMessage>& message) {
    auto cell = std::make_shared<Cell>(plat::TableViewCell::Style::Subtitle, "ChatFileCell");
    cell->setDelegate(std::weak_ptr<ChatFileCellDelegate>(delegate));
    if constexpr (std::is_same_v<Cell, GroupChatFileCell>)
      cell->setDelegate(std::weak_ptr<GroupChatFileCellDelegate>(delegate));
    cell->showMessage(message);
    // The empty state comes after the message, so a test that sets no state of its own starts from
    // the download text.
    cell->showCommonFileDownloadState(std::nullopt);
    return place(cell);
  }
  // Asks whether a tap would get through to the view, which is more than not being hidden: a view
  // lying under another one can be visible and still not take the tap.
  bool active(const plat::ViewPtr& view) { return ui->canTap(view); }

  FakeContentService cs;
  std::shared_ptr<RecordingFileDelegate> delegate = std::make_shared<RecordingFileDelegate>();
};

TEST_F(ChatFileCellTest, ShowsNameSizeAndTheBubbleOnTheSenderSide) {
  const double widest = MessageCell::getmaxMessageCellWidth();
  for (const std::uint64_t sender : {kMe, kPeer}) {
    const auto cell =
        show<ChatFileCell>(file(sender, IMSFileTransferStateWaiting, false, "lecture notes.pdf"));
    EXPECT_EQ(cell->fileNameLabel()->text(), "lecture notes.pdf");
    EXPECT_EQ(cell->fileSizeLabel()->text(), "1.5KB");
    EXPECT_EQ(cell->viewContactFileLabel()->text(), text("IMMessageViewController_ChatFile_Download"));
    // The content is 20 narrower than the bubble. Incoming content starts at 13 instead of 8 with
    // the same width, so the space on its right shrinks from 12 to 7.
    EXPECT_EQ(cell->fileContentView()->frame(),
              (plat::Rect{{sender == kMe ? 8.0 : 13.0, 8}, {widest - 20, 80}}));
    EXPECT_EQ(cell->chatContentView()->longPressView()->bounds().size, (plat::Size{widest, 90}));
    // The height needs no message, and null is accepted: it is the bubble's 90 plus 20 for the
    // row.
    EXPECT_EQ(ChatFileCell::cellHeightForMsg(nullptr), 110);
    EXPECT_EQ(cell->dentryId(), std::optional<std::string>("d1"));
    cell->removeFromSuperview();
  }
  // Another kind of message names no entry.
  auto picture = from(kPeer, std::make_shared<IMSPictureMessage>());
  const auto cell = show<ChatFileCell>(picture);
  EXPECT_EQ(cell->dentryId(), std::nullopt);
}

// What each common state shows, and which bubble target then takes the tap, for own and others'
// files with the transfer rule of each.
TEST_F(ChatFileCellTest, CommonStatesAndTheTransferRuleDecideTextBarAndTargets) {
  struct Case {
    std::optional<std::uint64_t> state;
    std::uint64_t sender;
    std::int64_t transfer;
    bool onDevice;
    const char* text;  // nullptr: the previous text stays
    // `bar` and `open` are checked as not hidden, `cancel` and `download` as able to take a tap.
    // `open` and `download` can therefore both be true: the open target is then shown but lies
    // underneath.
    bool bar, cancel, download, open;
  };
  const char* kDownload = "IMMessageViewController_ChatFile_Download";
  // The waiting files of the peer differ only in the state. State 2 opens although no local copy
  // exists, and state 4 keeps the download text and target but shows the bar, without a cancel
  // button.
  const std::vector<Case> cases = {
      {std::nullopt, kPeer, IMSFileTransferStateWaiting, false, kDownload, false, false, true, false},
      {0, kPeer, IMSFileTransferStateWaiting, false, kDownload, false, false, true, false},
      {1, kPeer, IMSFileTransferStateWaiting, false, "IMMessageViewController_ChatFile_Pause", true, true,
       false, false},
      {2, kPeer, IMSFileTransferStateWaiting, false, "BCTextFrame_lb_Text_ClickToView", false, false, false,
       true},
      {3, kPeer, IMSFileTransferStateWaiting, false, "IMMessageViewController_ChatFile_DownloadFailed", false,
       false, true, false},
      {4, kPeer, IMSFileTransferStateWaiting, false, kDownload, true, false, true, false},
      {5, kPeer, IMSFileTransferStateWaiting, false, nullptr, false, false, true, false},
      // Others' file that the SDK transferred: the open target stays with the download one.
      {0, kPeer, IMSFileTransferStateDone, true, kDownload, false, false, true, true},
      {1, kPeer, IMSFileTransferStateRunning, false, "IMMessageViewController_ChatFile_Pause", true, true,
       false, false},
      // Own files follow the local copy.
      {std::nullopt, kMe, IMSFileTransferStateDone, true, kDownload, false, false, true, true},
      {1, kMe, IMSFileTransferStateDone, true, "IMMessageViewController_ChatFile_Pause", true, true, false,
       true},
      {4, kMe, IMSFileTransferStateWaiting, false, kDownload, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << (c.state ? std::to_string(*c.state) : "nil") << " sender "
                                    << c.sender << " transfer " << c.transfer);
    const auto cell = show<ChatFileCell>(file(c.sender, c.transfer, c.onDevice));
    // State 3 first gives the label a known text. A state that leaves the text alone, as 5 does,
    // is then recognised by the label still reading the failed text.
    cell->showCommonFileDownloadState(state(3));
    cell->showCommonFileDownloadState(state(c.state, 0.4));
    ui->settle();
    EXPECT_EQ(cell->viewContactFileLabel()->text(),
              text(c.text ? c.text : "IMMessageViewController_ChatFile_DownloadFailed"));
    EXPECT_EQ(!cell->progressView()->isHidden(), c.bar);
    if (c.bar) {
      EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.4);
    }
    EXPECT_EQ(active(cell->cancelDownloadBtn()), c.cancel);
    // The download target lies above the open one.
    EXPECT_EQ(active(cell->downloadBtn()), c.download);
    EXPECT_EQ(!cell->openFileBtn()->isHidden(), c.open);
    if (c.open && !c.download) {
      EXPECT_TRUE(active(cell->openFileBtn()));
    }
    // State 3 was stored just before, so the rows without a state also show that an empty one
    // clears the info the cell held.
    EXPECT_EQ(cell->commonFile().has_value(), c.state.has_value());
    // The cell leaves the window before the next case places its own, so it cannot cover that one
    // or take its taps.
    cell->removeFromSuperview();
  }
}

TEST_F(ChatFileCellTest, TapsReachTheDelegateByTargetAndOnlyTheCancelButtonActsWhileDownloading) {
  const auto cell = show<ChatFileCell>(file(kPeer, IMSFileTransferStateWaiting, false));
  ASSERT_TRUE(ui->tap(cell->fileContentView())) << ui->describe();
  cell->showCommonFileDownloadState(state(1, 0.5));
  // The new state has to be laid out before a tap is aimed, or the tap could meet the targets of
  // the previous state.
  ui->settle();
  // The bubble takes no tap now; the cancel button does.
  ui->tap(cell->fileContentView());
  ASSERT_TRUE(ui->tap(cell->cancelDownloadBtn())) << ui->describe();
  cell->showCommonFileDownloadState(state(2));
  ui->settle();
  ASSERT_TRUE(ui->tap(cell->fileContentView())) << ui->describe();
  // With both targets active the download target, on top, takes the tap.
  cell->showCommonFileDownloadState(state(0));
  ui->settle();
  ASSERT_TRUE(ui->tap(cell->fileContentView())) << ui->describe();
  // The cancel button reports through the download callback, which gives the second entry. The
  // bubble tap during state 1 left no entry, so there are four entries for five taps.
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"download", "download", "open", "download"}));
}

TEST_F(ChatFileCellTest, AnOwnPictureShowsItsThumbnailOnceTheUploadCompleted) {
  // 144 bytes are 6 × 6 pixels of 4 bytes each. The width of 6 later tells this picture from the
  // local copy, which file() writes 1 wide, and from the type icon.
  const plat::Image picture = plat::Image::fromPixels(6, 6, plat::Data(144, 180));
  const plat::Data png = picture.encodePNG();
  cs.addFile(FakeContentService::makeFile("p1", "/x", "shot.png", std::string(png.begin(), png.end())));
  // The upper-case extension must lead to the same icon as "png".
  auto message = file(kMe, IMSFileTransferStateRunning, true, "Shot.PNG");
  message->status = IMSMessageStatusSending;
  // Without an entry id there is nothing on the server to ask for yet, so the type icon stays.
  message->file->dentryId.clear();
  const auto cell = show<ChatFileCell>(message);
  const std::string icon = IMFileTypeIconHelper::getLargeFileTypeIconForExt("png").name();
  settleAll();
  EXPECT_EQ(cell->typeImageView()->image().name(), icon);
  // Everything was settled before, so zero means that no request was made, not that one is still
  // on its way.
  EXPECT_EQ(cs.requests("GET", "/v0.1/download").size(), 0u);

  // The upload renamed the file and gave it an entry.
  message->file->dentryId = "p1";
  message->file->name = "shot (1).png";
  message->file->setTransmitStatus(IMSFileTransferStateDone);
  cell->updateMessageStatus(message);
  // No file is passed, so the cell has to read the new name, entry and transfer status from the
  // message, which was changed in place.
  cell->showFileTransmiting(message, nullptr);
  EXPECT_EQ(cell->fileNameLabel()->text(), "shot (1).png");
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"uploaded"}));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return cell->typeImageView()->image().width() == 6; }));
  // Its local copy is there: it opens.
  EXPECT_TRUE(active(cell->openFileBtn()));
  EXPECT_FALSE(active(cell->downloadBtn()));
}

TEST_F(ChatFileCellTest, TheGroupCellHasOneTargetThatRestsOnlyWhileDownloading) {
  const char* kDownload = "IMMessageViewController_ChatFile_Download";
  const std::vector<std::tuple<std::optional<std::uint64_t>, const char*, bool, bool>> cases = {
      {std::nullopt, kDownload, false, true},
      {0, kDownload, false, true},
      {1, "IMMessageViewController_ChatFile_Pause", true, false},
      {2, "BCTextFrame_lb_Text_ClickToView", false, true},
      {3, "IMMessageViewController_ChatFile_DownloadFailed", false, true},
      {4, kDownload, true, true},
      {7, "IMMessageViewController_ChatFile_DownloadFailed", false, true},
  };
  const auto cell = show<GroupChatFileCell>(file(kPeer, IMSFileTransferStateWaiting, false));
  // One cell goes through all the cases here, so what a state leaves behind would show in the
  // next. State 3 sets the same starting point before each.
  for (const auto& [downloadState, key, bar, target] : cases) {
    SCOPED_TRACE(downloadState ? std::to_string(*downloadState) : "nil");
    cell->showCommonFileDownloadState(state(3));
    cell->showCommonFileDownloadState(state(downloadState, 0.7));
    ui->settle();
    EXPECT_EQ(cell->statusLabel()->text(), text(key));
    EXPECT_EQ(!cell->progressView()->isHidden(), bar);
    EXPECT_EQ(active(cell->openFileBtn()), target);
  }
  ASSERT_TRUE(ui->tap(cell->fileContentView()));
  cell->showCommonFileDownloadState(state(1));
  ui->settle();
  ASSERT_TRUE(ui->tap(cell->cancelDownloadBtn()));
  // The bubble and the cancel button share one callback, so two different targets leave two equal
  // entries.
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"tap", "tap"}));

  // Only an own upload that completed is reported.
  auto own = file(kMe, IMSFileTransferStateRunning, true);
  cell->showMessage(own);
  cell->showFileTransmiting(own, nullptr);
  own->file->setTransmitStatus(IMSFileTransferStateDone);
  cell->showFileTransmiting(own, nullptr);
  EXPECT_EQ(delegate->journal.back(), "uploaded");
  // Two taps and one upload: the call made while the transfer was still running added nothing.
  EXPECT_EQ(delegate->journal.size(), 3u);
}

}  // namespace
