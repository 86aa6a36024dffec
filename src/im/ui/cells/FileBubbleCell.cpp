/*
 * Builds the file bubble once per cell and refills it for each message. willShowMessage sets
 * frames, colours, texts and the icon; didShowMessage then places the bubble for its side.
 * showCommonState turns a download state into text, bar and cancel button, with beginState
 * clearing the last two first. Taps on buttons from makeBubbleTarget reach bubbleTargetTapped,
 * which the derived cell implements. thumbnailLoad_ holds the latest picture download, dropped
 * whenever the icon is refreshed.
 */
#include "im/ui/cells/FileBubbleCell.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/QYVHexColors.h"

namespace {

constexpr double kBubbleHeight = 80;
constexpr double kLongPressHeight = 90;
constexpr double kStateTop = 45;
constexpr double kStateHeight = 18;

plat::Color skinColor(const std::string& key, const std::string& fallback) {
  return IMBundleManager::skinColor(key).value_or(IMBundleManager::colorWithKey(fallback));
}

// Only the last extension counts, without its dot: "Report.PDF" gives "pdf", "a.tar.gz" gives
// "gz". A name without a dot gives an empty string, and so does ".profile", because
// std::filesystem treats a lone leading dot as part of the stem.
std::string lowerExtension(const std::string& name) {
  std::string ext = std::filesystem::path(name).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the unsigned char parameter.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

FileBubbleCell::FileBubbleCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)),
      fileContentView_(std::make_shared<plat::View>()),
      fileNameLabel_(std::make_shared<plat::Label>()),
      fileSizeLabel_(std::make_shared<plat::Label>()),
      stateLabel_(std::make_shared<plat::Label>()),
      typeImageView_(std::make_shared<plat::ImageView>()),
      progressView_(std::make_shared<plat::ProgressView>()) {
  fileContentView_->layer().setCornerRadius(10);
  fileContentView_->setClipsToBounds(true);
  chatContentView()->longPressView()->addSubview(fileContentView_);

  typeImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  typeImageView_->setClipsToBounds(true);
  fileNameLabel_->setNumberOfLines(2);
  fileNameLabel_->setLineBreakMode(plat::LineBreakMode::TruncateMiddle);
  fileSizeLabel_->setFont(IMBundleManager::fontWithKey("character_6"));
  stateLabel_->setFont(IMBundleManager::fontWithKey("character_6"));
  // Right alignment matters because this label's frame starts at x 65 and overlaps the size
  // text's, x 70 to 130.
  stateLabel_->setTextAlignment(plat::TextAlignment::Right);
  stateLabel_->setText(IMBundleManager::localizedText("IMMessageViewController_ChatFile_Download"));
  progressView_->setTrackTintColor(qyv_colorWithHexString("dddddd"));
  progressView_->setHidden(true);
  for (const plat::ViewPtr& view : std::initializer_list<plat::ViewPtr>{
           typeImageView_, fileNameLabel_, fileSizeLabel_, stateLabel_, progressView_})
    fileContentView_->addSubview(view);
  // Needed already here: a derived constructor calls makeBubbleTarget, which copies the bubble's
  // bounds as the button's frame.
  layoutBubble();
}

FileBubbleCell::~FileBubbleCell() {
  if (thumbnailLoad_) thumbnailLoad_->cancel();
}

double FileBubbleCell::cellHeightForMsg(const IMSMessage::Ptr& /*message*/) {
  return 110;
}

double FileBubbleCell::bubbleWidth() const {
  return getmaxMessageCellWidth() - 20;
}

// With a widest bubble of 260, width is 240 and stateRight 230: the state text spans x 65 to 230,
// the bar x 10 to 210 at y 69. The cancel button starts at (196, 49), so its centre is at y 71,
// the middle of the bar. The name label's frame depends on its text, so showName sets it.
void FileBubbleCell::layoutBubble() {
  const double width = bubbleWidth();
  fileContentView_->setSize({width, kBubbleHeight});
  typeImageView_->setFrame({{10, 10}, {50, 50}});
  fileSizeLabel_->setFrame({{70, kStateTop}, {60, kStateHeight}});
  const double stateRight = width - 10;
  stateLabel_->setFrame({{65, kStateTop}, {stateRight - 65, kStateHeight}});
  const double barLeft = typeImageView_->frame().origin.x;
  const double barRight = stateRight - 20;
  const double barTop = kStateTop + kStateHeight + 6;
  progressView_->setFrame({{barLeft, barTop}, {barRight - barLeft, 4}});
  if (cancelDownloadBtn_) cancelDownloadBtn_->setFrame({{barRight - 14, barTop - 20}, {44, 44}});
}

