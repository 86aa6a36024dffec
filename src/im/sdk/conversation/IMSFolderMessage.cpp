#include "im/sdk/conversation/IMSFolderMessage.h"

#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSXMLDocument.h"

IMSMessage::Ptr IMSFolderMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                    std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSFolderMessage>();
  message->content = std::string(content);
  message->readFile(document->root());
  return message;
}

std::string IMSFolderMessage::getExtensionWithEncoding(const std::string& encoding) {
  if (encoding == "rar") return ".rar";
  if (encoding == "gzip") return ".gz";
  return ".zip";
}

void IMSFolderMessage::readFile(const IMSXMLElement& element) {
  using namespace IMSAttachmentPath;
  readAttributes(element, text(element.attribute("name")) +
                              getExtensionWithEncoding(text(element.attribute("encoding"))));
}

void IMSFolderMessage::onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry) {
  const std::string name = entry.name.substr(0, entry.name.rfind('.'));
  IMSXMLDocument document("folder");
  IMSXMLElement root = document.root();
  root.addAttribute("src", entry.id);
  root.addAttribute("name", name);
  root.addAttribute("encoding", file->encoding);
  root.addAttribute("size", std::to_string(entry.size));
  root.addAttribute("md5", entry.md5);
  content = composeContent("folder/xml", document.dump());
}
