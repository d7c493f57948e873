#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The dialog's answer: closed without a button, skip, or overwrite.
enum TOverwriteChoice : std::uint8_t { ocNone = 0, ocSkip = 1, ocOverwrite = 2 };

// Asks what to do with a file that is about to be written and exists
// already. Escape, like the close box, closes it without an answer.
class TConfirmOverwriteFile : public QDialog {
 public:
  explicit TConfirmOverwriteFile(QWidget* owner);

  // The question names the last component of path.
  void SetFileName(const QString& path);

  TOverwriteChoice Choice = ocNone;

  QFrame* Panel2;
  QLabel* lblBody;
  QFrame* Panel1;
  QCheckBox* cbApplyToAll;
  QPushButton* btnSkip;
  QPushButton* btnOverwrite;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void btnOverwriteClick();
  void btnSkipClick();
};
