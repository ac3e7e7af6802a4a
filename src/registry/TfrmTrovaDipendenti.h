#pragma once
// The employee search: up to ten filters at once, the list of matching cards, "Trova"
// within that list, its printout, and a double click that opens a card on the card screen.
#include "shell/ScreenBase.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class LineList;

namespace reports {
class Report;
}

class TfrmTrovaDipendenti : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmTrovaDipendenti(Screens& screens, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void btnCercaClick();
    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnStampaClick();
    void btnAnnullaClick();
    void btnChiudiClick();

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void btnCercaMouseDown();
    void buildFilterPanel();
    void buildResultPanel();
    QStringList filterTexts() const;

    QWidget* panAvvio = nullptr;
    std::array<QLineEdit*, 10> m_filters{};
    QLabel* lblConta = nullptr;
    QLabel* lblAttendere = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnCerca = nullptr;

    QWidget* panContainer = nullptr;
    QLineEdit* txtTrova = nullptr;
    QPushButton* btnTrova = nullptr;
    LineList* lstRecords = nullptr;
    QLabel* lblTrovate = nullptr;
    QPushButton* btnChiudi = nullptr;
    QPushButton* btnStampa = nullptr;

    reports::Report* frxReport = nullptr;
    // The last text looked for with "Trova" in this showing.
    QString m_trovaText;
};

} // namespace solvanta
