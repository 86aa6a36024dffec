/*
 * Constructors for the three message box records, which turn raw service models into display
 * models through the factories of the UIForum types. Each call makes its own display models, so
 * records built this way share none with each other.
 */
#include "social/forum/messagebox/UIMessageBoxComment.h"
#include "social/forum/messagebox/UIMessageBoxInterAction.h"
#include "social/forum/messagebox/UIMessageBoxThread.h"

// The type of the second argument picks the overload and with it the one model that is set. The
// other two pointers stay null, which is how a reader tells the kinds apart.
UIMessageBoxInterAction::UIMessageBoxInterAction(const CmtIrtInterAction& interAction_,
                                                 const ForumPostInfo& postInfo)
    : interAction(interAction_), uiForumPostInfo(UIForumPostInfo::initUIForumPostInfo(postInfo)) {}

UIMessageBoxInterAction::UIMessageBoxInterAction(const CmtIrtInterAction& interAction_,
                                                 const ForumThreadInfo& threadInfo)
    : interAction(interAction_), uiForumThreadInfo(UIForumThreadInfo::initWithForumThreadInfo(threadInfo)) {}

UIMessageBoxInterAction::UIMessageBoxInterAction(const CmtIrtInterAction& interAction_,
                                                 const CmtIrtComment& commentInfo)
    : interAction(interAction_), uiForumCommentInfo(UIForumCommentInfo::initWithcmtIrtComment(commentInfo)) {}

// Sets both halves, unlike the default constructor, which leaves them null; the cells therefore
// still check each pointer.
UIMessageBoxThread::UIMessageBoxThread(const ForumPostInfo& postInfo, const ForumThreadInfo& threadInfo)
    : uiForumPostInfo(UIForumPostInfo::initUIForumPostInfo(postInfo)),
      uiForumThreadInfo(UIForumThreadInfo::initWithForumThreadInfo(threadInfo)) {}

UIMessageBoxComment::UIMessageBoxComment(const CmtIrtComment& commentInfo, const ForumThreadInfo& threadInfo)
    : uiCommentInfo(UIForumCommentInfo::initWithcmtIrtComment(commentInfo)),
      uiThreadInfo(UIForumThreadInfo::initWithForumThreadInfo(threadInfo)) {}
