#pragma once
// The installed form's first-start question: where the data lives. A folder that cannot
// be created or written is refused with a message, and the question stays open.
#include <QDialog>

#include <optional>

class QSettings;

class QLineEdit;
class QPushButton;

namespace solvanta {

namespace platform {
class Platform;
}

class TfrmCartellaDati final : public QDialog {
    Q_OBJECT
public:
    TfrmCartellaDati(platform::Platform& platform, const QString& proposal, QWidget* parent = nullptr);
    // The accepted folder, created and writable (empty until accepted).
    QString chosenFolder() const { return m_chosen; }

private:
    void btnSfogliaClick();
    void btnOKClick();

    platform::Platform& m_platform;
    QString m_chosen;
    QLineEdit* txtCartella = nullptr;
    QPushButton* btnSfoglia = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnulla = nullptr;
};

// The installed form's data folder: the remembered one while it is there and writable,
// otherwise the question (remembered once answered). Empty when the user cancelled.
std::optional<QString> installedDataFolder(platform::Platform& platform, QSettings& settings);

} // namespace solvanta
