#include "watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "font_kinds.h"
#include "font_tool.h"
#include "messages.h"
#include "platform.h"
#include "scratch_dir.h"
#include "scripted_watcher.h"

namespace glyphcast {
namespace {

using ::testing::HasSubstr;

class WatchTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& names) {
    return RunWatch(names, out_, err_, HostFileSystem(), Durability::kNotDurable, rule_, watcher_);
  }
  int Created() const {
    const std::string out = out_.str();
    int count = 0;
    for (auto at = out.find("created!"); at != std::string::npos; at = out.find("created!", at + 1))
      ++count;
    return count;
  }

  test_support::ScratchDir dir_{/*enter=*/true};
  std::ostringstream out_, err_;
  OutputRule rule_;
  ScriptedWatcher watcher_;
};

// One watch a folder; only the watched names are converted, never the outputs that the watch
// writes into the same folder, and every drawing from its content at the time.
TEST_F(WatchTest, ConvertsWatchedDrawingsOnly) {
  dir_.Write("a.txt", "*");
  dir_.Write("b.txt", "*");
  std::filesystem::create_directory("sub");
  dir_.Write("sub/c.txt", "*");
  const std::string inSub = std::string("sub") + test_support::kSeparator + "c.txt";
  watcher_.script = {
      {[&] { dir_.Write("a.txt", "**"); }, {{0, "a.txt"}, {0, "a.txt"}}},
      {{}, {{0, "aConv.txt"}, {0, ".glyphcast-1.tmp"}, {0, "other.txt"}}},
      {[&] { dir_.Write("sub/c.txt", " *"); }, {{1, "c.txt"}}},
      // Lost changes: every drawing of the folder that changed is converted again.
      {[&] { dir_.Write("b.txt", "**"); }, {{0, "", DirectoryWatcher::Change::Kind::kLost}}},
  };
  EXPECT_EQ(Run({"a.txt", "b.txt", inSub, "./a.txt"}), 0);
  ASSERT_EQ(watcher_.watched.size(), 2u);
  EXPECT_EQ(watcher_.watched[0].first, ".");
  EXPECT_EQ(watcher_.watched[1].first, std::string("sub") + test_support::kSeparator);
  // 3 at the start, a.txt once for its two events, c.txt, then b.txt, which changed.
  EXPECT_EQ(Created(), 6) << out_.str();
  EXPECT_EQ(dir_.Read("aConv.txt"), test_support::Line("[1,1,3]"));
  EXPECT_EQ(dir_.Read("sub/cConv.txt"), test_support::Line("[0,1,3]"));
  EXPECT_EQ(err_.str(), "");
}

