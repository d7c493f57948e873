#pragma once

#include <QByteArray>

// Completes the text of an HTML report page, given in pieces as it comes
// from the page store: the placeholder becomes the navigation bar, every
// line break (CR LF, lone CR, lone LF) becomes CR LF, and the bar, as it
// is, closes the page. A piece may end anywhere, even inside a placeholder
// or between CR and LF, so that a page of any size is written in pieces of
// bounded size.
class THtmlPageFinisher {
 public:
  THtmlPageFinisher(QByteArray placeholder, QByteArray bar)
      : placeholder_(std::move(placeholder)), bar_(std::move(bar)) {}

  // The completed text of piece; what may continue in the next piece waits.
  QByteArray Add(const QByteArray& piece);
  // What waited, two line breaks, the bar and the end of the body.
  QByteArray Finish();

 private:
  QByteArray complete(qsizetype keep);

  QByteArray placeholder_;
  QByteArray bar_;
  QByteArray pending_;
};
