#include "platform/core/ifilestream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/core/iexception.h"
#include "platform/core/ifileprivate.h"

struct IFileStream::Writer {
    explicit Writer(const QString& path) : file(path) {}
    QSaveFile file;
};

namespace {

// Small enough to be nothing beside a table, large enough that a file is
// read in a few calls.
constexpr std::size_t kBufferSize = 64 * 1024;

QString localPath(const IString& fileName) {
    return QString::fromStdString(fileName.toUtf8());
}

std::string describe(const char* what, const QString& path, const QString& reason) {
    return std::string(what) + " " + path.toStdString() + ": " + reason.toStdString();
}

}  // namespace

IFileStream::IFileStream(const IString& fileName, Mode mode, std::uint64_t sizeLimit)
    : fileName_(fileName), mode_(mode) {
    try {
        if (mode == Mode::read)
            openForReading(sizeLimit);
        else
            openForWriting();
    } catch (const std::bad_alloc&) {
        close();
        failed_ = true;
    } catch (const std::length_error&) {
        close();
        failed_ = true;
    }
}

IFileStream::~IFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

void IFileStream::setFailed() {
    failed_ = true;
    bufferPos_ = bufferEnd_ = 0;
}

void IFileStream::openForReading(std::uint64_t sizeLimit) {
    const QByteArray path = ifile::localName(fileName_);
    if (path.isEmpty()) {
        failed_ = true;
        return;
    }
    // Read-only, so a missing file stays missing. Without O_NONBLOCK a FIFO
    // with no writer would hold the program in open() for good.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failed_ = true;
        return;
    }
    struct stat st {};
    // Only a regular file has a size to check and an end to reach; the size
    // is checked before a single byte is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) > sizeLimit ||
        static_cast<std::uint64_t>(st.st_size) > std::numeric_limits<std::size_t>::max()) {
        ::close(fd);
        failed_ = true;
        return;
    }
    fd_ = fd;
    fileSize_ = static_cast<std::size_t>(st.st_size);
    identity_ = ifile::identityOf(st);
    open_ = true;
}

void IFileStream::openForWriting() {
    const QString path = localPath(fileName_);
    if (path.isEmpty()) {
        failed_ = true;
        return;
    }
    // Only a regular file is replaced: a save under the name of a folder, a
    // FIFO or a device must not put a file in its place.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        failed_ = true;
        return;
    }
    writer_ = std::make_unique<Writer>(path);
    // Never fall back to writing the target in place: that would destroy the
    // old file before the new one is complete.
    writer_->file.setDirectWriteFallback(false);
    if (!writer_->file.open(QIODevice::WriteOnly)) {
        writer_.reset();
        failed_ = true;
        return;
    }
    open_ = true;
}

