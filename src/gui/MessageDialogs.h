#pragma once

#include <QString>

class QWidget;

// Message boxes owned by the topmost usable window of the program, so that
// they come up in front of whatever window is active.

// The window that is to own a message box: the active window, or the next
// one below it that is enabled, visible and no input-method window; null
// (no owner) when there is none.
QWidget* GetTopAppWindowHandle();

// Shows a box with the given icon style and the OK button; returns the
// pressed button's identifier (1, OK).
int ShowAMessage(const QString& text, const QString& caption, int iconStyle);

// A text as a box shows it: the CR LF line ends of translated texts become
// plain line ends.
QString DisplayText(const QString& text);

// Routes the core's error and information boxes and the log's "Log alert"
// box to these windows.
void InstallMessageDialogs();
