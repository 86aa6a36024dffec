#pragma once
// The forum's screens by class name. The jumps of the forum helpers and the component's page
// table create the pages of other forum modules (post detail, replies, section home, the lists,
// the editor) through this table, so the module that owns a screen registers it and nothing
// below it has to link it.

#include "platform/ui/ScreenTable.h"

class ForumScreenFactory : public plat::ScreenTable<ForumScreenFactory> {};
