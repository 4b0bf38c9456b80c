/*
 * Answers questions about the widget tree: upward along parentWidget() for enclosing containers,
 * downward through children() for contained controls. Class tests compare Qt meta-objects, while
 * the group box interface is found by dynamic_cast because it is no QObject. Null widgets are
 * accepted and give false, 0 or null.
 */
#include "calcui/ui/ControlTree.h"

#include "calcui/ItemControls.h"

#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>
#include <limits>

namespace {

// Walks up the superclass chain comparing addresses. A class without its own Q_OBJECT shares its
// base's meta-object, so asking for it matches the base as well.
bool IsOfClass(const QObject* object, const QMetaObject& cls)
{
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass())
        if (m == &cls) return true;
    return false;
}

// depth is the number of levels still allowed, lowered on the way in and restored on the way out
// so that siblings get the same allowance. With depth 2, an edit on a panel in the container is
// counted, but nothing inside the edit.
int CountBelow(const QWidget* container, const QMetaObject& cls, int& depth)
{
    if (depth == 0) return 0;
    --depth;
    int n = 0;
    for (const QObject* child : container->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w) continue;
        if (IsOfClass(w, cls)) ++n;
        if (!w->children().isEmpty()) n += CountBelow(w, cls, depth);
    }
    ++depth;
    return n;
}

} // namespace

// A control is not its own parent here; IsWinControlOrParent adds that case.
bool IsParent(const QWidget* control, const QWidget* container)
{
    if (!control) return false;
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (p == container) return true;
    return false;
}

bool IsWinControlOrParent(const QWidget* control, const QWidget* container)
{
    return control && (control == container || IsParent(control, container));
}

QWidget* CheckParent(const QWidget* control, const QMetaObject& cls)
{
    for (QWidget* p = control ? control->parentWidget() : nullptr; p; p = p->parentWidget())
        if (IsOfClass(p, cls)) return p;
    return nullptr;
}

QWidget* CheckParentAndSelf(QWidget* control, const QMetaObject& cls)
{
    if (control && IsOfClass(control, cls)) return control;
    return CheckParent(control, cls);
}

QWidget* CheckParentChild(const QWidget* container, const QMetaObject& cls)
{
    if (!container) return nullptr;
    // Compares the meta-object itself, so a descendant of the class is passed over, unlike in the
    // other searches.
    for (QObject* child : container->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w->metaObject() == &cls) return w;
    return nullptr;
}

int CountChildControls(const QWidget* container, const QMetaObject& cls, int depth)
{
    if (!container) return 0;
    int d = depth == -1 ? std::numeric_limits<int>::max() : depth;
    return CountBelow(container, cls, d);
}

bool EqualFonts(const QFont& a, const QFont& b)
{
    // Both sizes are compared because a QFont set in pixels reports -1 as its point size, and the
    // reverse. Other attributes, such as stretch or letter spacing, don't count.
    return a.family() == b.family() && a.fixedPitch() == b.fixedPitch() && a.pointSizeF() == b.pointSizeF() &&
           a.pixelSize() == b.pixelSize() && a.bold() == b.bold() && a.italic() == b.italic() &&
           a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

QString GetIdentFromCompName(const QObject* component)
{
    static const QString prefix = QStringLiteral("AutoAlignGroupBox");
    const QString name = component ? component->objectName() : QString();
    // A name that is just the prefix also gives an empty string, the same as no match.
    return name.startsWith(prefix) ? name.mid(prefix.size()) : QString();
}

QWidget* ControlOfLabel(const QLabel* label)
{
    return label ? label->buddy() : nullptr;
}

QLabel* LabelOfControl(const QWidget* control)
{
    const QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent) return nullptr;
    // Searches the siblings only: a label in another container isn't found, even if the control is
    // its buddy.
    for (QObject* child : parent->children())
        if (auto* label = qobject_cast<QLabel*>(child); label && label->buddy() == control) return label;
    return nullptr;
}

bool ReadOnlyOfControl(const QObject* control)
{
    if (!control) return false;
    // Plain Qt edits spell it in lower camel case.
    if (HasProperty(control, "ReadOnly")) return control->property("ReadOnly").toBool();
    // A control with neither property yields an invalid QVariant, which reads as false.
    return control->property("readOnly").toBool();
}

IAutoAlignGroupBox* EnclosingAutoAlignGroupBox(const QWidget* control)
{
    for (QWidget* p = control ? control->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* box = dynamic_cast<IAutoAlignGroupBox*>(p)) return box;
    return nullptr;
}

IAutoAlignGroupBox* ParentAutoAlignGroupBox(const QWidget* control)
{
    // A control without a parent gives null, since dynamic_cast passes a null pointer through.
    return control ? dynamic_cast<IAutoAlignGroupBox*>(control->parentWidget()) : nullptr;
}
