#include "storage/Links.h"

#include <QDir>
#include <QFile>

namespace solvanta {

bool isLink(const QFileInfo& info)
{
    // isSymLink() covers symbolic links and Windows shortcuts; a junction is a link to a
    // folder that Qt reports on its own.
    return info.isSymLink() || info.isJunction();
}

bool isLink(const QString& path)
{
    return isLink(QFileInfo(path));
}

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || isLink(info);
}

bool removeLink(const QString& path)
{
    // A link to a folder is a folder entry on Windows (removed with rmdir), a file entry
    // elsewhere; rmdir never empties anything.
    return QFile::remove(path) || QDir().rmdir(path) || !entryExists(path);
}

bool removeTree(const QString& path)
{
    const QFileInfo info(path);
    if (isLink(info))
        return removeLink(path);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return QFile::remove(path);
    // QDir::removeRecursively would empty the target of a folder link given as path.
    bool ok = true;
    const QDir dir(path);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!removeTree(entry.filePath()))
            ok = false;
    }
    return QDir().rmdir(path) && ok;
}

QString linkWarning(const QString& name)
{
    return QStringLiteral("Attenzione: il sistema non permette di usare \"%1\": è un collegamento a un'altra "
                          "posizione.\n\r\n\rAccertarsi che nella cartella dei dati ci siano solo file e cartelle, "
                          "non collegamenti.")
        .arg(name);
}

} // namespace solvanta
