#pragma once
// Registers this module's pages with the forum screen factory, under their class names:
// "PostDetailViewController" ({"postInfo" (a UIForumPostInfo, shown at once) or "postId",
// "isFromeSection", "sectionId", "sectionInfo" (a section record as the service sends it, which
// replaces the section), "isComment"}) and "PostPraiseListViewController" ({"postId"}).

class ForumDetailScreens {
 public:
  static void registerScreens();
};
