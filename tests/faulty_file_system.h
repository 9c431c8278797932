#pragma once

#include <string>

#include "file_system.h"

namespace glyphcast::testing {

/// The host's file system with one chosen operation failing with a chosen error number. The
/// failing operation still does its real work where it must not leak (a failed close closes).
class FaultyFileSystem final : public FileSystem {
 public:
  enum class Operation {
    kNone,
    kOpenForReading,
    kRead,
    kCreateNew,
    kWrite,
    kCloseWritten,
    kReplace,
    kCheckWritable,
    kCurrentDirectory,
    kInspect,
    kCarryOver,
    kOpenInPlace,
  };

  FaultyFileSystem(Operation failing, int error) : failing_(failing), error_(error) {}

  int OpenForReading(const std::string& name, Handle& file) override {
    return Fails(Operation::kOpenForReading) ? error_ : host_.OpenForReading(name, file);
  }
  int OpenStandardInput(Handle& file) override {
    return Fails(Operation::kOpenForReading) ? error_ : host_.OpenStandardInput(file);
  }
  int Read(Handle file, char* buffer, std::size_t size, std::size_t& got) override {
    return Fails(Operation::kRead) ? error_ : host_.Read(file, buffer, size, got);
  }
  int CreateNew(const std::string& name, Handle& file) override {
    if (Fails(Operation::kCreateNew)) return error_;
    const int error = host_.CreateNew(name, file);
    if (error == 0) written_ = file;
    return error;
  }
  int Write(Handle file, std::string_view data) override {
    return Fails(Operation::kWrite) ? error_ : host_.Write(file, data);
  }
  int OpenInPlace(const std::string& name, Handle& file) override {
    if (Fails(Operation::kOpenInPlace)) return error_;
    const int error = host_.OpenInPlace(name, file);
    if (error == 0) written_ = file;
    return error;
  }
  int Inspect(const std::string& name, Existing& existing) override {
    return Fails(Operation::kInspect) ? error_ : host_.Inspect(name, existing);
  }
  int CarryOver(Handle file, const Existing& existing) override {
    return Fails(Operation::kCarryOver) ? error_ : host_.CarryOver(file, existing);
  }
  int Close(Handle file) override {
    const int error = host_.Close(file);
    return file == written_ && Fails(Operation::kCloseWritten) ? error_ : error;
  }
  int Replace(const std::string& from, const std::string& to) override {
    return Fails(Operation::kReplace) ? error_ : host_.Replace(from, to);
  }
  int Remove(const std::string& name) override { return host_.Remove(name); }
  int CheckWritable(const std::string& name) override {
    return Fails(Operation::kCheckWritable) ? error_ : host_.CheckWritable(name);
  }
  int CurrentDirectory(std::string& directory) override {
    return Fails(Operation::kCurrentDirectory) ? error_ : host_.CurrentDirectory(directory);
  }
  std::string Describe(int number) override { return host_.Describe(number); }

 private:
  bool Fails(Operation operation) const { return operation == failing_; }

  FileSystem& host_ = HostFileSystem();
  Operation failing_;
  int error_;
  Handle written_ = -1;
};

}  // namespace glyphcast::testing
