#pragma once

class QString;
class QWidget;

// Translates a window as it is created: its title and the texts of every
// widget it owns, each through TranslateText: captions (labels, buttons,
// check boxes, radio buttons, group titles), titles, list items (combo
// boxes, list and tree widgets with their headers, tabs), the hints (tool
// tips, status tips, "What's this" texts), edit placeholders and the texts
// of the actions the widgets carry. What the user typed (an edit's text) and
// fonts are left alone; of a window the form owns (a folder or font dialog)
// only the title is translated. A label, check box or radio button sized to
// its text is sized to its translation; push buttons keep their size. Does
// nothing while translation is off. Every translated window calls it first
// in its constructor, once its controls exist and before it puts texts of
// its own making (file names, numbers) into them.
void TranslateForm(QWidget* form);

// Qt's own texts in the active language: the standard buttons of message
// boxes ("&Yes", "&No", "OK", "Cancel") through our catalogues, and Qt's
// dialogs (folder and font choice) through Qt's catalogue for the language
// (qtbase_<code>.qm) where it is installed. Nothing while translation is
// off. Called once at start-up, after the language is set.
void TranslateQtTexts(const QString& code);
