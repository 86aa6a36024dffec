#pragma once
// The platform's web view, headless: it loads a page (an address or a text), tells its delegate
// what happens as the platform's older web view does, and runs the page's scripts in a script
// context of its own (a new context for every main-document navigation).
//
// Loading. loadRequest asks the delegate first (shouldStartLoadWithRequest), then reports the
// start, fetches the document and builds it: requests a registered URL protocol serves
// (URLProtocol::serve) are answered locally; "file" addresses are read from disk; http(s)
// addresses go through the shared URL session (with the user agent); anything else is an empty
// page. The page text is read for its title, its <meta> elements, the body's background and its
// <script> elements, which run in document order ("src" scripts are loaded the same way, served,
// read or fetched). Then the document is "complete", the window's "load" event fires and the
// delegate hears of the finish. Every step after the start runs on the main queue, so a test
// drains it (RunLoop::runUntilIdle) to see the page loaded.
//
// An iframe the page adds with an address is a sub-frame request: the delegate is asked
// (the request's mainDocumentURL is the page's address) and, when it allows it, one more
// start/finish pair is reported for it. Nothing is fetched for it. A frame the page asks for
// while its scripts run holds the page back: it stays "interactive" (after DOMContentLoaded)
// until the frame's finish has been reported, then completes as above. Each completed document
// posts kWebHistoryItemChangedNotification before the delegate hears of the finish.
//
// The user agent is the user defaults' registration-domain value "UserAgent" when a web view is
// made, else defaultUserAgent(); it is sent as "User-Agent" and read by navigator.userAgent.
//
// The body's elements and texts are in the page's document model (document.body,
// getElementsByTagName, attributes, offsetWidth/offsetHeight from width/height attributes). Its
// body.scrollHeight follows a fixed rule, so tests can compute it: the font size s is the
// "font-size" number of the page's body rules, else the first in its style elements (16 without
// one), the line height the first "line-height" number (1.2 s without one), the margin m the
// body rules' (else the first) "margin" number (8 without one) plus their "padding" number; the
// body's text breaks into paragraphs at <br> and at block elements (p, div, li, ul, ol,
// table, tr, h1-h6, blockquote, pre, hr), blanks collapse, each paragraph that is not blank wraps
// as TextMetrics lays the system font of size s out in the view's width less 2 m (at the time
// the document is built; a heading's lines in the bold font of its scale k × s, each k line
// heights high: k is the size of the heading's own rule over s, else headingScale), and an image is a block
// of its height attribute (0 without one; none for one that opens a paragraph before its text): scrollHeight
// = ceil(2 m + line height × lines + image heights).
//
// Setting document.location asks the delegate (navigation type "other") once the page's script
// has returned; a NO keeps the current document, a YES loads the address. A "file" address is
// not even asked for unless the page itself was read from a file (the origin rule below). A
// form's submission is asked for the same way, by the form's method: a POST carries its fields
// as an application/x-www-form-urlencoded body.
//
// The scroll view holds the view that shows the page as its first subview (class name
// "WebBrowserView"); the stand-in shows the body's text there as plain text (its paragraphs in
// the page's font size and margin, black, wrapped at the view's width; a heading, h1 to h6, bold
// and larger, as a browser's defaults), so a person reads the page, on the body's background
// colour (a "#rgb" or "#rrggbb" in its style or bgcolor; without one white, as a browser's page,
// or clear in a view that is not opaque). Each <img> of the body stands between the paragraphs
// around it at its width and height attributes (the picture's own size without them, scaled down
// to the width), and shows its picture once its "src" has loaded and decoded; one that opens a
// paragraph before its text and is at most two lines high stands at the start of its first line
// instead, the paragraph beside it (an icon before a line). A form's text fields and buttons
// stand there too, as blocks of their own (WebFormControls.h): what a person types reaches the
// page's elements, and a tap clicks them. Other styles and what scripts change later are not
// drawn. Pictures that arrive in one pass of the main queue are laid out together, once, after it.
//
// Sub-resources (pictures and "src" scripts), frames and the page's own navigations keep a
// browser's origin rule, judged by where the page's text came from: a "file" address is read
// only for a page that was itself read from a file, never for one from a server or a text the
// app shows (whatever base it is shown with, a "file" one included), except that such a text's
// pictures may be the app's own (files within the main bundle's resource folder). A file is
// read only when it is a regular file within a bound (no device, pipe or socket); a page asks
// for at most kMaxPagePictures pictures of at most kMaxPictureBytes each, read (files) and
// decoded (downloads and files) off the main thread, and its pictures together decode to at
// most kMaxPagePixels pixels.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/net/URLRequest.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace plat {

