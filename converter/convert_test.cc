#include "convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "convert_steps.h"
#include "faulty_file_system.h"
#include "forwarding_file_system.h"
#include "output_files.h"
#include "platform.h"
#include "scratch_dir.h"

namespace glyphcast {
namespace {

using test_support::FaultyFileSystem;
using test_support::ScratchDir;
using Operation = FaultyFileSystem::Operation;

class ConvertTest : public ::testing::Test {
 protected:
  // The outcome's output name, or a failure of the test naming what happened instead.
  std::string Converts(std::string_view typed) {
    const Outcome outcome = Convert(typed);
    EXPECT_TRUE(std::holds_alternative<Converted>(outcome)) << MessageFor(outcome);
    return std::holds_alternative<Converted>(outcome) ? std::get<Converted>(outcome).outputName
                                                      : "";
  }

  Failure Fails(std::string_view typed, FileSystem& fileSystem = HostFileSystem()) {
    const Outcome outcome = Convert(typed, fileSystem);
    if (const auto* failure = std::get_if<Failure>(&outcome)) return *failure;
    ADD_FAILURE() << "no failure but: " << MessageFor(outcome);
    return Failure(0, "");
  }

  /// `name` in the current directory, as the converter names it.
  std::string Here(std::string_view name) const { return here_ + std::string(name); }

  ScratchDir dir_{/*enter=*/true};
  const std::string here_ = std::filesystem::current_path().string() + test_support::kSeparator;
  /// `path` with the host's separator in place of "/".
  static std::string Native(std::string path) {
    for (char& c : path) {
      if (c == '/') c = test_support::kSeparator;
    }
    return path;
  }
};

TEST_F(ConvertTest, WritesTheCodeListBesideTheDrawing) {
  const struct {
    std::string drawing;
    std::string line;
  } cases[] = {
      {" *\n**\n", test_support::Line("[0,1,2,1,1,3]")},
      {" * \n***  \n\n", test_support::Line("[0,1,2,1,1,1,2,3]")},
      {"\n", test_support::Line("[3]")},
      {"   \n", test_support::Line("[3]")},
      {"*\r\n\r\n\r\n", test_support::Line("[1,2,2,3]")},
      {"X<\n*", test_support::Line("[3,2,2,1,3]")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.drawing));
    dir_.Write("Glyphcast.txt", c.drawing);
    EXPECT_EQ(Converts("Glyphcast.txt"), Here("GlyphcastConv.txt"));
    EXPECT_EQ(dir_.Read("GlyphcastConv.txt"), c.line);
  }
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"Glyphcast.txt", "GlyphcastConv.txt"}));
}

TEST_F(ConvertTest, OutputNames) {
  std::filesystem::create_directory("sub");
  dir_.Write("sub/pic.txt", "*");
  dir_.Write("picConv.txt", "*");
  dir_.Write("my.pic.txt", "*");
  dir_.Write("readme", "*");
  EXPECT_EQ(Converts(Native("sub/pic.txt")), Native("sub/picConv.txt"));
  // A typed directory is used as typed, doubled separators and all.
  EXPECT_EQ(Converts(Native("sub//pic.txt")), Native("sub//picConv.txt"));
  EXPECT_EQ(Converts(Here(Native("sub/pic.txt"))), Here(Native("sub/picConv.txt")));
  EXPECT_EQ(Converts("picConv.txt"), Here("picConvConv.txt"));
  EXPECT_EQ(Converts("my.pic.txt"), Here("myConv.pic.txt"));
  EXPECT_EQ(Converts("readme"), Here("Conv."));
  EXPECT_EQ(dir_.Read("sub/picConv.txt"), test_support::Line("[1,3]"));
}

TEST_F(ConvertTest, ConvertingAgainOverwrites) {
  dir_.Write("a.txt", "**\n");
  Converts("a.txt");
  dir_.Write("a.txt", " \n\n");
  Converts("a.txt");
  EXPECT_EQ(dir_.Read("aConv.txt"), test_support::Line("[2,3]"));
}

