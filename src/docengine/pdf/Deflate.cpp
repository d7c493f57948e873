#include "docengine/pdf/Deflate.h"

#include <libdeflate.h>

#include <new>

namespace docengine {

namespace {

// Level 6 gives files as small as zlib's default, at a fraction of its time;
// the higher levels cost several times more for a few per cent.
constexpr int kLevel = 6;

}  // namespace

TDeflate::TDeflate() : compressor_(libdeflate_alloc_compressor(kLevel)) {
  if (compressor_ == nullptr) throw std::bad_alloc();
}

TDeflate::~TDeflate() {
  libdeflate_free_compressor(compressor_);
}

std::string TDeflate::Compress(std::string_view data) {
  std::string out(libdeflate_zlib_compress_bound(compressor_, data.size()), '\0');
  const std::size_t size =
      libdeflate_zlib_compress(compressor_, data.data(), data.size(), out.data(), out.size());
  out.resize(size);
  return out;
}

}  // namespace docengine
