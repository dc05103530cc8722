/*
 * Deletes a file by name and takes the identity of one, after turning the code page 850 name into
 * the system's form.
 */
#include "platform/core/ifile.h"

#include <sys/stat.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include "platform/core/ifileprivate.h"

bool IDeleteFile(const IString& fileName) {
    const QString path = QString::fromStdString(fileName.toUtf8());
    if (path.isEmpty()) return false;
    QFileInfo info(path);
    // A symbolic link whose target is missing fails exists() but can still be removed.
    if (info.isDir() || (!info.exists() && !info.isSymLink())) return false;
    return QFile::remove(path);
}

IFileIdentity IFileIdentityOf(const IString& fileName) {
    const QByteArray path = ifile::localName(fileName);
    struct stat st {};
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return ifile::identityOf(st);
}
