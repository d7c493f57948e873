// Drawings made by cairo as one-page PDF documents, read back and placed as
// forms in the engine's own PDF.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "docengine/DocumentError.h"
#include "docengine/EnginePicture.h"
#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfFormSet.h"
#include "docengine/pdf/PictureAsPdf.h"

namespace {

// What a metafile brings: a dashed path, a fill, text in a font cairo
// embeds, and a bitmap with transparency.
class TDrawing final : public IgtPicture {
 public:
  double NaturalWidth() const override { return 200; }
  double NaturalHeight() const override { return 100; }
  void Draw(cairo_t* cr, const TgtRect& target) const override {
    cairo_save(cr);
    cairo_translate(cr, target.Left, target.Top);
    const double dash[] = {4, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_rectangle(cr, 10, 10, 80, 40);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 10, 80);
    cairo_show_text(cr, "Dam (1)");
    cairo_surface_t* bitmap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_surface_flush(bitmap);
    unsigned char* pixels = cairo_image_surface_get_data(bitmap);
    for (int i = 0; i < 4 * cairo_image_surface_get_stride(bitmap); ++i)
      pixels[i] = static_cast<unsigned char>(i * 7);
    cairo_surface_mark_dirty(bitmap);
    cairo_set_source_surface(cr, bitmap, 150, 20);
    cairo_paint(cr);
    cairo_surface_destroy(bitmap);
    cairo_restore(cr);
  }
};

// The form's box is the drawing's page, in points; a document spoilt
// anywhere (as no cairo writes it) gives a form or the engine's error, and
// never reads outside it.
TEST(PdfFormSet, ADrawingBecomesAFormAndASpoiltOneAClearError) {
  const std::string pdf = docengine::PictureAsPdf(TDrawing(), 200, 100);
  QTemporaryDir dir;
  docengine::TPdfFile file;
  file.Open(dir.filePath(QStringLiteral("forms.pdf")));
  docengine::TPdfFormSet forms(file);
  const docengine::TPdfForm form = forms.Add(pdf);
  EXPECT_EQ(form.Index, 0);
  EXPECT_DOUBLE_EQ(form.Width, 150);
  EXPECT_DOUBLE_EQ(form.Height, 75);

  int refused = 0;
  for (std::size_t at = 0; at < pdf.size(); at += 3) {
    for (char c : {'(', '<', '9'}) {
      std::string spoilt = pdf;
      spoilt[at] = c;
      try {
        forms.Add(spoilt);
      } catch (const EDocumentEngineError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A drawn picture cannot be placed")))
            << e.what();
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 0);
  for (std::size_t length : {std::size_t{0}, pdf.size() / 2, pdf.size() - 10})
    EXPECT_THROW(forms.Add(pdf.substr(0, length)), EDocumentEngineError);
  file.Discard();
}

}  // namespace
