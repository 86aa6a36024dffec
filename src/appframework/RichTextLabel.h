#pragma once
// A label that renders simple markup: <a href="...">...</a> links (href quoted with " or '),
// every other tag dropped. It shows the text with the tags stripped ("<[^>]*>"), keeps each
// link's address and the range of its text, and tells the link handler the address when a link
// is tapped: a finger on the text opens its link, or, with several, the link on the line it is
// on. Alignments: 0 left, 1 right, 2 centre, 3 justified.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"

namespace appfw {

class RichTextLabel : public plat::Label {
 public:
  struct Link {
    std::string url;
    std::string text;
    std::size_t begin = 0;  // bytes of the shown text
    std::size_t end = 0;
  };
  using LinkHandler = std::function<void(RichTextLabel& label, const std::string& url)>;

  explicit RichTextLabel(plat::Rect frame = {});
  std::string className() const override { return "RichTextLabel"; }

  // The text with the tags stripped, as the measure uses it.
  static std::string stripTags(const std::string& markup);

  const std::string& markup() const { return markup_; }
  void setMarkup(std::string markup);
  const std::vector<Link>& links() const { return links_; }

  int alignment() const { return alignment_; }
  void setAlignment(int alignment);

  // The height the text needs at the label's width (or the given one).
  double measuredHeight(double width = 0) const;

  void setLinkHandler(LinkHandler handler);
  // A tap on the link; false when there is no such link.
  bool tapLink(std::size_t index);
  // A tap at a point of the label: its one link, or the link on that line of the text; false
  // when none.
  bool tapAt(plat::Point point);

 private:
  std::string markup_;
  std::vector<Link> links_;
  int alignment_ = 0;
  LinkHandler linkHandler_;
  bool tapListened_ = false;
  bool touchesForLinks_ = false;  // touches let in for the links alone

  // Touches reach the label only while it has a link to open, so a plain text lets them through.
  void listenForTaps();
};

}  // namespace appfw