TEST_F(ConvertTest, OrdinaryFailures) {
  dir_.Write("empty.txt", "");
  std::filesystem::create_directory("folder.txt");
  std::filesystem::create_directory("outConv.txt");
  dir_.Write("out.txt", "*");
  const struct {
    std::string typed;
    int number;
    std::string description;
  } cases[] = {
      {"missing.txt", test_support::kNoSuchFile,
       "Cannot open drawing file 'missing.txt': " +
           test_support::Describe(test_support::kNoSuchFile)},
      {Native("nodir/a.txt"), test_support::kNoSuchPath,
       "Cannot open drawing file '" + Native("nodir/a.txt") +
           "': " + test_support::Describe(test_support::kNoSuchPath)},
      {"empty.txt", InvalidArgumentNumber(), "Drawing file 'empty.txt' has no line"},
      {"folder.txt", test_support::kDirectory,
       std::string("Cannot ") + test_support::kDirectoryStep +
           " drawing file 'folder.txt': " + test_support::Describe(test_support::kDirectory)},
      {"out.txt", test_support::kDirectory,
       "Cannot create code list file '" + Here("outConv.txt") +
           "': " + test_support::Describe(test_support::kDirectory)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Failure failure = Fails(c.typed);
    EXPECT_EQ(failure.number(), c.number);
    EXPECT_EQ(failure.description(), c.description);
  }
  EXPECT_EQ(dir_.Entries(),
            (std::set<std::string>{"empty.txt", "folder.txt", "outConv.txt", "out.txt"}));
}

TEST_F(ConvertTest, IllegalCharacterIsPlacedAndWritesNothing) {
  dir_.Write("aConv.txt", "earlier");
  const struct {
    std::string drawing;
    char32_t character;
    std::size_t row, column;
  } cases[] = {
      {"x", U'x', 1, 1},
      {"*\n *\tx\n", U'\t', 2, 3},
      {"**\n\n  \n X*\n  *a*", U'a', 5, 4},
      {"<X\n\xC3\xA9", U'\u00e9', 2, 1},
      {"\xEF\xBB\xBF *\x80", U'\u20ac', 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.drawing));
    dir_.Write("a.txt", c.drawing);
    const Outcome outcome = Convert("a.txt");
    ASSERT_TRUE(std::holds_alternative<IllegalCharacter>(outcome)) << MessageFor(outcome);
    const auto& illegal = std::get<IllegalCharacter>(outcome);
    EXPECT_EQ(illegal.character, c.character);
    EXPECT_EQ(illegal.row, c.row);
    EXPECT_EQ(illegal.column, c.column);
    EXPECT_EQ(dir_.Read("aConv.txt"), "earlier");
    EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"a.txt", "aConv.txt"}));
  }
}

TEST_F(ConvertTest, StreamLimit) {
  dir_.Write("aConv.txt", "earlier");
  // 32,766 cells and the end mark: the longest drawing.
  dir_.Write("a.txt", std::string(32766, '*'));
  Converts("a.txt");
  const std::string line = dir_.Read("aConv.txt");
  std::string longest = "[";
  for (int i = 0; i < 32766; ++i) longest += "1,";
  EXPECT_EQ(line, test_support::Line(longest + "3]"));

  dir_.Write("aConv.txt", "earlier");
  dir_.Write("a.txt", std::string(16383, '*') + "\n" + std::string(16383, '*') + "\n");
  EXPECT_EQ(Fails("a.txt").number(), OverflowNumber());
  EXPECT_EQ(dir_.Read("aConv.txt"), "earlier");
  EXPECT_EQ(dir_.Entries(), (std::set<std::string>{"a.txt", "aConv.txt"}));
}

