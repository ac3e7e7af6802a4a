#pragma once
// "Scadenze ferie": for a reference date, what is left of each employee's yearly leave and
// when it falls due, and the reference year's missing minimum; exported for the payroll
// office and printed. It only reads.
#include "planner/LeaveSources.h"
#include "shell/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace solvanta {

class TfrmScadenze : public DialogScreen {
    Q_OBJECT
public:
    TfrmScadenze(Screens& screens, QWidget* parent);

    QDate referenceDate() const { return m_reference; }
    const QList<leave::DeadlineRow>& rows() const { return m_rows; }
    // Sends "Stampa…" to this PDF file instead of the chosen printer.
    void setPrintFile(const QString& path) { m_printFile = path; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void txtDataEnter();
    void btnEsportaCsvClick();
    void btnAnteprimaClick();
    void btnStampaClick();

private:
    // Takes the field's date: recomputes the grid when it changed; false (after a warning)
    // when the field holds no valid date.
    bool applyDate();
    void recompute();
    void print(bool preview);

    QLineEdit* m_txtData;
    QTableWidget* m_grdScadenze;
    QLabel* m_lblMinimo;
    QLabel* m_lblStato;
    QPushButton* m_btnChiudi;

    QDate m_reference;
    // What was read, for the years up to m_dataYear: an earlier reference year needs no new reading.
    DeadlineData m_data;
    int m_dataYear = 0;
    QList<leave::DeadlineRow> m_rows;
    bool m_warning = false;
    QString m_printFile;
};

} // namespace solvanta
