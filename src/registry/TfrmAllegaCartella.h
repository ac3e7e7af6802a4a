#pragma once
// The attachments of the card shown: three slots of a file name and a description. A
// chosen file is copied into the attachments folder at once; "Applica e chiudi" hands the
// names and descriptions back to the card, which stores them at its next save.
#include "shell/ScreenBase.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace solvanta {

class PictureButton;

class TfrmAllegaCartella : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(Screens& screens, QWidget* parent = nullptr);

private Q_SLOTS:
    void btnSfoglia01Click() { chooseFile(0); }
    void btnSfoglia02Click() { chooseFile(1); }
    void btnSfoglia03Click() { chooseFile(2); }
    void btnApri01Click() { openFile(0); }
    void btnApri02Click() { openFile(1); }
    void btnApri03Click() { openFile(2); }
    void imgCancella01Click() { clearName(0); }
    void imgCancella02Click() { clearName(1); }
    void imgCancella03Click() { clearName(2); }
    void btnApplicaClick();
    void btnAnnullaClick();

private:
    struct Slot {
        QLineEdit* txtFile = nullptr;
        PictureButton* imgCancella = nullptr;
        QPushButton* btnSfoglia = nullptr;
        QPushButton* btnApri = nullptr;
        QLineEdit* txtDesc = nullptr;
    };

    void buildSlot(int index);
    // The card's hidden attachment labels, trimmed, into the slots.
    void loadFromCard();
    void chooseFile(int index);
    void openFile(int index);
    void clearName(int index);

    std::array<Slot, 3> m_slots;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnApplica = nullptr;
};

} // namespace solvanta
