#include "docengine/pdf/PdfContent.h"

#include <cmath>

#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

namespace {

// Glyph positions to a thousandth of a pixel; everything else to a
// hundredth.
constexpr int kTextDecimals = 3;
// A glyph that stands within this of where the font's advance puts it needs
// no position of its own (pango's advances are rounded to 1/1024 pixel).
constexpr double kDrift = 0.01;
// Synthetic bold: FreeType widens an outline by a 24th of the em.
constexpr double kEmboldenPerEm = 1.0 / 24.0;
// Synthetic oblique: the slant FreeType and cairo give a regular face.
constexpr double kObliqueShear = 0.2;

void appendColor(std::string& out, TgtColor color, const char* op) {
  AppendNumber(out, RedOf(color) / 255.0, 3);
  out += ' ';
  AppendNumber(out, GreenOf(color) / 255.0, 3);
  out += ' ';
  AppendNumber(out, BlueOf(color) / 255.0, 3);
  out += op;
}

class TContentWriter {
 public:
  TContentWriter(TPdfFontSet& fonts, TPdfImageSet& images, TPdfFormSet& forms,
                 TPdfPageContent& content)
      : fonts_(fonts), images_(images), forms_(forms), content_(content), out_(content.Stream) {}

  void operator()(const TFillOp& op) {
    fillColor(op.Color);
    for (const TgtRect& r : op.Rects) {
      AppendNumber(out_, r.Left);
      out_ += ' ';
      AppendNumber(out_, r.Top);
      out_ += ' ';
      AppendNumber(out_, r.Width());
      out_ += ' ';
      AppendNumber(out_, r.Height());
      out_ += " re\n";
    }
    out_ += "f\n";
  }

  void operator()(const TStrokeOp& op) {
    strokeColor(op.Pen.Color);
    AppendNumber(out_, op.Pen.Width);
    out_ += " w\n";
    for (const TLine& line : op.Lines) {
      AppendNumber(out_, line.X0);
      out_ += ' ';
      AppendNumber(out_, line.Y0);
      out_ += " m ";
      AppendNumber(out_, line.X1);
      out_ += ' ';
      AppendNumber(out_, line.Y1);
      out_ += " l\n";
    }
    out_ += "S\n";
  }

  void operator()(const TGlyphOp& op);

  void operator()(const TImageOp& op) {
    const int index = images_.Use(op.Image, op.Smooth);
    content_.Images.insert(index);
    const TgtRect& t = op.Target;
    out_ += "q ";
    AppendNumber(out_, t.Width());
    out_ += " 0 0 ";
    AppendNumber(out_, -t.Height());
    out_ += ' ';
    AppendNumber(out_, t.Left);
    out_ += ' ';
    AppendNumber(out_, t.Bottom);
    out_ += " cm /Im";
    AppendInteger(out_, index);
    out_ += " Do Q\n";
  }

  // The form was drawn at the target's size, in points with its y axis
  // up. A form starts from the state it is shown in, and cairo's drawing
  // expects a page's first one: black, butt caps, mitred joins, no dashes.
  void operator()(const TFormOp& op) {
    forms_.Use(op.Page);
    content_.Forms.insert(op.Page);
    constexpr double kPixelsPerPoint = 1 / kPointsPerPixel;
    out_ += "q 0 g 0 G 0 J 0 j 10 M []0 d ";
    AppendNumber(out_, kPixelsPerPoint, 6);
    out_ += " 0 0 ";
    AppendNumber(out_, -kPixelsPerPoint, 6);
    out_ += ' ';
    AppendNumber(out_, op.Target.Left);
    out_ += ' ';
    AppendNumber(out_, op.Target.Bottom);
    out_ += " cm /Fm";
    AppendInteger(out_, op.Page);
    out_ += " Do Q\n";
  }

  void operator()(const TCallOp&) {
    // The writer's painter turns complex text and pictures into the
    // operations above; nothing that draws with cairo reaches this stream.
  }

 private:
  void fillColor(TgtColor color) {
    if (fill_ == static_cast<long>(color)) return;
    fill_ = static_cast<long>(color);
    appendColor(out_, color, " rg\n");
  }
  void strokeColor(TgtColor color) {
    if (stroke_ == static_cast<long>(color)) return;
    stroke_ = static_cast<long>(color);
    appendColor(out_, color, " RG\n");
  }

