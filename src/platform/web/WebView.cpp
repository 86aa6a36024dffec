#include "platform/web/WebView.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/Image.h"
#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLError.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLSession.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/StyleDeclarations.h"
#include "platform/web/WebFormControls.h"

namespace plat {

namespace {

constexpr double kDefaultBodyMargin = 8;

struct ParsedPage {
  std::string title;
  std::vector<std::pair<std::string, std::string>> metas;
  std::string bodyBackground;
  std::vector<std::pair<std::string, std::string>> scripts;  // src, inline text
  Value bodyNodes = Value::array();
  double scrollHeight = 0;
  // The body's text as the page shows it: its paragraphs in the font size, inside the margin,
  // each with its heading level (1 to 6 for h1 to h6, 0 for plain text).
  std::vector<std::string> paragraphs;
  std::vector<int> headings;
  // The pictures among them: the paragraph count before each and its address and size.
  std::vector<WebView::PagePicture> pictures;
  std::vector<WebFormControls::FormControl> controls;
  std::vector<WebView::PageLink> links;
  std::vector<WebView::PageColour> colours;
  double fontSize = 16;
  std::array<double, 7> headingSizes{};
  double margin = kDefaultBodyMargin;
  // The text colour the page's styles or its first font element give, black without one.
  Color textColor = Color::blackColor();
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
  std::string found;
  for (const auto& [name, value] : styleDeclarations(style))
    if (name == "background-color" || (name == "background" && found.empty())) found = value;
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

bool isBlockElement(const std::string& name) {
  static const char* const kBlocks[] = {"p",  "div", "li", "ul", "ol", "table",      "tr",  "h1",
                                        "h2", "h3",  "h4", "h5", "h6", "blockquote", "pre", "hr"};
  for (const char* block : kBlocks)
    if (name == block) return true;
  return false;
}

// The body's elements and texts for the page's script model; scripts and styles stay out.
Value bodyNodes(xmlNode* first) {
  Value nodes = Value::array();
  for (xmlNode* n = first; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) nodes.push_back(Value(std::string(reinterpret_cast<const char*>(n->content))));
      continue;
    }
    if (n->type != XML_ELEMENT_NODE) continue;
    const std::string name = reinterpret_cast<const char*>(n->name);
    if (name == "script" || name == "style") continue;
    Value attributes = Value::dictionary();
    for (xmlAttr* a = n->properties; a; a = a->next) {
      const std::string attributeName = reinterpret_cast<const char*>(a->name);
      attributes[attributeName] = attribute(n, attributeName.c_str());
    }
    Value element = Value::array();
    element.push_back(Value(name));
    element.push_back(std::move(attributes));
    element.push_back(bodyNodes(n->children));
    nodes.push_back(std::move(element));
  }
  return nodes;
}

void collectStyles(xmlNode* node, std::string& styles) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == "style") {
      styles += textContent(n) + "\n";
      continue;
    }
    collectStyles(n->children, styles);
  }
}

// The number the first declaration of `property` that starts with one gives.
std::optional<double> styleNumber(const std::vector<StyleDeclaration>& styles, const std::string& property) {
  for (const auto& [name, value] : styles) {
    if (name != property) continue;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end != value.c_str()) return number;
  }
  return std::nullopt;
}

// The value of the first declaration of `property`, empty without one.
std::string styleText(const std::vector<StyleDeclaration>& styles, const std::string& property) {
  for (const auto& [name, value] : styles)
    if (name == property) return value;
  return {};
}

// "#rgb", "#rrggbb" (the leading '#' may be missing, as old pages write it), "white" or "black": a
// text colour, and a body's background (white, a page's own, for anything else).
std::optional<Color> cssColor(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text == "white") return Color::whiteColor();
  if (text == "black") return Color::blackColor();
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() == 3) text = {text[0], text[0], text[1], text[1], text[2], text[2]};
  if (text.size() != 6 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return std::nullopt;
  const unsigned long rgb = std::stoul(text, nullptr, 16);
  return Color::rgb255(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                       static_cast<int>(rgb & 0xFF));
}

std::optional<Color> firstFontColor(xmlNode* node) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (std::string(reinterpret_cast<const char*>(n->name)) == "font")
      if (const auto color = cssColor(attribute(n, "color"))) return color;
    if (const auto inner = firstFontColor(n->children)) return inner;
  }
  return std::nullopt;
}

