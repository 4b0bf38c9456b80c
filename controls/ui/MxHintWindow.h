#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// A widget that composes its hint just before it is shown.
class IMxHintSource
{
public:
    virtual ~IMxHintSource() = default;
    virtual void PrepareHint() = 0;
};

// The program's hint window: every tool tip of the application is
// translated through the dictionary and drawn with caption markup. One
// object, made by the shell at start and installed as an application-wide
// filter of tool-tip events.
class TMxHintWindow : public QWidget
{
public:
    TMxHintWindow();
    ~TMxHintWindow() override;

    // Filters the tool-tip events of the whole application from now on.
    void Install();
    // The installed window, or null.
    static TMxHintWindow* Installed();

    // Replaces the hint by its translation.
    static void MxShowHint(QString& hint);
    // The window's size for a hint: as wide as its markup extent + 6; a hint
    // that ends in a line break is not one line taller for it.
    QRect CalcHintRect(int maxWidth, const QString& hint) const;
    // Shows the (already translated) hint at a global position.
    void ActivateHint(const QPoint& globalPos, const QString& hint);
    void HideHint();
    QString Hint() const { return FHint; }
    // How long a hint stays, in milliseconds.
    int HidePause() const { return FHidePause; }
    void SetHidePause(int ms) { FHidePause = ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString FHint;
    QTimer FHideTimer;
    int FHidePause = 10000;
    bool FInstalled = false;
};
