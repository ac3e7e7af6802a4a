#pragma once
// "Festività e chiusure": the national holidays of a year (read-only) and the office's
// closures, which the clerk adds, changes and removes; "Salva" applies those changes to
// Calendario.ini as it is at that moment (a colleague's closures saved meanwhile stay),
// "Annulla" keeps the file as it was.
#include "planner/WorkingDays.h"
#include "shell/ScreenBase.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace solvanta {

class TfrmFestivita : public DialogScreen {
    Q_OBJECT
public:
    TfrmFestivita(Screens& screens, QWidget* parent, int year);

    // True once "Salva" has written the file.
    bool saved() const { return m_saved; }

private Q_SLOTS:
    void grdChiusureClick();
    void btnAggiungiClick();
    void btnModificaClick();
    void btnRimuoviClick();
    void btnSalvaClick();

private:
    // One line of the list: the closure and the one read from the file it came from
    // (-1 for a closure the clerk added).
    struct Row {
        Closure closure;
        qsizetype read = -1;
    };

    // The closure the two fields describe; nullopt after a warning.
    std::optional<Closure> closureFromFields();
    void fillClosures(int current);
    void warn(const QString& text);
    // What the clerk did to the closures read when the dialog opened.
    ClosureChanges changes() const;

    QTableWidget* m_grdFestivita;
    QTableWidget* m_grdChiusure;
    QLineEdit* m_txtData;
    QLineEdit* m_txtNome;
    QList<Closure> m_read;
    QList<Row> m_closures;
    bool m_saved = false;
};

} // namespace solvanta
