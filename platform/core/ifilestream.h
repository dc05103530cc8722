#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/ifile.h"
#include "platform/core/istring.h"

// The layer's binary file stream. A reader opens only a regular file, never
// waits on one (a FIFO or a device named as the file is refused at once),
// never creates one, and refuses a file larger than the size limit it is
// given before reading anything; it reads through a small buffer, so what it
// holds is the bytes it hands out, not the file. A writer collects its bytes
// in memory, refusing any that would pass the same limit, and replaces the
// file only on commit, through a temporary file in the same folder that is
// synced and renamed over the old one, so a failed or abandoned save leaves
// the old file as it was; it never replaces anything but a regular file, nor
// one the process may not write.
//
// The new file keeps the replaced one's permission bits and, where the
// process may give them, its owner and group. The temporary file has no name
// while it is written; it is named "<name>.vorelandix-" and six letters or
// digits just before the rename (a name too long for that is cut and ends in
// a hash of the whole, so the temporary name stays within the folder's
// limit). A save killed in that moment leaves it behind; the next save of the
// same file removes such leftovers that no running save holds.
//
// The constructor never raises: a file that cannot be opened leaves the
// stream failed, and the first transfer reports it. Once failed, a stream
// stays failed.
class IFileStream {
  public:
    enum class Mode { read, write };
    static constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

    // The name is a code page 850 file name. A reader of a file larger than
    // sizeLimit bytes fails; a writer fails as its bytes would pass it.
    IFileStream(const IString& fileName, Mode mode, std::uint64_t sizeLimit = kNoSizeLimit);
    virtual ~IFileStream();

    IFileStream(const IFileStream&) = delete;
    IFileStream& operator=(const IFileStream&) = delete;

    Mode mode() const { return mode_; }
    bool fail() const { return failed_; }
    bool isOpen() const { return open_; }
    // A writer whose commit went through.
    bool committed() const { return committed_; }
    const IString& fileName() const { return fileName_; }
    // A reader: the file it opened, as it was then. A committed writer: the
    // file it made. Otherwise unknown.
    const IFileIdentity& identity() const { return identity_; }

    // Reading: the bytes not yet read (0 for a writer or a failed stream).
    std::size_t bytesLeft() const { return failed_ ? 0 : fileSize_ - consumed_; }
    // Copies the next n bytes; false (and the stream failed) when fewer are
    // left, when the stream is not an open reader, or when it already failed.
    // Inline: a table file is read a few bytes at a time.
    bool readBytes(void* destination, std::size_t n) {
        if (n != 0 && n <= bufferEnd_ - bufferPos_) {
            if (n) std::memcpy(destination, buffer_.data() + bufferPos_, n);
            bufferPos_ += n;
            consumed_ += n;
            return true;
        }
        const char* bytes = takeSlowly(n);
        if (!bytes) return false;
        if (n) std::memcpy(destination, bytes, n);
        return true;
    }
    // The next n bytes in place, valid until the next transfer or close;
    // nullptr (and the stream failed) as for readBytes.
    const char* takeBytes(std::size_t n) {
        if (n != 0 && n <= bufferEnd_ - bufferPos_) {
            const char* bytes = buffer_.data() + bufferPos_;
            bufferPos_ += n;
            consumed_ += n;
            return bytes;
        }
        return takeSlowly(n);
    }
    // Replaces `out` with the next n bytes; false (and the stream failed) as
    // for readBytes. Nothing is allocated for more than what is left.
    bool readString(std::string& out, std::size_t n);

    // Writing: appends n bytes to the collected bytes; false (and the stream
    // failed) when the stream is not an open writer, when the bytes would pass
    // the size limit or when memory runs out.
    bool writeBytes(const void* source, std::size_t n) {
        // Inline fast path: a table file is written a few bytes at a time. The
        // collected room never passes the limit, so neither do these bytes.
        if (!failed_ && open_ && mode_ == Mode::write && n <= output_.size() - outputUsed_) {
            if (n) std::memcpy(output_.data() + outputUsed_, source, n);
            outputUsed_ += n;
            return true;
        }
        return writeSlowly(source, n);
    }
    std::size_t bytesWritten() const { return outputUsed_; }

    // Writes the collected bytes to the temporary file, syncs it, renames it
    // over the target and syncs the folder. Raises IInvalidRequest for a
    // stream that is not an open, sound writer and IAccessError when the file
    // cannot be written; the old file is then unchanged. The stream is closed
    // afterwards either way.
    void commit();

    // A reader drops its bytes and its file; an uncommitted writer drops what
    // it collected. Never raises.
    void close();

  protected:
    void setFailed();

  private:
    void openForReading();
    void openForWriting();
    const char* takeSlowly(std::size_t n);
    bool fill(std::size_t wanted);
    bool readFromFile(char* destination, std::size_t n);
    bool writeSlowly(const void* source, std::size_t n);

    IString fileName_;
    Mode mode_;
    std::uint64_t sizeLimit_;
    bool failed_ = false;
    bool open_ = false;
    bool committed_ = false;
    IFileIdentity identity_;

    // Reading: buffer_[bufferPos_, bufferEnd_) are read from the file and not
    // yet handed out; consumed_ counts what was handed out.
    int fd_ = -1;
    std::size_t fileSize_ = 0;
    std::size_t consumed_ = 0;
    std::string buffer_;
    std::size_t bufferPos_ = 0;
    std::size_t bufferEnd_ = 0;

    std::string output_;  // grows ahead, up to the limit; the first outputUsed_ bytes are written
    std::size_t outputUsed_ = 0;
};
