// The lazily rendering SVG icon engine (SvgIcon.h).
#include "SvgIcon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace {

// Renders lazily: the renderer is made on the first render, and pixmaps are cached by size and
// mode. The icon state is ignored, so On and Off share pixmaps.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString path, QList<QSize> sizes)
        : path_(std::move(path)), sizes_(std::move(sizes)) {}

    // An empty size gives a null pixmap that is never cached. Normal, Active and Selected are each
    // rendered from the SVG under their own key. Disabled at 16x16, for example, first renders and
    // caches Normal 16x16 through the recursive call, then styles that pixmap and caches it under
    // the Disabled key.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty())
            return QPixmap();
        const auto key = qMakePair(qMakePair(size.width(), size.height()), static_cast<int>(mode));
        if (auto it = cache_.constFind(key); it != cache_.constEnd())
            return *it;
        QPixmap made = mode == QIcon::Normal || mode == QIcon::Active || mode == QIcon::Selected
                           ? render(size)
                           : styled(mode, pixmap(size, QIcon::Normal, QIcon::Off));
        cache_.insert(key, made);
        return made;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Renders in device pixels: a 24x24 rect on a 1.5-ratio device asks for 36x36, marked with
        // ratio 1.5 so it still covers 24x24 logical. With no paint device the ratio is taken as
        // 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    // Any size can be rendered, so the size asked for is the size given.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
    // The clone copies only the path and sizes; its renderer and cache start empty.
    QIconEngine* clone() const override { return new SvgIconEngine(path_, sizes_); }
    QString key() const override { return QStringLiteral("velmor-svg"); }

private:
    // An unreadable or invalid SVG still yields a transparent pixmap of the asked size, which is
    // then cached. The renderer is kept, so the file is parsed only once.
    QPixmap render(const QSize& size) {
        if (!renderer_)
            renderer_ = std::make_unique<QSvgRenderer>(path_);
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        if (renderer_->isValid()) {
            QPainter p(&pm);
            renderer_->render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        return pm;
    }

    // The style's look for a disabled (or other) mode, as QIcon gives its own pixmaps.
    static QPixmap styled(QIcon::Mode mode, const QPixmap& normal) {
        // With no application style, the Normal pixmap is returned unchanged.
        QStyle* style = QApplication::style();
        if (!style)
            return normal;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return style->generatedIconPixmap(mode, normal, &option);
    }

    QString path_;
    QList<QSize> sizes_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QHash<QPair<QPair<int, int>, int>, QPixmap> cache_;
};

} // namespace

// The QIcon takes ownership of the new engine.
QIcon svgIcon(const QString& path, const QList<QSize>& sizes) {
    return QIcon(new SvgIconEngine(path, sizes));
}
