// The content text of a received message: its header block and the body the class it names
// reads, box messages' XML, and the XML document on its own (parsed, walked and written again).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSXMLDocument.h"

namespace {

void walk(const IMSXMLElement& element, int depth) {
  (void)element.name();
  (void)element.text();
  (void)element.attribute("type");
  if (depth > 64) return;
  for (const IMSXMLElement& child : element.children())
    walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)IMSMessage::messageWithText(text);
  (void)IMSBoxMessage::messageWithText(text);
  if (const auto document = IMSXMLDocument::parse(text)) {
    walk(document->root(), 0);
    (void)document->dump();
  }
  return 0;
}
