#include "platform/web/WebView.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLError.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLSession.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/ScriptContext.h"

namespace plat {

namespace {

struct ParsedPage {
  std::string title;
  std::vector<std::pair<std::string, std::string>> metas;
  std::string bodyBackground;
  std::vector<std::pair<std::string, std::string>> scripts;  // src, inline text
};

std::string attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

std::string textContent(xmlNode* node) {
  xmlChar* value = xmlNodeGetContent(node);
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The background colour of a body's style attribute ("background-color: x" or "background: x").
std::string backgroundFromStyle(const std::string& style) {
  std::istringstream in(style);
  std::string declaration;
  std::string found;
  while (std::getline(in, declaration, ';')) {
    const auto colon = declaration.find(':');
    if (colon == std::string::npos) continue;
    const auto name = trim(declaration.substr(0, colon));
    if (name == "background-color" || (name == "background" && found.empty()))
      found = trim(declaration.substr(colon + 1));
  }
  return found;
}

void walk(xmlNode* node, ParsedPage& page) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      const std::string name = reinterpret_cast<const char*>(n->name);
      if (name == "title" && page.title.empty()) {
        page.title = trim(textContent(n));
      } else if (name == "meta") {
        const auto metaName = attribute(n, "name");
        if (!metaName.empty()) page.metas.emplace_back(metaName, attribute(n, "content"));
      } else if (name == "body") {
        page.bodyBackground = backgroundFromStyle(attribute(n, "style"));
        if (page.bodyBackground.empty()) page.bodyBackground = attribute(n, "bgcolor");
      } else if (name == "script") {
        page.scripts.emplace_back(attribute(n, "src"),
                                  attribute(n, "src").empty() ? textContent(n) : std::string());
        continue;  // a script's children are its text
      }
    }
    walk(n->children, page);
  }
}

ParsedPage parsePage(const std::string& html, const std::string& url) {
  ParsedPage page;
  if (html.empty()) return page;
  htmlDocPtr doc =
      htmlReadMemory(html.data(), static_cast<int>(html.size()), url.c_str(), "UTF-8",
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc) return page;
  walk(xmlDocGetRootElement(doc), page);
  xmlFreeDoc(doc);
  return page;
}

// An address relative to the page's, as a browser resolves "src".
std::string resolve(const std::string& src, const std::string& base) {
  if (src.find("://") != std::string::npos) return src;
  const auto parsed = URL::parse(base);
  if (!parsed) return src;
  const auto schemeEnd = base.find("://");
  if (src.rfind("//", 0) == 0) return base.substr(0, schemeEnd + 1) + src;
  const auto pathStart = base.find('/', schemeEnd + 3);
  const std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
  if (src.rfind("/", 0) == 0) return origin + src;
  std::string directory = pathStart == std::string::npos ? "/" : base.substr(pathStart);
  directory = directory.substr(0, directory.find_first_of("?#"));
  directory = directory.substr(0, directory.rfind('/') + 1);
  return origin + directory + src;
}

std::string filePath(const std::string& url) {
  auto path = url.substr(std::string("file://").size());
  path = path.substr(0, path.find_first_of("?#"));
  std::string decoded;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      decoded.push_back(static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      decoded.push_back(path[i]);
    }
  }
  return decoded;
}

}  // namespace

std::string WebView::defaultUserAgent() {
  return "Mozilla/5.0 (Linux; campus headless) AppleWebKit/534.46 (KHTML, like Gecko) Mobile/10A403";
}

namespace {
// The view inside the scroll view that shows the page, found by its class name as on the platform.
class WebBrowserView : public View {
 public:
  using View::View;
  std::string className() const override { return "WebBrowserView"; }
};
}  // namespace

WebView::WebView(Rect frame)
    : View(frame), scrollView_(std::make_shared<ScrollView>(Rect{{0, 0}, frame.size})) {
  scrollView_->addSubview(std::make_shared<WebBrowserView>(Rect{{0, 0}, frame.size}));
  const Value registered = UserDefaults::standard()->registrationDomain()["UserAgent"];
  userAgent_ =
      registered.isString() && !registered.asString()->empty() ? *registered.asString() : defaultUserAgent();
}

