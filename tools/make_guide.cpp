// Writes the PDF guide delivered beside the executable, from the help texts of the guide
// screen:   make_guide <path of Guida.pdf>
#include "GuideLayout.h"
#include "reports/ReportPainter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextStream>

// Resources of a static library must be registered by name from the global namespace.
static void registerShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace {

using namespace solvanta;

// Width in millimetres as the report painter prints it: a font of pointSize points is
// pointSize / 72 inches high whatever the device, and unhinted.
double measure(const QString& text, const reports::TextStyle& style)
{
    constexpr int kPixels = 400;
    QFont font(style.fontFamily);
    font.setPixelSize(kPixels);
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(text) / kPixels * style.pointSize * 25.4 / 72.0;
}

// An SVG picture of the program at a printing resolution; nothing when it is missing.
void addPicture(guide::Pictures& pictures, const QString& name, const QString& resource, int width)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return;
    const QSize size = renderer.defaultSize().scaled(width, width * 10, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    p.end();
    pictures.insert(name, {QVariant::fromValue(image), image.size()});
}

bool writePdf(const QString& path, const std::vector<reports::Page>& pages)
{
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Solvanta - ") + guide::kGuideTitle);
    writer.setCreator(QStringLiteral("Solvanta"));
    writer.setResolution(1200);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return reports::paintPages(writer, pages);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_guide <Guida.pdf>\n";
        return 2;
    }
    registerShellResources();
    guide::Pictures pictures;
    addPicture(pictures, QStringLiteral("imgTitolo"), QStringLiteral(":/shell/titolo.svg"), 1400);
    addPicture(pictures, QStringLiteral("imgAnagrafica"), QStringLiteral(":/shell/app01.svg"), 600);
    addPicture(pictures, QStringLiteral("imgMarvento"), QStringLiteral(":/shell/app02.svg"), 600);

    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::vector<reports::Page> pages = guide::guidePages(guide::guideContents(), measure, pictures);
    if (!writePdf(path, pages)) {
        QFile::remove(path);
        err << "cannot write " << path << '\n';
        return 1;
    }
    return 0;
}
