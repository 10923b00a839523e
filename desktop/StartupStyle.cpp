// The application style with deferred menu-bar extension pictures (StartupStyle.h).
#include "StartupStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <optional>

namespace {

// Stands in for the style's icon and asks the style for it on first use.
class DeferredStyleIcon : public QIconEngine {
public:
    // Keeps the style as a QPointer, so that if the style is destroyed before the icon is first
    // used, real() yields an empty icon instead of calling into a freed style.
    DeferredStyleIcon(QPointer<QStyle> style, QStyle::StandardPixmap which)
        : style_(std::move(style)), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return real().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredStyleIcon(style_, which_); }
    QString key() const override { return QStringLiteral("velmor-deferred-style"); }
    void virtual_hook(int id, void* data) override {
        // Answers Qt's scaled-pixmap request from the real icon: a scale of zero or below counts
        // as 1, and the device size is divided back to a logical size. For example, 32x32 at scale
        // 2 asks the style's icon for 16x16 at scale 2.
        if (id == QIconEngine::ScaledPixmapHook) {
            auto& arg = *static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            const qreal scale = arg.scale > 0 ? arg.scale : 1.0;
            arg.pixmap =
                real().pixmap((QSizeF(arg.size) / scale).toSize(), scale, arg.mode, arg.state);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    // Asks the style only once, on the first paint or size query, and keeps even an empty result,
    // so a vanished style is not asked again; a clone starts without the cached icon and asks for
    // its own.
    const QIcon& real() {
        if (!icon_)
            icon_ = style_ ? style_->standardIcon(which_) : QIcon();
        return *icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

} // namespace

StartupStyle::StartupStyle() = default;

QIcon StartupStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // Only the two extension-button pictures are deferred; each gets an engine that asks
    // baseStyle(), the wrapped platform style, for the real picture when it is first needed.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredStyleIcon(QPointer<QStyle>(baseStyle()), standardIcon));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
