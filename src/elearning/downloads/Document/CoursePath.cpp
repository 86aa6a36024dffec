/*
 * Joins the configured project id, target and course into a request path. The call text is
 * appended unescaped, so a slash in it stays a separator.
 */
#include "elearning/downloads/Document/CoursePath.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

std::string coursePath(const plat::Value& targetId, const plat::Value& courseId, const std::string& call) {
  return "v3/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/" +
         plat::percentEscapePathSegment(targetId.stringValue()) + "/" +
         plat::percentEscapePathSegment(courseId.stringValue()) + "/course/" + call;
}
