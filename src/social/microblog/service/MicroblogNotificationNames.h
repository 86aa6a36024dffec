#pragma once
// The names of the in-process notifications by which one microblog screen tells the others of
// a change, and the keys of the dictionaries some of them carry. Posted on the main thread on
// the default notification centre.

namespace mb_notification {

// --- Object: a MicroblogNotificationObject
// microblogID: a post was deleted, or found missing.
inline constexpr const char* kDeleteMicroBlog = "MicroBlogDeleteMicroBlog";
// microblogID: a post was praised / its praise withdrawn.
inline constexpr const char* kAddPraise = "MicroBlogAddPraise";
inline constexpr const char* kDeletePraise = "MicroBlogDeletePraise";
// microblogID, commentInfo, commentNumber (the count with the new comment).
inline constexpr const char* kAddNewComment = "MicroBlogAddNewComment";
// microblogID, commentID, commentNumber (the count without the removed comment).
inline constexpr const char* kDeleteComment = "MicroBlogDeleteComment";
// microblogID, microblogFavorite (favoriteID already set, or already 0 on removal).
inline constexpr const char* kAddFavorite = "MicroBlogAddFavorite";
inline constexpr const char* kDeleteFavorite = "MicroBlogDeleteFavorite";
// microblogID, microblogFavorite: a favourite or its removal was refused and the post's state
// is back as it was; the screens showing it redraw it.
inline constexpr const char* kFavoriteRefused = "MicroBlogFavoriteRefused";
// voteID, voteResults.
inline constexpr const char* kPostVoteSuccess = "MicroBlogPostVoteSuccess";

// --- Other objects
// The UIMicroblogInfo of a post written here; its type tells queued (1), accepted (0), failed (2).
inline constexpr const char* kAddNewMicroBlog = "MicroBlogAddNewMicroBlog";
// A dictionary: kForwardInfoKey -> the new forward's UIMicroblogInfo, kRootBlogIdKey -> the
// forwarded post's id.
inline constexpr const char* kAddNewForward = "MicroBlogAddNewForward";
inline constexpr const char* kForwardInfoKey = "UIMicroblogInfo";
inline constexpr const char* kRootBlogIdKey = "rootBlogId";
// The MicroblogAudio that starts playing, or none: every other audio view stops.
inline constexpr const char* kStopPlayAudio = "mb_microblog_notification_stop_play_audio";
// A dictionary: kVOrgIdKey, kOrgIdKey (unsigned numbers), kOptionRightKey (the posting right).
inline constexpr const char* kChangeEditButtonStyle = "MicroblogChangeEditButtonStyle";
inline constexpr const char* kVOrgIdKey = "vorgId";
inline constexpr const char* kOrgIdKey = "orgId";
inline constexpr const char* kOptionRightKey = "option_right";
// The pair posted by the message boxes; the microblog's carries kMsgBoxOrgIdKey and
// kMsgBoxVOrgIdKey (unsigned numbers).
inline constexpr const char* kAllUnreadMessageBoxNumUpdated = "AllUnreadMessageBoxNumUpdated";
inline constexpr const char* kMessageBoxUnreadMessageNumUpdated = "MessageBoxUnreadMessageNumUpdated";
inline constexpr const char* kMsgBoxOrgIdKey = "org_id";
inline constexpr const char* kMsgBoxVOrgIdKey = "v_org_id";
// The parameter dictionary of the container event that produced them, unchanged.
inline constexpr const char* kSelectAtResult = "MicroblogSelectAtResult";
inline constexpr const char* kSelectOrgSuccess = "microblog_select_org_success";
inline constexpr const char* kEditLBSLocation = "MicroblogEditLBSLocation";

// --- No object
inline constexpr const char* kLoginSuccess = "Microblog_Login_Success";
inline constexpr const char* kPersonAvatarChanged = "PersonAvatarChanged";
inline constexpr const char* kStartAdCellTimerScroll = "kMicroBlogStartAdCellTimerScroll";
inline constexpr const char* kStopAdCellTimerScroll = "kMicroBlogStopAdCellTimerScroll";

}  // namespace mb_notification
