#pragma once
// A fresh application folder for each test, and byte-level file helpers.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace solvanta::test {

class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest();
    ~DataFolderTest() override;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Reads a whole file (empty when missing).
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace solvanta::test