  TPdfFontSet& fonts_;
  TPdfImageSet& images_;
  TPdfFormSet& forms_;
  TPdfPageContent& content_;
  std::string& out_;
  long fill_ = -1;
  long stroke_ = -1;
};

void TContentWriter::operator()(const TGlyphOp& op) {
  if (op.Glyphs.empty()) return;
  const TPdfFontUse use = fonts_.Use(op.Font.get());
  content_.Fonts.insert(use.Font);
  cairo_matrix_t m;
  cairo_scaled_font_get_font_matrix(op.Font.get(), &m);
  // The text matrix maps glyph space (y up) to the page's pixels (y down).
  double a = m.xx, b = m.yx, c = -m.xy, d = -m.yy;
  if (use.Oblique) {
    c += kObliqueShear * a;
    d += kObliqueShear * b;
  }
  // A plain scale moves from line to line with Td at size `size`; any other
  // matrix sets the whole text matrix for each line, at size 1.
  const bool plain = b == 0 && c == 0 && a == -d && a > 0;
  const double size = plain ? a : 1;
  const double advanceScale = a / 1000.0;  // pixels per thousandth of the em, along x

  fillColor(op.Color);
  if (use.Bold) {
    strokeColor(op.Color);
    AppendNumber(out_, std::abs(m.yy) * kEmboldenPerEm);
    out_ += " w 2 Tr\n";
  }
  out_ += "BT /F";
  AppendInteger(out_, use.Font);
  out_ += ' ';
  AppendNumber(out_, size, kTextDecimals);
  out_ += " Tf\n";

  bool inLine = false;
  bool inString = false;
  bool started = false;
  double lineX = 0, lineY = 0;  // where the reader has the current line's start
  double penX = 0, penY = 0;    // where the reader puts the next glyph
  auto closeLine = [&] {
    if (inString) out_ += '>';
    if (inLine) out_ += "]TJ\n";
    inLine = inString = false;
  };
  auto rounded = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  std::size_t textStart = 0;
  for (std::size_t i = 0; i < op.Glyphs.size(); ++i) {
    const cairo_glyph_t& g = op.Glyphs[i];
    const auto glyph = static_cast<std::uint32_t>(g.index);
    // The batch gives every glyph a cluster of its own.
    const int textLength = op.Clusters[i].num_bytes;
    TPdfFontSet::Mark(use, glyph, op.Utf8.data() + textStart, textLength);
    textStart += static_cast<std::size_t>(textLength);
    const bool sameLine = started && g.y == penY;
    if (!sameLine) {
      closeLine();
      const double x = rounded(g.x);
      const double y = rounded(g.y);
      if (plain && started) {
        AppendNumber(out_, x - lineX, kTextDecimals);
        out_ += ' ';
        AppendNumber(out_, lineY - y, kTextDecimals);
        out_ += " Td\n";
      } else {
        if (plain) {
          // The size is in Tf: the text matrix only turns y down.
          out_ += "1 0 0 -1 ";
        } else {
          for (double v : {a, b, c, d}) {
            AppendNumber(out_, v, 4);
            out_ += ' ';
          }
        }
        AppendNumber(out_, x, kTextDecimals);
        out_ += ' ';
        AppendNumber(out_, y, kTextDecimals);
        out_ += " Tm\n";
      }
      lineX = x;
      lineY = y;
      penX = x;
      penY = g.y;
      started = true;
      out_ += '[';
      inLine = true;
    } else {
      const double drift = g.x - penX;
      if (std::abs(drift) > kDrift) {
        const double adjustment = std::round(-drift / advanceScale * 10.0) / 10.0;
        if (inString) out_ += '>';
        inString = false;
        AppendNumber(out_, adjustment, 1);
        penX -= adjustment * advanceScale;
      }
    }
    if (!inString) {
      out_ += '<';
      inString = true;
    }
    AppendHex4(out_, glyph);
    penX += TPdfFontSet::Advance(use, glyph) * advanceScale;
  }
  closeLine();
  out_ += "ET\n";
  if (use.Bold) out_ += "0 Tr\n";
}

}  // namespace

TPdfPageContent WritePageContent(const TDisplayList& page, TPdfFontSet& fonts, TPdfImageSet& images,
                                 TPdfFormSet& forms) {
  TPdfPageContent content;
  content.Stream.reserve(1 << 16);
  content.Stream = ".75 0 0 -.75 0 ";
  // As exact as the MediaBox: a page's drawing must not move against it.
  AppendNumber(content.Stream, page.Height * kPointsPerPixel, kPageSizeDecimals);
  content.Stream += " cm 2 J\n";
  TContentWriter writer(fonts, images, forms, content);
  for (const TDisplayOp& op : page.Ops)
    std::visit(writer, op);
  return content;
}

}  // namespace docengine