// Each way an editor saves, as the platform's watcher reports it, converts the drawing exactly
// once, from its last content, and says nothing else: the changes of one save wait for each
// other for as long as the watch settles, and never longer.
TEST(WatchSavesTest, EachWayOfSavingConvertsExactlyOnce) {
  using Kind = DirectoryWatcher::Change::Kind;
  using Step = ScriptedWatcher::Step;
  using std::chrono::milliseconds;
  const auto write = [](const std::string& name, const std::string& content) {
    return [=] { std::ofstream(name, std::ios::binary) << content; };
  };
  const struct {
    const char* what;
    milliseconds settle;  // as the platform's watcher has it
    std::vector<Step> script;
    std::string codes;  // the code list of the drawing saved last
    int conversions;    // after the first
  } cases[] = {
      {"in place",
       milliseconds(0),
       {{write("a.txt", "**\n"), {{0, "a.txt", Kind::kModified}, {0, "a.txt"}}}},
       "[1,1,3]",
       1},
      {"a new file renamed over it",
       milliseconds(0),
       {{[] {
           std::ofstream("new.tmp", std::ios::binary) << "***\n";
           std::filesystem::rename("new.tmp", "a.txt");
         },
         {{0, "new.tmp", Kind::kCreated},
          {0, "new.tmp", Kind::kModified},
          {0, "new.tmp"},
          {0, "new.tmp", Kind::kRemoved},
          {0, "a.txt"}}}},
       "[1,1,1,3]",
       1},
      {"deleted and made again",
       milliseconds(0),
       {{[] { std::filesystem::remove("a.txt"); }, {{0, "a.txt", Kind::kRemoved}}},
        {write("a.txt", "* *\n"),
         {{0, "a.txt", Kind::kCreated}, {0, "a.txt", Kind::kModified}, {0, "a.txt"}},
         milliseconds(1)}},
       "[1,0,1,3]",
       1},
      {"in two writes, 300 ms apart",
       milliseconds(0),
       {{write("a.txt", "**"), {{0, "a.txt", Kind::kModified}}},
        {write("a.txt", "** *\n"),
         {{0, "a.txt", Kind::kModified}, {0, "a.txt"}},
         milliseconds(300)}},
       "[1,1,0,1,3]",
       1},
      // The wait for a writer's close is 500 ms; a failure while it has the file open is never
      // reported (its empty content has no line).
      {"truncated, written 1.2 s later",
       milliseconds(0),
       {{write("a.txt", ""), {{0, "a.txt", Kind::kModified}}},
        {write("a.txt", "**\n"),
         {{0, "a.txt", Kind::kModified}, {0, "a.txt"}},
         milliseconds(1200)}},
       "[1,1,3]",
       1},
      {"a burst of ten saves",
       milliseconds(0),
       {{write("a.txt", std::string(10, ' ') + "*\n"),
         std::vector<DirectoryWatcher::Change>(20, {0, "a.txt"})}},
       "[0,0,0,0,0,0,0,0,0,0,1,3]",
       1},
      // A watcher that reports every write of a save (ReadDirectoryChangesW) waits 50 ms of
      // quiet: two writes 30 ms apart are one save, 300 ms apart two.
      {"each write reported, 30 ms apart",
       milliseconds(50),
       {{write("a.txt", "**"), {{0, "a.txt"}}},
        {write("a.txt", "** *\n"), {{0, "a.txt"}}, milliseconds(30)}},
       "[1,1,0,1,3]",
       1},
      {"each write reported, 300 ms apart",
       milliseconds(50),
       {{write("a.txt", "*"), {{0, "a.txt"}}},
        {write("a.txt", "** *\n"), {{0, "a.txt"}}, milliseconds(300)}},
       "[1,1,0,1,3]",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::ScratchDir dir{/*enter=*/true};
    dir.Write("a.txt", "*\n");
    ScriptedWatcher watcher;
    watcher.settle = c.settle;
    watcher.script.assign(c.script.begin(), c.script.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunWatch({"a.txt"}, out, err, HostFileSystem(), Durability::kNotDurable, {}, watcher),
              0);
    const std::string reported = out.str();
    int created = 0;
    for (auto at = reported.find("created!"); at != std::string::npos;
         at = reported.find("created!", at + 1)) {
      ++created;
    }
    EXPECT_EQ(created, 1 + c.conversions) << reported;
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(dir.Read("aConv.txt"), test_support::Line(c.codes));
  }
}

// An illegal character is reported and the watch goes on; a drawing that vanished is reported
// once, and converted when it is back.
TEST_F(WatchTest, FailuresDoNotEndTheWatch) {
  using Kind = DirectoryWatcher::Change::Kind;
  dir_.Write("a.txt", "*x");
  watcher_.script = {
      {[&] { dir_.Write("a.txt", "**"); }, {{0, "a.txt", Kind::kModified}, {0, "a.txt"}}},
      {[&] { std::filesystem::remove("a.txt"); }, {{0, "a.txt", Kind::kRemoved}}},
      {[&] { dir_.Write("a.txt", "*"); }, {{0, "a.txt", Kind::kCreated}, {0, "a.txt"}}},
  };
  EXPECT_EQ(Run({"a.txt"}), 0);
  EXPECT_EQ(
      err_.str(),
      "Illegal character: 'x'!\na.txt:1:2: error: character U+0078 is not a cell; a drawing may "
      "hold only blanks, '*', '<' and 'X'\nDrawing file 'a.txt' is gone; watching for it\n");
  EXPECT_EQ(Created(), 2);
  EXPECT_EQ(dir_.Read("aConv.txt"), test_support::Line("[1,3]"));
}

// A drawing gone is said to be gone once, whatever else is reported of it meanwhile, and
// converted once when it is back; a flood of saves after that converts it once more.
TEST_F(WatchTest, AGoneDrawingIsSaidOnce) {
  using Kind = DirectoryWatcher::Change::Kind;
  dir_.Write("a.txt", "*");
  watcher_.script = {
      {[&] { std::filesystem::remove("a.txt"); }, {{0, "a.txt", Kind::kRemoved}}},
      {{}, {{0, "a.txt", Kind::kRemoved}, {0, "a.txt", Kind::kAttributes}, {0, "", Kind::kLost}}},
      {[&] { dir_.Write("a.txt", "**"); },
       {{0, "a.txt", Kind::kCreated}, {0, "a.txt", Kind::kModified}, {0, "a.txt"}}},
      {[&] { dir_.Write("a.txt", "***"); },
       std::vector<DirectoryWatcher::Change>(400, {0, "a.txt"})},
  };
  EXPECT_EQ(Run({"a.txt"}), 0);
  EXPECT_EQ(err_.str(), "Drawing file 'a.txt' is gone; watching for it\n");
  EXPECT_EQ(Created(), 3) << out_.str();
  EXPECT_EQ(dir_.Read("aConv.txt"), test_support::Line("[1,1,1,3]"));
}

// Lost changes (the queue overflowed, as the start's own writes make it for a folder of
// thousands) convert only the drawings whose status changed, and the watch settles: it waits
// for the next change without a timeout, once a wake.
TEST_F(WatchTest, LostChangesConvertOnlyWhatChangedAndTheWatchSettles) {
  using Kind = DirectoryWatcher::Change::Kind;
  std::vector<std::string> names;
  for (int i = 1; i <= 300; ++i) {
    // (Appended, not added up: GCC 12 warns of a false overlap.)
    std::string name = "d";
    name.append(std::to_string(i)).append(".txt");
    names.push_back(name);
    dir_.Write(names.back(), "*");
  }
  watcher_.script = {
      {{}, {{0, "", Kind::kLost}}},
      {[&] { dir_.Write("d7.txt", "**"); }, {{0, "", Kind::kLost}}},
      {{}, {{0, "", Kind::kLost}, {0, "", Kind::kLost}}},
  };
  EXPECT_EQ(Run(names), 0);
  EXPECT_EQ(Created(), 301);
  EXPECT_EQ(dir_.Read("d7Conv.txt"), test_support::Line("[1,1,3]"));
  // The three steps and the stop.
  EXPECT_EQ(watcher_.waits, 4);
  EXPECT_EQ(err_.str(), "");
}

// What comes after a conversion (a picture of it, with --preview) comes after each one that wrote
// its output, once it is reported and in place, and never after a failure.
TEST_F(WatchTest, AfterEachConversionThatWrote) {
  dir_.Write("a.txt", "*");
  std::vector<std::string> after;
  watcher_.script = {
      {[&] { dir_.Write("a.txt", "*x"); }, {{0, "a.txt"}}},
      {[&] { dir_.Write("a.txt", " *"); }, {{0, "a.txt"}}},
  };
  EXPECT_EQ(
      RunWatch({"a.txt"}, out_, err_, HostFileSystem(), Durability::kNotDurable, rule_, watcher_,
               [&](const std::string& drawing, const std::string& output) {
                 EXPECT_THAT(out_.str(), HasSubstr("'" + output + "' created!"));
                 after.push_back(drawing + " " + std::filesystem::path(output).filename().string() +
                                 " " + dir_.Read(output));
               }),
      0);
  EXPECT_EQ(after, (std::vector<std::string>{"a.txt aConv.txt " + test_support::Line("[1,3]"),
                                             "a.txt aConv.txt " + test_support::Line("[0,1,3]")}));
}

// A drawing that the batch would not convert is not watched: its output is a drawing of the
// watch, which would otherwise convert in a loop.
TEST_F(WatchTest, TheBatchRulesHold) {
  dir_.Write("a.txt", "*");
  dir_.Write("aConv.txt", "**");
  watcher_.script = {{{}, {{0, "a.txt"}, {0, "aConv.txt"}}}};
  EXPECT_EQ(Run({"a.txt", "aConv.txt"}), 0);
  EXPECT_THAT(err_.str(), HasSubstr("Not converting 'a.txt'"));
  EXPECT_EQ(dir_.Read("aConv.txt"), "**");
  EXPECT_EQ(dir_.Read("aConvConv.txt"), test_support::Line("[1,1,3]"));
  EXPECT_EQ(Created(), 2);
}

// Every rule of the batch, from the batch's own plan: two headers that would define one C name are
// both refused, at the start and at each save; an earlier output of another kind is passed over.
TEST_F(WatchTest, CNameClashesAndEarlierOutputsOfEveryKind) {
  dir_.Write("a-b.txt", "*");
  dir_.Write("a_b.txt", "*");
  dir_.Write("c.txt", "*");
  rule_.format = OutputRule::Format::kXbm;
  ASSERT_TRUE(
      std::holds_alternative<Converted>(Convert("c.txt", HostFileSystem(), HostRules(), rule_)));
  rule_.format = OutputRule::Format::kCRows;
  watcher_.script = {{[&] { dir_.Write("a_b.txt", "**"); }, {{0, "a_b.txt"}}}};
  EXPECT_EQ(Run({"a-b.txt", "a_b.txt", "c.txt", "cConv.xbm"}), 0);
  EXPECT_EQ(dir_.Entries(),
            (std::set<std::string>{"a-b.txt", "a_b.txt", "c.txt", "cConv.h", "cConv.xbm"}));
  const std::string err = err_.str();
  EXPECT_THAT(err, HasSubstr("Not converting 'a-b.txt': its C header would define 'a_b', which "
                             "the header of 'a_b.txt' defines too"));
  EXPECT_THAT(err, HasSubstr("Passing over 'cConv.xbm': it is an earlier X bitmap of 'c.txt'"));
  std::size_t refusals = 0;
  for (auto at = err.find("Not converting"); at != std::string::npos;
       at = err.find("Not converting", at + 1)) {
    ++refusals;
  }
  // Both at the start, and the one saved once more.
  EXPECT_EQ(refusals, 3u) << err;
  EXPECT_EQ(Created(), 1);
}

#ifdef __linux__
// inotify tells its limit of watches as "No space left on device": the message names the limit.
TEST_F(WatchTest, TheWatchLimitIsNamed) {
  dir_.Write("a.txt", "*");
  watcher_.watchError = ENOSPC;
  EXPECT_EQ(Run({"a.txt"}), 1);
  EXPECT_EQ(err_.str(),
            "glyphcast-convert: cannot watch the folder '.': the limit of inotify watches is "
            "reached (/proc/sys/fs/inotify/max_user_watches)\n");
}
#endif

// A font is made again for each save of one of its glyphs or of its description, once for a
// save that several changes report, and never for another file of its folder.
TEST_F(WatchTest, FontsAreMadeAgainOnEachSave) {
  std::filesystem::create_directory("tiny");
  const auto glyph = [&](const std::string& name, const std::string& drawing) {
    dir_.Write((std::filesystem::path("tiny") / name).string(), drawing);
  };
  glyph("U+0041.txt", "*\n");
  using Kind = DirectoryWatcher::Change::Kind;
  watcher_.script = {
      {[&] { glyph("U+0041.txt", "**\n"); },
       {{0, "U+0041.txt"}, {0, "U+0041.txt", Kind::kAttributes}}},
      {[&] { glyph("notes.md", "x"); }, {{0, "notes.md"}, {0, "U+0041.txt", Kind::kModified}}},
      {[&] { glyph("U+0042.txt", "*\n*\n"); }, {{0, "U+0042.txt", Kind::kCreated}}},
      // A mistake is reported, and the watch goes on to the save that mends it.
      {[&] { glyph("U+0042.txt", "*#\n"); }, {{0, "U+0042.txt"}}},
      {[&] { glyph("U+0042.txt", "*\n"); }, {{0, "", Kind::kLost}}},
  };
  FontJob job;
  job.kind = FontKindNamed("hex");
  job.folder.cell = GridSize{8, 16};
  job.durability = Durability::kNotDurable;
  // Shown (as --preview does) after each font written, and only then.
  std::vector<std::string> shown;
  const auto show = [&](const std::string& output) { shown.push_back(output); };
  EXPECT_EQ(WatchFonts({"tiny"}, job, false, out_, err_, HostFileSystem(), watcher_, show), 0);
  ASSERT_EQ(watcher_.watched.size(), 1u);
  // Once at the start, then for the first, third and last saves.
  EXPECT_EQ(Created(), 4) << out_.str();
  EXPECT_EQ(shown, std::vector<std::string>(4, "tinyConv.hex"));
  EXPECT_EQ(dir_.Read("tinyConv.hex"),
            "0041:C0000000000000000000000000000000\n0042:80000000000000000000000000000000\n");
  // The note on notes.md is said once, not at every save.
  EXPECT_THAT(err_.str(), ::testing::HasSubstr(std::string("tiny") + test_support::kSeparator +
                                               "U+0042.txt:1:2: error: character U+0023"));
  const std::string err = err_.str();
  const auto first = err.find("Leaving");
  EXPECT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find("Leaving", first + 1), std::string::npos) << err;
}

