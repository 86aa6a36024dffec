#pragma once
// Registers the download management screen's class and the interface resources of the screen and
// its rows.

void elearningDownloadViewStartup();
