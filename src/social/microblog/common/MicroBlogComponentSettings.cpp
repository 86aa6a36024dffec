#include "social/microblog/common/MicroBlogComponentSettings.h"

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

// Written at start on the main thread, the organisation's name later on the container's
// operation queue, read from any thread: one lock for all.
plat::Guarded<MicroBlogSettingValues>& settings() {
  static plat::Guarded<MicroBlogSettingValues> s;
  plat::ResetRegistry::addOnce<&MicroBlogComponentSettings::reset>();
  return s;
}

}  // namespace

MicroBlogSettingValues MicroBlogComponentSettings::current() {
  return settings().get();
}

void MicroBlogComponentSettings::set(MicroBlogSettingValues values) {
  // The organisation's name is written on the container's operation queue at a moment of its
  // own; the properties read at start must not undo it.
  settings().with([&](MicroBlogSettingValues& s) {
    values.VIRTURLNAME = std::move(s.VIRTURLNAME);
    s = std::move(values);
  });
}

std::string MicroBlogComponentSettings::publicMicroblogTitle() {
  const std::string title = settings().get(&MicroBlogSettingValues::PROPERTY_MICROBLOG_SQUARE_TITLE);
  return title.empty() ? MicroBlogComponentHelper::localizedString(kDefaultSquareTitleKey) : title;
}
void MicroBlogComponentSettings::setPublicMicroblogTitle(std::string title) {
  settings().set(&MicroBlogSettingValues::PROPERTY_MICROBLOG_SQUARE_TITLE, std::move(title));
}
bool MicroBlogComponentSettings::hotWeiboHide() {
  return settings().get(&MicroBlogSettingValues::PROPERTY_HOTLIST_HIDE);
}
void MicroBlogComponentSettings::setHotWeiboHide(bool hide) {
  settings().set(&MicroBlogSettingValues::PROPERTY_HOTLIST_HIDE, hide);
}
std::optional<std::string> MicroBlogComponentSettings::currentVirtualOrgName() {
  return settings().get(&MicroBlogSettingValues::VIRTURLNAME);
}
void MicroBlogComponentSettings::setCurrentVirtualOrgName(std::optional<std::string> name) {
  settings().set(&MicroBlogSettingValues::VIRTURLNAME, std::move(name));
}
bool MicroBlogComponentSettings::messageBoxHide() {
  return settings().get(&MicroBlogSettingValues::PROPERTY_WEIBO_MESSAGEBOX_HIDE);
}
void MicroBlogComponentSettings::reset() {
  settings().set(MicroBlogSettingValues{});
}