std::shared_ptr<ScriptContext> WebView::scriptContext() {
  // The blank page's context is made on first use, once the web view is owned.
  if (!context_) context_ = makeContext("about:blank");
  return context_;
}

WebView::~WebView() {
  if (task_) task_->cancel();
}

std::weak_ptr<WebView> WebView::weakSelf() {
  return std::static_pointer_cast<WebView>(weak_from_this().lock());
}

void WebView::setScriptExceptionHandler(std::function<void(const std::string&)> handler) {
  exceptionHandler_ = std::move(handler);
}

std::shared_ptr<ScriptContext> WebView::makeContext(const std::string& url) {
  auto context = ScriptContext::create(url, userAgent_);
  // The handlers may outlive the web view inside timers: they hold it weakly.
  const std::weak_ptr<WebView> weak = weakSelf();
  context->setExceptionHandler([weak](const std::string& text) {
    if (auto self = weak.lock(); self && self->exceptionHandler_) self->exceptionHandler_(text);
  });
  context->setFrameRequestHandler([weak](const std::string& frameURL) {
    if (auto self = weak.lock()) self->frameRequested(frameURL);
  });
  return context;
}

void WebView::loadRequest(const URLRequest& request) {
  startLoad(HistoryEntry{request, std::nullopt}, WebViewNavigationType::Other, true);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  startLoad(HistoryEntry{URLRequest(baseURL.empty() ? "about:blank" : baseURL), html},
            WebViewNavigationType::Other, true);
}

void WebView::reload() {
  if (history_.empty()) return;
  startLoad(history_[historyIndex_], WebViewNavigationType::Reload, false);
}

void WebView::stopLoading() {
  ++generation_;
  if (task_) task_->cancel();
  task_.reset();
  loadCount_ = 0;
  pendingFrames_ = 0;
  awaitingFrames_ = false;
}

bool WebView::canGoBack() const {
  return !history_.empty() && historyIndex_ > 0;
}

void WebView::goBack() {
  if (!canGoBack()) return;
  --historyIndex_;
  startLoad(history_[historyIndex_], WebViewNavigationType::BackForward, false);
}

void WebView::startLoad(HistoryEntry entry, WebViewNavigationType type, bool record) {
  auto& request = entry.request;
  request.mainDocumentURL = request.url;
  if (!request.hasHTTPHeaderField("User-Agent")) request.setValue(userAgent_, "User-Agent");
  if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, request, type)) return;
  stopLoading();
  const std::uint64_t generation = generation_;
  request_ = request;
  if (record) {
    if (!history_.empty()) history_.resize(historyIndex_ + 1);
    history_.push_back(entry);
    historyIndex_ = history_.size() - 1;
  }
  loadCount_ = 1;
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
  auto weak = weakSelf();
  if (entry.html) {
    const std::string html = *entry.html;
    DispatchQueue::main()->async([weak, html, generation] {
      if (auto self = weak.lock(); self && self->generation_ == generation)
        self->buildDocument(html, generation);
    });
    return;
  }
  fetch(request, generation, [weak, generation](std::optional<std::string> body, Error error) {
    auto self = weak.lock();
    if (!self || self->generation_ != generation) return;
    if (!body) {
      self->loadCount_ = 0;
      if (auto d = self->delegate()) d->didFailLoadWithError(*self, error);
      return;
    }
    self->buildDocument(*body, generation);
  });
}

void WebView::fetch(const URLRequest& request, std::uint64_t generation,
                    std::function<void(std::optional<std::string> body, Error error)> done) {
  auto weak = weakSelf();
  auto deliver = [weak, generation, done](std::optional<std::string> body, Error error) {
    DispatchQueue::main()->async([weak, generation, done, body = std::move(body), error = std::move(error)] {
      auto self = weak.lock();
      if (!self || self->generation_ != generation) return;
      done(body, error);
    });
  };
  if (auto answer = URLProtocol::serve(request)) {
    deliver(std::string(answer->data.begin(), answer->data.end()), {});
    return;
  }
  const std::string& url = request.url;
  const auto lower = [&] {
    std::string s = url.substr(0, url.find(':'));
    for (auto& c : s)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }();
  if (lower == "file") {
    auto content = AtomicFile::read(filePath(url));
    if (!content) {
      deliver(std::nullopt, makeURLError(-1100, url, "The requested URL was not found on this server."));
      return;
    }
    deliver(std::move(content), {});
    return;
  }
  if (lower != "http" && lower != "https") {
    deliver(std::string(), {});
    return;
  }
  task_ = URLSession::shared()->dataTask(request,
                                         [deliver](Data data, std::optional<HTTPURLResponse>, Error error) {
                                           if (!error.domain.empty()) {
                                             deliver(std::nullopt, error);
                                             return;
                                           }
                                           deliver(std::string(data.begin(), data.end()), {});
                                         });
  task_->resume();
}

