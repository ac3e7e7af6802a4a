#pragma once
// The month overview of the staff's absences: one row per employee (one per codice
// fiscale), one column per day, the booked working days at the end; exports the month for
// payroll, previews and prints it. It only reads: no planner file is created, changed or locked.
#include "planner/AbsenceMonth.h"
#include "shell/ScreenBase.h"

#include <QAbstractTableModel>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace solvanta {

class PictureButton;

// The grid's model: column 0 the name, then one column per day, then "Giorni".
class AbsenceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void startMonth(int year, int month, QList<MonthDay> days);
    void appendRows(const QList<AbsenceRow>& rows);
    const AbsenceMonth& month() const { return m_month; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    AbsenceMonth m_month;
};

class TfrmAssenze : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmAssenze(Screens& screens);
    ~TfrmAssenze() override;

    const AbsenceMonth& shownMonth() const { return m_model->month(); }
    // True while planners are still being read in the background slices.
    bool isLoading() const { return m_next < m_people.size(); }
    // The next showing keeps the month (the return from a calendar opened here).
    void keepMonthOnNextShow() { m_keepMonth = true; }
    // Sends "Stampa…" to this PDF file instead of the chosen printer.
    void setPrintFile(const QString& path) { m_printFile = path; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void cboMeseChange();
    void txtAnnoChange();
    void grdAssenzeDblClick(const QModelIndex& index);
    void btnFestivitaClick();
    void btnEsportaCsvClick();
    void btnEsportaSaldiClick();
    void btnScadenzeClick();
    void btnAnteprimaClick();
    void btnStampaClick();
    void imgEsciClick();
    void loadSlice();

private:
    void buildControls();
    // Reads the archive again (when reload) and shows the chosen month.
    void showMonth(bool reloadPeople);
    // Reads whatever the slices have not read yet.
    void finishLoading();
    int chosenYear() const;
    bool yearIsComplete() const;
    void openCalendar(int row);
    void print(bool preview);
    // The busy cursor while planners are still being read.
    void setBusy(bool busy);

    QComboBox* m_cboMese = nullptr;
    QLineEdit* m_txtAnno = nullptr;
    QTableView* m_grdAssenze = nullptr;
    QLabel* m_lblStato = nullptr;
    QPushButton* m_btnFestivita = nullptr;
    QPushButton* m_btnEsportaCsv = nullptr;
    QPushButton* m_btnEsportaSaldi = nullptr;
    QPushButton* m_btnScadenze = nullptr;
    QPushButton* m_btnAnteprima = nullptr;
    QPushButton* m_btnStampa = nullptr;
    PictureButton* m_imgEsci = nullptr;
    AbsenceTableModel* m_model = nullptr;

    QList<AbsencePerson> m_people;
    qsizetype m_next = 0;
    int m_generation = 0;
    bool m_keepMonth = false;
    bool m_warningYear = false;
    bool m_busy = false;
    QString m_printFile;
};

} // namespace solvanta
