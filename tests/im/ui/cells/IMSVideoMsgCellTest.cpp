/*
 * Checks the video cell's texts, layout, state and taps, and the progress view it shows during a
 * transfer. video() sets the transfer status and decides whether a file exists at the local path;
 * from these the cell takes state 0 for away, 1 for on the device and 2 for a running transfer. A
 * tap reports that state to the recording delegate. Later changes to the file reach the cell
 * through showFileTransmiting(), so the tests change the file first and call it afterwards.
 */
#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/ui/cells/IMProgressView.h"
#include "im/ui/cells/IMSVideoMsgCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/Layer.h"

namespace {

class RecordingVideoDelegate : public IMSVideoMsgCellDelegate {
 public:
  void onClickCell(IMSVideoMsgCell& /*cell*/, long status) override { states.push_back(status); }
  std::vector<long> states;
};

class IMSVideoMsgCellTest : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    // The progress view takes its measures from these pictures: the 60 gives its side and a corner
    // radius of 30, and the 40 of the second is the travel of the fill.
    addSkinImage("chat_video_button_loading01.png", 60);
    addSkinImage("chat_video_button_loading02.png", 40);
    addSkinImage("chat_video_button_loading03.png", 40);
    addSkinImage("chat_video_button_loading04.png", 80);
  }
  std::shared_ptr<IMSVideoMessage> video(std::int64_t transfer, bool onDevice, std::uint64_t sender = kPeer) {
    auto message = from(sender, std::make_shared<IMSVideoMessage>());
    message->status = IMSMessageStatusDone;
    message->videoFile->size = 5 * 1048576;
    // 65999 ms is 65 whole seconds, shown as 01:05; the last 999 ms are dropped and not rounded
    // up.
    message->videoFile->duration = 65999;
    // The file on the device holds a small picture and not a video, which is enough because the
    // cell's state depends on the file being there.
    message->videoFile->localPath = onDevice ? writePicture("v.mp4", 2, 2) : sandbox.path("missing.mp4");
    message->videoFile->setTransmitStatus(transfer);
    message->videoFile->setTransmitProgress(transfer == IMSFileTransferStateRunning ? 0.25 : 0);
    return message;
  }
  std::shared_ptr<IMSVideoMsgCell> cell() {
    auto made = std::make_shared<IMSVideoMsgCell>(plat::TableViewCell::Style::Subtitle,
                                                  IMSVideoMsgCell::identifier());
    made->videoMsgDelegate = videos;
    return made;
  }
  static double side(const char* name) { return IMBundleManager::imageNamed(name).height(); }

  std::shared_ptr<RecordingVideoDelegate> videos = std::make_shared<RecordingVideoDelegate>();
};

TEST_F(IMSVideoMsgCellTest, SizeAndDurationTexts) {
  // 1536 / 1024 = 1.5, shown with one decimal, while plain bytes get none. The ULL suffix matters
  // in the last entry, as 3 × 1073741824 does not fit in a 32-bit int.
  const std::vector<std::pair<std::uint64_t, std::string>> sizes = {{0, "0B"},
                                                                    {1023, "1023B"},
                                                                    {1536, "1.5KB"},
                                                                    {5 * 1048576ULL, "5.0MB"},
                                                                    {1073741824ULL * 3 / 2, "1.5GB"}};
  for (const auto& [bytes, shown] : sizes)
    EXPECT_EQ(IMSVideoMsgCell::convertByteToString(bytes), shown);
  // An hour or more keeps its hours rather than wrapping.
  const std::vector<std::pair<std::uint32_t, std::string>> durations = {
      {0, "00:00"}, {999, "00:00"}, {65999, "01:05"}, {3599999, "59:59"}, {3725000, "1:02:05"}};
  // 3725 s is 3600 + 2 × 60 + 5, hence 1:02:05, with an hour that is not padded.
  for (const auto& [ms, shown] : durations)
    EXPECT_EQ(IMSVideoMsgCell::converDurationToString(ms), shown);
}