void WebView::buildDocument(const std::string& html, std::uint64_t generation) {
  context_ = makeContext(request_.url);
  didCreateScriptContext(*context_);
  const auto page = parsePage(html, request_.url);
  if (!page.title.empty()) context_->setDocumentTitle(page.title);
  for (const auto& [name, content] : page.metas)
    context_->addMetaElement(name, content);
  if (!page.bodyBackground.empty()) context_->setBodyStyle("background-color", page.bodyBackground);
  auto scripts = std::make_shared<std::vector<PageScript>>();
  for (const auto& [src, text] : page.scripts)
    scripts->push_back(PageScript{src, text});
  runScripts(scripts, 0, generation);
}

void WebView::runScripts(std::shared_ptr<std::vector<PageScript>> scripts, std::size_t index,
                         std::uint64_t generation) {
  const auto context = context_;
  while (index < scripts->size()) {
    const auto& script = (*scripts)[index];
    if (script.src.empty()) {
      context->evaluate(script.text);
      ++index;
      continue;
    }
    URLRequest request(resolve(script.src, request_.url));
    request.mainDocumentURL = request_.url;
    request.setValue(userAgent_, "User-Agent");
    const std::size_t next = index + 1;
    auto weak = weakSelf();
    fetch(request, generation,
          [weak, scripts, next, generation, context](std::optional<std::string> body, Error) {
            auto self = weak.lock();
            if (!self || self->context_ != context) return;
            if (body) context->evaluate(*body);
            self->runScripts(scripts, next, generation);
          });
    return;
  }
  completeDocument(generation);
}

void WebView::completeDocument(std::uint64_t generation) {
  if (generation != generation_) return;
  const auto context = context_;
  context->setReadyState("interactive");
  context->dispatchWindowEvent("DOMContentLoaded");
  // Frames the page asked for while it was built hold its load event back, as a browser's
  // sub-resources do: the document stays "interactive" until the last of them has finished.
  if (pendingFrames_ > 0) {
    awaitingFrames_ = true;
    return;
  }
  finishDocument(generation);
}

void WebView::finishDocument(std::uint64_t generation) {
  if (generation != generation_) return;
  awaitingFrames_ = false;
  const auto context = context_;
  context->setReadyState("complete");
  context->dispatchWindowEvent("load");
  task_.reset();
  loadCount_ = std::max(0, loadCount_ - 1);
  // The page's history item now has its title.
  NotificationCenter::defaultCenter()->post(kWebHistoryItemChangedNotification);
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::frameRequested(const std::string& url) {
  URLRequest request(resolve(url, request_.url));
  request.mainDocumentURL = request_.url;
  auto d = delegate();
  if (d && !d->shouldStartLoadWithRequest(*this, request, WebViewNavigationType::Other)) return;
  ++loadCount_;
  ++pendingFrames_;
  if (d) d->webViewDidStartLoad(*this);
  auto weak = weakSelf();
  const std::uint64_t generation = generation_;
  DispatchQueue::main()->async([weak, generation] {
    auto self = weak.lock();
    if (!self || self->generation_ != generation) return;
    self->loadCount_ = std::max(0, self->loadCount_ - 1);
    self->pendingFrames_ = std::max(0, self->pendingFrames_ - 1);
    if (auto delegate = self->delegate()) delegate->webViewDidFinishLoad(*self);
    if (self->generation_ == generation && self->awaitingFrames_ && self->pendingFrames_ == 0)
      self->finishDocument(generation);
  });
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  const auto context = scriptContext();
  return context->evaluate(script).value_or("");
}

}  // namespace plat
