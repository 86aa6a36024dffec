/*
 * Shows a web page and takes over its attachment links, carrying each from download to preview or
 * playback. A matching link is fetched on a background queue into a fixed file name, then
 * handleDownloaded names it from the response header and sorts voice from other files. File moves,
 * text re-encoding and AMR conversion stay on background queues, and results hop to the main queue
 * before they touch views. The save folder is shared by these steps and emptied before each
 * download. Playback keeps a mask, a progress view, a timer and a player manager, and
 * stopPlayAudio is the one place that takes the first three down.
 */
#include "im/ui/chatsettings/RoamMsgWebViewController.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "im/sdk/conversation/IMSAttachmentName.h"
#include "im/ui/chatsettings/PersonChatSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVToastHud.h"

namespace fs = std::filesystem;

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

bool isWebAddress(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// Latin-1 codes equal the first 256 Unicode code points, so a byte from 0x80 up becomes exactly
// two UTF-8 bytes. For 0xE9, the top two bits give 0xC3 and the low six give 0xA9.
std::string latin1ToUTF8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // Plain char may be signed; without the cast, 0xE9 would be negative, pass the test below and
    // be copied as if it were ASCII.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}

// The text of GB 18030 bytes as UTF-16; nothing when the bytes are not GB 18030.
std::optional<std::u16string> decodeGB18030(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("GB18030", &status), &ucnv_close);
  if (U_FAILURE(status)) return std::nullopt;
  // By default ICU replaces malformed input with a substitute character and reports success. The
  // stop callback turns it into an error, so bytes that are not GB 18030 are rejected instead of
  // being rewritten with losses.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  // One byte never yields more than one UTF-16 unit, so this leaves ample room and a place for the
  // terminator. The casts to 32 bits hold because convertTextFile limits the input to 52428800
  // bytes, which makes at most 104857602 units.
  std::u16string out(bytes.size() * 2 + 2, u'\0');
  const std::int32_t length =
      ucnv_toUChars(converter.get(), out.data(), static_cast<std::int32_t>(out.size()), bytes.data(),
                    static_cast<std::int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(length));
  return out;
}

enum class VoiceContent { Amr, Wav, Other };

// Only the bytes really read are compared, so a missing, empty or short file falls through to
// Other. A wideband AMR file, which starts with "#!AMR-WB", is Other as well. Bytes 4 to 7 of a
// RIFF header hold a size and are skipped.
VoiceContent sniff(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[12] = {};
  in.read(head, sizeof head);
  const std::string_view bytes(head, static_cast<std::size_t>(in.gcount()));
  if (bytes.rfind("#!AMR\n", 0) == 0) return VoiceContent::Amr;
  if (bytes.size() == 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
    return VoiceContent::Wav;
  return VoiceContent::Other;
}

// An AMR file's WAV is largest for the smallest speech frames (13 bytes each, 320 bytes of
// 8 kHz 16-bit samples per 20 ms frame).
std::uintmax_t projectedWavBytes(std::uintmax_t amrBytes) {
  // For 1300 bytes this gives 100 frames, 32000 bytes of samples and 44 bytes of WAV header, 32044
  // in all. The division comes first and drops a partial frame.
  return amrBytes / 13 * 320 + 44;
}

}  // namespace

RoamMsgWebViewController::RoamMsgWebViewController(const std::string& url) : QYVWebViewController(url) {}

// The timer and the views must not outlive the page. stopPlayAudio works on members alone; a call
// to self() would fail here, since no shared owner is left.
RoamMsgWebViewController::~RoamMsgWebViewController() {
  stopPlayAudio();
}

void RoamMsgWebViewController::loadView() {
  QYVWebViewController::loadView();
  // White while the page loads, as the page itself is, not the window's black.
  view()->setBackgroundColor(plat::Color::whiteColor());
}

