#include "name_completion.h"

#include <QTest>
#include <filesystem>
#include <string>

#include "scratch_dir.h"

namespace glyphcast {

class NameCompletionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<test_support::ScratchDir>(/*enter=*/true);
    std::filesystem::create_directories("start/Sub 2");
    std::filesystem::create_directories("start/sub10");
    std::filesystem::create_directories("other");
    std::filesystem::current_path("start");
  }

  void cleanup() { dir_.reset(); }

  void typedFolder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");
    QTest::newRow("none") << "pic.txt"
                          << "";
    QTest::newRow("dot") << "./p"
                         << "./";
    QTest::newRow("dot dot") << "../other/p"
                             << "../other/";
    QTest::newRow("folder typed whole") << "sub/"
                                        << "sub/";
    QTest::newRow("absolute") << "/tmp/a"
                              << "/tmp/";
    QTest::newRow("root") << "/"
                          << "/";
  }
  void typedFolder() {
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QCOMPARE(TypedFolder(typed), folder);
  }

  // Folders first and marked, then files, as a file manager orders them; every form of folder.
  void orderAndForms_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("current") << "";
    QTest::newRow("dot") << "./";
    QTest::newRow("dot dot") << "../start/";
    // The test's own folder, only known once it is made.
    QTest::newRow("absolute") << "WHOLE/start/";
    QTest::newRow("doubled separator") << ".//";
  }
  void orderAndForms() {
    QFETCH(QString, folder);
    folder.replace("WHOLE", QString::fromStdString(dir_->path().string()));
    for (const char* name : {"n10.txt", "N2.txt", "n1.txt", "b.txt", "B.txt", ".hidden"}) {
      dir_->Write(std::string("start/") + name, "*");
    }
    const QStringList names = {"Sub 2/", "sub10/", ".hidden", "B.txt",
                               "b.txt",  "n1.txt", "N2.txt",  "n10.txt"};
    QStringList expected;
    for (const QString& name : names) expected << folder + name;
    QCOMPARE(CompletionsIn(folder), expected);
  }

  // The code list of a drawing beside it is left out; a drawing at an output's name stays, and
  // so does a code list without its drawing.
  void codeListsLeftOut() {
    dir_->Write("start/pic.txt", "*");
    dir_->Write("start/picConv.txt", "[1,3]\n");
    dir_->Write("start/own.txt", "*");
    dir_->Write("start/ownConv.txt", "**\n");
    dir_->Write("start/loneConv.txt", "[1,3]\n");
    std::filesystem::create_directory("folderConv.txt");
    dir_->Write("start/folder.txt", "*");
    const QStringList expected = {"folderConv.txt/", "Sub 2/",  "sub10/",      "folder.txt",
                                  "loneConv.txt",    "own.txt", "ownConv.txt", "pic.txt"};
    QCOMPARE(CompletionsIn(""), expected);
    QCOMPARE(CompletionsIn("../start/").size(), expected.size());
  }

  // Links are offered by what they lead to: a link to a folder as a folder, a dangling one as a
  // name; a folder that cannot be read or is gone gives an empty list rather than a failure.
  void linksAndMissingFolders() {
    std::filesystem::create_directory_symlink("../other", "to-other");
    std::filesystem::create_symlink("nowhere", "dangling");
    QCOMPARE(CompletionsIn(""), (QStringList{"Sub 2/", "sub10/", "to-other/", "dangling"}));
    QCOMPARE(CompletionsIn("missing/"), QStringList());
    QCOMPARE(CompletionsIn("dangling/"), QStringList());
    std::filesystem::remove("sub10");
    QCOMPARE(CompletionsIn(""), (QStringList{"Sub 2/", "to-other/", "dangling"}));
  }

  // Names a shell or a pattern would take apart are offered as they are.
  void hostileNames() {
    const QStringList names = {"*", "[a].txt", "a\nb", "-rf", "\"q\".txt", "a:b", "\\x"};
    for (const QString& name : names) dir_->Write("start/" + name.toStdString(), "*");
    QStringList files = CompletionsIn("");
    files.erase(files.begin(), files.begin() + 2);
    QCOMPARE(files.size(), names.size());
    for (const QString& name : names) QVERIFY2(files.contains(name), qPrintable(name));
  }

 private:
  std::unique_ptr<test_support::ScratchDir> dir_;
};

}  // namespace glyphcast

QTEST_GUILESS_MAIN(glyphcast::NameCompletionTest)
#include "name_completion_test.moc"
