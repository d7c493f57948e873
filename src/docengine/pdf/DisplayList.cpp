/*
 * Plays a page's recorded operations onto a cairo context in the order of the list, so a later
 * operation paints over an earlier one. Replay picks the visitor overload by the type each
 * operation holds. NeedsCallingThread tells a caller beforehand whether the page contains a
 * drawing callback, which has to run on the thread that owns pango.
 */
#include "docengine/pdf/DisplayList.h"

#include "docengine/EnginePicture.h"
#include "docengine/pdf/GlyphBatch.h"

namespace docengine {

namespace {

struct TReplay {
  cairo_t* cr;

  void operator()(const TFillOp& op) const {
    for (const TgtRect& r : op.Rects)
      cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    SetSourceColor(cr, op.Color);
    cairo_fill(cr);
  }

  void operator()(const TStrokeOp& op) const {
    for (const TLine& line : op.Lines) {
      cairo_move_to(cr, line.X0, line.Y0);
      cairo_line_to(cr, line.X1, line.Y1);
    }
    SetSourceColor(cr, op.Pen.Color);
    cairo_set_line_width(cr, op.Pen.Width);
    // Square caps carry each line half a pen width past its ends, so lines that meet at a corner
    // fill it without a notch.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr);
  }

  void operator()(const TGlyphOp& op) const {
    cairo_set_scaled_font(cr, op.Font.get());
    SetSourceColor(cr, op.Color);
    cairo_show_text_glyphs(cr, op.Utf8.data(), static_cast<int>(op.Utf8.size()), op.Glyphs.data(),
                           static_cast<int>(op.Glyphs.size()), op.Clusters.data(),
                           static_cast<int>(op.Clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
  }

  void operator()(const TImageOp& op) const { DrawRasterImage(cr, *op.Image, op.Target); }

  void operator()(const TFormOp&) const {
    // Made only for the writer that writes PDF operators itself; this
    // replay draws pictures through TCallOp.
  }

  void operator()(const TCallOp& op) const {
    // The callback may change the matrix, clip or source; save and restore keep that from the
    // operations after it.
    cairo_save(cr);
    op.Draw(cr);
    cairo_restore(cr);
  }
};

}  // namespace

bool TDisplayList::NeedsCallingThread() const {
  for (const TDisplayOp& op : Ops)
    if (std::holds_alternative<TCallOp>(op)) return true;
  return false;
}

void TDisplayList::Replay(cairo_t* cr) const {
  for (const TDisplayOp& op : Ops)
    std::visit(TReplay{cr}, op);
}

}  // namespace docengine
