#pragma once

#include <QJsonObject>
#include <QString>

// Headless Chromium as the reader of an HTML report.
namespace browserclient {

// Opens the report whose contents page is indexHtml through the harness page
// tests/data/e2e/html-report-check.html, which follows every link, and
// returns its record: {pages: [...], missing: [...], error}. Each page has
// url, location, title, viewWidth and scrollWidth (of the 1280-pixel-wide
// frame's document), headerText, headerAlign, chapterText, tableRows,
// tableColumns, images [{src, naturalWidth, decodedWidth, pixels, centre,
// shownWidth}] (pixels: RGBA in base64, for images of up to 4096 pixels,
// else null; centre: [R, G, B] of the middle pixel), styleSheets, links and
// bars. Chromium keeps its profile in profileDir.
// Throws when the browser gives no record.
QJsonObject InspectReport(const QString& indexHtml, const QString& profileDir);

}  // namespace browserclient
