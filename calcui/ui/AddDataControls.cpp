/*
 * Supplies the Qt widgets in which additional data fields are shown and edited.
 * InstallAddDataControls registers an adapter for each field class; the adapter makes the widget,
 * ties it to its field in InitControl, fills it in WriteToControl and reads it back in
 * ReadFromControl. A user's entry reaches the field through ControlDataChange, which is given the
 * widget. The adapters keep nothing about a single field or widget, so one instance serves a whole
 * class. The widgets' handlers refer to the field directly, so the field must live as long as they
 * can fire.
 */
#include "calcui/ui/AddDataControls.h"

#include "calc/adddata/MxAddDataControls.h"
#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "controls/ui/NumEdit.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/units/CalcUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Day 0 of the table layer's dates.
const QDate cDateBase(1899, 12, 30);

// Null for an object that is not a widget; NewWidget then makes a widget without parent, which Qt
// will not delete along with the object passed.
QWidget* AsWidget(QObject* o)
{
    return qobject_cast<QWidget*>(o);
}

// Bounds below 1 keep the widget's own size.
void Place(QWidget* w, int left, int top, int width, int height)
{
    // Width and height are replaced separately: with a hint of 120 x 24, a request of 0 x 20 gives
    // 120 x 20. A widget without a valid hint keeps the size its constructor gave it.
    const QSize own = w->sizeHint().isValid() ? w->sizeHint() : w->size();
    w->setGeometry(left, top, width < 1 ? own.width() : width, height < 1 ? own.height() : height);
}

template <class W> W* NewWidget(QObject* parent, int left, int top, int width, int height)
{
    auto* w = new W(AsWidget(parent));
    Place(w, left, top, width, height);
    // Qt leaves a child added to a visible parent hidden until it is shown. Under a parent not yet
    // visible the call is not needed, as the child appears together with it.
    if (parent && parent->isWidgetType() && AsWidget(parent)->isVisible()) w->show();
    return w;
}

// The common part for widgets that need only a constructor with a parent. Deriving adapters add
// the binding to the field and the transfer of the value.
template <class W> class TWidgetAdapter : public IAddDataControlAdapter
{
public:
    QObject* NewControl(QObject* parent, int left, int top, int width, int height) override
    {
        return NewWidget<W>(parent, left, top, width, height);
    }
    bool IsKindControl(const QObject* control) const override
    {
        // Accepts W itself and not classes derived from it that have their own meta object. W
        // needs its own Q_OBJECT, or the comparison would be with its base class.
        return control && control->metaObject() == &W::staticMetaObject;
    }
};

// Calls back when the watched widget loses the focus: the leave notification of widgets without one.
class TLeaveWatch : public QObject
{
public:
    // The watched widget becomes the parent, so the watch is deleted with it and nobody has to
    // keep the pointer.
    TLeaveWatch(QObject* watched, std::function<void()> onLeave)
        : QObject(watched), fOnLeave(std::move(onLeave))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Runs before the widget handles the event itself. FocusOut also comes when another window
        // becomes active, so the callback can run several times during one entry.
        if (event->type() == QEvent::FocusOut && fOnLeave) fOnLeave();
        return false;
    }

private:
    std::function<void()> fOnLeave;
};

// Writes the value without the edit reporting it back as the user's entry.
void SetEditValue(TNumEdit* edit, Extended value)
{
    // An equal value is not written again. NaN never equals itself and is therefore written each
    // time.
    if (edit->Value() == value) return;
    auto handler = std::move(edit->OnValueChange);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly;
    // otherwise SetValue might still call something.
    edit->OnValueChange = nullptr;
    edit->SetValue(value);
    edit->OnValueChange = std::move(handler);
}