#ifndef _WIN32
// A watch over several font folders never writes a font into a glyph of another folder of the
// run through a link at its output, as the batch does not: neither into a glyph there from the
// start nor into one added while the watch runs.
TEST_F(WatchTest, FontsAreNeverWrittenIntoAnotherFolderOfTheRun) {
  namespace fs = std::filesystem;
  fs::create_directory("a");
  fs::create_directory("b");
  dir_.Write("a/U+0041.txt", "*\n");
  dir_.Write("b/U+0041.txt", "**\n");
  fs::create_symlink("b/U+0041.txt", "aConv.bdf");
  watcher_.script = {
      {[&] {
         dir_.Write("b/U+0042.txt", "***\n");
         fs::remove("aConv.bdf");
         fs::create_symlink("b/U+0042.txt", "aConv.bdf");
         dir_.Write("a/U+0041.txt", "* \n");
       },
       {{0, "U+0041.txt"}, {1, "U+0042.txt"}}},
  };
  FontJob job;
  job.kind = FontKindNamed("bdf");
  job.durability = Durability::kNotDurable;
  EXPECT_EQ(WatchFonts({"a", "b"}, job, true, out_, err_, HostFileSystem(), watcher_), 0);
  EXPECT_EQ(dir_.Read("b/U+0041.txt"), "**\n");
  EXPECT_EQ(dir_.Read("b/U+0042.txt"), "***\n");
  EXPECT_THAT(dir_.Read("bConv.bdf"), HasSubstr("ENCODING 66"));
  const std::string refused = "Cannot write font file 'aConv.bdf': it is the file 'b/U+004";
  EXPECT_THAT(err_.str(), HasSubstr(refused + "1.txt' that it is made from"));
  EXPECT_THAT(err_.str(), HasSubstr(refused + "2.txt' that it is made from"));
}
#endif