const std::shared_ptr<plat::Button>& FileBubbleCell::cancelDownloadBtn() {
  if (!cancelDownloadBtn_) {
    cancelDownloadBtn_ = makeBubbleTarget();
    cancelDownloadBtn_->setImage(IMBundleManager::imageNamed("chat_file_schedule_close_normal"));
    cancelDownloadBtn_->setImage(IMBundleManager::imageNamed("chat_file_schedule_close_pressed"),
                                 plat::kStateHighlighted);
    cancelDownloadBtn_->setHidden(true);
    // Above both bubble targets, so it alone acts while they are hidden or not.
    fileContentView_->addSubview(cancelDownloadBtn_);
    // makeBubbleTarget made the button as large as the bubble; this shrinks it to 44 × 44, without
    // which it would cover everything.
    layoutBubble();
  }
  return cancelDownloadBtn_;
}

std::shared_ptr<plat::Button> FileBubbleCell::makeBubbleTarget() {
  auto button = std::make_shared<plat::Button>(fileContentView_->bounds());
  // The action keeps a raw this, and the shared button can outlive the cell if someone else holds
  // it, so the token is checked before this is used.
  std::weak_ptr<bool> alive = alive_;
  button->addTarget(
      [this, alive](plat::Control& sender) {
        if (alive.expired()) return;
        bubbleTargetTapped(static_cast<plat::Button&>(sender));
      },
      plat::kTouchUpInside);
  return button;
}

std::shared_ptr<IMSFileMessage> FileBubbleCell::fileMessage() const {
  return std::dynamic_pointer_cast<IMSFileMessage>(message());
}

std::shared_ptr<IMSFile> FileBubbleCell::attachment() const {
  const auto file = fileMessage();
  return file ? file->file : nullptr;
}

// An empty optional means the message is no file message; an empty string means it is one whose
// attachment is missing or has no id.
std::optional<std::string> FileBubbleCell::dentryId() const {
  const auto file = fileMessage();
  if (!file) return std::nullopt;
  return file->file ? file->file->dentryId : std::string();
}

// The label is measured with its current font, so willShowMessage sets the font first. With a
// widest bubble of 260 the name gets at most 155 × 40 to fit in; a needed height above 40 is cut
// to 40.
void FileBubbleCell::showName(const IMSFile& file) {
  fileNameLabel_->setText(file.name);
  const plat::Size needed = fileNameLabel_->sizeThatFits({getmaxMessageCellWidth() - 105, 40});
  fileNameLabel_->setFrame({{70, 7}, {needed.width, std::min(needed.height, 40.0)}});
}

// The attachment is read through message(), not the parameter, so message() must already hold the
// new message.
void FileBubbleCell::willShowMessage(const IMSMessage::Ptr& /*message*/) {
  layoutBubble();
  fileNameLabel_->setFont(plat::Font::systemFont(14 + IMBundleManager::getSettingFontIndex()));
  const bool own = isOwnLayout();
  fileNameLabel_->setTextColor(own ? skinColor("chat_file_name_color", "color_7")
                                   : skinColor("chat_file_othername_color", "color_1"));
  fileSizeLabel_->setTextColor(own ? skinColor("chat_file_size_color", "color_6")
                                   : skinColor("chat_file_othersize_color", "color_4"));
  stateLabel_->setTextColor(own ? skinColor("chat_file_info_color", "color_6")
                                : skinColor("chat_file_otherinfo_color", "color_4"));
  progressView_->setProgressTintColor(qyv_colorWithHexString(own ? "7fedfd" : "38afff"));
  const auto file = attachment();
  if (file) {
    showName(*file);
    fileSizeLabel_->setText(fileSizeString(static_cast<double>(static_cast<std::uint32_t>(file->size))));
  } else {
    // A reused cell would otherwise keep the previous file's name and size.
    fileNameLabel_->setText("");
    fileSizeLabel_->setText("");
  }
  updatePictureFileTypeImage(message());
  chatContentView()->longPressView()->setSize({getmaxMessageCellWidth(), kLongPressHeight});
}

