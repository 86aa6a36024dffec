#pragma once
// What the comments block and the comments page share: the business keys of activity comments,
// the comment service, the notice the detail page listens to, and the deletion of a comment by
// its id (the row named by a swipe may hold another comment after a refresh).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/interaction/CmtIrtCommentModels.h"
#include "social/interaction/CmtIrtCommentProtocol.h"

namespace plat {
class TableView;
class View;
class ViewController;
}  // namespace plat

namespace ac_comments {

constexpr const char* kBizType = "ACTIVITY";
constexpr const char* kClientType = "IOS";
constexpr const char* kObjectType = "COMMENT";
constexpr const char* kReportDescription = "Activity";
constexpr const char* kAddOneCommentNotification = "AddOneCommentNotification";
constexpr double kTableViewHeadHeight = 34;
constexpr double kTableViewCellHeight = 70;

std::shared_ptr<CmtIrtCommentProtocol> service();
// Whether the signed-in user wrote the comment.
bool isOwn(const CmtIrtComment& comment);
// The index of the comment with the id; none when no row holds it.
std::optional<std::size_t> indexOf(const std::vector<CmtIrtComment>& comments, const std::string& uuid);
// The comment's JSON record, as the notice carries it.
plat::Value noticeObject(const CmtIrtComment& comment);
// Deletes the comment of `uuid` (nothing for an empty id). Success removes it from `comments`
// by id (and its row, top animation); failure reloads the swiped row and shows the error in
// `hudView`. `deleted` runs after a removal.
void deleteComment(const std::shared_ptr<plat::TableView>& table, std::vector<CmtIrtComment>* comments,
                   const std::shared_ptr<void>& owner, const std::string& uuid, long row,
                   std::function<std::shared_ptr<plat::View>()> hudView, std::function<void()> deleted);
// A text HUD in the view for 1.5 s.
void toast(const std::shared_ptr<plat::View>& view, const std::string& text);

}  // namespace ac_comments
