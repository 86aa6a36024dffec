/*
 * Copies what a message needs from a content-service entry and writes it into the XML of a stored
 * message. rewrite() splits the content, parses the body, edits one element chosen by the caller
 * and composes the content anew. The caller's string is not modified, so a failed step costs
 * nothing.
 */
#include "im/sdk/conversation/IMSUploadedEntry.h"

#include "contentservice/CSDentry.h"

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSXMLDocument.h"

IMSUploadedEntry IMSUploadedEntry::fromDentry(const CSDentry& dentry) {
  IMSUploadedEntry entry;
  entry.id = dentry.dentryId;
  entry.name = dentry.name;
  // Without an inode the MD5 stays empty and the size 0.
  if (dentry.inode) {
    entry.md5 = dentry.inode->md5;
    entry.size = dentry.inode->size;
  }
  return entry;
}

namespace IMSUploadRewrite {

std::optional<std::string> rewrite(const std::string& content, std::string_view contentType,
                                   const std::function<IMSXMLElement(const IMSXMLElement& root)>& find,
                                   const std::vector<std::string_view>& removed,
                                   const std::vector<std::string_view>& added,
                                   const IMSUploadedEntry& entry) {
  // The body starts after the header block; line breaks inside it are part of the user's text.
  IMSMessageHeader header;
  std::string body;
  if (!IMSMessage::splitContent(content, header, body)) return std::nullopt;
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return std::nullopt;
  // The element points into the document's tree, so the edits below show up in dump().
  IMSXMLElement element = find(document->root());
  if (!element) return std::nullopt;
  // Removal has to come first because addAttribute() leaves an existing attribute alone: a local
  // src would otherwise survive and the entry id be dropped.
  for (const auto name : removed)
    element.removeAttribute(name);
  for (const auto name : added) {
    if (name == "name") element.addAttribute(name, entry.name);
    if (name == "src") element.addAttribute(name, entry.id);
    if (name == "md5") element.addAttribute(name, entry.md5);
    if (name == "size") element.addAttribute(name, std::to_string(entry.size));
  }
  return IMSMessage::composeContent(contentType, document->dump());
}

IMSXMLElement child(const IMSXMLElement& root, std::string_view name, std::size_t index) {
  const auto children = root.children(name);
  // An index past the end gives an empty element, which rewrite() answers with nothing.
  return index < children.size() ? children[index] : IMSXMLElement();
}

}  // namespace IMSUploadRewrite