// The blocks of the body for its height: paragraphs of text and images.
struct ContentBlocks {
  std::vector<std::string> paragraphs;
  std::vector<int> headings;
  std::vector<WebView::PagePicture> pictures;
  std::vector<WebFormControls::FormControl> controls;
  std::map<std::string, std::size_t> controlCounts;
  std::vector<WebView::PageLink> links;
  // The links whose text runs in the current paragraph: their index and where their text starts
  // in it (and, once closed, ends), before blanks collapse.
  struct LinkRun {
    std::size_t index = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  std::vector<LinkRun> openLinks;
  std::vector<LinkRun> closedLinks;
  // The coloured elements whose text runs in the current paragraph, as the links'.
  struct ColourRun {
    std::size_t order = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    Color colour;
  };
  std::vector<ColourRun> openColours;
  std::vector<ColourRun> closedColours;
  std::size_t colourOrder = 0;
  std::vector<WebView::PageColour> colours;
  void openColour(const Color& colour) { openColours.push_back({colourOrder++, current.size(), 0, colour}); }
  void closeColour() {
    if (openColours.empty()) return;
    auto run = openColours.back();
    run.end = current.size();
    closedColours.push_back(run);
    openColours.pop_back();
  }
  double imageHeight = 0;
  std::string current;
  int heading = 0;          // the level of the heading element the text is in
  double leadingLimit = 0;  // the highest a picture that leads its line stands (two lines)
  // A picture that opens a paragraph, before any of its text: it leads that paragraph's first
  // line when text follows it in the same block.
  std::optional<std::size_t> leading;
  std::optional<double> leadingHeight;
  void openLink(std::size_t index) { openLinks.push_back({index, current.size(), 0}); }
  void closeLink() {
    if (openLinks.empty()) return;
    closedLinks.push_back({openLinks.back().index, openLinks.back().begin, current.size()});
    openLinks.pop_back();
  }
  void endParagraph() {
    std::string collapsed;
    // Where each byte of the text starts in the collapsed text: a run of blanks stands at the
    // place of the one blank it becomes.
    std::vector<std::size_t> at(current.size() + 1, 0);
    bool blank = false;
    for (std::size_t i = 0; i < current.size(); ++i) {
      const char c = current[i];
      at[i] = collapsed.size();
      if (std::isspace(static_cast<unsigned char>(c))) {
        blank = true;
        continue;
      }
      if (blank && !collapsed.empty()) collapsed += ' ';
      at[i] = collapsed.size();
      blank = false;
      collapsed += c;
    }
    at[current.size()] = collapsed.size();
    // A link broken by a line or a block goes on in the next paragraph.
    for (auto& open : openLinks) {
      closedLinks.push_back({open.index, open.begin, current.size()});
      open.begin = 0;
    }
    if (!collapsed.empty()) {
      for (const auto& run : closedLinks) {
        std::size_t begin = at[run.begin], end = at[run.end];
        while (begin < end && collapsed[begin] == ' ')
          ++begin;
        while (end > begin && collapsed[end - 1] == ' ')
          --end;
        if (begin == end) continue;
        links.push_back({run.index, paragraphs.size(),
                         text::utf16Length(std::string_view(collapsed).substr(0, begin)),
                         text::utf16Length(std::string_view(collapsed).substr(begin, end - begin))});
      }
    }
    closedLinks.clear();
    for (auto& open : openColours) {
      closedColours.push_back({open.order, open.begin, current.size(), open.colour});
      open.begin = 0;
    }
    if (!collapsed.empty()) {
      for (const auto& run : closedColours) {
        const std::size_t begin = at[run.begin], end = at[run.end];
        if (begin >= end) continue;
        colours.push_back({paragraphs.size(), text::utf16Length(std::string_view(collapsed).substr(0, begin)),
                           text::utf16Length(std::string_view(collapsed).substr(begin, end - begin)),
                           run.order, run.colour});
      }
    }
    closedColours.clear();
    if (!collapsed.empty()) {
      paragraphs.push_back(collapsed);
      headings.push_back(heading);
      if (leading) {
        pictures[*leading].leadsText = true;
        imageHeight -= leadingHeight.value_or(0);
      }
    }
    leading.reset();
    leadingHeight.reset();
    current.clear();
  }
};

bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

int headingLevel(const std::string& name) {
  return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6' ? name[1] - '0' : 0;
}

void collectBlocks(xmlNode* first, ContentBlocks& blocks) {
  for (xmlNode* n = first; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) blocks.current += reinterpret_cast<const char*>(n->content);
      continue;
    }
    if (n->type != XML_ELEMENT_NODE) continue;
    const std::string name = reinterpret_cast<const char*>(n->name);
    if (name == "script" || name == "style" || name == "head" || name == "title") continue;
    if (name == "br") {
      blocks.endParagraph();
      continue;
    }
    if (auto control = WebFormControls::controlOf(
            name, [n](const char* key) { return attribute(n, key); }, textContent(n), blocks.controlCounts)) {
      // A control holds its place as a blank picture of its height.
      blocks.endParagraph();
      blocks.imageHeight += control->height();
      control->picture = blocks.pictures.size();
      blocks.pictures.push_back({blocks.paragraphs.size(), "", 0, control->height()});
      blocks.controls.push_back(std::move(*control));
      continue;
    }
    // A link's text is where a tap follows it (one that a script acts on is a button above).
    const bool link = name == "a" && !trim(attribute(n, "href")).empty();
    if (link) blocks.openLink(blocks.controlCounts["a"] - 1);
    if (name == "img") {
      const bool opens = isBlank(blocks.current) && !blocks.leading;
      blocks.endParagraph();
      const double height = std::max(0.0, std::strtod(attribute(n, "height").c_str(), nullptr));
      blocks.imageHeight += height;
      if (opens && height <= blocks.leadingLimit) {
        blocks.leading = blocks.pictures.size();
        blocks.leadingHeight = height;
      }
      blocks.pictures.push_back({blocks.paragraphs.size(), attribute(n, "src"),
                                 std::max(0.0, std::strtod(attribute(n, "width").c_str(), nullptr)), height});
      continue;
    }
    const bool block = isBlockElement(name);
    if (block) blocks.endParagraph();
    const int outer = blocks.heading;
    if (const int level = headingLevel(name)) blocks.heading = level;
    // An element's own colour: its style's "color", else a font element's attribute.
    std::optional<Color> colour;
    for (const auto& [property, value] : styleDeclarations(attribute(n, "style")))
      if (property == "color") colour = cssColor(value);
    if (!colour && name == "font") colour = cssColor(attribute(n, "color"));
    if (colour) blocks.openColour(*colour);
    collectBlocks(n->children, blocks);
    if (colour) blocks.closeColour();
    if (link) blocks.closeLink();
    if (block) blocks.endParagraph();
    blocks.heading = outer;
  }
}

