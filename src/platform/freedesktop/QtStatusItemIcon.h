#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace platform {

// The status item's icon as the bundle carries it: a theme folder in the icon-theme layout
// (hicolor/<n>x<n>/apps/<name>.png, drawn at build time), for panels that look an icon up by
// its name or take a picture's file, and the same pictures as pixels, for panels and trays that
// take them so.
struct QtStatusItemIcon {
    struct File {
        int size = 0;
        QString path;
    };

    QString name;         // empty when the bundle carries no icon
    QString themePath;    // the theme folder; empty with the name
    QList<QImage> images; // ARGB32, smallest first
    QList<File> files;    // the theme's pictures, smallest first

    // The file of the smallest picture of at least that size, else (and for no size) of the
    // largest, which a panel draws smaller; empty when there is none.
    QString fileFor(int size) const;

    // Reads the pictures of the sizes that panels draw from the theme folder in the resources
    // folder, with Qt's own PNG reader (no image plug-in is asked) and at their own sizes.
    static QtStatusItemIcon load(const QString& resourcesFolder);
};

} // namespace platform
