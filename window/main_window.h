#pragma once

#include <QWidget>
#include <functional>

class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;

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
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void cConvertClick();
  void tFileGotFocus();
  // Sets up the completion of file names, the first time the name is typed in.
  void startCompleting();
  // Fills the list with the names of the folder of `typed`, unless they are read already.
  void readNames(const QString& typed);
  // The name to put into the box for a dropped `url`, or nothing for what is not a file.
  static QString DroppedName(const QUrl& url);

  QLabel* Label1;
  QLineEdit* tFile;
  QPushButton* cConvert;
  QCompleter* completer_ = nullptr;
  QStringListModel* names_ = nullptr;
  QString namesFolder_;  // whose names names_ holds
  bool namesRead_ = false;
  bool converting_ = false;
  MessageShower showMessage_ = ShowMessageBox;
};

}  // namespace glyphcast
