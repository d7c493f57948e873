#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

// The language dialog of the first start: up to ten languages offered as
// radio buttons by their English names, "&OK" enabled once one is chosen.
// It is never translated: no language is active while it is shown.
class TFrmChooseLanguage : public QDialog {
 public:
  TFrmChooseLanguage(QWidget* owner, const QStringList& codes);

  // The code of the clicked language; empty until one is clicked.
  const QString& SelectedLanguage() const { return selectedLanguage_; }

  QLabel* imgEarth = nullptr;
  QLabel* TntLabel1 = nullptr;
  QPushButton* btnOK = nullptr;
  std::array<QRadioButton*, 10> rbLang{};

 protected:
  // The dialog has no Cancel: Escape leaves the choice open. The arrow
  // keys move between the languages.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void rbLang01Click(QRadioButton* sender, const QString& code);
  void imgEarthClick();

  QString selectedLanguage_;
};

// Lets the translation set-up ask the user through TFrmChooseLanguage.
void InstallLanguageDialog();