xmlNode* findElement(xmlNode* node, const char* name) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == name) return n;
    if (xmlNode* inner = findElement(n->children, name)) return inner;
  }
  return nullptr;
}

double contentHeight(xmlNode* root, xmlNode* body, double viewWidth, ParsedPage& page) {
  std::string styleSheets;
  collectStyles(root, styleSheets);
  const auto styles = styleDeclarations(styleSheets);
  // The body's own rules first; a sheet that does not name the body gives its first value.
  const auto bodyRules = ruleDeclarations(styleSheets, "body");
  const auto bodyNumber = [&](const char* property) {
    const auto own = styleNumber(bodyRules, property);
    return own ? own : styleNumber(styles, property);
  };
  const double fontSize = bodyNumber("font-size").value_or(16);
  const double lineHeight = styleNumber(styles, "line-height").value_or(TextMetrics::kLineHeight * fontSize);
  // A page that sets no margin has a browser's: 8 points around the body. The body's padding
  // lies inside it, so the text stands off the edges by both.
  const double margin =
      bodyNumber("margin").value_or(kDefaultBodyMargin) + styleNumber(bodyRules, "padding").value_or(0);
  for (int level = 1; level <= 6; ++level)
    page.headingSizes[static_cast<std::size_t>(level)] = std::max(
        0.0,
        styleNumber(ruleDeclarations(styleSheets, "h" + std::to_string(level)), "font-size").value_or(0));
  ContentBlocks blocks;
  blocks.leadingLimit = 2 * TextMetrics::lineHeight(Font::systemFont(fontSize));
  collectBlocks(body->children, blocks);
  blocks.endParagraph();
  page.paragraphs = blocks.paragraphs;
  page.headings = blocks.headings;
  page.pictures = blocks.pictures;
  page.controls = blocks.controls;
  page.links = blocks.links;
  page.colours = blocks.colours;
  page.fontSize = fontSize;
  page.margin = margin;
  if (const auto color = cssColor(styleText(styles, "color")))
    page.textColor = *color;
  else if (const auto fontColor = firstFontColor(body->children))
    page.textColor = *fontColor;
  const double width = std::max(0.0, viewWidth - 2 * margin);  // 0: no view width, no wrapping
  double height = 2 * margin + blocks.imageHeight;
  for (std::size_t i = 0; i < blocks.paragraphs.size(); ++i) {
    const int level = blocks.headings[i];
    const double own = level ? page.headingSizes[static_cast<std::size_t>(level)] : 0;
    const double scale = own > 0 && fontSize > 0 ? own / fontSize : WebView::headingScale(level);
    const Font font = level ? Font::boldSystemFont(fontSize * scale) : Font::systemFont(fontSize);
    height += lineHeight * scale *
              static_cast<double>(TextMetrics::layout(blocks.paragraphs[i], font, width).size());
  }
  return std::ceil(height);
}

// Browsers read the oldest named references without their semicolon too ("&nbsp&nbsp" is two
// spaces); the parser does not, so they get theirs before it reads the page.
std::string withLegacyReferences(const std::string& html) {
  static constexpr std::string_view kNames[] = {"nbsp", "amp", "lt", "gt", "quot"};
  std::string out;
  out.reserve(html.size());
  for (std::size_t i = 0; i < html.size(); ++i) {
    out += html[i];
    if (html[i] != '&') continue;
    for (const auto name : kNames) {
      if (html.compare(i + 1, name.size(), name) != 0) continue;
      out += name;
      i += name.size();
      if (i + 1 >= html.size() || html[i + 1] != ';') out += ';';
      break;
    }
  }
  return out;
}

