#pragma once
// Settings applied to a new web view, with the platform's defaults for this app, and the util
// that copies them onto a web view it holds weakly.

#include <cstdint>
#include <memory>

namespace plat {
class WebView;
class WebViewDelegate;
}  // namespace plat

struct KQPWebSetting {
  std::weak_ptr<plat::WebViewDelegate> delegate;
  bool scalesPageToFit = false;
  std::uint64_t dataDetectorTypes = ~std::uint64_t{0};
  bool allowsInlineMediaPlayback = false;
  bool mediaPlaybackRequiresUserAction = false;
  bool mediaPlaybackAllowsAirPlay = true;
  bool suppressesIncrementalRendering = false;
  bool keyboardDisplayRequiresUserAction = true;
  std::int64_t paginationMode = 0;
  std::int64_t paginationBreakingMode = 0;
  double pageLength = 0;
  double gapBetweenPages = 0;
};

struct KQPLayoutParams {
  double x = 0, y = 0, width = 0, height = 0;
};

// Copies a setting onto its web view (nothing once the web view is gone). The bridge web view's
// util leaves the delegate alone; the first-generation web view's copies it too. Neither copies
// mediaPlaybackRequiresUserAction: the web view keeps the platform's own value.
class KQPUIWebViewUtil {
 public:
  explicit KQPUIWebViewUtil(const std::shared_ptr<plat::WebView>& webView, bool copiesDelegate = false)
      : webView_(webView), copiesDelegate_(copiesDelegate) {}
  void applyDefaultWebSetting(const KQPWebSetting& setting);

 private:
  std::weak_ptr<plat::WebView> webView_;
  bool copiesDelegate_;
};
using KQPWebViewUtils = KQPUIWebViewUtil;
