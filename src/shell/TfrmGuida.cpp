/*
 * Shows one help topic in a modal window: a banner, the topic's title and its read-only text, and
 * a link that opens the complete guide as a PDF. openGuide builds the window on the stack, fills
 * it through showTopic and runs it modally. The window is destroyed as soon as runModal returns.
 */
#include "shell/TfrmGuida.h"

#include "platform/Platform.h"
#include "shell/Screens.h"
#include "shell/KeyboardAccess.h"
#include "shell/ShellPictures.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace solvanta {

TfrmGuida::TfrmGuida(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmGuida"),
                   QStringLiteral(" Guida all'utilizzo del software"), QSize(670, 572), Qt::white,
                   QColor(0xFFBFD8EF))
{
    // Runs before any of the pictures below is built.
    initShellPictures();

    auto* box = new ShapeWidget(QStringLiteral("shpLogo"), QRect(15, 14, 640, 74), Qt::white, this,
                                QColor(0xFFBFD8EF), 8);
    // The banner is a child of the rounded box, so its rectangle is measured from the box, not
    // from the window.
    imgLogo = pictureLabel(QStringLiteral("imgLogo"), QStringLiteral(":/shell/banner_guida.svg"),
                           QRect(10, 7, 620, 60), box);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(designFont(QStringLiteral("Arial"), 16, true));
    lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));
    lblTitolo->setGeometry(17, 98, 636, 32);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The scroll bar is always shown, so the wrapping width stays the same for short and long
    // topics.
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGuida->setGeometry(15, 136, 640, 356);
    // Tab leaves the text: it is read, not written.
    txtGuida->setTabChangesFocus(true);
    nameControl(txtGuida, QStringLiteral("Testo della guida"));

    imgPDF = new PictureButton(QStringLiteral("imgPDF"), QStringLiteral(":/shell/pdf.svg"), QRect(17, 512, 26, 30),
                               this);
    lnkWeb = linkLabel(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"),
                       QRect(50, 512, 330, 30), this);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(545, 508, 110, 36);
    // Not auto-default, so Chiudi does not take Enter just because it has focus. Closing is left
    // to a click or to the escape buttons set below.
    btnChiudi->setAutoDefault(false);

    // The PDF picture and the caption both lead to lnkWebClick.
    wireLink(lnkWeb, imgPDF, [this] { lnkWebClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
    setEscapeButtons({btnChiudi});
}

void TfrmGuida::showTopic(HelpTopic topic)
{
    lblTitolo->setText(helpTitle(topic));
    // The title also serves as the text's accessible description, so a screen reader can tell
    // which topic the text belongs to.
    txtGuida->setAccessibleDescription(helpTitle(topic));
    txtGuida->setPlainText(helpText(topic));
}

void TfrmGuida::lnkWebClick()
{
    // The path is wrapped in double quotes, so a path containing spaces reaches the opener as one
    // quoted string.
    screens().platform().shell().open(u'"' + guidePdfPath() + u'"');
}

void TfrmGuida::btnChiudiClick()
{
    close();
}

void openGuide(Screens& screens, QWidget* owner, HelpTopic topic)
{
    TfrmGuida guide(screens, owner);
    guide.showTopic(topic);
    screens.platform().dialogs().runModal(guide);
}

} // namespace solvanta
