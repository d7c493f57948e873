#pragma once

#include <QString>
#include <memory>
#include <vector>

// One chapter of the report, as the content index names it, with the
// estimates of its share of the report. A chapter never changes after it is
// made.
class TChapterData {
 public:
  // Stores the values. Description loses one leading "#", and every
  // "$(<digits>-<digits>)$" in it becomes "(<digits>/<digits>)".
  TChapterData(QString Number, int RowEstimate, double SizeEstimate, QString FileName,
               const QString& Description);

  const QString& Number() const { return number_; }
  const QString& Description() const { return description_; }
  // The chapter file: the content directory followed by the index's "File".
  const QString& FileName() const { return fileName_; }
  // The chapter's estimated share of the report's size in bytes.
  double SizeEstimate() const { return sizeEstimate_; }
  // The estimated number of table rows; 1 for a picture.
  int RowEstimate() const { return rowEstimate_; }

 private:
  QString number_;
  QString description_;
  QString fileName_;
  double sizeEstimate_;
  int rowEstimate_;
};

// The chapters of a report in index order. The chapters are shared, so a
// chapter lives as long as any list holds it, and Assign between lists never
// leaves one pointing at freed chapters.
class TChapterList {
 public:
  // Appends the chapter; the result is its index.
  int Add(std::shared_ptr<const TChapterData> Chapter);
  // Makes this list hold the same chapters as Source, in the same order.
  void Assign(const TChapterList& Source);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // 0-based; EListError when Index is out of range.
  const TChapterData& Items(int Index) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::shared_ptr<const TChapterData>> items_;
};