// Posted (default centre, no object) when a page's history item changed: after each document
// completes.
inline constexpr const char* kWebHistoryItemChangedNotification = "WebHistoryItemChangedNotification";

class ImageView;
class Label;
class ScriptContext;
class ScrollView;
class URLSessionTask;
class WebFormControls;
class WebView;

// The touches a test driver hands to a page's document handlers.
enum class WebTouchPhase { Start = 0, Move = 1, End = 2, Cancel = 3 };

enum class WebViewNavigationType {
  LinkClicked = 0,
  FormSubmitted = 1,
  BackForward = 2,
  Reload = 3,
  FormResubmitted = 4,
  Other = 5
};

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual bool shouldStartLoadWithRequest(WebView& /*webView*/, const URLRequest& /*request*/,
                                          WebViewNavigationType /*type*/) {
    return true;
  }
  virtual void webViewDidStartLoad(WebView& /*webView*/) {}
  virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
  virtual void didFailLoadWithError(WebView& /*webView*/, const Error& /*error*/) {}
};

class WebView : public View {
 public:
  // The user agent a web view reports when none is registered.
  static std::string defaultUserAgent();

  explicit WebView(Rect frame = {});
  ~WebView() override;

  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

  virtual void loadRequest(const URLRequest& request);
  // Shows the text as a page whose address is `baseURL` ("about:blank" when empty).
  virtual void loadHTMLString(const std::string& html, const std::string& baseURL);
  virtual void reload();
  virtual void stopLoading();
  bool canGoBack() const;
  void goBack();
  bool isLoading() const { return loadCount_ > 0; }

  // The request of the current (or loading) page; an empty URL before the first load.
  const URLRequest& request() const { return request_; }
  // The text of the current (or loading) page when it was loaded from a string; none otherwise.
  std::optional<std::string> pageHTMLString() const;
  // Evaluates in the current page's context; the text form of the result, "" for none.
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
  // The current page's script context (a blank page's before the first load).
  std::shared_ptr<ScriptContext> scriptContext();

  // A picture of the page: the number of paragraphs before it, its address and the size its
  // attributes give (0 for a side they leave out); `leadsText` when it opens the paragraph after
  // it, before any of that paragraph's text (an icon before a line).
  struct PagePicture {
    std::size_t before = 0;
    std::string src;
    double width = 0;
    double height = 0;
    bool leadsText = false;
  };

  // A link of the page's text (an <a> with an address that no script acts on): the index of its
  // element among the document's <a> elements, the paragraph it runs in and its units there
  // (UTF-16). A link broken across paragraphs is one of these in each.
  struct PageLink {
    std::size_t index = 0;
    std::size_t paragraph = 0;
    std::size_t location = 0;
    std::size_t length = 0;
  };

  // A run of the page's text in a colour of its own (an element's style "color", a font
  // element's color attribute): the paragraph, its units there (UTF-16) and the colour. A run
  // opened inside another opens later and is drawn over it.
  struct PageColour {
    std::size_t paragraph = 0;
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t order = 0;
    Color colour;
  };

