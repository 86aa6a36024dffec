// What a page may make the app load beside itself: a page whose text is not from the disk never
// has a local file read (the app's own pictures aside), and a page of many pictures is laid out once for all
// that arrive together.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/dispatch/RunLoop.h"
#include "platform/files/Bundle.h"
#include "platform/image/Image.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/ImageView.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/WebView.h"
#include "support/GifBytes.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "support/TempSandbox.h"

namespace {

std::string png(int width, int height) {
  const plat::Data bytes =
      plat::Image::fromPixels(width, height, plat::Data(width * height * 4, 0x80)).encodePNG();
  return std::string(bytes.begin(), bytes.end());
}

class WebViewSubresourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(sandbox.path("secret.png"), std::ios::binary) << png(4, 4);
    std::ofstream(sandbox.path("secret.js")) << "document.title = 'local script ran';";
    ASSERT_EQ(::mkfifo(sandbox.path("pipe.png").c_str(), 0600), 0);
    server.get("/shown.png", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.body = png(6, 3);
      response.contentType = "image/png";
    });
  }
  // A page holding a picture from its own server and the local picture, pipe, device and script.
  std::string page() const {
    const std::string local = "file://" + sandbox.path("");
    return "<html><body><img src='" + server.baseUrl() + "/shown.png'><img src='" + local +
           "secret.png'><img src='" + local + "pipe.png'><img src='file:///dev/zero'><script src='" + local +
           "secret.js'></script></body></html>";
  }
  static bool shows(const std::shared_ptr<plat::ImageView>& view) { return !view->image().isEmpty(); }

  ManualClockScope time;
  TempSandbox sandbox;
  LoopbackHttpServer server;
};

TEST_F(WebViewSubresourceTest, APageFromAServerHasNoLocalFileReadAndAFilePageOnlyRegularFiles) {
  server.get("/page.html", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    response.body = page();
    response.contentType = "text/html";
  });
  struct Case {
    const char* how;
    std::function<void(plat::WebView&)> load;
    bool localRead;
  };
  const Case cases[] = {
      {"remote page",
       [&](plat::WebView& v) { v.loadRequest(plat::URLRequest(server.baseUrl() + "/page.html")); }, false},
      {"text shown as a blank page", [&](plat::WebView& v) { v.loadHTMLString(page(), ""); }, false},
      {"text shown as a server's page",
       [&](plat::WebView& v) { v.loadHTMLString(page(), server.baseUrl() + "/"); }, false},
      // A text the app shows is no local page, whatever its base.
      {"text shown with a file base",
       [&](plat::WebView& v) { v.loadHTMLString(page(), "file://" + sandbox.path("page.html")); }, false},
      {"local page",
       [&](plat::WebView& v) {
         std::ofstream(sandbox.path("page.html")) << page();
         v.loadRequest(plat::URLRequest("file://" + sandbox.path("page.html")));
       },
       true},
  };
  for (const auto& c : cases) {
    auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
    c.load(*view);
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      const auto pictures = view->pictureViews();
      return pictures.size() == 4 && shows(pictures[0]) && (!c.localRead || shows(pictures[1])) &&
             !view->isLoading();
    })) << c.how;
    const auto pictures = view->pictureViews();
    EXPECT_EQ(shows(pictures[1]), c.localRead) << c.how;
    // A pipe and a device are never read, whoever asks: they could hang or never end.
    EXPECT_FALSE(shows(pictures[2])) << c.how;
    EXPECT_FALSE(shows(pictures[3])) << c.how;
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title") == "local script ran",
              c.localRead)
        << c.how;
  }
}

// A server's HTML shown under a base in the app's skin bundle (as the activity pages show the
// organisers' text) reads no local file, as a picture or as a script, inside the bundle or out of
// it; the skin's own pictures show, as the app's pictures.
TEST_F(WebViewSubresourceTest, ServerTextUnderTheSkinsBaseReadsNoLocalFileButShowsTheSkinsPictures) {
  const std::string skin = sandbox.path("app/campus_skin.bundle");
  std::filesystem::create_directories(skin);
  std::ofstream(skin + "/logo.png", std::ios::binary) << png(5, 5);
  std::ofstream(skin + "/skin.js") << "document.title = 'skin script ran';";
  struct BundleReset {
    ~BundleReset() { plat::Bundle::resetMain(); }
  } reset;
  plat::Bundle::main().setResourcePath(sandbox.path("app"));
  const std::string local = "file://" + sandbox.path("");
  const std::string html = "<html><body><img src='logo.png'><img src='" + local + "secret.png'>" +
                           "<img src='../../secret.png'><img src='file://" + skin + "/../../secret.png'>" +
                           "<script src='" + local + "secret.js'></script><script src='skin.js'></script>" +
                           "</body></html>";
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
  view->loadHTMLString(html, "file://" + skin + "/");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    const auto pictures = view->pictureViews();
    return pictures.size() == 4 && shows(pictures[0]) && !view->isLoading();
  }));
  const auto pictures = view->pictureViews();
  for (std::size_t i = 1; i < pictures.size(); ++i)
    EXPECT_FALSE(shows(pictures[i])) << "picture " << i;
  EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "");
}

