#include "l10n/CatalogueKeys.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The text of a C++ string literal's body, escapes resolved.
QString unescaped(const QString& body) {
  QString text;
  for (qsizetype i = 0; i < body.size(); ++i) {
    QChar c = body[i];
    if (c == QLatin1Char('\\') && i + 1 < body.size()) {
      const QChar next = body[++i];
      c = next == QLatin1Char('n') ? QChar(u'\n') : next == QLatin1Char('t') ? QChar(u'\t') : next;
    }
    text += c;
  }
  return text;
}

// Blanks out comments so that a call mentioned in one is not taken for a
// call; string literals are kept as they are.
QString withoutComments(const QString& code) {
  QString result = code;
  for (qsizetype i = 0; i < result.size(); ++i) {
    if (result[i] == QLatin1Char('"')) {
      for (++i; i < result.size() && result[i] != QLatin1Char('"'); ++i)
        if (result[i] == QLatin1Char('\\')) ++i;
    } else if (result.mid(i, 2) == QLatin1String("//")) {
      while (i < result.size() && result[i] != QLatin1Char('\n'))
        result[i++] = QLatin1Char(' ');
    } else if (result.mid(i, 2) == QLatin1String("/*")) {
      while (i < result.size() && result.mid(i, 2) != QLatin1String("*/")) {
        if (result[i] != QLatin1Char('\n')) result[i] = QLatin1Char(' ');
        ++i;
      }
    }
  }
  return result;
}

// The first argument of the call that opens at `open` (just after its
// "("), up to the matching ")" or the first comma outside parentheses.
QString argumentAt(const QString& code, qsizetype open) {
  int depth = 1;
  qsizetype i = open;
  for (; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == QLatin1Char('"')) {
      for (++i; i < code.size() && code[i] != QLatin1Char('"'); ++i)
        if (code[i] == QLatin1Char('\\')) ++i;
    } else if (c == QLatin1Char('(')) {
      ++depth;
    } else if (c == QLatin1Char(')') && --depth == 0) {
      break;
    } else if (c == QLatin1Char(',') && depth == 1) {
      break;
    }
  }
  return code.mid(open, i - open).trimmed();
}

}  // namespace

TSourceTexts ScanSources(const QString& sourceDir) {
  static const QRegularExpression call(QStringLiteral("\\bTranslateText\\s*\\("));
  // A literal argument: adjacent string literals, bare or in one of the
  // QString wrappers.
  static const QRegularExpression literal(QStringLiteral(
      "^(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|"
      "QString::fromLatin1|QString)\\s*\\()?\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)\\)?$"));
  static const QRegularExpression piece(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
  // A member function's definition begins at the start of a line; a call
  // TranslateForm(this) belongs to the class of the definition above it.
  static const QRegularExpression definition(
      QStringLiteral("^(?=\\S)[^\\n;]*?\\b(\\w+)::~?\\w+\\s*\\("),
      QRegularExpression::MultilineOption);
  static const QRegularExpression translateThis(
      QStringLiteral("\\bTranslateForm\\s*\\(\\s*this\\s*\\)"));

  TSourceTexts found;
  QDirIterator files(sourceDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    const QString relative = path.mid(sourceDir.size() + 1);
    // The translation machinery itself passes on what it is given.
    if (relative.startsWith(QLatin1String("sharelib/translate/"))) continue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString code = withoutComments(QString::fromUtf8(file.readAll()));
    for (auto it = call.globalMatch(code); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      const QString argument = argumentAt(code, match.capturedEnd());
      const QRegularExpressionMatch isLiteral = literal.match(argument);
      if (!isLiteral.hasMatch()) {
        found.NonLiteralCalls[relative] << argument;
        continue;
      }
      QString text;
      for (auto p = piece.globalMatch(isLiteral.captured(1)); p.hasNext();)
        text += unescaped(p.next().captured(1));
      const int line =
          static_cast<int>(code.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
      if (!found.Literals.contains(text))
        found.Literals.insert(text, relative + QLatin1Char(':') + QString::number(line));
    }
    for (auto it = translateThis.globalMatch(code); it.hasNext();) {
      const qsizetype at = it.next().capturedStart();
      QString owner;
      for (auto d = definition.globalMatch(code); d.hasNext();) {
        const QRegularExpressionMatch m = d.next();
        if (m.capturedStart() > at) break;
        owner = m.captured(1);
      }
      found.TranslatedWindows.insert(owner.isEmpty() ? relative : owner);
    }
  }
  return found;
}
