/*
 * Checks how a voice message cell looks and reacts for its sender, message status and file
 * transfer state. The fixture builds a message, shows it in a new cell on the page, and reads
 * which of the dot, spinner, labels and button are visible. Taps are followed through a delegate
 * that writes them to a journal. Most cases are tables of states, and later tests change one
 * message and show it again in the same cell.
 */
#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/ui/cells/ChatAudioCell.h"

namespace {

// Answers both the general cell calls and the voice calls. They share the inherited journal, so
// the order between the two kinds is kept.
class RecordingAudioDelegate : public RecordingCellDelegate, public ChatAudioCellDelegate {
 public:
  void audioContentDidClick(ChatAudioCell& /*cell*/) override { journal.push_back("play"); }
  void audioDownloadDidClick(ChatAudioCell& /*cell*/) override { journal.push_back("download"); }
  void longPressDidTriger(ChatAudioCell& /*cell*/) override { journal.push_back("pressed"); }
};

class ChatAudioCellTest : public CellsTest {
 protected:
  // The message's status and its file's transfer state are set separately, because the cell
  // combines the two. Progress is a fraction from 0 to 1.
  std::shared_ptr<IMSAudioMessage> voice(std::uint64_t sender, std::int64_t status, std::int64_t transfer,
                                         std::uint32_t seconds = 8, double progress = 0) {
    auto message = from(sender, std::make_shared<IMSAudioMessage>());
    message->status = status;
    message->audioFile->duration = seconds;
    message->audioFile->setTransmitStatus(transfer);
    message->audioFile->setTransmitProgress(progress);
    return message;
  }
  // The message is shown before the cell is placed, since place() takes the cell's size from the
  // content view that showing has laid out.
  std::shared_ptr<ChatAudioCell> show(const IMSMessage::Ptr& message) {
    auto cell = std::make_shared<ChatAudioCell>(plat::TableViewCell::Style::Default, "ChatAudioCell");
    cell->setDelegate(delegate);
    cell->showMessage(message);
    return place(cell);
  }
  bool dotShown(const ChatAudioCell& cell) const { return !cell.chatContentView()->unreadView()->isHidden(); }
  bool spinning(const ChatAudioCell& cell) const {
    return cell.chatContentView()->sendingView()->isAnimating();
  }

  // Held by the fixture and shared by the cells of a test, so the journal keeps growing from one
  // cell to the next.
  std::shared_ptr<RecordingAudioDelegate> delegate = std::make_shared<RecordingAudioDelegate>();
};

TEST_F(ChatAudioCellTest, BubbleWidthsGrowInTwoLinearRangesUpToTheWidestBubble) {
  // 375 points: the widest bubble is 265, B = 86.
  EXPECT_DOUBLE_EQ(ChatAudioCell::calculateBubleLength(0), 50);
  // The first range rises from 50 at 0 s to 136 at 15 s: 50 + 86 × 5 / 15 = 78.67.
  EXPECT_NEAR(ChatAudioCell::calculateBubleLength(5), 78.67, 0.01);
  EXPECT_DOUBLE_EQ(ChatAudioCell::calculateBubleLength(15), 136);
  // The second range rises from 136 at 15 s to 265 at 120 s: 136 + 129 × 45 / 105 = 191.29.
  EXPECT_NEAR(ChatAudioCell::calculateBubleLength(60), 191.29, 0.01);
  EXPECT_DOUBLE_EQ(ChatAudioCell::calculateBubleLength(120), 265);
  // A null message is accepted and gives a height of 60.
  EXPECT_EQ(ChatAudioCell::cellHeightForMsg(nullptr), 60);

  // Minutes appear from 60 s on, and the seconds are written even when they are 0. A duration of
  // 130 s keeps its full text although the bubble stops growing at 120 s.
  const std::vector<std::pair<std::uint32_t, std::string>> texts = {{0, "0\u2033"},
                                                                    {8, "8\u2033"},
                                                                    {60, "1\u20320\u2033"},
                                                                    {75, "1\u203215\u2033"},
                                                                    {130, "2\u203210\u2033"}};
  for (const auto& [seconds, text] : texts) {
    const auto cell = show(voice(kPeer, IMSMessageStatusDone, IMSFileTransferStateDone, seconds));
    EXPECT_EQ(cell->durationLabel()->text(), text) << seconds;
    EXPECT_DOUBLE_EQ(cell->chatContentView()->longPressView()->frame().size.width,
                     ChatAudioCell::calculateBubleLength(std::min(seconds, 120u)));
    // The duration stands beside the bubble, not in it.
    EXPECT_DOUBLE_EQ(cell->durationLabel()->frame().minX(),
                     ChatAudioCell::calculateBubleLength(std::min(seconds, 120u)) + 58.5);
  }
}

TEST_F(ChatAudioCellTest, OwnVoicesShowProgressWhileWaitingAndTheDurationOnceSent) {
  struct Case {
    std::int64_t status, transfer;
    bool spinner, progress, duration;
  };
  // Progress shows in both sending states, but the spinner only when the transfer is already done
  // and the message itself is still on its way. The duration needs both to be done; failed and new
  // messages show none of the three.
  const Case cases[] = {
      {IMSMessageStatusSending, IMSFileTransferStateDone, true, true, false},
      {IMSMessageStatusSending, IMSFileTransferStateRunning, false, true, false},
      {IMSMessageStatusDone, IMSFileTransferStateDone, false, false, true},
      {IMSMessageStatusFailed, IMSFileTransferStateFailed, false, false, false},
      {IMSMessageStatusNew, IMSFileTransferStateNone, false, false, false},
  };
  for (const auto& c : cases) {
    const auto cell = show(voice(kMe, c.status, c.transfer, 8, 1.0));
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.transfer));
    EXPECT_EQ(spinning(*cell), c.spinner);
    EXPECT_EQ(!cell->progressLabel()->isHidden(), c.progress);
    EXPECT_EQ(!cell->durationLabel()->isHidden(), c.duration);
    // The text is set even in the states where the label is hidden.
    EXPECT_EQ(cell->progressLabel()->text(), "100%");
    EXPECT_FALSE(dotShown(*cell));
    EXPECT_TRUE(cell->downloadButton()->isHidden());
    EXPECT_TRUE(cell->chatContentView()->longPressView()->isUserInteractionEnabled());
    // The two labels end at the same right edge, so one can take the other's place when sending
    // finishes.
    EXPECT_DOUBLE_EQ(cell->progressLabel()->frame().maxX(), cell->durationLabel()->frame().maxX());
  }
}

