#pragma once

#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace docengine {

// Compresses streams for /FlateDecode (zlib format) with libdeflate, several
// times faster than zlib at the same ratio. One per thread: a compressor
// keeps its work space between calls.
class TDeflate {
 public:
  TDeflate();
  ~TDeflate();
  TDeflate(const TDeflate&) = delete;
  TDeflate& operator=(const TDeflate&) = delete;

  std::string Compress(std::string_view data);

 private:
  libdeflate_compressor* compressor_;
};

}  // namespace docengine
