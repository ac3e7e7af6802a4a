#include "support/TestFolder.h"

#include "storage/AppFolder.h"

#include <QFile>

namespace solvanta::test {

AppFolderTest::AppFolderTest()
{
    setAppFolder(m_dir.path());
}

AppFolderTest::~AppFolderTest() = default;

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace solvanta::test
