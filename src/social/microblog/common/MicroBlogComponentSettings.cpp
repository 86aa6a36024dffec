#include "social/microblog/common/MicroBlogComponentSettings.h"

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

struct Settings {
  std::string publicMicroblogTitle;
  bool hotWeiboHide = false;
  std::optional<std::string> currentVirtualOrgName;
};

plat::Guarded<Settings>& settings() {
  static plat::Guarded<Settings> s;
  plat::ResetRegistry::addOnce<&MicroBlogComponentSettings::reset>();
  return s;
}

}  // namespace

std::string MicroBlogComponentSettings::publicMicroblogTitle() {
  const std::string title = settings().get(&Settings::publicMicroblogTitle);
  return title.empty() ? MicroBlogComponentHelper::localizedString(kDefaultSquareTitleKey) : title;
}
void MicroBlogComponentSettings::setPublicMicroblogTitle(std::string title) {
  settings().set(&Settings::publicMicroblogTitle, std::move(title));
}
bool MicroBlogComponentSettings::hotWeiboHide() {
  return settings().get(&Settings::hotWeiboHide);
}
void MicroBlogComponentSettings::setHotWeiboHide(bool hide) {
  settings().set(&Settings::hotWeiboHide, hide);
}
std::optional<std::string> MicroBlogComponentSettings::currentVirtualOrgName() {
  return settings().get(&Settings::currentVirtualOrgName);
}
void MicroBlogComponentSettings::setCurrentVirtualOrgName(std::optional<std::string> name) {
  settings().set(&Settings::currentVirtualOrgName, std::move(name));
}
void MicroBlogComponentSettings::reset() {
  settings().set(Settings{});
}