// The bar's lower edge is converted into this view's coordinates, so the result is right whether
// or not the view extends under the bar. With the edge at 64 in a view 667 high, the web view
// starts at 64 and is 603 high; if the view already starts below the bar, top is 0.
void RoamMsgWebViewController::viewDidLayoutSubviews() {
  QYVWebViewController::viewDidLayoutSubviews();
  const auto web = webView();
  const auto bounds = view()->bounds();
  double top = 0;
  const auto navigation = navigationController();
  if (navigation && !navigation->isNavigationBarHidden()) {
    const auto bar = navigation->navigationBar();
    const auto barFrame = bar->convertRectTo(bar->bounds(), view().get());
    top = std::max(0.0, barFrame.origin.y + barFrame.size.height);
  }
  web->setFrame(plat::Rect{0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
}

// Needs a page that is owned by a shared_ptr, so it cannot be used in the constructor or the
// destructor.
std::shared_ptr<RoamMsgWebViewController> RoamMsgWebViewController::self() {
  return std::static_pointer_cast<RoamMsgWebViewController>(plat::ViewController::shared_from_this());
}

// --- paths ---

std::string RoamMsgWebViewController::fileSaveDirectory() {
  std::string base = PersonChatSDK::shared()->tmpPath();
  if (base.empty()) base = plat::Sandbox::temporary();
  const std::string folder = base + "/" + kFolderName;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    // A failure is only logged and the path is returned all the same; callers meet the problem
    // when they write or rename a file there.
    fs::create_directories(folder, error);
    if (error) ZXU_LOG_ERROR("[ERROR] 文件目录创建失败:{}", error.message());
  }
  return folder;
}

// The key goes into the path unchecked. handleDownloaded passes a leading part of a name that
// fileNameFromContentDisposition has already accepted, and other callers must be as strict.
std::string RoamMsgWebViewController::amrFileNameByKey(const std::string& key) {
  return fileSaveDirectory() + "/" + key + ".amr";
}

std::string RoamMsgWebViewController::wavFileNameByKey(const std::string& key) {
  return fileSaveDirectory() + "/" + key + ".wav";
}

std::optional<std::string> RoamMsgWebViewController::fileNameFromContentDisposition(
    const std::string& header) {
  const auto semicolon = header.find(';');
  if (semicolon == std::string::npos) return std::nullopt;
  const auto nextSemicolon = header.find(';', semicolon + 1);
  // For 'attachment; filename="a.txt"' this part is ' filename="a.txt"', the raw value is
  // '"a.txt"' with its quotes, and the result is a.txt. The parameter's own name is not looked at.
  const std::string part = header.substr(
      semicolon + 1, nextSemicolon == std::string::npos ? std::string::npos : nextSemicolon - semicolon - 1);
  const auto equals = part.find('=');
  if (equals == std::string::npos) return std::nullopt;
  const auto nextEquals = part.find('=', equals + 1);
  const std::string raw =
      part.substr(equals + 1, nextEquals == std::string::npos ? std::string::npos : nextEquals - equals - 1);
  std::string name;
  // The header's bytes are the name's UTF-8 when a server sent it unencoded.
  if (plat::text::isValidUTF8(raw)) {
    name = raw;
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  } else {
    name = latin1ToUTF8(raw);
  }
  // Folders sent by the server are dropped before the check, so "../../x.txt" becomes "x.txt".
  const auto slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // A name such as ".." or "" would move the download out of the folder or onto it.
  const auto safe = IMSAttachmentName::safeComponent(name);
  // A name that safeComponent would have to alter is refused, not used in its altered form.
  if (!safe || *safe != name) return std::nullopt;
  return name;
}

bool RoamMsgWebViewController::convertTextFile(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // The size is tested before the read, so an oversized file is never loaded into memory.
  if (error || size > kMaxTextBytes) return false;
  const auto bytes = plat::AtomicFile::read(path);
  // Valid UTF-8, which includes plain ASCII, is left untouched. This test must come before
  // decoding, because many UTF-8 byte runs also read as GB 18030 and would turn into the wrong
  // characters.
  if (!bytes || plat::text::isValidUTF8(*bytes)) return false;
  const auto decoded = decodeGB18030(*bytes);
  if (!decoded) return false;
  // The byte order mark says little-endian, so the loop must write the low byte first. The GB
  // 18030 bytes D6 D0 decode to U+4E2D and the file becomes FF FE 2D 4E.
  std::string utf16 = "\xFF\xFE";
  for (const char16_t unit : *decoded) {
    utf16.push_back(static_cast<char>(unit & 0xFF));
    utf16.push_back(static_cast<char>(unit >> 8));
  }
  return plat::AtomicFile::write(path, utf16);
}

// --- links and downloads ---

bool RoamMsgWebViewController::shouldStartLoadWithRequest(plat::WebView& webView,
                                                          const plat::URLRequest& request,
                                                          plat::WebViewNavigationType type) {
  // The marker counts anywhere in the address. Returning false keeps the web view from navigating
  // to the attachment, and every other request is left to the base class.
  if (request.url.find(kAttachmentMarker) != std::string::npos) {
    downloadFile(request.url);
    return false;
  }
  return QYVWebViewController::shouldStartLoadWithRequest(webView, request, type);
}

// The loading toast is hidden first so that the failure text takes its place. This touches views,
// so the background steps reach it through the main queue.
void RoamMsgWebViewController::showDownloadFailed() {
  const auto hud = QYVToastHud::instance();
  hud->hide(true, view());
  hud->show(true, text("BCTextFrame_lb_Text_DownloadFailed"), view());
}

void RoamMsgWebViewController::downloadFile(const std::string& address) {
  // The page shows peers' links: only web addresses are fetched.
  if (!isWebAddress(address)) return showDownloadFailed();
  QYVToastHud::instance()->showWithLable(true, text("MMWebViewController_alert_lb_Text_Loading"), "", view());
  auto page = self();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([page, address] {
    std::error_code error;
    // Removing the folder also clears files left by earlier downloads. The second
    // fileSaveDirectory call then creates it again, so the order of these two lines matters.
    fs::remove_all(fileSaveDirectory(), error);
    const std::string target = fileSaveDirectory() + "/download";
    auto operation = std::make_shared<plat::DownloadRequestOperation>(plat::URLRequest(address, "GET"),
                                                                      target, true, true);
    // handleDownloaded moves and converts files, so completion is kept off the main queue.
    operation->setCompletionQueue(plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default));
    // The operation owns its progress block; a strong pointer in there would make a cycle and the
    // operation would never be freed.
    std::weak_ptr<plat::DownloadRequestOperation> weakOperation = operation;
    operation->setProgressBlock([weakOperation](std::int64_t, std::int64_t read, std::int64_t) {
      // The limit is checked against the running count, not against a length the server announces.
      // Exactly 52428800 bytes still pass and one more cancels the download.
      if (read > static_cast<std::int64_t>(kMaxDownloadBytes))
        if (const auto running = weakOperation.lock()) running->cancel();
    });
    std::weak_ptr<RoamMsgWebViewController> weak = page;
    operation->setCompletionBlockWithSuccess(
        [weak, target](const std::shared_ptr<plat::DownloadRequestOperation>& done) {
          const auto response = done->response();
          // Without a response the header is empty, which handleDownloaded treats as having no
          // usable name.
          const std::string disposition =
              response ? response->valueForHTTPHeaderField("Content-Disposition") : "";
          if (const auto self = weak.lock()) self->handleDownloaded(target, disposition);
        },
        [page](const std::shared_ptr<plat::DownloadRequestOperation>&, const plat::Error&) {
          plat::DispatchQueue::main()->async([page] { page->showDownloadFailed(); });
        });
    operation->start();
  });
}

