// The pop-ups above the chat input: the quick-reply list and the offer of a photo taken in the
// last 30 seconds, and the preview page of that photo.
#include <algorithm>
#include <filesystem>

#include "foundation/categories/ZXUImageHelper.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/chat/MessageStrategy.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/chat/QuickReplyViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/image/ImageObject.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"

namespace {

// Shows one pop-up at a time over the input panel, held in popTipView_; opening either kind first
// dismisses the one before it. checkRecentAsset looks for a fresh photo and offers it, and a
// one-second timer withdraws the offer if it is not tapped. Tapping it leads through actionButton
// to a preview with send and cancel buttons, which report to actionButton as well. The quick-reply
// list is a table fed either from customQuickReplyList or from quickReply_, so
// updateQuickReplyMessage has to fill the latter before that list is shown. Messages leave through
// messageStrategy_.
constexpr const char* kQuickReplyEvent = "IM_talk_inputQuicklyReply";
constexpr const char* kFrameImage = "chat_chatinterface_quickreply_frame";
constexpr long kPhotoTag = 1;
constexpr long kSendTag = 2;
constexpr long kCancelTag = 3;

std::string localized(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// The insets keep the border of the picture unstretched, so one image can frame both the tall list
// and the small photo offer.
plat::Image frameImage() {
  return IMBundleManager::imageNamed(kFrameImage).resizableImage({5, 3, 10, 25});
}

// The photo's age in seconds and the stamp that identifies its creation (the file's write time,
// on the file system's own clock, which the platform clock does not drive).
struct PhotoTime {
  double age = 0;
  double stamp = 0;
};

// Gives nothing when the file's time cannot be read, and the photo is then passed over. Age and
// stamp come from the same clock, so the age is a true difference; it turns negative if the write
// time lies in the future.
std::optional<PhotoTime> photoTime(const plat::Asset& asset) {
  std::error_code failed;
  const auto written = std::filesystem::last_write_time(asset.filePath(), failed);
  if (failed) return std::nullopt;
  const auto now = std::filesystem::file_time_type::clock::now();
  return PhotoTime{std::chrono::duration<double>(now - written).count(),
                   static_cast<double>(written.time_since_epoch().count())};
}

}  // namespace

std::string ChatInputDecorator::quickReplyPath() const {
  return QuickReplyViewController::quickReplyPath();
}

// The entry that opens the settings is appended as the last row. didSelectRow recognises it by
// that position, so nothing may be added behind it.
void ChatInputDecorator::updateQuickReplyMessage() {
  quickReply_ = QuickReplyViewController::loadQuickReplies(quickReplyPath());
  quickReply_.push_back(localized("chat_quick_reply_set"));
}

// Searches the saved photos and offers the newest if it is recent and was not offered before. The
// old image is dropped first, so a search without a result leaves nothing to send.
void ChatInputDecorator::checkRecentAsset() {
  quickSendImage_.reset();
  auto library = std::make_shared<plat::AssetsLibrary>();
  std::weak_ptr<ChatInputDecorator> weak = self();
  // Shared by the successive calls of the group callback: calls with a group put the image and its
  // stamp here, and the closing call with a null group reads them.
  auto found = std::make_shared<std::pair<std::optional<plat::Image>, std::optional<double>>>();
  library->enumerateGroupsWithTypes(
      plat::AssetsLibrary::kGroupSavedPhotos,
      [weak, found](const std::shared_ptr<plat::AssetsGroup>& group) {
        const auto decorator = weak.lock();
        if (!decorator) return;
        if (group) {
          group->setAssetsFilter(plat::AssetsFilter::allPhotos());
          // The newest photo only.
          std::shared_ptr<plat::Asset> newest;
          std::optional<PhotoTime> newestTime;
          // The lambda fills newest and newestTime by reference and they are read right after the
          // call, so this relies on the enumeration finishing before enumerateAssets returns.
          group->enumerateAssets([&](const std::shared_ptr<plat::Asset>& asset, long, bool*) {
            if (!asset) return;
            const auto time = photoTime(*asset);
            // The comma keeps both assignments under the one condition, so the photo and its time
            // stay together. On equal stamps the later asset wins.
            if (time && (!newestTime || time->stamp >= newestTime->stamp)) newest = asset, newestTime = time;
          });
          // A write time in the future gives a negative age and is refused, as is a photo older
          // than kRecentPhotoAge.
          if (newest && newestTime && newestTime->age > 0 && newestTime->age <= kRecentPhotoAge) {
            const auto image = chatImageOfAsset(*newest);
            if (image) *found = {zxu_scaleImageForScenes(image, 2), newestTime->stamp};
          }
          return;
        }
        // The end of the groups. The more tap opens the more panel: only a photo just taken, not
        // offered before, is offered beside it; the quick-reply list does not cover the panel.
        if (found->second && decorator->recentImageDate_ == found->second) return;
        decorator->quickSendImage_ = found->first;
        decorator->recentImageDate_ = found->second;
        if (decorator->quickSendImage_) decorator->chatInputQuickPhotoPopView(*decorator->quickSendImage_);
      },
      [](const plat::Error&) {});
}

// Shared last step of both pop-ups. Callers dismiss the previous pop-up first, since popTipView_
// is simply overwritten here.
void ChatInputDecorator::presentPopTip(const plat::ViewPtr& content) {
  popTipView_ = plat::PopTipView::create(content);
  popTipView_->setBackgroundColor(plat::Color::clearColor());
  popTipView_->preferredPointDirection = plat::PopTipView::Direction::Down;
  // The delegate reports when the user closes the pop-up, so that popTipView_ and the timer can be
  // cleaned up then too.
  popTipView_->setDelegate(std::weak_ptr<plat::PopTipViewDelegate>(self()));
  popTipView_->presentPointingAtView(inputPanel_, pageView(), true);
}

void ChatInputDecorator::chatInputQuickReplayPopView() {
  dismissQuickReplayPopView();
  const auto view = pageView();
  if (!view) return;
  const auto screen = plat::Screen::main().bounds().size;
  // Must count the rows the same way numberOfRows does, or the frame would not fit the list.
  const long rows = isCustomQuickReply ? static_cast<long>(customQuickReplyList.size())
                                       : static_cast<long>(quickReply_.size());
  const double inputHeight = inputPanel_ ? inputPanel_->frame().size.height : kToolPanelHeight;
  // The 9 points are what the views below take off again: the frame is 1 lower than the container
  // and the table 8 lower than the frame. Were a row 40 high, four rows would give 169, a frame of
  // 168 and a table of exactly 160. A longer list is cut to the room between top bar and input,
  // and the table scrolls.
  const double height = std::min(screen.height - kUIScreen_TopBarHeight - inputHeight - 25,
                                 static_cast<double>(rows) * kQuickReplyRowHeight + 9);
  auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, {screen.width, height}});
  container->setBackgroundColor(plat::Color::clearColor());
  // The frame fills the right half less a margin of 5: on a screen 320 wide it starts at 160 and
  // is 155 wide. The container spans the full width and is transparent.
  auto frame = std::make_shared<plat::ImageView>(
      plat::Rect{{screen.width / 2, 0}, {screen.width / 2 - 5, height - 1}});
  frame->setImage(frameImage());
  frame->setUserInteractionEnabled(true);
  container->addSubview(frame);
  quickReplyTable_ = std::make_shared<plat::TableView>(
      plat::Rect{{0, 0}, {frame->frame().size.width, std::max(0.0, frame->frame().size.height - 8)}});
  quickReplyTable_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  quickReplyTable_->setBackgroundColor(plat::Color::clearColor());
  quickReplyTable_->setDataSource(std::weak_ptr<plat::TableViewDataSource>(self()));
  quickReplyTable_->setDelegate(std::weak_ptr<plat::TableViewDelegate>(self()));
  frame->addSubview(quickReplyTable_);
  presentPopTip(container);
}

