// Writes the password store delivered with the installation: the scrambled
// upper-case form of the initial password.
#include "shell/PasswordScrambler.h"
#include "storage/ProfileFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_store <path of unins000.dll>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString value = solvanta::scramblePassword(QStringLiteral("GIRASOLEBIANCO"));
    if (!solvanta::writeProfileString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"), value)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
