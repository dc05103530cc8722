#pragma once

// Shared by the layer's file services; not for the program's code.

#include <sys/stat.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include "platform/core/ifile.h"

namespace ifile {

// A code page 850 file name as the system takes it.
inline QByteArray localName(const IString& fileName) {
    return QFile::encodeName(QString::fromStdString(fileName.toUtf8()));
}

inline IFileIdentity identityOf(const struct stat& st) {
    IFileIdentity id;
    id.known = true;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::uint64_t>(st.st_size);
    id.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    id.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return id;
}

}  // namespace ifile
