/*
 * Has headless Chromium load a harness page with the report's URL in its query, and takes the
 * page's findings from the DOM that the browser prints. The findings come back as JSON in base64
 * inside one element, which is cut out with a regular expression, decoded and parsed. A failure at
 * any of these steps ends in an exception.
 */
#include "common/BrowserClient.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <stdexcept>

#include "common/TestSupport.h"

namespace browserclient {

QJsonObject InspectReport(const QString& indexHtml, const QString& profileDir) {
  // The report's URL is encoded twice: a space in its path is %20 in the URL itself and %2520 in
  // the query, and reading the query undoes just the outer layer.
  QUrl harness =
      QUrl::fromLocalFile(testsupport::DataPath(QStringLiteral("e2e/html-report-check.html")));
  // Every character but the unreserved ones escaped, so that the page's
  // URLSearchParams gives back the report's URL exactly.
  harness.setQuery(QStringLiteral("report=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(
                       QUrl::fromLocalFile(indexHtml).toString(QUrl::FullyEncoded))));
  // The harness reads the report's files from file:// pages, which Chromium
  // allows only with --allow-file-access-from-files. Everything that would
  // reach the network is off.
  const testsupport::TRunResult run = testsupport::Run(
      QStringLiteral("chromium"),
      {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
       QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
       QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
       QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
       QStringLiteral("--user-data-dir=") + profileDir,
       QStringLiteral("--allow-file-access-from-files"),
       QStringLiteral("--virtual-time-budget=60000"), QStringLiteral("--dump-dom"),
       harness.toString(QUrl::FullyEncoded)},
      180000);
  const QString dom = QString::fromUtf8(run.Stdout);
  // Base64 has no character that HTML escapes, so the text can be taken from the DOM as it stands.
  // The first group holds the element's further attributes, which the error message below quotes.
  static const QRegularExpression resultElement(
      QStringLiteral("<pre id=\"result\"([^>]*)>([A-Za-z0-9+/=]*)</pre>"));
  const QRegularExpressionMatch match = resultElement.match(dom);
  // An element that is present but still empty counts as no record as well.
  if (run.ExitCode != 0 || !match.hasMatch() || match.captured(2).isEmpty())
    throw std::runtime_error("Chromium gave no record (exit " + std::to_string(run.ExitCode) +
                             ", stopped at" + match.captured(1).toStdString() +
                             "): " + run.Stderr.right(2000).toStdString());
  QJsonParseError error;
  const QJsonDocument record =
      QJsonDocument::fromJson(QByteArray::fromBase64(match.captured(2).toLatin1()), &error);
  if (!record.isObject())
    throw std::runtime_error("the record is not JSON: " + error.errorString().toStdString());
  return record.object();
}

}  // namespace browserclient
