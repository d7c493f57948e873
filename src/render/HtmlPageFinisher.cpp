#include "render/HtmlPageFinisher.h"

#include <cstring>

namespace {

// Appends text with every line break (CR LF, lone CR, lone LF) as CR LF.
// Runs without breaks are copied whole.
void appendNormalized(QByteArray& out, QByteArrayView text) {
  const qsizetype start = out.size();
  out.resize(start + text.size() * 2);  // a lone break grows to two bytes
  char* d = out.data() + start;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && *p != '\r' && *p != '\n')
      ++p;
    std::memcpy(d, run, static_cast<std::size_t>(p - run));
    d += p - run;
    if (p == end) break;
    *d++ = '\r';
    *d++ = '\n';
    if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
    ++p;
  }
  out.truncate(d - out.constData());
}

}  // namespace

QByteArray THtmlPageFinisher::complete(qsizetype keep) {
  // A placeholder that begins before the last keep bytes ends within the
  // pending text; one that begins later may continue in the next piece.
  const qsizetype cut = pending_.size() - keep;
  QByteArray text;
  text.reserve(2 * (pending_.size() + bar_.size()));
  qsizetype from = 0;
  for (qsizetype at = pending_.indexOf(placeholder_); at >= 0 && at < cut;
       at = pending_.indexOf(placeholder_, from)) {
    appendNormalized(text, QByteArrayView(pending_).sliced(from, at - from));
    appendNormalized(text, bar_);
    from = at + placeholder_.size();
  }
  qsizetype end = std::max(from, cut);
  // A CR at the end may be the first half of a CR LF.
  if (keep > 0 && end > from && pending_[end - 1] == '\r') --end;
  appendNormalized(text, QByteArrayView(pending_).sliced(from, end - from));
  pending_.remove(0, end);
  return text;
}

QByteArray THtmlPageFinisher::Add(const QByteArray& piece) {
  pending_ += piece;
  return complete(std::min(pending_.size(), placeholder_.size() - 1));
}

QByteArray THtmlPageFinisher::Finish() {
  pending_ += "<br/><br/>\r\n";
  QByteArray text = complete(0);
  text += bar_;
  text += "\r\n</BODY>\r\n";
  return text;
}
