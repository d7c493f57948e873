// Times the two jobs the report does with metafiles: rasterising one to a
// PNG file of its natural size (HTML report) and drawing it as vectors into
// a PDF page (PDF report). Run by hand on a Release build:
//   bench_pictures [metafile ...]   (default: the gnuplot fixture)

#include <cairo-pdf.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "pictures/Picture.h"

namespace {

using TClock = std::chrono::steady_clock;

// Median and best of `runs` timings in milliseconds.
void report(const char* what, int runs, const std::function<void()>& job) {
  job();  // warm up fonts and caches
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = TClock::now();
    job();
    ms.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("  %-34s median %7.2f ms   best %7.2f ms   (%d runs)\n", what, ms[ms.size() / 2],
              ms.front(), runs);
}

cairo_status_t countBytes(void* closure, const unsigned char*, unsigned int length) {
  *static_cast<std::size_t*>(closure) += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<QString> files;
  for (int i = 1; i < argc; ++i)
    files.push_back(QString::fromLocal8Bit(argv[i]));
  if (files.empty())
    files.push_back(QStringLiteral(REPORTGEN_TEST_DATA "/metafiles/gnuplot_plot.emf"));
  QTemporaryDir dir;
  for (const QString& file : files) {
    TPicture picture;
    picture.LoadFromFile(file);
    std::printf("%s: %d x %d pixels, %lld bytes\n", qPrintable(file), picture.Width(),
                picture.Height(), static_cast<long long>(picture.Data().size()));
    report("load (read, check, size)", 50, [&] {
      TPicture p;
      p.LoadFromFile(file);
    });
    report("rasterise to an image", 30, [&] { picture.RasterizeToSurface(); });
    const QString png = dir.filePath("out.png");
    report("rasterise and save as PNG", 30, [&] { picture.SaveAsPng(png); });
    std::size_t pdfBytes = 0;
    report("draw into a PDF page (vector)", 30, [&] {
      pdfBytes = 0;
      cairo_surface_t* surface =
          cairo_pdf_surface_create_for_stream(countBytes, &pdfBytes, 595, 842);
      cairo_t* cr = cairo_create(surface);
      picture.Draw(cr, 40, 40, 40 + picture.Width() * 0.75, 40 + picture.Height() * 0.75);
      cairo_destroy(cr);
      cairo_surface_finish(surface);
      cairo_surface_destroy(surface);
    });
    std::printf("  PDF page size %zu bytes\n", pdfBytes);
  }
  return 0;
}