bool IFileStream::readFromFile(char* destination, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::read(fd_, destination, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // an error, or the file shrank meanwhile
        destination += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

// Makes at least `wanted` unread bytes lie together in the buffer, reading a
// buffer's worth (or what is left of the file) at a time.
bool IFileStream::fill(std::size_t wanted) {
    const std::size_t rest = bufferEnd_ - bufferPos_;
    if (rest >= wanted) return true;
    const std::size_t left = fileSize_ - consumed_;  // rest included
    const std::size_t capacity = std::min(std::max(wanted, kBufferSize), left);
    if (rest && bufferPos_) std::memmove(buffer_.data(), buffer_.data() + bufferPos_, rest);
    bufferPos_ = 0;
    bufferEnd_ = rest;
    if (buffer_.size() < capacity) buffer_.resize(capacity);
    if (!readFromFile(buffer_.data() + rest, capacity - rest)) return false;
    bufferEnd_ = capacity;
    return true;
}

const char* IFileStream::takeSlowly(std::size_t n) {
    if (failed_ || !open_ || mode_ != Mode::read || n > fileSize_ - consumed_) {
        setFailed();
        return nullptr;
    }
    try {
        if (!fill(n)) {
            setFailed();
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        setFailed();
        return nullptr;
    } catch (const std::length_error&) {
        setFailed();
        return nullptr;
    }
    const char* bytes = buffer_.data() + bufferPos_;
    bufferPos_ += n;
    consumed_ += n;
    return bytes;
}

bool IFileStream::readString(std::string& out, std::size_t n) {
    const std::size_t buffered = bufferEnd_ - bufferPos_;
    if (n != 0 && n <= buffered) {
        try {
            out.assign(buffer_.data() + bufferPos_, n);
        } catch (const std::bad_alloc&) {
            setFailed();
            return false;
        }
        bufferPos_ += n;
        consumed_ += n;
        return true;
    }
    if (failed_ || !open_ || mode_ != Mode::read || n > fileSize_ - consumed_) {
        setFailed();
        return false;
    }
    if (n == 0) {
        out.clear();
        return true;
    }
    try {
        out.resize(n);
    } catch (const std::bad_alloc&) {
        setFailed();
        return false;
    } catch (const std::length_error&) {
        setFailed();
        return false;
    }
    // What the buffer holds, then the rest: a long text straight from the
    // file, a short one through the buffer.
    if (buffered) std::memcpy(out.data(), buffer_.data() + bufferPos_, buffered);
    bufferPos_ = bufferEnd_ = 0;
    consumed_ += buffered;
    const std::size_t remaining = n - buffered;
    if (remaining >= kBufferSize) {
        if (!readFromFile(out.data() + buffered, remaining)) {
            setFailed();
            return false;
        }
        consumed_ += remaining;
        return true;
    }
    const char* bytes = takeSlowly(remaining);
    if (!bytes) return false;
    if (remaining) std::memcpy(out.data() + buffered, bytes, remaining);
    return true;
}

bool IFileStream::writeSlowly(const void* source, std::size_t n) {
    if (failed_ || !open_ || mode_ != Mode::write) {
        failed_ = true;
        return false;
    }
    try {
        if (n > output_.max_size() - outputUsed_) throw std::length_error("stream too long");
        const std::size_t needed = outputUsed_ + n;
        std::size_t room = output_.size() < 4096 ? 4096 : output_.size();
        while (room < needed) room = room > output_.max_size() / 2 ? needed : room * 2;
        output_.resize(room);
    } catch (const std::bad_alloc&) {
        failed_ = true;
        return false;
    } catch (const std::length_error&) {
        failed_ = true;
        return false;
    }
    if (n) std::memcpy(output_.data() + outputUsed_, source, n);
    outputUsed_ += n;
    return true;
}

void IFileStream::commit() {
    if (mode_ != Mode::write) throw IInvalidRequest("mode() == Mode::write", "IFileStream::commit");
    if (failed_) {
        close();
        throw IInvalidRequest("!fail()", "IFileStream::commit");
    }
    if (!open_ || !writer_) throw IInvalidRequest("isOpen()", "IFileStream::commit");
    QSaveFile& file = writer_->file;
    const QString path = file.fileName();
    auto failWith = [&](const char* what) {
        const std::string text = describe(what, path, file.errorString());
        failed_ = true;
        close();  // drops the temporary file; the old file is untouched
        throw IAccessError(text, "IFileStream::commit");
    };

    std::size_t done = 0;
    while (done < outputUsed_) {
        const qint64 n = file.write(output_.data() + done, static_cast<qint64>(outputUsed_ - done));
        if (n <= 0) failWith("cannot write");
        done += static_cast<std::size_t>(n);
    }
    if (!file.flush()) failWith("cannot flush");
    // The data must be on disk before the rename makes it the file.
    if (::fsync(file.handle()) != 0) failWith("cannot sync");
    // The temporary file becomes the file by the rename, so its identity is
    // the one the saved file has.
    struct stat st {};
    const IFileIdentity made =
        ::fstat(file.handle(), &st) == 0 ? ifile::identityOf(st) : IFileIdentity{};
    if (!file.commit()) failWith("cannot replace");
    identity_ = made;
    writer_.reset();
    open_ = false;
    committed_ = true;
    std::string().swap(output_);
    outputUsed_ = 0;

    // Make the rename itself durable. The new file is in place by now; a
    // failure here is still reported, so the caller does not count the save
    // as safe.
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        failed_ = true;
        throw IAccessError(
            describe("cannot sync folder of", path, QString::fromLocal8Bit(std::strerror(error))),
            "IFileStream::commit");
    }
}

void IFileStream::close() {
    open_ = false;
    writer_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    fileSize_ = consumed_ = 0;
    bufferPos_ = bufferEnd_ = 0;
    std::string().swap(buffer_);
    std::string().swap(output_);
    outputUsed_ = 0;
}
