#pragma once
// Registers the course screens other modules open by class name (the course home with its brief
// and catalogue pages, the course pager, the evaluation editor) with the class factory, and the
// interface resources of the brief and its information row.

void courseScreensStartup();
