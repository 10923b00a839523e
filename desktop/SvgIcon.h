// Icons drawn from the game's SVG pictures without Qt's image-format and icon-engine
// plugins. The picture is parsed with QSvgRenderer the first time a pixmap is asked
// for, and each pixmap is rendered at the exact device size asked for (the logical
// size times the screen's device pixel ratio), so the pictures stay crisp at any
// scale. The disabled picture is the normal one passed through the style's disabled
// look, as for any other icon of the application; rendered pixmaps are kept per size
// and mode.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

// An icon of the SVG file `path` (for example ":/icons/open.svg"). `sizes` are the
// sizes it reports as available (window systems pick their window icons from these);
// any other size is rendered on request all the same.
QIcon svgIcon(const QString& path, const QList<QSize>& sizes = {});
