#pragma once

#include <QString>

// A chapter title as the progress display shows it: titles longer than 50
// characters become their first word, "..." and their last characters.
QString ShortenChapterTitle(const QString& title);
