#include "main_window.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QStringListModel>
#include <variant>

#include "convert.h"
#include "name_completion.h"
#include "window_layout.h"
#include "window_texts.h"

namespace glyphcast {
namespace {

// The layout is given in twips, 1440 to the inch, and laid out at the screen's logical DPI, which
// the font follows too: a larger font setting (a higher logical DPI) grows the whole window with
// its texts, and at 96 DPI a twip is 1/15 of a pixel.
int Twips(const QWidget* widget, int twips) {
  return qRound(twips * widget->logicalDpiX() / 1440.0);
}

QRect TwipsRect(const QWidget* widget, const TwipsPlace& place) {
  return QRect(Twips(widget, place.left), Twips(widget, place.top), Twips(widget, place.width),
               Twips(widget, place.height));
}

// A plain top-level QWidget tells assistive technologies it is a client area ("filler" over
// AT-SPI), and tools that look for application windows pass it by: fMain is a window.
QAccessibleInterface* AccessibleMainWindow(const QString& className, QObject* object) {
  if (className != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// `path` as a person would type it: relative to the folder the program started in when it lies
// inside it, else whole; with the platform's separators.
QString AsTyped(const QString& path) {
  const QString relative = QDir::current().relativeFilePath(path);
  return QDir::toNativeSeparators(relative.startsWith(QLatin1String("..")) ? path : relative);
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kMessageBoxTitle), text, QMessageBox::Ok,
                  parent);
  // File names may hold "<" and "&"; they must show as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  // A short message makes a box narrower than its title, which the window manager then cuts
  // ("Glyp…ast"): room for the title and the title bar's buttons keeps it whole.
  if (auto* layout = qobject_cast<QGridLayout*>(box.layout())) {
    const QFontMetrics metrics(box.font());
    const int room = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    layout->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                    layout->rowCount(), 0, 1, layout->columnCount());
  }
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
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  // A font that fits the text box's 288-twip height, as the classic 8-point dialog font does.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  Label1 = new QLabel(QString::fromUtf8(kFileLabel), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsRect(this, kLabelPlace));

  tFile = new QLineEdit(QString::fromUtf8(kFirstName), this);
  tFile->setObjectName(QStringLiteral("tFile"));
  tFile->setGeometry(TwipsRect(this, kNamePlace));
  tFile->setAccessibleName(QString::fromUtf8(kFileLabel));
  tFile->installEventFilter(this);
  // A file dropped on the box is the window's, not text to paste into the name.
  tFile->setAcceptDrops(false);
  setAcceptDrops(true);
  // Nothing is read from the disk until the name is typed in.
  connect(tFile, &QLineEdit::textEdited, this, &MainWindow::startCompleting);
  Label1->setBuddy(tFile);

  cConvert = new QPushButton(QString::fromUtf8(kConvertButton), this);
  cConvert->setObjectName(QStringLiteral("cConvert"));
  cConvert->setGeometry(TwipsRect(this, kConvertPlace));
  cConvert->setAccessibleName(QString::fromUtf8(kConvertButton));
  // Drawn as the default button; Enter reaches it through keyPressEvent, since Qt gives default
  // buttons their Enter only inside dialogs.
  cConvert->setDefault(true);
  connect(cConvert, &QPushButton::clicked, this, &MainWindow::cConvertClick);

