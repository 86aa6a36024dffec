/*
 * Checks how ChatPictureCell sizes, loads and decorates the picture of a message, and where a tap
 * on it goes. picture() makes a message with given sides and perhaps a thumbnail on disk, and
 * cell() connects a cell to two recorders, one for general cell events and one for picture clicks.
 * Pictures arrive asynchronously, so the tests wait with settled() for the image they expect, and
 * drain the rest with settleAll() where a late answer could still change the result. Loaded images
 * are kept in a shared memory cache, which some tests clear to force a new load.
 */
#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/ui/cells/ChatPictureCell.h"
#include "platform/image/ImageMemoryCache.h"

namespace {

class RecordingPictureDelegate : public ChatPictureCellDelegate {
 public:
  void chatImageDidClick(const IMSMessage::Ptr& message,
                         const std::shared_ptr<plat::ImageView>& view) override {
    // Message and view are added together, so the same index in both lists belongs to the same
    // click.
    clicked.push_back(message);
    views.push_back(view);
  }
  std::vector<IMSMessage::Ptr> clicked;
  std::vector<std::shared_ptr<plat::ImageView>> views;
};

class ChatPictureCellTest : public CellsTest {
 protected:
  // A received picture of the stored sides; its thumbnail is on the device when `thumbnail` names
  // a file.
  std::shared_ptr<IMSPictureMessage> picture(std::uint32_t w, std::uint32_t h,
                                             const std::string& thumbnail = "",
                                             std::uint64_t sender = kPeer) {
    auto message = from(sender, std::make_shared<IMSPictureMessage>());
    message->status = IMSMessageStatusDone;
    // The message brings its picture pair along. Original and thumbnail get the same sides, so a
    // test that needs to know which of them is read has to change one afterwards.
    auto& couple = *message->pictureCoupleFile;
    couple.originPicture->width = couple.thumbPicture->width = w;
    couple.originPicture->height = couple.thumbPicture->height = h;
    couple.thumbPicture->localPath = thumbnail;
    // Without a path the transfer status stays as it was constructed, so the thumbnail does not
    // count as transferred.
    if (!thumbnail.empty()) couple.thumbPicture->setTransmitStatus(IMSFileTransferStateDone);
    return message;
  }
  std::shared_ptr<ChatPictureCell> cell() {
    auto made = std::make_shared<ChatPictureCell>(plat::TableViewCell::Style::Subtitle, "ChatPictureCell");
    made->setDelegate(delegate);
    made->picDelegate = pictures;
    return made;
  }
  // Lets the loader answer and the cell apply what it got.
  static bool settled(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }

  std::shared_ptr<RecordingCellDelegate> delegate = std::make_shared<RecordingCellDelegate>();
  std::shared_ptr<RecordingPictureDelegate> pictures = std::make_shared<RecordingPictureDelegate>();
};

TEST_F(ChatPictureCellTest, DisplayBoxLoadSizeAndRowHeight) {
  struct Case {
    std::uint32_t w, h;
    plat::Size box, load;
  };
  // The box brings the longer side down to 135, then raises a side below 40 to 40; smaller
  // pictures are not enlarged beyond that. The load size keeps the proportions and covers the box:
  // 300 × 10 shrinks to 135 × 4.5, its height is raised to 40, and loading at that height gives
  // 300 × 4 = 1200 of width.
  const std::vector<Case> cases = {
      {4000, 3000, {135, 101.25}, {135, 101.25}},
      {300, 10, {135, 40}, {1200, 40}},
      {10, 300, {40, 135}, {40, 1200}},
      {100, 100, {100, 100}, {100, 100}},
      {20, 20, {40, 40}, {40, 40}},
      // A side of 0 has no proportions: the picture is loaded at its box.
      {0, 50, {40, 50}, {40, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto message = picture(c.w, c.h);
    EXPECT_EQ(ChatPictureCell::calculateImageSize(message->pictureCoupleFile), c.box);
    EXPECT_EQ(ChatPictureCell::calculateGetImageSize(message), c.load);
    // The bubble leaves 1 above and 1 below the picture, and the row adds 20.
    EXPECT_DOUBLE_EQ(ChatPictureCell::cellHeightForMsg(message), c.box.height + 22);
  }
  EXPECT_DOUBLE_EQ(ChatPictureCell::cellHeightForMsg(picture(4000, 3000)), 123.25);
  // Once the thumbnail is on the device its own sides count.
  auto here = picture(4000, 3000, writePicture("t.png", 8, 8));
  here->pictureCoupleFile->thumbPicture->width = 60;
  here->pictureCoupleFile->thumbPicture->height = 30;
  // Three sizes compete here. The original's 4000 × 3000 would give 135 × 101.25 and the written
  // file is 8 × 8; the thumbnail's stored 60 × 30 wins, with its height raised to 40.
  EXPECT_EQ(ChatPictureCell::calculateImageSize(here->pictureCoupleFile), (plat::Size{60, 40}));
}

TEST_F(ChatPictureCellTest, PicturePlacesAndBubblesBySide) {
  // The bubble images have to be in the skin before a cell is shown, as their names are read back
  // from its background below.
  for (const auto* name : {"chat_dialog_bg_me_pic_normal.png", "chat_dialog_bg_other_pic_normal.png"})
    addSkinImage(name, 64);
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own" : "incoming");
    const auto shown = cell();
    shown->showMessage(picture(300, 10, "", own ? kMe : kPeer));
    const auto& view = shown->webImageView();
    EXPECT_EQ(view->frame(), (plat::Rect{{own ? 1.0 : 5.0, 1}, {135, 40}}));
    EXPECT_EQ(shown->tabButton()->frame(), (plat::Rect{{0, 0}, {135, 40}}));
    // 141 is the picture's 135 plus 6: 1 and 5 at the sides, the 5 on the left for an incoming
    // picture and on the right for an own one.
    EXPECT_EQ(shown->chatContentView()->longPressView()->bounds().size, (plat::Size{141, 42}));
    EXPECT_EQ(shown->chatContentView()->contentBackgroundView()->image().name(),
              own ? "chat_dialog_bg_me_pic_normal.png" : "chat_dialog_bg_other_pic_normal.png");
    EXPECT_EQ(shown->chatContentView()->contentBackgroundView()->image().capInsets(),
              (plat::Image::EdgeInsets{19, 20, 20, 24}));
  }
  // A 40-wide box is widened to the smallest bubble, so the picture does not reach its far edge.
  const auto narrow = cell();
  narrow->showMessage(picture(20, 100));
  EXPECT_EQ(narrow->webImageView()->frame().size.width, 40);
  // 40 plus the 6 at the sides would be 46, which is below the minimum of 50.
  EXPECT_EQ(narrow->chatContentView()->longPressView()->bounds().size.width, 50);
}

TEST_F(ChatPictureCellTest, GifBadgeNeedsMoreThan51200BytesAndSmileysHaveNeitherBadgeNorBubble) {
  struct Case {
    std::string mime;
    std::uint32_t bytes;
    std::string url;
    bool badge;
  };
  // 51200 is 50 × 1024, and the size has to exceed it: one byte more brings the badge. The last
  // two rows lie well above the limit, so it is the type or the smiley address that keeps the
  // badge away.
  const std::vector<Case> cases = {{"gif", 51201, "http://h/p.gif", true},
                                   {"gif", 51200, "http://h/p.gif", false},
                                   {"png", 90000, "http://h/p.png", false},
                                   {"gif", 90000, "smiley://[1_2]", false}};
  addSkinImage("chat_dialog_bg_other_pic_normal.png", 64);
  // With the pressed image in the skin too, an empty highlighted background for the smiley is the
  // cell's decision and not a missing image.
  addSkinImage("chat_dialog_bg_other_pic_pressed.png", 64);
  // The cases share one file, so their differences come from the type, size and address stated in
  // the message, not from the bytes on disk.
  const std::string file = writePicture("g.png", 30, 30);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mime + " " + std::to_string(c.bytes) + " " + c.url);
    // The cases also share a path, so an image left in the cache by one could answer the next.
    plat::ImageMemoryCache::shared().clear();
    auto message = picture(30, 30, file);
    auto& couple = *message->pictureCoupleFile;
    couple.originPicture->mimeType = couple.thumbPicture->mimeType = c.mime;
    couple.thumbPicture->size = c.bytes;
    couple.thumbPicture->url = c.url;
    const auto shown = cell();
    shown->showMessage(message);
    // The wait does not insist on an image for the smiley, whose condition holds from the start;
    // settleAll() then lets any remaining work finish.
    ASSERT_TRUE(
        settled([&] { return !shown->webImageView()->image().isEmpty() || c.url.starts_with("smiley"); }));
    settleAll();
    EXPECT_EQ(!shown->gifTagView()->isHidden(), c.badge);
    const bool smiley = c.url.starts_with("smiley");
    EXPECT_EQ(shown->chatContentView()->contentBackgroundView()->image().isEmpty() &&
                  shown->chatContentView()->contentBackgroundView()->highlightedImage().isEmpty(),
              smiley);
    if (!smiley) {
      EXPECT_EQ(shown->chatContentView()->contentBackgroundView()->image().name(),
                "chat_dialog_bg_other_pic_normal.png");
    }
  }
}