// Runs on a background queue once the download is complete. The name is settled before any path is
// built from it, and each way out either reports a failure or hands a file to the main queue.
void RoamMsgWebViewController::handleDownloaded(const std::string& downloadPath,
                                                const std::string& disposition) {
  const auto page = self();
  const auto failed = [page] { plat::DispatchQueue::main()->async([page] { page->showDownloadFailed(); }); };
  const auto name = fileNameFromContentDisposition(disposition);
  const std::string folder = fileSaveDirectory();
  std::error_code error;
  if (!name) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] {}", "the attachment has no usable file name");
    // With no name to give it, the file is of no further use and is deleted at once.
    fs::remove(downloadPath, error);
    return failed();
  }
  std::optional<std::string> key;
  // The key is what precedes the first ".amr", or the first ".wav" when there is no ".amr". So
  // "12.amr" gives "12" and "a.wav.amr" gives "a.wav". The match is case-sensitive, and a name
  // with neither goes to the previewer.
  if (const auto amr = name->find(".amr"); amr != std::string::npos) {
    key = name->substr(0, amr);
  } else if (const auto wav = name->find(".wav"); wav != std::string::npos) {
    key = name->substr(0, wav);
  }
  if (!key) {
    const std::string saved = folder + "/" + *name;
    fs::rename(downloadPath, saved, error);
    if (error) {
      ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] {}", error.message());
      return failed();
    }
    // A false result is not a failure here: a file that is already UTF-8 gives one too, and it is
    // previewed as it was saved.
    if (fs::path(saved).extension() == ".txt")
      ZXU_LOG_IF_NOT_WRITTEN(convertTextFile(saved), "the file is kept as it was saved");
    std::weak_ptr<RoamMsgWebViewController> weak = page;
    plat::DispatchQueue::main()->async([weak, saved] {
      if (const auto self = weak.lock()) self->presentPreview(saved);
    });
    return;
  }
  // Voice: what the bytes are decides, whatever the name says.
  const std::string amrPath = amrFileNameByKey(*key);
  const std::string wavPath = wavFileNameByKey(*key);
  const VoiceContent content = sniff(downloadPath);
  // Unrecognised content also goes to the .amr path, where the clean-up on the main queue deletes
  // it. AMR bytes under a ".wav" name land there too and are converted.
  const std::string kept = content == VoiceContent::Wav ? wavPath : amrPath;
  fs::rename(downloadPath, kept, error);
  if (error) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] {}", error.message());
    return failed();
  }
  bool playable = content == VoiceContent::Wav;
  if (content == VoiceContent::Amr) {
    const auto size = fs::file_size(amrPath, error);
    // The estimate is tested first, so a conversion that would exceed the limit never starts. At
    // 320 bytes for every 13, the largest AMR file let through is 2129919 bytes.
    playable = !error && projectedWavBytes(size) <= kMaxVoiceWavBytes &&
               ZXUAudioUtility::convertAmrFile(amrPath, wavPath);
  }
  std::weak_ptr<RoamMsgWebViewController> weak = page;
  plat::DispatchQueue::main()->async([weak, page, playable, amrPath, wavPath] {
    std::error_code removed;
    // The AMR file is no longer needed either way; after a direct WAV it does not exist, and the
    // error code absorbs that.
    fs::remove(amrPath, removed);
    if (!playable) {
      // Also clears whatever a failed conversion may have left behind.
      fs::remove(wavPath, removed);
      return page->showDownloadFailed();
    }
    if (const auto self = weak.lock()) {
      QYVToastHud::instance()->hide(true, self->view());
      self->playAudio(wavPath);
    }
  });
}

