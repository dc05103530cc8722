#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/istring.h"

// The layer's binary file stream. A reader takes the whole file into memory
// when it opens and never creates a file; a writer collects its bytes in
// memory and replaces the file only on commit, through a temporary file in
// the same folder that is synced and renamed over the old one, so a failed or
// abandoned save leaves the old file as it was.
//
// The constructor never raises: a file that cannot be opened leaves the
// stream failed, and the first transfer reports it. Once failed, a stream
// stays failed.
class IFileStream {
  public:
    enum class Mode { read, write };

    // The name is a code page 850 file name.
    IFileStream(const IString& fileName, Mode mode);
    // An uncommitted writer discards its temporary file.
    virtual ~IFileStream();

    IFileStream(const IFileStream&) = delete;
    IFileStream& operator=(const IFileStream&) = delete;

    Mode mode() const { return mode_; }
    bool fail() const { return failed_; }
    bool isOpen() const { return open_; }
    // A writer whose commit went through.
    bool committed() const { return committed_; }
    const IString& fileName() const { return fileName_; }

    // Reading: the bytes not yet read (0 for a writer or a failed stream).
    std::size_t bytesLeft() const { return failed_ ? 0 : input_.size() - position_; }
    // Copies the next n bytes; false (and the stream failed) when fewer are
    // left, when the stream is not an open reader, or when it already failed.
    bool readBytes(void* destination, std::size_t n) {
        const char* bytes = takeBytes(n);
        if (!bytes) return false;
        if (n) std::memcpy(destination, bytes, n);
        return true;
    }
    // The next n bytes in place, valid until the stream is closed; nullptr
    // (and the stream failed) as for readBytes. Inline: a table file is read
    // a few bytes at a time.
    const char* takeBytes(std::size_t n) {
        if (failed_ || !open_ || mode_ != Mode::read || n > input_.size() - position_) {
            failed_ = true;
            return nullptr;
        }
        const char* bytes = input_.data() + position_;
        position_ += n;
        return bytes;
    }

    // Writing: appends n bytes to the collected bytes; false (and the stream
    // failed) when the stream is not an open writer or memory runs out.
    bool writeBytes(const void* source, std::size_t n) {
        // Inline fast path: a table file is written a few bytes at a time.
        if (!failed_ && open_ && mode_ == Mode::write && n <= output_.size() - outputUsed_) {
            if (n) std::memcpy(output_.data() + outputUsed_, source, n);
            outputUsed_ += n;
            return true;
        }
        return writeSlowly(source, n);
    }
    std::size_t bytesWritten() const { return outputUsed_; }

    // Writes the collected bytes to the temporary file, flushes and syncs it,
    // renames it over the target and syncs the folder. Raises IInvalidRequest
    // for a stream that is not an open, sound writer and IAccessError when the
    // file cannot be written; the old file is then unchanged. The stream is
    // closed afterwards either way.
    void commit();

    // A reader drops its bytes; an uncommitted writer discards its temporary
    // file. Never raises.
    void close();

  protected:
    void setFailed() { failed_ = true; }

  private:
    struct Writer;

    bool writeSlowly(const void* source, std::size_t n);

    IString fileName_;
    Mode mode_;
    bool failed_ = false;
    bool open_ = false;
    bool committed_ = false;
    std::string input_;
    std::size_t position_ = 0;
    std::string output_;  // grows ahead; the first outputUsed_ bytes are written
    std::size_t outputUsed_ = 0;
    std::unique_ptr<Writer> writer_;
};