  // A heading's font size against the page's (h1 to h6, as a browser's defaults); 1 for text.
  static double headingScale(int level);

  // The current document's size at the view's width: its height is the whole document's, the
  // body's scrollHeight or the shown text with its margins, whichever is more (0 before a page).
  Size sizeThatFits(Size size) const override;

  const std::string& userAgent() const { return userAgent_; }
  const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

  // Uncaught page exceptions and failures of native calls, as text (the owner logs them).
  void setScriptExceptionHandler(std::function<void(const std::string&)> handler);

  // For tests: while set, a page loaded from a text is not built (nothing finishes); clearing it
  // builds the page held back on a later pass of the main queue.
  void setHoldsLoads(bool holds);
  // For tests and benchmarks: while set, pictures that arrive are kept aside; clearing it shows
  // all of them, laid out once on a later pass of the main queue.
  void setHoldsPictures(bool holds);
  // The page's picture views, in document order.
  std::vector<std::shared_ptr<ImageView>> pictureViews() const;

  static constexpr std::size_t kMaxPagePictures = 4096;
  static constexpr std::size_t kMaxPictureBytes = 16u * 1024 * 1024;
  // The pixels all the pictures of one document may decode to (some 96 MB of pixels): a
  // picture whose header gives more than is left is not decoded.
  static constexpr std::uint64_t kMaxPagePixels = 24'000'000;
  // The pixels the current document's pictures took of that budget (decoded or decoding).
  std::uint64_t picturePixels() const;
  // A page or script read from a file.
  static constexpr std::size_t kMaxLocalDocumentBytes = 32u * 1024 * 1024;
  // A page's own text, from a server or a file, counted after decoding: more fails the load with
  // kURLErrorDataLengthExceedsMaximum before anything of it is built. Building the largest page
  // then holds the main thread about a second, most of it its document model, which the page's
  // script budget stops.
  static constexpr std::size_t kMaxPageBytes = 2u * 1024 * 1024;
  bool holdsLoads() const { return holdsLoads_; }
  // For tests: a finger on the page at a client point, through the document's touch handlers
  // (ontouchstart, ontouchmove, ontouchend, ontouchcancel); false when the page set none.
  bool sendTouch(WebTouchPhase phase, Point point);
  // A click on the index-th element of the tag name, as a tap on it gives: its onclick handler
  // runs and, unless it returns false or prevents the default, a link goes to its address (a
  // link-clicked navigation the delegate decides on) and a submit button sends its form. A
  // person's tap on a link's text comes here too. False when there is no such element.
  bool clickElement(const std::string& tagName, std::size_t index = 0);

  // Off: the pages run none of their <script> elements (and fetch no "src" script); a page that
  // only shows text has no use for them.
  bool javaScriptEnabled = true;
  // Settings the platform keeps.
  bool scalesPageToFit = false;
  std::uint64_t dataDetectorTypes = ~std::uint64_t{0};
  bool allowsInlineMediaPlayback = false;
  bool mediaPlaybackRequiresUserAction = true;
  bool mediaPlaybackAllowsAirPlay = true;
  bool suppressesIncrementalRendering = false;
  bool keyboardDisplayRequiresUserAction = true;
  std::int64_t paginationMode = 0;
  std::int64_t paginationBreakingMode = 0;
  double pageLength = 0;
  double gapBetweenPages = 0;

 protected:
  // Called once the new page's context exists, before any of its scripts runs.
  virtual void didCreateScriptContext(ScriptContext& /*context*/) {}
  void didAddSubview(View* subview) override;

