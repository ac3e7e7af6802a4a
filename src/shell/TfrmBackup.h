#pragma once
// The copies of the data in Backup/: listed with their date, files and size; one is
// restored after a confirmation naming its date.
#include "shell/ScreenBase.h"
#include "storage/Backup.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace solvanta {

class TfrmBackup : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmBackup(Screens& screens, QWidget* parent = nullptr);

    // "12/03/2024" for a daily copy, "12/03/2024 alle 10:30:45" for one taken before a restore
    // or an import.
    static QString copyDate(const backup::Copy& copy);
    // "1,5 MB", "820 KB", "12 byte".
    static QString copySize(qint64 bytes);
    // "Attenzione: la copia del <gg/mm/aaaa> non contiene dati."
    static QString noDataWarning(const backup::Copy& copy);

private Q_SLOTS:
    void btnRipristinaClick();

private:
    void fillCopies();

    QTableWidget* grdCopie;
    QLabel* lblVuoto;
    QPushButton* btnRipristina;
    QPushButton* btnChiudi;
    QList<backup::Copy> m_copies;
};

} // namespace solvanta
