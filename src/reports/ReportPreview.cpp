/*
 * Shows prepared pages in a modal, maximised window. PreviewPages paints each page through
 * paintPage onto a white sheet, stacked on a grey background, and derives its size from the zoom
 * so the scroll area can scroll it. ReportPreview builds the toolbar and routes zoom changes
 * through the combo box: the buttons move its index, its change handler sets the sheets' zoom, and
 * setZoom selects a listed step when there is one. Print goes back to the report; close accepts
 * the dialog.
 */
#include "reports/ReportPreview.h"

#include "reports/Report.h"
#include "reports/ReportPainter.h"
#include "shell/KeyboardAccess.h"
#include "shell/Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace solvanta::reports {
namespace {

// Pixels between the sheets and around them, the same at every zoom.
constexpr int kSheetGap = 16;
// Percentages in combo box order; the zoom buttons step through them and stop at either end.
constexpr std::array<int, 8> kZoomSteps = {25, 50, 75, 100, 125, 150, 200, 300};

QToolButton* toolButton(const QString& name, const QString& text, const QString& icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// The widget keeps a reference to the pages, not a copy, so the vector passed in must outlive it.
PreviewPages::PreviewPages(const std::vector<Page>& pages, QWidget* parent)
    : QWidget(parent)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("pagesPreview"));
}

double PreviewPages::pxPerMm() const
{
    // At 96 dpi and 100 % this is 96 / 25.4 ≈ 3.78 pixels per millimetre.
    return logicalDpiX() * m_zoom / 25.4;
}

void PreviewPages::setZoom(double zoom)
{
    m_zoom = zoom;
    // The scroll area stretches the sheets over the whole window; they only grow from here.
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

QSize PreviewPages::sizeHint() const
{
    double width = 0;
    double height = kSheetGap;
    for (const Page& page : m_pages) {
        width = std::max(width, page.paperSize.width() * pxPerMm());
        height += page.paperSize.height() * pxPerMm() + kSheetGap;
    }
    // Two A4 portrait pages at 96 dpi and 100 % give a width of ceil(793.7) + 32 = 826 and a
    // height of 16 + 2 × (1122.5 + 16) ≈ 2293.
    return QSize(int(std::ceil(width)) + 2 * kSheetGap, int(std::ceil(height)));
}

void PreviewPages::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF808A94));
    const double scale = pxPerMm();
    double top = kSheetGap;
    for (const Page& page : m_pages) {
        const QSizeF size = page.paperSize * scale;
        // Centred, but never closer than one gap to the left edge when the window is narrower than
        // the sheet.
        const QRectF sheet(std::max<double>(kSheetGap, (width() - size.width()) / 2), top, size.width(),
                           size.height());
        // A translucent copy 4 pixels down and right, painted first, shows as a shadow.
        p.fillRect(sheet.translated(4, 4), QColor::fromRgba(0x60000000));
        p.fillRect(sheet, Qt::white);
        // The paper's corner goes to the sheet's corner, so items keep the margins and scale they
        // have in print.
        paintPage(p, page, scale, sheet.topLeft());
        top += size.height() + kSheetGap;
    }
}

