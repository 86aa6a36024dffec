#pragma once
// What the post-row handlers of the timelines share: the taps of a new row (author, mention,
// link, section name, pictures), each telling the page first whether the page it opens keeps
// the system navigation bar hidden; the forum's photo browser over a post's pictures; and the
// post detail page a row opens.

#include <memory>
#include <string>
#include <vector>

#include "social/forum/common/ForumPhotoBrowserDelegate.h"
#include "social/forum/common/ForumRowActions.h"
#include "social/forum/common/MultiPicture.h"
#include "social/forum/postlist/PostListBaseCellHandler.h"

class SubscribeCell;

class PostRowCellHandler : public PostListBaseCellHandler, public ForumPhotoBrowserDelegate {
 public:
  static constexpr const char* kAvatarEvent = forum_row::kAvatarEvent;

  using PostListBaseCellHandler::PostListBaseCellHandler;
  std::string className() const override { return "PostRowCellHandler"; }

  // The shared photo browser at that picture.
  void jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index);

  // The posts of a page's data; a row that is not a post is null.
  static std::shared_ptr<UIForumPostInfo> postAt(const plat::Value& data, long row);
  static std::size_t rowCount(const plat::Value& data);

 protected:
  // Sets the page's flag for the page opened next.
  virtual void changePageNextNavHidden(bool hidden);
  // The taps of a new row that need no row data, and the praise button.
  void wireNewCell(PostListBaseCell& cell);
  // The section-name tap of a mixed-section row.
  void wireSectionName(SubscribeCell& cell);
  // The picture tap, set on every hand-out.
  void wirePictures(PostListBaseCell& cell);
  // Pushes the post's detail page (tab bar hidden, animated).
  void openPostDetail(const std::shared_ptr<UIForumPostInfo>& post, bool isFromSection);

 private:
  void goAvatarPage(std::uint64_t uid);
  void openLink(const std::string& url);
};
