#pragma once
// What the section editors share: the request record of an edit and leaving a page after a
// late answer.

#include "platform/ui/ViewController.h"
#include "social/forum/sdk/ForumSectionModels.h"

namespace section_edit {

// A record with nothing set but the approval flag of the forum component.
ForumSectionInfo requestRecord();
// Pops the page (animated) while it is still the top of a navigation stack; a page the user has
// already left is not taken back, and nothing else is popped in its place.
void popIfShown(plat::ViewController& page);

}  // namespace section_edit
