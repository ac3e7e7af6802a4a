/*
 * Wraps Qt Multimedia's default camera. start() builds the camera, capture session and video sink
 * on first use and routes the sink's frames to takeFrame. takeFrame stores each frame as a picture
 * under m_mutex and queues frameReady to this object's thread. latestFrame reads that picture
 * under the same mutex, so the two threads never touch m_latest at once.
 */
#include "platform/QtCamera.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QVideoFrame>
#include <QVideoSink>

namespace solvanta::platform {

QtCamera::QtCamera() = default;

QtCamera::~QtCamera()
{
    stop();
}

bool QtCamera::isAvailable() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void QtCamera::start()
{
    if (!isAvailable())
        return;
    if (!m_camera) {
        // Built only when m_camera is still empty; a later start() after stop() restarts this same
        // camera.
        m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
        m_session = std::make_unique<QMediaCaptureSession>();
        m_sink = std::make_unique<QVideoSink>();
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        // The sink may report on the capture thread: keep the frame there, announce it here.
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                [this](const QVideoFrame& frame) { takeFrame(frame); }, Qt::DirectConnection);
    }
    m_camera->start();
}

void QtCamera::stop()
{
    if (m_camera)
        m_camera->stop();
}

bool QtCamera::isActive() const
{
    return m_camera && m_camera->isActive();
}

QImage QtCamera::latestFrame() const
{
    QMutexLocker lock(&m_mutex);
    return m_latest;
}

void QtCamera::takeFrame(const QVideoFrame& frame)
{
    const QImage image = frame.toImage();
    if (image.isNull())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_latest = image;
    }
    // Queued, so frameReady is emitted on the thread this object lives in, not on the capture
    // thread.
    QMetaObject::invokeMethod(this, &Camera::frameReady, Qt::QueuedConnection);
}

} // namespace solvanta::platform