// Offers the photo in a small frame at the right edge and starts the countdown. The image is kept
// in quickSendImage_, because the tap and the later send read it from there.
void ChatInputDecorator::chatInputQuickPhotoPopView(const plat::Image& image) {
  dismissQuickReplayPopView();
  quickSendImage_ = image;
  const auto screen = plat::Screen::main().bounds().size;
  auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, {screen.width, 135}});
  container->setBackgroundColor(plat::Color::clearColor());
  auto frame = std::make_shared<plat::ImageView>(plat::Rect{{screen.width - 85 - 5, 0}, {85, 133}});
  frame->setImage(frameImage());
  frame->setBackgroundColor(plat::Color::clearColor());
  frame->setUserInteractionEnabled(true);
  container->addSubview(frame);
  // The label runs from -2 to 53 and the button from 45 to 125 of the frame's 133, so they overlap
  // by 8 points; the button is added later and lies on top.
  auto label = std::make_shared<plat::Label>(plat::Rect{{5, -2}, {78, 133 - 80 + 2}});
  label->setText(localized("chat_quick_reply_photo"));
  label->setFont(plat::Font::systemFont(15));
  label->setTextColor(qyv_colorWithHexString("#333333").value_or(plat::Color::blackColor()));
  label->setNumberOfLines(2);
  frame->addSubview(label);
  auto button = std::make_shared<plat::Button>(plat::Rect{{3, 133 - 8 - 80}, {79, 80}});
  button->setTag(kPhotoTag);
  // The button draws its picture at the picture's own size: a camera's photo is fitted to the
  // button first, so the offer stays in its frame; what is sent is still the photo itself.
  const plat::Image shown = zxu_imageScaleWithSameProportion(image, button->bounds().size);
  button->setImage(shown);
  // The pressed state gets the same picture, so it does not change under the finger.
  button->setImage(shown, plat::kStateHighlighted);
  std::weak_ptr<ChatInputDecorator> weak = self();
  button->addTarget(
      [weak](plat::Control& sender) {
        if (const auto decorator = weak.lock()) decorator->actionButton(sender);
      },
      plat::kTouchUpInside);
  frame->addSubview(button);
  presentPopTip(container);
  timeIntervalForQuickPhotoBtnTimer_ = 0;
  // The dismissal at the top has already stopped an earlier timer, so two countdowns do not run
  // side by side. The weak reference keeps the repeating timer from holding the decorator.
  quickPhotoBtnTimer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weak](plat::Timer&) {
    if (const auto decorator = weak.lock()) decorator->calculateSeccondCount();
  });
}

