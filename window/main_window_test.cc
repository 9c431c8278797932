#include "main_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "scratch_dir.h"

namespace glyphcast {

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<test_support::ScratchDir>(/*enter=*/true);
    window_ = std::make_unique<MainWindow>();
    messages_.clear();
    window_->setMessageShower([this](QWidget*, const QString& text) { messages_ << text; });
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    tFile_ = window_->findChild<QLineEdit*>("tFile");
    cConvert_ = window_->findChild<QPushButton*>("cConvert");
    QVERIFY(tFile_ && cConvert_);
  }

  void cleanup() {
    window_.reset();
    dir_.reset();
  }

  void startsWithTheWholeNameSelected() {
    QCOMPARE(window_->windowTitle(), QString("Glyphcast Text-Converter"));
    QCOMPARE(QApplication::focusWidget(), tFile_);
    QCOMPARE(tFile_->text(), QString("Glyphcast.txt"));
    QCOMPARE(tFile_->selectedText(), QString("Glyphcast.txt"));
    QTest::keyClicks(tFile_, "pic.txt");
    QCOMPARE(tFile_->text(), QString("pic.txt"));
  }

  void keyboardFocusSelectsTheName() {
    QTest::keyClicks(tFile_, "pic.txt");
    for (const Qt::Key back : {Qt::Key_Tab, Qt::Key_Backtab}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), cConvert_);
      QCOMPARE(tFile_->selectedText(), QString());
      QTest::keyClick(cConvert_, back,
                      back == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      QCOMPARE(QApplication::focusWidget(), tFile_);
      QCOMPARE(tFile_->selectedText(), QString("pic.txt"));
    }
    // A click places the caret instead.
    QTest::keyClick(tFile_, Qt::Key_Tab);
    QTest::mouseClick(tFile_, Qt::LeftButton, {}, QPoint(2, tFile_->height() / 2));
    QCOMPARE(QApplication::focusWidget(), tFile_);
    QCOMPARE(tFile_->selectedText(), QString());
  }

  void enterConvertsFromTextBoxAndButton() {
    dir_->Write("pic.txt", " *\n**\n");
    const QString created =
        "Output-File '" + QString::fromStdString(*dir_ / "picConv.txt") + "' created!";
    QTest::keyClicks(tFile_, "pic.txt");
    QTest::keyClick(tFile_, Qt::Key_Return);
    QCOMPARE(messages_, QStringList{created});
    QCOMPARE(dir_->Read("picConv.txt"), std::string("[0,1,2,1,1,3]\n"));

    QTest::keyClick(tFile_, Qt::Key_Tab);
    QTest::keyClick(cConvert_, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(cConvert_, Qt::Key_Space);
    QTest::mouseClick(cConvert_, Qt::LeftButton);
    QCOMPARE(messages_, QStringList(4, created));
    QCOMPARE(tFile_->text(), QString("pic.txt"));
    QVERIFY(window_->isVisible());
  }

  void escapeDoesNothing() {
    QTest::keyClick(tFile_, Qt::Key_Escape);
    QTest::keyClick(cConvert_, Qt::Key_Escape);
    QVERIFY(window_->isVisible());
    QVERIFY(messages_.isEmpty());
  }

  void failureKeepsTheWindowAndTheName() {
    QSignalSpy stops(window_.get(), &MainWindow::illegalCharacterStop);
    QTest::keyClicks(tFile_, "missing.txt");
    QTest::keyClick(tFile_, Qt::Key_Return);
    QCOMPARE(messages_, QStringList{"Error: (2)/Cannot open drawing file 'missing.txt': "
                                    "No such file or directory"});
    QCOMPARE(tFile_->text(), QString("missing.txt"));
    QVERIFY(window_->isVisible());
    QCOMPARE(stops.count(), 0);
  }

  void illegalCharacterStopsAfterItsMessage() {
    dir_->Write("bad.txt", "*\n\xC3\xA9");
    QSignalSpy stops(window_.get(), &MainWindow::illegalCharacterStop);
    window_->setMessageShower([&](QWidget*, const QString& text) {
      QCOMPARE(stops.count(), 0);  // the program must not end before the message was read
      messages_ << text;
    });
    QTest::keyClicks(tFile_, "bad.txt");
    QTest::keyClick(tFile_, Qt::Key_Return);
    QCOMPARE(messages_, QStringList{QString::fromUtf8("Illegal character: '\xC3\xA9'!")});
    QCOMPARE(stops.count(), 1);
    QVERIFY(!std::filesystem::exists(*dir_ / "badConv.txt"));
  }

  void theRealMessageBox() {
    window_->setMessageShower(ShowMessageBox);
    QString title, text, buttonText;
    QMessageBox::Icon icon = QMessageBox::Warning;
    int buttons = 0;
    bool modal = false;
    int boxWidth = 0;
    // The box is read once it is up: a timer that fires before exec() has shown it would find
    // nothing, and nobody would close the box. The timer runs inside the box's own event loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      poll.stop();
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = static_cast<int>(box->buttons().size());
      buttonText = box->buttons().value(0) ? box->buttons()[0]->text() : QString();
      modal = box->isModal();
      boxWidth = box->width();
      QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    QTest::keyClicks(tFile_, "<b>missing</b>");
    QTest::keyClick(tFile_, Qt::Key_Return);
    QCOMPARE(title, QString("GlyphCast"));
    QCOMPARE(text, QString("Error: (2)/Cannot open drawing file '<b>missing</b>': "
                           "No such file or directory"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, 1);
    QCOMPARE(buttonText.remove('&'), QString("OK"));
    // Wide enough for its whole title, however short the message.
    QVERIFY(boxWidth > QFontMetrics(QApplication::font()).horizontalAdvance(title));
    QVERIFY(modal);
    QVERIFY(window_->findChild<QMessageBox*>() == nullptr);
    // The focus comes back to the name, selected, when the window is active again. (The
    // offscreen platform has no window manager to give the activation back by itself.)
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTRY_COMPARE(QApplication::focusWidget(), tFile_);
    QCOMPARE(tFile_->selectedText(), QString("<b>missing</b>"));
  }

  // The names of the folder typed so far are offered as a list; Enter converts what the box
  // holds unless a name of the list was moved to.
  void completesFileNames() {
    dir_->Write("pic.txt", " *\n**\n");
    dir_->Write("pie.txt", "*");
    std::filesystem::create_directory(dir_->path() / "sub");
    dir_->Write("sub/inner.txt", "*");
    QTest::keyClicks(tFile_, "pi");
    QCompleter* completer = tFile_->completer();
    QVERIFY(completer != nullptr);
    QTRY_VERIFY(completer->popup()->isVisible());
    QTRY_COMPARE(completer->completionCount(), 2);
    QCOMPARE(tFile_->text(), QString("pi"));  // nothing appended by itself

    // Enter without moving into the list converts what was typed.
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QTRY_COMPARE(messages_.size(), 1);
    QVERIFY(messages_[0].startsWith("Error: (2)/Cannot open drawing file 'pi'"));
    QVERIFY(!completer->popup()->isVisible());

    // Down and Enter take the name; the next Enter converts it.
    tFile_->clear();
    QTest::keyClicks(tFile_, "pic");
    QTRY_VERIFY(completer->popup()->isVisible());
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QCOMPARE(tFile_->text(), QString("pic.txt"));
    QCOMPARE(messages_.size(), 1);
    QTRY_VERIFY(!completer->popup()->isVisible());
    QTest::keyClick(tFile_, Qt::Key_Return);
    QCOMPARE(messages_.size(), 2);
    QVERIFY(messages_[1].endsWith("picConv.txt' created!"));

    // The focus back from the list leaves the name as it is: typing goes on after it. (The
    // offscreen platform moves no focus for a popup; the event is what a desktop sends.)
    QFocusEvent fromPopup(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(tFile_, &fromPopup);
    QCOMPARE(tFile_->selectedText(), QString());
    tFile_->clear();
    QTest::keyClicks(tFile_, "sub");
    QTRY_VERIFY(completer->popup()->isVisible());
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    // A folder taken from the list goes on completing inside it at once.
    QCOMPARE(tFile_->text(), QString("sub/"));
    QVERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->completionCount(), 1);
    QCOMPARE(completer->currentCompletion(), QString("sub/inner.txt"));
    QCOMPARE(messages_.size(), 2);
    QTest::keyClicks(tFile_, "i");
    QCOMPARE(tFile_->text(), QString("sub/i"));
    QVERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->completionCount(), 1);

    // Escape closes the list, not the window.
    QTest::keyClick(completer->popup(), Qt::Key_Escape);
    QTRY_VERIFY(!completer->popup()->isVisible());
    QVERIFY(window_->isVisible());
  }

  // Every form of name completes, in a file manager's order, folders first and marked, and
  // without the code lists of the drawings beside them.
  void completesEveryFormInOrder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("plain") << "n" << QStringList{"nest/", "n1.txt", "N2.txt", "n10.txt"};
    QTest::newRow("dot") << "./n" << QStringList{"./nest/", "./n1.txt", "./N2.txt", "./n10.txt"};
    QTest::newRow("dot dot") << "../start/n1" << QStringList{"../start/n1.txt", "../start/n10.txt"};
    QTest::newRow("folder") << "nest/" << QStringList{"nest/deep/", "nest/a.txt"};
    QTest::newRow("folder dot dot")
        << "nest/../n1" << QStringList{"nest/../n1.txt", "nest/../n10.txt"};
    QTest::newRow("absolute") << "WHOLE/n1" << QStringList{"WHOLE/n1.txt", "WHOLE/n10.txt"};
    QTest::newRow("code list left out") << "pic" << QStringList{"pic.txt"};
    QTest::newRow("drawing at an output's name kept")
        << "own" << QStringList{"own.txt", "ownConv.txt"};
  }
  void completesEveryFormInOrder() {
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    std::filesystem::create_directories(dir_->path() / "start/nest/deep");
    for (const char* name : {"n10.txt", "N2.txt", "n1.txt", "nest/a.txt", "pic.txt", "own.txt"}) {
      dir_->Write(std::string("start/") + name, "*");
    }
    dir_->Write("start/picConv.txt", "[1,3]\n");
    dir_->Write("start/ownConv.txt", "**\n");
    std::filesystem::current_path(dir_->path() / "start");
    const QString whole = QString::fromStdString((dir_->path() / "start").string());
    typed.replace("WHOLE", whole);
    offered.replaceInStrings("WHOLE", whole);

    QTest::keyClicks(tFile_, typed);
    QCompleter* completer = tFile_->completer();
    QVERIFY(completer != nullptr);
    // Read as the keys come, not later: the list is open once the last key is handled.
    QVERIFY(completer->popup()->isVisible());
    QStringList shown;
    for (int row = 0; row < completer->completionCount(); ++row) {
      completer->setCurrentRow(row);
      shown << completer->currentCompletion();
    }
    QCOMPARE(shown, offered);
  }

  // Keys the window system still sends the list after it closed (its keyboard grab outlives
  // it by the keys already queued) go where the focus is: Tab then space presses the button, as
  // typed slowly.
  void keysAfterTheListClosedGoToTheFocus() {
    dir_->Write("pic.txt", "*");
    dir_->Write("pie.txt", "*");
    QTest::keyClicks(tFile_, "pic.txt");
    QCompleter* completer = tFile_->completer();
    QVERIFY(completer->popup()->isVisible());
    QTest::keyClick(completer->popup(), Qt::Key_Tab);
    QVERIFY(!completer->popup()->isVisible());
    QCOMPARE(QApplication::focusWidget(), cConvert_);
    QTest::keyClick(completer->popup(), Qt::Key_Space);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].endsWith("picConv.txt' created!"), qPrintable(messages_[0]));
    // The focus back on the button, where the message found it.
    QCOMPARE(QApplication::focusWidget(), cConvert_);
  }

  // A folder removed while its names are listed: taking one of them converts nothing and the
  // name is reported missing, as any name typed.
  void folderRemovedWhileListed() {
    std::filesystem::create_directories(dir_->path() / "gone");
    dir_->Write("gone/a.txt", "*");
    QTest::keyClicks(tFile_, "gone/");
    QCompleter* completer = tFile_->completer();
    QVERIFY(completer->popup()->isVisible());
    std::filesystem::remove_all(dir_->path() / "gone");
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QCOMPARE(tFile_->text(), QString("gone/a.txt"));
    QTest::keyClick(tFile_, Qt::Key_Return);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith("Error: (2)/Cannot open drawing file 'gone/a.txt'"),
             qPrintable(messages_[0]));
    // Typed in again, the folder is read again: nothing to offer.
    tFile_->clear();
    QTest::keyClicks(tFile_, "gone/");
    QVERIFY(!completer->popup()->isVisible());
  }

  // A file dropped on the window goes into the box, selected, without converting; a folder, a
  // non-file and the files after the first are not taken.
  void takesADroppedFile() {
    dir_->Write("pic.txt", "*");
    dir_->Write("other.txt", "*");
    std::filesystem::create_directory(dir_->path() / "sub");
    test_support::ScratchDir elsewhere;
    elsewhere.Write("far.txt", "*");
    const auto url = [](const std::filesystem::path& path) {
      return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    };
    const auto drop = [&](const QList<QUrl>& urls) {
      QMimeData data;
      data.setUrls(urls);
      const QPoint at = tFile_->geometry().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &enter);
      QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &dropped);
      return enter.isAccepted();
    };
    QTest::keyClick(tFile_, Qt::Key_Tab);  // the focus elsewhere
    QVERIFY(drop({url(dir_->path() / "pic.txt"), url(dir_->path() / "other.txt")}));
    QCOMPARE(tFile_->text(), QString("pic.txt"));
    QCOMPARE(tFile_->selectedText(), QString("pic.txt"));
    QCOMPARE(QApplication::focusWidget(), tFile_);
    QVERIFY(messages_.isEmpty());
    QVERIFY(drop({url(elsewhere.path() / "far.txt")}));
    QCOMPARE(tFile_->text(), QDir::toNativeSeparators(
                                 QString::fromStdString((elsewhere.path() / "far.txt").string())));
    QVERIFY(!drop({url(dir_->path() / "sub")}));
    QVERIFY(!drop({QUrl("https://example.org/pic.txt")}));
    QCOMPARE(tFile_->text(), QDir::toNativeSeparators(
                                 QString::fromStdString((elsewhere.path() / "far.txt").string())));
    QVERIFY(messages_.isEmpty());
  }

  void ctrlQAndCtrlWClose() {
    for (const auto key : {Qt::Key_Q, Qt::Key_W}) {
      window_->show();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
      QTest::keyClick(tFile_, key, Qt::ControlModifier);
      QVERIFY(!window_->isVisible());
    }
  }

  void fixedSizeAndLayout() {
    // Twips at the logical DPI: 15 to the pixel at 96 DPI. (The suite runs again with a larger
    // font setting, QT_FONT_DPI=144.)
    const int dpi = window_->logicalDpiX();
    QCOMPARE(window_->size(), QSize(qRound(6396 * dpi / 1440.0), qRound(612 * dpi / 1440.0)));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    const auto flags = window_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    auto* label = window_->findChild<QLabel*>("Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("Input-File:"));
    if (dpi == 96) {
      QCOMPARE(window_->size(), QSize(426, 41));
      QCOMPARE(label->geometry(), QRect(8, 8, 65, 17));
      QCOMPARE(tFile_->geometry(), QRect(72, 8, 241, 19));
      QCOMPARE(cConvert_->geometry(), QRect(328, 8, 81, 25));
    }
    // At any font setting every text fits, and the label ends before the field begins.
    const QFontMetrics metrics = label->fontMetrics();
    QVERIFY2(label->x() + metrics.horizontalAdvance(label->text()) <= tFile_->x(),
             qPrintable(QString("label text %1 px from %2, field at %3")
                            .arg(metrics.horizontalAdvance(label->text()))
                            .arg(label->x())
                            .arg(tFile_->x())));
    QVERIFY(metrics.height() <= label->height());
    QVERIFY(cConvert_->fontMetrics().horizontalAdvance(cConvert_->text()) < cConvert_->width());
    QCOMPARE(cConvert_->text(), QString("Convert"));
    QVERIFY(cConvert_->isDefault());
    QCOMPARE(tFile_->accessibleName(), QString("Input-File:"));
    QCOMPARE(cConvert_->accessibleName(), QString("Convert"));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
  }

  // Assistive technologies see an application window, named by its caption.
  void accessibleAsAWindow() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Glyphcast Text-Converter"));
    QCOMPARE(window->childCount(), 3);
  }

 private:
  std::unique_ptr<test_support::ScratchDir> dir_;
  std::unique_ptr<MainWindow> window_;
  QLineEdit* tFile_ = nullptr;
  QPushButton* cConvert_ = nullptr;
  QStringList messages_;
};

}  // namespace glyphcast

QTEST_MAIN(glyphcast::MainWindowTest)
#include "main_window_test.moc"
