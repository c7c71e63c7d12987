#pragma once
// The game's pictures, drawn once at start: the main picture list (ice blocks, water, bubble,
// snow, backgrounds, logo, iceberg, score box) and the penguin's animation pictures.

#include <QImage>
#include <QList>

namespace skarvel {

enum MainPicture {
    IceBlockLeft = 0, IceBlockMiddle = 1, IceBlockRight = 2, Water1 = 3, Water2 = 4, Water3 = 5,
    BubblePicture = 6, Snow1 = 7, Snow2 = 8, Background = 9, Logo = 10, IcebergBig = 11,
    IcebergSmall = 12, ScoreBox = 13, FrontScreen = 14,
};

struct Artwork {
    QList<QImage> main;    // by MainPicture
    QList<QImage> penguin; // push0-2, sad0-1, happy0-1, walk0-3

    static Artwork create();
};

} // namespace skarvel