// Runs once a second and counts before comparing: with a limit of 10 the offer would close on the
// tenth tick.
void ChatInputDecorator::calculateSeccondCount() {
  if (++timeIntervalForQuickPhotoBtnTimer_ >= kPhotoOfferSeconds) dismissQuickReplayPopView();
}

// May be called with nothing open, as both parts check first. It ends the countdown along with the
// pop-up but leaves quickSendImage_ in place, which the photo button depends on.
void ChatInputDecorator::dismissQuickReplayPopView() {
  if (popTipView_) popTipView_->dismissAnimated(true);
  popTipView_.reset();
  if (quickPhotoBtnTimer_ && quickPhotoBtnTimer_->isValid()) {
    quickPhotoBtnTimer_->invalidate();
    timeIntervalForQuickPhotoBtnTimer_ = 0;
  }
}

// Goes through the common dismissal, so that the countdown stops and popTipView_ no longer reports
// an open pop-up.
void ChatInputDecorator::popTipViewWasDismissedByUser(plat::PopTipView& /*view*/) {
  dismissQuickReplayPopView();
}

// Serves the photo button of the offer and the two buttons of the preview, told apart by their
// tags. An unknown tag does nothing.
void ChatInputDecorator::actionButton(plat::Control& sender) {
  const auto page = controller();
  switch (sender.tag()) {
    case kPhotoTag: {
      // Closing the offer first stops its timer; the photo itself outlives the dismissal and is
      // tested next. Without a photo or a navigation controller the offer closes and no preview
      // opens.
      dismissQuickReplayPopView();
      if (!quickSendImage_ || !page || !page->navigationController()) return;
      multiPhotoController_ =
          QYVMultiPhotoController::initWithImage({plat::ImageObject::value(*quickSendImage_)}, {});
      multiPhotoController_->setActionDelegate(std::weak_ptr<QYVMultiPhotoControllerActionDelegate>(self()));
      multiPhotoController_->setPhotoIndex(0);
      multiPhotoController_->setShowViewAllPictureButtonFlag(true);
      const auto screen = plat::Screen::main().bounds().size;
      auto bar = std::make_shared<plat::View>(plat::Rect{{0, screen.height - 40}, {screen.width, 40}});
      bar->setBackgroundColor(plat::Color::blackColor());
      bar->setAlpha(0.8);
      std::weak_ptr<ChatInputDecorator> weak = self();
      // Handlers hold the decorator weakly because the decorator owns the preview, which in turn
      // holds this bar; a strong reference would close a cycle.
      const auto addButton = [&](long tag, plat::Rect frame, const std::string& title) {
        auto button = std::make_shared<plat::Button>(frame);
        button->setTag(tag);
        button->setBackgroundColor(plat::Color::clearColor());
        button->setTitle(title);
        button->setTitleColor(qyv_colorWithHexString("0093fa").value_or(plat::Color::blackColor()));
        button->addTarget(
            [weak](plat::Control& s) {
              if (const auto decorator = weak.lock()) decorator->actionButton(s);
            },
            plat::kTouchUpInside);
        bar->addSubview(button);
      };
      // On a screen 320 wide the send button spans 250 to 310 and the cancel button 10 to 70, each
      // 10 from its edge.
      addButton(kSendTag, {{screen.width - 70, 0}, {60, 40}}, "发送");
      addButton(kCancelTag, {{10, 0}, {60, 40}}, "取消");
      multiPhotoController_->addCusomView(bar);
      page->navigationController()->pushViewController(multiPhotoController_, true);
      page->navigationController()->setNavigationBarHidden(true, false);
      return;
    }
    // Sends the kept photo and then leaves the preview. The preview is popped even when there is
    // no messageStrategy_ to send with.
    case kSendTag:
      if (!quickSendImage_) return;
      if (messageStrategy_) messageStrategy_->sendSinglePictureMessage(*quickSendImage_);
      if (multiPhotoController_ && multiPhotoController_->navigationController())
        multiPhotoController_->navigationController()->popViewController(true);
      return;
    case kCancelTag:
      if (multiPhotoController_ && multiPhotoController_->navigationController())
        multiPhotoController_->navigationController()->popViewController(true);
      return;
    default:
      return;
  }
}

