#pragma once
#include "shell/ScreenBase.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace solvanta {

namespace reports {
class Report;
}

// The booked days of the calendar's year, one line each in date order, with a search
// and the printout "Riepilogo dati". The list is built once, when the screen is created.
class TfrmRiepPrenotazioni : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmRiepPrenotazioni(Screens& screens, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void btnTrovaClick();
    void btnStampaClick();
    void btnChiudiClick();

private:
    void FormCreate();
    void FormClose();

    QLabel* imgLogo;
    QLabel* icoIstruzioni01;
    QLabel* imgLente;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    QListWidget* lstRecords;
    QPushButton* btnChiudi;
    QPushButton* btnStampa;
    reports::Report* frxReport;
};

} // namespace solvanta