// Records every address the view asks its delegate for.
class AskedAddresses : public plat::WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(plat::WebView&, const plat::URLRequest& request,
                                  plat::WebViewNavigationType) override {
    asked.push_back(request.url);
    return true;
  }
  std::vector<std::string> asked;
};

// A page's script that sends the view to a local file (or a frame of one) gets it opened only
// when the page was itself read from the disk; the view stays on a server's page unasked.
TEST_F(WebViewSubresourceTest, APageFromAServerCannotSendTheViewToALocalFile) {
  const std::string file = "file://" + sandbox.path("secret.html");
  std::ofstream(sandbox.path("secret.html")) << "<html><head><title>local file</title></head></html>";
  const std::string script = "<html><body><script>document.location = '" + file + "';</script></body></html>";
  const std::string frame = "<html><body><script>var f = document.createElement('iframe'); f.src = '" + file +
                            "'; document.body.appendChild(f);</script></body></html>";
  server.get("/goes.html", [&](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    response.body = script;
    response.contentType = "text/html";
  });
  const support::StopOnExit stopFirst(server);
  const struct {
    const char* how;
    std::function<void(plat::WebView&)> load;
    bool opens;
  } cases[] = {
      {"remote page",
       [&](plat::WebView& v) { v.loadRequest(plat::URLRequest(server.baseUrl() + "/goes.html")); }, false},
      {"text shown as a server's page",
       [&](plat::WebView& v) { v.loadHTMLString(script, server.baseUrl() + "/"); }, false},
      {"a server page's frame", [&](plat::WebView& v) { v.loadHTMLString(frame, server.baseUrl() + "/"); },
       false},
      {"text shown with a file base",
       [&](plat::WebView& v) { v.loadHTMLString(script, "file://" + sandbox.path("page.html")); }, false},
      {"local page",
       [&](plat::WebView& v) {
         std::ofstream(sandbox.path("page.html")) << script;
         v.loadRequest(plat::URLRequest("file://" + sandbox.path("page.html")));
       },
       true},
  };
  for (const auto& c : cases) {
    auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
    auto delegate = std::make_shared<AskedAddresses>();
    view->setDelegate(delegate);
    c.load(*view);
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !view->isLoading(); })) << c.how;
    const bool asked =
        std::find(delegate->asked.begin(), delegate->asked.end(), file) != delegate->asked.end();
    EXPECT_EQ(asked, c.opens) << c.how;
    EXPECT_EQ(view->request().url == file, c.opens) << c.how;
  }
}

// Serves every picture of the page at once, as a local content service does.
class ManyPictures : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const plat::URLRequest& request) const override {
    return request.url.starts_with("http://pictures.test/");
  }
  void startLoading(plat::URLRequest&) override {}
  std::optional<plat::URLProtocolAnswer> serveRequest(const plat::URLRequest&) override {
    ++served;
    return plat::URLProtocolAnswer{{}, bytes};
  }
  plat::Data bytes = plat::Image::fromPixels(10, 5, plat::Data(10 * 5 * 4, 0x40)).encodePNG();
  int served = 0;
};

// Pictures that arrive together are laid out together, in the same places as when each is laid
// out on its own; a page asks for a bounded number of them.
TEST_F(WebViewSubresourceTest, PicturesArrivingTogetherAreLaidOutOnceAndAPageAsksForABoundedNumber) {
  auto pictures = std::make_shared<ManyPictures>();
  plat::URLProtocol::registerClass(pictures);
  const std::size_t count = plat::WebView::kMaxPagePictures + 10;
  std::string html = "<html><body><p>top</p>";
  for (std::size_t i = 0; i < count; ++i)
    html +=
        "<img src='http://pictures.test/" + std::to_string(i) + ".png'>" + (i % 2 ? "<p>between</p>" : "");
  html += "</body></html>";
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
  view->loadHTMLString(html, "http://pictures.test/page.html");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    const auto shown = view->pictureViews();
    return shown.size() == count && shows(shown[plat::WebView::kMaxPagePictures - 1]) && !view->isLoading();
  }));
  plat::URLProtocol::unregisterClass(pictures);
  EXPECT_EQ(pictures->served, static_cast<int>(plat::WebView::kMaxPagePictures));
  const auto shown = view->pictureViews();
  EXPECT_FALSE(shows(shown.back()));
  // Every picture shown stands at its own size below the one before it and the text between.
  double bottom = 0;
  for (std::size_t i = 0; i < plat::WebView::kMaxPagePictures; ++i) {
    const auto frame = shown[i]->frame();
    ASSERT_EQ(frame.size.width, 10) << i;
    ASSERT_EQ(frame.size.height, 5) << i;
    ASSERT_GE(frame.origin.y, bottom) << i;
    bottom = frame.origin.y + frame.size.height;
  }
  EXPECT_GT(view->sizeThatFits({320, 0}).height, bottom);
}

