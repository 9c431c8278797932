#include "main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "scratch_dir.h"

namespace glyphcast {

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<testing::ScratchDir>(/*enter=*/true);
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
    QVERIFY(modal);
    QVERIFY(window_->findChild<QMessageBox*>() == nullptr);
    // The focus comes back to the name, selected, when the window is active again. (The
    // offscreen platform has no window manager to give the activation back by itself.)
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTRY_COMPARE(QApplication::focusWidget(), tFile_);
    QCOMPARE(tFile_->selectedText(), QString("<b>missing</b>"));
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
  std::unique_ptr<testing::ScratchDir> dir_;
  std::unique_ptr<MainWindow> window_;
  QLineEdit* tFile_ = nullptr;
  QPushButton* cConvert_ = nullptr;
  QStringList messages_;
};

}  // namespace glyphcast

QTEST_MAIN(glyphcast::MainWindowTest)
#include "main_window_test.moc"
