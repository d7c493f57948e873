#pragma once

class QWidget;

// Translates a window as it is created: its title and the texts of every
// widget it owns (labels, buttons, group titles, list and combo items,
// tool tips), each through TranslateText. Does nothing while translation is
// off. Every translated window calls it first in its constructor, before
// it puts texts of its own making (file names, numbers) into its widgets.
void TranslateForm(QWidget* form);
