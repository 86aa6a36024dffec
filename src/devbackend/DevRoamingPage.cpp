/*
 * Builds one HTML page from a conversation's messages, in the order they are given. Each message's
 * text form is split into a content type and a body, and the type decides which fragment stands
 * for it. A type without a fragment drops the message whole, its heading included. Text taken from
 * a message is HTML-escaped before it joins the page.
 */
#include "devbackend/DevRoamingPage.h"
#include "devbackend/DevShownTime.h"
#include "devbackend/DevSmileyNames.h"

#include <ctime>
#include <optional>
#include <regex>

#include "platform/base/Text.h"
#include "platform/net/URLEncoding.h"

namespace {

struct Parsed {
  std::string type;
  std::string body;
};

// Splits at the first blank line. Without one, the whole content is the body and the type stays
// text/plain, so bare text still shows.
Parsed parse(const std::string& content) {
  const auto split = content.find("\r\n\r\n");
  const std::string header = split == std::string::npos ? std::string() : content.substr(0, split);
  Parsed parsed{"text/plain", split == std::string::npos ? content : content.substr(split + 4)};
  // Stops at ';' so that "text/plain; charset=utf-8" gives "text/plain", which shown() compares
  // whole.
  static const std::regex type(R"((?:^|\r\n)Content-Type:\s*([^\r\n;]+))", std::regex::icase);
  std::smatch found;
  if (std::regex_search(header, found, type)) parsed.type = found[1].str();
  return parsed;
}

// Takes the first match anywhere in the markup, or "" when there is none. The whitespace required
// before the name keeps "src" from matching the end of a longer attribute name.
std::string attribute(const std::string& xml, const std::string& name) {
  const std::regex pattern("\\s" + name + "\\s*=\\s*\"([^\"]*)\"");
  std::smatch found;
  return std::regex_search(xml, found, pattern) ? found[1].str() : std::string();
}

std::string when(std::uint64_t msgTime) {
  return devbackend::shownTime(plat::Date{static_cast<double>(msgTime >> 32)});
}

// The body of one message as HTML, or nothing for one not shown.
std::optional<std::string> shown(const Parsed& message, const std::string& pictureAddress,
                                 const std::string& lang) {
  const auto& type = message.type;
  if (type == "text/plain" || type == "text/xml")
    return "<p>" + plat::text::escapeHTML(DevSmileyNames::named(message.body, lang)) + "</p>";
  if (type == "img/xml" || type == "image/xml") {
    std::string id = attribute(message.body, "src");
    if (id.rfind("dentry://", 0) == 0) id = id.substr(9);
    if (id.empty() || id.rfind("smiley://", 0) == 0) return "<p>[图片]</p>";
    if (id.rfind("https://", 0) == 0 || id.rfind("http://", 0) == 0)
      return "<p><img src=\"" + plat::text::escapeHTML(id) + "\" alt=\"[图片]\"></p>";
    // The id is percent-encoded to stay one query value; the finished address is then escaped
    // because it stands in an attribute.
    return "<p><img src=\"" + plat::text::escapeHTML(pictureAddress + plat::percentEscapeQueryValue(id)) +
           "\" alt=\"[图片]\"></p>";
  }
  if (type == "audio/xml") return "<p>[语音]</p>";
  if (type == "video/xml") return "<p>[视频]</p>";
  if (type == "file/xml" || type == "folder/xml") {
    const auto name = attribute(message.body, "name");
    return "<p>[文件] " + plat::text::escapeHTML(name) + "</p>";
  }
  if (type == "link/xml" || type == "article/xml" || type == "rich/xml" || type == "box/xml")
    return "<p>[链接]</p>";
  // Typing and read notices, commands and system notices are no one's words.
  return std::nullopt;
}

}  // namespace

std::string DevRoamingPage::render(const std::vector<Line>& lines, const std::string& pictureAddress,
                                   const std::string& lang) {
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>聊天记录</title>"
      "<style>body{margin:12px;font-size:15px;color:#333333;background-color:#ffffff}"
      "h4{margin:12px 0 2px;font-size:12px;color:#888888}p{margin:0}img{max-width:100%}</style></head>"
      "<body style=\"background-color:#ffffff\">";
  // Counts shown messages, not lines, so a conversation of notices alone still gets the empty-page
  // text.
  std::size_t count = 0;
  for (const auto& line : lines) {
    const auto body = shown(parse(line.content), pictureAddress, lang);
    if (!body) continue;
    ++count;
    // Who wrote it and when head the message, apart from what it says.
    page += "<div class=\"message\"><h4 class=\"who\">" + plat::text::escapeHTML(line.sender) + " " +
            when(line.msgTime) + "</h4>" + *body + "</div>";
  }
  if (count == 0) page += "<p>没有聊天记录</p>";
  page += "</body></html>";
  return page;
}
