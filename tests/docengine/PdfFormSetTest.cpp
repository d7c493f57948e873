// Drawings made by cairo as one-page PDF documents, read back and placed as
// forms in the engine's own PDF.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "docengine/DocumentError.h"
#include "docengine/EnginePicture.h"
#include "docengine/pdf/PdfDrawings.h"
#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfFormSet.h"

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

// Two drawings become two forms sharing one font. The drawings' document
// spoilt anywhere (as no cairo writes it) gives forms or the engine's
// error, and is never read outside its bytes.
TEST(PdfFormSet, DrawingsBecomeFormsAndASpoiltDocumentAClearError) {
  QTemporaryDir dir;
  docengine::TPdfDrawings drawings;
  drawings.Open(dir.path());
  EXPECT_EQ(drawings.Add(TDrawing(), 200, 100), 0);
  EXPECT_EQ(drawings.Add(TDrawing(), 100, 50), 1);
  EXPECT_EQ(drawings.Add(TDrawing(), 0, 0), 2);
  const std::string pdf(drawings.Finish());
  ASSERT_TRUE(pdf.starts_with("%PDF-1.4"));

  docengine::TPdfFile file;
  file.Open(dir.filePath(QStringLiteral("forms.pdf")));
  auto place = [&file](std::string_view document) {
    docengine::TPdfFormSet forms(file);
    forms.Use(1);
    forms.Use(0);
    forms.WriteAll(document);
    return forms.Object(1) != forms.Object(0);
  };
  EXPECT_TRUE(place(pdf));

  int refused = 0;
  for (std::size_t at = 0; at < pdf.size(); at += 3) {
    for (char c : {'(', '<', '9'}) {
      std::string spoilt = pdf;
      spoilt[at] = c;
      try {
        place(spoilt);
      } catch (const EDocumentEngineError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A drawn picture cannot be placed")))
            << e.what();
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 0);
  for (std::size_t length : {std::size_t{0}, pdf.size() / 2, pdf.size() - 10})
    EXPECT_THROW(place(std::string_view(pdf).substr(0, length)), EDocumentEngineError);
  file.Discard();
}

}  // namespace
