#pragma once
// "Connessione al server": the address of the office's PostgreSQL database, tried and
// remembered (QSettings key "Server"); an empty address is the data folder. A password is
// never typed here nor remembered.
#include "shell/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class TfrmServer : public DialogScreen {
    Q_OBJECT
public:
    TfrmServer(Screens& screens, QWidget* parent);

private Q_SLOTS:
    void btnProvaClick();
    void btnRicordaClick();

private:
    enum class Tone { Neutral, Good, Bad };
    void showResult(const QString& text, Tone tone);

    QLabel* lblIndirizzo;
    QLineEdit* txtIndirizzo;
    QLabel* lblNota;
    QLabel* lblEsito;
    QPushButton* btnProva;
    QPushButton* btnAnnulla;
    QPushButton* btnRicorda;
};

} // namespace solvanta
