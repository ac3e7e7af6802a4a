#pragma once
// Window styles shared by every screen: work screens (maximised, a fixed 995 x 692
// panel centred in a gradient), dialog-style navigation windows, and modal dialogs.
#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace solvanta {

class Screens;

// Vertical gradient from top to bottom; the one widget that paints backgrounds.
class GradientWidget : public QWidget {
    Q_OBJECT
public:
    explicit GradientWidget(QWidget* parent = nullptr, QColor top = QColor(0xFF4682B4),
                            QColor bottom = Qt::white);
    void setColors(QColor top, QColor bottom);

Q_SIGNALS:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor m_top;
    QColor m_bottom;
};

inline const QColor kSteelBlue = QColor(0xFF4682B4);

// A navigation screen: shown and hidden, never destroyed before the program ends.
class NavigationScreen : public QWidget {
    Q_OBJECT
public:
    enum class Style { Work, Dialog };
    NavigationScreen(Screens& screens, Style style, const QString& objectName, const QString& caption,
                     QSize clientSize);

    Screens& screens() const { return m_screens; }
    // Maximised for work screens, centred on the screen for dialog-style ones.
    void present();
    // The background; work screens hold their content in panContainer.
    GradientWidget* background() const { return m_background; }
    QWidget* panContainer() const { return m_panContainer; }

protected:
    Screens& m_screens;

private:
    Style m_style;
    GradientWidget* m_background;
    QWidget* m_panContainer;
};

// A modal dialog created for one showing and deleted afterwards.
class DialogScreen : public QDialog {
    Q_OBJECT
public:
    enum class Style { Dialog, OwnedDialog };
    DialogScreen(Screens& screens, QWidget* parent, Style style, const QString& objectName,
                 const QString& caption, QSize clientSize, QColor top = kSteelBlue,
                 QColor bottom = Qt::white);

    Screens& screens() const { return m_screens; }
    GradientWidget* background() const { return m_background; }

    // What Escape stands for: pressing the first of these buttons that is visible and
    // enabled (a QAbstractButton, or any control with a clicked() signal). With none,
    // Escape does nothing. Escape is taken before any filter of the focused field sees it.
    void setEscapeButtons(const QList<QWidget*>& buttons);
    // Presses the button Escape stands for; false when there is none to press.
    bool pressEscapeButton();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    Screens& m_screens;

private:
    Style m_style;
    GradientWidget* m_background;
    QList<QPointer<QWidget>> m_escapeButtons;
    QObject* m_escapeKey;
};

// Makes Italian (Italy) the process's default locale: short date dd/MM/yyyy, decimal comma.
void applyProcessFormats();

} // namespace solvanta