ParsedPage parsePage(const std::string& source, const std::string& url, double viewWidth) {
  ParsedPage page;
  if (source.empty()) return page;
  const std::string html = withLegacyReferences(source);
  htmlDocPtr doc =
      htmlReadMemory(html.data(), static_cast<int>(html.size()), url.c_str(), "UTF-8",
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc) return page;
  walk(xmlDocGetRootElement(doc), page);
  if (xmlNode* body = findElement(xmlDocGetRootElement(doc), "body")) {
    page.bodyNodes = bodyNodes(body->children);
    page.scrollHeight = contentHeight(xmlDocGetRootElement(doc), body, viewWidth, page);
  }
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

// "scheme:..." (the page's own message addresses have no "//").
bool hasScheme(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return false;
  return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
  });
}

// The scheme of an address in lower case ("" without one).
std::string lowerScheme(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  for (auto& c : scheme)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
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
// A finger that comes down on a link's text and lifts on it follows the link; every other touch
// goes on to the views behind, as it did before the page had links.
class WebBrowserView : public View {
 public:
  using View::View;
  std::string className() const override { return "WebBrowserView"; }

  std::function<std::optional<std::size_t>(Point)> linkAt;
  std::function<void(std::size_t)> followLink;

  void touchesBegan(const TouchSet& touches, const Event& event) override {
    pressed_ = touches.size() == 1 && linkAt ? linkAt(touches.front()->locationInView(this)) : std::nullopt;
    if (!pressed_) View::touchesBegan(touches, event);
  }
  void touchesMoved(const TouchSet& touches, const Event& event) override {
    if (!pressed_) View::touchesMoved(touches, event);
  }
  void touchesEnded(const TouchSet& touches, const Event& event) override {
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (!pressed) {
      View::touchesEnded(touches, event);
      return;
    }
    if (linkAt(touches.front()->locationInView(this)) == pressed && followLink) followLink(*pressed);
  }
  void touchesCancelled(const TouchSet& touches, const Event& event) override {
    if (!std::exchange(pressed_, std::nullopt)) View::touchesCancelled(touches, event);
  }

 private:
  std::optional<std::size_t> pressed_;
};
}  // namespace

WebView::WebView(Rect frame)
    : View(frame),
      scrollView_(std::make_shared<ScrollView>(Rect{{0, 0}, frame.size})),
      formControls_(std::make_shared<WebFormControls>()) {
  scrollView_->addSubview(std::make_shared<WebBrowserView>(Rect{{0, 0}, frame.size}));
  const Value registered = UserDefaults::standard()->registrationDomain()["UserAgent"];
  userAgent_ =
      registered.isString() && !registered.asString()->empty() ? *registered.asString() : defaultUserAgent();
}

// The scroll view joins the web view once there is a page to show or the app lays a view of its
// own on it (a view has no parent to give while it is being made), and stands where it would
// had it been there from the start: under the app's views, above the ones sent to the back.
void WebView::joinScrollView() {
  if (scrollView_->superviewPtr() == this) return;
  scrollView_->setFrame(bounds());
  scrollView_->setAutoresizingMask(kFlexibleSize);
  insertSubview(scrollView_, 0);
}

void WebView::didAddSubview(View* subview) {
  View::didAddSubview(subview);
  if (subview != scrollView_.get()) joinScrollView();
}

double WebView::headingScale(int level) {
  static constexpr double kScales[] = {1, 2, 1.5, 1.17, 1, 0.83, 0.67};
  return level >= 1 && level <= 6 ? kScales[level] : 1;
}

