#pragma once

#include "controls/MxColors.h"
#include "foundation/decl/CheckBoxState.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QStyle;

// Visual styles are the program's own choice here: the settings value
// "VisualStyles" of the section "Style", on (the coloured look) by default.
bool IsXPThemeActive();
inline const QString cStyleSection = QStringLiteral("Style");
inline const QString cVisualStylesValue = QStringLiteral("VisualStyles");

class TMxStyle;
using TMxStyleEvent = std::function<void(TMxStyle* sender)>;

struct TMxStyleControl
{
    QObject* Control = nullptr;
    TMxStyleEvent StyleEvent;
};

// Knows which look is wanted and tells the registered controls when it
// changes. An entry goes when its control is destroyed.
class TMxStyle : public QObject
{
    Q_OBJECT
public:
    TMxStyle();
    ~TMxStyle() override;

    // True: the classic look.
    bool WantDevavu6Style() const { return FWantDevavu6Style; }
    // Alerts the controls also when the value stays.
    void SetWantDevavu6Style(bool value);

    void AddControl(QObject* control, TMxStyleEvent styleEvent);
    void DelControl(QObject* control);
    int IndexOfControl(const QObject* control) const;
    int Count() const { return static_cast<int>(FControlList.size()); }
    // The name each entry is keyed by.
    QString NameAt(int index) const { return FControlList.at(index).first; }
    void AlertStyleControls();
    // The application's style or palette changed.
    void ThemeChange(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Removed(QObject* control);

    std::vector<std::pair<QString, TMxStyleControl>> FControlList;
    bool FWantDevavu6Style = false;
    const QStyle* FSeenStyle = nullptr;
};

// The one style object, made on first use.
TMxStyle* MxStyle();

QColor ToQColor(TMxRGB c);
TMxRGB FromQColor(const QColor& c);
// The palette entry in the current look.
QColor GetMxColor(int index, int parameter = 0);

enum TDrawButtonState : int
{
    dbsDown = 0,
    dbsUp = 1,
    dbsFlat = 2,
    dbsBlackFlat = 3
};

enum TDrawCheckBoxState : int
{
    dcsNormal = 0,
    dcsHover = 1,
    dcsPressed = 2,
    dcsDisabled = 3
};


// Rectangles here have exclusive right and bottom edges, as QRect(left, top,
// width, height) gives them.
void DrawGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int steps,
                  bool vertical, int span);
// The inner rectangle left for the content.
QRect DrawButtonFrame(QPainter& canvas, const QRect& rect, TDrawButtonState state, bool singleLine, bool fill);
void DrawXPButton(QPainter& canvas, TDrawButtonState state, const QRect& rect);
void DrawXPCheckBox(QPainter& canvas, TDrawCheckBoxState state, TCheckBoxState checkState, const QRect& rect);
void DrawXPRadioButton(QPainter& canvas, TDrawCheckBoxState state, TCheckBoxState checkState, const QRect& rect);
void PaintNumber(QPainter& canvas, const QRect& rect, int number);
void PaintPlus(QPainter& canvas, const QRect& rect);
void PaintMinus(QPainter& canvas, const QRect& rect);
void DrawRoundEdge(QPainter& canvas, const QColor& inner, const QColor& outer, QPoint corner);
int ScrollBarWidth();
