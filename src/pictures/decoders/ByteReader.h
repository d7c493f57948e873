#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace metafile {

// A read-only view of little-endian binary data in which every read is
// bounds-checked: a read that does not fit answers 0 and marks the view as
// overrun, so a damaged record can never make the player read past its end.
class TByteView {
 public:
  TByteView() = default;
  TByteView(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}

  std::size_t Size() const { return size_; }
  const std::uint8_t* Data() const { return data_; }
  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  // The bytes [offset, offset + count), or an empty view when they are not all there.
  TByteView Sub(std::size_t offset, std::size_t count) const {
    return Has(offset, count) ? TByteView(data_ + offset, count) : TByteView();
  }
  // The bytes from offset to the end (empty when offset is past the end).
  TByteView From(std::size_t offset) const {
    return offset <= size_ ? TByteView(data_ + offset, size_ - offset) : TByteView();
  }

  std::uint8_t U8(std::size_t offset) const { return Has(offset, 1) ? data_[offset] : miss(); }
  std::uint16_t U16(std::size_t offset) const {
    if (!Has(offset, 2)) return miss();
    return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
  }
  std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  std::uint32_t U32(std::size_t offset) const {
    if (!Has(offset, 4)) return miss();
    return static_cast<std::uint32_t>(data_[offset]) |
           (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
  }
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  float F32(std::size_t offset) const {
    const std::uint32_t bits = U32(offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  bool Overrun() const { return overrun_; }

 private:
  std::uint8_t miss() const {
    overrun_ = true;
    return 0;
  }

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  mutable bool overrun_ = false;
};

}  // namespace metafile