void WebView::showPageText(const std::vector<std::string>& paragraphs, double fontSize, double margin) {
  joinScrollView();
  const auto& browser = scrollView_->subviews().front();
  if (!pageText_) {
    pageText_ = std::make_shared<Label>();
    pageText_->setNumberOfLines(0);
    pageText_->setTextColor(Color::blackColor());
    browser->addSubview(pageText_);
  }
  for (const auto& shown : pictureViews_) {
    shown.view->removeFromSuperview();
    if (shown.after) shown.after->removeFromSuperview();
    if (shown.rest) shown.rest->removeFromSuperview();
  }
  pictureViews_.clear();
  heldPictures_.clear();
  fontSize_ = fontSize;
  margin_ = margin;
  headings_.resize(paragraphs.size(), 0);
  paragraphPlaces_.assign(paragraphs.size(), {});
  const auto font = Font::systemFont(fontSize_);
  if (auto* shown = dynamic_cast<WebBrowserView*>(browser.get()); shown && !shown->linkAt) {
    const std::weak_ptr<WebView> weak = weakSelf();
    shown->linkAt = [weak](Point point) {
      const auto self = weak.lock();
      return self ? self->linkAt(point) : std::nullopt;
    };
    shown->followLink = [weak](std::size_t index) {
      if (const auto self = weak.lock()) self->clickElement("a", index);
    };
  }
  // The texts between the pictures do not change while the page stands: each label gets its
  // run once, and is measured again only when the width it wraps in changes. A run that holds a
  // heading is drawn as attributed text, the heading in its own bold size.
  std::size_t next = 0;
  const auto setRun = [&](const std::shared_ptr<Label>& shown, std::size_t end) {
    Label& label = *shown;
    end = std::min(end, paragraphs.size());
    const std::size_t first = next;
    bool headed = false;
    std::string text;
    std::size_t units = 0;
    AttributedString attributed;
    for (; next < end; ++next) {
      const std::string line = (text.empty() ? "" : "\n") + paragraphs[next];
      text += line;
      TextAttributes attributes;
      if (const int level = headings_[next]) {
        headed = true;
        const double own = level <= 6 ? headingSizes_[static_cast<std::size_t>(level)] : 0;
        attributes.font = Font::boldSystemFont(own > 0 ? own : fontSize_ * headingScale(level));
      }
      const std::size_t lineUnits = text::utf16Length(line);
      paragraphPlaces_[next] = {shown, units + lineUnits - text::utf16Length(paragraphs[next]),
                                attributes.font.value_or(font)};
      units += lineUnits;
      attributed.append(line, attributes);
    }
    // The runs of a colour of their own are drawn in it, an inner one over its outer one.
    bool coloured = false;
    for (const auto& run : colours_) {
      if (run.paragraph < first || run.paragraph >= next) continue;
      attributed.addColor({paragraphPlaces_[run.paragraph].offset + run.location, run.length}, run.colour);
      coloured = true;
    }
    label.setFont(font);
    if (headed || coloured)
      label.setAttributedText(std::move(attributed));
    else
      label.setText(text);
  };
  const auto textLabel = [&]() {
    auto label = std::make_shared<Label>();
    label->setNumberOfLines(0);
    label->setTextColor(Color::blackColor());
    browser->addSubview(label);
    return label;
  };
  setRun(pageText_, pictures_.empty() ? paragraphs.size() : pictures_.front().before);
  pageTextHeight_.reset();
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    auto view = std::make_shared<ImageView>();
    view->setContentMode(ContentMode::ScaleAspectFit);
    browser->addSubview(view);
    const std::size_t end = i + 1 < pictures_.size() ? pictures_[i + 1].before : paragraphs.size();
    auto after = textLabel();
    std::shared_ptr<Label> rest;
    if (pictures_[i].leadsText) {
      setRun(after, next + 1);
      rest = textLabel();
      setRun(rest, end);
    } else {
      setRun(after, end);
    }
    pictureViews_.push_back({pictures_[i], view, after, std::nullopt, rest, std::nullopt});
  }
  layOutPage();
}

// A link's boxes are the pieces of its text on each line its paragraph's label shows, measured
// by the same rules the label lays its text out with.
std::optional<std::size_t> WebView::linkAt(Point point) const {
  const auto& browser = scrollView_->subviews().front();
  for (const auto& link : links_) {
    if (link.paragraph >= paragraphPlaces_.size()) continue;
    const auto& place = paragraphPlaces_[link.paragraph];
    if (!place.label || place.label->isHidden()) continue;
    const Label& label = *place.label;
    const auto lines = label.displayedLines();
    const Rect text = label.convertRectTo(label.textRect(lines), browser.get());
    const std::size_t begin = place.offset + link.location, end = begin + link.length;
    double y = text.y();
    for (const auto& line : lines) {
      const std::size_t from = std::max(begin, line.range.location);
      const std::size_t to = std::min(end, line.range.end());
      if (from < to && point.y >= y && point.y < y + line.height) {
        const double x = text.x() + TextMetrics::width(text::substring(label.text(), line.range.location,
                                                                       from - line.range.location),
                                                       place.font);
        const double w = TextMetrics::width(text::substring(label.text(), from, to - from), place.font);
        if (point.x >= x && point.x < x + w) return link.index;
      }
      y += line.height;
    }
  }
  return std::nullopt;
}