void FileBubbleCell::didShowMessage(const IMSMessage::Ptr& /*message*/) {
  fileContentView_->setFrame({{isOwnLayout() ? 8.0 : 13.0, 8}, {bubbleWidth(), kBubbleHeight}});
}

// Shows the type icon at once and replaces it if a picture arrives. The icon stays when there is
// no attachment, no entry id, no picture extension or no URL, and when the load fails.
void FileBubbleCell::updatePictureFileTypeImage(const IMSMessage::Ptr& message) {
  const auto shown = std::dynamic_pointer_cast<IMSFileMessage>(message);
  const auto file = shown ? shown->file : nullptr;
  const std::string ext = file ? lowerExtension(file->name) : "";
  const plat::Image icon = IMFileTypeIconHelper::getLargeFileTypeIconForExt(ext);
  // The completion below doesn't check which message is shown, so the earlier load is cancelled
  // before the new icon is set.
  if (thumbnailLoad_) thumbnailLoad_->cancel();
  thumbnailLoad_.reset();
  typeImageView_->setImage(icon);
  if (!file || file->dentryId.empty() || !IMFileTypeIconHelper::isPictureTypeForExt(ext)) return;
  const auto url = IMFileTypeIconHelper::getPictureTypeUrlWithSession("", file->dentryId, ext, file->size);
  if (!url) return;
  std::weak_ptr<plat::ImageView> weakIcon = typeImageView_;
  thumbnailLoad_ = plat::WebImageManager::sharedManager()->downloadImageWithURL(
      *url, plat::WebImageManager::kRetryFailed | plat::WebImageManager::kRefreshCached, nullptr,
      [weakIcon](const plat::Image& image, const plat::Error& error, plat::WebImageManager::CacheType,
                 const std::string&) {
        const auto view = weakIcon.lock();
        if (view && !error && image) view->setImage(image);
      });
}

bool FileBubbleCell::isPictureName(const std::string& name) {
  return IMFileTypeIconHelper::isPictureTypeForExt(lowerExtension(name));
}

void FileBubbleCell::beginState(const std::optional<CommonFileInfo>& info) {
  commonFile_ = info;
  progressView_->setHidden(true);
  // Tests the member, since the accessor would create the button just to hide it.
  if (cancelDownloadBtn_) cancelDownloadBtn_->setHidden(true);
}

void FileBubbleCell::showProgress(const CommonFileInfo& info) {
  progressView_->setHidden(false);
  progressView_->setProgress(info.downloadProgress, false);
}

// beginState has hidden the bar and the cancel button, so each case only shows what it needs: both
// while downloading, the bar alone when paused.
std::optional<CommonFileDownloadState> FileBubbleCell::showCommonState(
    const std::optional<CommonFileInfo>& info) {
  beginState(info);
  const auto text = [this](const char* key) { stateLabel_->setText(IMBundleManager::localizedText(key)); };
  if (!info) {
    text("IMMessageViewController_ChatFile_Download");
    return std::nullopt;
  }
  switch (info->downloadState) {
    case CommonFileDownloadStateNone:
      text("IMMessageViewController_ChatFile_Download");
      break;
    case CommonFileDownloadStateDownloading:
      text("IMMessageViewController_ChatFile_Pause");
      showProgress(*info);
      cancelDownloadBtn()->setHidden(false);
      break;
    case CommonFileDownloadStateSucceeded:
      text("BCTextFrame_lb_Text_ClickToView");
      break;
    case CommonFileDownloadStateFailed:
      text("IMMessageViewController_ChatFile_DownloadFailed");
      break;
    case CommonFileDownloadStatePaused:
      text("IMMessageViewController_ChatFile_Download");
      showProgress(*info);
      break;
    // The old text stays, but the bar and button are already hidden and the unknown value is still
    // returned.
    default:
      break;
  }
  return info->downloadState;
}

// A finished file that is no picture also answers true, only without an icon refresh. Nothing is
// remembered, so a repeated call answers true again and the group cell tells its delegate again.
bool FileBubbleCell::showOwnUploadFinished(const IMSMessage::Ptr& message) {
  const auto shown = std::dynamic_pointer_cast<IMSFileMessage>(message);
  const auto file = shown ? shown->file : nullptr;
  if (!file || !isOwnLayout() || file->transmitStatus() != IMSFileTransferStateDone) return false;
  if (isPictureName(file->name)) updatePictureFileTypeImage(message);
  return true;
}
