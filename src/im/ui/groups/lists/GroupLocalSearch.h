#pragma once
// The local search of the user's groups that both group lists share: a group matches a keyword
// when its name in lower case contains the keyword in lower case, else its number in decimal
// does, else its full or its initials pinyin spelling as stored does (the service decides the
// spellings' case, so they are not lower-cased). An empty keyword matches nothing.

#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"

bool groupMatchesKeyword(const IMSGroup& group, const std::string& keyword);
// The matching groups, each once, in list order.
std::vector<IMSGroup> groupsMatchingKeyword(const std::vector<IMSGroup>& groups, const std::string& keyword);
