#include "im/sdk/conversation/IMSFolderMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"

IMSMessage::Ptr IMSFolderMessage::messageWithHeader(const IMSMessageHeader&, const std::string& content,
                                                    const std::string& body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSFolderMessage>();
  message->content = content;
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
