#pragma once

#include "state/app.h"
#include "textarea/text_area.h"

namespace inkra::app {

// Returns the settings every editor text area is made with: dim text on the panel
// colour, a reversed cursor, no cursor-line highlight and bold search matches.
textarea::TextAreaOptions editor_text_area_options();

// Returns a fresh record: the welcome screen, empty forms, the default server address,
// page 1 of 1, a 30-day statistics period and an empty editor text area.
state::App make_app();

}  // namespace inkra::app