// A font file is watched as a drawing is: its folder's changes of that file alone make it
// again, each save from the file as it is then; one deleted is said to be gone once, and made
// again when it is back.
TEST_F(WatchTest, AFontFileIsWatchedAsADrawingIs) {
  using Kind = DirectoryWatcher::Change::Kind;
  const std::string a = "0041:C0000000000000000000000000000000\n";
  const std::string b = "0042:80000000000000000000000000000000\n";
  dir_.Write("tiny.hex", a);
  dir_.Write("other.hex", b);
  watcher_.script = {
      {[&] { dir_.Write("tiny.hex", a + b); },
       {{0, "tiny.hex"}, {0, "tiny.hex", Kind::kAttributes}}},
      // Another font file of the folder, and the font written.
      {[&] { dir_.Write("other.hex", a); }, {{0, "other.hex"}, {0, "tinyConv.bdf"}}},
      {[&] { std::filesystem::remove("tiny.hex"); }, {{0, "tiny.hex", Kind::kRemoved}}},
      {[&] { dir_.Write("tiny.hex", b); }, {{0, "tiny.hex", Kind::kCreated}, {0, "tiny.hex"}}},
  };
  FontJob job;
  job.kind = FontKindNamed("bdf");
  job.durability = Durability::kNotDurable;
  std::vector<std::string> shown;
  const auto show = [&](const std::string& output) { shown.push_back(output); };
  EXPECT_EQ(WatchFonts({"tiny.hex"}, job, false, out_, err_, HostFileSystem(), watcher_, show), 0);
  ASSERT_EQ(watcher_.watched.size(), 1u);
  EXPECT_EQ(watcher_.watched[0].first, ".");
  // At the start, at the first save and once it is back: never for the other files.
  EXPECT_EQ(Created(), 3) << out_.str() << err_.str();
  EXPECT_EQ(shown, std::vector<std::string>(3, "tinyConv.bdf"));
  EXPECT_EQ(err_.str(), "Font file 'tiny.hex' is gone; watching for it\n");
  const std::string font = dir_.Read("tinyConv.bdf");
  EXPECT_THAT(font, HasSubstr("ENCODING 66"));
  EXPECT_THAT(font, ::testing::Not(HasSubstr("ENCODING 65")));
}

