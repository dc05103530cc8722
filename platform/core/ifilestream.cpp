#include "platform/core/ifilestream.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/core/iexception.h"

struct IFileStream::Writer {
    explicit Writer(const QString& path) : file(path) {}
    QSaveFile file;
};

namespace {

QString localPath(const IString& fileName) {
    return QString::fromStdString(fileName.toUtf8());
}

std::string describe(const char* what, const QString& path, const QString& reason) {
    return std::string(what) + " " + path.toStdString() + ": " + reason.toStdString();
}

}  // namespace

IFileStream::IFileStream(const IString& fileName, Mode mode) : fileName_(fileName), mode_(mode) {
    try {
        const QString path = localPath(fileName);
        if (path.isEmpty() || QFileInfo(path).isDir()) {
            failed_ = true;
            return;
        }
        if (mode == Mode::read) {
            // Read-only: a missing file stays missing and the stream fails.
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                failed_ = true;
                return;
            }
            const qint64 size = file.size();
            input_.resize(static_cast<std::size_t>(size > 0 ? size : 0));
            std::size_t got = 0;
            while (got < input_.size()) {
                const qint64 n =
                    file.read(input_.data() + got, static_cast<qint64>(input_.size() - got));
                if (n < 0) {
                    failed_ = true;
                    input_.clear();
                    return;
                }
                if (n == 0) break;  // the file shrank while it was read
                got += static_cast<std::size_t>(n);
            }
            input_.resize(got);
            open_ = true;
        } else {
            writer_ = std::make_unique<Writer>(path);
            // Never fall back to writing the target in place: that would
            // destroy the old file before the new one is complete.
            writer_->file.setDirectWriteFallback(false);
            if (!writer_->file.open(QIODevice::WriteOnly)) {
                writer_.reset();
                failed_ = true;
                return;
            }
            open_ = true;
        }
    } catch (const std::bad_alloc&) {
        writer_.reset();
        input_.clear();
        failed_ = true;
    } catch (const std::length_error&) {
        writer_.reset();
        input_.clear();
        failed_ = true;
    }
}

IFileStream::~IFileStream() = default;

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
    if (!file.commit()) failWith("cannot replace");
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
    std::string().swap(input_);
    std::string().swap(output_);
    outputUsed_ = 0;
    position_ = 0;
}
