/*
 * Each test fixture points the application's data folder at its own temporary directory. The byte
 * helpers read or write whole files, and quietly do nothing when the file cannot be opened.
 */
#include "support/TestFolder.h"

#include "storage/DataFolder.h"

#include <QFile>

namespace solvanta::test {

DataFolderTest::DataFolderTest()
{
    setDataFolder(m_dir.path());
}

DataFolderTest::~DataFolderTest() = default;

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