// m_sheets takes m_scroll as its parent, which works because m_scroll is declared, and so
// initialised, before it.
ReportPreview::ReportPreview(Report& report, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_report(report)
    , m_dialogs(dialogs)
    , m_scroll(new QScrollArea(this))
    , m_sheets(new PreviewPages(report.pages(), m_scroll))
    , m_cmbZoom(new QComboBox(this))
    , m_btnFullScreen(nullptr)
{
    initReportResources();
    setObjectName(QStringLiteral("frmAnteprimaReport"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + report.design().name);
    setModal(true);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panStrumenti"));
    bar->setAutoFillBackground(true);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(8, 4, 8, 4);
    auto* btnPrint = toolButton(QStringLiteral("btnPrint"), QStringLiteral("Stampa"),
                                QStringLiteral(":/reports/preview_print.svg"), bar);
    auto* btnZoomOut = toolButton(QStringLiteral("btnZoomOut"), QStringLiteral("Riduci"),
                                  QStringLiteral(":/reports/preview_zoom_out.svg"), bar);
    auto* btnZoomIn = toolButton(QStringLiteral("btnZoomIn"), QStringLiteral("Ingrandisci"),
                                 QStringLiteral(":/reports/preview_zoom_in.svg"), bar);
    m_btnFullScreen = toolButton(QStringLiteral("btnFullScreen"), QStringLiteral("Schermo intero"),
                                 QStringLiteral(":/reports/preview_full_screen.svg"), bar);
    m_btnFullScreen->setCheckable(true);
    auto* btnClose = toolButton(QStringLiteral("btnClose"), QStringLiteral("Chiudi"),
                                QStringLiteral(":/reports/preview_close.svg"), bar);
    m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    // Each item stores its percentage as data, which setZoom finds with findData and cmbZoomChange
    // turns back into a factor.
    for (int step : kZoomSteps)
        m_cmbZoom->addItem(QStringLiteral("%1 %").arg(step), step);
    m_cmbZoom->setMinimumWidth(90);
    tools->addWidget(btnPrint);
    tools->addSpacing(16);
    tools->addWidget(btnZoomOut);
    tools->addWidget(m_cmbZoom);
    tools->addWidget(btnZoomIn);
    tools->addSpacing(16);
    tools->addWidget(m_btnFullScreen);
    tools->addStretch(1);
    tools->addWidget(btnClose);

    m_scroll->setObjectName(QStringLiteral("scrPagine"));
    m_scroll->setWidget(m_sheets);
    // The scroll area stretches the sheets over the viewport; the minimum size set in
    // PreviewPages::setZoom makes it scroll when they are larger.
    m_scroll->setWidgetResizable(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    connect(btnPrint, &QToolButton::clicked, this, &ReportPreview::btnPrintClick);
    connect(btnZoomIn, &QToolButton::clicked, this, &ReportPreview::btnZoomInClick);
    connect(btnZoomOut, &QToolButton::clicked, this, &ReportPreview::btnZoomOutClick);
    connect(m_btnFullScreen, &QToolButton::clicked, this, &ReportPreview::btnFullScreenClick);
    connect(btnClose, &QToolButton::clicked, this, &QDialog::accept);
    // Connected before setZoom(1.0) below, so choosing 100 % there already reaches the sheets.
    connect(m_cmbZoom, &QComboBox::currentIndexChanged, this, &ReportPreview::cmbZoomChange);

    nameControl(m_cmbZoom, QStringLiteral("Ingrandimento"));
    nameControl(m_scroll, QStringLiteral("Pagine del documento"));
    enableKeyboardAccess(this);

    // After its items are added the combo box shows 25 %; moving it to 100 % sets the sheets' zoom
    // and minimum size through cmbZoomChange.
    setZoom(1.0);
    resize(1200, 860);
    setWindowState(Qt::WindowMaximized);
}

double ReportPreview::zoom() const
{
    return m_sheets->zoom();
}

void ReportPreview::setZoom(double zoom)
{
    // Rounded to a whole percent to look it up among the steps: 1.0 gives 100, at index 3.
    const int percent = int(std::lround(zoom * 100));
    const int index = m_cmbZoom->findData(percent);
    // A listed step not yet selected is applied through the combo box's signal; an unlisted zoom,
    // or the step already shown, goes straight to the sheets and leaves the combo box as it is.
    if (index >= 0 && index != m_cmbZoom->currentIndex()) {
        m_cmbZoom->setCurrentIndex(index); // comes back through cmbZoomChange
        return;
    }
    m_sheets->setZoom(zoom);
}

void ReportPreview::btnPrintClick()
{
    m_report.print(this, m_dialogs);
}

void ReportPreview::btnZoomInClick()
{
    // At 300 % the index stays the same, and an unchanged index emits no change.
    m_cmbZoom->setCurrentIndex(std::min(m_cmbZoom->currentIndex() + 1, m_cmbZoom->count() - 1));
}

void ReportPreview::btnZoomOutClick()
{
    m_cmbZoom->setCurrentIndex(std::max(m_cmbZoom->currentIndex() - 1, 0));
}

void ReportPreview::cmbZoomChange(int index)
{
    // A cleared combo box reports −1, which is ignored.
    if (index >= 0)
        m_sheets->setZoom(m_cmbZoom->itemData(index).toInt() / 100.0);
}

void ReportPreview::btnFullScreenClick()
{
    // Only the full-screen flag changes, so the maximised flag stays as it was.
    setWindowState(m_btnFullScreen->isChecked() ? (windowState() | Qt::WindowFullScreen)
                                                : (windowState() & ~Qt::WindowFullScreen));
}

} // namespace solvanta::reports
