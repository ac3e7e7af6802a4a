/*
 * Builds the shared window of the identifier checks from a Form: the banner picture, the centred
 * title, the code field and the two buttons, all at fixed pixel positions derived from the client
 * size. Subclasses read the field and wire the buttons through the accessors. They report an
 * outcome either with answerAndClose, which shows a notice and accepts the dialog, or with
 * warnAndRefocus, which shows a warning and leaves the dialog open.
 */
#include "checks/CheckDialog.h"

#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Resources of a static library must be registered by name from the global namespace.
static void initCheckResources()
{
    Q_INIT_RESOURCE(checks);
}

namespace solvanta {
namespace {


const QString kFieldStyle = QStringLiteral(
    "QLineEdit { color: #10263F; background: #FFFFFF; border: 1px solid #4682B4; border-radius: 5px;"
    " padding: 2px 8px; selection-background-color: #4682B4; }"
    "QLineEdit:focus { border: 2px solid #2F5F8A; }");

QPushButton* makeButton(const QString& name, const QString& caption, const QString& icon, const QRect& geometry,
                        QWidget* parent)
{
    auto* button = dialogButton(name, caption, geometry, parent, icon, 12);
    // Enter on the focused button presses it (the field's Enter only moves the focus there).
    button->setAutoDefault(true);
    return button;
}

} // namespace

CheckDialog::CheckDialog(Screens& screens, QWidget* parent, const Form& form)
    : DialogScreen(screens, parent, Style::Dialog, form.objectName, form.caption, form.clientSize)
{
    // Registers the picture resources before pictureLabel and the button icons look them up by
    // their ":/checks" paths.
    initCheckResources();
    applyProcessFormats();

    const int width = form.clientSize.width();
    const int height = form.clientSize.height();

    // The banner and the title span the client width less 12 pixels on each side.
    m_imgLogo = pictureLabel(QStringLiteral("imgLogo"), form.banner, QRect(12, 12, width - 24, 58), this);

    m_lblTitolo = new QLabel(form.title, this);
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_lblTitolo->setGeometry(12, 82, width - 24, 22);
    m_lblTitolo->setAlignment(Qt::AlignCenter);
    m_lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 12));
    m_lblTitolo->setStyleSheet(QStringLiteral("color: #0F2E4D;"));

    m_field = new QLineEdit(this);
    m_field->setObjectName(form.fieldName);
    // Centred horizontally: with a width of 400 and a fieldWidth of 300 the field starts at x 50.
    m_field->setGeometry((width - form.fieldWidth) / 2, 114, form.fieldWidth, 44);
    m_field->setFont(fixedPitchFont(20, true));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setStyleSheet(kFieldStyle);
    nameControl(m_field, form.fieldLabel, form.title);

    constexpr int buttonWidth = 124;
    constexpr int buttonHeight = 36;
    const int buttonTop = height - 62;
    // The two buttons sit either side of the centre with a 16-pixel gap. With a width of 400 they
    // start at x 68 and 208, and their bottom edge is 26 pixels above the bottom of the client
    // area.
    m_btnControlla = makeButton(QStringLiteral("btnControlla"), QStringLiteral("Controlla"),
                                QStringLiteral(":/checks/controlla.svg"),
                                QRect(width / 2 - 8 - buttonWidth, buttonTop, buttonWidth, buttonHeight), this);
    m_btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QStringLiteral(":/checks/chiudi.svg"),
                             QRect(width / 2 + 8, buttonTop, buttonWidth, buttonHeight), this);

    setEscapeButtons({m_btnChiudi});
}

void CheckDialog::warnAndRefocus(const QString& text)
{
    screens().platform().messages().notice(platform::NoticeKind::Warning, text);
    // The focus goes back to the field so the code can be corrected at once.
    m_field->setFocus(Qt::OtherFocusReason);
}

void CheckDialog::answerAndClose(platform::NoticeKind kind, const QString& text)
{
    screens().platform().messages().notice(kind, text);
    accept();
}

} // namespace solvanta
