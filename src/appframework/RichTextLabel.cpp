/*
 * Turns markup into plain shown text plus a list of links, and turns taps back into link
 * addresses. setMarkup fills both in one pass, so a link's range always refers to the text built
 * with it. Both setMarkup and setLinkHandler end in listenForTaps, so they may be called in either
 * order. A tap then runs from the recognizer through tapAt to tapLink and the handler.
 */
#include "appframework/RichTextLabel.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"

namespace appfw {

RichTextLabel::RichTextLabel(plat::Rect frame) : plat::Label(frame) {
  setNumberOfLines(0);
}

std::string RichTextLabel::stripTags(const std::string& markup) {
  static const std::regex tag("<[^>]*>");
  return std::regex_replace(markup, tag, "");
}

void RichTextLabel::setMarkup(std::string markup) {
  markup_ = std::move(markup);
  links_.clear();
  // Group 1 holds an address in double quotes, group 2 one in single quotes. The link text is
  // matched lazily, so it ends at the nearest closing tag and two links in a row stay two.
  static const std::regex anchor(R"re(<a\s+[^>]*href\s*=\s*(?:"([^"]*)"|'([^']*)')[^>]*>(.*?)</a\s*>)re",
                                 std::regex::icase);
  std::string shown;
  // The iterators point into the member, not the moved-from parameter, and stay valid because
  // markup_ is not changed during the loop.
  auto from = markup_.cbegin();
  for (std::sregex_iterator it(markup_.cbegin(), markup_.cend(), anchor), end; it != end; ++it) {
    const auto& match = *it;
    shown += stripTags(std::string(from, match[0].first));
    Link link;
    link.url = match[1].matched ? match[1].str() : match[2].str();
    link.text = stripTags(match[3].str());
    // The range counts stripped bytes: "Hi " followed by a link reading "you" gives begin 3 and
    // end 6.
    link.begin = shown.size();
    shown += link.text;
    link.end = shown.size();
    links_.push_back(std::move(link));
    from = match[0].second;
  }
  shown += stripTags(std::string(from, markup_.cend()));
  setText(std::move(shown));
  listenForTaps();
}

void RichTextLabel::setLinkHandler(LinkHandler handler) {
  linkHandler_ = std::move(handler);
  listenForTaps();
}

void RichTextLabel::listenForTaps() {
  const bool linked = !links_.empty() && linkHandler_;
  // Touches a caller let in for its own use stay in.
  if (linked || touchesForLinks_) setUserInteractionEnabled(linked);
  touchesForLinks_ = linked;
  // The recognizer is added once and stays; later calls only switch the touches.
  if (!linked || tapListened_) return;
  tapListened_ = true;
  addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([](plat::GestureRecognizer& tap) {
    if (const auto label = std::dynamic_pointer_cast<RichTextLabel>(tap.view()))
      label->tapAt(tap.locationInView(label.get()));
  }));
}

bool RichTextLabel::tapAt(plat::Point point) {
  // The text's lines stand centred in the label, one line height each.
  const std::string& shown = text();
  const auto lines = static_cast<double>(std::count(shown.begin(), shown.end(), '\n') + 1);
  const double lineHeight = plat::TextMetrics::lineHeight(font());
  if (lineHeight <= 0) return false;
  // A height of 100 with two lines of 20 gives top 30, so a tap at y = 55 falls on line floor(25 /
  // 20) = 1, the second.
  const double top = (frame().size.height - lines * lineHeight) / 2;
  const double line = std::floor((point.y - top) / lineHeight);
  if (line < 0 || line >= lines) return false;
  // A text with one link reads as that link's words: a finger anywhere on it opens it.
  if (links_.size() == 1) return tapLink(0);
  for (std::size_t i = 0; i < links_.size(); ++i) {
    // The line breaks before a link's first byte give its line number. When several links share a
    // line, the first one wins.
    const auto onLine = std::count(shown.begin(), shown.begin() + static_cast<long>(links_[i].begin), '\n');
    if (static_cast<double>(onLine) == line) return tapLink(i);
  }
  return false;
}

void RichTextLabel::setAlignment(int alignment) {
  alignment_ = alignment;
  switch (alignment) {
    case 1:
      setTextAlignment(plat::TextAlignment::Right);
      break;
    case 2:
      setTextAlignment(plat::TextAlignment::Center);
      break;
    case 3:
      setTextAlignment(plat::TextAlignment::Justified);
      break;
    default:
      setTextAlignment(plat::TextAlignment::Left);
  }
}

double RichTextLabel::measuredHeight(double width) const {
  const double w = width > 0 ? width : frame().size.width;
  return plat::TextMetrics::boundingSize(stripTags(markup_), font(), w).height;
}

// True means the link exists, even when no handler is set to hear of it.
bool RichTextLabel::tapLink(std::size_t index) {
  if (index >= links_.size()) return false;
  if (linkHandler_) linkHandler_(*this, links_[index].url);
  return true;
}

}  // namespace appfw