// The one table of failing file operations: each fails the conversion with a message naming the
// file and the step, and leaves an earlier output as it was, or no output where there was none.
TEST_F(ConvertTest, EveryFailingFileOperation) {
  enum class Leaves {
    // The earlier output as it was, or nothing; and nothing beside it.
    kOutputAlone,
    // The new output in place, but reported failed: its directory's rename may not be durable.
    kNewOutput,
    // As kOutputAlone, but the temporary file that could not be removed stays, hidden.
    kTemporary,
  };
  const struct {
    Operation operation;
    Operation alsoFailing;
    const char* description;
    Leaves leaves;
  } cases[] = {
      {Operation::kOpenForReading, Operation::kNone,
       "Cannot open drawing file 'a.txt': ", Leaves::kOutputAlone},
      {Operation::kRead, Operation::kNone,
       "Cannot read drawing file 'a.txt': ", Leaves::kOutputAlone},
      {Operation::kCurrentDirectory, Operation::kNone,
       "Cannot determine the current directory: ", Leaves::kOutputAlone},
      {Operation::kInspect, Operation::kNone,
       "Cannot replace code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kCheckWritable, Operation::kNone,
       "Cannot replace code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kCreateNew, Operation::kNone,
       "Cannot create code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kWrite, Operation::kNone,
       "Cannot write code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kCarryOver, Operation::kNone,
       "Cannot replace code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kStartWriteback, Operation::kNone,
       "Cannot write code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kFlush, Operation::kNone,
       "Cannot write code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kCloseWritten, Operation::kNone,
       "Cannot write code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kReplace, Operation::kNone,
       "Cannot create code list file '{out}': ", Leaves::kOutputAlone},
      {Operation::kFlushDirectory, Operation::kNone,
       "Code list file '{out}' is in place but may not survive a power cut: ", Leaves::kNewOutput},
      // The clean-up after a failure fails too: the first failure is the one reported.
      {Operation::kWrite, Operation::kRemove,
       "Cannot write code list file '{out}': ", Leaves::kTemporary},
      {Operation::kFlush, Operation::kRemove,
       "Cannot write code list file '{out}': ", Leaves::kTemporary},
  };
  dir_.Write("a.txt", " *\n");
  for (const bool earlier : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.description << static_cast<int>(c.operation) << "/"
                   << static_cast<int>(c.alsoFailing) << " earlier " << earlier);
      // Only an earlier output is asked whether it may be written, and passes on its mode.
      if (!earlier &&
          (c.operation == Operation::kCheckWritable || c.operation == Operation::kCarryOver)) {
        continue;
      }
      for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().filename() != "a.txt") std::filesystem::remove(entry.path());
      }
      if (earlier) dir_.Write("aConv.txt", "earlier");
#ifndef _WIN32
      // The user's own file with its owner's write right is known writable without asking.
      if (earlier && c.operation == Operation::kCheckWritable) {
        std::filesystem::permissions("aConv.txt", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
      }
#endif
      FaultyFileSystem fileSystem(c.operation, test_support::kSomeError, 0, c.alsoFailing);
      const Failure failure = Fails("a.txt", fileSystem);
      std::string description = c.description;
      if (auto at = description.find("{out}"); at != std::string::npos) {
        description.replace(at, 5, Here("aConv.txt"));
      }
      EXPECT_EQ(failure.number(), test_support::kSomeError);
      EXPECT_EQ(failure.description(),
                description + test_support::Describe(test_support::kSomeError));

      std::set<std::string> entries = dir_.Entries();
      if (c.leaves == Leaves::kTemporary) {
        const auto temporary = std::find_if(entries.begin(), entries.end(), [](const auto& name) {
          return name.rfind(".glyphcast-", 0) == 0;
        });
        ASSERT_NE(temporary, entries.end());
        entries.erase(temporary);
      }
      if (c.leaves == Leaves::kNewOutput) {
        EXPECT_EQ(dir_.Read("aConv.txt"), test_support::Line("[0,1,3]"));
      } else if (earlier) {
        EXPECT_EQ(dir_.Read("aConv.txt"), "earlier");
      }
      EXPECT_EQ(entries, (earlier || c.leaves == Leaves::kNewOutput
                              ? std::set<std::string>{"a.txt", "aConv.txt"}
                              : std::set<std::string>{"a.txt"}));
    }
  }
}

// Standard input, read from a file of the scratch folder.
class PipedFileSystem final : public ForwardingFileSystem {
 public:
  explicit PipedFileSystem(std::string name) : name_(std::move(name)) {}
  int OpenStandardInput(Handle& file) override { return OpenForReading(name_, file); }

 private:
  std::string name_;
};

