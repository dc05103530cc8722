#include "platform/core/ifilestream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#include "platform/core/iexception.h"
#include "platform/core/ifileprivate.h"

namespace {

// Small enough to be nothing beside a table, large enough that a file is
// read in a few calls.
constexpr std::size_t kBufferSize = 64 * 1024;

constexpr std::string_view kTemporaryMark = ".vorelandix-";
constexpr std::size_t kRandomLetters = 6;

std::string describe(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A save through a symbolic link replaces the file the link points to, not
// the link. "" for a loop of links.
std::string linkTarget(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return path;
        link.resize(static_cast<std::size_t>(n));
        path = !link.empty() && link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    return {};
}

// What stands against replacing `path`: 0, or the error. Only a regular file
// the process may write is replaced (a read-only file is not replaced behind
// the user's back), and only in a folder the process may write.
int replaceable(const std::string& path) {
    if (baseOf(path).empty()) return EISDIR;
    const std::string folderPath = folderOf(path);
    struct stat folder {};
    if (::stat(folderPath.c_str(), &folder) != 0) return errno;
    if (!S_ISDIR(folder.st_mode)) return ENOTDIR;
    if (::faccessat(AT_FDCWD, folderPath.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(st.st_mode)) return EISDIR;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

// The temporary file's name but its random letters. A name with no room for
// the mark and the letters is cut, never inside a UTF-8 sequence, and ends in
// a hash of the whole name, so long names that begin alike still keep to
// temporaries of their own.
std::string temporaryStem(const std::string& base, std::size_t nameMax) {
    if (base.size() + kTemporaryMark.size() + kRandomLetters <= nameMax)
        return base + std::string(kTemporaryMark);
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : base) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "~%08x", static_cast<unsigned>(hash));
    const std::size_t fixed = std::strlen(digits) + kTemporaryMark.size() + kRandomLetters;
    std::size_t keep = nameMax > fixed ? std::min(base.size(), nameMax - fixed) : 0;
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    return base.substr(0, keep) + digits + std::string(kTemporaryMark);
}

bool isTemporaryOf(std::string_view name, const std::string& stem) {
    if (name.size() != stem.size() + kRandomLetters || name.substr(0, stem.size()) != stem)
        return false;
    for (const char c : name.substr(stem.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::string temporaryName(const std::string& stem) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = stem;
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        name +=
            kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters) - 1)];
    return name;
}

// Removes the temporaries of this file that a killed save left behind. A
// running save holds its temporary locked, so it is left alone, as is
// anything that only looks like a temporary; one that cannot be removed is no
// failure of this save.
void removeLeftovers(int folder, const std::string& stem) {
    const int scan = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scan < 0) return;
    DIR* dir = ::fdopendir(scan);
    if (!dir) {
        ::close(scan);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, stem)) continue;
        const int fd = ::openat(folder, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool writeAll(int fd, const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, bytes, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = EIO;
            return false;
        }
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

// The lock marks a save as running, so that no other save takes its
// temporary for a leftover. False when one did, between the named
// temporary's making and the lock.
bool lockAsRunning(int fd, bool named) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    return !named || (::fstat(fd, &st) == 0 && st.st_nlink > 0);
}

// A save replaces the bytes, not who may read them: the new file takes the
// old one's permission bits and, where the process may give them, its owner
// and group. When the group cannot be kept, the group gets no more than
// everyone else, so the file is not opened to another group.
void takeOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        if (::fstat(fd, &now) != 0) return;
    }
    mode_t mode = old.st_mode & 0777;
    if (now.st_gid != old.st_gid) mode = (mode & ~mode_t{070}) | ((mode & 07) << 3);
    (void)::fchmod(fd, mode);
}

// One commit's folder and temporary file. Whatever is still held at the end
// is let go, and a temporary that was named but not renamed is removed.
struct Replacement {
    int folder = -1;
    int fd = -1;
    std::string named;
    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() {
        if (!named.empty()) ::unlinkat(folder, named.c_str(), 0);
        if (fd >= 0) ::close(fd);
        if (folder >= 0) ::close(folder);
    }
};

}  // namespace

