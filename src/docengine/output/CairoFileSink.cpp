/*
 * Hands the bytes cairo produces to the report file and turns a short write into a cairo error,
 * keeping the device's reason until Reset clears it.
 */
#include "docengine/output/CairoFileSink.h"

#include "docengine/output/WriteFailure.h"

namespace docengine {

cairo_status_t TCairoFileSink::Write(void* sink, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<TCairoFileSink*>(sink);
  // Tested before the error, so a failed sink reports success once it is discarding.
  if (self->discarding_) return CAIRO_STATUS_SUCCESS;
  if (!self->error_.isEmpty()) return CAIRO_STATUS_WRITE_ERROR;
  const auto size = static_cast<qint64>(length);
  if (self->file_.Device().write(reinterpret_cast<const char*>(data), size) != size) {
    self->error_ = WriteFailure(self->file_.Device());
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace docengine