// Standard input in both forms, without the final line end, which the stream adds.
TEST_F(ConvertTest, StandardInputInEitherForm) {
  dir_.Write("in", " *\n**");
  PipedFileSystem piped("in");
  const StreamOutcome list = ConvertStandardInput(piped);
  ASSERT_TRUE(std::holds_alternative<Encoded>(list)) << MessageFor(std::get<Failure>(list));
  EXPECT_EQ(std::get<Encoded>(list).line, "[0,1,2,1,1,3]");

  OutputRule headers;
  headers.format = OutputRule::Format::kCArray;
  const StreamOutcome header = ConvertStandardInput(piped, headers);
  ASSERT_TRUE(std::holds_alternative<Encoded>(header));
  const std::string& text = std::get<Encoded>(header).line;
  EXPECT_EQ(text.rfind("/* The codes of the drawing 'standard input'", 0), 0u) << text;
  EXPECT_NE(text.find("static const uint8_t glyph[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {\n  "
                      "0,1,2,1,1,3\n};\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.size() - 7), "\n#endif") << text;
}

// A drawing made ahead with its plan carries the look at its output's place where nothing was
// there, and its delivery takes that look. Where something was there (what it is decides how
// it is written, and must be as fresh as the write), where the look failed, or where there was
// no plan, the delivery looks for itself.
TEST_F(ConvertTest, DeliveryTakesTheLookMadeWithThePlan) {
  using Kind = FileSystem::Existing::Kind;
  struct Case {
    const char* what;
    Kind kind;
    bool plan;
    bool failingLook;
    bool kept;
  };
  std::vector<Case> cases = {
      {"nothing there", Kind::kNone, true, false, true},
      {"an earlier output", Kind::kReplaceable, true, false, false},
      {"nothing there, no plan", Kind::kNone, false, false, false},
      {"the look failed", Kind::kNone, true, true, false},
  };
#ifndef _WIN32
  cases.push_back({"a link to another file", Kind::kWriteThrough, true, false, false});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("aConv.txt");
    std::filesystem::remove("linked.txt");
    dir_.Write("a.txt", " *\n**\n");
    if (c.kind == Kind::kReplaceable) dir_.Write("aConv.txt", "old\n");
    if (c.kind == Kind::kWriteThrough) {
      dir_.Write("linked.txt", "old\n");
      std::filesystem::create_symlink("linked.txt", "aConv.txt");
    }
    auto place = PlaceOutput("a.txt", HostFileSystem(), HostRules(), OutputRule{});
    ASSERT_TRUE(place);
    const PlannedOutput planned{*place, {}};
    const PlannedOutput* plan = c.plan ? &planned : nullptr;
    FaultyFileSystem lookFails(Operation::kInspect, EACCES);
    FileSystem& preparing = c.failingLook ? static_cast<FileSystem&>(lookFails) : HostFileSystem();
    PreparedOutput prepared =
        PrepareOutput("a.txt", preparing, HostRules(), OutputRule{}, Source::kNamedFile, plan);
    ASSERT_TRUE(std::holds_alternative<Converted>(prepared.outcome));
    ASSERT_EQ(prepared.placeEmpty, c.kept);
    // Delivered with a look that fails: only a delivery that looks again meets it.
    FaultyFileSystem delivering(Operation::kInspect, EACCES);
    OutputFiles files(delivering);
    const Outcome outcome = DeliverOutput(files, "a.txt", std::move(prepared), delivering,
                                          HostRules(), OutputRule{}, plan);
    if (!c.kept) {
      EXPECT_TRUE(std::holds_alternative<Failure>(outcome)) << MessageFor(outcome);
      // And with a look that works, what stands there is what it is now.
      OutputFiles again(HostFileSystem());
      auto remade = PrepareOutput("a.txt", HostFileSystem(), HostRules(), OutputRule{},
                                  Source::kNamedFile, plan);
      ASSERT_TRUE(std::holds_alternative<Converted>(DeliverOutput(
          again, "a.txt", std::move(remade), HostFileSystem(), HostRules(), OutputRule{}, plan)));
      ASSERT_TRUE(again.Commit().front());
    } else {
      ASSERT_TRUE(std::holds_alternative<Converted>(outcome)) << MessageFor(outcome);
      ASSERT_TRUE(files.Commit().front());
    }
    const std::string codes = test_support::Line("[0,1,2,1,1,3]");
    EXPECT_EQ(dir_.Read("aConv.txt"), codes);
    if (c.kind == Kind::kWriteThrough) {
      EXPECT_TRUE(std::filesystem::is_symlink("aConv.txt"));
      EXPECT_EQ(dir_.Read("linked.txt"), codes);
    }
  }
}

// A machine out of memory: the conversion fails like any other, it does not throw.
class OutOfMemoryFileSystem final : public ForwardingFileSystem {
 public:
  int OpenForReading(const std::string&, Handle&) override { throw std::bad_alloc(); }
  int OpenStandardInput(Handle&) override { throw std::bad_alloc(); }
};

TEST_F(ConvertTest, OutOfMemoryIsAFailure) {
  OutOfMemoryFileSystem fileSystem;
  const Failure failure = Fails("a.txt", fileSystem);
  EXPECT_EQ(failure.number(), OutOfMemoryNumber());
  EXPECT_EQ(failure.description(), "Out of memory while converting 'a.txt'");
  const StreamOutcome piped = ConvertStandardInput(fileSystem);
  ASSERT_TRUE(std::holds_alternative<Failure>(piped));
  EXPECT_EQ(std::get<Failure>(piped).description(), "Out of memory while converting '<stdin>'");
}

}  // namespace
}  // namespace glyphcast
