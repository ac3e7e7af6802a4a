#pragma once
// "Festività e chiusure": the national holidays of a year (read-only) and the office's
// closures, which the clerk adds, changes and removes; "Salva" stores them in one write,
// "Annulla" keeps them as they were.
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

    // True once "Salva" has stored the closures.
    bool saved() const { return m_saved; }
    const QList<Closure>& closures() const { return m_closures; }

private Q_SLOTS:
    void grdChiusureClick();
    void btnAggiungiClick();
    void btnModificaClick();
    void btnRimuoviClick();
    void btnSalvaClick();

private:
    // The closure the two fields describe; nullopt after a warning.
    std::optional<Closure> closureFromFields();
    void fillClosures(int current);
    void warn(const QString& text);

    QTableWidget* m_grdFestivita;
    QTableWidget* m_grdChiusure;
    QLineEdit* m_txtData;
    QLineEdit* m_txtNome;
    QList<Closure> m_closures;
    // The closures as they were read: what this clerk's changes are made to.
    QList<Closure> m_shown;
    bool m_saved = false;
};

} // namespace solvanta
