#pragma once
// The preview window: the prepared pages one below the other, with print, zoom,
// full screen and close. It opens at 100 %.
#include <QDialog>

#include <vector>

class QComboBox;
class QScrollArea;
class QToolButton;

namespace solvanta::platform {
class Dialogs;
}

namespace solvanta::reports {

class Report;
struct Page;

// The sheets at a zoom factor, as the painter draws them.
class PreviewPages : public QWidget {
    Q_OBJECT
public:
    PreviewPages(const std::vector<Page>& pages, QWidget* parent);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pxPerMm() const;
    const std::vector<Page>& m_pages;
    double m_zoom = 1.0;
};

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(Report& report, platform::Dialogs& dialogs, QWidget* parent);

    double zoom() const;
    void setZoom(double zoom);

private Q_SLOTS:
    void btnPrintClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void cmbZoomChange(int index);
    void btnFullScreenClick();

private:
    Report& m_report;
    platform::Dialogs& m_dialogs;
    QScrollArea* m_scroll;
    PreviewPages* m_sheets;
    QComboBox* m_cmbZoom;
    QToolButton* m_btnFullScreen;
};

} // namespace solvanta::reports
