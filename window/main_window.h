#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace glyphcast {

/// Shows `text` in the program's message box: modal, titled "GlyphCast", no icon, one OK button.
/// Returns when the user has pressed OK.
void ShowMessageBox(QWidget* parent, const QString& text);

/// The program's only window, fMain: the name of a drawing file and a button that converts it.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  /// Shows a message and returns once the user has read it.
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

  explicit MainWindow(QWidget* parent = nullptr);

  /// Replaces the message box, so that tests can read the messages without a modal loop.
  void setMessageShower(MessageShower showMessage);

 signals:
  /// A drawing held an illegal character and its message has been read: the program must end.
  void illegalCharacterStop();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cConvertClick();
  void tFileGotFocus();

  QLabel* Label1;
  QLineEdit* tFile;
  QPushButton* cConvert;
  MessageShower showMessage_ = ShowMessageBox;
};

}  // namespace glyphcast