// An outline font watched is drawn at the job's size and range at every save: a TrueType file
// replaced by another font is made again from the new one.
TEST_F(WatchTest, AnOutlineFontIsDrawnAgainAtItsSize) {
  const auto bytes = [](const char* path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  const std::string dejavu = bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const std::string freefont = bytes("/usr/share/fonts/truetype/freefont/FreeSans.ttf");
  ASSERT_FALSE(dejavu.empty() || freefont.empty()) << "run scripts/install-deps.sh test";
  dir_.Write("face.ttf", dejavu);
  std::string first;
  watcher_.script = {
      {[&] {
         first = dir_.Read("faceConv.bdf");
         dir_.Write("face.ttf", freefont);
       },
       {{0, "face.ttf"}}},
  };
  FontJob job;
  job.kind = FontKindNamed("bdf");
  job.durability = Durability::kNotDurable;
  job.outline.pixels = 20;
  job.folder.ranges = CodePointRanges{{0x41, 0x42}};
  EXPECT_EQ(WatchFonts({"face.ttf"}, job, false, out_, err_, HostFileSystem(), watcher_), 0);
  EXPECT_EQ(Created(), 2) << out_.str() << err_.str();
  EXPECT_THAT(first, HasSubstr("FAMILY_NAME \"DejaVu Sans\""));
  EXPECT_THAT(first, HasSubstr("CHARS 2\n"));
  const std::string font = dir_.Read("faceConv.bdf");
  EXPECT_THAT(font, HasSubstr("FAMILY_NAME \"FreeSans\""));
  EXPECT_THAT(font, HasSubstr("CHARS 2\n"));
}

// The watch of fonts keeps the batch's rules: two folders of one name in one output folder
// make one font, that of the first, at the start and at every save, and the second is refused
// each time rather than writing over it; a folder named twice is watched and made once.
TEST_F(WatchTest, FontsKeepTheBatchsRules) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path("x") / "tiny");
  fs::create_directories(fs::path("y") / "tiny");
  fs::create_directory("out");
  dir_.Write((fs::path("x") / "tiny" / "U+0041.txt").string(), "*\n");
  dir_.Write((fs::path("y") / "tiny" / "U+0042.txt").string(), "*\n");
  const std::string x = (fs::path("x") / "tiny").string();
  const std::string y = (fs::path("y") / "tiny").string();
  watcher_.script = {
      {[&] { dir_.Write((fs::path("y") / "tiny" / "U+0042.txt").string(), "**\n"); },
       {{1, "U+0042.txt"}}},
      {[&] { dir_.Write((fs::path("x") / "tiny" / "U+0041.txt").string(), "**\n"); },
       {{0, "U+0041.txt"}}},
  };
  FontJob job;
  job.kind = FontKindNamed("bdf");
  job.durability = Durability::kNotDurable;
  job.outputDirectory = std::string("out") + test_support::kSeparator;
  EXPECT_EQ(WatchFonts({x, y, x + test_support::kSeparator}, job, false, out_, err_,
                       HostFileSystem(), watcher_),
            0);
  EXPECT_EQ(watcher_.watched.size(), 2u);
  // x/tiny at the start and at its save; y/tiny never.
  EXPECT_EQ(Created(), 2) << out_.str() << err_.str();
  const std::string font = dir_.Read((fs::path("out") / "tinyConv.bdf").string());
  EXPECT_THAT(font, HasSubstr("ENCODING 65"));
  EXPECT_THAT(font, HasSubstr("BBX 2 1 0 0"));
  const std::string refusal =
      FailureMessage(InvalidArgumentNumber(), "Not making the font of '" + y +
                                                  "': its output is the one just made of '" + x +
                                                  "', which it would replace") +
      "\n";
  EXPECT_EQ(err_.str(), refusal + refusal);
}

