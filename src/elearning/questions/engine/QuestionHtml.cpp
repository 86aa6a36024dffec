/*
 * Rebuilds HTML from a parsed tree instead of editing the input string. sanitize wraps the
 * fragment in a body and has libxml2 parse it; writeChildren and writeNode then call each other
 * down the tree and append what the keep lists name to one output string. Text and kept attribute
 * values go out through appendEscaped, because the parser has already decoded their entities.
 * escapeText is the path for plain text, and sanitize falls back on it when no tree comes back.
 */
#include "elearning/questions/engine/QuestionHtml.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "platform/base/Text.h"
#include "platform/files/FileNames.h"
#include "platform/files/Sandbox.h"

namespace question_html {
namespace {

constexpr std::array kKeptElements{"p",   "br",  "span",   "div", "font",  "b",     "i",     "u",
                                   "sub", "sup", "strong", "em",  "table", "thead", "tbody", "tr",
                                   "th",  "td",  "ul",     "ol",  "li",    "img"};
// Checked before the kept list, and dropped with everything inside. A name in neither list loses
// its tags but keeps its children, so an element whose content must not show has to be listed
// here.
constexpr std::array kDroppedElements{"script", "style",  "iframe",   "frame",    "frameset", "object",
                                      "embed",  "applet", "noscript", "template", "svg",      "math",
                                      "link",   "meta",   "base",     "title",    "head",     "input",
                                      "button", "select", "textarea", "audio",    "video",    "source"};
constexpr std::array kKeptAttributes{"style",  "color",  "size",    "face",    "align",   "valign", "width",
                                     "height", "border", "colspan", "rowspan", "bgcolor", "alt",    "src"};
constexpr std::array kVoidElements{"br", "img"};

template <std::size_t N>
bool among(const std::array<const char*, N>& names, std::string_view name) {
  // The comparison is exact, so callers lower the name first.
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool isAllowedSource(std::string_view value) {
  std::string_view trimmed = value;
  while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front())))
    trimmed.remove_prefix(1);
  // The lowered copy serves the scheme tests alone. The file path below is cut from the original
  // text, since its case must match the folder's.
  const std::string url = lower(trimmed);
  if (startsWith(url, "http://") || startsWith(url, "https://") || startsWith(url, "data:image/"))
    return true;
  if (!startsWith(url, "file://")) return false;
  const std::string_view path = trimmed.substr(7);
  const std::string folder = plat::Sandbox::caches() + "/questionImg/";
  // A percent sign is refused as well as "..", because "%2e%2e" would pass a search for dots and
  // could still be decoded to them later.
  return startsWith(path, folder) && path.find("..") == std::string_view::npos &&
         path.find('%') == std::string_view::npos && plat::isInsideFolder(path, folder);
}

bool isInertStyle(std::string_view value) {
  const std::string style = lower(value);
  for (const char* active : {"url(", "expression", "@import", "javascript:", "behavior"})
    if (style.find(active) != std::string::npos) return false;
  return true;
}

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"' && inAttribute) {
      out += "&quot;";
    } else if (c == '&') {
      // The parser decodes every complete entity, but leaves "&nbsp" without its semicolon as
      // text; written back as it stands, the web view reads it as the author meant. An ampersand
      // cannot open markup. A complete "&name;" here was written escaped and stays so.
      std::size_t end = i + 1;
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '#'))
        ++end;
      // In text, "&nbsp x" scans to the space and keeps its bare ampersand, while "&lt;" ends at a
      // semicolon and becomes "&amp;lt;". A lone "& " has no name after it and is escaped too. The
      // scan moves only end, so the name itself is copied by the following turns of the loop.
      const bool bareEntity = !inAttribute && end > i + 1 && (end == text.size() || text[end] != ';');
      out += bareEntity ? "&" : "&amp;";
    } else {
      out += c;
    }
  }
}

std::string_view nameOf(const xmlNode* node) {
  return node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

void writeChildren(const xmlNode* parent, std::string& out);

void writeNode(const xmlNode* node, std::string& out) {
  if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
    if (node->content) appendEscaped(out, reinterpret_cast<const char*>(node->content), false);
    return;
  }
  if (node->type != XML_ELEMENT_NODE) return;  // comments, processing instructions
  const std::string name = lower(nameOf(node));
  if (among(kDroppedElements, name)) return;
  if (!among(kKeptElements, name)) {
    writeChildren(node, out);
    return;
  }
  out += "<" + name;
  for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
    const std::string attributeName = lower(reinterpret_cast<const char*>(attribute->name));
    if (!among(kKeptAttributes, attributeName)) continue;
    // xmlNodeGetContent returns a newly allocated string that the caller must release with
    // xmlFree; the unique_ptr does so on the continue paths too.
    std::unique_ptr<xmlChar, decltype(xmlFree)> raw(
        xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute)), xmlFree);
    const std::string value = raw ? reinterpret_cast<const char*>(raw.get()) : "";
    if (attributeName == "src" && !isAllowedSource(value)) continue;
    if (attributeName == "style" && !isInertStyle(value)) continue;
    out += " " + attributeName + "=\"";
    appendEscaped(out, value, true);
    out += "\"";
  }
  out += ">";
  // br and img have no end tag in HTML, so neither children nor a closing tag are written.
  if (among(kVoidElements, name)) return;
  writeChildren(node, out);
  out += "</" + name + ">";
}

void writeChildren(const xmlNode* parent, std::string& out) {
  for (const xmlNode* child = parent->children; child; child = child->next)
    writeNode(child, out);
}

const xmlNode* findBody(const xmlNode* node) {
  // Depth first over siblings and their children; a null node skips the loop, which covers an
  // empty document and childless nodes.
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && lower(nameOf(node)) == "body") return node;
    if (const xmlNode* inner = findBody(node->children)) return inner;
  }
  return nullptr;
}

}  // namespace

std::string sanitize(std::string_view html) {
  // Without either character there is no tag to remove and no entity to decode, so the text is
  // returned unchanged and the parser is skipped.
  if (html.find_first_of("<&") == std::string_view::npos) return std::string(html);
  // Parsed inside a body of its own, so a fragment keeps its top-level text as it is.
  const std::string document = "<html><body>" + std::string(html) + "</body></html>";
  // The nodes belong to doc, so it must outlive the walk below. HTML_PARSE_NONET keeps the parser
  // off the network.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      htmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, "UTF-8",
                     HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
      &xmlFreeDoc);
  if (!doc) return escapeText(html);
  std::string out;
  if (const xmlNode* body = findBody(xmlDocGetRootElement(doc.get()))) writeChildren(body, out);
  return out;
}

std::string escapeText(std::string_view text) {
  return plat::text::escapeHTML(text);
}

}  // namespace question_html
