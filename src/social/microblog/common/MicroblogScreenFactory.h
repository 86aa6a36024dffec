#pragma once
// The microblog's screens by class name. The component's page table and the shared helpers
// create the pages of other microblog modules (home, personal home, composers, follow lists,
// message box, post detail, hot list) through this table, so the module that owns a screen
// registers it and nothing below it has to link it.

#include "platform/ui/ScreenTable.h"

class MicroblogScreenFactory : public plat::ScreenTable<MicroblogScreenFactory> {};
