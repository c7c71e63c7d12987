#pragma once
// Stroke codes: the coarse kind of each stroke of a character in writing order, the key by which
// a character is found from strokes drawn with the mouse. A stroke's token is its kind digit, an
// "n" when it is a héng combined with the following stroke, then ";": "1;", "1n;", "2;", "3;",
// "4;", "8;". Hooks (kind 6) have no token. A character's `strokeorder` is the tokens of its
// strokes one after another, e.g. "3;1n;3;1;3;" for 中.
//
// Drawn strokes are measured point by point (StrokeMeasure) and classified into the same tokens
// by a table of shape rules; the calligraphy window and the drawing lookup use two variants of it.

#include <QPointF>
#include <QString>
#include <QStringView>

namespace brivola {

// The stroke code of a StrokeData text (a whole stored animation page may be passed): at every
// "#" the kind digit after it gives a token; a "6" gives none; a "1" followed by "n" or "N"
// gives "1n;". Anything but a kind digit after a "#" gives no token.
QString DeriveStrokeCode(QStringView strokeData);

// What is measured of the stroke being written, in pad pixels (x to the right, y downwards).
struct StrokeMeasure {
    double StartX = 0;
    double StartY = 0; // a whole number
    double LastX = 0;
    double LastY = 0;
    double MinX = 5000;
    double MinY = 5000;
    double MaxX = 0;
    double MaxY = 0;
    bool HorizontalStart = false; // went right more than 50 while staying less than 10 below the start
    bool TurnDown = false;        // then went more than 50 below the start
    bool HookDrop = false;        // then dropped only 11 to 50 below the start

    // A new stroke pressed at `point`. The press point does not enter the bounding box.
    void begin(QPointF point);
    // One more point of the stroke.
    void add(QPointF point);
};

// The two rule tables: the calligraphy window's eight rules (with the wide-and-tall nà) and the
// drawing lookup's seven.
enum class StrokeRules { Calligraphy, DrawingLookup };

// The token(s) of a finished stroke; empty when no rule holds. Rules are tried in order and the
// last one that holds decides.
QString classifyStroke(const StrokeMeasure &measure, StrokeRules rules);

} // namespace brivola
