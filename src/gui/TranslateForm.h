#pragma once

class QWidget;

// Translates a window as it is created: its title and the texts of every
// widget it owns, each through TranslateText: captions (labels, buttons,
// check boxes, radio buttons, group titles), titles, list items (combo
// boxes, list and tree widgets with their headers, tabs), the hints (tool
// tips, status tips, "What's this" texts), edit placeholders and the texts
// of the actions the widgets carry. What the user typed (an edit's text) and
// fonts are left alone. Does nothing while translation is off. Every
// translated window calls it first in its constructor, once its controls
// exist and before it puts texts of its own making (file names, numbers)
// into them.
void TranslateForm(QWidget* form);