// The text before the first picture in the page's label, each picture at its size fitted to the
// width, and the text after it in a label of its own below, as the blocks fall in the body. A
// picture that leads a paragraph and is at most two lines high stands at the start of its first
// line, the paragraph beside it, and the rest of the text below.
void WebView::layOutPage() {
  pageLayoutQueued_ = false;
  const auto& browser = scrollView_->subviews().front();
  const double width = std::max(0.0, bounds().size.width - 2 * margin_);
  if (width != measuredWidth_) {
    measuredWidth_ = width;
    pageTextHeight_.reset();
    for (auto& shown : pictureViews_) {
      shown.afterHeight.reset();
      shown.restHeight.reset();
    }
  }
  double y = margin_;
  const auto measure = [](Label& label, std::optional<double>& measured, double within) {
    if (!measured) measured = label.text().empty() ? 0 : std::ceil(label.sizeThatFits({within, 1e9}).height);
    return *measured;
  };
  const auto placeText = [&](Label& label, std::optional<double>& measured) {
    label.setFrame({{margin_, y}, {width, measure(label, measured, width)}});
    y += *measured;
  };
  const double line = TextMetrics::lineHeight(Font::systemFont(fontSize_));
  constexpr double kIconGap = 4;
  placeText(*pageText_, pageTextHeight_);
  for (auto& shown : pictureViews_) {
    double w = shown.picture.width, h = shown.picture.height;
    if (const auto& image = shown.view->image(); !image.isEmpty() && (w <= 0 || h <= 0)) {
      w = w > 0 ? w : image.width() * (h > 0 ? h / image.height() : 1);
      h = h > 0 ? h : image.height() * (w / image.width());
    }
    if (shown.rest && h <= 2 * line && w + kIconGap < width) {
      // An icon before its line: as high as the line at most, the paragraph beside it.
      if (h > line && h > 0) {
        w *= line / h;
        h = line;
      }
      w = std::max(0.0, w);
      h = std::max(0.0, h);
      shown.view->setFrame({{margin_, y + (line - h) / 2}, {w, h}});
      const double beside = w > 0 ? w + kIconGap : 0;
      if (beside != shown.afterIndent) {
        shown.afterIndent = beside;
        shown.afterHeight.reset();
      }
      const double text = measure(*shown.after, shown.afterHeight, width - beside);
      shown.after->setFrame({{margin_ + beside, y}, {width - beside, text}});
      y += std::max(text, h);
      placeText(*shown.rest, shown.restHeight);
      continue;
    }
    if (w > width && w > 0) {
      h *= width / w;
      w = width;
    }
    shown.view->setFrame({{margin_, y}, {std::max(0.0, w), std::max(0.0, h)}});
    y += std::max(0.0, h);
    if (shown.afterIndent != 0) {
      shown.afterIndent = 0;
      shown.afterHeight.reset();
    }
    placeText(*shown.after, shown.afterHeight);
    if (shown.rest) placeText(*shown.rest, shown.restHeight);
  }
  formControls_->layOut([this](std::size_t i) { return pictureViews_.at(i).view->frame(); }, width);
  documentHeight_ = y > margin_ ? y + margin_ : 0;
  browser->setFrame({{0, 0}, {bounds().size.width, std::max(bounds().size.height, y + margin_)}});
  scrollView_->setContentSize(browser->frame().size);
}

// However many pictures arrive in one pass of the main queue, the page is laid out once after
// them: laying it out for each would cost the square of its pictures.
void WebView::setNeedsPageLayout() {
  if (pageLayoutQueued_) return;
  pageLayoutQueued_ = true;
  const std::uint64_t generation = generation_;
  auto weak = weakSelf();
  DispatchQueue::main()->async([weak, generation] {
    auto self = weak.lock();
    if (!self || !self->pageLayoutQueued_) return;
    if (self->generation_ != generation) {
      self->pageLayoutQueued_ = false;
      return;
    }
    self->layOutPage();
  });
}

void WebView::showPicture(const std::shared_ptr<ImageView>& view, const Image& image) {
  if (holdsPictures_) {
    heldPictures_.emplace_back(view, image);
    return;
  }
  view->setImage(image);
  setNeedsPageLayout();
}

void WebView::setHoldsPictures(bool holds) {
  holdsPictures_ = holds;
  if (holds) return;
  for (const auto& [view, image] : heldPictures_)
    view->setImage(image);
  const bool any = !heldPictures_.empty();
  heldPictures_.clear();
  if (any) setNeedsPageLayout();
}

// Whether the page may ask for `url` as a picture or a script, or send the view there (a script
// setting its location, a frame). A page's trust comes from where its text came from, not from
// the address it is shown at: only a page read from the disk may reach the disk. A page from a
// server, or a text the app shows (a server's HTML under a base in the app's bundle among
// them), never makes the app read a local file; the app's own pictures, the resources it ships,
// are the one thing such a page may show from the disk.
bool WebView::mayReach(const std::string& url, Reach reach) const {
  if (lowerScheme(url) != "file" || documentFromDisk_) return true;
  return reach == Reach::Picture && isAppResource(filePath(url));
}

// A file within the app's resource folder, once every link and ".." is resolved.
bool WebView::isAppResource(const std::string& path) {
  const std::string resources = Bundle::main().resourcePath();
  if (resources.empty() || path.empty()) return false;
  std::error_code error;
  const auto root = std::filesystem::weakly_canonical(resources, error);
  if (error) return false;
  const auto file = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end() && fileAt != file.end();
}

// What the pictures of one document may decode to, together; reserved from any thread.
struct WebView::PixelBudget {
  explicit PixelBudget(std::uint64_t total) : left(total), total(total) {}
  bool take(std::uint64_t pixels) {
    std::lock_guard lock(mutex);
    if (pixels > left) return false;
    left -= pixels;
    return true;
  }
  void giveBack(std::uint64_t pixels) {
    std::lock_guard lock(mutex);
    left = std::min(total, left + pixels);
  }
  std::uint64_t used() const {
    std::lock_guard lock(mutex);
    return total - left;
  }
  mutable std::mutex mutex;
  std::uint64_t left;
  const std::uint64_t total;
};