// A font folder replaced (renamed away, a new one made) is watched again once it can be, and its
// font made again then and on every later save.
TEST_F(WatchTest, AFontFolderReplacedIsWatchedAgain) {
  std::filesystem::create_directory("tiny");
  dir_.Write((std::filesystem::path("tiny") / "U+0041.txt").string(), "*\n");
  using Kind = DirectoryWatcher::Change::Kind;
  watcher_.script = {
      {[&] {
         std::filesystem::rename("tiny", "tiny.old");
         std::filesystem::create_directory("tiny");
         dir_.Write((std::filesystem::path("tiny") / "U+0041.txt").string(), "**\n");
         watcher_.failingWatches = 2;
       },
       {{0, "", Kind::kFolderGone}}},
      {[&] { dir_.Write((std::filesystem::path("tiny") / "U+0041.txt").string(), "***\n"); },
       {{0, "U+0041.txt"}}},
  };
  FontJob job;
  job.kind = FontKindNamed("bdf");
  job.durability = Durability::kNotDurable;
  EXPECT_EQ(WatchFonts({"tiny"}, job, false, out_, err_, HostFileSystem(), watcher_), 0);
  // At the start, once watched again, and at the last save: as for a folder of drawings, what
  // cannot be watched yet is said once, and its coming back.
  EXPECT_EQ(Created(), 3) << out_.str() << err_.str();
  EXPECT_EQ(err_.str(), "Cannot watch 'tiny' again: " + HostFileSystem().Describe(ENOENT) +
                            "; watching for it to come back\nWatching 'tiny' again\n");
  EXPECT_THAT(dir_.Read("tinyConv.bdf"), ::testing::HasSubstr("BBX 3 1 0 0"));
}

}  // namespace
}  // namespace glyphcast