// Serves whole-number and floating-point fields alike. The flag only decides the format in
// InitControl; reading and writing go by the actual class of the field.
class TNumberAdapter : public IAddDataControlAdapter
{
public:
    explicit TNumberAdapter(bool integer) : fInteger(integer) {}
    QObject* NewControl(QObject* parent, int left, int top, int width, int height) override
    {
        return NewWidget<TNumEdit>(parent, left, top, width, height);
    }
    bool IsKindControl(const QObject* control) const override
    {
        // Unlike the template's test, this one also accepts classes derived from TNumEdit.
        return dynamic_cast<const TNumEdit*>(control);
    }
    void InitControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* edit = static_cast<TNumEdit*>(control);
        if (fInteger) {
            edit->DisplayFormat().SetNumberFormat(nfInteger);
            edit->EditFormat().SetNumberFormat(nfInteger);
            // A whole-number field holds numbers such as an order number: every digit of it, on screen and on
            // paper, neither grouped (4.711) nor rounded to the significant digits of a measured value.
            edit->DisplayFormat().SetThousandSeparator(false);
            edit->DisplayFormat().SetSignificantDigits(0);
            edit->RefreshText();
        }
        // Assigning replaces an earlier handler, so repeated calls do not report an entry twice.
        // The handler is the one that SetEditValue takes away while it writes.
        edit->OnValueChange = [&field, edit] { field.ControlDataChange(edit); };
    }
    void WriteToControl(const TMxAdditionalData& field, QObject* control) override
    {
        auto* edit = static_cast<TNumEdit*>(control);
        if (const auto* i = dynamic_cast<const TMxAddDataInt*>(&field))
            SetEditValue(edit, i->Data());
        else if (const auto* f = dynamic_cast<const TMxAddDataFloat*>(&field))
            SetEditValue(edit, f->Data());
    }
    void ReadFromControl(TMxAdditionalData& field, QObject* control) override
    {
        const Extended value = static_cast<TNumEdit*>(control)->Value();
        if (auto* i = dynamic_cast<TMxAddDataInt*>(&field)) {
            // Infinity and NaN have no whole number; the field keeps its old value.
            if (!std::isfinite(value)) return;
            // To the nearest whole number, halves to the even one.
            const Extended r = std::nearbyint(value);
            // Limited before the cast, because converting a value outside the target range is
            // undefined. An entry of 3000000000 becomes 2147483647, while 2.5 has already been
            // rounded to 2 and 3.5 to 4.
            constexpr Extended lo = std::numeric_limits<std::int32_t>::min();
            constexpr Extended hi = std::numeric_limits<std::int32_t>::max();
            i->SetData(std::int32_t(std::clamp(r, lo, hi)));
        } else if (auto* f = dynamic_cast<TMxAddDataFloat*>(&field)) {
            f->SetData(value);
        }
    }

private:
    bool fInteger;
};

class TDateAdapter : public TWidgetAdapter<QDateEdit>
{
public:
    QObject* NewControl(QObject* parent, int left, int top, int width, int height) override
    {
        auto* edit = static_cast<QDateEdit*>(TWidgetAdapter::NewControl(parent, left, top, width, height));
        // The rest comes from the template's NewControl; only the drop-down calendar is added.
        edit->setCalendarPopup(true);
        return edit;
    }
    void InitControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* edit = static_cast<QDateEdit*>(control);
        // Setting a date from the program does not emit editingFinished, so writing needs no
        // precaution like that in SetEditValue. Each call adds a connection, so a widget should
        // pass through here once.
        QObject::connect(edit, &QDateEdit::editingFinished, edit,
                         [&field, edit] { field.ControlDataChange(edit); });
    }
    void WriteToControl(const TMxAdditionalData& field, QObject* control) override
    {
        const auto* d = dynamic_cast<const TMxAddDataDate*>(&field);
        if (!d) return;
        // Drops the time of day: 36526.75 becomes day 36526, which is 2000-01-01. For values
        // before day 0 floor still goes to the earlier day, so -1.25 gives day -2.
        const QDate date = cDateBase.addDays(qint64(std::floor(d->Data())));
        auto* edit = static_cast<QDateEdit*>(control);
        if (edit->date() != date) edit->setDate(date);
    }
    void ReadFromControl(TMxAdditionalData& field, QObject* control) override
    {
        // Counts whole days from the base date, so a time of day the field held before is gone
        // after reading: 36526.75 comes back as 36526.
        if (auto* d = dynamic_cast<TMxAddDataDate*>(&field))
            d->SetData(TDateTime(cDateBase.daysTo(static_cast<QDateEdit*>(control)->date())));
    }
};

