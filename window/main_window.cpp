#include "main_window.h"

#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <variant>

#include "convert.h"

namespace glyphcast {
namespace {

// The layout is given in twips; at 15 twips to the logical pixel it scales with the screen's
// DPI like every other logical size in Qt.
int Twips(int twips) { return qRound(twips / 15.0); }

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("GlyphCast"), text, QMessageBox::Ok, parent);
  // File names may hold "<" and "&"; they must show as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("fMain"));
  setWindowTitle(QStringLiteral("Glyphcast Text-Converter"));
  // A font that fits the text box's 288-twip height, as the classic 8-point dialog font does.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  Label1 = new QLabel(QStringLiteral("Input-File:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsRect(120, 120, 972, 252));

  tFile = new QLineEdit(QStringLiteral("Glyphcast.txt"), this);
  tFile->setObjectName(QStringLiteral("tFile"));
  tFile->setGeometry(TwipsRect(1080, 120, 3612, 288));
  tFile->setAccessibleName(QStringLiteral("Input-File:"));
  tFile->installEventFilter(this);
  Label1->setBuddy(tFile);

  cConvert = new QPushButton(QStringLiteral("Convert"), this);
  cConvert->setObjectName(QStringLiteral("cConvert"));
  cConvert->setGeometry(TwipsRect(4920, 120, 1212, 372));
  cConvert->setAccessibleName(QStringLiteral("Convert"));
  // Drawn as the default button; Enter reaches it through keyPressEvent, since Qt gives default
  // buttons their Enter only inside dialogs.
  cConvert->setDefault(true);
  connect(cConvert, &QPushButton::clicked, this, &MainWindow::cConvertClick);

  setTabOrder(tFile, cConvert);
  setFixedSize(Twips(6396), Twips(612));
  tFile->setFocus(Qt::OtherFocusReason);
}

void MainWindow::setMessageShower(MessageShower showMessage) {
  showMessage_ = std::move(showMessage);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Enter anywhere in the window presses the default button. Escape and every other key are
  // left alone: the window has no cancel button.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      cConvert->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tFile && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
    tFileGotFocus();
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::tFileGotFocus() {
  // Whenever the name gets the focus from the keyboard, at start or when a message closes, a
  // new name typed replaces it whole. A click places the caret instead, as everywhere.
  tFile->setSelection(0, static_cast<int>(tFile->text().size()));
}

void MainWindow::cConvertClick() {
  const Outcome outcome = Convert(QFile::encodeName(tFile->text()).toStdString());
  showMessage_(this, QFile::decodeName(QByteArray::fromStdString(MessageFor(outcome))));
  if (std::holds_alternative<IllegalCharacter>(outcome)) emit illegalCharacterStop();
}

}  // namespace glyphcast
