/*
 * Ties the forum's texts, colours and images to its own bundle and skin, and reads the lists of
 * operations a section forbids. Texts are looked up in forumResourceBundle; showForumError goes
 * through parseError, which resolves its keys with localizedString. The forbid tests differ only
 * in the two words they hand to forbids. Nothing here keeps state of its own.
 */
#include "social/forum/common/ForumComponentHelper.h"

#include <optional>

#include "container/KQPSkin.h"
#include "platform/base/Text.h"
#include "platform/files/Bundle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LocalizedStrings.h"
#include "rest/VXRErrorText.h"
#include "uikit/QYVToastHud.h"

namespace {

// Splits an entry at its first two underscores and compares the first two parts exactly, case
// included. For "post_add_x" the underscores are at 4 and 8, so the head is "post", the tail is
// the 3 characters "add" and the rest is ignored. One match is enough; an empty list forbids
// nothing.
bool forbids(const std::vector<std::string>& forbidden, std::string_view kind, std::string_view operation) {
  for (const std::string& entry : forbidden) {
    if (plat::text::isBlank(entry)) continue;
    const std::size_t first = entry.find('_');
    if (first == std::string::npos) continue;
    const std::size_t second = entry.find('_', first + 1);
    const std::string_view head(entry.data(), first);
    // Without a second underscore the tail runs to the end, so "post_add" matches too.
    // "post_delete" does not match "del", because the whole part must be equal.
    const std::string_view tail = std::string_view(entry).substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (head == kind && tail == operation) return true;
  }
  return false;
}

}  // namespace

std::string forumResourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(ForumComponentHelper::kBundleName);
}

std::string ForumComponentHelper::localizedString(const std::string& key) {
  return plat::LocalizedStrings::lookup(key, "Localizable", forumResourceBundle(), "");
}

std::string ForumComponentHelper::parseError(const plat::Error& error) {
  // The lookup is passed in as a function, so the shared converter words its messages from the
  // forum's bundle.
  std::string text = vxr_errorText(error, {[](const std::string& key) { return localizedString(key); },
                                           kNoNetworkKey,
                                           kUnknownErrorKey,
                                           {"FORUM/OUT_OF_SERVICE", "INTERACTION/OUT_OF_SERVICE",
                                            "WAF/OUT_OF_SERVICE", "CS/OUT_OF_SERVICE"},
                                           nullptr,
                                           false});
  // An error that yields no text falls back to a fixed key.
  return text.empty() ? localizedString(kEmptyErrorKey) : text;
}

void ForumComponentHelper::showForumError(const plat::Error& error, const std::shared_ptr<plat::View>& view) {
  if (!view) return;
  QYVToastHud::instance()->show(true, parseError(error), view, kErrorHudDelay);
}

std::optional<plat::Color> ForumComponentHelper::colorWithKey(const std::string& key) {
  return KQPSkin::colorWithKeyComponentID(key, kComponentId);
}

plat::Image ForumComponentHelper::imageNamed(const std::string& name) {
  return KQPSkin::imageNamedComponentID(name, kComponentId);
}

std::shared_ptr<plat::ImageView> ForumComponentHelper::getBgViewImageWithImageKey(
    const std::string& imageKey, const std::string& colorKey) {
  auto view = std::make_shared<plat::ImageView>();
  view->setContentMode(plat::ContentMode::ScaleAspectFill);
  // Aspect fill lets a picture of other proportions overhang the view; clipping cuts that part
  // off.
  view->setClipsToBounds(true);
  const plat::Image image = imageNamed(imageKey);
  if (!image.isEmpty()) {
    view->setImage(image);
    view->setBackgroundColor(plat::Color::clearColor());
  } else {
    view->setBackgroundColor(colorWithKey(colorKey));
  }
  return view;
}

bool ForumComponentHelper::isPostAddForbid(const std::vector<std::string>& f) {
  return forbids(f, "post", "add");
}
bool ForumComponentHelper::isPostDeleteForbid(const std::vector<std::string>& f) {
  return forbids(f, "post", "del");
}
bool ForumComponentHelper::isThreadAddForbid(const std::vector<std::string>& f) {
  return forbids(f, "thread", "add");
}
bool ForumComponentHelper::isThreadDeleteForbid(const std::vector<std::string>& f) {
  return forbids(f, "thread", "del");
}
bool ForumComponentHelper::isCommentAddForbid(const std::vector<std::string>& f) {
  return forbids(f, "comment", "add");
}
bool ForumComponentHelper::isCommentDeleteForbid(const std::vector<std::string>& f) {
  return forbids(f, "comment", "del");
}
