#pragma once
// The interval booking dialog: books every day of a range of the open calendar with one
// leave text, after the checks and a confirmation. The calendar fills the year labels,
// the employee header and empties the four drop-downs, then runs it modally.
#include "shell/ScreenBase.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class PictureButton;

class TfrmIntervallo : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmIntervallo(Screens& screens, QWidget* parent = nullptr);

    QLabel* lblAnnoInizio() const { return m_lblAnnoInizio; }
    QLabel* lblAnnoFine() const { return m_lblAnnoFine; }
    QLabel* infCamera() const { return m_infCamera; }
    QComboBox* txtGiornoInizio() const { return m_txtGiornoInizio; }
    QComboBox* txtMeseInizio() const { return m_txtMeseInizio; }
    QComboBox* txtGiornoFine() const { return m_txtGiornoFine; }
    QComboBox* txtMeseFine() const { return m_txtMeseFine; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void txtGiornoInizioCanFocus();
    void txtMeseInizioCanFocus();
    void txtGiornoFineCanFocus();
    void txtMeseFineCanFocus();
    void txtGiornoInizioExit();
    void txtMeseInizioExit();
    void txtGiornoFineExit();
    void txtMeseFineExit();
    void cmdCancellaClick();
    void cmdClipboardClick();
    void btnChiudiClick();
    void btnAnnullaClick();

private:
    void FormCreate();
    void applyInterval();
    void resetListSelection(QComboBox* field);

    // What each drop-down does when it gains and when it loses the focus.
    struct PickListRule {
        QComboBox* field;
        void (TfrmIntervallo::*canFocus)();
        void (TfrmIntervallo::*exit)();
    };
    std::array<PickListRule, 4> m_pickListRules{};

    QLabel* m_infCamera = nullptr;
    QLabel* m_lblAnnoInizio = nullptr;
    QLabel* m_lblAnnoFine = nullptr;
    QLabel* m_lblDataInizio = nullptr;
    QLabel* m_lblDataFine = nullptr;
    QLabel* m_lblMemory = nullptr;
    QComboBox* m_txtGiornoInizio = nullptr;
    QComboBox* m_txtMeseInizio = nullptr;
    QComboBox* m_txtGiornoFine = nullptr;
    QComboBox* m_txtMeseFine = nullptr;
    QLineEdit* m_txtPrenotazione = nullptr;
    PictureButton* m_cmdClipboard = nullptr;
    PictureButton* m_cmdCancella = nullptr;
    QPushButton* m_btnChiudi = nullptr;
    QPushButton* m_btnAnnulla = nullptr;
};

} // namespace solvanta
