#include "im/sdk/conversation/IMSArticleMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isUTF8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}
}  // namespace

std::optional<std::string> IMSArticleMessage::decodeAction(std::string_view href) {
  std::string out;
  for (std::size_t i = 0; i < href.size(); ++i) {
    if (href[i] != '%') {
      out += href[i];
      continue;
    }
    if (i + 2 >= href.size()) return std::nullopt;
    const int high = hexValue(href[i + 1]);
    const int low = hexValue(href[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (!isUTF8(out)) return std::nullopt;
  return out;
}

IMSMessage::Ptr IMSArticleMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                     std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSArticleMessage>();
  message->content = std::string(content);
  message->readFile(document->root());
  return message;
}

void IMSArticleMessage::readFile(const IMSXMLElement& root) {
  const auto children = root.children();
  items.clear();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const IMSXMLElement& child = children[i];
    IMSArticleItem item(this);
    // "%2F" and "%3A" are plain percent escapes, so one decoding pass covers them.
    const auto href = child.attribute("data-href");
    item.action = href ? decodeAction(*href) : std::nullopt;
    const auto titles = child.children("title");
    item.title = titles.empty() ? std::nullopt : std::optional<std::string>(titles.front().text());
    // Positions run on past 65535 rather than wrapping onto earlier pictures.
    item.pictureCouple->imageIndex = static_cast<std::int64_t>(i);
    if (const auto images = child.children("img"); !images.empty())
      item.pictureCouple->readPicNode(images.front());
    if (children.size() == 1) {
      if (const auto summaries = child.children("summary"); !summaries.empty())
        summary = summaries.front().text();
    }
    items.push_back(std::move(item));
  }
}
