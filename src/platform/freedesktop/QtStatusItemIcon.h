#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace platform {

// The status item's icon as the bundle carries it: a theme folder in the icon-theme layout
// (hicolor/<n>x<n>/apps/<name>.png, drawn at build time), for panels that look an icon up by
// its name, and the same pictures as pixels, for panels and trays that take them so.
struct QtStatusItemIcon {
    QString name;         // empty when the bundle carries no icon
    QString themePath;    // the theme folder; empty with the name
    QList<QImage> images; // ARGB32, smallest first

    // Reads the pictures of the sizes that panels draw from the theme folder in the resources
    // folder, with Qt's own PNG reader (no image plug-in is asked) and at their own sizes.
    static QtStatusItemIcon load(const QString& resourcesFolder);
};

} // namespace platform
