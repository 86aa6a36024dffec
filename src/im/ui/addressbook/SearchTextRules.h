#pragma once
// The friend lists' search texts never hold spaces: a typed or pasted change with spaces is
// written without them by the page itself (the caret after the insert) and the typed change is
// refused. Answers whether the change may go through as typed.

#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TextField.h"

bool acceptSearchTextChange(plat::TextField& field, plat::Range range, const std::string& replacement);
