#pragma once
// Gives the train list the catalogue's filter tag views as its filter bar and panel.

// Installs the maker in the train list's parts.
void installTrainFilterTags();