// Each picture is asked for once the page is built (at most kMaxPagePictures of them); it takes
// its place when its bytes decode.
void WebView::loadPictures(std::uint64_t generation) {
  for (const auto& task : pictureTasks_)
    task->cancel();
  pictureTasks_.clear();
  pixelBudget_ = std::make_shared<PixelBudget>(kMaxPagePixels);
  std::size_t asked = 0;
  for (std::size_t i = 0; i < pictureViews_.size() && asked < kMaxPagePictures; ++i) {
    if (pictureViews_[i].picture.src.empty()) continue;
    auto request = URLRequest::picture(resolve(pictureViews_[i].picture.src, request_.url));
    if (!mayReach(request.url, Reach::Picture)) continue;
    ++asked;
    request.mainDocumentURL = request_.url;
    request.setValue(userAgent_, "User-Agent");
    request.maximumBodyLength = static_cast<std::int64_t>(kMaxPictureBytes);
    auto weak = weakSelf();
    const auto view = pictureViews_[i].view;
    fetchPicture(request, generation, [weak, view](const Image& image) {
      if (auto self = weak.lock()) self->showPicture(view, image);
    });
  }
}

// A picture's bytes are read (a file's) and decoded off the main thread where they come from
// there; the main queue only shows the decoded picture.
void WebView::fetchPicture(const URLRequest& request, std::uint64_t generation,
                           std::function<void(const Image& image)> show) {
  auto weak = weakSelf();
  auto deliver = [weak, generation, show](Image image) {
    if (image.isEmpty()) return;
    DispatchQueue::main()->async([weak, generation, show, image = std::move(image)] {
      auto self = weak.lock();
      if (!self || self->generation_ != generation) return;
      show(image);
    });
  };
  // The page's pictures share its pixel budget: each reserves what its header gives before it
  // is decoded, and one past what is left is not decoded at all.
  const auto decode = [budget = pixelBudget_](const Data& bytes) {
    if (bytes.size() > kMaxPictureBytes) return Image();
    std::uint64_t taken = 0;
    Image image = Image::decodeAdmitted(bytes, [&](std::uint64_t pixels) {
      if (!budget->take(pixels)) return false;
      taken += pixels;
      return true;
    });
    if (image.isEmpty()) budget->giveBack(taken);
    return image;
  };
  if (auto answer = URLProtocol::serve(request)) {
    deliver(decode(answer->data));
    return;
  }
  const std::string scheme = lowerScheme(request.url);
  if (scheme == "file") {
    DispatchQueue::global()->async([path = filePath(request.url), deliver, decode] {
      const auto read = readRegularFile(path, kMaxPictureBytes);
      if (read.content) deliver(decode(Data(read.content->begin(), read.content->end())));
    });
    return;
  }
  if (scheme != "http" && scheme != "https") return;
  auto task = URLSession::shared()->dataTask(
      request, [deliver, decode](Data data, std::optional<HTTPURLResponse>, Error error) {
        if (!error.domain.empty()) return;
        deliver(decode(data));
      });
  task->resume();
  pictureTasks_.push_back(std::move(task));
}

std::uint64_t WebView::picturePixels() const {
  return pixelBudget_ ? pixelBudget_->used() : 0;
}

std::vector<std::shared_ptr<ImageView>> WebView::pictureViews() const {
  std::vector<std::shared_ptr<ImageView>> views;
  views.reserve(pictureViews_.size());
  for (const auto& shown : pictureViews_)
    views.push_back(shown.view);
  return views;
}

Size WebView::sizeThatFits(Size /*size*/) const {
  return {bounds().size.width, documentHeight_};
}

std::shared_ptr<ScriptContext> WebView::scriptContext() {
  // The blank page's context is made on first use, once the web view is owned.
  if (!context_) context_ = makeContext("about:blank");
  return context_;
}

WebView::~WebView() {
  if (task_) task_->cancel();
  for (const auto& task : pictureTasks_)
    task->cancel();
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
  // The page's script is still running: the navigation is asked for once it has returned.
  context->setNavigationHandler([weak](const ScriptContext::Navigation& navigation) {
    DispatchQueue::main()->async([weak, navigation] {
      auto self = weak.lock();
      if (!self) return;
      const std::string& target = navigation.url;
      URLRequest request(hasScheme(target) ? target : resolve(target, self->request_.url), navigation.method);
      if (navigation.method == "POST") {
        request.body = Data(navigation.body.begin(), navigation.body.end());
        request.setValue("application/x-www-form-urlencoded", "Content-Type");
      }
      if (!self->mayReach(request.url, Reach::Navigation)) return;
      using Cause = ScriptContext::Navigation::Cause;
      const auto type = navigation.cause == Cause::Link   ? WebViewNavigationType::LinkClicked
                        : navigation.cause == Cause::Form ? WebViewNavigationType::FormSubmitted
                                                          : WebViewNavigationType::Other;
      self->startLoad(HistoryEntry{request, std::nullopt}, type, true);
    });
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

std::optional<std::string> WebView::pageHTMLString() const {
  if (historyIndex_ >= history_.size()) return std::nullopt;
  return history_[historyIndex_].html;
}

void WebView::reload() {
  if (history_.empty()) return;
  startLoad(history_[historyIndex_], WebViewNavigationType::Reload, false);
}

void WebView::stopLoading() {
  ++generation_;
  if (task_) task_->cancel();
  task_.reset();
  for (const auto& task : pictureTasks_)
    task->cancel();
  pictureTasks_.clear();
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
  documentFromDisk_ = !entry.html && lowerScheme(request.url) == "file";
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
      auto self = weak.lock();
      if (!self || self->generation_ != generation) return;
      if (self->holdsLoads_) {
        self->heldBuild_ = [weak, html, generation] {
          if (auto held = weak.lock(); held && held->generation_ == generation)
            held->buildDocument(html, generation);
        };
        return;
      }
      self->buildDocument(html, generation);
    });
    return;
  }
  fetch(
      request, generation,
      [weak, generation](std::optional<std::string> body, Error error) {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        if (!body) {
          self->loadCount_ = 0;
          if (auto d = self->delegate()) d->didFailLoadWithError(*self, error);
          return;
        }
        self->buildDocument(*body, generation);
      },
      kMaxPageBytes);
}