IFileStream::IFileStream(const IString& fileName, Mode mode, std::uint64_t sizeLimit)
    : fileName_(fileName), mode_(mode), sizeLimit_(sizeLimit) {
    try {
        if (mode == Mode::read)
            openForReading();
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

void IFileStream::openForReading() {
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
        static_cast<std::uint64_t>(st.st_size) > sizeLimit_ ||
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

// Nothing is made yet: the bytes are collected first, so a save refused on
// the way leaves no trace. What would make the commit fail for certain is
// refused now.
void IFileStream::openForWriting() {
    const QByteArray name = ifile::localName(fileName_);
    if (name.isEmpty()) {
        failed_ = true;
        return;
    }
    const std::string target = linkTarget(name.toStdString());
    if (target.empty() || replaceable(target) != 0) {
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
    const std::size_t limit =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeLimit_, output_.max_size()));
    // Nothing past the limit is collected: the reader would refuse the file.
    if (n > limit - outputUsed_) {
        failed_ = true;
        return false;
    }
    try {
        const std::size_t needed = outputUsed_ + n;
        std::size_t room = output_.size() < 4096 ? 4096 : output_.size();
        while (room < needed) room = room > limit / 2 ? needed : room * 2;
        output_.resize(std::min(room, limit));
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
    const char* location = "IFileStream::commit";
    if (mode_ != Mode::write) throw IInvalidRequest("mode() == Mode::write", location);
    if (failed_) {
        close();
        throw IInvalidRequest("!fail()", location);
    }
    if (!open_) throw IInvalidRequest("isOpen()", location);
    const std::string target = linkTarget(ifile::localName(fileName_).toStdString());
    auto failWith = [&](const char* what, int error) {
        failed_ = true;
        close();
        throw IAccessError(describe(what, target, error), location);
    };
    if (target.empty()) failWith("cannot follow the links to", ELOOP);
    if (const int error = replaceable(target)) failWith("cannot replace", error);
    const std::string base = baseOf(target);

    Replacement file;
    file.folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file.folder < 0) failWith("cannot open the folder of", errno);
    struct stat old {};
    const bool replacing = ::fstatat(file.folder, base.c_str(), &old, 0) == 0;
    const long nameMax = ::fpathconf(file.folder, _PC_NAME_MAX);
    const std::string stem =
        temporaryStem(base, nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX);
    removeLeftovers(file.folder, stem);

    // Until it has the old file's mode, only its writer may read it; a new
    // file gets what the umask leaves.
    const mode_t mode = replacing ? 0600 : 0666;
    struct stat made {};
    auto fill = [&] {
        if (!writeAll(file.fd, output_.data(), outputUsed_)) failWith("cannot write", errno);
        if (replacing) takeOwnerAndMode(file.fd, old);
        // The data must be on disk before the rename makes it the file.
        if (::fsync(file.fd) != 0) failWith("cannot sync", errno);
        if (::fstat(file.fd, &made) != 0) failWith("cannot look at the temporary for", errno);
    };

    // Without a name while it is written, so a save killed meanwhile leaves
    // nothing behind; it is named only for the rename.
    file.fd = ::openat(file.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (file.fd >= 0) {
        lockAsRunning(file.fd, false);
        fill();
        const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
        for (int attempt = 0; file.named.empty() && attempt < 100; ++attempt) {
            const std::string name = temporaryName(stem);
            if (::linkat(AT_FDCWD, self.c_str(), file.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                file.named = name;
            else if (errno != EEXIST)
                break;
        }
        if (file.named.empty()) {
            ::close(file.fd);
            file.fd = -1;
        }
    }
    // Where the folder's system (or a missing /proc) cannot do that, named
    // from the start.
    for (int attempt = 0; file.fd < 0 && attempt < 100; ++attempt) {
        const std::string name = temporaryName(stem);
        file.fd = ::openat(file.folder, name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file.fd < 0) {
            if (errno == EEXIST) continue;
            failWith("cannot make a temporary for", errno);
        }
        if (!lockAsRunning(file.fd, true)) {  // taken for a leftover: another name
            ::close(file.fd);
            file.fd = -1;
            continue;
        }
        file.named = name;
        fill();
    }
    if (file.fd < 0) failWith("cannot make a temporary for", EEXIST);

    if (::renameat(file.folder, file.named.c_str(), file.folder, base.c_str()) != 0)
        failWith("cannot replace", errno);
    file.named.clear();

    identity_ = ifile::identityOf(made);
    open_ = false;
    committed_ = true;
    std::string().swap(output_);
    outputUsed_ = 0;

    // Make the rename itself durable. The new file is in place by now; a
    // failure here is still reported, so the caller does not count the save
    // as safe.
    if (::fsync(file.folder) != 0) {
        failed_ = true;
        throw IAccessError(describe("cannot sync the folder of", target, errno), location);
    }
}

void IFileStream::close() {
    open_ = false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    fileSize_ = consumed_ = 0;
    bufferPos_ = bufferEnd_ = 0;
    std::string().swap(buffer_);
    std::string().swap(output_);
    outputUsed_ = 0;
}
