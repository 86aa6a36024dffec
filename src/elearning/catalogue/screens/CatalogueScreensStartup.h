#pragma once
// The catalogue screens' start-up step, made once by the process entry (and by tests) after the
// catalogue models' start: registers the rows' interface resources (the three recommendation
// rows and the three my-learning rows) and the learning index screen under its class name, by
// which the study home creates it.
void elearningCatalogueScreensStartup();
