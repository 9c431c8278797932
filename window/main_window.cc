#include "main_window.h"

#include <QAccessibleWidget>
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

// The layout is given in twips, 1440 to the inch, and laid out at the screen's logical DPI, which
// the font follows too: a larger font setting (a higher logical DPI) grows the whole window with
// its texts, and at 96 DPI a twip is 1/15 of a pixel.
int Twips(const QWidget* widget, int twips) {
  return qRound(twips * widget->logicalDpiX() / 1440.0);
}

QRect TwipsRect(const QWidget* widget, int left, int top, int width, int height) {
  return QRect(Twips(widget, left), Twips(widget, top), Twips(widget, width),
               Twips(widget, height));
}

// A plain top-level QWidget tells assistive technologies it is a client area ("filler" over
// AT-SPI), and tools that look for application windows pass it by: fMain is a window.
QAccessibleInterface* AccessibleMainWindow(const QString& className, QObject* object) {
  if (className != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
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
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(AccessibleMainWindow);
    return true;
  }();
  (void)factoryInstalled;
  setObjectName(QStringLiteral("fMain"));
  setWindowTitle(QStringLiteral("Glyphcast Text-Converter"));
  // A font that fits the text box's 288-twip height, as the classic 8-point dialog font does.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  Label1 = new QLabel(QStringLiteral("Input-File:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsRect(this, 120, 120, 972, 252));

  tFile = new QLineEdit(QStringLiteral("Glyphcast.txt"), this);
  tFile->setObjectName(QStringLiteral("tFile"));
  tFile->setGeometry(TwipsRect(this, 1080, 120, 3612, 288));
  tFile->setAccessibleName(QStringLiteral("Input-File:"));
  tFile->installEventFilter(this);
  Label1->setBuddy(tFile);

  cConvert = new QPushButton(QStringLiteral("Convert"), this);
  cConvert->setObjectName(QStringLiteral("cConvert"));
  cConvert->setGeometry(TwipsRect(this, 4920, 120, 1212, 372));
  cConvert->setAccessibleName(QStringLiteral("Convert"));
  // Drawn as the default button; Enter reaches it through keyPressEvent, since Qt gives default
  // buttons their Enter only inside dialogs.
  cConvert->setDefault(true);
  connect(cConvert, &QPushButton::clicked, this, &MainWindow::cConvertClick);

  setTabOrder(tFile, cConvert);
  setFixedSize(Twips(this, 6396), Twips(this, 612));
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
