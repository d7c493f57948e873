/*
 * Joins a paragraph's runs into one string, splits it at hard breaks and fills each hard line
 * greedily up to the width limit. BreakLines drives this: the source object measures ranges of the
 * joined text through the shaper, and pango supplies the soft breaks when a hard line is too wide.
 * Offsets are UTF-16 positions in the joined text until Line turns them into positions within a
 * run. Empty text still gives one line, without pieces.
 */
#include "docengine/text/LineBreaker.h"

#include <algorithm>

namespace docengine {

namespace {

bool isHardBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

// The paragraph as one text with the runs as ranges of it.
class TParagraphSource {
 public:
  TParagraphSource(const std::vector<TTextRun>& runs, TFontId emptyFont, TTextShaper& shaper)
      : runs_(runs), emptyFont_(emptyFont), shaper_(shaper) {
    // starts_ runs parallel to the runs: "ab", "" and "cd" give 0, 2 and 2.
    for (const TTextRun& run : runs) {
      starts_.push_back(static_cast<int>(text_.size()));
      text_ += run.Text;
    }
  }

  const QString& Text() const { return text_; }

  // The line [from, to) of the text, measured piece by piece.
  TTextLine Line(int from, int to) const {
    TTextLine line;
    double x = 0;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      const int runStart = starts_[r];
      const int runEnd = runStart + static_cast<int>(runs_[r].Text.size());
      // Clips the run to the range: with runs "abc" and "def", [2, 5) takes one character at
      // offset 2 of the first and two at offset 0 of the second.
      const int a = std::max(from, runStart);
      const int b = std::min(to, runEnd);
      if (a >= b) continue;
      const TTextRun& run = runs_[r];
      const QStringView piece = QStringView(text_).mid(a, b - a);
      const TTextExtent extent = shaper_.Measure(piece, run.Font, run.Script);
      line.Pieces.push_back({static_cast<int>(r), a - runStart, b - a, x, extent.Width});
      x += extent.Width;
      // A sub- or superscript stays within the line of its font.
      const TTextExtent height =
          run.Script == TgtScript::Normal ? extent : shaper_.Measure(QStringView(), run.Font);
      line.Ascent = std::max(line.Ascent, height.Ascent);
      line.Descent = std::max(line.Descent, height.Descent);
    }
    line.Width = x;
    if (line.Pieces.empty()) {
      const TTextExtent empty = shaper_.Measure(QStringView(), fontAt(from));
      line.Ascent = empty.Ascent;
      line.Descent = empty.Descent;
    }
    return line;
  }

  // Blanks at the end do not count against the limit, so a word and its blank fit wherever the
  // word alone does.
  double Width(int from, int to) const {
    while (to > from && text_[to - 1] == u' ')
      --to;
    return Line(from, to).Width;
  }

  // The line [from, to) spread to width at its blanks.
  TTextLine Justified(int from, int to, double width) const {
    std::vector<int> cuts;
    // A cut falls after the last blank of a group, so several blanks in a row stretch as one gap
    // and stay with the word before them.
    for (int i = from; i < to - 1; ++i)
      if (text_[i] == u' ' && text_[i + 1] != u' ') cuts.push_back(i + 1);
    TTextLine whole = Line(from, to);
    if (cuts.empty() || whole.Width >= width) return whole;
    const double extra = (width - whole.Width) / static_cast<double>(cuts.size());
    TTextLine line;
    line.Ascent = whole.Ascent;
    line.Descent = whole.Descent;
    int start = from;
    double shift = 0;
    cuts.push_back(to);
    for (int cut : cuts) {
      TTextLine word = Line(start, cut);
      const double wordLeft = Line(from, start).Width;
      for (TLinePiece& piece : word.Pieces) {
        piece.X += wordLeft + shift;
        line.Pieces.push_back(piece);
      }
      shift += extra;
      start = cut;
    }
    line.Width = width;
    return line;
  }

 private:
  // Searches backwards, so where runs meet the later one counts; emptyFont_ serves only a
  // paragraph without runs.
  TFontId fontAt(int position) const {
    for (std::size_t r = runs_.size(); r-- > 0;)
      if (starts_[r] <= position) return runs_[r].Font;
    return emptyFont_;
  }