class TBoolAdapter : public TWidgetAdapter<QCheckBox>
{
public:
    void InitControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* box = static_cast<QCheckBox*>(control);
        box->setText(field.Caption());
        // The clicked signal comes from the user's action only; setChecked in WriteToControl emits
        // toggled instead and so does not report back.
        QObject::connect(box, &QCheckBox::clicked, box, [&field, box] { field.ControlDataChange(box); });
    }
    void WriteToControl(const TMxAdditionalData& field, QObject* control) override
    {
        const auto* b = dynamic_cast<const TMxAddDataBool*>(&field);
        if (!b) return;
        auto* box = static_cast<QCheckBox*>(control);
        if (box->isChecked() != b->Data()) box->setChecked(b->Data());
        // The check box carries the field's caption itself, so the text is brought up to date
        // together with the value.
        if (box->text() != field.Caption()) box->setText(field.Caption());
    }
    void ReadFromControl(TMxAdditionalData& field, QObject* control) override
    {
        if (auto* b = dynamic_cast<TMxAddDataBool*>(&field))
            b->SetData(static_cast<QCheckBox*>(control)->isChecked());
    }
};

class TStrAdapter : public TWidgetAdapter<QLineEdit>
{
public:
    void InitControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* edit = static_cast<QLineEdit*>(control);
        // Reported when the entry is finished by Return or by leaving the edit, not at each
        // keystroke. The setText in WriteToControl does not emit this signal.
        QObject::connect(edit, &QLineEdit::editingFinished, edit,
                         [&field, edit] { field.ControlDataChange(edit); });
    }
    void WriteToControl(const TMxAdditionalData& field, QObject* control) override
    {
        auto* edit = static_cast<QLineEdit*>(control);
        // An equal text is left alone because setText moves the cursor to the end and clears the
        // undo history.
        if (const auto* s = dynamic_cast<const TMxAddDataStr*>(&field); s && edit->text() != s->Data())
            edit->setText(s->Data());
    }
    void ReadFromControl(TMxAdditionalData& field, QObject* control) override
    {
        if (auto* s = dynamic_cast<TMxAddDataStr*>(&field))
            s->SetData(static_cast<QLineEdit*>(control)->text());
    }
};

// The memo's lines as its text: one line per paragraph, no line break after the last.
QString MemoText(const QStringList& lines)
{
    // The lines "a" and "b" give "a", a line feed and "b"; an empty list gives an empty text.
    return lines.join(QLatin1Char('\n'));
}

class TMemoAdapter : public TWidgetAdapter<QPlainTextEdit>
{
public:
    // Three lines high unless told otherwise.
    QObject* NewControl(QObject* parent, int left, int top, int width, int height) override
    {
        auto* memo =
            static_cast<QPlainTextEdit*>(TWidgetAdapter::NewControl(parent, left, top, width, height));
        // With a line spacing of 16 and a frame of 1 this gives 3 * 16 + 2 * 1 + 8 = 58 pixels. It
        // replaces the height that Place took from the size hint and also keeps layouts from
        // changing it.
        if (height < 1)
            memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 2 * memo->frameWidth() + 8);
        return memo;
    }
    void InitControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* memo = static_cast<QPlainTextEdit*>(control);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // QPlainTextEdit has no editingFinished signal, so leaving the memo is caught by an event
        // filter. The memo owns the watch; each call would add another one.
        new TLeaveWatch(memo, [&field, memo] { field.ControlDataChange(memo); });
    }
    void WriteToControl(const TMxAdditionalData& field, QObject* control) override
    {
        auto* memo = static_cast<QPlainTextEdit*>(control);
        if (const auto* m = dynamic_cast<const TMxAddDataMemo*>(&field)) {
            const QString text = MemoText(m->Data());
            // Replacing the text resets cursor and undo history, so it is done only when the text
            // differs.
            if (memo->toPlainText() != text) memo->setPlainText(text);
        }
    }
    void ReadFromControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* m = dynamic_cast<TMxAddDataMemo*>(&field);
        if (!m) return;
        const QString text = static_cast<QPlainTextEdit*>(control)->toPlainText();
        // Splitting an empty text would give one empty line, hence the separate case. A list
        // holding a single empty line therefore comes back empty, while a line feed at the end of
        // the text adds an empty last line.
        m->SetData(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    }
};

