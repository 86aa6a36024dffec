/*
 * Runs the roaming history page against a loopback HTTP server and checks how it handles
 * attachment links, saved files, voice playback and the token in its address. The fixture serves
 * one HTML page and one attachment, whose bytes and disposition header a test sets just before
 * following a link. The usual order is open(), then download(), which waits for a previewer, an
 * audio mask or the failure text, then dismissPreview() before the next download. Other tests
 * search the logs, the files on disk, the URL cache and the pasteboard for traces of the address.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/audio/ZXUAudioUtility.h"
#include "im/ui/chatsettings/PersonChatTestSupport.h"
#include "im/ui/chatsettings/RoamMsgWebViewController.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "platform/files/Sandbox.h"
#include "platform/media/AudioSession.h"
#include "platform/media/WavFile.h"
#include "platform/net/URLCache.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ShareSheet.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "web/decorators/KQPWebComponentResources.h"

namespace {

namespace fs = std::filesystem;
using R = RoamMsgWebViewController;
using Strings = std::vector<std::string>;

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// One second of a 440 Hz tone, 8 kHz mono: what a voice message sounds like.
void writeWav(const std::string& path, double seconds = 1) {
  plat::WavWriter writer;
  // A fatal assertion leaves only this helper, not the test that called it.
  ASSERT_TRUE(writer.open(path, 8000, 1));
  std::vector<std::int16_t> samples(static_cast<std::size_t>(8000 * seconds));
  // The sign flips every 9 samples, so a full period is 18 samples and 8000 / 18 gives about 444
  // Hz, as a square wave.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * ((i / 9) % 2 ? 1 : -1));
  ASSERT_TRUE(writer.append(samples));
  ASSERT_TRUE(writer.finish());
}

// Holds the server, the page under test and the attachment to serve next. The body and disposition
// are shared between the test and the request handler, so both sides touch them under the mutex.
class RoamMsgTest : public PersonChatTest {
 protected:
  void SetUp() override {
    PersonChatTest::SetUp();
    start();
    showSource();
    server.get("/static/message.html", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "text/html";
      response.body = "<html><body>history</body></html>";
    });
    server.get("/file", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      // serve() writes both values under this same lock, so one response cannot mix the bytes of
      // one case with the header of another.
      std::lock_guard lock(mutex);
      response.contentType = "application/octet-stream";
      response.body = body;
      // With no value the header is left out altogether, which is different from sending an empty
      // one.
      if (disposition) response.headers.emplace("Content-Disposition", *disposition);
    });
    // The token sits between two other parameters, so removing it has to leave both neighbours
    // correctly joined.
    pageAddress = server.baseUrl() + "/static/message.html?conv_id=f2002&token=U0VDUkVU&lang=en";
  }
  void TearDown() override {
    // The page is null in tests that never fill this member or that have already released it.
    // Playback is stopped while the page still exists, and the page goes before the base fixture
    // is torn down.
    if (page) page->stopPlayAudio();
    page.reset();
    PersonChatTest::TearDown();
  }
  void open() {
    page = std::make_shared<R>(pageAddress);
    navigation->pushViewController(page, false);
    ui->settle();
  }
  void serve(std::string bytes, std::optional<std::string> header) {
    std::lock_guard lock(mutex);
    body = std::move(bytes);
    disposition = std::move(header);
  }
  // Follows an attachment link as the page's web view asks; answers whether the view may load it.
  bool follow(const std::string& query) {
    // A result of false means the page has taken the request over and the web view must not load
    // it.
    return page->shouldStartLoadWithRequest(*page->webView(),
                                            plat::URLRequest(server.baseUrl() + "/file?" + query),
                                            plat::WebViewNavigationType::LinkClicked);
  }
  // Downloads an attachment and waits for the previewer, the player or the failure text.
  void download(const std::string& bytes, std::optional<std::string> header) {
    serve(bytes, std::move(header));
    ASSERT_FALSE(follow("id=1&attachment=true"));
    // The wait ends at whichever outcome comes first. The loading text does not end it, because
    // the HUD has to show exactly the failure text. Callers still have to assert which outcome
    // they got.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return page->presentedViewController() || page->audioMaskView() ||
             hudTexts(page->view()) == Strings{T("BCTextFrame_lb_Text_DownloadFailed")};
    }));
    ui->settle();
  }
  std::shared_ptr<plat::PreviewController> previewer() const {
    return std::dynamic_pointer_cast<plat::PreviewController>(page->presentedViewController());
  }
  void dismissPreview() {
    // Does nothing when no previewer is up, so a loop can call it after a failed download as well.
    if (previewer()) page->dismissViewController(false);
    ui->settle();
  }
  Strings savedFiles() const {
    Strings names;
    // The iterator throws if the folder does not exist, so call this only after a download that
    // leaves the folder in place, even if empty. The names are sorted because directory order is
    // unspecified.
    for (const auto& entry : fs::directory_iterator(R::fileSaveDirectory()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  LoopbackHttpServer server;
  std::mutex mutex;
  std::string body;
  std::optional<std::string> disposition;
  std::string pageAddress;
  std::shared_ptr<R> page;
};

TEST_F(RoamMsgTest, OnlyAttachmentLinksAreTakenOver) {
  open();
  serve("x", "attachment; filename=\"a.bin\"");
  // The key is matched with its case: `Attachment` is an ordinary link, left to the web view, and
  // brings up no loading text.
  EXPECT_TRUE(follow("id=1&Attachment=true"));
  EXPECT_FALSE(QYVToastHud::instance()->isLoadingViewShown());
  // The loading text is already there when the call returns, before any waiting.
  EXPECT_FALSE(follow("id=1&attachment=true"));
  EXPECT_EQ(hudTexts(page->view()), (Strings{T("MMWebViewController_alert_lb_Text_Loading")}));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return previewer() != nullptr; }));
  // Only web addresses are fetched.
  dismissPreview();
  // The attachment flag is present, so the page still takes the link over, but it refuses the
  // scheme and shows the failure at once, with no wait in between.
  EXPECT_FALSE(page->shouldStartLoadWithRequest(*page->webView(),
                                                plat::URLRequest("file:///etc/passwd?attachment=true"),
                                                plat::WebViewNavigationType::LinkClicked));
  EXPECT_EQ(hudTexts(page->view()), (Strings{T("BCTextFrame_lb_Text_DownloadFailed")}));
}

// Only the last path component of the offered name counts: `a/b.txt` is saved as `b.txt`, while
// `x/..` shrinks to `..` and is refused just like a bare `..`. A missing header or a header
// without a name also fails, and no substitute name is made up.
TEST_F(RoamMsgTest, TheDispositionNamesTheSavedFile) {
  struct Case {
    const char* name;
    std::optional<std::string> header;
    std::optional<std::string> saved;  // none: the download fails
  };
  const std::vector<Case> cases = {
      {"raw UTF-8 in quotes", "attachment; filename=\"报告.pdf\"", "报告.pdf"},
      {"plain", "attachment; filename=notes.bin", "notes.bin"},
      {"folder part", "attachment; filename=\"a/b.txt\"", "b.txt"},
      {"no header", std::nullopt, std::nullopt},
      {"no name", "attachment", std::nullopt},
      {"parent folder", "attachment; filename=\"..\"", std::nullopt},
      {"parent folder through a slash", "attachment; filename=\"x/..\"", std::nullopt},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The content differs per case, so a file left over from an earlier case could not pass for
    // this one.
    download("content of " + std::string(c.name), c.header);
    if (c.saved) {
      ASSERT_TRUE(previewer());
      EXPECT_EQ(page->fileURL(), R::fileSaveDirectory() + "/" + *c.saved);
      EXPECT_EQ(previewer()->currentItemPath(), page->fileURL());
      EXPECT_EQ(previewer()->shownContent(), "content of " + std::string(c.name));
      // The folder is emptied per download: only this file is there.
      EXPECT_EQ(savedFiles(), (Strings{*c.saved}));
    } else {
      EXPECT_FALSE(previewer());
      EXPECT_EQ(hudTexts(page->view()), (Strings{T("BCTextFrame_lb_Text_DownloadFailed")}));
      // Joined to the save folder, `..` would mean its parent. The failing cases therefore check
      // that this parent still exists and has gained no entry called `download`.
      EXPECT_TRUE(fs::exists(fs::path(R::fileSaveDirectory()).parent_path()));
      EXPECT_FALSE(fs::exists(fs::path(R::fileSaveDirectory()).parent_path() / "download"));
    }
    dismissPreview();
    // Takes the failure text away so that the next case does not start with it.
    QYVToastHud::instance()->hide(false, page->view());
  }
}

TEST_F(RoamMsgTest, TextFilesAreReEncodedOnlyFromGB18030) {
  const std::string gb = "\xC4\xE3\xBA\xC3";            // 你好 in GB 18030
  const std::string utf8 = "\xE4\xBD\xA0\xE5\xA5\xBD";  // 你好 in UTF-8 (also valid GB 18030 bytes)
  // The expected result is little-endian UTF-16 behind a byte order mark: U+4F60 becomes 60 4F and
  // U+597D becomes 7D 59.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("\x60\x4F\x7D\x59", 4);
  open();
  download(gb, "attachment; filename=\"a.txt\"");
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownContent(), utf16);
  dismissPreview();
  // UTF-8 has to win over GB 18030 here. Read as GB 18030, these six bytes would form three valid
  // but wrong two-byte characters.
  download(utf8, "attachment; filename=\"b.txt\"");
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownContent(), utf8);
  dismissPreview();
  // Neither UTF-8 nor GB 18030: shown as it came.
  const std::string neither = "\x81\x20";
  // 0x81 cannot start a UTF-8 character, and as a GB 18030 lead byte it cannot be followed by
  // 0x20, so both readings fail.
  download(neither, "attachment; filename=\"c.txt\"");
  EXPECT_EQ(previewer()->shownContent(), neither);
  dismissPreview();

  // Large files are not read whole.
  const std::string big = sandbox.path("big.txt");
  {
    // The inner scope closes the stream, and so flushes it, before the file is resized.
    std::ofstream out(big, std::ios::binary);
    out << gb;
  }
  // One byte over the limit is enough to be refused. Growing the file pads it with zero bytes, and
  // the size check afterwards shows that it was not rewritten.
  fs::resize_file(big, R::kMaxTextBytes + 1);
  EXPECT_FALSE(R::convertTextFile(big));
  EXPECT_EQ(fs::file_size(big), R::kMaxTextBytes + 1);
  const std::string small = sandbox.path("small.txt");
  writeFile(small, gb);
  // The same leading bytes in a file below the limit are converted in place.
  EXPECT_TRUE(R::convertTextFile(small));
  EXPECT_EQ(readFile(small), utf16);
}

// The type is taken from the bytes, not the extension: AMR data called `v2.wav` still plays.
// Whatever arrives, the player is given a WAV file named after the key.
TEST_F(RoamMsgTest, VoiceAttachmentsPlayByTheirContent) {
  const std::string wav = sandbox.path("voice.wav");
  writeWav(wav);
  const std::string amr = sandbox.path("voice.amr");
  // The AMR sample is made from the WAV one, so both hold the same second of sound.
  ASSERT_TRUE(ZXUAudioUtility::convertWavFile(wav, amr));
  int active = 0;
  // Counts the audio notifications. Starting playback posts one and stopping posts another, hence
  // the 1 and later the 2 expected in each playing case.
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      AudioPlayManager::kAudioActiveNotification, [&](const plat::Notification&) { ++active; });
  open();
  struct Case {
    const char* name;
    std::string bytes;
    std::string file;
    bool plays;
  };
  const std::vector<Case> cases = {
      {"AMR", readFile(amr), "v1.amr", true},
      {"AMR under a WAV name", readFile(amr), "v2.wav", true},
      {"WAV", readFile(wav), "v3.wav", true},
      {"neither", "not a sound", "v4.wav", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    active = 0;
    download(c.bytes, "attachment; filename=\"" + c.file + "\"");
    if (!c.plays) {
      // Data that is neither format gets no mask and is also removed from the save folder, which
      // stays behind empty.
      EXPECT_FALSE(page->audioMaskView());
      EXPECT_EQ(hudTexts(page->view()), (Strings{T("BCTextFrame_lb_Text_DownloadFailed")}));
      EXPECT_TRUE(savedFiles().empty());
      continue;
    }
    ASSERT_TRUE(page->audioMaskView());
    EXPECT_EQ(page->audioMaskView()->superview(), page->webView());
    ASSERT_TRUE(page->playManager() && page->playManager()->isPlaying());
    // Drops the four characters of the extension: `v1.amr` gives the key `v1`, and the folder must
    // then hold only `v1.wav`, with no AMR file beside it.
    const std::string key = c.file.substr(0, c.file.size() - 4);
    EXPECT_EQ(page->playManager()->player()->url(), R::wavFileNameByKey(key));
    EXPECT_EQ(savedFiles(), (Strings{key + ".wav"}));
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(page->isTimerRunning());
    // This makes 450 ms of a one-second sound, so the ring must stand strictly between 0 and 100
    // percent.
    time.clock().advance(std::chrono::milliseconds(150) * 3);
    settle();
    EXPECT_GT(page->audioContentView()->percent(), 0);
    EXPECT_LT(page->audioContentView()->percent(), 100);
    // A tap on the ring stops it.
    ASSERT_TRUE(ui->tap(page->audioContentView())) << ui->lastFailure();
    EXPECT_FALSE(page->audioMaskView());
    EXPECT_FALSE(page->audioContentView());
    EXPECT_FALSE(page->isTimerRunning());
    EXPECT_FALSE(page->playManager()->isPlaying());
    EXPECT_EQ(active, 2);
  }
  // Playing to the end stops as well.
  download(readFile(wav), "attachment; filename=\"end.wav\"");
  ASSERT_TRUE(page->audioMaskView());
  // Without a headset the voice comes from the speaker.
  EXPECT_EQ(plat::AudioSession::sharedInstance()->outputOverride(),
            plat::AudioSession::PortOverride::Speaker);
  // Two seconds go well past the end of the one-second sample. The mask, the timer and the audio
  // session must all be gone without a tap.
  time.clock().advance(std::chrono::seconds(2));
  settle();
  EXPECT_FALSE(page->audioMaskView());
  EXPECT_FALSE(page->isTimerRunning());
  EXPECT_FALSE(plat::AudioSession::sharedInstance()->isActive());
  // The end of an interruption stops it too.
  download(readFile(wav), "attachment; filename=\"again.wav\"");
  ASSERT_TRUE(page->audioMaskView());
  plat::AudioSession::sharedInstance()->postInterruption(plat::AudioSession::kInterruptionTypeEnded);
  settle();
  EXPECT_FALSE(page->audioMaskView());
  EXPECT_FALSE(page->playManager()->isPlaying());
  // The observer captures the local counter by reference, so it must not outlive this test.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(RoamMsgTest, ThePageAddressAndTokenAreNeverLogged) {
  // Capturing starts before the page is built, so its construction is covered too. The two
  // downloads then go through the failing path (no header) and the successful one.
  LogCapture log;
  open();
  download("x", std::nullopt);
  download("y", "attachment; filename=\"y.bin\"");
  const std::string all = log.all();
  EXPECT_EQ(all.find("U0VDUkVU"), std::string::npos) << all;
  EXPECT_EQ(all.find(pageAddress), std::string::npos) << all;
  EXPECT_EQ(all.find("message.html"), std::string::npos) << all;
}

// The address carries the user's token: once the page is closed nothing kept on disk or in the
// shared URL cache holds it.
TEST_F(RoamMsgTest, ThePageAddressIsKeptInNoCacheOrStoredFile) {
  open();
  download("y", "attachment; filename=\"y.bin\"");
  dismissPreview();
  // The navigation stack and the fixture both refer to the page, so it is popped and then reset
  // before the cache and the disk are searched.
  navigation->popViewController(false);
  page.reset();
  ui->settle();
  EXPECT_FALSE(plat::URLCache::sharedURLCache()->cachedResponseForRequest(plat::URLRequest(pageAddress)));
  // Reads each regular file below the sandbox root in full, as bytes, and looks for the token and
  // for the conversation parameter separately.
  for (const auto& entry : fs::recursive_directory_iterator(plat::Sandbox::root())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("U0VDUkVU"), std::string::npos) << entry.path();
    EXPECT_EQ(text.find("conv_id=f2002"), std::string::npos) << entry.path();
  }
}

TEST_F(RoamMsgTest, BuildingThePageLogsNoAddress) {
  LogCapture log;
  // The host is set through a static call and would carry over into later tests, so the default is
  // put back at the end. The page is built but never pushed.
  IMRoamMessagePage::setHost(IMRoamMessagePage::kProductionEnvironment, "https://127.0.0.1:9");
  const auto built = IMRoamMessagePage::imui_roamControllerWithConvId("f2002");
  ASSERT_TRUE(std::dynamic_pointer_cast<R>(built));
  const std::string all = log.all();
  EXPECT_EQ(all.find("message.html"), std::string::npos) << all;
  EXPECT_EQ(all.find("f2002"), std::string::npos) << all;
  IMRoamMessagePage::setHost(IMRoamMessagePage::kProductionEnvironment,
                             IMRoamMessagePage::defaultHosts()[IMRoamMessagePage::kProductionEnvironment]);
}

// The history's 复制链接 hands on where the page is, not the token that signs the user in to it;
// the page itself keeps its signed address.
TEST_F(RoamMsgTest, TheCopiedLinkCarriesNoToken) {
  // Built by the screen factory and not with make_shared as in open(), because the test needs the
  // bar button that the factory's page offers.
  page = std::dynamic_pointer_cast<R>(
      IMScreens::shared().webViewController(pageAddress, IMRoamMessagePage::kPageClass));
  ASSERT_TRUE(page);
  navigation->pushViewController(page, false);
  ui->settle();
  // The bar's action is offered once the page has loaded (the bar may be laid out anew by then).
  const auto action = [&]() -> std::shared_ptr<plat::BarButtonItem> {
    // The items are read anew on each call, since a button kept from before loading might no
    // longer be the one on the bar.
    const auto items = page->navigationItem().rightBarButtonItems();
    return items.empty() ? nullptr : items.back();
  };
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return action() && action()->isEnabled(); }))
      << ui->describe();
  ASSERT_TRUE(ui->tap(action())) << ui->lastFailure();
  ui->settle();
  std::shared_ptr<plat::ShareSheet> sheet;
  // The sheet may be presented by any controller in the chain, so the search walks from the
  // window's root through each presented controller.
  for (auto shown = window->rootViewController(); shown && !sheet; shown = shown->presentedViewController())
    sheet = std::dynamic_pointer_cast<plat::ShareSheet>(shown);
  ASSERT_TRUE(sheet);
  const std::string copyLink = QYVWebViewLogic::localizedString("QYVWebViewController_CopyLink");
  // Starts at the count, which is no valid index, so the assertion after the loop fails if no
  // activity has the title.
  std::size_t index = sheet->activities().size();
  for (std::size_t i = 0; i < sheet->activities().size(); ++i)
    if (sheet->activities()[i]->title() == copyLink) index = i;
  ASSERT_LT(index, sheet->activities().size());
  sheet->perform(index);
  ui->settle();
  const std::string copied = plat::Pasteboard::general().url();
  // The exact match shows that the other two parameters survive, in order and joined by a single
  // `&`.
  EXPECT_EQ(copied, server.baseUrl() + "/static/message.html?conv_id=f2002&lang=en");
  EXPECT_EQ(copied.find("U0VDUkVU"), std::string::npos);
  EXPECT_NE(page->url().find("token=U0VDUkVU"), std::string::npos);
}

TEST_F(RoamMsgTest, TheRoamingScreenSlotBuildsThisPage) {
  const auto built = IMScreens::shared().webViewController(pageAddress, IMRoamMessagePage::kPageClass);
  // This local hides the fixture's member of the same name, so TearDown() finds no page to stop.
  const auto page = std::dynamic_pointer_cast<R>(built);
  ASSERT_TRUE(page);
  // Dressed by the shared factory: the bar that shows the page's title and steps back.
  EXPECT_TRUE(page->decoratorController());
  // Another page class given to the same factory must not produce this controller.
  const auto other = IMScreens::shared().webViewController(pageAddress, "OtherPage");
  EXPECT_FALSE(std::dynamic_pointer_cast<R>(other));
}

}  // namespace
