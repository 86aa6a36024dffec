#pragma once
// What the create-vote rows share: skin colours and the 13-point font, labels, the separator
// along a row's bottom, a transparent tap area over a row, and the cut that keeps whole
// characters.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

// The first `limit` UTF-16 units of a text, one less where the limit would split a pair.
std::string MicroBlogVoteCutText(const std::string& text, std::size_t limit);

namespace vote_rows {

inline std::optional<plat::Color> color(const char* key) {
  return MicroBlogComponentHelper::colorWithKey(key);
}
inline plat::Font font13() {
  return MicroBlogComponentHelper::fontWithKey("character_13").value_or(plat::Font());
}

inline std::shared_ptr<plat::Label> label(const char* colorKey) {
  auto view = std::make_shared<plat::Label>();
  if (auto c = color(colorKey)) view->setTextColor(*c);
  view->setFont(font13());
  return view;
}

inline plat::ViewPtr separator(plat::View& row) {
  auto line = std::make_shared<plat::View>();
  line->setBackgroundColor(color("color_8"));
  line->setUserInteractionEnabled(false);
  row.addSubview(line);
  return line;
}

inline void placeSeparator(const plat::ViewPtr& line, const plat::View& row, double left) {
  const auto b = row.bounds().size;
  line->setFrame({{left, b.height - 0.5}, {std::max(0.0, b.width - left), 0.5}});
}

// A transparent control over the whole row.
inline std::shared_ptr<plat::Control> tapArea(plat::View& row, std::function<void()> action) {
  auto control = std::make_shared<plat::Control>();
  control->addTarget([action = std::move(action)](plat::Control&) { action(); }, plat::kTouchUpInside);
  row.addSubview(control);
  return control;
}

inline plat::Size fitted(const plat::View& view) {
  return view.sizeThatFits({0, 0});
}

}  // namespace vote_rows