TEST_F(ChatAudioCellTest, ReceivedVoicesCanBeTappedOnlyOnceTheFileIsHere) {
  struct Case {
    std::int64_t transfer;
    bool touches, spinner, dot, progress, duration, download;
  };
  // The states exclude one another: a finished file gives touches, dot and duration, a failed one
  // only the download button, and a running or waiting one spinner and progress.
  const Case cases[] = {
      {IMSFileTransferStateDone, true, false, true, false, true, false},
      {IMSFileTransferStateFailed, false, false, false, false, false, true},
      {IMSFileTransferStateRunning, false, true, false, true, false, false},
      {IMSFileTransferStateWaiting, false, true, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transfer);
    const auto cell = show(voice(kPeer, IMSMessageStatusDone, c.transfer, 8, 0.456));
    EXPECT_EQ(cell->chatContentView()->longPressView()->isUserInteractionEnabled(), c.touches);
    EXPECT_EQ(spinning(*cell), c.spinner);
    EXPECT_EQ(dotShown(*cell), c.dot);
    EXPECT_EQ(!cell->progressLabel()->isHidden(), c.progress);
    EXPECT_EQ(!cell->durationLabel()->isHidden(), c.duration);
    EXPECT_EQ(!cell->downloadButton()->isHidden(), c.download);
    // The percentage is rounded, not cut off: 0.456 becomes 46, not 45.
    EXPECT_EQ(cell->progressLabel()->text(), "46%");
  }
}

TEST_F(ChatAudioCellTest, TheUnreadDotGoesOnceTheVoiceIsPlayedAndTransfersUpdateTheCell) {
  const auto message = voice(kPeer, IMSMessageStatusDone, IMSFileTransferStateRunning, 8, 0.2);
  const auto cell = show(message);
  EXPECT_FALSE(dotShown(*cell));
  EXPECT_EQ(cell->progressLabel()->text(), "20%");

  // The file object is changed first and the cell is then told, as showFileTransmiting draws from
  // the state it finds. The dot appears now because the file is here and has not been played.
  message->audioFile->setTransmitStatus(IMSFileTransferStateDone);
  cell->showFileTransmiting(message, message->audioFile);
  EXPECT_TRUE(dotShown(*cell));
  ASSERT_TRUE(ui->tap(cell->playAudioButton())) << ui->lastFailure();
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"play"}));

  // The played mark lives in the message's ext, so it is still there when the message is shown
  // again. The second showing checks that the dot does not come back.
  message->ext["isPlayed"] = plat::Value(true);
  cell->showMessage(message);
  EXPECT_FALSE(dotShown(*cell));
  cell->showMessage(message);
  EXPECT_FALSE(dotShown(*cell));
}

TEST_F(ChatAudioCellTest, DownloadAndAnimationGoThroughTheHandler) {
  const auto cell = show(voice(kPeer, IMSMessageStatusDone, IMSFileTransferStateFailed));
  ASSERT_TRUE(ui->tap(cell->downloadButton())) << ui->lastFailure();
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"download"}));
  // While the file is not here a tap on the bubble reaches nobody.
  EXPECT_FALSE(ui->tap(cell->playAudioButton()));
  // Still one entry, the earlier download: the refused tap added nothing.
  EXPECT_EQ(delegate->journal.size(), 1u);

  // The animation is started directly, without a tap, so it can be checked although this cell's
  // file has not arrived.
  cell->startAudioAnimation();
  EXPECT_TRUE(cell->isAudioAnimating());
  EXPECT_EQ(cell->audioContentView()->animationImages().size(), 4u);
  EXPECT_DOUBLE_EQ(cell->audioContentView()->animationDuration(), 1);
  cell->stopAudioAnimation();
  EXPECT_FALSE(cell->isAudioAnimating());

  // A delegate that does not answer the voice calls gets no tap.
  const auto plain = std::make_shared<RecordingCellDelegate>();
  // This delegate implements the general cell calls but not the voice ones. The click handler is
  // called directly and must cope with that, leaving the journal empty.
  cell->setDelegate(plain);
  cell->downloadButtonDidClick();
  EXPECT_TRUE(plain->journal.empty());
}

}  // namespace
