#pragma once

#include <QFrame>
#include <QString>

// A flat-looking key: a panel whose outer bevel follows the mouse. A keep-down key toggles on every press and
// stays lowered while down. Mouse-down reports any button; click reports a left release over the key.
class TButtonPanel : public QFrame
{
    Q_OBJECT

public:
    enum TBevel
    {
        bvNone,
        bvLowered,
        bvRaised
    };

    explicit TButtonPanel(QWidget* Owner = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Caption);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool KeepDown() const { return FKeepDown; }
    void SetKeepDown(bool Value);
    bool MouseIsPressed() const { return FMouseIsPressed; }
    // The cursor lies on the key, its last row and column included.
    bool MouseInControl() const;
    TBevel Bevel() const { return FBevel; }

    QSize sizeHint() const override;

signals:
    void MouseDown(Qt::MouseButton Button);
    void MouseUp(Qt::MouseButton Button);
    void Click();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void UpdateLook();
    void SetBevel(TBevel Bevel);

    QString FCaption;
    bool FFlat = false;
    bool FMouseIsPressed = false;
    bool FDown = false;
    bool FKeepDown = false;
    TBevel FBevel = bvRaised;
};
