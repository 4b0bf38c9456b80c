#pragma once

#include <QStringList>

class TFrameParamList;

// The frame's reported sections as "name", or "-name" for an unchecked one. (In a unit of their own: the
// check lists and the window's controls do not go together in one.)
QStringList ReportedSections(TFrameParamList& frame);
// Applies a stored list in the same form.
void ApplySections(TFrameParamList& frame, const QStringList& entries);
