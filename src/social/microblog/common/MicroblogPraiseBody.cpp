/*
 * Fills the request body that praises a post.
 */
#include "social/microblog/common/MicroblogPraiseBody.h"

#include "social/microblog/common/MicroBlogVersionLogic.h"

CmtIrtPostInterAction microblog_praise::body(const MicroblogInfo& post, const std::string& objectId) {
  CmtIrtPostInterAction body;
  body.interactionType = "PRAISE";
  body.businessType = "MICROBLOG";
  body.objectType = "OBJECT";
  body.objectID = objectId;
  body.objectUID = post.userID;
  // Id and type fall back separately, so a post with a scope id but no type sends that id with
  // type "0".
  body.scopeId = post.scopeID.empty() ? "0" : post.scopeID;
  body.scopeType = post.scopeType.empty() ? "0" : post.scopeType;
  body.clientType = MicroBlogVersionLogic::deviceVersion();
  return body;
}
