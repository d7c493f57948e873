#include "docengine/pdf/Deflate.h"

#include <libdeflate.h>

#include <new>

namespace docengine {

namespace {

// Level 3: on the streams of a long table it takes 0.6 of level 6's time
// for 6 % more bytes (still a sixth smaller than cairo's zlib streams);
// levels above 6 cost much more for 1 %.
constexpr int kLevel = 3;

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