TEST_F(ChatPictureCellTest, AReusedCellShowsOnlyThePictureOfItsCurrentMessage) {
  // Both pictures have the same sides and differ only in brightness, 30 against 220, so a single
  // pixel tells which one is shown.
  const auto first = picture(40, 40, writePicture("dark.png", 40, 40, 30));
  const auto second = picture(40, 40, writePicture("light.png", 40, 40, 220));
  const auto shown = cell();
  shown->showMessage(first);
  // Reused before the first picture came back.
  shown->showMessage(second);
  ASSERT_TRUE(settled([&] { return !shown->webImageView()->image().isEmpty(); }));
  // The first image to appear need not be the last answer. The pixel is read only after both loads
  // had their chance to write to the view.
  settleAll();
  EXPECT_EQ(shown->webImageView()->image().pixelAt(20, 20)[0], 220);
  EXPECT_EQ(shown->message(), second);

  // Reused for a picture that asks for nothing: the late answer for the earlier one is dropped.
  plat::ImageMemoryCache::shared().clear();
  auto blank = picture(40, 40);
  blank->pictureCoupleFile->thumbPicture.reset();
  // With the cache emptied, the first picture has to be loaded again, and that load is still
  // pending when the cell is given the message without a thumbnail.
  shown->showMessage(first);
  shown->showMessage(blank);
  settleAll();
  EXPECT_TRUE(shown->webImageView()->image().isEmpty());
}

TEST_F(ChatPictureCellTest, SpinnerFollowsTheThumbnailAndADoneTransferReloadsThePicture) {
  auto message = picture(300, 10);
  auto& thumb = *message->pictureCoupleFile->thumbPicture;
  const auto shown = cell();
  // One message is shown again with each status, so the spinner must also stop when the status
  // moves on from running.
  for (const std::int64_t status :
       {IMSFileTransferStateNone, IMSFileTransferStateRunning, IMSFileTransferStateFailed}) {
    SCOPED_TRACE(status);
    thumb.setTransmitStatus(status);
    shown->showMessage(message);
    EXPECT_EQ(!shown->transmitStatusView()->isHidden() && shown->transmitStatusView()->isAnimating(),
              status == IMSFileTransferStateRunning);
  }
  // The thumbnail arrives: the picture is loaded at 1200 × 40 and shown unscaled at the top left.
  thumb.localPath = writePicture("wide.png", 300, 10);
  thumb.setTransmitStatus(IMSFileTransferStateDone);
  // Path and status are set before this call, and no showMessage follows: the notice of the
  // finished transfer alone has to start the load.
  shown->showFileTransmiting(message, message->pictureCoupleFile->thumbPicture);
  EXPECT_TRUE(shown->transmitStatusView()->isHidden());
  ASSERT_TRUE(settled([&] { return !shown->webImageView()->image().isEmpty(); }));
  // The 300 × 10 file is loaded four times as large. The view is only 135 wide, so unscaled at the
  // top left it shows the first 135 of 1200.
  EXPECT_EQ(shown->webImageView()->image().width(), 1200);
  EXPECT_EQ(shown->webImageView()->contentMode(), plat::ContentMode::TopLeft);

  // A small GIF is kept as decoded: not at the load size, so it fills the view.
  auto gif = picture(300, 10, writePicture("small.png", 30, 10));
  gif->pictureCoupleFile->thumbPicture->mimeType = gif->pictureCoupleFile->originPicture->mimeType = "gif";
  gif->pictureCoupleFile->thumbPicture->size = 1000;
  shown->showFileTransmiting(gif, gif->pictureCoupleFile->thumbPicture);
  // The view still holds the 1200-wide picture, so waiting for a width of 30 cannot end on the old
  // image.
  ASSERT_TRUE(settled([&] { return shown->webImageView()->image().width() == 30; }));
  EXPECT_EQ(shown->webImageView()->contentMode(), plat::ContentMode::ScaleAspectFill);
}

TEST_F(ChatPictureCellTest, TappingThePictureStartsItsDownloadAndOpensTheBrowser) {
  const auto shown = place(cell());
  shown->showMessage(picture(100, 100));
  // Placed again because the message decides the size of the picture and with it the button that
  // is to be tapped.
  place(shown);
  ASSERT_TRUE(ui->tap(shown->tabButton())) << ui->lastFailure();
  // Must hold before the entries are read by index below.
  ASSERT_EQ(pictures->clicked.size(), 1u);
  EXPECT_EQ(pictures->clicked[0], shown->message());
  EXPECT_EQ(pictures->views[0], shown->webImageView());
  // The picture's own button takes the tap: the bubble's tap is not reported.
  EXPECT_TRUE(delegate->journal.empty());
}

}  // namespace
