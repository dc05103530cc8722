#include "platform/core/ifile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

bool IDeleteFile(const IString& fileName) {
    const QString path = QString::fromStdString(fileName.toUtf8());
    if (path.isEmpty()) return false;
    QFileInfo info(path);
    if (info.isDir() || (!info.exists() && !info.isSymLink())) return false;
    return QFile::remove(path);
}