void ChatInputDecorator::closeQYVMultiPhotoController(QYVMultiPhotoController& preview) {
  if (preview.navigationController()) preview.navigationController()->popViewController(true);
}

void ChatInputDecorator::singleClickForQYVMultiPhotoController(long /*index*/) {
  if (multiPhotoController_) multiPhotoController_->close();
}

void ChatInputDecorator::longPressForQYVMultiPhotoController(long /*index*/) {
  if (multiPhotoController_) multiPhotoController_->defaultLongPressHandle();
}

// --- the list ---

long ChatInputDecorator::numberOfSections(plat::TableView&) {
  return 1;
}

// With quickReply_ the settings entry counts as a row; the custom list has no such entry.
long ChatInputDecorator::numberOfRows(plat::TableView&, long) {
  return isCustomQuickReply ? static_cast<long>(customQuickReplyList.size())
                            : static_cast<long>(quickReply_.size());
}

// The same constant enters the height of the pop-up, so a different row height here would make the
// list overflow or leave a gap.
std::optional<double> ChatInputDecorator::heightForRow(plat::TableView&, plat::IndexPath) {
  return kQuickReplyRowHeight;
}

plat::TableViewCellPtr ChatInputDecorator::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell("QuickIdentifier");
  // Styling and the separator are set up once per cell; a reused cell comes with both. The tag
  // lets the separator be found again below.
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "QuickIdentifier");
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->textLabel()->setBackgroundColor(plat::Color::clearColor());
    cell->textLabel()->setTextAlignment(plat::TextAlignment::Left);
    cell->textLabel()->setFont(IMBundleManager::fontWithKey("character_5"));
    cell->textLabel()->setTextColor(IMBundleManager::colorWithKey("color_1"));
    auto line = std::make_shared<plat::View>(
        plat::Rect{{0, kQuickReplyRowHeight - 0.5}, {table.frame().size.width, 0.5}});
    line->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
    line->setTag(kQuickReplyLineTag);
    cell->contentView()->addSubview(line);
  }
  const long rows = numberOfRows(table, 0);
  const auto row = static_cast<std::size_t>(indexPath.row);
  std::string text;
  if (isCustomQuickReply)
    text = customQuickReplyList[row]["title"].stringValue();
  else if (row < quickReply_.size())
    text = quickReply_[row];
  cell->textLabel()->setText(text);
  // The last row has no separator. This is set on every pass, in both directions, because a reused
  // cell may have stood at the end of the list before.
  if (const auto line = cell->contentView()->viewWithTag(kQuickReplyLineTag))
    line->setHidden(indexPath.row == rows - 1);
  return cell;
}

