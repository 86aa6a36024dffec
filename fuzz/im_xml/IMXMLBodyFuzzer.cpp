// The XML body of a received message read by every content type the app knows, under that
// type's own header (so the fuzzer need not find the header first), and the rewrite an upload
// makes of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"
#include "im/sdk/conversation/IMSXMLDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (const auto& [type, reader] : IMSMessage::subclassList()) {
    IMSMessageHeader header;
    header.contentType = type;
    const std::string content = IMSMessage::composeContent(type, body);
    if (const auto message = reader(header, content, body)) (void)message->content.size();
    const IMSUploadedEntry entry{"dentry-1", "name.jpg", "0123456789abcdef", 12};
    (void)IMSUploadRewrite::rewrite(
        content, type, [](const IMSXMLElement& root) { return IMSUploadRewrite::child(root, "img"); },
        {"src", "md5"}, {"name", "src", "md5", "size"}, entry);
  }
  (void)IMSBoxMessage::messageWithText(IMSMessage::composeContent("box/xml", body));
  return 0;
}
