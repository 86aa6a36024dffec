/*
 * Wraps libxml2 so that callers handle strings and light element handles instead of raw nodes.
 * IMSXMLDocument owns the tree and frees it in its destructor; an IMSXMLElement merely points into
 * it and must not be used after the document is gone. An element without a node stands for "none":
 * reading it gives empty results and changing it does nothing, so lookups can be chained without
 * checks.
 */
#include "im/sdk/conversation/IMSXMLDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Borrows the string's buffer, so the pointer is valid as long as the string. A temporary passed
// in lasts until the end of the full expression, long enough for the libxml2 call around it.
const xmlChar* X(const std::string& s) {
  return reinterpret_cast<const xmlChar*>(s.c_str());
}

xmlNodePtr node(void* p) {
  return static_cast<xmlNodePtr>(p);
}

// Takes ownership of text allocated by libxml2: it is copied and then released with xmlFree().
std::string takeText(xmlChar* text) {
  if (text == nullptr) return {};
  std::string out(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return out;
}

// Walks the subtree in document order by its parent links rather than by recursion, so a
// document built deep costs no stack.
xmlNodePtr findFirstBelow(xmlNodePtr start, const std::string& name) {
  for (xmlNodePtr n = start; n != nullptr;) {
    if (n->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(n->name)) return n;
    if (n->children != nullptr) {
      n = n->children;
      continue;
    }
    // Climbs until a node has a next sibling. If a holds b and d, and b holds c, the walk goes
    // from c up to b and on to d. Stopping at the start node keeps its own siblings out of the
    // search.
    while (n != start && n->next == nullptr)
      n = n->parent;
    if (n == start) return nullptr;
    n = n->next;
  }
  return nullptr;
}

}  // namespace

std::string IMSXMLElement::name() const {
  return node_ ? reinterpret_cast<const char*>(node(node_)->name) : std::string();
}

std::optional<std::string> IMSXMLElement::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  const std::string key(name);
  // Tells a missing attribute from an empty one: a missing one gives nullopt, one set to "" gives
  // an empty string.
  if (xmlHasProp(node(node_), X(key)) == nullptr) return std::nullopt;
  return takeText(xmlGetProp(node(node_), X(key)));
}

void IMSXMLElement::addAttribute(std::string_view name, std::string_view value) {
  if (!node_) return;
  const std::string key(name);
  // An existing attribute keeps its value, so replacing one takes removeAttribute() first.
  if (xmlHasProp(node(node_), X(key)) != nullptr) return;
  xmlNewProp(node(node_), X(key), X(std::string(value)));
}

void IMSXMLElement::removeAttribute(std::string_view name) {
  if (!node_) return;
  if (xmlAttrPtr attr = xmlHasProp(node(node_), X(std::string(name)))) xmlRemoveProp(attr);
}

std::vector<IMSXMLElement> IMSXMLElement::children() const {
  std::vector<IMSXMLElement> out;
  if (!node_) return out;
  for (xmlNodePtr child = node(node_)->children; child != nullptr; child = child->next) {
    // Text and comments between elements are left out.
    if (child->type == XML_ELEMENT_NODE) out.push_back(IMSXMLElement(child));
  }
  return out;
}

std::vector<IMSXMLElement> IMSXMLElement::children(std::string_view name) const {
  std::vector<IMSXMLElement> out;
  for (const IMSXMLElement& child : children()) {
    if (child.name() == name) out.push_back(child);
  }
  return out;
}

IMSXMLElement IMSXMLElement::addChild(std::string_view name, std::string_view text) {
  if (!node_) return {};
  xmlNodePtr child = xmlNewChild(node(node_), nullptr, X(std::string(name)), nullptr);
  // Added as literal text, so "&" and "<" are escaped on output instead of read as references.
  if (!text.empty()) xmlNodeAddContentLen(child, X(std::string(text)), static_cast<int>(text.size()));
  return IMSXMLElement(child);
}

std::string IMSXMLElement::text() const {
  // Joins the text of all descendants: an element holding "a" and a nested element holding "b"
  // gives "ab".
  return node_ ? takeText(xmlNodeGetContent(node(node_))) : std::string();
}

IMSXMLElement IMSXMLElement::findFirst(std::string_view name) const {
  return IMSXMLElement(findFirstBelow(node(node_), std::string(name)));
}

IMSXMLDocument::IMSXMLDocument(std::string_view rootName) {
  xmlDocPtr doc = xmlNewDoc(nullptr);
  xmlDocSetRootElement(doc, xmlNewDocNode(doc, nullptr, X(std::string(rootName)), nullptr));
  doc_ = doc;
}

IMSXMLDocument::IMSXMLDocument(FromParse, void* doc) : doc_(doc) {}

IMSXMLDocument::~IMSXMLDocument() {
  if (doc_) xmlFreeDoc(static_cast<xmlDocPtr>(doc_));
}

std::unique_ptr<IMSXMLDocument> IMSXMLDocument::parse(std::string_view text) {
  if (text.empty()) return nullptr;
  // CDATA sections become plain text, blank nodes are dropped, network access is off and parser
  // messages are silenced. Malformed text yields no document.
  const int options =
      XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, options);
  if (doc == nullptr) return nullptr;
  if (xmlDocGetRootElement(doc) == nullptr) {
    // No IMSXMLDocument owns the tree yet, so it is freed by hand.
    xmlFreeDoc(doc);
    return nullptr;
  }
  return std::make_unique<IMSXMLDocument>(FromParse{}, doc);
}

IMSXMLElement IMSXMLDocument::root() const {
  return IMSXMLElement(xmlDocGetRootElement(static_cast<xmlDocPtr>(doc_)));
}

std::string IMSXMLDocument::dump() const {
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpMemory(static_cast<xmlDocPtr>(doc_), &bytes, &size);
  // The output starts with the XML declaration. The buffer belongs to libxml2, so it is copied by
  // its reported size before being freed.
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  xmlFree(bytes);
  return out;
}