void WebView::fetch(const URLRequest& request, std::uint64_t generation,
                    std::function<void(std::optional<std::string> body, Error error)> done,
                    std::size_t pageBound) {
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
  const std::string scheme = lowerScheme(url);
  if (scheme == "file") {
    auto read = readRegularFile(filePath(url), pageBound ? pageBound : kMaxLocalDocumentBytes);
    if (read.content) {
      deliver(std::move(read.content), {});
    } else if (read.failure == BoundedReadFailure::NotFound) {
      deliver(std::nullopt, makeURLError(-1100, url, "The requested URL was not found on this server."));
    } else if (read.failure == BoundedReadFailure::TooLarge) {
      deliver(std::nullopt, makeURLError(kURLErrorDataLengthExceedsMaximum, url, "The file is too large."));
    } else {
      deliver(std::nullopt, makeURLError(-1102, url, "The file cannot be read."));
    }
    return;
  }
  if (scheme != "http" && scheme != "https") {
    deliver(std::string(), {});
    return;
  }
  URLRequest bounded = request;
  if (pageBound && bounded.maximumBodyLength == 0)
    bounded.maximumBodyLength = static_cast<std::int64_t>(pageBound);
  auto task = URLSession::shared()->dataTask(
      std::move(bounded), [deliver](Data data, std::optional<HTTPURLResponse>, Error error) {
        if (!error.domain.empty()) {
          deliver(std::nullopt, error);
          return;
        }
        deliver(std::string(data.begin(), data.end()), {});
      });
  task->resume();
  task_ = std::move(task);
}

void WebView::buildDocument(const std::string& html, std::uint64_t generation) {
  context_ = makeContext(request_.url);
  didCreateScriptContext(*context_);
  const auto page = parsePage(html, request_.url, frame().size.width);
  if (!page.bodyNodes.arrayItems().empty() || page.scrollHeight > 0)
    context_->setBodyContent(page.bodyNodes, page.scrollHeight);
  pictures_ = page.pictures;
  headings_ = page.headings;
  links_ = page.links;
  colours_ = page.colours;
  std::stable_sort(colours_.begin(), colours_.end(),
                   [](const PageColour& a, const PageColour& b) { return a.order < b.order; });
  headingSizes_ = page.headingSizes;
  showPageText(page.paragraphs, page.fontSize, page.margin);
  formControls_->show(page.controls, *scrollView_->subviews().front(), context_);
  layOutPage();
  pageText_->setTextColor(page.textColor);
  for (const auto& shown : pictureViews_)
    for (const auto& label : {shown.after, shown.rest})
      if (label) label->setTextColor(page.textColor);
  // A page without a ground of its own is transparent in a web view that is not opaque, as on
  // the phone: what lies under the view shows behind its text.
  scrollView_->subviews().front()->setBackgroundColor(
      page.bodyBackground.empty() && !isOpaque()
          ? Color::clearColor()
          : cssColor(page.bodyBackground).value_or(Color::whiteColor()));
  loadPictures(generation);
  if (page.scrollHeight > documentHeight_) documentHeight_ = page.scrollHeight;
  if (!page.title.empty()) context_->setDocumentTitle(page.title);
  for (const auto& [name, content] : page.metas)
    context_->addMetaElement(name, content);
  if (!page.bodyBackground.empty()) context_->setBodyStyle("background-color", page.bodyBackground);
  auto scripts = std::make_shared<std::vector<PageScript>>();
  if (javaScriptEnabled)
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
    if (!mayReach(request.url, Reach::Script)) {
      ++index;
      continue;
    }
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
  if (!mayReach(request.url, Reach::Navigation)) return;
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

void WebView::setHoldsLoads(bool holds) {
  holdsLoads_ = holds;
  if (holds || !heldBuild_) return;
  auto build = std::move(heldBuild_);
  heldBuild_ = nullptr;
  DispatchQueue::main()->async([build] { build(); });
}

bool WebView::sendTouch(WebTouchPhase phase, Point point) {
  static const char* const kTypes[] = {"touchstart", "touchmove", "touchend", "touchcancel"};
  return scriptContext()->dispatchTouch(kTypes[static_cast<int>(phase)], point.x, point.y);
}

bool WebView::clickElement(const std::string& tagName, std::size_t index) {
  return scriptContext()->clickElement(tagName, index);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  const auto context = scriptContext();
  return context->evaluate(script).value_or("");
}

}  // namespace plat