class TLineAdapter : public TWidgetAdapter<TAddDataBevel>
{
public:
    void InitControl(TMxAdditionalData&, QObject* control) override
    {
        auto* bevel = static_cast<TAddDataBevel*>(control);
        // Takes the parent's width at the moment of the call, in place of the width given to
        // NewControl; later resizing is not followed here. Without a parent the bevel keeps its
        // own width.
        const int width = bevel->parentWidget() ? bevel->parentWidget()->width() : bevel->width();
        bevel->setGeometry(bevel->x(), bevel->y(), width, 10);
    }
    // A line has no value, so both transfers are empty.
    void WriteToControl(const TMxAdditionalData&, QObject*) override {}
    void ReadFromControl(TMxAdditionalData&, QObject*) override {}
};

class THeaderAdapter : public TWidgetAdapter<QLabel>
{
public:
    void InitControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* label = static_cast<QLabel*>(control);
        // Caption, font and colour are set once here; the transfers below do nothing because a
        // header holds no entry.
        label->setText(field.Caption());
        label->setFont(AddDataHeaderFont());
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        label->setPalette(p);
    }
    void WriteToControl(const TMxAdditionalData&, QObject*) override {}
    void ReadFromControl(TMxAdditionalData&, QObject*) override {}
};

// The field's parameter in a numeric container that reads and writes it through the field's calc source;
// the field writes and reads no value itself.
class TParameterAdapter : public IAddDataControlAdapter
{
public:
    QObject* NewControl(QObject* parent, int left, int top, int width, int height) override
    {
        return NewWidget<TCalcNumContainer>(parent, left, top, width, height);
    }
    bool IsKindControl(const QObject* control) const override
    {
        return dynamic_cast<const TCalcNumContainer*>(control);
    }
    void InitControl(TMxAdditionalData& field, QObject* control) override
    {
        auto* parameter = dynamic_cast<TMxAddDataParameter*>(&field);
        if (!parameter) return;
        auto* container = static_cast<TCalcNumContainer*>(control);
        // Binding makes the edit anew; a user typing in it keeps the focus.
        const bool hadFocus = container->CalcNumEdit() && container->CalcNumEdit()->hasFocus();
        // The container gets the calc source and the item in it, and from then on works on the
        // parameter without ReadFromControl or WriteToControl. No signal is connected here, so a
        // container can be bound again.
        container->SetCalcSource(parameter->CalcSource());
        container->SetCalcItemName(QStringLiteral("A"));
        container->SetUseMinWidth(true);
        container->SetLabelStyle(lsBoth);
        // The edit is asked for again because the one tested before the binding may no longer
        // exist.
        if (hadFocus && container->CalcNumEdit()) container->CalcNumEdit()->setFocus(Qt::OtherFocusReason);
        container->setAutoFillBackground(false);
    }
    void WriteToControl(const TMxAdditionalData&, QObject*) override {}
    void ReadFromControl(TMxAdditionalData&, QObject*) override {}

    // The quantity choice: "Groesse:" and a pick-only list of every quantity by name, qNoUnit chosen.
    QObject* SpecialPanel(QObject* parent) override
    {
        // The panel is the parent itself, filled with label and list; an object that is not a
        // widget gives null.
        auto* panel = qobject_cast<QWidget*>(parent);
        if (!panel) return nullptr;
        auto* label = new QLabel(Translate("Groesse:"), panel);
        label->move(10, 8);
        label->adjustSize();
        auto* list = new QComboBox(panel);
        // QuantityChoice finds the list again by this name, so both places must use the same one.
        list->setObjectName(QStringLiteral("QuantityChoice"));
        list->setEditable(false);
        struct TEntry
        {
            QString Name;
            int Quantity;
        };
        std::vector<TEntry> entries;
        const TQuantityArray quantities;
        for (int q = 0; q < cQuantityCount; ++q)
            entries.push_back({quantities.GetQuantityName(static_cast<TQuantity>(q)), q});
        // Sorted without regard to case; the stable sort leaves names that compare equal in the
        // order of their quantity numbers.
        std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
            return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
        });
        // After sorting, the row no longer tells the quantity, so the number is stored with each
        // entry and used by both panel transfers.
        for (const TEntry& e : entries) list->addItem(e.Name, e.Quantity);
        list->setCurrentIndex(list->findData(int(qNoUnit)));
        list->setGeometry(75, 5, 266, list->sizeHint().height());
        // The list starts at y 5, so the extra 10 leaves 5 pixels above and below it: a list 24
        // high gives a panel of 34.
        panel->setFixedHeight(list->height() + 10);
        label->show();
        list->show();
        return panel;
    }
    void WriteToPanel(const TMxAdditionalData& field, QObject* panel) override
    {
        const auto* parameter = dynamic_cast<const TMxAddDataParameter*>(&field);
        QComboBox* list = QuantityChoice(panel);
        // A quantity not in the list makes findData return -1, which leaves the list without a
        // choice.
        if (parameter && list)
            list->setCurrentIndex(list->findData(int(parameter->Data()->GetCalcQuantity())));
    }
    void ReadFromPanel(TMxAdditionalData& field, QObject* panel) override
    {
        auto* parameter = dynamic_cast<TMxAddDataParameter*>(&field);
        QComboBox* list = QuantityChoice(panel);
        // With no choice made there is no number to read, and the parameter keeps its quantity.
        if (parameter && list && list->currentIndex() >= 0)
            parameter->SetQuantity(static_cast<TQuantity>(list->currentData().toInt()));
    }

