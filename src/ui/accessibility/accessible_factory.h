#pragma once

class QAccessibleInterface;

namespace mirava::accessibility {

// Whether `iface` reports the marks of accessible_marks.h.
bool readsMarks(const QAccessibleInterface* iface);

} // namespace mirava::accessibility