TEST_F(IMSVideoMsgCellTest, EveryVideoGetsTheSameRowAndBubbleWithThePreviewClearOfTheTail) {
  EXPECT_EQ(IMSVideoMsgCell::cellHeightForMsg(video(0, false)), 191);
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own" : "incoming");
    const auto shown = cell();
    shown->showMessage(video(0, false, own ? kMe : kPeer));
    EXPECT_EQ(shown->chatContentView()->longPressView()->bounds().size, (plat::Size{226, 169}));
    // The preview is 6 narrower than the bubble, 1 on the plain side and 5 on the tail's side: an
    // own one covers 1 to 221 and an incoming one 5 to 225.
    EXPECT_EQ(shown->videoImageView()->frame(), (plat::Rect{{own ? 1.0 : 5.0, 1}, {220, 167}}));
    EXPECT_EQ(shown->backTapButton()->frame(), (plat::Rect{{0, 0}, {226, 169}}));
    EXPECT_EQ(shown->sizeLabel()->text(), "5.0MB");
    EXPECT_EQ(shown->timeLabel()->text(), "01:05");
    EXPECT_EQ(shown->chatContentView()->contentBackgroundView()->image().name(),
              own ? "chat_dialog_bg_me_pic_normal.png" : "chat_dialog_bg_other_pic_normal.png");
  }
}

TEST_F(IMSVideoMsgCellTest, StateFollowsTheFileAndATapReportsIt) {
  struct Case {
    std::int64_t transfer;
    bool onDevice;
    long state;
    std::string symbol;  // empty: the progress view instead
    bool sizeShown;
  };
  // State 1 follows from the file being on the device, even with no transfer recorded, and a
  // failed transfer counts as 0 again but with its own symbol. The size label goes away once the
  // transfer is done.
  const std::vector<Case> cases = {
      {IMSFileTransferStateNone, false, 0, "chat_video_button_play.png", true},
      {IMSFileTransferStateRunning, false, 2, "", true},
      {IMSFileTransferStateFailed, false, 0, "chat_video_button_failure.png", true},
      {IMSFileTransferStateNone, true, 1, "chat_video_button_play.png", true},
      {IMSFileTransferStateDone, true, 1, "chat_video_button_play.png", false},
  };
  // One cell runs through all the cases, so showMessage() has to undo what the case before left
  // visible, such as the progress view ahead of the failure symbol.
  const auto shown = cell();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.transfer) + (c.onDevice ? " here" : " away"));
    shown->showMessage(video(c.transfer, c.onDevice));
    place(shown);
    EXPECT_EQ(shown->status(), c.state);
    EXPECT_EQ(!shown->statusView()->isHidden(), !c.symbol.empty());
    EXPECT_EQ(!shown->progressView()->isHidden(), c.symbol.empty());
    if (c.symbol.empty()) {
      EXPECT_DOUBLE_EQ(shown->progressView()->progress(), 0.25);
    } else {
      EXPECT_EQ(shown->statusView()->image().name(), c.symbol);
    }
    EXPECT_EQ(!shown->sizeLabel()->isHidden(), c.sizeShown);
    videos->states.clear();
    ASSERT_TRUE(ui->tap(shown->chatContentView()->longPressView())) << ui->lastFailure();
    EXPECT_EQ(videos->states, (std::vector<long>{c.state}));
  }
  // A transfer that ends reaches the visible cell: the state and the size label follow.
  auto message = video(IMSFileTransferStateRunning, false);
  shown->showMessage(message);
  message->videoFile->localPath = writePicture("done.mp4", 2, 2);
  message->videoFile->setTransmitStatus(IMSFileTransferStateDone);
  shown->showFileTransmiting(message, message->videoFile);
  EXPECT_EQ(shown->status(), 1);
  EXPECT_TRUE(shown->sizeLabel()->isHidden());
  EXPECT_TRUE(shown->progressView()->isHidden());
  // Without a delegate a tap does nothing.
  shown->videoMsgDelegate.reset();
  EXPECT_TRUE(ui->tap(shown->backTapButton()));
}

// One tap on a video not yet here: its download shows its progress and, once done, it plays;
// a download that fails, or a cell since showing another video, plays nothing.
TEST_F(IMSVideoMsgCellTest, ATapOnAVideoAwayPlaysItOnceDownloaded) {
  const auto shown = cell();
  auto message = video(IMSFileTransferStateNone, false);
  shown->showMessage(message);
  place(shown);
  ASSERT_TRUE(ui->tap(shown->backTapButton())) << ui->lastFailure();
  EXPECT_EQ(videos->states, (std::vector<long>{0}));
  message->videoFile->setTransmitStatus(IMSFileTransferStateRunning);
  shown->showFileTransmiting(message, message->videoFile);
  EXPECT_FALSE(shown->progressView()->isHidden());
  EXPECT_EQ(videos->states, (std::vector<long>{0}));
  message->videoFile->localPath = writePicture("got.mp4", 2, 2);
  message->videoFile->setTransmitStatus(IMSFileTransferStateDone);
  shown->showFileTransmiting(message, message->videoFile);
  // The 1 comes without a second tap: the first one was remembered through the running transfer,
  // which reported nothing. It is used up here, so a repeated notice adds no report.
  EXPECT_EQ(videos->states, (std::vector<long>{0, 1}));
  shown->showFileTransmiting(message, message->videoFile);  // once
  EXPECT_EQ(videos->states, (std::vector<long>{0, 1}));

  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "failed" : "reused");
    videos->states.clear();
    auto away = video(IMSFileTransferStateNone, false);
    shown->showMessage(away);
    ASSERT_TRUE(ui->tap(shown->backTapButton())) << ui->lastFailure();
    if (fails) {
      away->videoFile->setTransmitStatus(IMSFileTransferStateFailed);
      shown->showFileTransmiting(away, away->videoFile);
    } else {
      shown->showMessage(video(IMSFileTransferStateNone, false));
    }
    // In both rounds the file does arrive in the end, so a tap still remembered would report a 1.
    // The failure, or showing another video, has to drop it.
    away->videoFile->localPath = writePicture("late.mp4", 2, 2);
    away->videoFile->setTransmitStatus(IMSFileTransferStateDone);
    shown->showFileTransmiting(away, away->videoFile);
    EXPECT_EQ(videos->states, (std::vector<long>{0}));
  }
}