  const std::vector<TTextRun>& runs_;
  TFontId emptyFont_;
  TTextShaper& shaper_;
  QString text_;
  std::vector<int> starts_;
};

struct TBreakPoints {
  std::vector<int> LineBreaks;  // where a soft break may go, ascending
  std::vector<int> Cursor;      // character boundaries, ascending
};

// Break opportunities and character boundaries of [from, to), as offsets in
// the whole text.
TBreakPoints breakPointsOf(const QString& text, int from, int to, PangoContext* context) {
  TBreakPoints points;
  const QString part = text.mid(from, to - from);
  const QByteArray utf8 = part.toUtf8();
  // pango counts code points, the text UTF-16 units: a surrogate pair is one entry in attrs but
  // moves the offset by two.
  auto pairAt = [&text, to](int i) {
    return text[i].isHighSurrogate() && i + 1 < to && text[i + 1].isLowSurrogate();
  };
  int characters = 0;
  for (int i = from; i < to; i += pairAt(i) ? 2 : 1)
    ++characters;
  std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(characters) + 1);
  pango_get_log_attrs(utf8.constData(), static_cast<int>(utf8.size()), -1,
                      pango_context_get_language(context), attrs.data(),
                      static_cast<int>(attrs.size()));
  int offset = from;
  for (int i = 0; i <= characters; ++i) {
    if (i > 0 && attrs[static_cast<std::size_t>(i)].is_line_break)
      points.LineBreaks.push_back(offset);
    if (i > 0 && attrs[static_cast<std::size_t>(i)].is_cursor_position)
      points.Cursor.push_back(offset);
    if (offset < to) offset += pairAt(offset) ? 2 : 1;
  }
  return points;
}

}  // namespace

std::vector<TTextLine> BreakLines(const std::vector<TTextRun>& runs, TFontId emptyFont,
                                  double maxWidth, bool justify, TTextShaper& shaper) {
  TParagraphSource source(runs, emptyFont, shaper);
  const QString& text = source.Text();
  const int length = static_cast<int>(text.size());
  std::vector<TTextLine> lines;
  // Blanks before a soft break are dropped, so a justified line ends on a word; the last line
  // keeps its own.
  auto addLine = [&](int from, int to, bool last) {
    int end = to;
    if (!last)
      while (end > from && text[end - 1] == u' ')
        --end;
    lines.push_back(justify && !last && maxWidth > 0 ? source.Justified(from, end, maxWidth)
                                                     : source.Line(from, end));
  };

  int hardStart = 0;
  while (true) {
    int hardEnd = hardStart;
    while (hardEnd < length && !isHardBreak(text[hardEnd]))
      ++hardEnd;
    if (maxWidth <= 0 || source.Width(hardStart, hardEnd) <= maxWidth) {
      addLine(hardStart, hardEnd, true);
    } else {
      const TBreakPoints points = breakPointsOf(text, hardStart, hardEnd, shaper.Context());
      int lineStart = hardStart;
      // The furthest break known to fit. With characters 10 wide, a limit of 50 and breaks at 3, 6
      // and 13, "ab cd efghijk" becomes "ab cd", then "efghi" cut inside the word, then "jk".
      int candidate = lineStart;
      std::size_t next = 0;
      while (next < points.LineBreaks.size()) {
        const int p = points.LineBreaks[next];
        if (p <= lineStart) {
          ++next;
          continue;
        }
        if (source.Width(lineStart, p) <= maxWidth) {
          candidate = p;
          ++next;
          continue;
        }
        // next stays where it is, so the same break is tried again from the new line start.
        if (candidate > lineStart) {
          addLine(lineStart, candidate, false);
          lineStart = candidate;
          continue;
        }
        // One word wider than the line: as many characters as fit, at least one.
        int cut = lineStart;
        for (int c : points.Cursor) {
          if (c <= lineStart) continue;
          if (c > p) break;
          // The first boundary is taken whatever its width, so every cut moves forward and the
          // loop ends.
          if (cut > lineStart && source.Width(lineStart, c) > maxWidth) break;
          cut = c;
        }
        // Nothing before p can be split off: accept the piece although it is too wide, and let a
        // later break end the line after it.
        if (cut == lineStart || cut >= p) {
          candidate = p;
          ++next;
          continue;
        }
        addLine(lineStart, cut, false);
        lineStart = candidate = cut;
      }
      addLine(lineStart, hardEnd, true);
    }
    // Text ending in a hard break goes round once more and adds an empty line.
    if (hardEnd >= length) break;
    hardStart = hardEnd + 1;
    if (text[hardEnd] == u'\r' && hardStart < length && text[hardStart] == u'\n') ++hardStart;
  }
  return lines;
}

}  // namespace docengine