// A PNG that declares `side` × `side` pixels in a few kilobytes: one-bit grey rows of zeros,
// which a decoder would spread into `side` × `side` × 4 bytes.
plat::Data pictureBomb(std::uint32_t side) {
  const auto chunk = [](plat::Data& out, const char* type, const plat::Data& data) {
    const auto be32 = [&](std::uint32_t v) {
      for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(static_cast<std::uint32_t>(::crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
  };
  plat::Data header;
  for (const std::uint32_t v : {side, side})
    for (int shift = 24; shift >= 0; shift -= 8)
      header.push_back(static_cast<std::uint8_t>(v >> shift));
  header.insert(header.end(), {1, 0, 0, 0, 0});  // one bit of grey, no interlace
  const plat::Data rows(static_cast<std::size_t>(side) * (1 + (side + 7) / 8), 0);
  uLongf packed = ::compressBound(static_cast<uLong>(rows.size()));
  plat::Data deflated(packed);
  EXPECT_EQ(::compress2(deflated.data(), &packed, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
  deflated.resize(packed);
  plat::Data png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", deflated);
  chunk(png, "IEND", {});
  return png;
}

// Serves the page's pictures by name: bombs, big pictures and a small one.
class PictureKinds : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const plat::URLRequest& request) const override {
    return request.url.starts_with("http://bombs.test/");
  }
  void startLoading(plat::URLRequest&) override {}
  std::optional<plat::URLProtocolAnswer> serveRequest(const plat::URLRequest& request) override {
    const auto& url = request.url;
    if (url.find(".test/bomb") != std::string::npos) return plat::URLProtocolAnswer{{}, bomb};
    if (url.find(".test/gif") != std::string::npos) return plat::URLProtocolAnswer{{}, gifBomb};
    if (url.find(".test/big") != std::string::npos) return plat::URLProtocolAnswer{{}, big};
    return plat::URLProtocolAnswer{{}, small};
  }
  plat::Data bomb = pictureBomb(10'000);
  plat::Data gifBomb = support::gifOfFrames(1, 1, {{40'000, 40'000}});
  plat::Data big = plat::Image::fromPixels(2500, 2500, plat::Data(2500u * 2500 * 4, 0x30)).encodePNG();
  plat::Data small = plat::Image::fromPixels(6, 3, plat::Data(6 * 3 * 4, 0x90)).encodePNG();
};

// A page's pictures share one budget of decoded pixels: a picture bomb (ten thousand pixels a
// side in a few kilobytes, or a GIF of a tiny canvas whose frame claims forty thousand) is never
// decoded, pictures that fit take their share until the next
// one would pass it, and a small picture still shows.
TEST_F(WebViewSubresourceTest, APageOfPictureBombsStaysWithinItsPixelBudget) {
  auto kinds = std::make_shared<PictureKinds>();
  ASSERT_LT(kinds->bomb.size(), 64u * 1024);
  plat::URLProtocol::registerClass(kinds);
  std::string html = "<html><body>";
  for (int i = 0; i < 8; ++i)
    html += "<img src='/" + std::string(i % 2 ? "gif" : "bomb") + std::to_string(i) + ".png'>";
  for (int i = 0; i < 4; ++i)
    html += "<img src='/big" + std::to_string(i) + ".png'>";
  html += "<img src='/small.png'></body></html>";
  auto view = std::make_shared<plat::WebView>(plat::Rect{{0, 0}, {320, 480}});
  view->loadHTMLString(html, "http://bombs.test/page.html");
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    const auto shown = view->pictureViews();
    return shown.size() == 13 && shows(shown[12]) && !view->isLoading();
  }));
  plat::RunLoop::runUntilIdle();
  plat::URLProtocol::unregisterClass(kinds);
  const auto shown = view->pictureViews();
  for (int i = 0; i < 8; ++i)
    EXPECT_FALSE(shows(shown[i])) << "bomb " << i;
  const auto bigShown = std::count_if(shown.begin() + 8, shown.begin() + 12, shows);
  EXPECT_EQ(bigShown, 3);
  EXPECT_EQ(view->picturePixels(), 3u * 2500 * 2500 + 6 * 3);
  EXPECT_LE(view->picturePixels(), plat::WebView::kMaxPagePixels);
}

}  // namespace
