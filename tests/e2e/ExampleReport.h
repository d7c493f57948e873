#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What each client should show of the example report (examples/dam-report).
struct TExampleChapter {
  QString PdfTitle;                // as the PDF report's outline and page show it
  QString SetTitle;                // sub- and superscripts set (RTF in a word processor, HTML)
  QString BodyText;                // a text of the chapter's table or picture; empty: none
  std::vector<int> HtmlTableRows;  // rows of the table on each of its HTML pages
  bool Picture = false;
};

inline const std::vector<TExampleChapter>& ExampleChapters() {
  static const std::vector<TExampleChapter> chapters = {
      {QStringLiteral("Material properties"),
       QStringLiteral("Material properties"),
       QStringLiteral("Concrete C30/37"),
       {7}},
      {QStringLiteral("Load cases"),
       QStringLiteral("Load cases"),
       QStringLiteral("Full reservoir, steady seepage"),
       {7}},
      {QStringLiteral("Cross-section of the dam"),
       QStringLiteral("Cross-section of the dam"),
       QStringLiteral("Beam B-12"),
       {},
       true},
      {QStringLiteral("Settlement of the crest"),
       QStringLiteral("Settlement of the crest"),
       QStringLiteral("Deflection vs load"),
       {},
       true},
      // 1,250 body rows: 499 on the first page, then 500 and 251, each page
      // with the header row again.
      {QStringLiteral("Node displacements, stage (12/3)"),
       QStringLiteral("Node displacements, stage (12/3)"),
       QStringLiteral("Shell DS"),
       {500, 501, 252}},
      {QStringLiteral("Pore pressure contours"),
       QStringLiteral("Pore pressure contours"),
       QString(),
       {},
       true},
      {QString::fromUtf8("Factors of safety \u03b7 = \u03c4f/\u03c4"),
       QString::fromUtf8("Factors of safety \u03b7 = \u03c4f/\u03c4"),
       QStringLiteral("LC6"),
       {7}},
  };
  return chapters;
}

// The chapter of the example with the long table, and its body rows as the
// table file holds them (cells joined by one blank).
constexpr int kDisplacementChapter = 4;
QStringList ExampleDisplacementRows();

inline const QString kExampleDescription =
    QStringLiteral("Dam Vorlan West: stability & settlement");
