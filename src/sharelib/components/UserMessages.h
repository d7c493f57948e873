#pragma once

#include <QString>
#include <functional>

// The error and information boxes of the program, as the core reaches them.
// The core has no windows: the desktop program installs its message boxes,
// the batch tool its stderr reporter. Without a presenter the text goes to
// stderr.
enum TMessageKind { mkError, mkInfo };
using TMessagePresenter =
    std::function<int(TMessageKind kind, const QString& text, const QString& caption)>;

void SetMessagePresenter(TMessagePresenter presenter);

// The pressed button's identifier (1, OK, where nothing is pressed).
int ShowErrorMessage(const QString& text, const QString& caption);
int ShowInfoMessage(const QString& text, const QString& caption);
