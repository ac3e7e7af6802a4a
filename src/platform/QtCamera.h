#pragma once
#include "platform/Platform.h"

#include <QMutex>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class QVideoFrame;

namespace solvanta::platform {

// The default camera through Qt Multimedia. Created lazily on start(), so a machine
// without a camera pays nothing at start-up.
class QtCamera final : public Camera {
    Q_OBJECT
public:
    QtCamera();
    ~QtCamera() override;

    bool isAvailable() const override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    QImage latestFrame() const override;

private:
    // Runs on the capture thread.
    void takeFrame(const QVideoFrame& frame);

    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    mutable QMutex m_mutex;
    QImage m_latest;
};

} // namespace solvanta::platform
