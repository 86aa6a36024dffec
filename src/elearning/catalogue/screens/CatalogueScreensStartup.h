#pragma once
// The catalogue screens' start-up step, made once by the process entry (and by tests) after the
// catalogue models' start: registers the rows' interface resources (the three recommendation
// rows, the three my-learning rows and the open-course row), the learning index and open-course
// list screens under their class names, by which the study home creates them, and gives the
// train list its filter bar and panel.
void elearningCatalogueScreensStartup();
