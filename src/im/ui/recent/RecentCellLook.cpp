/*
 * Serves the rows' colours, images, texts and fonts from maps, asking the skin or the text bundle
 * only on a miss. The references handed out point into those maps, whose elements stay put when
 * others are added, so a row can hold several at once for as long as the look lives.
 */
#include "im/ui/recent/RecentCellLook.h"

#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"

const plat::Color& RecentCellLook::color(const std::string& key) {
  auto found = colors_.find(key);
  if (found == colors_.end()) found = colors_.emplace(key, IMBundleManager::colorWithKey(key)).first;
  return found->second;
}

// Shares the map with color(), under a joined key, so the pair and the plain fallback colour are
// remembered separately.
const plat::Color& RecentCellLook::colorOr(const std::string& key, const std::string& fallback) {
  // '\n' joins the pair: no skin key holds one.
  const std::string pair = key + '\n' + fallback;
  auto found = colors_.find(pair);
  if (found == colors_.end()) {
    // The fallback is asked for even when the skin has its own colour, as a plain lookup does.
    const auto own = IMBundleManager::skinColor(key);
    // This call may insert into the map and end the iterator found, which is why found is assigned
    // again below; the reference itself stays valid.
    const plat::Color& other = color(fallback);
    found = colors_.emplace(pair, own ? *own : other).first;
  }
  return found->second;
}

const plat::Image& RecentCellLook::image(const std::string& name) {
  auto found = images_.find(name);
  if (found == images_.end()) found = images_.emplace(name, IMBundleManager::imageNamed(name)).first;
  return found->second;
}

const plat::Image& RecentCellLook::resizableImage(const std::string& name) {
  auto found = resizableImages_.find(name);
  if (found == resizableImages_.end())
    found = resizableImages_.emplace(name, CommonMethods::getResizableImage(image(name))).first;
  return found->second;
}

const std::string& RecentCellLook::text(const std::string& key) {
  auto found = texts_.find(key);
  if (found == texts_.end()) found = texts_.emplace(key, IMBundleManager::localizedText(key)).first;
  return found->second;
}

const plat::Font& RecentCellLook::font(const std::string& key, std::int64_t step) {
  const std::string entry = key + '\n' + std::to_string(step);
  auto found = fonts_.find(entry);
  if (found == fonts_.end()) {
    // A skin size of 15 with step 2 gives 15 - 1 + 2 = 16. The step is part of the entry's key, so
    // another step gets its own font.
    const double size = IMBundleManager::fontWithKey(key).pointSize() - 1 + static_cast<double>(step);
    found = fonts_.emplace(entry, plat::Font::systemFont(size)).first;
  }
  return found->second;
}
