#pragma once

#include <glib-object.h>
#include <pango/pango.h>

#include <memory>
#include <utility>

// Owning handles for the C objects of pango and GLib.
namespace docengine {

struct TPangoDeleter {
  void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
  void operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
  void operator()(PangoFontMetrics* p) const { pango_font_metrics_unref(p); }
};

using TFontDescription = std::unique_ptr<PangoFontDescription, TPangoDeleter>;
using TAttrList = std::unique_ptr<PangoAttrList, TPangoDeleter>;
using TFontMetrics = std::unique_ptr<PangoFontMetrics, TPangoDeleter>;

// A GObject reference (pango contexts, layouts, fonts, font maps).
template <typename T>
class TGObject {
 public:
  TGObject() = default;
  // Takes over a reference the caller owns.
  explicit TGObject(T* object) : object_(object) {}
  TGObject(const TGObject& other) : object_(other.object_) {
    if (object_) g_object_ref(object_);
  }
  TGObject(TGObject&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  TGObject& operator=(TGObject other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~TGObject() {
    if (object_) g_object_unref(object_);
  }
  // A new reference to an object someone else owns.
  static TGObject Ref(T* object) {
    if (object) g_object_ref(object);
    return TGObject(object);
  }
  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace docengine
