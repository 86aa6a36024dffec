#pragma once
// The roaming-message page: the server-kept history of one conversation as a web page. It takes
// over the page's attachment links ("attachment=true"), downloads the attachment itself into a
// save folder of its own (emptied per download), plays voice attachments with a round progress
// view over the page (tap it to stop) and shows every other file in the previewer.
//
// Attachments come from peers' messages, so what they carry is checked before use: only http(s)
// links are fetched, a download stops at kMaxDownloadBytes, the file name from the response's
// Content-Disposition must be one safe path component, a voice file is told apart by its content
// (AMR is converted, WAV plays as it is), and a text file is re-encoded from GB 18030 only when
// it is not UTF-8 already and not above kMaxTextBytes. The page address carries the user's token
// and is never logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/cells/ChatAudioContentView.h"
#include "im/ui/chatsettings/AudioPlayManager.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/preview/PreviewController.h"
#include "web/plain/QYVWebViewController.h"

class RoamMsgWebViewController : public QYVWebViewController,
                                 public AudioPlayManagerDelegate,
                                 public plat::PreviewControllerDataSource,
                                 public plat::PreviewControllerDelegate {
 public:
  static constexpr const char* kAttachmentMarker = "attachment=true";
  static constexpr const char* kFolderName = "RoamMsgDownload";
  static constexpr double kPlayerInterval = 0.15;
  static constexpr std::uintmax_t kMaxDownloadBytes = 50ull * 1024 * 1024;
  static constexpr std::uintmax_t kMaxTextBytes = 52428800;
  // The bound on the WAV a voice attachment may turn into.
  static constexpr std::uintmax_t kMaxVoiceWavBytes = 50ull * 1024 * 1024;

  explicit RoamMsgWebViewController(const std::string& url);
  ~RoamMsgWebViewController() override;
  std::string className() const override { return "RoamMsgWebViewController"; }

  // State.
  const std::shared_ptr<plat::View>& audioMaskView() const { return audioMaskView_; }
  const std::shared_ptr<ChatAudioContentView>& audioContentView() const { return audioContentView_; }
  const std::shared_ptr<AudioPlayManager>& playManager() const { return playManager_; }
  bool isTimerRunning() const { return playerTimer_.active(); }
  const std::string& fileURL() const { return fileURL_; }

  void loadView() override;
  // The page stands below the navigation bar, where a person reads its first lines.
  void viewDidLayoutSubviews() override;

  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void downloadFile(const std::string& address);

  void playAudio(const std::string& wavPath);
  void stopPlayAudio();
  void updatePlayerPercent();
  void handleSingleFingerEvent();
  void audioPlayManagerEndInterruption(AudioPlayManager& manager) override;
  void audioPlayManagerDidFinishPlaying(AudioPlayManager& manager, bool successfully) override;

  long numberOfPreviewItems(plat::PreviewController&) override { return 1; }
  std::string previewItemAtIndex(plat::PreviewController&, long) override { return fileURL_; }
  void previewControllerDidDismiss(plat::PreviewController&) override {}

  // The save folder inside the IM user's temporary folder, created when missing.
  static std::string fileSaveDirectory();
  static std::string amrFileNameByKey(const std::string& key);
  static std::string wavFileNameByKey(const std::string& key);

  // The file name a Content-Disposition value gives: the value after the first "=" of its second
  // ";" part, read as UTF-8 when its bytes are UTF-8 (else as Latin-1), without surrounding double
  // quotes, reduced to its last path component; nothing when that is not a safe name.
  static std::optional<std::string> fileNameFromContentDisposition(const std::string& header);
  // Rewrites a ".txt" file that is not UTF-8 but reads as GB 18030 as UTF-16 text (with a byte
  // order mark); true when it was rewritten.
  [[nodiscard]] static bool convertTextFile(const std::string& path);

 private:
  std::shared_ptr<RoamMsgWebViewController> self();
  void showDownloadFailed();
  void handleDownloaded(const std::string& downloadPath, const std::string& disposition);
  void presentPreview(const std::string& path);

  plat::TimerHandle playerTimer_;
  std::shared_ptr<plat::View> audioMaskView_;
  std::shared_ptr<ChatAudioContentView> audioContentView_;
  std::string fileURL_;
  std::shared_ptr<AudioPlayManager> playManager_;
};