  setTabOrder(tFile, cConvert);
  // Closing from the keyboard, as the desktop expects; the same as the close box.
  for (const auto keys : {Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_W}) {
    connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, &QWidget::close);
  }
  setFixedSize(Twips(this, kClientPlace.width), Twips(this, kClientPlace.height));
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
  if (watched == tFile && event->type() == QEvent::FocusIn) {
    // Only the focus a person moves (Tab, the start, a closed message box) selects the name: not
    // a click, and not the focus coming back from the completion list, after which the next
    // letter typed would wipe the name.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) tFileGotFocus();
    if (reason != Qt::PopupFocusReason) namesRead_ = false;
  }
  if (completer_ != nullptr && watched == completer_->popup() &&
      !completer_->popup()->isVisible() &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    // Keys typed while the list held the keyboard still come to it once it has closed (the
    // window system sent them to its window before the grab ended): they are the window's,
    // and go where the focus is now, as they would have gone typed a moment later. A Tab that
    // closed the list would else lose the space after it, which presses the button.
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused->window() == this) {
      const auto* key = static_cast<QKeyEvent*>(event);
      QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                     key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                     key->isAutoRepeat(), static_cast<quint16>(key->count()), key->device());
      QApplication::sendEvent(focused, &copy);
    }
    return true;
  }
  if (completer_ != nullptr && watched == completer_->popup() &&
      event->type() == QEvent::KeyPress) {
    // Enter converts what the box holds unless a name of the list was moved to; the completer
    // alone would take it to close the list and convert nothing.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !completer_->popup()->currentIndex().isValid()) {
      completer_->popup()->hide();
      // Once the list's key event is over: a message box shown inside it would find the list's
      // keyboard grab still in place and never get its own Enter.
      QMetaObject::invokeMethod(cConvert, &QPushButton::click, Qt::QueuedConnection);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::startCompleting() {
  if (completer_ != nullptr) return;
  names_ = new QStringListModel(this);
  completer_ = new QCompleter(names_, this);
  // A list to pick from; never text appended to the box by itself, which would turn a.txt and
  // Enter into a conversion of a.txt.bak.
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  // As a file manager finds a name typed: regardless of case, which the list then corrects.
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  // The names come in a file manager's order, which the completer must keep.
  completer_->setModelSorting(QCompleter::UnsortedModel);
  // Before the box's own connection to the completer, which completes right after each edit:
  // the names are there by then, read at once, so the list opens in step with the keys and
  // never later, when they may have gone elsewhere.
  connect(tFile, &QLineEdit::textEdited, this, &MainWindow::readNames);
  tFile->setCompleter(completer_);
  // After the completer's own filter, so that this one sees the keys first.
  completer_->popup()->installEventFilter(this);
  // A folder taken from the list goes on completing inside it.
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& name) {
            if (!name.endsWith(u'/')) return;
            readNames(tFile->text());
            // In step with the key or click that took it, while the list still has the focus;
            // never over a message box, which would then lose its keys to the list.
            if (QApplication::activeModalWidget() != nullptr || converting_) return;
            completer_->setCompletionPrefix(tFile->text());
            completer_->complete();
          });
  readNames(tFile->text());
}

void MainWindow::readNames(const QString& typed) {
  // A folder is read once while names are typed in it, and again when the name gets the focus
  // back (a conversion or another program may have changed it since).
  const QString folder = TypedFolder(typed);
  if (namesRead_ && folder == namesFolder_) return;
  names_->setStringList(CompletionsIn(folder));
  namesFolder_ = folder;
  namesRead_ = true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && !DroppedName(urls.first()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  const QString name = urls.isEmpty() ? QString() : DroppedName(urls.first());
  if (name.isEmpty()) return;
  event->acceptProposedAction();
  // Into the box, whole, selected and with the focus, for Enter to convert it.
  tFile->setText(name);
  tFile->setFocus(Qt::OtherFocusReason);
  tFile->selectAll();
  activateWindow();
}

QString MainWindow::DroppedName(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  const QFileInfo file(url.toLocalFile());
  if (!file.isFile()) return {};
  return AsTyped(file.absoluteFilePath());
}

void MainWindow::tFileGotFocus() {
  // Whenever the name gets the focus from the keyboard, at start or when a message closes, a
  // new name typed replaces it whole. A click places the caret instead, as everywhere.
  tFile->setSelection(0, static_cast<int>(tFile->text().size()));
}

void MainWindow::cConvertClick() {
  // The name is taken as it stands: a list still open, or about to open, has no say any more.
  if (completer_ != nullptr) completer_->popup()->hide();
  converting_ = true;
  // The focus goes back where it was once the message is read. Qt would give it to the widget
  // it last saw with the focus, which is the name box when a Tab moved on while the list was
  // open and its keyboard grab not yet in place: keys typed fast would then land elsewhere than
  // the same keys typed slowly.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  const Outcome outcome = Convert(QFile::encodeName(tFile->text()).toStdString());
  showMessage_(this, QFile::decodeName(QByteArray::fromStdString(MessageFor(outcome))));
  if (focused != nullptr && focused->window() == this) focused->setFocus(Qt::OtherFocusReason);
  converting_ = false;
  if (std::holds_alternative<IllegalCharacter>(outcome)) emit illegalCharacterStop();
}

}  // namespace glyphcast