void RoamMsgWebViewController::presentPreview(const std::string& path) {
  // Must be set before the previewer is presented, because previewItemAtIndex hands out this
  // member.
  fileURL_ = path;
  QYVToastHud::instance()->hide(true, view());
  auto preview = std::make_shared<plat::PreviewController>();
  const auto page = self();
  preview->dataSource = std::static_pointer_cast<plat::PreviewControllerDataSource>(page);
  preview->delegate = std::static_pointer_cast<plat::PreviewControllerDelegate>(page);
  presentViewController(preview, true, nullptr);
}

// --- voice ---

void RoamMsgWebViewController::playAudio(const std::string& wavPath) {
  // The mask covers the web view's bounds, with a 63-point grey box and a 53-point progress view
  // centred on it. At a width of 375 they start at 156 and 161, which leaves a 5-point rim around
  // the progress view.
  const auto web = webView();
  const plat::Size size = web->bounds().size;
  audioMaskView_ = std::make_shared<plat::View>(plat::Rect{0, 0, size.width, size.height});
  auto box = std::make_shared<plat::View>(plat::Rect{(size.width - 63) / 2, (size.height - 63) / 2, 63, 63});
  box->setBackgroundColor(plat::Color::grayColor());
  box->layer().setCornerRadius(10);
  audioMaskView_->addSubview(box);
  audioContentView_ = std::make_shared<ChatAudioContentView>(
      plat::Rect{(size.width - 53) / 2, (size.height - 53) / 2, 53, 53});
  audioContentView_->setBackgroundColor(plat::Color::clearColor());
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(1);
  tap->setNumberOfTouchesRequired(1);
  tap->addTarget(self(), &RoamMsgWebViewController::handleSingleFingerEvent);
  // Only the progress view carries the recogniser, so a tap elsewhere on the mask does not stop
  // the playback.
  audioContentView_->addGestureRecognizer(tap);
  audioMaskView_->addSubview(audioContentView_);
  web->addSubview(audioMaskView_);

  // The manager is created on first use and kept by stopPlayAudio, so later voice messages reuse
  // it and its delegate.
  if (!playManager_) {
    playManager_ = AudioPlayManager::create();
    playManager_->delegate = std::static_pointer_cast<AudioPlayManagerDelegate>(self());
  }
  playManager_->playAudio(wavPath);
  // Without a player there is no progress to show, so no timer is started.
  if (playManager_->player()) {
    // The repeating timer holds the page weakly; a strong hold would keep the page alive and its
    // destructor from running while the timer ticks.
    std::weak_ptr<RoamMsgWebViewController> weak = self();
    const auto interval =
        std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kPlayerInterval));
    playerTimer_ = plat::DispatchQueue::main()->scheduleRepeating(interval, interval, [weak] {
      if (const auto page = weak.lock()) page->updatePlayerPercent();
    });
  }
}

