#pragma once
// The forum component's process-wide settings, read from its declared properties once at start
// (see ForumComponent) and only read afterwards by the forum screens. Any thread.

#include <cstdint>
#include <string>

struct ForumComponentSettings {
  // Joining a section needs approval; also the flag sent when a section is created or changed.
  bool ForumApprovalJoinSection = false;
  bool Forum_Section_Page_Follow_Button_Hide = false;
  bool ForumSectionDetailHide = false;
  bool PostListForumInfoHide = false;
  // The least seconds between two posts of the user.
  long long ForumCreatePostSpacingInterval = 30;
  bool ForumHotTagHidden = false;
  bool ForumSortTagHidden = false;
  // YES: mentions are picked in the IM contact picker; NO: in the section's member list.
  bool ForumAtListIsIMStyle = false;
  bool ForumSectionCreateButtonShow = true;
  // The join button's title on the page of a section the user has not joined.
  std::string ForumTextJoinSection;
  // The container's environment number the clients are pointed at.
  std::int32_t FORUM_ENVIRMENT_TYPE = 0;

  static ForumComponentSettings current();
  static void set(ForumComponentSettings settings);
  // The defaults (tests).
  static void reset();
};
