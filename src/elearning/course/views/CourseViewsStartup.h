#pragma once
// The course views' start-up step, made once by the process entry (and by tests) after the
// framework's: registers the evaluation record by name and the interface resources of the
// evaluation summary and course brief rows in the component bundle.
void courseViewsStartup();