void RoamMsgWebViewController::updatePlayerPercent() {
  const auto player = playManager_ ? playManager_->player() : nullptr;
  if (!player || !audioContentView_) return;
  const double duration = player->duration();
  // Three seconds into a twelve-second clip gives 0.25. A duration of 0 shows a full circle and
  // avoids a division by zero.
  audioContentView_->updatePlayerPercent(duration > 0 ? player->currentTime() / duration : 1);
}

// Called by a tap, the end of playback, the end of an interruption and the destructor, in some
// cases one after another. The null checks and resets let a repeated call find nothing left to
// remove.
void RoamMsgWebViewController::stopPlayAudio() {
  if (playManager_) playManager_->stopPlayAudio();
  playerTimer_.cancel();
  if (audioContentView_) audioContentView_->removeFromSuperview();
  audioContentView_.reset();
  if (audioMaskView_) audioMaskView_->removeFromSuperview();
  audioMaskView_.reset();
}

void RoamMsgWebViewController::handleSingleFingerEvent() {
  stopPlayAudio();
}

// Playback is closed after an interruption and not resumed; the user has to open the attachment
// again.
void RoamMsgWebViewController::audioPlayManagerEndInterruption(AudioPlayManager&) {
  stopPlayAudio();
}

// The success flag is ignored, since the mask must go away however the playback ended.
void RoamMsgWebViewController::audioPlayManagerDidFinishPlaying(AudioPlayManager&, bool) {
  stopPlayAudio();
}
