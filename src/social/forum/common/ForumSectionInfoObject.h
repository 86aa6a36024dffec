#pragma once
// A section record with identity: the pages of one section share one of these (the home page,
// its drawer, the header), so a change made by one (the role after a follow or an unfollow, a
// new avatar) shows in the others, and the section notifications ("FollowSection",
// "AvatarChange", "IntroChange", "TagsChange") carry it as their object. Equality of the
// records stays a separate operation (ForumSectionInfo::fields().equal). Main thread only.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "social/forum/sdk/ForumSectionModels.h"

class ForumSectionInfoObject : public plat::Object {
 public:
  ForumSectionInfoObject() = default;
  explicit ForumSectionInfoObject(ForumSectionInfo record) : info(std::move(record)) {}
  std::string className() const override { return "ForumSectionInfo"; }

  static std::shared_ptr<ForumSectionInfoObject> with(ForumSectionInfo record) {
    return std::make_shared<ForumSectionInfoObject>(std::move(record));
  }
  // The section a notification or an argument names: the object itself, or a record read from a
  // JSON dictionary of the server's keys; nothing for anything else.
  static std::shared_ptr<ForumSectionInfoObject> from(const plat::Value& value) {
    if (auto object = value.as<ForumSectionInfoObject>()) return object;
    if (!value.isDictionary()) return nullptr;
    auto read = std::make_shared<ForumSectionInfoObject>();
    if (!ForumSectionInfo::fields().read(value, read->info)) return nullptr;
    return read;
  }

  ForumSectionInfo info;
};
