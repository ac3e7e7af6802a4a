#pragma once
// The work log of the employee shown on the card: the list of activities with a search and
// a printed summary, and an entry view to add an activity or change one.
#include "shell/ScreenBase.h"
#include "worklog/WorkLog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace solvanta {

namespace reports {
class Report;
}

class PictureButton;
class ShapeWidget;

class TfrmLavori_Svolti : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmLavori_Svolti(Screens& screens, QWidget* parent = nullptr);

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void FormClose();
    void btnAggiungiClick();
    void btnModificaClick();
    void btnSalvaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void btnEsportaCsvClick();
    void impOggiClick();
    void btnChiudiClick();
    void cmdCloseClick();

private:
    void FormCreate();
    void buildListView();
    void buildEntryView();
    void showEntryView();
    void showActivity(const Activity& activity, qint64 position, const Revision& revision);
    // The card's name and position, trimmed, read each time they are needed.
    QString cardName() const;
    qint64 cardPosition() const;

    // List view
    QWidget* panContainer;
    QLabel* lblTitolo;
    QLabel* lblRigo01;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    QListWidget* lstRecords;
    QLabel* lblRigo03;
    ShapeWidget* bkgTotale;
    QLabel* icoTotale;
    QLabel* lblTotale;
    QPushButton* btnAggiungi;
    QPushButton* btnModifica;
    QPushButton* btnStampa;
    QPushButton* btnEsportaCsv;
    QPushButton* btnChiudi;

    // Entry view
    QWidget* panCosti;
    QLabel* imgTitolo;
    QLabel* imgGestioneCosti;
    QLabel* titIstruzioni;
    QLineEdit* txtData;
    PictureButton* impOggi;
    QLineEdit* txtAttivita;
    QLineEdit* txtLuogo;
    QLineEdit* txtOrario;
    QLineEdit* txtTotOre;
    QPushButton* btnSalva;
    QPushButton* cmdClose;
    QLabel* lblPosizione;
    QLabel* lblFile;

    reports::Report* frxReport;
    // The find-next action's remembered needle.
    QString m_remembered;
    // The entry as last shown: a save over it first checks that nobody changed it since.
    Revision m_shown;
};

} // namespace solvanta
