#pragma once
// "Importazione dipendenti": what a staff list would do to the archive, row by row, before
// anything is written; "Importa" writes it after a copy of the data, "Salva scartate…"
// writes the rows it leaves out, with the reason, to be fixed and imported again.
#include "registry/StaffCsv.h"
#include "shell/ScreenBase.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace solvanta {

class TfrmImporta : public DialogScreen {
    Q_OBJECT
public:
    // fileName is the list's own name, for the title and the discarded rows' file.
    TfrmImporta(Screens& screens, QWidget* parent, const QString& fileName, const CsvTable& table,
                const staff::ImportPlan& plan);

    QTableWidget* grdImporta() const { return m_grdImporta; }
    QLabel* lblRiepilogo() const { return m_lblRiepilogo; }
    QLabel* lblColonne() const { return m_lblColonne; }
    // True once the cards were written.
    bool imported() const { return m_imported; }

private Q_SLOTS:
    void btnConfermaClick();
    void btnSalvaScartateClick();

private:
    void showPlan();

    QString m_fileName;
    CsvTable m_table;
    staff::ImportPlan m_plan;
    bool m_imported = false;
    QLabel* m_lblFile;
    QTableWidget* m_grdImporta;
    QLabel* m_lblRiepilogo;
    QLabel* m_lblColonne;
    QPushButton* m_btnSalvaScartate;
    QPushButton* m_btnConferma;
    QPushButton* m_btnChiudi;
};

} // namespace solvanta