TEST_F(IMSVideoMsgCellTest, ProgressFillRisesAndTheWaveGoesForGoodAtTheTop) {
  const auto progress = IMProgressView::init();
  const double bgH = side("chat_video_button_loading02");
  const double loading = side("chat_video_button_loading01");
  EXPECT_EQ(progress->frame().size, (plat::Size{loading, loading}));
  EXPECT_EQ(progress->layer().cornerRadius(), loading / 2);
  // The fill's top offset is (1 − progress) × 40, so it starts at 40 and stands at 30 for 0.25.
  EXPECT_EQ(progress->foregroundTopConstraint().offset(), bgH);
  progress->setProgress(0.25);
  EXPECT_DOUBLE_EQ(progress->progress(), 0.25);
  // The frames follow the constraint at layout, so they are read after settle(). The wave rides on
  // the fill: its bottom edge is the fill's top edge.
  ui->settle();
  EXPECT_DOUBLE_EQ(progress->foregroundTopConstraint().offset(), 0.75 * bgH);
  EXPECT_DOUBLE_EQ(progress->foregroundImageView()->frame().origin.y, 0.75 * bgH);
  EXPECT_DOUBLE_EQ(
      progress->waveImageView()->frame().origin.y + progress->waveImageView()->frame().size.height,
      0.75 * bgH);

  page->view()->addSubview(progress);
  ui->settle();
  ASSERT_TRUE(progress->isAnimating());
  // A copy of the transform, compared again after 20 ms: the loading picture keeps turning at full
  // progress although the wave has gone.
  const auto turned = progress->loadingImageView()->transform();
  progress->setProgress(1);
  ui->settle();
  time.advance(std::chrono::milliseconds(20));
  ui->settle();
  EXPECT_NE(progress->loadingImageView()->transform(), turned);
  EXPECT_TRUE(progress->waveImageView()->isHidden());
  progress->setProgress(0);
  time.advance(std::chrono::milliseconds(40));
  EXPECT_TRUE(progress->waveImageView()->isHidden());
}

TEST_F(IMSVideoMsgCellTest, TheProgressViewAnimatesOnlyWhileItIsShown) {
  auto& animations = plat::AnimationCenter::shared();
  const auto progress = IMProgressView::init();
  // Not in a window: nothing runs, so the queues come to rest.
  EXPECT_FALSE(progress->isAnimating());
  // The count belongs to the shared centre and not to this view, so the checks for 0 rely on no
  // other animation being queued.
  EXPECT_EQ(animations.pendingCount(), 0u);

  page->view()->addSubview(progress);
  ui->settle();
  EXPECT_TRUE(progress->isAnimating());
  EXPECT_GT(animations.pendingCount(), 0u);
  // After hiding, and later after removing, the view, the clock moves 20 ms before the checks,
  // which leaves time for a step already queued to run out.
  progress->setHidden(true);
  time.advance(std::chrono::milliseconds(20));
  ui->settle();
  EXPECT_FALSE(progress->isAnimating());
  EXPECT_EQ(animations.pendingCount(), 0u);

  // Showing the view again is followed by an explicit resumeAnimation(), after which it counts as
  // animating at once, without a settle().
  progress->setHidden(false);
  progress->resumeAnimation();
  EXPECT_TRUE(progress->isAnimating());
  progress->removeFromSuperview();
  time.advance(std::chrono::milliseconds(20));
  ui->settle();
  EXPECT_FALSE(progress->isAnimating());
  EXPECT_EQ(animations.pendingCount(), 0u);
}

}  // namespace