private:
    // Null for a null panel or one that SpecialPanel has not filled. Only direct children count,
    // so a list of the same name deeper inside is not taken.
    static QComboBox* QuantityChoice(QObject* panel)
    {
        return panel ? panel->findChild<QComboBox*>(QStringLiteral("QuantityChoice"),
                                                    Qt::FindDirectChildrenOnly)
                     : nullptr;
    }
};

} // namespace

TAddDataBevel::TAddDataBevel(QWidget* parent) : QWidget(parent)
{
    // Place falls back on this size when a bound is below 1 and the widget has no valid size hint.
    resize(100, 10);
}

// Draws a groove of two one-pixel lines along the top, dark above light; the remaining height
// stays empty as spacing. The last x is width() - 1 because drawLine includes both end points.
void TAddDataBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 1, width() - 1, 1);
}

QFont AddDataHeaderFont()
{
    // Qt substitutes another family when this one is not installed; size and weight still apply.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// Has to run before widgets for these fields are wanted. Whole numbers and floating-point numbers
// share one adapter class, told apart by the constructor's flag.
void InstallAddDataControls()
{
    RegisterAddDataControlAdapter(TMxAddDataInt::StaticClassInfo(), std::make_shared<TNumberAdapter>(true));
    RegisterAddDataControlAdapter(TMxAddDataFloat::StaticClassInfo(),
                                  std::make_shared<TNumberAdapter>(false));
    RegisterAddDataControlAdapter(TMxAddDataDate::StaticClassInfo(), std::make_shared<TDateAdapter>());
    RegisterAddDataControlAdapter(TMxAddDataBool::StaticClassInfo(), std::make_shared<TBoolAdapter>());
    RegisterAddDataControlAdapter(TMxAddDataStr::StaticClassInfo(), std::make_shared<TStrAdapter>());
    RegisterAddDataControlAdapter(TMxAddDataMemo::StaticClassInfo(), std::make_shared<TMemoAdapter>());
    RegisterAddDataControlAdapter(TMxAddDataLine::StaticClassInfo(), std::make_shared<TLineAdapter>());
    RegisterAddDataControlAdapter(TMxAddDataHeader::StaticClassInfo(), std::make_shared<THeaderAdapter>());
    RegisterAddDataControlAdapter(TMxAddDataParameter::StaticClassInfo(),
                                  std::make_shared<TParameterAdapter>());
}

void RemoveAddDataControls()
{
    // Names the same nine classes as InstallAddDataControls, so a class added there belongs here
    // too. The list holds pointers because an initializer list cannot hold references.
    for (const TClassInfo* kind : {&TMxAddDataInt::StaticClassInfo(), &TMxAddDataFloat::StaticClassInfo(),
                                   &TMxAddDataDate::StaticClassInfo(), &TMxAddDataBool::StaticClassInfo(),
                                   &TMxAddDataStr::StaticClassInfo(), &TMxAddDataMemo::StaticClassInfo(),
                                   &TMxAddDataLine::StaticClassInfo(), &TMxAddDataHeader::StaticClassInfo(),
                                   &TMxAddDataParameter::StaticClassInfo()})
        RegisterAddDataControlAdapter(*kind, nullptr);
}
