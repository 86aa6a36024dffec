#pragma once
// The interaction that praises a microblog post, as the timelines' rows and the detail page send
// it: a "PRAISE" of the "MICROBLOG" "OBJECT" `objectId` by its author's post, in the post's scope
// ("0" for a post without one), from this client's version.

#include <string>

#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/microblog/service/MicroblogInfo.h"

namespace microblog_praise {

CmtIrtPostInterAction body(const MicroblogInfo& post, const std::string& objectId);

}  // namespace microblog_praise
