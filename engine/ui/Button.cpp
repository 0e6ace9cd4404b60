/*
 * Offers the button's fields to content and lets clicks through only while the control can be
 * used.
 */
#include "engine/ui/Button.h"

namespace bc {

void Button::Describe(TypeInfo<Button>& t) {
    DescribeSelectable(t);
    t.Field("onClick", &Button::onClick);
    t.Method("Press", &Button::Press);
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace bc