// A custom entry shows its "title" but sends its "extend"; a plain reply sends the text it shows.
// Whatever was tapped, and even if nothing could be sent, the list closes at the end.
void ChatInputDecorator::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (isCustomQuickReply) {
    const auto& entry = customQuickReplyList[row];
    const auto& extend = entry["extend"];
    // An entry without a type counts as text. Types other than 0 and 1 send nothing.
    const long long type = entry.contains("type") ? entry["type"].integerValue() : 0;
    if (type == 1) {
      IMTrackEventManager::trackingEventName(kQuickReplyEvent, "鲜花快捷回复_语音");
      // A voice reply needs its md5, size and duration with the right kinds of value; if one is
      // missing, the tap is still tracked but nothing is sent.
      if (extend.isDictionary() && extend["md5"].isString() && extend["size"].isNumber() &&
          extend["duration"].isNumber() && messageStrategy_)
        messageStrategy_->sendAudioMessageWithMd5(
            extend["md5"].stringValue(),
            static_cast<std::uint32_t>(extend["duration"].unsignedLongLongValue()),
            static_cast<std::uint32_t>(extend["size"].unsignedLongLongValue()));
    } else if (type == 0) {
      IMTrackEventManager::trackingEventName(kQuickReplyEvent, "鲜花快捷回复_文本");
      const std::string text = extend.stringValue();
      if (!text.empty() && messageStrategy_) messageStrategy_->sendTextMessage(text);
    }
  } else if (row + 1 < quickReply_.size()) {
    IMTrackEventManager::trackingEventName(kQuickReplyEvent, "快捷回复");
    if (!quickReply_[row].empty() && messageStrategy_) messageStrategy_->sendTextMessage(quickReply_[row]);
  } else if (row + 1 == quickReply_.size()) {
    IMTrackEventManager::trackingEventName(kQuickReplyEvent, "快捷回复设置");
    if (const auto page = controller(); page && page->navigationController())
      page->navigationController()->pushViewController(std::make_shared<QuickReplyViewController>(), true);
  }
  (void)table;
  dismissQuickReplayPopView();
}
