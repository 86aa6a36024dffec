#pragma once
// What the followed-sections and managed-sections pages share: a table over the page above the
// forum background, its first load started at once with the pull-to-refresh, 20 sections a page
// from the section service, and the section notifications that keep the rows current (a section
// created or, for the followed list, followed goes to the top; an unfollowed one leaves; a role
// change of the signed-in user marks or removes; avatar and introduction changes). The two
// pages differ only in their service call, timing label, chain head and insets.

#include <cstdint>
#include <memory>
#include <string>

#include "social/forum/sdk/ForumSectionProtocol.h"
#include "social/forum/sections/ForumSectionListPage.h"

class MyGroupListPage : public ForumSectionListPage {
 public:
  static constexpr const char* kFollowSectionNotification = "FollowSection";
  static constexpr const char* kCancelFollowSectionNotification = "CancelFollowSection";
  static constexpr const char* kCreateSectionNotification = "CreateSection";
  static constexpr const char* kRoleChangeNotification = "RoleChange";
  static constexpr const char* kBackgroundImageKey = "social_forum_bg_image";
  static constexpr const char* kBackgroundColorKey = "forum_contenttableview_background_color";

  void viewDidLoad() override;
  void initContentView() override;
  virtual void initCellHandler() = 0;

  void loadData() override;
  void loadMoreData() override;

  void handleFollowSection(const plat::Value& object);
  void handleCancelFollowSection(const plat::Value& object);
  void handleCreateSectionSuccess(const plat::Value& object);
  void handleRoleChange(const plat::Value& object);

 protected:
  using Call = void (ForumSectionProtocol::*)(bool, std::uint32_t, std::uint32_t,
                                              ForumSectionProtocol::Sections, forum::Failure);
  virtual Call serviceCall() const = 0;
  virtual const char* timingLabel() const = 0;
  virtual bool observesFollow() const = 0;

 private:
  void insertPosted(const plat::Value& object);
};