 private:
  struct HistoryEntry {
    URLRequest request;
    std::optional<std::string> html;  // a text page
  };
  struct PageScript {
    std::string src;
    std::string text;
  };
  void startLoad(HistoryEntry entry, WebViewNavigationType type, bool record);
  // `pageBound` (when not 0) bounds a page's own text, from a server or a file.
  void fetch(const URLRequest& request, std::uint64_t generation,
             std::function<void(std::optional<std::string> body, Error error)> done,
             std::size_t pageBound = 0);
  void fetchPicture(const URLRequest& request, std::uint64_t generation,
                    std::function<void(const Image& image)> show);
  enum class Reach { Picture, Script, Navigation };
  bool mayReach(const std::string& url, Reach reach) const;
  static bool isAppResource(const std::string& path);
  void showPicture(const std::shared_ptr<ImageView>& view, const Image& image);
  void setNeedsPageLayout();
  void buildDocument(const std::string& html, std::uint64_t generation);
  void runScripts(std::shared_ptr<std::vector<PageScript>> scripts, std::size_t index,
                  std::uint64_t generation);
  void completeDocument(std::uint64_t generation);
  void finishDocument(std::uint64_t generation);
  void frameRequested(const std::string& url);
  std::shared_ptr<ScriptContext> makeContext(const std::string& url);
  void showPageText(const std::vector<std::string>& paragraphs, double fontSize, double margin);
  // The link whose laid-out text holds the point of the page's view, if any.
  std::optional<std::size_t> linkAt(Point point) const;
  void layOutPage();
  void loadPictures(std::uint64_t generation);
  void joinScrollView();
  std::weak_ptr<WebView> weakSelf();

  std::weak_ptr<WebViewDelegate> delegate_;
  URLRequest request_;
  bool documentFromDisk_ = false;  // the current document's text was read from a file
  std::vector<HistoryEntry> history_;
  std::size_t historyIndex_ = 0;
  std::shared_ptr<ScriptContext> context_;
  std::shared_ptr<URLSessionTask> task_;
  std::shared_ptr<ScrollView> scrollView_;
  std::shared_ptr<Label> pageText_;
  std::shared_ptr<WebFormControls> formControls_;
  struct ShownPicture {
    PagePicture picture;
    std::shared_ptr<ImageView> view;
    std::shared_ptr<Label> after;       // the text up to the next picture (a leading one's line)
    std::optional<double> afterHeight;  // its height at measuredWidth_, once measured
    std::shared_ptr<Label> rest;        // after a leading picture's paragraph, the text up to the next
    std::optional<double> restHeight;
    double afterIndent = 0;  // the room the picture takes beside its line, when it leads it
  };
  std::vector<PagePicture> pictures_;
  std::vector<int> headings_;  // each paragraph's heading level, 0 for text
  std::vector<PageLink> links_;
  std::vector<PageColour> colours_;
  // Where each paragraph is shown: its label, its first unit in the label's text and its font.
  struct ParagraphPlace {
    std::shared_ptr<Label> label;
    std::size_t offset = 0;
    Font font;
  };
  std::vector<ParagraphPlace> paragraphPlaces_;
  // The font size a page's own rules give each heading level, 0 where a browser's scale applies.
  std::array<double, 7> headingSizes_{};
  std::vector<ShownPicture> pictureViews_;
  std::vector<std::shared_ptr<URLSessionTask>> pictureTasks_;
  struct PixelBudget;
  std::shared_ptr<PixelBudget> pixelBudget_;
  std::optional<double> pageTextHeight_;
  double measuredWidth_ = -1;
  bool pageLayoutQueued_ = false;
  bool holdsPictures_ = false;
  std::vector<std::pair<std::shared_ptr<ImageView>, Image>> heldPictures_;
  double fontSize_ = 16;
  double margin_ = 0;
  double documentHeight_ = 0;
  std::string userAgent_;
  std::function<void(const std::string&)> exceptionHandler_;
  std::uint64_t generation_ = 0;
  int loadCount_ = 0;
  int pendingFrames_ = 0;        // sub-frames started and not yet finished
  bool awaitingFrames_ = false;  // the document waits for them before its load event
  bool holdsLoads_ = false;
  std::function<void()> heldBuild_;
};

}  // namespace plat
