#pragma once
// A small XML document over libxml2 for the message bodies. Parsing never touches the network,
// never loads a DTD and never expands entities; CDATA becomes text and whitespace-only text
// between elements is dropped. Dumping writes the version-1.0 declaration without an encoding,
// the root on one line and a final line feed, with every non-ASCII character as a character
// reference.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IMSXMLDocument;

// A handle on one element of a document; valid while its document lives.
class IMSXMLElement {
 public:
  IMSXMLElement() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string name() const;
  std::optional<std::string> attribute(std::string_view name) const;
  // Adds the attribute at the end; an attribute of that name already present stays as it is.
  void addAttribute(std::string_view name, std::string_view value);
  void removeAttribute(std::string_view name);
  // The element children in document order, all of them or only those with `name`.
  std::vector<IMSXMLElement> children() const;
  std::vector<IMSXMLElement> children(std::string_view name) const;
  // Appends a child element whose text is `text`, written escaped.
  IMSXMLElement addChild(std::string_view name, std::string_view text = {});
  // The text content of the element and its descendants.
  std::string text() const;
  // The first element called `name` at or below this one, in document order.
  IMSXMLElement findFirst(std::string_view name) const;

 private:
  friend class IMSXMLDocument;
  explicit IMSXMLElement(void* node) : node_(node) {}
  void* node_ = nullptr;
};

class IMSXMLDocument {
 public:
  // A new document whose root element is `rootName`.
  explicit IMSXMLDocument(std::string_view rootName);
  ~IMSXMLDocument();
  IMSXMLDocument(const IMSXMLDocument&) = delete;
  IMSXMLDocument& operator=(const IMSXMLDocument&) = delete;

  // Nothing for malformed text or a document without a root element.
  static std::unique_ptr<IMSXMLDocument> parse(std::string_view text);

  IMSXMLElement root() const;
  std::string dump() const;

 private:
  struct FromParse {};

 public:
  IMSXMLDocument(FromParse, void* doc);  // only parse() can name the tag

 private:
  void* doc_ = nullptr;
};
