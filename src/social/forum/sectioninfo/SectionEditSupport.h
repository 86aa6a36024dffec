#pragma once
// What the section editors share: the request record of an edit and leaving a page after a
// late answer.

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "social/forum/sdk/ForumSectionModels.h"

namespace section_edit {

// A record with nothing set but the approval flag of the forum component.
ForumSectionInfo requestRecord();
// Pops the page (animated) while it is still the top of a navigation stack; a page the user has
// already left is not taken back, and nothing else is popped in its place.
void popIfShown(plat::ViewController& page);
// The submit button of an editor: the white face with the title "ForumCommon.Commit" in a
// colour of its own. The grey every other forum button title shares is what a person takes
// for a button that cannot be pressed, and the tag chips and section names that share it
// must keep it.
void styleCommitButton(plat::Button& button);

inline constexpr const char* kCommitTitleKey = "ForumCommon.Commit";
inline constexpr const char* kCommitImage = "uphand_apply.png";
inline constexpr const char* kCommitTitleColorKey = "forum_commitbutton_title_color";

}  // namespace section_edit
